/*
 * Checks how a session gets from the room's exit to a finished program, first as pure functions
 * and then with real files and processes. An exit code becomes a next step and an index into the
 * parsed shelf list, planEntry turns that entry into a JobSpec, and runJob starts it and waits for
 * its processes. The parsing and choosing tests work on strings and stated environments alone,
 * while ShelfOnDisk gives each of its tests a temporary shelf. The job tests fork, signal and
 * measure time, so their delays and limits belong together and should be changed together.
 */
#include <gtest/gtest.h>

#include <chrono>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "session/door_companion.h"
#include "session/entry_plan.h"
#include "session/job.h"
#include "session/room_status.h"
#include "session/session_log.h"
#include "shelf/argument_file.h"
#include "shelf/program_path.h"
#include "shelf/shelf_folder.h"
#include "shelf/shelf_list.h"

namespace {

// ---- What the room's end means ------------------------------------------

TEST(RoomStatus, EveryWayTheRoomEnds) {
    // The last number is the length of the list. An exit code counts down from 40, so code 1 means
    // index 39 and needs 40 entries: with 39 the last index is 38 and the choice is a fault. The
    // farewell outranks a valid choice, as code 36 with five entries would otherwise run index 4.
    // It does not rescue a signalled room or code 255.
    struct Case {
        RoomEnd end;
        NextStep step;
    } cases[] = {
        {{true, false, 40, false, 1}, NextStep::runEntry},
        {{true, false, 1, false, 40}, NextStep::runEntry},
        {{true, false, 2, false, 40}, NextStep::runEntry},
        {{true, false, 1, false, 39}, NextStep::fault},      // no 40th entry: no choice
        {{true, false, 40, false, 0}, NextStep::fault},      // no list
        {{true, false, 36, true, 5}, NextStep::endSession},  // COMMAND.COM granted
        {{true, false, 41, false}, NextStep::runTumbler},
        {{true, false, 0, true}, NextStep::endSession},  // the welcome text, answered
        {{true, false, 0, false}, NextStep::fault},      // no screen, no mouse, or stopped
        {{true, false, 42, false}, NextStep::fault},
        {{true, false, 127, false}, NextStep::fault},
        {{true, false, 255, true}, NextStep::fault},
        {{true, true, 11, false}, NextStep::fault},
        {{true, true, 15, true}, NextStep::fault},
        {{false, false, 0, false}, NextStep::fault},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nextStep(c.end), c.step)
            << "code " << c.end.code << " signalled " << c.end.signalled << " farewell " << c.end.farewell;
    }
    EXPECT_EQ(entryIndex(40), 0);
    EXPECT_EQ(entryIndex(1), 39);
}

// The newlines on both sides belong to the text: the bare sentence is refused. Output in front of
// it does no harm, so the room may have printed its welcome first.
TEST(RoomStatus, FarewellIsTheRoomsExactText) {
    EXPECT_TRUE(saysFarewell("\nThank you for using Quillabee's Funhaven.\n"));
    EXPECT_TRUE(saysFarewell("welcome...\n\nThank you for using Quillabee's Funhaven.\n"));
    EXPECT_FALSE(saysFarewell(""));
    EXPECT_FALSE(saysFarewell("Thank you for using Quillabee's Funhaven."));
    EXPECT_FALSE(saysFarewell("Sorry mouse driver not found"));
}

// ---- The list, read as the room reads it ---------------------------------

TEST(ShelfList, TokensFieldsAndEnds) {
    // Entries are counted in tokens, five to each, and not in lines. Spaces, tabs, CR and LF all
    // separate alike, so the blank line adds no entry, and the password's bytes above 127 must
    // come through unchanged.
    const auto list = parseShelfList("A B * T I\r\nC\tD  \xed\xef T2 I2\n\n  E F");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[1].folder, "C");
    EXPECT_EQ((*list)[1].program, "D");
    EXPECT_EQ((*list)[1].password, "\xed\xef");
    EXPECT_EQ((*list)[1].icon, "I2");
    // A last entry cut short keeps "*" where the room keeps it.
    EXPECT_EQ((*list)[2].program, "F");
    EXPECT_EQ((*list)[2].password, "*");
    EXPECT_EQ((*list)[2].icon, "*");
}

