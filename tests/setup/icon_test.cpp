// Finding icons in themes, and turning pictures into shelf icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "setup/icons/icon_convert.h"
#include "setup/icons/icon_theme.h"
#include "tests/setup/setup_fixture.h"

namespace {

// Builds an index.theme listing the folders. The size of a fixed folder is read from its name,
// 48x48/apps giving Size=48, while scalable/apps is nominally 48 but covers 8 to 512, and so fits
// 32 exactly. Inherits is left out when empty.
std::string themeIndex(const std::string& inherits, const std::vector<std::string>& folders) {
    std::string text = "[Icon Theme]\nName=T\n";
    if (!inherits.empty()) text += "Inherits=" + inherits + "\n";
    text += "Directories=";
    for (const std::string& f : folders) text += f + ",";
    text += "\n";
    for (const std::string& f : folders) {
        if (f == "scalable/apps")
            text += "[" + f + "]\nSize=48\nMinSize=8\nMaxSize=512\nType=Scalable\n";
        else
            text += "[" + f + "]\nSize=" + f.substr(0, f.find('x')) + "\nType=Fixed\n";
    }
    return text;
}

// One set of files and two questions: which file findIcon picks for showing at 32 pixels, and
// which one findIconSource picks to make the shelf icon from. A null largest means that both give
// the same file.
struct ThemeCase {
    const char* what;
    std::vector<std::string> files;  // under the base folder
    const char* expected;            // relative to the base folder, or "" for none
    const char* largest = nullptr;   // what the shelf icon is made from, when not the same
};

// All three themes list the same folders. kid inherits base, and hicolor is named by neither, yet
// it is searched after them; pixmaps come last. With 24 and 256 present, 256 is taken as the
// nearest above 32, though 24 is closer.
TEST(IconTheme, PicksThemeSizeAndFormatAsTheDesktopDoes) {
    const std::vector<std::string> sizes = {"16x16/apps", "24x24/apps",   "32x32/apps",
                                            "48x48/apps", "256x256/apps", "scalable/apps"};
    const ThemeCase cases[] = {
        {"exact size",
         {"hicolor/16x16/apps/p.png", "hicolor/32x32/apps/p.png", "hicolor/48x48/apps/p.png"},
         "hicolor/32x32/apps/p.png",
         "hicolor/48x48/apps/p.png"},
        {"nearest larger before smaller",
         {"hicolor/24x24/apps/p.png", "hicolor/256x256/apps/p.png"},
         "hicolor/256x256/apps/p.png"},
        {"nearest larger",
         {"hicolor/256x256/apps/p.png", "hicolor/48x48/apps/p.png"},
         "hicolor/48x48/apps/p.png",
         "hicolor/256x256/apps/p.png"},
        {"nearest smaller when nothing is larger",
         {"hicolor/16x16/apps/p.png", "hicolor/24x24/apps/p.png"},
         "hicolor/24x24/apps/p.png"},
        {"scalable covers 32",
         {"hicolor/scalable/apps/p.svg", "hicolor/48x48/apps/p.png"},
         "hicolor/scalable/apps/p.svg"},
        {"the drawing before the largest picture",
         {"hicolor/32x32/apps/p.png", "hicolor/256x256/apps/p.png", "hicolor/scalable/apps/p.svgz"},
         "hicolor/32x32/apps/p.png",
         "hicolor/scalable/apps/p.svgz"},
        {"XPM counts", {"hicolor/32x32/apps/p.xpm"}, "hicolor/32x32/apps/p.xpm"},
        // The shelf icon is made from the largest wherever it is.
        {"current theme before hicolor",
         {"hicolor/256x256/apps/p.png", "kid/48x48/apps/p.png"},
         "kid/48x48/apps/p.png",
         "hicolor/256x256/apps/p.png"},
        {"inherited theme before hicolor",
         {"hicolor/32x32/apps/p.png", "base/16x16/apps/p.png"},
         "base/16x16/apps/p.png",
         "hicolor/32x32/apps/p.png"},
        {"pixmaps last", {"pixmaps/p.png"}, "pixmaps/p.png"},
        {"theme before pixmaps", {"pixmaps/p.png", "hicolor/16x16/apps/p.png"}, "hicolor/16x16/apps/p.png"},
        {"other formats do not count", {"hicolor/32x32/apps/p.gif"}, ""},
        {"nothing", {}, ""},
    };
    for (const ThemeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Asked for again in each row, since a file left from an earlier row would be found as
        // well.
        const std::string base = fixture::scratch("theme");
        fixture::write(base + "/icons/hicolor/index.theme", themeIndex("", sizes));
        fixture::write(base + "/icons/kid/index.theme", themeIndex("base", sizes));
        fixture::write(base + "/icons/base/index.theme", themeIndex("", sizes));
        // The files hold only an x, so both searches must choose by name and folder here and
        // cannot depend on a readable picture.
        for (const std::string& f : c.files)
            fixture::write(base + (f.rfind("pixmaps", 0) == 0 ? "/" : "/icons/") + f, "x");
        qfsetup::IconSearch search;
        search.baseFolders = {base + "/icons"};
        search.pixmapFolders = {base + "/pixmaps"};
        search.theme = "kid";
        const std::string found = qfsetup::findIcon("p", search);
        if (*c.expected == 0) {
            EXPECT_EQ(found, "");
        } else {
            const std::string expected =
                base + (std::string(c.expected).rfind("pixmaps", 0) == 0 ? "/" : "/icons/") + c.expected;
            EXPECT_EQ(found, expected);
        }
        const char* largest = c.largest ? c.largest : c.expected;
        EXPECT_EQ(qfsetup::findIconSource("p", search),
                  *largest ? base + (std::string(largest).rfind("pixmaps", 0) == 0 ? "/" : "/icons/") + largest : "");
        // A name given with its extension, and an absolute path.
        if (*c.expected) {
            // The ending is dropped before the search: p.png finds p.svg where that is the better
            // match. A full path comes back as it was given.
            EXPECT_EQ(qfsetup::findIcon("p.png", search), found);
            EXPECT_EQ(qfsetup::findIcon(found, search), found);
        }
    }
}

// The shelf icon's source: a drawing first, then the largest picture,
// whatever the theme's index says of its folders. The index is Debian's:
// 256 and 512 marked Scalable, 1024 not listed at all.
TEST(IconTheme, TakesTheBestSourceWhateverTheIndexSays) {
    // 256x256@2 is the same nominal size at Scale=2, thus 512 pixels. The folders from 256 up are
    // Scalable like the one for drawings, so that type cannot tell a drawing from a picture.
    const std::string index =
        "[Icon Theme]\nName=H\nDirectories=32x32/apps,48x48/apps,256x256/apps,256x256@2/apps,512x512/apps,"
        "scalable/apps\n[32x32/apps]\nSize=32\n[48x48/apps]\nSize=48\n"
        "[256x256/apps]\nSize=256\nMinSize=64\nMaxSize=256\nType=Scalable\n"
        "[256x256@2/apps]\nSize=256\nScale=2\nMinSize=64\nMaxSize=256\nType=Scalable\n"
        "[512x512/apps]\nSize=512\nMinSize=64\nMaxSize=512\nType=Scalable\n"
        "[scalable/apps]\nSize=128\nMinSize=1\nMaxSize=256\nType=Scalable\n";
    const char* svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48'><rect width='48' height='48'/></svg>";
    struct Case {
        const char* what;
        std::vector<std::string> files;  // under the data folder; PNGs of the folder's size
        const char* expected;
    };
    // The order of preference these rows pin down: a drawing anywhere, the current theme's first,
    // then the picture with the most pixels, even in an unlisted folder or in pixmaps.
    const Case cases[] = {
        {"the drawing before pictures in Scalable folders",
         {"icons/hicolor/256x256/apps/p.png", "icons/hicolor/512x512/apps/p.png", "icons/hicolor/scalable/apps/p.svg"},
         "icons/hicolor/scalable/apps/p.svg"},
        {"the largest Scalable folder, not the first listed",
         {"icons/hicolor/256x256/apps/p.png", "icons/hicolor/512x512/apps/p.png"},
         "icons/hicolor/512x512/apps/p.png"},
        {"an unlisted 1024 folder",
         {"icons/hicolor/256x256/apps/p.png", "icons/hicolor/512x512/apps/p.png", "icons/hicolor/1024x1024/apps/p.png"},
         "icons/hicolor/1024x1024/apps/p.png"},
        {"twice 256 is 512 pixels",
         {"icons/hicolor/256x256@2/apps/p.png", "icons/hicolor/48x48/apps/p.png"},
         "icons/hicolor/256x256@2/apps/p.png"},
        {"a drawing for one size is still a drawing",
         {"icons/hicolor/512x512/apps/p.png", "icons/hicolor/48x48/apps/p.svgz"},
         "icons/hicolor/48x48/apps/p.svgz"},
        {"the current theme's drawing first",
         {"icons/hicolor/scalable/apps/p.svg", "icons/kid/scalable/apps/p.svg"},
         "icons/kid/scalable/apps/p.svg"},
        {"pixmaps only", {"pixmaps/p.xpm"}, "pixmaps/p.xpm"},
        {"a larger picture in pixmaps", {"icons/hicolor/32x32/apps/p.png", "pixmaps/p.png"}, "pixmaps/p.png"},
        {"a drawing in pixmaps", {"icons/hicolor/512x512/apps/p.png", "pixmaps/p.svg"}, "pixmaps/p.svg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string base = fixture::scratch("source");
        fixture::write(base + "/icons/hicolor/index.theme", index);
        // kid lists one folder and inherits nothing, and hicolor's icons must still be found.
        fixture::write(base + "/icons/kid/index.theme",
                       "[Icon Theme]\nName=K\nDirectories=scalable/apps\n"
                       "[scalable/apps]\nSize=48\nType=Scalable\n");
        for (const std::string& f : c.files) {
            const std::string path = base + "/" + f;
            // Also true for .svgz, which here gets plain, uncompressed SVG text.
            if (f.find(".svg") != std::string::npos) {
                fixture::write(path, svg);
                continue;
            }
            if (f.find(".xpm") != std::string::npos) {
                fixture::write(path, "/* XPM */\nstatic char *t[] = {\"1 1 1 1\", \"a c #00AA00\", \"a\"};\n");
                continue;
            }
            // The folder's size, twice for @2; pixmaps get 40 px, as Tux Paint's.
            int size = 40;
            const size_t at = f.find("/apps/p.png");
            // Takes the size from the folder's name. In icons/hicolor/256x256@2/apps/p.png the
            // search from position 6 finds the slash after hicolor, the rest begins with 256, atoi
            // stops at the x, and @2 doubles it to 512.
            if (f.rfind("icons/", 0) == 0 && at != std::string::npos) {
                const std::string folder = f.substr(f.find('/', 6) + 1);
                size = std::atoi(folder.c_str()) * (folder.find("@2") != std::string::npos ? 2 : 1);
            }
            fixture::picture(path, size, size, [](int, int) { return 0xAA0000FFu; });
        }
        qfsetup::IconSearch search;
        search.baseFolders = {base + "/icons"};
        search.pixmapFolders = {base + "/pixmaps"};
        search.theme = "kid";
        EXPECT_EQ(qfsetup::findIconSource("p", search), base + "/" + c.expected);
    }
}

// Letters a to p for colours 0 to 15, row by row so that a failed comparison shows the picture;
// the icon file itself goes column by column.
std::string lettersOf(const qfsetup::ShelfIcon& icon) {
    std::string rows;
    for (int r = 0; r < 32; ++r) {
        for (int c = 0; c < 32; ++c) rows += static_cast<char>('a' + icon.at(c, r));
        rows += '\n';
    }
    return rows;
}

// A failure is reported here and a default icon returned, so the caller's own checks still run.
qfsetup::ShelfIcon convert(const std::string& path) {
    const auto out = qfsetup::convertImage(path);
    EXPECT_TRUE(out.ok()) << out.why();
    if (!out) return {};
    EXPECT_TRUE(out->original != nullptr);
    return out->icon;
}

// Rows of 32 letters, the way the icon reads on the shelf.
std::string rowsOf(const std::vector<std::pair<int, std::string>>& runs) {
    std::string out;
    for (const auto& [count, row] : runs)
        for (int i = 0; i < count; ++i) out += row + "\n";
    return out;
}

TEST(IconConvert, SmallPicturesGiveTheExpectedIcon) {
    const std::string folder = fixture::scratch("pictures");
    // Letters by colour: p is 15, white; b is 1, blue; o is 14, yellow; e is 4, red; a is 0,
    // black.
    const std::string w16(16, 'p'), b16(16, 'b'), y16(16, 'o'), w32(32, 'p'), r32(32, 'e'), a32(32, 'a');
    // Room colours stay themselves, at any size.
    fixture::picture(folder + "/halves.png", 64, 64, [](int x, int) { return x < 32 ? 0x0000AAFFu : 0xFFFF55FFu; });
    // The edge at x 32 of 64 falls between columns 15 and 16, so no pixel is mixed.
    EXPECT_EQ(lettersOf(convert(folder + "/halves.png")), rowsOf({{32, b16 + y16}}));
    // Transparency shows the shelf's white; a thin black reads grey, not a colour.
    fixture::picture(folder + "/glass.png", 32, 32, [](int, int y) { return y < 16 ? 0x00000000u : 0x00000055u; });
    // Alpha 0x55 is a third: black over white gives 255 - 85 = 170, or 0xAA, which is colour 7,
    // the letter h.
    EXPECT_EQ(lettersOf(convert(folder + "/glass.png")), rowsOf({{16, w32}, {16, std::string(32, 'h')}}));
    // A wide picture keeps its shape, centred on white.
    fixture::picture(folder + "/wide.png", 64, 32, [](int, int) { return 0xAA0000FFu; });
    // 64 x 32 shrinks to 32 x 16, which leaves 16 rows, 8 above and 8 below.
    EXPECT_EQ(lettersOf(convert(folder + "/wide.png")), rowsOf({{8, w32}, {16, r32}, {8, w32}}));
    // A tiny picture is scaled up, not left in a corner.
    fixture::picture(folder + "/dot.png", 2, 2, [](int, int) { return 0x000000FFu; });
    EXPECT_EQ(lettersOf(convert(folder + "/dot.png")), rowsOf({{32, a32}}));
    fixture::picture(
        folder + "/photo.jpg", 40, 40, [](int x, int) { return x < 20 ? 0x0000AAFFu : 0xFFFF55FFu; }, "jpeg");
    // JPEG loses detail near edges, so only two points far from the boundary at column 16 are
    // checked, not the whole icon.
    const qfsetup::ShelfIcon photo = convert(folder + "/photo.jpg");
    EXPECT_EQ(photo.at(4, 16), 1);
    EXPECT_EQ(photo.at(28, 16), 14);
    // SVG is drawn at 32x32: a red disc on nothing.
    fixture::write(folder + "/disc.svg",
                   "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                   "<circle cx='50' cy='50' r='40' fill='#AA0000'/></svg>");
    const qfsetup::ShelfIcon disc = convert(folder + "/disc.svg");
    // The disc reaches 40 of the 50 from centre to side, so the middle is red while the corners
    // are transparent and become white.
    EXPECT_EQ(disc.at(16, 16), 4);
    EXPECT_EQ(disc.at(0, 0), 15);
    EXPECT_EQ(disc.at(31, 31), 15);
    fixture::write(folder + "/tiny.xpm",
                   "/* XPM */\nstatic char *t[] = {\"2 1 2 1\", \"a c #00AA00\", \"b c #FF55FF\", \"ab\"};\n");
    // Two pixels by one become 32 x 16, in rows 8 to 23; row 16 lies inside, column 8 in the green
    // half and column 24 in the other.
    const qfsetup::ShelfIcon xpm = convert(folder + "/tiny.xpm");
    EXPECT_EQ(xpm.at(8, 16), 2);
    EXPECT_EQ(xpm.at(24, 16), 13);
}

// What the drawing means survives the sixteen colours: dark ink is black, a
// colour keeps its family, a light detail on white stays, flat stays flat.
struct MeaningCase {
    const char* what;
    int size;                                  // the picture is size x size
    std::function<uint32_t(int, int)> colour;  // 0xRRGGBBAA at (x, y)
    int column, row;                           // where to look in the icon
    std::vector<int> allowed;                  // the colours it may become
    // Checked only when the size is not 32, and flat only when it is.
    int beside = 15;                           // a line's surroundings, two columns off
    bool flat = true;                          // a 32x32 picture: the square is one colour
};

TEST(IconConvert, KeepsWhatTheDrawingMeans) {
    // A 16 x 16 square in columns and rows 8 to 23 on opaque white, with the point looked at,
    // 16,16, well inside.
    auto square = [](uint32_t rgba) {
        return [rgba](int x, int y) { return x >= 8 && x < 24 && y >= 8 && y < 24 ? rgba : 0xFFFFFFFFu; };
    };
    // Several colours are allowed where more than one fits the meaning. In the halved line, 0xC8
    // averaged with white is about 227, nearer to white than to grey 0xAA, so taking the nearest
    // colour alone would lose it. The lines at x 32 and 33 of 64 both land in column 16.
    const MeaningCase cases[] = {
        {"very dark grey ink is black", 32, square(0x232323FF), 16, 16, {0}},
        {"Tango's dark is black", 32, square(0x2E3436FF), 16, 16, {0}},
        {"Tango's blue is a blue", 32, square(0x3465A4FF), 16, 16, {1, 9}},
        {"a soft blue is a blue, not cyan", 32, square(0x5886BEFF), 16, 16, {1, 9}},
        {"a mid green is a green", 32, square(0x4E9A06FF), 16, 16, {2, 10}},
        {"orange stays warm and bright, not brown", 32, square(0xF57900FF), 16, 16, {4, 12, 14}},
        {"tan is no grey", 32, square(0xE9B96EFF), 16, 16, {6, 14}},
        {"a one-pixel light grey line halved by shrinking stays",
         64,
         [](int x, int) { return x == 32 ? 0xC8C8C8FFu : 0xFFFFFFFFu; },
         16,
         16,
         {7}},
        {"a thin chalk line on a dark board stays white",
         64,
         [](int x, int) { return x == 33 ? 0xFFFFFFFFu : 0x303030FFu; },
         16,
         16,
         {15},
         0},
        {"a stray tinted pixel in a grey area is no speck",
         32,
         [](int x, int y) {
             if (x == 16 && y == 16) return 0x78B4BEFFu;
             return x >= 8 && x < 24 && y >= 8 && y < 24 ? 0xAAAAAAFFu : 0xFFFFFFFFu;
         },
         16,
         16,
         {7}},
        {"a smooth dark gradient is one colour, not bands",
         32,
         [](int x, int y) {
             // Runs from 10 in row 8 to 95 in row 23. Taken pixel by pixel, rows up to 13 (38)
             // would be black and those from 14 (44) dark grey 0x55; either is allowed, but one
             // for the whole square. Above row 8 the value can wrap, and is not used there.
             const uint32_t v = static_cast<uint32_t>(10 + 85 * (y - 8) / 15);
             return x >= 8 && x < 24 && y >= 8 && y < 24 ? (v << 24 | v << 16 | v << 8 | 0xFFu) : 0xFFFFFFFFu;
         },
         16,
         16,
         {0, 8}},
        {"a pale tile stays visible right up to the red on it",
         32,
         [](int x, int y) {
             // The red covers columns 14 to 19, and the point looked at is column 13, the tile's
             // last before it, where a spreading of the red would show first. Two colours in the
             // square mean the flat check must be off.
             if (x >= 14 && x < 20 && y >= 14 && y < 20) return 0xED333BFFu;
             return x >= 8 && x < 24 && y >= 8 && y < 24 ? 0xDEDDDAFFu : 0xFFFFFFFFu;
         },
         13,
         16,
         {7},
         15,
         false},
        {"a bright amber is a yellow, not light red", 32, square(0xFFA500FF), 16, 16, {14}},
        {"a thin sign on a tile stays, apart from the tile",
         256,
         [](int x, int y) {
             // Eight picture pixels make one of the icon, so the cross's bars are half a pixel
             // wide. Column 16, row 10 lies on the upright bar, clear of the other at row 16, and
             // the tile two columns off must be yellow, 14.
             if (((x >= 128 && x < 132) || (y >= 128 && y < 132)) && x >= 64 && x < 192 && y >= 64 && y < 192)
                 return 0xE5A50AFFu;
             return x >= 32 && x < 224 && y >= 32 && y < 224 ? 0xF9F06BFFu : 0xFFFFFFFFu;
         },
         16,
         10,
         {4, 6, 12},
         14},
        {"a shaded white inside a figure is white, not grey",
         32,
         [](int x, int y) {
             // Falls from 240 in row 8 to 195 in row 23. From row 18 on (210) it is nearer to grey
             // 0xAA than to white, so the shape has to be judged as a whole, not each pixel.
             const uint32_t v = static_cast<uint32_t>(0xF0 - 3 * (y - 8));
             if (x >= 8 && x < 24 && y >= 8 && y < 24) return v << 24 | v << 16 | v << 8 | 0xFFu;
             return x >= 4 && x < 28 && y >= 4 && y < 28 ? 0x000000FFu : 0xFFFFFFFFu;
         },
         16,
         16,
         {15}},
        {"a shaded black is black, not dark grey",
         32,
         [](int x, int y) {
             // Rises from 8 to 83. From row 15 (43) each pixel alone would be nearer to dark grey
             // 0x55, and still the whole square must be black.
             const uint32_t v = static_cast<uint32_t>(8 + 5 * (y - 8));
             return x >= 8 && x < 24 && y >= 8 && y < 24 ? (v << 24 | v << 16 | v << 8 | 0xFFu) : 0xFFFFFFFFu;
         },
         16,
         16,
         {0}},
        {"a sign on a tile stays apart from the tile",
         32,
         [](int x, int y) {
             // Yellow, 14, is missing from the allowed colours: the sign must not melt into the
             // tile, which is the paler yellow round it.
             if (x >= 12 && x < 20 && y >= 12 && y < 20) return 0xE5A50AFFu;
             return x >= 4 && x < 28 && y >= 4 && y < 28 ? 0xF9F06BFFu : 0xFFFFFFFFu;
         },
         16,
         16,
         {4, 6, 12},
         15,
         false},
        {"a faint shadow leaves no grey smudge", 32, square(0x00000040u), 16, 16, {15}},
        {"transparency is the shelf's white", 32, [](int, int) { return 0x3465A400u; }, 16, 16, {15}},
    };
    const std::string folder = fixture::scratch("meaning");
    for (const MeaningCase& c : cases) {
        SCOPED_TRACE(c.what);
        fixture::picture(folder + "/p.png", c.size, c.size, c.colour);
        const qfsetup::ShelfIcon icon = convert(folder + "/p.png");
        const int got = icon.at(c.column, c.row);
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), got), c.allowed.end()) << "became " << got;
        // The loops cover columns and rows 9 to 22, the square less one pixel on each side, so its
        // edge may differ.
        if (c.size == 32 && c.flat) {
            // A flat area is one colour, not a pattern.
            for (int y = 9; y < 23; ++y)
                for (int x = 9; x < 23; ++x) ASSERT_EQ(icon.at(x, y), got) << x << "," << y;
        } else if (c.size != 32) {
            // The line, not a haze around it.
            EXPECT_EQ(icon.at(c.column - 2, c.row), c.beside);
            EXPECT_EQ(icon.at(c.column + 2, c.row), c.beside);
        }
    }
}

