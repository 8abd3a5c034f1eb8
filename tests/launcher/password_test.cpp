/*
 * Checks the masked password field and the box around it, first by direct calls and then in whole
 * runs of the room. The direct tests queue keys with keyScript, call readMaskedLine or
 * askPassword, and look at the buffer, bells, screen and key buffer; they need the clean state and
 * graphics mode that the MaskedLine fixture sets up. The whole runs write a list, play timed
 * clicks and keys, and judge exit status, output, end time and final picture. There 40 means index
 * 0 was chosen, 41 an idle time-out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "launcher/app_list.h"
#include "launcher/masked_line.h"
#include "launcher/selection.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "tests/launcher/room_fixture.h"

namespace {

// Keys are sent as numbers so that codes such as 0, 8 and 27 fit in the script; sharing the time
// 1, they form one burst.
std::string keyScript(const std::vector<int>& keys) {
    std::string s;
    for (int k : keys) s += "at 1 key " + std::to_string(k) + "\n";
    return s;
}

// The typed text is compared only when result is 1; with 0, the line was given up and the buffer
// is not looked at.
struct LineCase {
    const char* name;
    std::vector<int> keys;
    int result;
    std::string typed;
    int bells;
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class MaskedLine : public ::testing::TestWithParam<LineCase> {
  protected:
    // The host and DOS state are shared by the tests of this process, so they are cleared before
    // the mode is set. A failed assertion here keeps the test body from running.
    void SetUp() override {
        headlessReset();
        resetDosState();
        ASSERT_EQ(setVideoMode(graphicsMode), 30);
    }
    void TearDown() override { setVideoMode(startupMode); }
};

// Rows and columns count from 1 and a cell is 8 by 16 pixels: row 11, column 55 covers x 432 to
// 439, y 160 to 175.
bool cellBlank(int row, int column) {
    for (int y = (row - 1) * 16; y < row * 16; ++y)
        for (int x = (column - 1) * 8; x < column * 8; ++x)
            if (getPixel(x, y) != 0) return false;
    return true;
}

TEST_P(MaskedLine, KeyTable) {
    const LineCase& c = GetParam();
    ASSERT_TRUE(headlessLoadScenario(keyScript(c.keys).c_str(), nullptr));
    // Eight keys and a terminator fill the nine bytes. The dashes would show up in the comparison
    // if a short line were not terminated.
    char buffer[9] = "--------";
    EXPECT_EQ(readMaskedLine(buffer, 11, 55, 8), c.result);
    if (c.result == 1) {
        EXPECT_EQ(std::string(buffer), c.typed);
    }
    EXPECT_EQ(headlessBellCount(), c.bells);
}

constexpr int enter = 13, esc = 27, backspace = 8;
// Two rows need working out. The arrow sends 0, which is ignored, then 72, which is taken as a
// plain key, and 72 is "H". Nine digits fill the eight places, so "9" rings once and Enter still
// returns the first eight.
INSTANTIATE_TEST_SUITE_P(
    Keys, MaskedLine,
    ::testing::Values(
        LineCase{"EnterEndsTheLine", {'a', 'b', 'c', enter}, 1, "abc", 0},
        LineCase{"EnterOnAnEmptyFieldGivesUp", {enter}, 0, "", 0}, LineCase{"EscGivesUp", {'a', esc}, 0, "", 0},
        LineCase{"IgnoredKeys", {0, 9, 10, 28, 29, 30, 31, ' ', '*', '?', 'x', enter}, 1, "x", 0},
        LineCase{"BackspaceOnAnEmptyFieldBeeps", {backspace, 'q', enter}, 1, "q", 1},
        LineCase{"BackspaceTakesTheLastByteBack", {'a', 'b', backspace, 'c', enter}, 1, "ac", 0},
        LineCase{
            "TheNinthKeyBeepsAndIsNotStored", {'1', '2', '3', '4', '5', '6', '7', '8', '9', enter}, 1, "12345678", 1},
        LineCase{"AnUpArrowAddsH", {0, 72, enter}, 1, "H", 0},
        LineCase{"ControlAndHighBytesAreTyped",
                 {1, 7, 11, 12, 14, 26, 200, 255, enter},
                 1,
                 "\x01\x07\x0b\x0c\x0e\x1a\xc8\xff",
                 0}),
    [](const ::testing::TestParamInfo<LineCase>& p) { return std::string(p.param.name); });

TEST_F(MaskedLine, TheFieldShowsOneAsteriskPerKeyAndEnterLeavesThem) {
    ASSERT_TRUE(headlessLoadScenario(keyScript({'a', 'b', 'c', enter}).c_str(), nullptr));
    char buffer[9];
    EXPECT_EQ(readMaskedLine(buffer, 11, 55, 8), 1);
    for (int c = 55; c <= 57; ++c) EXPECT_FALSE(cellBlank(11, c)) << c;
    EXPECT_TRUE(cellBlank(11, 58));
}

TEST_F(MaskedLine, EscAfterThreeKeysBlanksColumns55To63) {
    setColor(4);
    // The band covers row 11 from above to below. On a black screen, cells that Esc never painted
    // would pass as blank.
    drawRectangle(3, 0, 150, 639, 180);
    ASSERT_TRUE(headlessLoadScenario(keyScript({'a', 'b', 'c', esc}).c_str(), nullptr));
    char buffer[9];
    EXPECT_EQ(readMaskedLine(buffer, 11, 55, 8), 0);
    for (int c = 55; c <= 63; ++c) EXPECT_TRUE(cellBlank(11, c)) << c;
    // x 431 is the last pixel of column 54 and x 504 the first of column 64, so nine cells are
    // cleared for a field of eight.
    EXPECT_EQ(getPixel(54 * 8 - 1, 170), 4);
    EXPECT_EQ(getPixel(63 * 8, 170), 4);
}

// Whatever way the box ends, neither the typed text, nor its copy with bit 7
// set, nor the keyboard buffer the keys went through keeps a byte of it.
TEST_F(MaskedLine, NothingTypedStaysInTheCopiesOrTheKeyboardBuffer) {
    const struct {
        const char* name;
        std::vector<int> keys;
        int granted;
    } cases[] = {
        {"right", {'c', 'a', 't', enter}, 1}, {"wrong", {'d', 'o', 'g', enter}, 0}, {"given up", {'c', 'a', esc}, 0}};
    for (const auto& c : cases) {
        // The table is shared by the three rounds, so each starts with empty slots.
        for (int i = 0; i < appSlots; ++i) clearAppEntry(i);
        std::strcpy(AppTable[0].password, stored("cat").c_str());
        ASSERT_TRUE(headlessLoadScenario(keyScript(c.keys).c_str(), nullptr));
        EXPECT_EQ(askPassword(0), c.granted) << c.name;
        const PasswordCopies& copies = passwordCopies();
        // A count of zero bytes equal to the size means that nothing is left, even beyond the
        // typed length.
        EXPECT_EQ(std::count(copies.typed, copies.typed + sizeof copies.typed, 0), sizeof copies.typed) << c.name;
        EXPECT_EQ(std::count(copies.marked, copies.marked + sizeof copies.marked, 0), sizeof copies.marked) << c.name;
        EXPECT_EQ(std::count(keyRing(), keyRing() + keyRingSize, 0), keyRingSize) << c.name;
    }
}

// Whole runs: an entry at index 0 on the top shelf, clicked at (60, 150).
const std::string clickFirst = "at 1 click 60 150\n";

TEST(Password, TheRightPasswordGrantsTheEntry) {
    const std::string folder = roomWith("pw-right", entry("GAME.EXE", stored("cat")) + entry());
    const RoomRun run = runRoom(folder, clickFirst + "at 2 type cat\nat 2 key 13\n");
    EXPECT_EQ(run.status, 40);
    EXPECT_EQ(run.output, "");
}

TEST(Password, ARefusalPaintsTheWallBackPixelForPixel) {
    const std::string list = entry("GAME.EXE", stored("cat")) + entry();
    // Both runs leave the pointer at (600, 400), outside the compared area, and end by a close, so
    // the box is the one difference between them.
    const RoomRun untouched = runRoom(roomWith("pw-none", list), "at 1 move 600 400\nat 2 close\n");
    const RoomRun refused =
        runRoom(roomWith("pw-wrong", list), clickFirst + "at 2 type dog\nat 2 key 13\nat 3 move 600 400\nat 4 close\n");
    EXPECT_EQ(refused.status, 0);
    int differing = 0;
    for (int y = 130; y <= 220; ++y)
        for (int x = 400; x <= 630; ++x) differing += untouched.pixel(x, y) != refused.pixel(x, y);
    EXPECT_EQ(differing, 0);
    // Two equally wrong frames would agree too, so two pixels are tied to the wall's colours.
    EXPECT_EQ(refused.pixel(400, 130), 10);
    EXPECT_EQ(refused.pixel(404, 130), 7);
}

TEST(Password, AButtonHeldAfterARefusalAsksAgain) {
    const std::string folder = roomWith("pw-held", entry("GAME.EXE", stored("cat")));
    // The press has no release. After the refusal at 2 s the box opens again without a new click,
    // and "cat" at 3 s answers that second box.
    const RoomRun run = runRoom(folder,
                                "at 1 move 60 150\nat 1 press left\nat 2 type x\nat 2 key 13\n"
                                "at 3 type cat\nat 3 key 13\n");
    EXPECT_EQ(run.status, 40);
    EXPECT_GE(run.endTime, 3.0);
}

// The box ignores clicks; one made on a free entry while it was open does
// not choose that entry once the box is gone.
TEST(Password, AClickWhileTheBoxIsOpenIsNotKeptForTheShelf) {
    const std::string folder = roomWith("pw-click", entry("GAME.EXE", stored("cat")) + entry());
    // (100, 150) is slot 1, which has no password and would end the run with 39. Status 0 shows
    // that the room was still waiting at the close.
    const RoomRun run = runRoom(folder, clickFirst + "at 2 click 100 150\nat 3 key 27\nat 4 close\n");
    EXPECT_EQ(run.status, 0);
}

TEST(Password, TimeInTheBoxCountsAsIdle) {
    const std::string folder = roomWith("pw-idle", entry("GAME.EXE", stored("cat")));
    // The click at 1 s is the last movement, so at 200 s the room has been idle for 199 s, past
    // its limit of 120, and the refusal leads straight to the time-out.
    const RoomRun run = runRoom(folder, clickFirst + "at 200 type x\nat 200 key 13\n");
    EXPECT_EQ(run.status, 41);
    EXPECT_LT(run.endTime, 201.0);
}

// A parent slow with the password: the box opened at 1 s, the password typed
// at 200 s. The choice stands over the idle time of that same pass, and only
// the command shell says farewell.
TEST(Password, AChoiceGrantedLateStandsOverTheIdleTime) {
    const struct {
        const char* program;
        const char* output;
    } cases[] = {{"GAME.EXE", ""}, {"COMMAND.COM", "\nThank you for using Quillabee's Funhaven.\n"}};
    for (const auto& c : cases) {
        const std::string folder = roomWith("pw-late", entry(c.program, stored("cat")));
        const RoomRun run = runRoom(folder, clickFirst + "at 200 type cat\nat 200 key 13\n");
        EXPECT_EQ(run.status, 40) << c.program;
        EXPECT_EQ(run.output, c.output) << c.program;
        EXPECT_GE(run.endTime, 200.0) << c.program;
    }
}

TEST(Password, NoneIsGrantedAtOnceWithoutABox) {
    const RoomRun run = runRoom(roomWith("pw-star", entry()), clickFirst);
    EXPECT_EQ(run.status, 40);
    EXPECT_LT(run.endTime, 1.1);
    for (int x = 400; x <= 630; x += 10) EXPECT_NE(run.pixel(x, 131), 0);
}

TEST(Password, OnlyTheUpperCaseCommandShellBringsTheFarewell) {
    const RoomRun shell = runRoom(roomWith("shell", entry("COMMAND.COM")), clickFirst);
    EXPECT_EQ(shell.status, 40);
    EXPECT_EQ(shell.output, "\nThank you for using Quillabee's Funhaven.\n");
    const RoomRun lower = runRoom(roomWith("shell-lower", entry("command.com")), clickFirst);
    EXPECT_EQ(lower.status, 40);
    EXPECT_EQ(lower.output, "");
}

TEST(Password, SpaceStarAndQuestionMarkNeverEnterAPassword) {
    // A stored "*" with bit 7 set could only be matched by typing "*".
    const std::string folder = roomWith("pw-star-typed", entry("GAME.EXE", stored("a*")));
    // The "*" key is dropped, so the line read is "a", which does not match the two stored bytes.
    const RoomRun run = runRoom(folder, clickFirst + "at 2 type a*\nat 2 key 13\nat 3 close\n");
    EXPECT_EQ(run.status, 0);
}

}  // namespace