// A token over its limit loses its tail, and the tail must not be taken for the next token. Here
// 120 characters become 99 and the program name becomes 12. Were the rest read on as a token,
// every later field would shift and the second entry would no longer be COMMAND.COM.
TEST(ShelfList, LongTokensAreCutButStayInStep) {
    const std::string folder(120, 'f');
    const auto list = parseShelfList(folder + " PROGRAMNAMEISLONG.EXE * T I\nA COMMAND.COM * T I\n");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].folder, std::string(99, 'f'));
    EXPECT_EQ((*list)[0].program, "PROGRAMNAMEI");
    EXPECT_EQ((*list)[1].program, "COMMAND.COM");
}

TEST(ShelfList, NoListCtrlZAndTheFortyFirstEntry) {
    EXPECT_FALSE(parseShelfList(""));
    EXPECT_FALSE(parseShelfList(" \r\n\t\n"));
    // Ctrl-Z ends the list wherever it stands. The literal is split after \x1a because a hex
    // escape takes in every hex digit that follows, and the A here, like the C below, would become
    // part of it.
    EXPECT_FALSE(
        parseShelfList("\x1a"
                       "A B * T I\n"));
    const auto cut = parseShelfList(
        "A B * T I\n\x1a"
        "C D * T I\n");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->size(), 1u);
    // Of 45 entries 41 are kept, P0 to P40. The last one lies at index 40, which no choice
    // reaches, since codes 40 down to 1 give indexes 0 to 39.
    std::string many;
    for (int i = 0; i < 45; ++i) many += "F P" + std::to_string(i) + " * T I\n";
    const auto full = parseShelfList(many);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->size(), 41u);
    EXPECT_EQ(full->back().program, "P40");
}

// ---- Argument files -------------------------------------------------------

TEST(ArgumentFile, ArgumentsAreTakenAsTheyStand) {
    // Each line after the header is one argument, with no shell between: the empty line stays as
    // an empty argument, and quotes, spaces, $( ) and % codes are plain text.
    const auto result =
        parseArgumentFile("#funhaven-exec 1\ntuxpaint\n--fullscreen\n\n$(touch x) `y` 'q' \"z\" *\n%f %U\n");
    const auto* argv = std::get_if<std::vector<std::string>>(&result);
    ASSERT_NE(argv, nullptr);
    const std::vector<std::string> want = {"tuxpaint", "--fullscreen", "", "$(touch x) `y` 'q' \"z\" *", "%f %U"};
    EXPECT_EQ(*argv, want);
}

TEST(ArgumentFile, WhatIsNotOneAndWhatIsBroken) {
    // The first line decides whether a text is an argument file at all, and it must match to the
    // byte, its newline included. Another number, a CR or a leading space makes it some other kind
    // of file, not a broken one.
    const std::string notOne[] = {"",
                                  "#!/bin/sh\necho\n",
                                  "#funhaven-exec 2\nx\n",
                                  "#funhaven-exec 1\r\nx\r\n",
                                  " #funhaven-exec 1\nx\n",
                                  "#funhaven-exec 1"};
    for (const std::string& text : notOne)
        EXPECT_TRUE(std::holds_alternative<NotArgumentFile>(parseArgumentFile(text))) << text;
    // These have the right header but a bad body: no program, an empty program name, a last line
    // without its newline, or a NUL byte. The length 21 is needed for the NUL: without it the
    // string would end after the x and fail for its missing newline instead.
    const std::string broken[] = {"#funhaven-exec 1\n", "#funhaven-exec 1\n\nx\n", "#funhaven-exec 1\nxeyes",
                                  "#funhaven-exec 1\nxeyes\n-geometry", std::string("#funhaven-exec 1\nx\0y\n", 21)};
    for (const std::string& text : broken)
        EXPECT_TRUE(std::holds_alternative<BadArgumentFile>(parseArgumentFile(text))) << text;
}

// ---- The shelf folder -----------------------------------------------------

