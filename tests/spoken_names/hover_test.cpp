// The hover rule as the child meets it: scripted pointer paths through the
// whole room, each with the sounds it starts and stops.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "launcher/funroom.h"
#include "launcher/spoken_names.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_sound.h"
#include "shelf/file_names.h"
#include "tests/runner/run_scenario.h"

namespace {

// Slots 0 and 1 have a sound file beside their icon, slots 2-29 have none,
// slots 30-39 are empty.
std::string shelfWithSounds(const std::string& name) {
    const std::string folder = freshFolder(name);
    mkdir((folder + "/ICONS").c_str(), 0755);
    std::string list;
    for (int i = 0; i < 30; ++i) {
        const std::string id = i == 0 ? "A" : i == 1 ? "B" : "N" + std::to_string(i);
        list += "APPS/" + id + " " + id + ".RUN * Title_" + id + " ICONS/" + id + ".ICO\r\n";
        writeFile(folder + "/ICONS/" + id + ".ICO", std::string(1024, 'b'));
    }
    writeFile(folder + "/ICONS/A.WAV", "a sound");
    writeFile(folder + "/ICONS/B.WAV", "b sound");
    writeFile(folder + "/QF_HAVEN.DAT", list);
    return folder;
}

int quietForTest = 0;  // set while a test itself asks for quiet

struct SoundRun {
    int status = -1;
    std::string log;
};

// The room in a child process; hands back its status and its sound record.
SoundRun runForSounds(const std::string& folder, const std::string& scenario) {
    SoundRun run;
    int channel[2];
    if (pipe(channel) != 0) return run;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // A quiet session around the tests must not make them silent; the
        // switch has its own tests.
        if (!quietForTest) unsetenv("FUNHAVEN_QUIET");
        headlessReset();
        if (!headlessLoadScenario(scenario.c_str(), nullptr) || chdir(folder.c_str()) != 0) _exit(3);
        const int status = funroomMain();
        const std::string out = std::to_string(status) + "\n" + headlessSoundLog();
        if (write(channel[1], out.data(), out.size()) != static_cast<ssize_t>(out.size())) _exit(4);
        _exit(0);
    }
    close(channel[1]);
    std::string got;
    char buffer[4096];
    ssize_t n;
    while ((n = read(channel[0], buffer, sizeof buffer)) > 0) got.append(buffer, static_cast<size_t>(n));
    close(channel[0]);
    int waitStatus = 0;
    waitpid(child, &waitStatus, 0);
    EXPECT_TRUE(WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == 0) << "the room did not finish";
    const size_t line = got.find('\n');
    if (line == std::string::npos) return run;
    run.status = std::stoi(got.substr(0, line));
    run.log = got.substr(line + 1);
    return run;
}

struct Heard {
    double time;
    std::string what;  // "start PATH", "silent PATH" or "stop"
};

std::vector<Heard> parseLog(const std::string& log) {
    std::vector<Heard> heard;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t space = line.find(' ');
        heard.push_back({std::stod(line.substr(0, space)), line.substr(space + 1)});
    }
    return heard;
}

struct PathCase {
    const char* name;
    const char* scenario;
    int status;
    std::vector<Heard> heard;
};
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

