#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "launcher/messages.h"
#include "tests/launcher/room_fixture.h"

namespace {

const std::string farewell = "\nThank you for using Quillabee's Funhaven.\n";

struct HitCase {
    int x, y;
    int status;  // 41 when nothing is chosen and the room times out
};

void PrintTo(const HitCase& c, std::ostream* out) { *out << "click at " << c.x << "," << c.y; }

class ShelfHits : public ::testing::TestWithParam<HitCase> {};

TEST_P(ShelfHits, AClickChoosesTheSlotUnderThePointer) {
    const HitCase& c = GetParam();
    const std::string folder = roomWith("hits", entries(40));
    const RoomRun run = runRoom(folder, "at 1 click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n");
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.output, "");
}

// x 46 and 369 lie outside every row, 47 is column 0 and 368 column 9, on all
// four shelves. Above, between and below the rows: the last pixel outside
// and the first inside each row's top and bottom edge.
INSTANTIATE_TEST_SUITE_P(
    Bounds, ShelfHits,
    ::testing::Values(HitCase{46, 150, 41}, HitCase{47, 150, 40}, HitCase{368, 150, 31}, HitCase{369, 150, 41},
                      HitCase{46, 190, 41}, HitCase{47, 190, 30}, HitCase{368, 190, 21}, HitCase{369, 190, 41},
                      HitCase{46, 230, 41}, HitCase{47, 230, 20}, HitCase{368, 230, 11}, HitCase{369, 230, 41},
                      HitCase{46, 270, 41}, HitCase{47, 270, 10}, HitCase{368, 270, 1}, HitCase{369, 270, 41},
                      HitCase{120, 129, 41}, HitCase{120, 130, 38}, HitCase{120, 167, 38}, HitCase{120, 168, 41},
                      HitCase{120, 169, 41}, HitCase{120, 170, 28}, HitCase{120, 207, 28}, HitCase{120, 208, 41},
                      HitCase{120, 209, 41}, HitCase{120, 210, 18}, HitCase{120, 247, 18}, HitCase{120, 248, 41},
                      HitCase{120, 249, 41}, HitCase{120, 250, 8}, HitCase{120, 287, 8}, HitCase{120, 288, 41},
                      HitCase{79, 287, 10}, HitCase{80, 250, 9}),
    [](const ::testing::TestParamInfo<HitCase>& p) {
        return "x" + std::to_string(p.param.x) + "_y" + std::to_string(p.param.y);
    });

// Bursts of input as a tap on a touch screen or a quick hand makes them:
// moves before, between and after the press and the release, in one batch
// of input (one time) or spread over several pumps. Each chooses the entry
// under the press, or none when the press was not on a shelf. Slot 2 of the
// top shelf (status 38) is at (120, 150); slot 7 of the bottom one (status 3)
// at (300, 270); (450, 150) is the wall beside the shelf.
struct TapCase {
    const char* name;
    const char* scenario;
    int status;
};

void PrintTo(const TapCase& c, std::ostream* out) { *out << c.name; }