TEST(ShelfFolder, ChoiceInOrder) {
    // The folders set lists what exists. The option and FUNHAVEN_SHELF win even though their
    // folders are not in it, while the later places must exist to be chosen. In "rel::/a:/b:/c"
    // the relative and the empty item are passed over, /a has no funhaven folder, and /b comes
    // before /c. Only when nothing is found may the folder be created.
    struct Case {
        const char* what;
        std::optional<std::string> option;
        Environment env;
        std::set<std::string> folders;
        std::string want;
        bool mayCreate;
    } cases[] = {
        {"option first",
         "/opt/s",
         {{"FUNHAVEN_SHELF", "/e"}, {"HOME", "/h"}},
         {"/h/.config/funhaven"},
         "/opt/s",
         false},
        {"then the variable", std::nullopt, {{"FUNHAVEN_SHELF", "/e"}, {"HOME", "/h"}}, {}, "/e", false},
        {"an empty variable is none",
         std::nullopt,
         {{"FUNHAVEN_SHELF", ""}, {"HOME", "/h"}},
         {"/h/.config/funhaven"},
         "/h/.config/funhaven",
         false},
        {"own config folder",
         std::nullopt,
         {{"HOME", "/h"}},
         {"/h/.config/funhaven", "/etc/xdg/funhaven"},
         "/h/.config/funhaven",
         false},
        {"XDG_CONFIG_HOME",
         std::nullopt,
         {{"HOME", "/h"}, {"XDG_CONFIG_HOME", "/c"}},
         {"/c/funhaven"},
         "/c/funhaven",
         false},
        {"a relative XDG_CONFIG_HOME is ignored",
         std::nullopt,
         {{"HOME", "/h"}, {"XDG_CONFIG_HOME", "c"}},
         {"/h/.config/funhaven", "c/funhaven"},
         "/h/.config/funhaven",
         false},
        {"the school's shelf", std::nullopt, {{"HOME", "/h"}}, {"/etc/xdg/funhaven"}, "/etc/xdg/funhaven", false},
        {"first of XDG_CONFIG_DIRS that has one",
         std::nullopt,
         {{"HOME", "/h"}, {"XDG_CONFIG_DIRS", "rel::/a:/b:/c"}},
         {"rel/funhaven", "/b/funhaven", "/c/funhaven"},
         "/b/funhaven",
         false},
        {"nothing yet: own folder, to be made", std::nullopt, {{"HOME", "/h"}}, {}, "/h/.config/funhaven", true},
    };
    for (const Case& c : cases) {
        // Stands in for the disk, so the order can be tested with paths that need not exist on
        // this machine.
        const auto isFolder = [&](const std::string& p) { return c.folders.count(p) > 0; };
        const ShelfChoice got = chooseShelfFolder(c.option, c.env, isFolder);
        EXPECT_EQ(got.folder, c.want) << c.what;
        EXPECT_EQ(got.mayCreate, c.mayCreate) << c.what;
    }
}

// A relative XDG_STATE_HOME counts as unset, just as a relative XDG_CONFIG_HOME does for the
// shelf.
TEST(ShelfFolder, LogFollowsXdgStateHome) {
    EXPECT_EQ(logFilePath({{"HOME", "/h"}}), "/h/.local/state/funhaven/funhaven.log");
    EXPECT_EQ(logFilePath({{"HOME", "/h"}, {"XDG_STATE_HOME", "/s"}}), "/s/funhaven/funhaven.log");
    EXPECT_EQ(logFilePath({{"HOME", "/h"}, {"XDG_STATE_HOME", "s"}}), "/h/.local/state/funhaven/funhaven.log");
}

// ---- Entries on a real shelf ----------------------------------------------

class ShelfOnDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the folder's real name over the X's, so it needs a writable buffer, and
        // the string holds the finished path afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "funhaven-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        shelf = pattern;
    }
    // googletest calls this after a failed assertion too, so the folder is removed either way.
    void TearDown() override { std::system(("rm -rf '" + shelf + "'").c_str()); }
    // Makes the parent folders as needed. The unnamed stream closes at the end of its own
    // statement, so the text is written before chmod, and chmod sets the mode exactly, whatever
    // the umask is.
    void file(const std::string& path, const std::string& text, mode_t mode) {
        std::system(("mkdir -p \"$(dirname '" + shelf + "/" + path + "')\"").c_str());
        std::ofstream(shelf + "/" + path) << text;
        chmod((shelf + "/" + path).c_str(), mode);
    }
    // Plans the first entry of a list given as text. The home folder is only compared as a string
    // by the tests that use this, so it need not exist.
    EntryPlan plan(const std::string& line) { return planEntry(shelf, parseShelfList(line), 0, "/home/child"); }
    std::string shelf;
};