// Pointer spots: slot 0 at (60,150), slot 1 at (93,150), slot 2 at
// (126,150), empty slot 35 at (222,270), the floor at (300,400). The room
// starts with the pointer on slot 28 and is closed at 6 s.
const PathCase pathCases[] = {
    {"RestOnASlot", "at 1 move 60 150\n", 0, {{1.5, "start ICONS/A.WAV"}, {2.5, "stop"}}},
    {"PassOverSlots", "at 1 move 60 150\nat 1.2 move 93 150\nat 1.4 move 126 150\nat 1.6 move 300 400\n", 0, {}},
    {"RestOnAnEmptySlot", "at 1 move 222 270\n", 0, {}},
    {"RestWithoutASoundFile", "at 1 move 126 150\n", 0, {{1.5, "silent ICONS/N2.WAV"}}},
    {"RestThenClick", "at 1 move 60 150\nat 1.7 click 60 150\n", 40, {{1.5, "start ICONS/A.WAV"}, {1.7, "stop"}}},
    {"ClickOnTheWallStops",
     "at 1 move 60 150\nat 1.7 move 300 400\nat 1.8 click 300 400\n",
     0,
     {{1.5, "start ICONS/A.WAV"}, {1.8, "stop"}}},
    {"RestThenKeyStopsAndKeepsTheSlotQuiet",
     "at 1 move 60 150\nat 1.7 type a\nat 3 move 61 151\n",
     0,
     {{1.5, "start ICONS/A.WAV"}, {1.7, "stop"}}},
    {"KeyBeforeTheRestKeepsTheSlotQuiet", "at 1 move 60 150\nat 1.2 type a\n", 0, {}},
    {"MoveToAnotherSlotStops",
     "at 1 move 60 150\nat 1.8 move 93 150\n",
     0,
     {{1.5, "start ICONS/A.WAV"}, {1.8, "stop"}, {2.3, "start ICONS/B.WAV"}, {3.3, "stop"}}},
    {"LeaveAndComeBack",
     "at 1 move 60 150\nat 3 move 300 400\nat 4 move 60 150\n",
     0,
     {{1.5, "start ICONS/A.WAV"}, {2.5, "stop"}, {4.5, "start ICONS/A.WAV"}, {5.5, "stop"}}},
    {"LeavingForTheWallLetsTheSoundFinish",
     "at 1 move 60 150\nat 1.7 move 300 400\n",
     0,
     {{1.5, "start ICONS/A.WAV"}, {2.5, "stop"}}},
    {"PointerWhereTheRoomPutItIsNoRest", "", 0, {}},
    {"MovingWithinTheSlotIsStillARest",
     "at 1 move 50 135\nat 1.3 move 75 165\n",
     0,
     {{1.5, "start ICONS/A.WAV"}, {2.5, "stop"}}},
};

class HoverPaths : public ::testing::TestWithParam<PathCase> {
  protected:
    // The room closes at 6 s; SETTINGS go before the case's scenario.
    void expectHeard(const std::string& folder, const std::string& settings) {
        const PathCase& c = GetParam();
        const SoundRun run = runForSounds(shelfWithSounds(folder), settings + "limit 6\n" + c.scenario);
        EXPECT_EQ(run.status, c.status);
        const std::vector<Heard> heard = parseLog(run.log);
        ASSERT_EQ(heard.size(), c.heard.size()) << run.log;
        for (size_t i = 0; i < heard.size(); ++i) {
            EXPECT_EQ(heard[i].what, c.heard[i].what) << run.log;
            EXPECT_NEAR(heard[i].time, c.heard[i].time, 0.025) << run.log;
        }
    }
};

TEST_P(HoverPaths, StartAndStopTheSoundsThePathCallsFor) { expectHeard("hover", ""); }

// A host that sleeps between events wakes for the rest and the sound's end.
TEST_P(HoverPaths, TheSameWhenTheRoomSleepsBetweenEvents) { expectHeard("hover-sleep", "sleep\n"); }

INSTANTIATE_TEST_SUITE_P(Table, HoverPaths, ::testing::ValuesIn(pathCases),
                         [](const ::testing::TestParamInfo<PathCase>& param) { return param.param.name; });

// A shelf copied from a DOS machine finds its sounds as it finds its icons.
TEST(SoundFile, IsFoundAsADosListNamesIt) {
    const std::string folder = freshFolder("dos-names");
    mkdir((folder + "/icons").c_str(), 0755);
    writeFile(folder + "/icons/kite.ico", std::string(1024, 'c'));
    writeFile(folder + "/icons/kite.wav", "a sound");
    writeFile(folder + "/QF_HAVEN.DAT", "APPS\\KITE KITE.RUN * Kite ICONS\\KITE.ICO\r\n");
    const std::vector<Heard> heard = parseLog(runForSounds(folder, "limit 3\nat 1 move 60 150\n").log);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard[0].what, "start icons/kite.wav");
}