class TapBursts : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapBursts, TheEntryUnderThePressIsChosen) {
    const TapCase& c = GetParam();
    const RoomRun run = runRoom(roomWith("taps", entries(40)), c.scenario);
    EXPECT_EQ(run.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Bursts, TapBursts,
    ::testing::Values(
        // A jump from the centre and a tap, as a touch screen sends it: x and
        // y of the pass both come from after the jump.
        TapCase{"JumpAndTapInOneBatch", "at 1 move 95 165\nat 1 move 97 166\nat 1 press left\nat 1 release left\n", 39},
        TapCase{"MoveAfterTheReleaseInTheSameBatch",
                "at 1 move 120 150\nat 1 press left\nat 1 release left\nat 1 move 300 270\n", 38},
        TapCase{"MoveBetweenPressAndReleaseInOneBatch",
                "at 1 move 450 150\nat 1 move 120 150\nat 1 press left\nat 1 move 300 270\nat 1 release left\n"
                "at 1 move 450 150\n",
                38},
        TapCase{"EveryEventInAPumpOfItsOwn",
                "at 1 move 450 150\nat 1.01 move 120 150\nat 1.02 press left\nat 1.03 move 300 270\n"
                "at 1.04 release left\nat 1.05 move 450 150\n",
                38},
        TapCase{"ReleaseAndMoveTogetherAfterThePressPump",
                "at 1 move 120 150\nat 1 press left\nat 1.05 release left\nat 1.05 move 300 270\n", 38},
        TapCase{"OfTwoTapsInOneBatchTheFirstCounts", "at 1 click 120 150\nat 1 click 300 270\n", 38},
        TapCase{"ARightButtonTapCountsToo", "at 1 move 300 270\nat 1 press right\nat 1 release right\n", 3},
        // A click on the wall, then a straight slide onto a shelf: nobody
        // clicked the shelf.
        TapCase{"WallClickThenASlideAcrossInOneBatch",
                "at 1 move 450 150\nat 1 press left\nat 1 release left\nat 1 move 120 150\n", 41},
        TapCase{"WallClickThenASlideDownInOneBatch",
                "at 1 move 120 100\nat 1 press left\nat 1 release left\nat 1 move 120 150\n", 41},
        TapCase{"WallClickThenASlideAcrossInTheNextPump", "at 1 click 450 270\nat 1.01 move 300 270\n", 41}),
    [](const ::testing::TestParamInfo<TapCase>& p) { return std::string(p.param.name); });

TEST(MainLoop, AnEmptySlotDoesNothingAndTheLoopGoesOn) {
    const std::string folder = roomWith("empty-slot", entries(3));
    const RoomRun run = runRoom(folder, "at 1 click 200 150\nat 2 click 60 150\n");
    EXPECT_EQ(run.status, 40);
    EXPECT_LT(run.endTime, 3.0);
}

TEST(MainLoop, ClicksAndKeysAreNotActivityOnlyMovementIs) {
    const std::string folder = roomWith("idle", entries(2));
    std::string scenario = "at 10 move 500 400\n";
    for (int t = 20; t <= 200; t += 10)
        scenario += "at " + std::to_string(t) + " click 500 400\nat " + std::to_string(t) + " type a\n";
    const RoomRun run = runRoom(folder, scenario);
    EXPECT_EQ(run.status, 41);
    EXPECT_GE(run.endTime, 130.0);
    EXPECT_LT(run.endTime, 131.0);
    const RoomRun moved = runRoom(roomWith("idle-moved", entries(2)), "at 100 move 10 10\n");
    EXPECT_EQ(moved.status, 41);
    EXPECT_GE(moved.endTime, 220.0);
    EXPECT_LT(moved.endTime, 221.0);
}

TEST(MainLoop, IdleTimeOutWithoutAnyMovementAfterTheFirstPass) {
    const RoomRun run = runRoom(roomWith("idle-still", entries(1)), "");
    EXPECT_EQ(run.status, 41);
    EXPECT_GE(run.endTime, 120.0);
    EXPECT_LT(run.endTime, 121.0);
    EXPECT_EQ(run.output, "");
}

// The machine has been up for a day; the pointer rests in the top-left
// corner through the start, where the last pointer position also starts.
TEST(MainLoop, IdleTimeCountsFromTheFirstPassNotFromTheClocksZero) {
    const RoomRun run = runRoom(roomWith("idle-corner", entries(1)), "uptime 86400\nat 0 move 0 0\n");
    EXPECT_EQ(run.status, 41);
    EXPECT_GE(run.endTime, 120.0);
    EXPECT_LT(run.endTime, 121.0);
}

TEST(MainLoop, ClosingTheWindowEndsWithStatusZeroAndNoFarewell) {
    const RoomRun run = runRoom(roomWith("close", entries(1)), "at 3 close\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "");
}

TEST(StartUp, NoDisplayOrNoMouseEndsWithItsMessage) {
    const RoomRun vga = runRoom(roomWith("novga", entries(1)), "display none\n");
    EXPECT_EQ(vga.status, 0);
    EXPECT_EQ(vga.output, "Sorry, this program requires vga color");
    const RoomRun mouse = runRoom(roomWith("nomouse", entries(1)), "mouse none\n");
    EXPECT_EQ(mouse.status, 0);
    EXPECT_EQ(mouse.output, "Sorry mouse driver not found");
}

TEST(Welcome, TheTextHasThirtyOneLines) {
    const std::string text = welcomeText;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 30);
    EXPECT_EQ(text.front(), '\n');
    EXPECT_EQ(text.back(), '\n');
    EXPECT_NE(text.find("\n\t\t\tWelcome to Quillabee's Funhaven\n"), std::string::npos);
    EXPECT_NE(text.find("favorite applications - games,\n"), std::string::npos);
}

TEST(Welcome, AnotherKeyEndsAtOnceWithTheFarewell) {
    const std::string folder = freshFolder("welcome-n");
    const RoomRun run = runRoom(folder, "at 2 type n\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, farewell);
    EXPECT_LT(run.endTime, 2.1);
    // The welcome text is on the screen; its last row is empty.
    int lit = 0, bottom = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            lit += run.pixel(x, y) == 15;
            if (y >= 464) bottom += run.pixel(x, y) != 0;
        }
    EXPECT_GT(lit, 2000);
    EXPECT_EQ(bottom, 0);
    // Line 6 of the text scrolled up to row 5 (y 64-79), starting at column 25.
    int row5 = 0;
    for (int y = 64; y < 80; ++y)
        for (int x = 0; x < 640; ++x) row5 += run.pixel(x, y) == 15 ? (x >= 192 ? 1 : 1000) : 0;
    EXPECT_GT(row5, 0);
    EXPECT_LT(row5, 1000);
}

TEST(Welcome, YesShowsTheRoomWithTheWaitPromptUntilAKeyWhichStaysWaiting) {
    const std::string folder = freshFolder("welcome-y");
    const RoomRun run = runRoom(folder, "at 1 type Y\nat 30 type q\nat 30 type r\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, farewell);
    EXPECT_GE(run.endTime, 30.0);
    EXPECT_EQ(run.keysLeft, 2);
    EXPECT_EQ(run.pixel(600, 400), 11);  // the floor
    // "Press any key to exit" in the bottom row, in white on black cells.
    int lit = 0;
    for (int y = 464; y < 480; ++y)
        for (int x = 0; x < 21 * 8; ++x) lit += run.pixel(x, y) == 15;
    EXPECT_GT(lit, 100);
}

TEST(Welcome, ThePointerIsNeverShown) {
    const RoomRun run = runRoom(freshFolder("welcome-pointer"), "at 1 type y\nat 2 move 100 100\nat 3 type x\n");
    EXPECT_EQ(run.pointerEverShown, 0);
}

}  // namespace
