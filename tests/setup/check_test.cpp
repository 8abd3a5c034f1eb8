// check: every problem of a shelf, in the words a parent reads.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>

#include "setup/qfsetup_core.h"
#include "shelf/entry_plan.h"
#include "tests/setup/setup_fixture.h"

namespace {

TEST(ShelfCheck, ListsEveryProblemByLine) {
    const std::string folder = fixture::scratch("check");
    const std::string icon(1024, 'c');
    fixture::write(folder + "/ICONS/GOOD.ICO", icon);
    fixture::write(folder + "/ICONS/SHORT.ICO", icon.substr(0, 1000));
    // 31 good bytes, then a carriage return: the message counts from 1, so the first wrong byte is
    // byte 32.
    fixture::write(folder + "/ICONS/LINES.ICO", icon.substr(0, 31) + "\r\n" + icon);
    fixture::write(folder + "/APPS/GOOD/GOOD.RUN", "#funhaven-exec 1\ntrue\n");
    fixture::write(folder + "/APPS/SHELL/SHELL.RUN", "#funhaven-exec 1\nsh\n-c\nexit 0\n");
    fixture::write(folder + "/APPS/GONE/GONE.RUN", "#funhaven-exec 1\nno-such-program-here\n");
    fixture::write(folder + "/games/Train.exe", "#!/bin/sh\n");
    // The execute bit is what makes this file a program; notes.txt beside it has neither that bit
    // nor the marker line.
    chmod((folder + "/games/Train.exe").c_str(), 0755);
    fixture::write(folder + "/games/notes.txt", "text");
    fixture::write(folder + "/QF_HAVEN.DAT",
                   "APPS/GOOD GOOD.RUN * Good ICONS/GOOD.ICO\r\n"
                   "APPS/GOOD GOOD.RUN * Kite ICONS/KITE.ICO\r\n"
                   "APPS/GONE GONE.RUN * Gone ICONS/GOOD.ICO\r\n"
                   "GAMES\\. TRAIN.EXE * Train ICONS/GOOD.ICO\r\n"
                   "games notes.txt * Notes ICONS/SHORT.ICO\r\n"
                   "APPS/GOOD GOOD.RUN * A_title_far_too_long_here ICONS/LINES.ICO\r\n"
                   "APPS COMMAND.COM * Out ICONS/GOOD.ICO\r\n"
                   "APPS COMMAND.COM abc Out ICONS/GOOD.ICO\r\n"
                   "APPS/GOOD GOOD.RUN\r\n"
                   "* Split ICONS/GOOD.ICO\r\n"
                   "APPS/SHELL SHELL.RUN * Shell ICONS/GOOD.ICO\r\n");
    std::vector<std::string> lines;
    for (const qfsetup::Problem& p : qfsetup::checkShelf(folder)) lines.push_back(qfsetup::describe(p));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "line 2: icon ICONS/KITE.ICO missing: the slot shows the icon before it",
                         "line 3: program no-such-program-here not found or not executable",
                         "line 5: program games/notes.txt is neither executable nor an argument file",
                         "line 5: icon ICONS/SHORT.ICO has 1000 picture bytes, not 1024: the rest shows white",
                         "line 6: title A_title_far_too_lon... is 25 bytes; the room keeps only the first 19",
                         "line 6: icon ICONS/LINES.ICO holds bytes other than a to p (byte 32): they show white",
                         "line 7: the way out has no password: any child can leave the room",
                         "line 8: the password is stored without bit 7 set: nobody can type it",
                         "line 9: the entry runs on into line 10: a line needs all 5 parts",
                         "line 11: Shell runs " + qfsetup::findOnPath("sh") +
                             ", a shell: it runs any program on the computer: a way out of the room",
                     }));
    // A folder without a list is a problem in itself, reported once, and not an empty result that
    // would look like a good shelf.
    EXPECT_TRUE(qfsetup::checkShelf(fixture::scratch("no-list")).size() == 1);
}

// What check passes funhaven runs, and what funhaven would not run check
// names: entry for entry, through the session's own planning.
TEST(ShelfCheck, AgreesWithTheSessionEntryForEntry) {
    const std::string folder = fixture::scratch("check-plan");
    fixture::write(folder + "/ICONS/GOOD.ICO", std::string(1024, 'c'));
    fixture::write(folder + "/APPS/GOOD/GOOD.RUN", "#funhaven-exec 1\ntrue\n");
    // A last line cut short: it might be a cut argument, so it is never run.
    fixture::write(folder + "/APPS/CUT/CUT.RUN", "#funhaven-exec 1\ntrue\n--flag");
    // The marker is right, but the line that should name the program is empty.
    fixture::write(folder + "/APPS/EMPTY/EMPTY.RUN", "#funhaven-exec 1\n\n");
    fixture::write(folder + "/APPS/PLAIN/game", "not a program");
    // Every entry stands on one line of its own, so entry i is line i + 1. The loop at the end
    // relies on that when it compares the two.
    fixture::write(folder + "/QF_HAVEN.DAT",
                   "APPS/GOOD GOOD.RUN * Good ICONS/GOOD.ICO\r\n"
                   "APPS/CUT CUT.RUN * Cut ICONS/GOOD.ICO\r\n"
                   "APPS/EMPTY EMPTY.RUN * Empty ICONS/GOOD.ICO\r\n"
                   "APPS/PLAIN game * Plain ICONS/GOOD.ICO\r\n"
                   "apps\\good good.run * Dos ICONS/GOOD.ICO\r\n");
    // A set, because an entry with several problems should still count once.
    std::set<int> flagged;
    for (const qfsetup::Problem& p : qfsetup::checkShelf(folder)) flagged.insert(p.line);
    const auto list = readShelfList(folder);
    ASSERT_TRUE(list);
    const std::set<int> wanted = {2, 3, 4};
    EXPECT_EQ(flagged, wanted);
    for (size_t i = 0; i < list->size(); ++i) {
        const ShelfPlan plan = planShelfEntry(folder, (*list)[i], "/home/child", "/usr/bin:/bin");
        EXPECT_EQ(std::holds_alternative<NothingToRun>(plan), flagged.count(static_cast<int>(i) + 1) == 1)
            << "line " << i + 1;
    }
}

}  // namespace