TEST_F(ShelfOnDisk, WhatAnEntryRuns) {
    file("APPS/Paint/PAINT.RUN", "#funhaven-exec 1\nsh\n--fullscreen\n", 0644);
    // A second, shorter name for the entry that puts a folder into its program field:
    // "paint\p.run" has 11 characters and fits the 12 a program name keeps, while
    // "paint\paint.run" has 15 and would be cut.
    file("APPS/Paint/P.RUN", "#funhaven-exec 1\nsh\n--fullscreen\n", 0644);
    file("APPS/GAME/game.sh", "#!/bin/sh\n", 0755);
    file("APPS/GAME/notes.txt", "hello\n", 0644);
    file("APPS/DIR/SUB/x", "", 0644);
    // Argument files run in the home folder, their program found on PATH
    // (then in Debian's folders) before it is run.
    for (const char* line : {"APPS/Paint PAINT.RUN * T I", "apps\\PAINT paint.run * T I", "APPS paint\\p.run * T I"}) {
        // The three spellings must give the same plan: names match without regard to case, a
        // backslash separates folders, and part of the path may stand in the program field.
        const auto got = plan(line);
        const auto* spec = std::get_if<JobSpec>(&got);
        ASSERT_NE(spec, nullptr) << line;
        EXPECT_EQ(spec->argv, (std::vector<std::string>{findProgram("sh", std::getenv("PATH")), "--fullscreen"}))
            << line;
        // The plan holds the full path and not "sh", which is why searchPath is off: the search is
        // already done.
        EXPECT_EQ(spec->argv[0][0], '/');
        EXPECT_EQ(spec->folder, "/home/child");
        EXPECT_FALSE(spec->searchPath);
    }
    // Executables run in their own folder, by their path.
    const auto game = plan("APPS/GAME GAME.SH * T I");
    const auto* spec = std::get_if<JobSpec>(&game);
    ASSERT_NE(spec, nullptr);
    // The entry says GAME.SH, but the plan must carry the name as it is spelled on disk, or a
    // case-sensitive file system would not find it.
    EXPECT_EQ(spec->argv, std::vector<std::string>{shelf + "/APPS/GAME/game.sh"});
    EXPECT_EQ(spec->folder, shelf + "/APPS/GAME");
    EXPECT_FALSE(spec->searchPath);
    // A folder with a leading slash is not put under the shelf. The whole path is one token, so it
    // must hold no white space and stay within 99 characters; under /tmp it has 35.
    const auto absolute = plan(shelf + "/APPS/GAME game.sh * T I");
    ASSERT_TRUE(std::holds_alternative<JobSpec>(absolute));
}

TEST_F(ShelfOnDisk, WhatRunsNothing) {
    file("APPS/GAME/notes.txt", "hello\n", 0644);
    file("APPS/GAME/BROKEN.RUN", "#funhaven-exec 1\nxeyes", 0644);
    file("APPS/DIR/SUB/x", "", 0644);
    file("SHELL/COMMAND.COM", "#!/bin/sh\n", 0755);
    // In order: a missing file, a file neither executable nor an argument file, an argument file
    // without its last newline, a folder, a missing folder, and COMMAND.COM, which is refused
    // although it is there and executable.
    for (const char* line : {"APPS/GAME GONE.EXE * T I", "APPS/GAME notes.txt * T I", "APPS/GAME BROKEN.RUN * T I",
                             "APPS/DIR SUB * T I", "APPS/NONE X * T I", "SHELL COMMAND.COM * T I"}) {
        EXPECT_TRUE(std::holds_alternative<NothingToRun>(plan(line))) << line;
    }
    EXPECT_TRUE(std::holds_alternative<NothingToRun>(planEntry(shelf, std::nullopt, 0, "/h")));
    // Index 1 is one past the end of a list with a single entry, and must give no job instead of
    // reading beyond it.
    EXPECT_TRUE(std::holds_alternative<NothingToRun>(planEntry(shelf, parseShelfList("A B * T I"), 1, "/h")));
}

