/*
 * Checks the room's pictures pixel by pixel straight from their arrays, without opening a screen.
 * Three tables drive parameterised tests: the listed colours must occur in a picture, a rectangle
 * must be filled with a colour, contain it or lack it, and single points must match the room
 * behind them. These checks read the arrays as columns of 32 rows, and testName turns the label of
 * a table row into a test name. Two further tests follow the wallpaper around the radio and the
 * flower box across its width.
 */
#include <cctype>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "scenery/masks.h"
#include "scenery/pictures.h"

namespace {

// Name printers: a failing case is named, not shown as raw bytes.
std::string testName(const char* text) {
    // GoogleTest accepts only letters, digits and underscores in these names and wants them unique
    // in a suite. Other characters are dropped and the next letter becomes a capital: "pencil cup,
    // floor at the left" gives "PencilCupFloorAtTheLeft". Two labels that differ just in
    // punctuation or spacing would therefore clash.
    std::string out;
    bool upper = true;
    for (const char* p = text; *p; ++p) {
        // isalnum and toupper are undefined for negative values, which a plain char can hold.
        const unsigned char ch = static_cast<unsigned char>(*p);
        if (std::isalnum(ch)) {
            out += upper ? static_cast<char>(std::toupper(ch)) : static_cast<char>(ch);
            upper = false;
        } else {
            upper = true;
        }
    }
    return out;
}

// Pixels are stored column by column, top to bottom: column 2, row 5 is entry 69. Nothing checks
// the range, so the callers must keep row below 32 and column inside the picture.
int16_t pixel(const int16_t* entries, int column, int row) { return entries[column * 32 + row]; }

struct PictureCase {
    const char* name;
    const int16_t* entries;
    int columns;
    const char* colours;  // the colours it is drawn in, as hex digits
};

// GoogleTest finds this printer through the type of its argument, so it has to stay in the
// namespace of PictureCase.
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

// Takes the name once and makes from it the label, the pointer and the width. It has to be given
// the array itself, as std::size does not compile for a pointer: 640 entries make 640 / 32 = 20
// columns.
#define PICTURE(name, colours) \
    PictureCase { #name, name, static_cast < int>(std::size(name) / 32), colours }

const PictureCase pictureCases[] = {
    PICTURE(pencilCupPicture, "06abe"),
    PICTURE(crayonBoxPicture, "0236e"),
    PICTURE(crayonsPicture, "067df"),
    PICTURE(bookPicture, "0236ef"),
    PICTURE(cavePicture, "0236abf"),
    PICTURE(waterPlantsPicture, "0239abf"),
    PICTURE(coralPicture, "039abf"),
    PICTURE(fishPicture, "0abc"),
    PICTURE(radioPicture, "079adf"),
    PICTURE(globeTopLeftPicture, "0129abef"),
    PICTURE(globeTopRightPicture, "0129abef"),
    PICTURE(globeBottomLeftPicture, "0269ab"),
    PICTURE(globeBottomRightPicture, "01269be"),
    PICTURE(treeCrownPicture, "29ab"),
    PICTURE(flowerBoxPicture, "02bcde"),
    PICTURE(birdPicture, "07be"),
};

#undef PICTURE

class PictureTest : public testing::TestWithParam<PictureCase> {};

// The build already refuses a colour outside the list; a colour of the list
// that the picture lost (a pencil gone, the clasp painted over) it lets pass.
TEST_P(PictureTest, ShowsEveryOneOfItsColours) {
    // The columns field limits the scan, because the picture is a bare pointer here and has lost
    // its size.
    const PictureCase& c = GetParam();
    for (const char* digit = c.colours; *digit; ++digit) {
        // One hex digit is one colour, so "b" is read as 11 and the list can name the colours 0 to
        // 15.
        const int colour = std::stoi(std::string(1, *digit), nullptr, 16);
        int count = 0;
        for (int i = 0; i < c.columns * 32; ++i) count += c.entries[i] == colour;
        EXPECT_GT(count, 0) << "colour " << colour;
    }
}

INSTANTIATE_TEST_SUITE_P(AllPictures, PictureTest, testing::ValuesIn(pictureCases),
                         [](const testing::TestParamInfo<PictureCase>& param) { return testName(param.param.name); });

// Stretches of a picture fixed by where it stands and what it shows: the
// room around it (floor, desk top, water, sky, the bookshelf's front), or a
// thing drawn in its colour somewhere in the stretch (the clasp on the right
// edge).
struct RegionCase {
    // First and last are both part of the stretch: rows 0 to 11 are twelve rows, and a single line
    // has the same number twice.
    const char* what;
    const int16_t* entries;
    int firstColumn, lastColumn, firstRow, lastRow;
    int16_t colour;
    // Everywhere means that each pixel of the stretch has the colour, somewhere that at least one
    // has it, nowhere that none does.
    enum { everywhere, somewhere, nowhere } where;
};

void PrintTo(const RegionCase& c, std::ostream* os) { *os << c.what; }

// Short names that keep each row of the table below on one line.
constexpr auto all = RegionCase::everywhere, some = RegionCase::somewhere, none = RegionCase::nowhere;

// The bounds are written by hand and must stay inside the picture, since the pointer carries no
// size; the rows for the crayons and the fish stop at column 19, those for the bird at 27. Colour
// 11 serves as floor, water and sky, and 6 as the desk top. Each fish has a row range of its own,
// so a lost one fails under its own name.
const RegionCase regionCases[] = {
    {"pencil cup floor left of the cup", pencilCupPicture, 0, 2, 0, 11, 11, all},
    {"pencil cup floor right of the cup", pencilCupPicture, 29, 31, 0, 11, 11, all},
    {"pencil cup desk edge left of the cup", pencilCupPicture, 0, 7, 12, 12, 0, all},
    {"pencil cup desk edge right of the cup", pencilCupPicture, 25, 31, 12, 12, 0, all},
    {"pencil cup desk top left of the cup", pencilCupPicture, 0, 7, 13, 31, 6, all},
    {"pencil cup desk top right of the cup", pencilCupPicture, 25, 31, 13, 31, 6, all},
    {"pencil cup yellow pencil above the rim", pencilCupPicture, 0, 31, 0, 11, 14, some},
    {"pencil cup light green pencil above the rim", pencilCupPicture, 0, 31, 0, 11, 10, some},
    {"crayon box desk top above", crayonBoxPicture, 0, 31, 0, 2, 6, all},
    {"crayon box desk top below", crayonBoxPicture, 0, 31, 31, 31, 6, all},
    {"crayons desk top above", crayonsPicture, 0, 19, 0, 2, 6, all},
    {"crayons desk top below", crayonsPicture, 0, 19, 30, 31, 6, all},
    {"book desk top above", bookPicture, 0, 31, 0, 3, 6, all},
    {"book desk top below", bookPicture, 0, 31, 28, 31, 6, all},
    {"book white page edges along the bottom", bookPicture, 0, 31, 20, 27, 15, some},
    {"book no white above the page edges", bookPicture, 0, 31, 0, 19, 15, none},
    {"book yellow clasp on the right edge", bookPicture, 24, 31, 0, 31, 14, some},
    {"cave water above", cavePicture, 0, 31, 0, 6, 11, all},
    {"cave white gravel", cavePicture, 0, 31, 28, 31, 15, some},
    {"cave light green gravel", cavePicture, 0, 31, 28, 31, 10, some},
    {"water plants water above", waterPlantsPicture, 0, 17, 0, 16, 11, all},
    {"water plants white gravel", waterPlantsPicture, 0, 31, 26, 31, 15, some},
    {"water plants light green gravel", waterPlantsPicture, 0, 31, 26, 31, 10, some},
    {"coral water above", coralPicture, 0, 31, 0, 0, 11, all},
    {"coral white gravel", coralPicture, 0, 31, 26, 31, 15, some},
    {"coral light green gravel", coralPicture, 0, 31, 26, 31, 10, some},
    {"fish water above", fishPicture, 0, 19, 0, 1, 11, all},
    {"fish water below", fishPicture, 0, 19, 30, 31, 11, all},
    {"fish first fish", fishPicture, 0, 19, 2, 9, 12, some},
    {"fish second fish", fishPicture, 0, 19, 12, 19, 12, some},
    {"fish third fish", fishPicture, 0, 19, 22, 29, 12, some},
    {"radio white top face below", radioPicture, 0, 31, 29, 31, 15, all},
    {"radio light magenta dial", radioPicture, 16, 31, 8, 28, 13, some},
    {"radio light blue grille", radioPicture, 0, 15, 8, 28, 9, some},
    {"globe bookshelf front behind the upper left", globeTopLeftPicture, 0, 0, 0, 19, 15, all},
    {"globe bookshelf front behind the upper right", globeTopRightPicture, 31, 31, 0, 19, 15, all},
    {"globe floor left of the ball", globeTopLeftPicture, 0, 0, 21, 31, 11, all},
    {"globe floor right of the ball", globeTopRightPicture, 31, 31, 21, 31, 11, all},
    {"globe floor left of the foot", globeBottomLeftPicture, 0, 0, 0, 22, 11, all},
    {"globe floor right of the foot", globeBottomRightPicture, 31, 31, 0, 22, 11, all},
    {"globe desk edge under the foot", globeBottomLeftPicture, 0, 31, 23, 23, 0, some},
    {"globe desk top left", globeBottomLeftPicture, 0, 15, 24, 31, 6, all},
    {"globe desk top right", globeBottomRightPicture, 16, 31, 24, 31, 6, all},
    {"globe light blue seas", globeTopLeftPicture, 0, 31, 0, 31, 9, some},
    {"tree crown sky at the left", treeCrownPicture, 0, 0, 0, 31, 11, all},
    {"tree crown sky along the bottom", treeCrownPicture, 0, 31, 31, 31, 11, all},
    {"tree crown leaves in the top right corner", treeCrownPicture, 24, 31, 0, 3, 2, some},
    {"flower box sky above", flowerBoxPicture, 0, 31, 0, 3, 11, all},
    {"flower box black line above the box", flowerBoxPicture, 0, 31, 27, 27, 0, all},
    {"flower box light red box", flowerBoxPicture, 0, 31, 28, 31, 12, all},
    {"flower box yellow flower centres", flowerBoxPicture, 0, 31, 0, 26, 14, some},
    {"flower box light magenta flower", flowerBoxPicture, 0, 31, 0, 26, 13, some},
    {"flower box light red flower", flowerBoxPicture, 0, 31, 0, 26, 12, some},
    {"bird sky above", birdPicture, 0, 27, 0, 3, 11, all},
    {"bird sky below", birdPicture, 0, 27, 21, 31, 11, all},
    {"bird yellow eye", birdPicture, 0, 27, 0, 31, 14, some},
};

class RegionTest : public testing::TestWithParam<RegionCase> {};

TEST_P(RegionTest, ShowsItsColourThere) {
    const RegionCase& c = GetParam();
    int matching = 0, pixels = 0;
    for (int column = c.firstColumn; column <= c.lastColumn; ++column) {
        for (int row = c.firstRow; row <= c.lastRow; ++row) {
            matching += pixel(c.entries, column, row) == c.colour;
            ++pixels;
        }
    }
    // -1 stands for "somewhere", which has no exact count. For the other two the number is known:
    // all pixels counted, or 0. The 12 by 3 stretch of floor left of the pencil cup wants 36.
    const int wanted = c.where == RegionCase::everywhere ? pixels : c.where == RegionCase::nowhere ? 0 : -1;
    if (wanted >= 0) {
        EXPECT_EQ(matching, wanted) << "pixels of colour " << c.colour;
    } else {
        EXPECT_GT(matching, 0) << "pixels of colour " << c.colour;
    }
}

INSTANTIATE_TEST_SUITE_P(Stretches, RegionTest, testing::ValuesIn(regionCases),
                         [](const testing::TestParamInfo<RegionCase>& param) { return testName(param.param.what); });

// The pattern repeats every 8 pixels both ways, one byte per line with the highest bit at the
// left. A set bit gives 7, a clear one 10. For (300, 98) the line is 98 % 8 = 2 and the bit 0x80
// >> 4 = 0x08.
int16_t wallpaper(int x, int y) { return (wallPattern[y % 8] & (0x80 >> (x % 8))) ? 7 : 10; }

// The radio stands against the papered wall at (300,92): the wall it shows
// above its handle, beside it and through it is the wallpaper of that spot,
// square for square, so no seam shows around it.
TEST(RadioPicture, WallAroundItIsTheWallpaperOfItsPlace) {
    for (int column = 0; column < 32; ++column) {
        for (int row = 0; row < 8; ++row) {
            const int16_t got = pixel(radioPicture, column, row);
            // The pattern is tied to screen coordinates, not to the picture's corner, so the
            // radio's place has to be added. If the radio is moved by anything but a multiple of
            // 8, its wall pixels no longer fit.
            const int16_t wall = wallpaper(300 + column, 92 + row);
            const bool beside = column <= 5 || column >= 27;
            // The top two rows and the outer columns are wall throughout. Further in, a pixel of
            // colour 10 is taken as wall seen through the handle and must be a gap in the pattern
            // there. Other colours in that part, 7 included, are not compared, because they may
            // belong to the radio.
            if (row <= 1 || beside || got == 10) {
                EXPECT_EQ(got, wall) << "column " << column << ", row " << row;
            }
        }
    }
}

// Pixels where a picture meets the room around it: they carry the colour
// the room has there, so the picture shows no edge of its own.
struct BackgroundCase {
    // The text serves as failure message and, through testName, as the test's name, so it has to
    // stay unique in the table.
    const char* where;
    const int16_t* entries;
    int column;
    int row;
    int16_t colour;
};

// Many of these points are corners, where a wrong background would show first. The far column
// depends on the picture's width: 19 for the crayons and the fish, 27 for the bird, 31 for the
// wide ones. Row 11 to 13 of the pencil cup steps through floor, edge and desk top, so a picture
// shifted by one row fails.
const BackgroundCase backgroundCases[] = {
    // the pencil cup stands across the desk's back edge: floor, edge, desk top
    {"pencil cup, floor at the left", pencilCupPicture, 0, 11, 11},
    {"pencil cup, desk edge at the left", pencilCupPicture, 0, 12, 0},
    {"pencil cup, desk edge at the right", pencilCupPicture, 31, 12, 0},
    {"pencil cup, desk top at the left", pencilCupPicture, 0, 13, 6},
    {"pencil cup, desk top at the bottom right", pencilCupPicture, 31, 31, 6},
    {"crayon box, desk top", crayonBoxPicture, 0, 0, 6},
    {"crayon box, desk top far corner", crayonBoxPicture, 31, 31, 6},
    {"crayons, desk top", crayonsPicture, 19, 0, 6},
    {"crayons, desk top below", crayonsPicture, 19, 31, 6},
    {"book, desk top", bookPicture, 0, 0, 6},
    {"book, desk top far corner", bookPicture, 31, 31, 6},
    {"cave, water above", cavePicture, 0, 0, 11},
    {"water plants, water above", waterPlantsPicture, 0, 0, 11},
    {"water plants, water under the lowest fish", waterPlantsPicture, 19, 9, 11},
    {"coral, water above", coralPicture, 31, 0, 11},
    {"fish, water", fishPicture, 0, 31, 11},
    {"fish, water far corner", fishPicture, 19, 0, 11},
    // the radio: plain wall at a pattern gap, grey square, top face corners
    {"radio, wall", radioPicture, 0, 0, 10},
    {"radio, wall pattern square at (300,98)", radioPicture, 0, 6, 7},
    {"radio, top face at the bottom left", radioPicture, 0, 31, 15},
    {"radio, top face at the bottom right", radioPicture, 31, 31, 15},
    // the globe: bookshelf front above, floor at the sides, desk top below
    {"globe, bookshelf front", globeTopLeftPicture, 0, 0, 15},
    {"globe, bookshelf front right", globeTopRightPicture, 31, 0, 15},
    {"globe, floor left", globeTopLeftPicture, 0, 31, 11},
    {"globe, floor right", globeBottomRightPicture, 31, 0, 11},
    {"globe, desk edge", globeBottomLeftPicture, 0, 23, 0},
    {"globe, desk top left", globeBottomLeftPicture, 0, 31, 6},
    {"globe, desk top right", globeBottomRightPicture, 31, 31, 6},
    {"tree crown, sky", treeCrownPicture, 0, 31, 11},
    {"flower box, sky", flowerBoxPicture, 0, 0, 11},
    {"bird, sky", birdPicture, 0, 31, 11},
    {"bird, sky far corner", birdPicture, 27, 0, 11},
};

void PrintTo(const BackgroundCase& c, std::ostream* os) { *os << c.where; }

class BackgroundTest : public testing::TestWithParam<BackgroundCase> {};

TEST_P(BackgroundTest, MatchesTheRoom) {
    const BackgroundCase& c = GetParam();
    EXPECT_EQ(pixel(c.entries, c.column, c.row), c.colour) << c.where;
}

INSTANTIATE_TEST_SUITE_P(AtTheEdges, BackgroundTest, testing::ValuesIn(backgroundCases),
                         [](const testing::TestParamInfo<BackgroundCase>& param) {
                             return testName(param.param.where);
                         });

// Three copies stand side by side: the box must run on across them.
TEST(FlowerBoxPicture, BoxRunsAcrossTheWholeWidth) {
    // The last column of one copy touches the first of the next, so a single column without the
    // black line or the red box would show as a break at each copy.
    for (int column = 0; column < 32; ++column) {
        EXPECT_EQ(pixel(flowerBoxPicture, column, 27), 0) << "column " << column;
        for (int row = 28; row < 32; ++row) {
            EXPECT_EQ(pixel(flowerBoxPicture, column, row), 12) << "column " << column << ", row " << row;
        }
    }
}

}  // namespace
