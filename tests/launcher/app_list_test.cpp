/*
 * Tests the loader of the program list by writing a list file into a fresh folder, loading it
 * there and looking at the table it fills. The loader reads from the current folder into the
 * global AppTable, so loads go through loadFrom, which changes folder, clears the slots and
 * changes back. The table of cases covers how text becomes entries; the two tests at the end cover
 * a list that is no plain file and the cleared state of a slot.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ostream>
#include <string>

#include "launcher/app_list.h"
#include "tests/runner/run_scenario.h"

namespace {

// One list and what it must load as. A lastIndex of -1 means no list; the slot is checked even
// then, to show that it kept its stars. A negative slot skips that check.
struct LoadCase {
    const char* name;
    std::string content;
    int lastIndex;
    int slot;          // a slot to look at
    int field;         // 0-4
    std::string text;  // what that field must hold
};

// Each line numbers its folder and icon, so the text found in a slot tells which line filled it.
std::string lines(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "F" + std::to_string(i) + " P.EXE * T ICON" + std::to_string(i) + "\n";
    return s;
}

// Numbers the fields in the order of their tokens on a line. The pointer leads into the entry
// itself, so a later load changes what it shows.
const char* field(const AppEntry& e, int k) {
    const char* fields[5] = {e.folder, e.programName, e.password, e.title, e.iconFile};
    return fields[k];
}

// GoogleTest finds this by its name and the argument's type, and prints the case name in failures
// instead of raw bytes.
void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class AppList : public ::testing::TestWithParam<LoadCase> {};

int loadFrom(const std::string& folder) {
    char here[4096];
    // EXPECT rather than ASSERT, as ASSERT needs a function that returns void.
    EXPECT_NE(getcwd(here, sizeof here), nullptr);
    EXPECT_EQ(chdir(folder.c_str()), 0);
    for (int i = 0; i < appSlots; ++i) clearAppEntry(i);
    const int last = loadAppList();
    EXPECT_EQ(chdir(here), 0);
    return last;
}

TEST_P(AppList, Loads) {
    const LoadCase& c = GetParam();
    const std::string folder = freshFolder("list");
    writeFile(folder + "/QF_HAVEN.DAT", c.content);
    EXPECT_EQ(loadFrom(folder), c.lastIndex);
    if (c.slot >= 0) {
        EXPECT_EQ(std::string(field(AppTable[c.slot], c.field)), c.text);
    }
    // A length below the array's size means the ending zero lies inside the array, however long
    // the token was.
    for (const AppEntry& e : AppTable) {
        EXPECT_LT(std::string(e.folder).size(), sizeof e.folder);
        EXPECT_LT(std::string(e.iconFile).size(), sizeof e.iconFile);
    }
}

const std::string long99(99, 'x');
// Tokens fill entries five at a time, whatever the line breaks. "a b c\nd e f g h\n" gives slot 0
// a to e and slot 1 f, g, h, with stars left for title and icon, so the last index is 1. Fifty
// lines stop at index 40, as there are 41 slots.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppList,
    ::testing::Values(
        LoadCase{"OneLine", "Games TRAIN.EXE * Trains TRAIN.ICO\n", 0, 0, 4, "TRAIN.ICO"},
        LoadCase{"LastLineWithoutBreak", "a b c d e\nf g h i j", 1, 1, 4, "j"},
        LoadCase{"FortyLines", lines(40), 39, 39, 4, "ICON39"},
        LoadCase{"MoreThanFortyOneLines", lines(50), 40, 40, 0, "F40"}, LoadCase{"EmptyIsNoList", "", -1, 0, 0, "*"},
        LoadCase{"OnlyWhiteSpaceIsNoList", " \t\r\n\n \n", -1, 0, 4, "*"},
        LoadCase{"TokenOfFieldSizeMinusOneFits", long99 + " P * T I\n", 0, 0, 0, long99},
        LoadCase{"LongTokenKeepsItsStartAndTheNextTokenInStep", std::string(150, 'y') + " PROGRAMNAME.EXE pw T ICON\n",
                 0, 0, 1, "PROGRAMNAME."},
        LoadCase{"LongTokenDoesNotShiftTheRest", "a " + std::string(40, 'p') + " * T ICON\n", 0, 0, 4, "ICON"},
        LoadCase{"CarriageReturnsBeforeLineFeedsAreDropped", "a b * d e.ico\r\nf g * i j.ico\r\n", 1, 0, 4, "e.ico"},
        LoadCase{"CtrlZEndsTheFile", "a b * d e\n\x1a", 0, 0, 4, "e"},
        LoadCase{"CtrlZInTheMiddleEndsTheFile", "a b * d e\nf g\x1ah i j\n", 1, 1, 2, "*"},
        LoadCase{"MissingTokensComeFromTheNextLine", "a b c\nd e f g h\n", 1, 0, 4, "e"},
        LoadCase{"LeftOverTokensStartTheNextEntry", "a b c\nd e f g h\n", 1, 1, 2, "h"},
        LoadCase{"HighBytesAreKept", "a COMMAND.COM \xe3\xe1\xf4 d e\n", 0, 0, 2, "\xe3\xe1\xf4"}),
    [](const ::testing::TestParamInfo<LoadCase>& p) { return std::string(p.param.name); });

TEST(AppListFile, MissingDirectoryOrFifoIsNoList) {
    const std::string folder = freshFolder("nolist");
    EXPECT_EQ(loadFrom(folder), -1);
    // ASSERT matters here: if the directory were not made, the file would just be missing and the
    // next check would pass without testing anything.
    ASSERT_EQ(mkdir((folder + "/QF_HAVEN.DAT").c_str(), 0755), 0);
    EXPECT_EQ(loadFrom(folder), -1);
    const std::string fifo = freshFolder("fifo");
    ASSERT_EQ(mkfifo((fifo + "/QF_HAVEN.DAT").c_str(), 0644), 0);
    EXPECT_EQ(loadFrom(fifo), -1);  // and it did not wait for a writer
}

TEST(AppListFile, EverySlotStartsAsStars) {
    // Earlier cases in the same process may have filled slot 7, so all five fields have to be
    // overwritten.
    clearAppEntry(7);
    for (int k = 0; k < 5; ++k) EXPECT_STREQ(field(AppTable[7], k), "*");
}

}  // namespace