// ---- Running a program and everything it starts ----------------------------

TEST_F(ShelfOnDisk, AJobLastsUntilItsLastProcess) {
    const std::string done = shelf + "/done";
    // Forked into the background, and handed over to a new session.
    for (const std::string& script :
         {"(sleep 0.3; touch '" + done + "') & exit 0", "setsid sh -c \"sleep 0.3; touch '" + done + "'\" & exit 0"}) {
        // Clears the first round's file, which would otherwise let the second round pass without
        // waiting.
        unlink(done.c_str());
        JobSpec spec;
        spec.argv = {"/bin/sh", "-c", script};
        spec.folder = shelf;
        const JobEnd end = runJob(spec);
        EXPECT_TRUE(end.started);
        // The code is that of the program itself, which exits at once, although the job lasts 0.3
        // s longer for the process left behind.
        EXPECT_EQ(end.code, 0);
        EXPECT_EQ(access(done.c_str(), F_OK), 0) << "the job ended before its last process: " << script;
    }
}

TEST_F(ShelfOnDisk, HowAJobEnds) {
    JobSpec spec;
    // The same spec serves all four runs, so what one sets stays for the next: captureOutput from
    // here on, and searchPath from the third run.
    spec.folder = shelf;
    spec.captureOutput = true;
    spec.argv = {"/bin/sh", "-c", "pwd; exit 3"};
    JobEnd end = runJob(spec);
    EXPECT_TRUE(end.started);
    EXPECT_FALSE(end.signalled);
    EXPECT_EQ(end.code, 3);
    // pwd shows two things at once: the program ran in the folder asked for, and its output was
    // captured whole, with the newline.
    EXPECT_EQ(end.output, shelf + "\n");

    spec.argv = {"/bin/sh", "-c", "kill -SEGV $$"};
    end = runJob(spec);
    EXPECT_TRUE(end.signalled);
    // A signalled job reports the bare signal number, not the 128 plus signal a shell would give.
    EXPECT_EQ(end.code, SIGSEGV);

    spec.argv = {"no-such-program-anywhere"};
    spec.searchPath = true;
    end = runJob(spec);
    EXPECT_FALSE(end.started);
    EXPECT_NE(end.error.find("No such file"), std::string::npos) << end.error;

    // The program exists, so the failure can only come from the folder, and the error has to say
    // so.
    spec.argv = {"/bin/true"};
    spec.folder = shelf + "/missing";
    end = runJob(spec);
    EXPECT_FALSE(end.started);
    EXPECT_NE(end.error.find("cannot enter the folder"), std::string::npos) << end.error;
}

// A companion (the door) that asks at once, or never: asked, the program
// has the grace to end by itself, then SIGTERM, then SIGKILL 3 s later.
TEST_F(ShelfOnDisk, AJobTheDoorAsksToEnd) {
    struct Case {
        const char* script;
        bool asks;
        bool signalled;
        int code;
        double atLeast, below;  // seconds the job takes
    };
    // The grace is 0.5 s. The first program ends in 0.2 s, and its limit of 0.5 shows that the job
    // does not sit out the grace. The second gets SIGTERM at 0.5 s; exec makes the sleep itself
    // the program that dies of it. The third ignores SIGTERM and is killed 3 s later, at 3.5 s.
    // The last is never asked and runs for 0.8 s, past the grace, so a closed channel taken for a
    // request would show as SIGTERM.
    const Case cases[] = {
        {"sleep 0.2", true, false, 0, 0.2, 0.5},
        {"exec sleep 30", true, true, SIGTERM, 0.5, 2.5},
        {"trap '' TERM; while :; do sleep 0.1; done", true, true, SIGKILL, 3.5, 6},
        {"sleep 0.8", false, false, 0, 0.8, 2.5},
    };
    for (const Case& c : cases) {
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        pid_t seenKeeper = 0;
        int stops = 0;
        JobCompanion companion;
        companion.grace = std::chrono::milliseconds(500);
        // Called with the keeper's process id; the descriptor returned is the one the job listens
        // on. The request is already in the pipe by then, so it counts from the very start of the
        // job.
        companion.start = [&](pid_t keeper) {
            seenKeeper = keeper;
            if (c.asks) {
                EXPECT_EQ(write(channel[1], "close\n", 6), 6);
            }
            // With the write end closed the job meets the end of the channel, after "close" or
            // with nothing before it. That end alone must not stop the program.
            close(channel[1]);
            return channel[0];
        };
        // The descriptor remains the companion's to close. The count shows that stop comes exactly
        // once, whether the program ended by itself or was killed.
        companion.stop = [&] {
            ++stops;
            close(channel[0]);
        };
        JobSpec spec;
        spec.argv = {"/bin/sh", "-c", c.script};
        spec.folder = shelf;
        const auto start = std::chrono::steady_clock::now();
        const JobEnd end = runJob(spec, &companion);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        EXPECT_GT(seenKeeper, 0) << c.script;
        EXPECT_EQ(stops, 1) << c.script;
        EXPECT_EQ(end.signalled, c.signalled) << c.script;
        EXPECT_EQ(end.code, c.code) << c.script;
        EXPECT_GE(took.count(), c.atLeast) << c.script;
        EXPECT_LT(took.count(), c.below) << c.script;
    }
}

