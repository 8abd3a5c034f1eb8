// Desktop entries as a parent's machine has them, good and bad.
#include "setup/programs/desktop_entry.h"

#include <gtest/gtest.h>

#include "tests/setup/setup_fixture.h"

using qfsetup::DesktopProgram;

namespace {

// One file's text and what reading it must give. A set refusal decides that the row expects a
// failure; argv and name are not looked at then, so refusing rows leave them empty and null.
struct EntryCase {
    const char* what;
    const char* text;               // the file, after "[Desktop Entry]\nType=Application\n" unless it starts with '!'
    std::vector<std::string> argv;  // expected; empty when refused
    const char* name;               // expected Name
    const char* refusal;            // part of the message when refused
};

// In the quoting row backslashes are undone three times: C++ leaves \\"a b\\" in the file, the key
// file reader makes that \"a b\", and splitting the command gives "a b" with its quotes, inside
// one argument. $HOME stays text and is not expanded. A file code standing alone drops its
// argument, while --open=%u keeps --open=. %i gives two arguments, and %c one, even with the space
// in My P.
const EntryCase entryCases[] = {
    {"plain", "Name=Paint\nExec=sh\n", {"sh"}, "Paint", nullptr},
    {"file and URL codes vanish", "Name=P\nExec=sh %U -x %f\n", {"sh", "-x"}, "P", nullptr},
    {"codes inside an argument", "Name=P\nExec=sh --open=%u --100%%\n", {"sh", "--open=", "--100%"}, "P", nullptr},
    {"icon, name and file codes",
     "Name=My P\nIcon=pp\nExec=sh %i %c\n",
     {"sh", "--icon", "pp", "My P"},
     "My P",
     nullptr},
    {"quoting",
     "Name=P\nExec=sh -c \"echo \\\\\"a b\\\\\" \\\\$HOME\" 'x y'\n",
     {"sh", "-c", "echo \"a b\" $HOME", "x y"},
     "P",
     nullptr},
    {"key file escapes", "Name=P\nExec=sh\\sone\\ttwo\n", {"sh", "one", "two"}, "P", nullptr},
    {"terminal is read", "Name=P\nExec=sh\nTerminal=true\n", {"sh"}, "P", nullptr},
    {"localised name", "Name=Paint\nName[de]=Malen\nName[fr_FR]=Peindre\nExec=sh\n", {"sh"}, "Malen", nullptr},
    {"missing TryExec", "Name=P\nTryExec=no-such-program-here\nExec=sh\n", {}, nullptr, "is not installed"},
    {"Exec program missing", "Name=P\nExec=no-such-program-here --x\n", {}, nullptr, "is not installed"},
    {"hidden", "Name=P\nExec=sh\nHidden=true\n", {}, nullptr, "Hidden"},
    {"not a program", "!\n[Desktop Entry]\nType=Link\nName=P\nURL=http://x\n", {}, nullptr, "not a program"},
    {"no Exec", "Name=P\nDBusActivatable=true\n", {}, nullptr, "no Exec"},
    {"unknown field code", "Name=P\nExec=sh %z\n", {}, nullptr, "unknown field code %z"},
    {"unbalanced quote", "Name=P\nExec=sh \"open\n", {}, nullptr, "cannot be split"},
    {"broken file", "!garbage without a group\n", {}, nullptr, "cannot read"},
    {"wrong first group",
     "!\n[Other]\nA=b\n[Desktop Entry]\nType=Application\nName=P\nExec=sh\n",
     {},
     nullptr,
     "does not begin with"},
    {"no name", "Exec=sh\n", {}, nullptr, "no Name"},
};

TEST(DesktopEntry, ReadsAsTheDesktopDoes) {
    const std::string folder = fixture::scratch("entries");
    // Makes the reader choose Name[de] over Name and Name[fr_FR] in the localised row; the other
    // rows have no translated names.
    fixture::ScopedEnv language("LANGUAGE", "de");
    for (const EntryCase& c : entryCases) {
        SCOPED_TRACE(c.what);
        // The '!' itself is cut off and no header is added, which lets a row begin with another
        // group or with no group at all.
        const std::string text =
            c.text[0] == '!' ? std::string(c.text + 1) : std::string("[Desktop Entry]\nType=Application\n") + c.text;
        const std::string path = folder + "/case.desktop";
        fixture::write(path, text);
        const auto read = qfsetup::readDesktopEntry(path, "case");
        if (c.refusal) {
            EXPECT_FALSE(read.ok());
            EXPECT_NE(read.why().find(c.refusal), std::string::npos) << read.why();
        } else {
            // Stops the test, since a failed result has no program to read below; the rows after a
            // failing one do not run.
            ASSERT_TRUE(read.ok()) << read.why();
            const DesktopProgram& program = *read;
            // The program by its path, so the session finds it whatever its PATH.
            std::vector<std::string> want = c.argv;
            // Where sh lies differs between machines, so a row gives the bare name. A row without
            // a refusal needs at least one argument for this.
            want[0] = qfsetup::findOnPath(want[0]);
            EXPECT_EQ(program.argv, want);
            EXPECT_EQ(program.name, c.name);
        }
    }
}

// Ids from sub-folders, the user's entries before the system's, and what a
// menu would not show.
TEST(DesktopEntry, FindsIdsAndListsWhatAMenuShows) {
    // The user's data folder and the system's. Both variables must be set before the first lookup,
    // or the machine's real entries would be found.
    const std::string home = fixture::scratch("data-home"), system = fixture::scratch("data-dirs");
    fixture::ScopedEnv h("XDG_DATA_HOME", home), d("XDG_DATA_DIRS", system);
    const std::string app = "[Desktop Entry]\nType=Application\nExec=sh\n";
    fixture::write(system + "/applications/paint.desktop", app + "Name=System paint\n");
    fixture::write(home + "/applications/paint.desktop", app + "Name=My paint\n");
    fixture::write(system + "/applications/kde/calc.desktop", app + "Name=Calc\n");
    fixture::write(system + "/applications/gone.desktop", app + "Name=Gone\n");
    // The same id in the user's folder masks the system's: this one is Hidden, so the lookup must
    // refuse gone and not fall back to the system's entry.
    fixture::write(home + "/applications/gone.desktop", app + "Name=Gone\nHidden=true\n");
    fixture::write(system + "/applications/secret.desktop", app + "Name=Secret\nNoDisplay=true\n");
    fixture::write(system + "/applications/shell.desktop", app + "Name=Shell\nTerminal=true\n");

    const auto paint = qfsetup::findDesktopEntry("paint");
    ASSERT_TRUE(paint.ok()) << paint.why();
    EXPECT_EQ(paint->name, "My paint");
    // The sub-folder becomes part of the id, kde/calc.desktop being kde-calc, and an id may be
    // asked for with its ending, which the result drops.
    const auto calc = qfsetup::findDesktopEntry("kde-calc.desktop");
    ASSERT_TRUE(calc.ok()) << calc.why();
    EXPECT_EQ(calc->id, "kde-calc");
    EXPECT_FALSE(qfsetup::findDesktopEntry("gone").ok());
    const auto nothing = qfsetup::findDesktopEntry("nothing");
    EXPECT_FALSE(nothing.ok());
    EXPECT_EQ(nothing.why(), "there is no desktop entry nothing");
    // Asked for by name, an entry the menus do not show is still there.
    const auto secret = qfsetup::findDesktopEntry("secret");
    ASSERT_TRUE(secret.ok()) << secret.why();
    EXPECT_TRUE(secret->noDisplay);

    std::vector<std::string> names;
    for (const DesktopProgram& q : qfsetup::installedPrograms()) names.push_back(q.name);
    // Of the five ids only two are listed: gone is hidden, secret has NoDisplay and shell wants a
    // terminal. paint comes once, under the user's name for it, and the order counts too.
    EXPECT_EQ(names, (std::vector<std::string>{"Calc", "My paint"}));
}

}  // namespace
