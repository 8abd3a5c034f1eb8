// The qfsetup program as a parent runs it, with real Debian programs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "setup/qfsetup_core.h"
#include "shelf/door_files.h"
#include "tests/setup/setup_fixture.h"

namespace {

// Runs the built qfsetup program in a child process and judges it by its exit status, its words
// and the files it leaves. A test takes a scratch home, passes it to qfsetupRun with the
// arguments, and reads the Outcome; many then read the shelf under that home, some through the
// functions that tell the session about doors. Files stay in the home from one run to the next, so
// the order of commands within a test matters and slots build up. Variables set in the test
// process reach the child unless qfsetupRun clears them, so tests that set them put them back.
struct Outcome {
    // Stays -1 when the program did not exit by itself, for example when a signal ended it, so no
    // expected status can match by accident.
    int status = -1;
    std::string out, err;
};

// Runs qfsetup with args, HOME and the XDG config in a scratch folder.
Outcome qfsetupRun(const std::string& home, const std::vector<std::string>& args, const std::string& input = "") {
    // Plain files rather than pipes: the program can write any amount without blocking while the
    // test waits for it. The names are the same for each run, so one home serves one run at a
    // time.
    const std::string outPath = home + "/.out", errPath = home + "/.err", inPath = home + "/.in";
    // Written even when the input is empty, so a command that reads standard input meets its end
    // at once instead of waiting at the tester's terminal.
    fixture::write(inPath, input);
    const pid_t child = fork();
    if (child == 0) {
        const int in = open(inPath.c_str(), O_RDONLY);
        // O_TRUNC drops the words of the run before; without it a shorter answer would keep the
        // tail of a longer one.
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // Changed after the fork, so the test process keeps its own HOME.
        setenv("HOME", home.c_str(), 1);
        // With these unset the XDG defaults apply, .config and .local/share under the scratch
        // home, which is where the tests write and look.
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("FUNHAVEN_SHELF");
        unsetenv("XDG_DATA_HOME");
        // Without a command qfsetup opens its window: never on the tester's own display.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        // Configuration for the whole system is looked for in the scratch home as well, not in the
        // tester's /etc/xdg.
        setenv("XDG_CONFIG_DIRS", (home + "/etc").c_str(), 1);
        // execv wants pointers to non-const characters but does not change them, hence the casts.
        // The strings belong to args, which outlives the call.
        std::vector<char*> argv{const_cast<char*>(QFSETUP_PROGRAM)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(QFSETUP_PROGRAM, argv.data());
        // Reached just when execv failed. _exit ends the copy of the test process without running
        // its exit handlers or flushing its buffers a second time, and no test expects 127.
        _exit(127);
    }
    int status = 0;
    // The files are read after this, when the program has ended and written all it will.
    waitpid(child, &status, 0);
    Outcome run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = fixture::read(outPath);
    run.err = fixture::read(errPath);
    return run;
}

// For skipping tests on a machine without the packages; it asks findOnPath, the same search that
// gives the expected paths further down.
bool installed(const char* program) { return !qfsetup::findOnPath(program).empty(); }

TEST(CommandLine, HelpAndWrongUse) {
    const std::string home = fixture::scratch("cli-help");
    EXPECT_EQ(qfsetupRun(home, {"--help"}).status, 0);
    // Help for a command must succeed although the command's own arguments are missing.
    for (const char* command :
         {"window", "list", "add", "remove", "move", "password", "icon", "check", "preview", "door"}) {
        const Outcome run = qfsetupRun(home, {command, "--help"});
        EXPECT_EQ(run.status, 0) << command;
        // rfind with position 0 tries the very start alone, so this asks whether the text begins
        // with the usage line and leaves the rest open. The same form is used for messages below.
        EXPECT_EQ(run.out.rfind(std::string("Usage: qfsetup ") + command, 0), 0u) << run.out;
    }
    // Mistakes in the command line itself, which all give status 2. The number limits are tried
    // from both sides: 0 and 41 are refused where 1 to 40 is the range.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } wrong[] = {
        {{"window", "now"}, "qfsetup: window takes no now\n"},
        {{"dance"}, "qfsetup: there is no command dance\n"},
        {{"move", "1"}, "qfsetup: wrong number of arguments\n"},
        {{"remove", "one"}, "qfsetup: one is not a slot number (1 to 40)\n"},
        {{"move", "1", "41"}, "qfsetup: 41 is not a slot number (1 to 40)\n"},
        {{"add", "xcalc", "--slot", "0"}, "qfsetup: --slot needs a number from 1 to 40\n"},
        {{"add", "--command", "sh"}, "qfsetup: --command needs --title\n"},
        {{"--system", "--shelf", "x", "list"},
         "qfsetup: --shelf, --system and --child name different shelves; give one\n"},
    };
    for (const auto& w : wrong) {
        const Outcome run = qfsetupRun(home, w.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.rfind(w.message, 0), 0u) << run.err;
    }
    // No command is the window, which needs a display.
    const Outcome window = qfsetupRun(home, {});
    // Status 1, not 2: the command line is right, but qfsetupRun took the display away.
    EXPECT_EQ(window.status, 1);
    EXPECT_EQ(window.err.rfind("qfsetup: no display for the setup window", 0), 0u) << window.err;
}

// The children's programs of the test packages each take their best
// picture, and add --verbose names it: GCompris its drawing beside a 256 px
// picture in a folder marked Scalable, Tux Paint its 40 px PNG in pixmaps
// beside a 32 px XPM.
TEST(CommandLine, EachProgramTakesItsBestPicture) {
    const struct {
        const char* id;
        const char* picture;
    } programs[] = {
        {"org.kde.gcompris", "/usr/share/icons/hicolor/scalable/apps/gcompris-qt.svg"},
        {"tuxpaint", "/usr/share/pixmaps/tuxpaint.png"},
        {"tuxmath", "/usr/share/pixmaps/tuxmath.svg"},
        {"supertux2", "/usr/share/icons/hicolor/scalable/apps/supertux2.svg"},
        {"org.kde.ktuberling", "/usr/share/icons/hicolor/128x128/apps/ktuberling.png"},
    };
    // Counts the programs that could be tried, so that a machine with none of them gives a skip
    // and not an empty pass.
    int tried = 0;
    for (const auto& p : programs) {
        const std::string entry = std::string("/usr/share/applications/") + p.id + ".desktop";
        // Both files must be there: a package that keeps its picture elsewhere is passed over, not
        // failed.
        if (!fixture::exists(entry) || !fixture::exists(p.picture)) continue;
        ++tried;
        const std::string home = fixture::scratch("cli-source");
        const Outcome run = qfsetupRun(home, {"add", "--verbose", p.id});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out.rfind(std::string("the icon is made from ") + p.picture + "\n", 0), 0u) << run.out;
    }
    if (tried == 0) GTEST_SKIP() << "none of gcompris-qt, tuxpaint, tuxmath, supertux, ktuberling is installed";
}