TEST(ParentsSwitch, SoundOffFileOrQuietKeepsTheRoomSilent) {
    const std::string off = shelfWithSounds("sound-off");
    writeFile(off + "/SOUND.OFF", "");
    EXPECT_EQ(runForSounds(off, "limit 3\nat 1 move 60 150\n").log, "");
    const std::string lower = shelfWithSounds("sound-off-dos");
    writeFile(lower + "/sound.off", "");
    EXPECT_EQ(runForSounds(lower, "limit 3\nat 1 move 60 150\n").log, "");
    quietForTest = 1;
    setenv("FUNHAVEN_QUIET", "1", 1);
    EXPECT_EQ(runForSounds(shelfWithSounds("quiet"), "limit 3\nat 1 move 60 150\n").log, "");
    setenv("FUNHAVEN_QUIET", "0", 1);
    EXPECT_NE(runForSounds(shelfWithSounds("not-quiet"), "limit 3\nat 1 move 60 150\n").log, "");
    unsetenv("FUNHAVEN_QUIET");
    quietForTest = 0;
}

// Spoken names change no pixel and no timing: the same paths, silent and
// not, end alike; the idle time still counts only movement.
TEST(ParentsSwitch, SoundChangesNoPixelAndNoTiming) {
    const std::string scenarios[] = {
        "at 1 move 60 150\nat 1.7 move 93 150\n",
        "at 1 move 60 150\nat 1.7 type a\nat 2 click 93 150\n",
    };
    for (const std::string& scenario : scenarios) {
        unsetenv("FUNHAVEN_QUIET");
        const RoomRun spoken = runRoom(shelfWithSounds("spoken"), scenario);
        setenv("FUNHAVEN_QUIET", "1", 1);
        const RoomRun quiet = runRoom(shelfWithSounds("silent"), scenario);
        EXPECT_EQ(spoken.status, quiet.status) << scenario;
        EXPECT_EQ(spoken.endTime, quiet.endTime) << scenario;
        EXPECT_EQ(spoken.presents, quiet.presents) << scenario;
        EXPECT_TRUE(spoken.frame == quiet.frame) << scenario;
    }
    unsetenv("FUNHAVEN_QUIET");
}

// A host that sleeps between events must be woken when a rest or a sound
// ends; nothing is due while the pointer is off the shelf or on a slot
// that has had its turn.
TEST(HoverRule, NamesTheNextTimeAPassHasSomethingToDo) {
    HoverState hover;
    resetHover(&hover);
    EXPECT_EQ(hoverPass(&hover, -1, 0, 0, 1.0), hoverNothing);
    EXPECT_EQ(hoverNextDeadline(&hover), 0);
    EXPECT_EQ(hoverPass(&hover, 3, 1, 0, 2.0), hoverNothing);
    EXPECT_DOUBLE_EQ(hoverNextDeadline(&hover), 2.5);
    EXPECT_EQ(hoverPass(&hover, 3, 1, 0, 2.5), 3);
    hoverSoundStarted(&hover, 2.5, 0.75);
    EXPECT_DOUBLE_EQ(hoverNextDeadline(&hover), 3.25);
    EXPECT_EQ(hoverPass(&hover, 3, 1, 0, 3.25), hoverStop);
    EXPECT_EQ(hoverNextDeadline(&hover), 0);
    EXPECT_EQ(hoverPass(&hover, 4, 0, 0, 4.0), hoverNothing);
    EXPECT_EQ(hoverNextDeadline(&hover), 0);
}

TEST(SoundFile, IsTheIconPathWithWavForItsExtension) {
    const struct {
        const char* icon;
        const char* sound;
    } cases[] = {
        {"ICONS/KITE.ICO", "ICONS/KITE.WAV"}, {"kite", "kite.WAV"},           {"ICONS\\KITE.ICO", "ICONS\\KITE.WAV"},
        {"a.b/KITE", "a.b/KITE.WAV"},         {"a.b\\KITE", "a.b\\KITE.WAV"}, {"X.TAR.ICO", "X.TAR.WAV"},
    };
    for (const auto& c : cases) {
        char out[300];
        ASSERT_EQ(soundFileOf(c.icon, out, sizeof out), 1) << c.icon;
        EXPECT_STREQ(out, c.sound);
    }
    char small[9];
    EXPECT_EQ(soundFileOf("ABCD.ICO", small, sizeof small), 1);
    EXPECT_EQ(soundFileOf("ABCDE.ICO", small, sizeof small), 0);
}

}  // namespace