// A program that ends at once stops its door just after the door was
// started: the stop must reach the door even before the door runs, or
// funhaven waits for it (or kills it 3 s later). Run in a child, so a hang
// fails too.
TEST_F(ShelfOnDisk, ADoorStoppedAsItStartsStillEnds) {
    file("door", "#!/bin/sh\nexec sleep 600\n", 0755);
    // Empties the output buffers first, so the child does not inherit unwritten text that could be
    // printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        installStopHandlers();
        // Whether the stop overtakes the door's start is a matter of timing, so one round proves
        // little; 200 rounds give the race many chances to show.
        for (int i = 0; i < 200; ++i) {
            // A door that had to be killed, or any other problem, fails.
            JobCompanion door = doorCompanion(shelf + "/door", "top-right", [](const std::string&) { _exit(2); });
            if (door.start(getpid()) < 0) _exit(1);
            door.stop();
        }
        _exit(0);
    }
    int status = -1;
    // Looks every 0.1 s, for 60 s at most. When the child has ended, this loop reaps it and keeps
    // its status, and the next waitpid returns -1 and not 0. Only a child still running gives 0
    // there and is killed.
    for (int tenths = 0; tenths < 600 && waitpid(child, &status, WNOHANG) == 0; ++tenths) usleep(100 * 1000);
    if (waitpid(child, &status, WNOHANG) == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "funhaven waited for a door that never ended";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// A stop (SIGTERM to funhaven) ends the job's program at once whenever it
// comes: before the job, while the keeper starts, or once it waits. Nothing
// else wakes the keeper, so a stop it missed would leave it waiting for a
// program that runs a minute. Each run in a child: the stop stays set.
TEST(Job, AStopIsSeenWheneverItComes) {
    // The steps are close together at first because the keeper starts within that time, and 20 ms
    // is meant for a keeper that already waits. With eight rounds each, that makes 88 runs.
    const int delaysUs[] = {-1, 0, 20, 50, 100, 200, 400, 800, 1500, 3000, 20000};  // -1: before the job
    for (int delay : delaysUs) {
        for (int round = 0; round < 8; ++round) {
            std::fflush(nullptr);
            const pid_t child = fork();
            if (child == 0) {
                installStopHandlers();
                if (delay < 0) {
                    raise(SIGTERM);
                } else {
                    sigevent event{};
                    event.sigev_notify = SIGEV_SIGNAL;
                    event.sigev_signo = SIGTERM;
                    timer_t timer{};
                    itimerspec when{};
                    // A zero time would disarm the timer instead of firing it at once, so a delay
                    // of 0 becomes 1 ns. The others are turned from microseconds into nanoseconds
                    // and stay below the one second tv_nsec may hold.
                    when.it_value.tv_nsec = delay == 0 ? 1 : delay * 1000L;
                    // A forked process does not inherit the timer, so SIGTERM goes only to the
                    // process that calls runJob, and the stop has to find its way to the keeper
                    // from there.
                    if (timer_create(CLOCK_MONOTONIC, &event, &timer) != 0 || timer_settime(timer, 0, &when, nullptr))
                        _exit(3);
                }
                JobSpec spec;
                spec.argv = {"/bin/sleep", "60"};
                spec.folder = "/";
                const JobEnd end = runJob(spec);
                // Even a stop that came before the job must show a program that was started and
                // then ended by SIGTERM, not a job that was never begun.
                _exit(end.started && end.signalled && end.code == SIGTERM ? 0 : 1);
            }
            int status = -1;
            // Waits 10 s at most, far less than the 60 s the program sleeps, so a missed stop
            // cannot pass as an ordinary end.
            for (int step = 0; step < 2000 && waitpid(child, &status, WNOHANG) == 0; ++step) usleep(5 * 1000);
            if (waitpid(child, &status, WNOHANG) == 0) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                FAIL() << "a stop " << delay << " us after the job's start was missed";
            }
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "a stop " << delay << " us after the job's start: status " << status;
        }
    }
}

