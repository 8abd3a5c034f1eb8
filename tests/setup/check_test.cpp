// check: every problem of a shelf, in the words a parent reads.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>

#include "setup/icons/icon_convert.h"
#include "setup/qfsetup_core.h"
#include "shelf/entry_plan.h"
#include "tests/setup/setup_fixture.h"

namespace {

// Builds small shelves of icons, argument files, programs and a QF_HAVEN.DAT in scratch folders,
// then runs qfsetup::checkShelf over them. The first two tests turn the problems into text with
// qfsetup::describe and compare the whole vector, so wording, order and silence about good entries
// are all held fixed. The last one keeps just the line numbers and sets them beside what
// readShelfList and planShelfEntry make of the same folder. The files must be in place before
// checkShelf runs, and the picture test also points XDG_DATA_HOME at its own desktop entries and
// puts it back afterwards.
TEST(ShelfCheck, ListsEveryProblemByLine) {
    const std::string folder = fixture::scratch("check");
    // A whole icon is 1024 letters from a to p, so this one draws no complaint and the faulty ones
    // are cut or spliced from it.
    const std::string icon(1024, 'c');
    fixture::write(folder + "/ICONS/GOOD.ICO", icon);
    fixture::write(folder + "/ICONS/SHORT.ICO", icon.substr(0, 1000));
    // 31 good letters, then CR and LF as bytes 32 and 33, then 1024 more. At 1057 bytes the file
    // is not short, so the stray bytes are its one fault, and the message counts them from 1.
    fixture::write(folder + "/ICONS/LINES.ICO", icon.substr(0, 31) + "\r\n" + icon);
    // An argument file has a fixed first line and then one argument a line, the program first.
    fixture::write(folder + "/APPS/GOOD/GOOD.RUN", "#funhaven-exec 1\ntrue\n");
    fixture::write(folder + "/APPS/SHELL/SHELL.RUN", "#funhaven-exec 1\nsh\n-c\nexit 0\n");
    fixture::write(folder + "/APPS/GONE/GONE.RUN", "#funhaven-exec 1\nno-such-program-here\n");
    fixture::write(folder + "/games/Train.exe", "#!/bin/sh\n");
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
    // A folder without a list must give one problem; an empty result would read as a shelf in good
    // order.
    EXPECT_TRUE(qfsetup::checkShelf(fixture::scratch("no-list")).size() == 1);
}

// An icon that kept too little of its program's picture is named, with
// what to do; a good one, and a picture the parent chose, are not.
TEST(ShelfCheck, NamesAnIconThatLostItsPicture) {
    const std::string base = fixture::scratch("check-contrast");
    // Two yellows, pixel by pixel: clearly apart, and both the room's yellow.
    fixture::picture(base + "/data/icons/hicolor/32x32/apps/busy.png", 32, 32,
                     [](int x, int y) { return (x + y) % 2 ? 0xF9F06BFFu : 0xD8B400FFu; });
    // Left half red, right half blue: two colours that stay apart when reduced to sixteen, so this
    // picture must not be named.
    fixture::picture(base + "/data/icons/hicolor/32x32/apps/plain.png", 32, 32,
                     [](int x, int) { return x < 16 ? 0xAA0000FFu : 0x0000AAFFu; });
    // The theme's index leads from an icon name such as busy to the PNG in 32x32/apps.
    fixture::write(base + "/data/icons/hicolor/index.theme",
                   "[Icon Theme]\nName=H\nDirectories=32x32/apps\n[32x32/apps]\nSize=32\nType=Fixed\n");
    const std::string shelf = base + "/shelf";
    std::string list;
    const struct {
        const char* name;
        const char* id;        // of the shelf's files
        const char* icon;      // its desktop entry's
        const char* madeFrom;  // what its icon file was made from
    } programs[] = {
        {"busy", "BUSY", "busy", "busy"}, {"plain", "PLAIN", "plain", "plain"}, {"chosen", "CHOSEN", "plain", "busy"}};
    for (const auto& p : programs) {
        const std::string program = base + "/bin/" + p.name, id = p.id;
        fixture::write(program, "#!/bin/sh\n");
        chmod(program.c_str(), 0755);
        // Exec holds the same full path as the argument file below, which is what ties the shelf's
        // entry to this desktop entry and its Icon.
        fixture::write(base + "/data/applications/" + p.name + ".desktop",
                       "[Desktop Entry]\nType=Application\nName=" + std::string(p.name) + "\nExec=" + program +
                           "\nIcon=" + p.icon + "\n");
        const auto converted = qfsetup::convertImage(base + "/data/icons/hicolor/32x32/apps/" + p.madeFrom + ".png");
        // The icon is read from the result on the next line, so a failed conversion has to stop
        // the test here.
        ASSERT_TRUE(converted.ok()) << converted.why();
        fixture::write(shelf + "/ICONS/" + id + ".ICO", qfsetup::formatIconFile(converted->icon));
        fixture::write(shelf + "/APPS/" + id + "/" + id + ".RUN", "#funhaven-exec 1\n" + program + "\n");
        list += "APPS/" + id + " " + id + ".RUN * " + p.name + " ICONS/" + id + ".ICO\r\n";
    }
    fixture::write(shelf + "/QF_HAVEN.DAT", list);
    const char* home = std::getenv("XDG_DATA_HOME");
    // The text is copied because setenv may invalidate the pointer getenv gave. After that the
    // pointer serves just to tell an unset variable from an empty one.
    const std::string saved = home ? home : "";
    setenv("XDG_DATA_HOME", (base + "/data").c_str(), 1);
    std::vector<std::string> lines;
    for (const qfsetup::Problem& p : qfsetup::checkShelf(shelf)) lines.push_back(qfsetup::describe(p));
    // The environment belongs to the whole test process, so a variable left pointing here would
    // reach the tests that run later.
    if (home)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "line 1: the icon of busy keeps too little of its picture in the sixteen colours, so a "
                         "child may not know it: give it another (qfsetup icon 1 IMAGE)",
                     }));
}

