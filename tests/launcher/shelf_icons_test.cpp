/*
 * Checks where the icons stand on the shelves and how icon files become pixels. Most tests write
 * icon files and a list into a folder, run the room until it closes, and read the final frame back
 * through iconPixel, which takes its origin from iconSlot. SlotPositions pins iconSlot itself to
 * fixed numbers, because an error there would shift the other checks along with it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "launcher/shelf_icons.h"
#include "tests/launcher/room_fixture.h"

namespace {

// Colour of pixel (c, r) of the icon in slot index, from a finished run.
int iconPixel(const RoomRun& run, int index, int c, int r) {
    const SlotPosition at = iconSlot(index);
    return run.pixel(at.x + c, at.y + r);
}

bool iconIsPlain(const RoomRun& run, int index, int colour) {
    for (int c = 0; c < 32; ++c)
        for (int r = 0; r < 32; ++r)
            if (iconPixel(run, index, c, r) != colour) return false;
    return true;
}

TEST(ShelfIcons, SlotPositions) {
    // Slots are 33 pixels apart and shelves 40: index 19 is at 47 + 9 * 33 = 344. The top shelf
    // starts one pixel further right, at 48. Index 40 gets no new shelf but goes on along the
    // bottom one, at 47 + 10 * 33 = 377.
    const int expected[][3] = {{0, 48, 134},  {9, 345, 134}, {10, 47, 174},  {19, 344, 174},
                               {20, 47, 214}, {30, 47, 254}, {39, 344, 254}, {40, 377, 254}};
    for (const auto& e : expected) {
        const SlotPosition at = iconSlot(e[0]);
        EXPECT_EQ(at.x, e[1]) << e[0];
        EXPECT_EQ(at.y, e[2]) << e[0];
    }
}

TEST(ShelfIcons, FilesArePaintedColumnByColumnWithoutTransparency) {
    const std::string folder = freshFolder("icons");
    std::string picture;
    // The column is the outer loop, as in the file. The pattern differs by direction, so swapped
    // axes would fail: pixel (1, 0) is colour 1 and (0, 1) is colour 2.
    for (int c = 0; c < 32; ++c)
        for (int r = 0; r < 32; ++r) picture += static_cast<char>('a' + (c + 2 * r) % 16);
    writeFile(folder + "/PIC.ICO", picture);
    writeFile(folder + "/WHITE.ICO", plainIcon('p'));
    writeFile(folder + "/BLACK.ICO", plainIcon('a'));
    writeFile(folder + "/SHORT.ICO", std::string(500, 'c'));
    // 32 lines of 33 bytes make 1056, more than the 1024 an icon takes, so the tail is not
    // painted.
    std::string lines;
    for (int r = 0; r < 32; ++r) lines += std::string(32, 'e') + "\n";
    writeFile(folder + "/LINES.ICO", lines);
    writeFile(folder + "/ODD.ICO", std::string(1024, 'z'));
    writeFile(folder + "/RO.ICO", plainIcon('e'));
    chmod((folder + "/RO.ICO").c_str(), 0444);
    writeFile(folder + "/QF_HAVEN.DAT", entry("A", "*", "PIC.ICO") + entry("A", "*", "WHITE.ICO") +
                                            entry("A", "*", "BLACK.ICO") + entry("A", "*", "SHORT.ICO") +
                                            entry("A", "*", "LINES.ICO") + entry("A", "*", "ODD.ICO") +
                                            entry("A", "*", "RO.ICO"));
    const RoomRun run = runRoom(folder, "at 1 close\n");
    for (int c = 0; c < 32; ++c)
        for (int r = 0; r < 32; ++r) ASSERT_EQ(iconPixel(run, 0, c, r), (c + 2 * r) % 16) << c << "," << r;
    EXPECT_TRUE(iconIsPlain(run, 1, 15));
    EXPECT_TRUE(iconIsPlain(run, 2, 0));
    // A short file ends in white.
    EXPECT_EQ(iconPixel(run, 3, 499 / 32, 499 % 32), 2);
    // Byte 499, the last in the file, is column 15, row 19; byte 500 would be row 20 and is the
    // first white one.
    EXPECT_EQ(iconPixel(run, 3, 500 / 32, 500 % 32), 15);
    EXPECT_EQ(iconPixel(run, 3, 31, 31), 15);
    // Line breaks count as pixels: every 33rd byte is white.
    for (int k = 0; k < 1024; ++k) {
        // The first line break is byte 32, which lands at column 1, row 0, and moves the later
        // bytes on by one pixel.
        ASSERT_EQ(iconPixel(run, 4, k / 32, k % 32), k % 33 == 32 ? 15 : 4) << k;
    }
    EXPECT_TRUE(iconIsPlain(run, 5, 15));  // letters past "p" paint white
    EXPECT_TRUE(iconIsPlain(run, 6, 4));   // a read-only icon shows
}

TEST(ShelfIcons, AMissingIconShowsWhatTheBufferHeld) {
    const std::string folder = freshFolder("icons-missing");
    writeFile(folder + "/RED.ICO", plainIcon('e'));
    mkdir((folder + "/DIR.ICO").c_str(), 0755);
    // The order matters: the first missing icon comes before anything was read, the second after
    // the red one. A directory under an icon's name behaves like a missing file.
    writeFile(folder + "/QF_HAVEN.DAT", entry("A", "*", "GONE.ICO") + entry("A", "*", "RED.ICO") +
                                            entry("A", "*", "GONE.ICO") + entry("A", "*", "DIR.ICO"));
    const RoomRun run = runRoom(folder, "at 1 close\n");
    EXPECT_TRUE(iconIsPlain(run, 0, 0));  // nothing read yet: black
    EXPECT_TRUE(iconIsPlain(run, 1, 4));
    EXPECT_TRUE(iconIsPlain(run, 2, 4));  // the previous icon again
    EXPECT_TRUE(iconIsPlain(run, 3, 4));
    EXPECT_TRUE(iconIsPlain(run, 4, 15));  // an empty slot is the white shelf
}

TEST(ShelfIcons, TheFortyFirstEntryIsPaintedBeyondTheShelfAndNeverChosen) {
    const std::string folder = freshFolder("icons-41");
    writeFile(folder + "/RED.ICO", plainIcon('e'));
    writeFile(folder + "/BLUE.ICO", plainIcon('b'));
    std::string list;
    for (int i = 0; i < 40; ++i) list += entry("A", "*", "RED.ICO");
    list += entry("A", "*", "BLUE.ICO");
    writeFile(folder + "/QF_HAVEN.DAT", list);
    // The point lies on the painted icon, which spans x 377 to 408, but right of the last column
    // that takes clicks, so the room times out.
    const RoomRun run = runRoom(folder, "at 1 click 390 270\n");
    EXPECT_EQ(run.status, 41);
    EXPECT_TRUE(iconIsPlain(run, 40, 1));
    // Slot 39 ends at 344 + 31 = 375; x 376 is the white gap before the extra icon.
    EXPECT_EQ(run.pixel(375, 270), 4);
    EXPECT_EQ(run.pixel(376, 270), 15);
}

// A shelf copied from a DOS machine: the list and the icons under names in
// another case, and backslashes in the list's paths.
TEST(ShelfIcons, AShelfWrittenOnDosShowsItsIcons) {
    const std::string folder = freshFolder("icons-dos");
    mkdir((folder + "/icons").c_str(), 0755);
    writeFile(folder + "/icons/kite.ico", plainIcon('e'));
    writeFile(folder + "/Blue.Ico", plainIcon('b'));
    writeFile(folder + "/qf_haven.dat", "APPS\\KITE KITE.EXE * Kite ICONS\\KITE.ICO\r\nAPPS\\B B.EXE * B BLUE.ICO\r\n");
    const RoomRun run = runRoom(folder, "at 1 close\n");
    EXPECT_TRUE(iconIsPlain(run, 0, 4));
    EXPECT_TRUE(iconIsPlain(run, 1, 1));
}

}  // namespace