// A pattern about as fine as the icon's pixels (a card's back) is one solid shape
// of its colour, not speckles of its two.
TEST(IconConvert, AFinePatternIsOneSolidColour) {
    const std::string folder = fixture::scratch("pattern");
    fixture::picture(folder + "/card.png", 256, 256, [](int x, int y) {
        if (x < 32 || x >= 224 || y < 32 || y >= 224) return 0xFFFFFFFFu;
        if (x < 40 || x >= 216 || y < 40 || y >= 216) return 0x000000FFu;
        // Checks of 7 x 7 pixels, with 8 picture pixels to one of the icon: no check fills an icon
        // pixel, so the mix of blue and white differs from one to the next, and rounding them one
        // by one would give speckles.
        return ((x / 7 + y / 7) % 2) ? 0x3465A4FFu : 0xFFFFFFFFu;
    });
    const qfsetup::ShelfIcon icon = convert(folder + "/card.png");
    const int inside = icon.at(16, 16);
    EXPECT_TRUE(inside == 1 || inside == 9) << "became " << inside;
    // Stays inside the black frame: the pattern covers columns 5 to 26 of the icon.
    for (int y = 7; y < 25; ++y)
        for (int x = 7; x < 25; ++x) ASSERT_EQ(icon.at(x, y), inside) << x << "," << y;
}