// Context switches of every thread of /proc/WHO: each one a wake-up.
long wakeUps(const std::string& who) {
    // Adds both counters of one status file. The kernel keeps them per thread: a plain process id
    // gives the main thread's, and self/task/ID gives that thread's.
    long total = 0;
    std::ifstream status("/proc/" + who + "/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if ((key == "voluntary_ctxt_switches:" || key == "nonvoluntary_ctxt_switches:") && status >> value)
            total += value;
    }
    return total;
}

// While the program runs and nothing asks, neither the keeper nor funhaven
// (waiting for the program's end and for the door) wakes.
TEST(Job, TheKeeperAndFunhavenSleepWhileTheProgramRuns) {
    // Taken here because this thread is the one that will wait in runJob; inside the sampler
    // gettid would name the sampler.
    const std::string waiter = "self/task/" + std::to_string(gettid());
    long keeperWoke = -1, waiterWoke = -1;
    std::thread sampler;
    int channel[2];
    // Both ends stay open until the job is over. Closing the write end earlier would put an end of
    // file on the channel and wake the waiter that should sleep.
    ASSERT_EQ(pipe(channel), 0);
    JobCompanion companion;
    companion.start = [&](pid_t keeper) {
        sampler = std::thread([&, keeper] {
            // Lets the start pass, whose switches do not count. The second sample comes at about
            // 1.3 s, before the program ends at 1.6 s, so its end does not count either.
            usleep(300 * 1000);  // the program started
            const long keeper0 = wakeUps(std::to_string(keeper)), waiter0 = wakeUps(waiter);
            usleep(1000 * 1000);
            keeperWoke = wakeUps(std::to_string(keeper)) - keeper0;
            waiterWoke = wakeUps(waiter) - waiter0;
        });
        return channel[0];
    };
    companion.stop = [&] {};
    JobSpec spec;
    spec.argv = {"/bin/sleep", "1.6"};
    spec.folder = "/";
    const JobEnd end = runJob(spec, &companion);
    // The join must come before the results are read, as the sampler writes them without a lock.
    // They start at -1, so a sampler that never ran fails the test.
    sampler.join();
    close(channel[0]);
    close(channel[1]);
    EXPECT_EQ(end.code, 0);
    EXPECT_EQ(keeperWoke, 0);
    EXPECT_EQ(waiterWoke, 0);
}

TEST_F(ShelfOnDisk, AFileThatIsNoProgramIsNeverHandedToAShell) {
    // Executable, but with no "#!" line, so the kernel refuses it. execvp would then pass the file
    // to /bin/sh, and the job must report the error instead.
    file("bin/script", "touch '" + shelf + "/ran'\n", 0755);
    JobSpec spec;
    spec.folder = shelf;
    spec.searchPath = true;
    // Copied into a string, since setenv may make the pointer from getenv invalid.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    setenv("PATH", (shelf + "/bin").c_str(), 1);
    spec.argv = {"script"};
    const JobEnd end = runJob(spec);
    // Restored before the checks, so the tests that follow find their programs again.
    setenv("PATH", path.c_str(), 1);
    EXPECT_FALSE(end.started);
    EXPECT_NE(end.error.find("Exec format error"), std::string::npos) << end.error;
    EXPECT_NE(access((shelf + "/ran").c_str(), F_OK), 0);
}

}  // namespace