// What check passes funhaven runs, and what funhaven would not run check
// names: entry for entry, through the session's own planning.
TEST(ShelfCheck, AgreesWithTheSessionEntryForEntry) {
    const std::string folder = fixture::scratch("check-plan");
    fixture::write(folder + "/ICONS/GOOD.ICO", std::string(1024, 'c'));
    fixture::write(folder + "/APPS/GOOD/GOOD.RUN", "#funhaven-exec 1\ntrue\n");
    // A last line cut short: it might be a cut argument, so it is never run.
    fixture::write(folder + "/APPS/CUT/CUT.RUN", "#funhaven-exec 1\ntrue\n--flag");
    // The first line is right but no program follows it, so there is nothing to run.
    fixture::write(folder + "/APPS/EMPTY/EMPTY.RUN", "#funhaven-exec 1\n\n");
    // Written without the executable bit and without an argument file's first line, so it can be
    // run in neither way.
    fixture::write(folder + "/APPS/PLAIN/game", "not a program");
    fixture::write(folder + "/QF_HAVEN.DAT",
                   "APPS/GOOD GOOD.RUN * Good ICONS/GOOD.ICO\r\n"
                   "APPS/CUT CUT.RUN * Cut ICONS/GOOD.ICO\r\n"
                   "APPS/EMPTY EMPTY.RUN * Empty ICONS/GOOD.ICO\r\n"
                   "APPS/PLAIN game * Plain ICONS/GOOD.ICO\r\n"
                   "apps\\good good.run * Dos ICONS/GOOD.ICO\r\n");
    // A set, because two problems on one line still mean one entry that is flagged.
    std::set<int> flagged;
    for (const qfsetup::Problem& p : qfsetup::checkShelf(folder)) flagged.insert(p.line);
    const auto list = readShelfList(folder);
    ASSERT_TRUE(list);
    const std::set<int> wanted = {2, 3, 4};
    EXPECT_EQ(flagged, wanted);
    // The index counts from 0 and the problems' lines from 1. Adding 1 is enough here because each
    // entry of this list stands on a line of its own.
    for (size_t i = 0; i < list->size(); ++i) {
        const ShelfPlan plan = planShelfEntry(folder, (*list)[i], "/home/child", "/usr/bin:/bin");
        // Compared for equality, so it fails both ways: on an entry that check passes but the
        // session would not run, and on one that check names but the session would run.
        EXPECT_EQ(std::holds_alternative<NothingToRun>(plan), flagged.count(static_cast<int>(i) + 1) == 1)
            << "line " << i + 1;
    }
}

}  // namespace