// A white card drawn on nothing keeps its outline on the shelf's white,
// however thin it was drawn.
TEST(IconConvert, ALightFigureOnNothingKeepsItsOutline) {
    const std::string folder = fixture::scratch("outline");
    fixture::picture(folder + "/card.png", 256, 256, [](int x, int y) {
        if (x < 40 || x >= 216 || y < 8 || y >= 248) return 0x00000000u;
        // The outline is one pixel wide and shrinks 7.5 times. Averaged with white it would be
        // near 246, which is white on the shelf, so it has to be kept as a line.
        if (x == 40 || x == 215 || y == 8 || y == 247) return 0xBBBBBBFFu;
        return x >= 100 && x < 156 && y >= 100 && y < 156 ? 0xEE2222FFu : 0xFFFFFFFFu;
    });
    const qfsetup::ShelfIcon icon = convert(folder + "/card.png");
    // 176 x 240 fitted into 32 x 32: columns 4 to 26, rows 0 to 31.
    for (const auto& [x, y] : {std::pair{4, 16}, std::pair{26, 16}, std::pair{16, 0}, std::pair{16, 31}})
        EXPECT_EQ(icon.at(x, y), 7) << x << "," << y;
    // Column 3 is outside the card, and 8,8 is inside it between outline and red square; both are
    // white, so the grey is a line and no fill.
    EXPECT_EQ(icon.at(3, 16), 15);
    EXPECT_EQ(icon.at(8, 8), 15);
}