// What the room and funhaven read after a parent's three commands.
TEST(CommandLine, TuxPaintOnTheShelfAsFunhavenRunsIt) {
    if (!installed("tuxpaint") || !installed("xcalc")) GTEST_SKIP() << "tuxpaint and x11-apps are not installed";
    const std::string home = fixture::scratch("cli-tuxpaint");
    // The default place of the shelf when neither --shelf nor the environment names another.
    const std::string shelf = home + "/.config/funhaven";
    Outcome run = qfsetupRun(home, {"add", "tuxpaint"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "slot 1: Tux Paint\n");
    run = qfsetupRun(home, {"add", "xcalc", "--password", "Dad2"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Looked for anywhere in the text, since the command may have more to say on standard error.
    EXPECT_NE(run.err.find("qfsetup: xcalc has no desktop entry; taken as --command xcalc\n"), std::string::npos)
        << run.err;
    // Slot 1 is taken, so this entry goes in front and moves the others down: Big sums 1, Tux
    // Paint 2, xcalc 3. Its files are called XCALC2 because XCALC belongs to the entry added
    // before it.
    run = qfsetupRun(home, {"add", "--command", "xcalc -rpn 'a b'", "--title", "Big sums", "--slot", "1"});
    ASSERT_EQ(run.status, 0) << run.err;

    // The list is held byte for byte, CR LF included. The password is stored with bit 7 set in
    // each character: Dad2 is 44 61 64 32 in hexadecimal and becomes c4 e1 e4 b2. An asterisk
    // stands for no password.
    EXPECT_EQ(fixture::read(shelf + "/QF_HAVEN.DAT"),
              "APPS/XCALC2 XCALC2.RUN * Big_sums ICONS/XCALC2.ICO\r\n"
              "APPS/TUXPAINT TUXPAINT.RUN * Tux_Paint ICONS/TUXPAINT.ICO\r\n"
              "APPS/XCALC XCALC.RUN \xc4\xe1\xe4\xb2 xcalc ICONS/XCALC.ICO\r\n");
    // Programs by their paths, so the session finds them whatever its PATH.
    const std::string tuxpaint = qfsetup::findOnPath("tuxpaint"), xcalc = qfsetup::findOnPath("xcalc");
    ASSERT_EQ(tuxpaint[0], '/');
    // The full path stands on the line after the header. The option for the native full screen is
    // in the file although the parent typed just tuxpaint.
    EXPECT_EQ(fixture::read(shelf + "/APPS/TUXPAINT/TUXPAINT.RUN"),
              "#funhaven-exec 1\n" + tuxpaint + "\n--fullscreen=native\n");
    // The quotes are resolved when the entry is added: 'a b' becomes one argument on one line,
    // with its space and without quotes.
    EXPECT_EQ(fixture::read(shelf + "/APPS/XCALC2/XCALC2.RUN"), "#funhaven-exec 1\n" + xcalc + "\n-rpn\na b\n");
    struct stat st {};
    ASSERT_EQ(stat((shelf + "/APPS/TUXPAINT/TUXPAINT.RUN").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    const std::string icon = fixture::read(shelf + "/ICONS/TUXPAINT.ICO");
    // One letter a pixel, 32 by 32, with no line ends between the rows.
    ASSERT_EQ(icon.size(), 1024u);
    EXPECT_EQ(icon.find_first_not_of("abcdefghijklmnop"), std::string::npos);
    // Tux Paint's own picture, not the plain one: black and yellow in it.
    EXPECT_NE(icon.find('a'), std::string::npos);
    EXPECT_NE(icon.find('o'), std::string::npos);

    run = qfsetupRun(home, {"list"});
    // The list puts the quotes back around a b, so the row reads as the command that was typed.
    // The password column says yes or no and no more.
    EXPECT_EQ(run.out,
              "slot  title                password  runs\n"
              "   1  Big sums             no        " +
                  xcalc +
                  " -rpn 'a b'\n"
                  "   2  Tux Paint            no        " +
                  tuxpaint +
                  " --fullscreen=native\n"
                  "   3  xcalc                yes       " +
                  xcalc + "\n");
    // The password as typed must not show in a list that others may look at.
    EXPECT_EQ(run.out.find("Dad2"), std::string::npos);
    // Three sound entries; the check after the icon is deleted below needs this status 0 to
    // compare with.
    EXPECT_EQ(qfsetupRun(home, {"check"}).status, 0);

    // The preview is the room with these icons on the top shelf.
    const std::string png = home + "/room.png";
    run = qfsetupRun(home, {"preview", png});
    ASSERT_EQ(run.status, 0) << run.err;
    GdkPixbuf* picture = gdk_pixbuf_new_from_file(png.c_str(), nullptr);
    ASSERT_TRUE(picture);
    const std::optional<qfsetup::ShelfIcon> tux = qfsetup::parseIconFile(icon);
    ASSERT_TRUE(tux);
    const qfsetup::Pixbuf expected = qfsetup::iconPixbuf(*tux);
    // The loaded PNG may have three or four channels and padding at the end of its rows, so each
    // pixel is found by stride and channel count.
    const int stride = gdk_pixbuf_get_rowstride(picture), channels = gdk_pixbuf_get_n_channels(picture);
    int differing = 0;
    for (int r = 0; r < 32; ++r)
        for (int c = 0; c < 32; ++c) {
            // The top left pixel of slot 2's icon is at column 81, row 134 of the room; pixel (r,
            // c) of the icon lies that much further on. Tux Paint is in slot 2 since Big sums went
            // in front.
            const guchar* p = gdk_pixbuf_read_pixels(picture) + (134 + r) * stride + (81 + c) * channels;
            const guchar* q =
                gdk_pixbuf_read_pixels(expected.get()) + r * gdk_pixbuf_get_rowstride(expected.get()) + c * 4;
            // Red, green and blue are compared and alpha is left out, as the room's picture need
            // not have any.
            differing += p[0] != q[0] || p[1] != q[1] || p[2] != q[2];
        }
    EXPECT_EQ(differing, 0);
    g_object_unref(picture);

    // A missing icon is found by check, and the exit status says so.
    unlink((shelf + "/ICONS/TUXPAINT.ICO").c_str());
    run = qfsetupRun(home, {"check"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "line 2: icon ICONS/TUXPAINT.ICO missing: the slot shows the icon before it\n");
}

// The list keeps a title's spaces as '_'; what qfsetup says shows the
// spaces again, as the setup window and the page do.
TEST(CommandLine, TitlesShowTheSpacesTheParentTyped) {
    // A tab becomes one underscore. Spaces at the ends are dropped, but two in the middle stay
    // two: "  Sea  shells " is stored as Sea__shells and shown with both spaces.
    const struct {
        const char* typed;
        const char* stored;
        const char* shown;
    } titles[] = {
        {"Big kite", "Big_kite", "Big kite"},
        {"Tux\tPaint", "Tux_Paint", "Tux Paint"},
        {"  Sea  shells ", "Sea__shells", "Sea  shells"},
        {"Kite", "Kite", "Kite"},
    };
    for (const auto& t : titles) {
        SCOPED_TRACE(t.shown);
        const std::string home = fixture::scratch("cli-titles");
        Outcome run = qfsetupRun(home, {"add", "--command", "true", "--title", t.typed});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, std::string("slot 1: ") + t.shown + "\n");
        // The spaces on both sides make the stored title a whole part of the line; a leftover
        // underscore at either end would fail.
        EXPECT_NE(fixture::read(home + "/.config/funhaven/QF_HAVEN.DAT").find(std::string(" ") + t.stored + " "),
                  std::string::npos);
        run = qfsetupRun(home, {"list"});
        // The slot's column is 6 characters wide and the title's 21, so the password column starts
        // after 27.
        std::string row = std::string("   1  ") + t.shown;
        row.resize(6 + 21, ' ');  // the slot's and the title's columns
        row += "no";
        EXPECT_NE(run.out.find(row), std::string::npos) << run.out;
        // Without arguments, door names entries that depart from the usual setting, so one is
        // switched off to make the title appear.
        ASSERT_EQ(qfsetupRun(home, {"door", "off", "1"}).status, 0);
        EXPECT_EQ(qfsetupRun(home, {"door"}).out, std::string("on\nslot 1 (") + t.shown + "): off\n");
    }
}

// The door home off and on, for the shelf and for one entry, as funhaven
// reads it; a removed entry takes its switch along.
TEST(CommandLine, TheDoorForTheShelfAndForAnEntry) {
    if (!installed("xcalc")) GTEST_SKIP() << "x11-apps is not installed";
    const std::string home = fixture::scratch("cli-door");
    const std::string shelf = home + "/.config/funhaven";
    // Three entries for the steps below: slot 1 in APPS/XCALC, slot 2 in APPS/XCALC2, and slot 3
    // the way out, which runs no program.
    ASSERT_EQ(qfsetupRun(home, {"add", "--command", "xcalc", "--title", "Sums"}).status, 0);
    ASSERT_EQ(qfsetupRun(home, {"add", "--command", "xcalc -rpn", "--title", "More"}).status, 0);
    ASSERT_EQ(qfsetupRun(home, {"add", "--way-out", "--password", "moon"}).status, 0);
    // Kept to show that switching a door leaves QF_HAVEN.DAT as it was; the switch is stored
    // elsewhere.
    const std::string list = fixture::read(shelf + "/QF_HAVEN.DAT");
    EXPECT_EQ(qfsetupRun(home, {"door"}).out, "on\n");

    Outcome run = qfsetupRun(home, {"door", "off", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "slot 2: the door is off\n");
    EXPECT_TRUE(entryDoorIsOn(shelf, "APPS/XCALC", "XCALC.RUN"));
    // Asked in DOS spelling, small letters and a backslash, and it must still find the switch of
    // slot 2.
    EXPECT_FALSE(entryDoorIsOn(shelf, "apps\\xcalc2", "xcalc2.run"));
    EXPECT_EQ(qfsetupRun(home, {"door"}).out, "on\nslot 2 (More): off\n");
    EXPECT_EQ(fixture::read(shelf + "/QF_HAVEN.DAT"), list);

    ASSERT_EQ(qfsetupRun(home, {"door", "off"}).status, 0);
    EXPECT_FALSE(shelfDoorIsOn(shelf));
    // The entry's switch and the shelf's are separate. Turning the entry on while the shelf is off
    // succeeds, but the answer has to say that the door stays away.
    run = qfsetupRun(home, {"door", "on", "2"});
    EXPECT_EQ(run.out, "slot 2: the door is on, but off for the whole shelf (qfsetup door on)\n");
    ASSERT_EQ(qfsetupRun(home, {"door", "on"}).status, 0);
    EXPECT_TRUE(shelfDoorIsOn(shelf));
    // The shelf's switch coming on again must not have undone what was set for the entry in
    // between.
    EXPECT_TRUE(entryDoorIsOn(shelf, "APPS/XCALC2", "XCALC2.RUN"));

    // Status 2 is for arguments that can be right on no shelf, such as slot 41 or the word ajar;
    // status 1 is for a request that this shelf cannot meet, such as the empty slot 4.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* message;
    } refused[] = {
        {{"door", "off", "3"}, 1, "qfsetup: slot 3: the grown-ups' way out runs no program, so it has no door\n"},
        {{"door", "off", "4"}, 1, "qfsetup: slot 4 is empty; the shelf has 3 entries\n"},
        {{"door", "off", "41"}, 2, "qfsetup: 41 is not a slot number from 1 to 40\n"},
        {{"door", "ajar"}, 2, "qfsetup: door takes on or off, and a slot\n"},
    };
    for (const auto& r : refused) {
        run = qfsetupRun(home, r.args);
        EXPECT_EQ(run.status, r.status) << r.message;
        EXPECT_EQ(run.err.rfind(r.message, 0), 0u) << run.err;
    }

    // Slot 1 gets a switch of its own just before it is removed, so there is something to leave
    // behind. If its folder stayed, a later entry named XCALC could take over the old setting.
    ASSERT_EQ(qfsetupRun(home, {"door", "off", "1"}).status, 0);
    ASSERT_EQ(qfsetupRun(home, {"remove", "1"}).status, 0);
    struct stat st {};
    EXPECT_NE(stat((shelf + "/APPS/XCALC").c_str(), &st), 0) << "the removed entry's folder stayed";
}

// The door's corner for one entry, as funhaven reads it: the parent's, else
// the program's own when it is a known one, else the top-right one.
TEST(CommandLine, TheDoorsCorner) {
    if (!installed("xcalc")) GTEST_SKIP() << "x11-apps is not installed";
    const std::string home = fixture::scratch("cli-corner");
    const std::string shelf = home + "/.config/funhaven";
    ASSERT_EQ(qfsetupRun(home, {"add", "--command", "xcalc", "--title", "Sums"}).status, 0);
    ASSERT_EQ(qfsetupRun(home, {"add", "--way-out", "--password", "moon"}).status, 0);
    // The same entry asked about twice with no corner chosen: xcalc has none of its own and gets
    // the top right, while Tux Paint is known and gets the bottom right.
    EXPECT_EQ(entryDoorCorner(shelf, "APPS/XCALC", "XCALC.RUN", "xcalc"), DoorCorner::topRight);
    EXPECT_EQ(entryDoorCorner(shelf, "APPS/XCALC", "XCALC.RUN", "/usr/games/tuxpaint"), DoorCorner::bottomRight);

    Outcome run = qfsetupRun(home, {"door", "corner", "1", "bottom-left"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "slot 1: the door is in the bottom-left corner\n");
    // The choice is one line of text beside the argument file and named after it.
    EXPECT_EQ(fixture::read(shelf + "/APPS/XCALC/XCALC.CORNER"), "bottom-left\n");
    // The parent's choice now wins over the corner known for Tux Paint, which the same call gave
    // above.
    EXPECT_EQ(entryDoorCorner(shelf, "APPS/XCALC", "XCALC.RUN", "/usr/games/tuxpaint"), DoorCorner::bottomLeft);
    // The door itself is on, so the entry is named for its corner alone.
    EXPECT_EQ(qfsetupRun(home, {"door"}).out, "on\nslot 1 (Sums): bottom-left\n");

    // A word that is no corner and a missing corner get the same usage message and status 2. Slots
    // 2 and 3 are well formed but have no door to place, hence status 1.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* message;
    } refused[] = {
        {{"door", "corner", "1", "middle"},
         2,
         "qfsetup: door corner takes a slot and top-left, top-right, bottom-left or bottom-right\n"},
        {{"door", "corner", "1"},
         2,
         "qfsetup: door corner takes a slot and top-left, top-right, bottom-left or bottom-right\n"},
        {{"door", "corner", "2", "top-left"},
         1,
         "qfsetup: slot 2: the grown-ups' way out runs no program, so it has no door\n"},
        {{"door", "corner", "3", "top-left"}, 1, "qfsetup: slot 3 is empty; the shelf has 2 entries\n"},
    };
    for (const auto& r : refused) {
        run = qfsetupRun(home, r.args);
        EXPECT_EQ(run.status, r.status) << r.message;
        EXPECT_EQ(run.err.rfind(r.message, 0), 0u) << run.err;
    }
    // A removed entry takes its corner along.
    ASSERT_EQ(qfsetupRun(home, {"remove", "1"}).status, 0);
    struct stat st {};
    EXPECT_NE(stat((shelf + "/APPS/XCALC").c_str(), &st), 0) << "the removed entry's folder stayed";
}

TEST(CommandLine, PasswordsAndRefusals) {
    const std::string home = fixture::scratch("cli-password");
    ASSERT_EQ(qfsetupRun(home, {"add", "--command", "true", "--title", "Shell game"}).status, 0);
    // The dash makes the command read the password from standard input, where it does not show
    // among the running processes. The line's end is not part of it, but the space inside is
    // refused.
    Outcome run = qfsetupRun(home, {"password", "1", "-"}, "se cret\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "qfsetup: a password cannot hold a space: the password box ignores it\n");
    ASSERT_EQ(qfsetupRun(home, {"password", "1", "-"}, "secret\n").status, 0);
    // With a space on each side the word is a column of its own, not part of a title or command.
    EXPECT_NE(qfsetupRun(home, {"list"}).out.find(" yes "), std::string::npos);
    // Leaving out the password takes the old one away, and the list goes back to no.
    ASSERT_EQ(qfsetupRun(home, {"password", "1"}).status, 0);
    EXPECT_NE(qfsetupRun(home, {"list"}).out.find(" no "), std::string::npos);
    run = qfsetupRun(home, {"add", "no-such-program-here"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "qfsetup: there is no desktop entry no-such-program-here and no program no-such-program-here on PATH "
              "(qfsetup list --installed shows what there is)\n");
    // A picture that is not there is a failure of the request, not wrong use, so the status is 1.
    run = qfsetupRun(home, {"icon", "1", home + "/nothing.png"});
    EXPECT_EQ(run.status, 1);
    // Nobody can make a folder in /proc, not even root, so this fails in the same way whoever runs
    // the tests. The message must name the folder that could not be made.
    run = qfsetupRun(home, {"--shelf", "/proc/no/shelf", "add", "--command", "true", "--title", "x"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("qfsetup: cannot make the folder /proc/no"), std::string::npos) << run.err;
}

}  // namespace

namespace {

// Programs that open the rest of the computer are refused, hidden from the list of installed
// programs, and still reported by check after the parent has insisted. The steps build on one
// home: the refusals come first, while there is no shelf, then the game takes slot 1 and the
// terminal slot 2.
TEST(CommandLine, WaysOutOnlyWhenTheParentSaysSo) {
    const std::string home = fixture::scratch("cli-doors");
    // A terminal known by its desktop entry only, run as a bare command.
    fixture::write(
        home + "/.local/share/applications/fh-term.desktop",
        "[Desktop Entry]\nType=Application\nName=Fh Term\nExec=sleep 1\nCategories=System;TerminalEmulator;\n");
    // The harmless neighbour: it must be listed and added without a word about ways out.
    fixture::write(home + "/.local/share/applications/fh-game.desktop",
                   "[Desktop Entry]\nType=Application\nName=Fh Game\nExec=true\nCategories=Game;\n");
    // Three roads to the same refusal: the desktop entry by name, the bare program that entry
    // runs, and a shell hidden behind env.
    for (const std::vector<std::string>& add : std::vector<std::vector<std::string>>{
             {"add", "fh-term"}, {"add", "sleep"}, {"add", "--command", "env bash", "--title", "B"}}) {
        const Outcome run = qfsetupRun(home, add);
        EXPECT_EQ(run.status, 1) << add[1];
        EXPECT_NE(run.err.find("leaves the room. Add it with --allow-way-out"), std::string::npos) << run.err;
        // The refusal must come before anything is written, so not even the shelf's folder may be
        // there.
        EXPECT_FALSE(fixture::exists(home + "/.config/funhaven")) << add[1];
    }
    EXPECT_NE(qfsetupRun(home, {"add", "fh-term"}).err.find("fh-term is a terminal: it runs any program"),
              std::string::npos);

    // The plain list leaves the terminal out; with --all it comes back, marked with the reason.
    const Outcome listed = qfsetupRun(home, {"list", "--installed"});
    EXPECT_NE(listed.out.find("fh-game"), std::string::npos);
    EXPECT_EQ(listed.out.find("fh-term"), std::string::npos) << listed.out;
    EXPECT_NE(qfsetupRun(home, {"list", "--installed", "--all"}).out.find("(way out: a terminal)"), std::string::npos);

    ASSERT_EQ(qfsetupRun(home, {"add", "fh-game"}).status, 0);
    EXPECT_EQ(qfsetupRun(home, {"check"}).status, 0);
    const Outcome allowed = qfsetupRun(home, {"add", "fh-term", "--allow-way-out", "--password", "grown"});
    EXPECT_EQ(allowed.status, 0) << allowed.err;
    // Being allowed does not silence the warning; it still has to be the first thing on standard
    // error.
    EXPECT_EQ(allowed.err.rfind("qfsetup: fh-term is a terminal: a way out of the room\n", 0), 0u) << allowed.err;
    const Outcome checked = qfsetupRun(home, {"check"});
    EXPECT_EQ(checked.status, 1);
    EXPECT_EQ(checked.out, "line 2: Fh Term runs " + qfsetup::findOnPath("sleep") +
                               ", a terminal: it runs any program on the computer: a way out of the room\n");
}

}  // namespace

namespace {

// The mask 07777 keeps the setgid bit as well as the permissions. A missing file gives 0, which
// matches none of the modes expected below.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Works on a shelf chosen by --child instead of the one in the home. The shelves folder is first
// missing, then made with the group's rights, and what qfsetup puts in it is compared with what it
// makes on an ordinary shelf.
TEST(CommandLine, AChildsShelfIsTheGroupsToChange) {
    const std::string home = fixture::scratch("cli-child");
    const std::string shelves = home + "/shelves";
    // Set in the test process and passed on, since qfsetupRun does not clear this variable.
    fixture::ScopedEnv where("FUNHAVEN_SHELVES", shelves);
    // The name must be a real account, and the one that runs the test is sure to exist.
    const std::string login = ownLogin();
    Outcome run = qfsetupRun(home, {"--child", login, "list"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("the children's shelves folder " + shelves + " is not there"), std::string::npos) << run.err;
    fixture::makeFolders(shelves);
    // The leading 2 is the setgid bit: what is made in the folder takes the folder's group, so all
    // grown-ups of that group can change it.
    chmod(shelves.c_str(), 02775);
    run = qfsetupRun(home, {"--child", "no-such-child-here", "add", "--command", "true", "--title", "T"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "qfsetup: there is no account no-such-child-here on this computer (make the child's account first)\n");
    // The name becomes a folder under the shelves, so one holding ../ would lead out of them; it
    // is refused.
    EXPECT_EQ(qfsetupRun(home, {"--child", "../x", "list"}).status, 1);
    // Two different shelves are named at once, which is wrong use and gives status 2.
    EXPECT_EQ(qfsetupRun(home, {"--child", login, "--system", "list"}).status, 2);

    // Umask or not, what qfsetup makes there is the group's to change as well.
    const mode_t saved = umask(022);
    run = qfsetupRun(home, {"--child", login, "add", "--command", "true", "--title", "T"});
    // Put back before the ASSERT, which would leave the test and keep the changed umask for the
    // rest of the process.
    umask(saved);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string shelf = shelves + "/" + login;
    // With umask 022 a plain mkdir gives at most 0755 and a new file 0644, so 02775 here and 0664
    // below show that the modes are set on purpose.
    EXPECT_EQ(modeOf(shelf), 02775u);
    for (const char* file : {"QF_HAVEN.DAT", "ICONS/TRUE.ICO", "APPS/TRUE/TRUE.RUN", ".qfsetup.lock"})
        EXPECT_EQ(modeOf(shelf + "/" + file), 0664u) << file;
    // Folders inside the shelf need the setgid bit too, or files made in them later would fall to
    // the maker's own group.
    EXPECT_EQ(modeOf(shelf + "/APPS"), 02775u);
    EXPECT_NE(qfsetupRun(home, {"--child", login, "list"}).out.find("T "), std::string::npos);
    // The parent's own shelf stays as it always was.
    ASSERT_EQ(qfsetupRun(home, {"--shelf", home + "/own", "add", "--command", "true", "--title", "T"}).status, 0);
    EXPECT_EQ(modeOf(home + "/own/QF_HAVEN.DAT"), 0644u);
}

// A list copied from DOS may be called qf_haven.dat: the room reads it, so
// qfsetup reads and writes that one file too.
TEST(CommandLine, TheListTheRoomFindsWhateverItsCase) {
    const std::string home = fixture::scratch("cli-case"), shelf = home + "/shelf";
    // The name in small letters is the one list in the folder. The program it names does not
    // exist, and list must show the entry all the same.
    fixture::write(shelf + "/qf_haven.dat", "APPS GAME.EXE * Game ICONS/GAME.ICO\r\n");
    const Outcome listed = qfsetupRun(home, {"--shelf", shelf, "list"});
    EXPECT_NE(listed.out.find("Game"), std::string::npos) << listed.out << listed.err;
    const Outcome added = qfsetupRun(home, {"--shelf", shelf, "add", "--command", "true", "--title", "T"});
    ASSERT_EQ(added.status, 0) << added.err;
    // The new entry has to land in the file that was already there.
    EXPECT_NE(fixture::read(shelf + "/qf_haven.dat").find(" T ICONS/"), std::string::npos);
    struct stat st {};
    EXPECT_NE(stat((shelf + "/QF_HAVEN.DAT").c_str(), &st), 0) << "a second list beside the first";
}

// The child's time through a stand-in timekpra that answers as the real one
// does, status 0 even when it refused: qfsetup reads the words and never
// claims what Timekpr-nExT did not do.
TEST(CommandLine, TheChildsTimeAsTimekprAnswers) {
    const std::string home = fixture::scratch("cli-time"), bin = home + "/bin", none = home + "/none";
    fixture::makeFolders(bin);
    fixture::makeFolders(none);
    ASSERT_EQ(symlink(TIMEKPRA_STANDIN, (bin + "/timekpra").c_str()), 0);
    const std::string me = getpwuid(getuid())->pw_name;
    const std::string path = std::getenv("PATH");
    setenv("TIMEKPRA_STATE", home.c_str(), 1);
    const char* lang = std::getenv("LANG");
    const std::string langWas = lang ? lang : "";
    // Fixed for the whole test, so that LANGUAGE alone decides in which language qfsetup answers.
    setenv("LANG", "C.UTF-8", 1);
    struct Case {
        const char* mode;      // the stand-in's answer; "" for no timekpra at all
        const char* language;  // the parent's
        std::vector<std::string> args;
        int status;
        std::vector<std::string> said;  // on standard output, or on error
    };
    // The arguments follow time: none asks, a number sets the minutes a day, off lifts the limit.
    // A refusal is status 1, while 1441 is more than the 1440 minutes of a day and so is wrong
    // use, status 2.
    const Case cases[] = {
        {"ok", "", {}, 0, {me + " may use the computer all day"}},
        {"ok", "", {"90"}, 0, {me + " may use the computer 90 minutes a day.", "Left today: 10 minutes."}},
        {"ok", "", {"off"}, 0, {"no daily limit"}},
        {"ok", "de", {"90"}, 0, {me + " darf den Computer 90 Minuten am Tag benutzen."}},
        {"refuse", "", {"60"}, 1, {"only root and the group timekpr", "timekpr, then log out and in again"}},
        {"refuse", "it", {"60"}, 1, {"only root and the group timekpr"}},
        {"refuse", "", {}, 1, {"only root and the group timekpr"}},
        {"nodaemon", "", {"60"}, 1, {"Timekpr-nExT is installed but not running"}},
        {"nobus", "", {}, 1, {"Timekpr-nExT is installed but not running"}},
        {"unknown", "", {}, 1, {"Timekpr-nExT knows no account " + me}},
        {"", "", {"60"}, 1, {"sudo apt install timekpr-next"}},
        {"ok", "", {"1441"}, 2, {"not a number of minutes"}},
    };
    for (const Case& c : cases) {
        setenv("TIMEKPRA_MODE", c.mode, 1);
        // Without the stand-in, no timekpra at all, the real one's folder included.
        setenv("PATH", (*c.mode ? bin + ":" + path : none).c_str(), 1);
        if (*c.language)
            setenv("LANGUAGE", c.language, 1);
        else
            unsetenv("LANGUAGE");
        std::vector<std::string> args = {"--child", me, "time"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome run = qfsetupRun(home, args);
        const std::string shown = c.mode + std::string(" ") + c.language + " time " + (c.args.empty() ? "" : c.args[0]);
        EXPECT_EQ(run.status, c.status) << shown << ": " << run.out << run.err;
        // Each phrase may stand in either stream; which stream a refusal uses is checked further
        // down.
        for (const std::string& words : c.said)
            EXPECT_NE((run.out + run.err).find(words), std::string::npos) << shown << ": " << run.out << run.err;
        // A failing Python program prints a traceback, and that must not be passed on to the
        // parent.
        EXPECT_EQ(run.err.find("Traceback"), std::string::npos) << shown << ": " << run.err;
        if (c.status != 0) {
            // After a failure standard output is empty, so nothing there can be taken for a limit
            // that was set.
            EXPECT_EQ(run.out, "") << shown;
        }
    }
    // PATH, LANGUAGE and LANG go back to what they were. The calls compared below show 90 minutes
    // as 5400 seconds, once for each of the seven days.
    setenv("PATH", path.c_str(), 1);
    unsetenv("LANGUAGE");
    if (lang)
        setenv("LANG", langWas.c_str(), 1);
    else
        unsetenv("LANG");
    // What the stand-in was asked, in order: each change, then the question that proves it.
    EXPECT_NE(fixture::read(home + "/calls")
                  .find("--setalloweddays " + me + " 1;2;3;4;5;6;7\n--settimelimits " + me +
                        " 5400;5400;5400;5400;5400;5400;5400\n--userinfo " + me),
              std::string::npos)
        << fixture::read(home + "/calls");
    // The time belongs to one child's account, so there is nothing to ask about without a name.
    EXPECT_EQ(qfsetupRun(home, {"time"}).status, 2) << "time without --child";
}

// The child's session at boot, through each display manager's own drop-in
// in a test root; the main files stay as they were.
TEST(CommandLine, AutologinWritesTheDisplayManagersOwnDropIn) {
    const std::string home = fixture::scratch("cli-autologin");
    struct Case {
        const char* manager;  // in etc/X11/default-display-manager; "" for none
        const char* folder;   // its settings folder, made in the root
        const char* dropIn;   // what qfsetup writes, "" for a refusal
        const char* lines;    // what it holds
    };
    // The second case has no default-display-manager file, so LightDM is known by its settings
    // folder alone. GDM gets a refusal that points to GNOME's own settings, and the last root has
    // no display manager to find.
    const Case cases[] = {
        {"/usr/sbin/lightdm", "etc/lightdm", "etc/lightdm/lightdm.conf.d/50-funhaven-autologin.conf",
         "[Seat:*]\nautologin-user=nobody\nautologin-session=funhaven\n"},
        {"", "etc/lightdm", "etc/lightdm/lightdm.conf.d/50-funhaven-autologin.conf", "autologin-user=nobody\n"},
        {"/usr/bin/sddm", "etc/sddm.conf.d", "etc/sddm.conf.d/50-funhaven-autologin.conf",
         "[Autologin]\nUser=nobody\nSession=funhaven.desktop\n"},
        {"/usr/sbin/gdm3", "etc/gdm3", "", "GNOME's Settings"},
        {"", "etc", "", "no display manager found"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A root of its own for each case, so one case's folders cannot decide what is found in
        // the next. The first, root1, is used again after the loop.
        const std::string root = home + "/root" + std::to_string(++n);
        fixture::makeFolders(root + "/" + c.folder);
        const bool lightdm = std::string(c.folder) == "etc/lightdm";
        // Written beforehand so that the comparison below can show it unchanged.
        if (lightdm) fixture::write(root + "/etc/lightdm/lightdm.conf", "[Seat:*]\n");
        if (*c.manager) fixture::write(root + "/etc/X11/default-display-manager", std::string(c.manager) + "\n");
        const Outcome on = qfsetupRun(home, {"autologin", "nobody", "--root", root});
        // An empty drop-in marks a case that must be refused; lines then holds words of the
        // message instead of the file's contents.
        if (!*c.dropIn) {
            EXPECT_EQ(on.status, 1) << c.manager << c.folder;
            EXPECT_NE(on.err.find(c.lines), std::string::npos) << on.err;
            continue;
        }
        ASSERT_EQ(on.status, 0) << c.manager << ": " << on.err;
        const std::string dropIn = root + "/" + c.dropIn;
        EXPECT_NE(fixture::read(dropIn).find(c.lines), std::string::npos) << fixture::read(dropIn);
        if (lightdm) {
            EXPECT_EQ(fixture::read(root + "/etc/lightdm/lightdm.conf"), "[Seat:*]\n");
        }
        // Switching off needs no login and must take the drop-in away again, which also leaves
        // root1 without one for the refusals below.
        EXPECT_EQ(qfsetupRun(home, {"autologin", "--off", "--root", root}).status, 0);
        EXPECT_FALSE(fixture::exists(dropIn));
    }
    // Never a grown-up's account, nor a name that could add a line of its own.
    const std::string root = home + "/root1";
    // The second name holds a line break: written as it stands it would add a second
    // autologin-user line, this time for root.
    for (const char* login : {"root", "nobody\nautologin-user=root", "no-such-account-here"}) {
        const Outcome refused = qfsetupRun(home, {"autologin", login, "--root", root});
        EXPECT_EQ(refused.status, 1) << login << ": " << refused.err;
        // Checked after each refusal: a file written before the name was looked at would show
        // here.
        EXPECT_FALSE(fixture::exists(root + "/etc/lightdm/lightdm.conf.d/50-funhaven-autologin.conf")) << login;
    }
    // Neither a login nor --off, so there is nothing to do: wrong use.
    EXPECT_EQ(qfsetupRun(home, {"autologin", "--root", root}).status, 2);
}

// A child without a shelf yet: preview says so, not only that it failed.
TEST(CommandLine, PreviewSaysWhyItCouldNotDraw) {
    const std::string home = fixture::scratch("cli-preview-why");
    const Outcome run = qfsetupRun(home, {"--shelf", home + "/none", "preview", home + "/room.png"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("there is no shelf folder " + home + "/none yet"), std::string::npos) << run.err;
    // No picture may be left behind that could pass for a preview of the shelf.
    EXPECT_FALSE(fixture::exists(home + "/room.png"));
}

// What qfsetup says when it refuses reaches a German parent in German: each
// answer differs from the English one.
TEST(CommandLine, RefusalsInTheParentsLanguage) {
    const std::string home = fixture::scratch("cli-german"), shelf = home + "/shelf", none = home + "/none";
    // One entry in slot 1, for the commands below that need a slot in use; slots further on are
    // still empty when they start.
    ASSERT_EQ(qfsetupRun(home, {"--shelf", shelf, "add", "--command", "true", "--title", "Kite"}).status, 0);
    // A well formed desktop entry that opens an address instead of starting a program, so add
    // cannot put it on the shelf.
    fixture::write(home + "/link.desktop", "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.org/\n");
    fixture::write(home + "/note.txt", "not a picture, not a sound\n");
    // A recording longer than the room plays: 11 s of a quiet 8 kHz hum.
    std::string wav = "RIFF";
    // Appends the lowest bytes of v, smallest first, as WAV files want them: put(8000, 4) adds 40
    // 1F 00 00.
    auto put = [&wav](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    // Eleven seconds at 8000 samples a second are 88000 samples. At 2 bytes each that makes 176000
    // bytes of sound, and 176036 for the size after RIFF.
    const uint32_t samples = 11 * 8000;
    put(36 + samples * 2, 4);
    wav += "WAVEfmt ";
    // The format chunk: 16 bytes long, plain PCM, one channel, 8000 samples and 16000 bytes a
    // second, 2 bytes a sample, 16 bits.
    put(16, 4), put(1, 2), put(1, 2), put(8000, 4), put(16000, 4), put(2, 2), put(16, 2);
    wav += "data";
    put(samples * 2, 4);
    // Eight samples at 500, then eight at FE0C, which is -500 in 16 bits: a square wave that
    // repeats 500 times a second.
    for (uint32_t i = 0; i < samples; ++i) put(i % 16 < 8 ? 500 : 0xFE0C, 2);
    fixture::write(home + "/long.wav", wav);
    // Not all of these fail; some are ordinary answers that must be translated as well. The order
    // matters, since they share one shelf: the corner is set in one command and reported by the
    // next, and the added entries stay for those that follow.
    const std::vector<std::vector<std::string>> refusals = {
        {"--child", "no-such-account-here", "list"},
        {"time"},
        {"autologin"},
        {"--shelf", "@", "remove", "1"},  // @: a folder of each run's own, made by it
        {"--shelf", shelf, "move", "1", "7"},
        {"--shelf", shelf, "add", "no-such-program-here"},
        {"--shelf", shelf, "add", "--way-out", "--password", "pw", "--slot", "9"},
        {"--shelf", none, "check"},
        {"--shelf", none, "preview", home + "/room.png"},
        {"--shelf", shelf, "list"},
        {"--shelf", shelf, "door", "corner", "1", "bottom-left"},
        {"--shelf", shelf, "door"},  // and the corner not top-right
        {"--shelf", shelf, "door", "off", "1"},
        {"--shelf", shelf, "door", "corner", "1"},
        {"--shelf", shelf, "allow", "1", "/usr/bin/true"},
        {"--shelf", shelf, "allow", "1", "--none"},
        {"--shelf", shelf, "allow", "1", "no-such-program-here"},
        {"--shelf", shelf, "allow", "5"},
        {"--shelf", shelf, "voice", "5"},
        {"--shelf", shelf, "add", "--command", "true", "--title", "Kite"},  // its icon's note
        {"--shelf", shelf, "add", home + "/link.desktop"},
        // No entry of that name: taken as a command in every language.
        {"--shelf", "@", "add", "true"},
        {"--shelf", shelf, "add", "--command", "true", "--title", "K", "--icon", home + "/note.txt"},
        {"--shelf", shelf, "add", "--command", "true", "--title", "K", "--icon", "no-such-icon-here"},
        {"--shelf", shelf, "voice", "1", home + "/long.wav"},
        {"--shelf", shelf, "voice", "1", home + "/note.txt"},
    };
    const char* lang = std::getenv("LANG");
    const std::string langWas = lang ? lang : "";
    setenv("LANG", "C.UTF-8", 1);
    int run = 0;
    // Takes a copy of the arguments, so the @ stays in the table and the English and the German
    // run get separate new folders. In a shared one the second run would meet what the first had
    // made.
    auto withOwnFolder = [&](std::vector<std::string> args) {
        for (std::string& a : args)
            if (a == "@") a = home + "/made" + std::to_string(++run);
        return args;
    };
    for (const std::vector<std::string>& args : refusals) {
        // The variable may still be de from the round before, so it is cleared ahead of the
        // English run.
        unsetenv("LANGUAGE");
        const Outcome english = qfsetupRun(home, withOwnFolder(args));
        setenv("LANGUAGE", "de", 1);
        const Outcome german = qfsetupRun(home, withOwnFolder(args));
        // The language may change the words but not the outcome.
        EXPECT_EQ(german.status, english.status) << args.back();
        // Line by line: one message left in English among translated ones shows.
        std::istringstream englishLines(english.out + english.err), germanLines(german.out + german.err);
        std::string e, g;
        int lines = 0;
        // Lines are compared in pairs until the shorter answer ends.
        while (std::getline(englishLines, e) && std::getline(germanLines, g)) {
            ++lines;
            EXPECT_NE(g, e) << args.back() << ": still English";
        }
        // Without this a command that said nothing in one of the languages would pass with no line
        // compared.
        EXPECT_GT(lines, 0) << args.back();
    }
    // A system call's failure: the line differs by the system's own words
    // alone unless ours are translated too.
    setenv("LANGUAGE", "de", 1);
    // /dev/null is no folder, so nothing can be made beneath it and the system call fails for any
    // user.
    const Outcome failed = qfsetupRun(home, {"--shelf", "/dev/null/shelf", "add", "--command", "true", "--title", "K"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("/dev/null/shelf"), std::string::npos) << failed.err;
    // The path must be named, but the English word from qfsetup's own part of the message must be
    // gone.
    EXPECT_EQ(failed.err.find("cannot"), std::string::npos) << failed.err;
    unsetenv("LANGUAGE");
    if (lang)
        setenv("LANG", langWas.c_str(), 1);
    else
        unsetenv("LANG");
}

}  // namespace
