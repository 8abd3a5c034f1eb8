#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "launcher/grownups_page.h"
#include "launcher/messages.h"
#include "tests/launcher/room_fixture.h"

namespace {

// The log-out button's middle, and a spot on the note beside it.
constexpr int buttonX = 320, buttonY = 392;
const std::string reason = "Its shelf is empty: there is no list of programs in /var/lib/funhaven/shelves/sam.";

RoomRun runPage(const std::string& scenario, const char* login = "sam", const std::string& why = reason) {
    const std::string folder = freshFolder("grownups");
    return runRoomProgram(folder, scenario + "limit 60\n", [&] { return grownupsPageMain(login, why.c_str()); });
}

std::string moveToButton(double at) {
    return "at " + std::to_string(at) + " move " + std::to_string(buttonX) + " " + std::to_string(buttonY) + "\n";
}

// Only the held button ends the page with the farewell that ends the
// session; the limit's quit request ends it without.
TEST(GrownupsPage, KeysAndClicksAChildMakesLeaveItOpen) {
    const RoomRun run = runPage(
        "at 1 type y\nat 2 type n\nat 3 key 13\nat 4 key 27\nat 5 key 32\nat 6 type yes please\n"
        "at 7 key 3\nat 8 key 0\nat 8 key 59\nat 9 click 320 200\nat 10 click 50 50\n" +
        moveToButton(11) + "at 11.5 press left\nat 12.5 release left\n" + moveToButton(13) +
        "at 13.2 press left\nat 13.4 release left\nat 13.6 press left\nat 14.8 release left\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "");
    EXPECT_GE(run.endTime, 60);
    EXPECT_EQ(run.keysLeft, 0);
}

TEST(GrownupsPage, TheButtonHeldTwoSecondsLogsOut) {
    const RoomRun run = runPage(moveToButton(1) + "at 2 press left\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, farewellText);
    EXPECT_GE(run.endTime, 2 + logOutHoldSeconds);
    EXPECT_LT(run.endTime, 2 + logOutHoldSeconds + 0.5);
}

// A hold that slides off the button starts again from nothing.
TEST(GrownupsPage, AHoldThatLeavesTheButtonStartsAgain) {
    const RoomRun run = runPage(moveToButton(1) + "at 2 press left\nat 3.5 move 320 300\n" + moveToButton(3.6) +
                                "at 10 release left\n");
    EXPECT_EQ(run.output, farewellText);
    EXPECT_GE(run.endTime, 3.6 + logOutHoldSeconds);
}

TEST(GrownupsPage, ShowsTheLoginAndAControlCharacterOnlyAsAMark) {
    const RoomRun run = runPage("", "sam\x1b[2J\a");
    EXPECT_EQ(run.bells, 0);
    // The note is black with a light-grey edge over the room; the button's
    // white frame stands on it.
    EXPECT_EQ(run.pixel(34, 200), 7);
    EXPECT_EQ(run.pixel(40, 200), 0);
    EXPECT_EQ(run.pixel(buttonX, 376), 15);
}

// In the session's language, with the session's reason said in it too:
// each page differs from the English one, keeps every line on the note and
// its button where a hold logs out.
TEST(GrownupsPage, SpeaksTheSessionsLanguage) {
    const std::string refused =
        "Its shelf /home/sam/.config/funhaven is refused: this account can change it (/home/sam belongs to this "
        "account), so nothing on it is run.";
    const char* language = std::getenv("LANGUAGE");
    const std::string languageWas = language ? language : "";
    unsetenv("LANGUAGE");
    const RoomRun english = runPage("", "sam", refused);
    for (const char* lang : {"de_DE", "fr"}) {
        setenv("LANGUAGE", lang, 1);
        const RoomRun run = runPage(moveToButton(1) + "at 2 press left\n", "sam", refused);
        EXPECT_EQ(run.output, farewellText) << lang;
        int title = 0, why = 0, pastTheNote = 0;
        for (int x = 40; x < 600; ++x) {
            for (int y = 96; y < 112; ++y) title += run.pixel(x, y) != english.pixel(x, y);
            for (int y = 144; y < 160; ++y) why += run.pixel(x, y) != english.pixel(x, y);
        }
        for (int y = 96; y < 370; ++y)
            for (int x = 600; x < 604; ++x) pastTheNote += run.pixel(x, y) != 0;
        EXPECT_GT(title, 0) << lang << ": the title is English";
        EXPECT_GT(why, 0) << lang << ": the reason is English";
        EXPECT_EQ(pastTheNote, 0) << lang << ": a line runs past the note";
    }
    if (language)
        setenv("LANGUAGE", languageWas.c_str(), 1);
    else
        unsetenv("LANGUAGE");
}

// The text row of the lowest ink on the note above the button's frame.
int lowestTextRow(const RoomRun& run) {
    for (int y = 375; y >= 96; --y)
        for (int x = 40; x < 600; ++x)
            if (run.pixel(x, y) != 0) return y / 16 + 1;
    return 0;
}

// A login of many letters pushes the end of the sentence naming it onto a
// line of its own, in every language, instead of cutting it off.
TEST(GrownupsPage, ALongLoginsSentenceIsNotCut) {
    const char* language = std::getenv("LANGUAGE");
    const std::string languageWas = language ? language : "";
    for (const char* lang : {"en", "de", "fr"}) {
        setenv("LANGUAGE", lang, 1);
        const int shortRow = lowestTextRow(runPage("", "sam"));
        const int longRow = lowestTextRow(runPage("", "a-child-with-a-very-long-login32"));
        EXPECT_EQ(longRow, shortRow + 1) << lang;
        EXPECT_LE(longRow, 23) << lang << ": the text reaches the button";
    }
    if (language)
        setenv("LANGUAGE", languageWas.c_str(), 1);
    else
        unsetenv("LANGUAGE");
}

}  // namespace