// Empty margins round a drawing only make it smaller on the shelf; a small
// picture keeps its pixels, margins and all.
TEST(IconConvert, DrawingFillsTheIcon) {
    const std::string folder = fixture::scratch("margins");
    // A red square of the drawn size in the middle of a transparent picture.
    auto centred = [](int size, int drawn) {
        return [size, drawn](int x, int y) {
            const int from = (size - drawn) / 2;
            return x >= from && x < from + drawn && y >= from && y < from + drawn ? 0xAA0000FFu : 0x00000000u;
        };
    };
    fixture::picture(folder + "/large.png", 128, 128, centred(128, 64));
    // Margins of 32 pixels on each side are cut away, and the 64 that are left shrink to fill all
    // 32.
    EXPECT_EQ(lettersOf(convert(folder + "/large.png")), rowsOf({{32, std::string(32, 'e')}}));
    fixture::picture(folder + "/small.png", 32, 32, centred(32, 20));
    // A picture already 32 x 32 is taken pixel for pixel: (32 - 20) / 2 = 6 white on each side of
    // 20 red.
    const std::string white6(6, 'p'), rows = white6 + std::string(20, 'e') + white6;
    EXPECT_EQ(lettersOf(convert(folder + "/small.png")),
              rowsOf({{6, std::string(32, 'p')}, {20, rows}, {6, std::string(32, 'p')}}));
}

TEST(IconConvert, RefusesWhatIsNoPicture) {
    const std::string folder = fixture::scratch("not-pictures");
    // The ending claims a picture and the content is none, so the content must decide.
    fixture::write(folder + "/text.png", "just text");
    const auto text = qfsetup::convertImage(folder + "/text.png");
    EXPECT_FALSE(text.ok());
    EXPECT_NE(text.why().find("cannot read the picture"), std::string::npos) << text.why();
    EXPECT_FALSE(qfsetup::convertImage(folder + "/missing.png").ok());
    // A bare name is a file when there is one, else an icon of the theme.
    const auto named = qfsetup::convertIcon("missing.png", qfsetup::IconSearch{});
    EXPECT_FALSE(named.ok());
    EXPECT_EQ(named.why(), "there is no picture file missing.png and no icon of that name in the icon themes");
}

TEST(IconConvert, IconByNameComesWithItsPicture) {
    const std::string base = fixture::scratch("by-name");
    fixture::write(base + "/icons/hicolor/index.theme",
                   "[Icon Theme]\nName=H\nDirectories=32x32/apps,scalable/apps\n"
                   "[32x32/apps]\nSize=32\nType=Fixed\n[scalable/apps]\nSize=48\nType=Scalable\n");
    // Green here and red in the drawing, so the colour of the result tells which file was used.
    fixture::picture(base + "/icons/hicolor/32x32/apps/kite.png", 32, 32, [](int, int) { return 0x00AA00FFu; });
    fixture::write(base + "/icons/hicolor/scalable/apps/kite.svg",
                   "<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48'>"
                   "<rect width='48' height='48' fill='#AA0000'/></svg>");
    qfsetup::IconSearch search;
    search.baseFolders = {base + "/icons"};
    search.theme = "hicolor";
    const auto converted = qfsetup::convertIcon("kite", search);
    ASSERT_TRUE(converted.ok()) << converted.why();
    const qfsetup::ConvertedIcon& out = *converted;
    // The drawing, shown large enough to judge beside the icon.
    EXPECT_EQ(out.source, base + "/icons/hicolor/scalable/apps/kite.svg");
    EXPECT_EQ(out.icon.at(16, 16), 4);
    ASSERT_TRUE(out.original);
    // The drawing is only 48 wide, so 256 shows that the original comes enlarged; iconPixbuf at 8
    // times 32 gives the same width.
    EXPECT_EQ(gdk_pixbuf_get_width(out.original.get()), 256);
    const qfsetup::Pixbuf big = qfsetup::iconPixbuf(out.icon, 8);
    EXPECT_EQ(gdk_pixbuf_get_width(big.get()), 256);
}

// The file is column by column: a picture with one black pixel at column 1,
// row 0 has its "a" at byte 32.
TEST(IconFile, ColumnByColumnLettersAToP) {
    // pixels goes row by row, row * 32 + column, while the file goes column * 32 + row. Index 1
    // thus lands at byte 32 and index 32 at byte 1; two different colours show a mix-up of the two
    // orders.
    qfsetup::ShelfIcon icon;
    icon.pixels.fill(15);
    icon.pixels[1] = 0;   // row 0, column 1
    icon.pixels[32] = 4;  // row 1, column 0
    const std::string bytes = qfsetup::formatIconFile(icon);
    ASSERT_EQ(bytes.size(), 1024u);
    EXPECT_EQ(bytes[32], 'a');
    EXPECT_EQ(bytes[1], 'e');
    EXPECT_EQ(bytes.find_first_not_of("aep"), std::string::npos);
    EXPECT_EQ(qfsetup::parseIconFile(bytes), icon);
    EXPECT_FALSE(qfsetup::parseIconFile(bytes.substr(0, 1023)));
    std::string withBreak = bytes;
    // Replaces a letter and keeps the length at 1024, so the refusal is due to the byte and not
    // the size.
    withBreak[32] = '\n';
    EXPECT_FALSE(qfsetup::parseIconFile(withBreak));
}

}  // namespace
