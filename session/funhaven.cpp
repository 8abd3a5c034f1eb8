// funhaven: the child's session. Runs the room on the shelf again and
// again and acts on how it ended.
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "platform/failure.h"
#include "session/door_companion.h"
#include "session/door_setting.h"
#include "session/entry_plan.h"
#include "session/grownups_page.h"
#include "session/job.h"
#include "session/own_bus.h"
#include "session/room_status.h"
#include "session/session_log.h"
#include "session/shelf_guard.h"
#include "shelf/program_path.h"
#include "shelf/shelf_folder.h"
#include "shelf/shelf_list.h"

namespace {

// Faults in a row after which the room is not started again.
constexpr int maxFaultsInRow = 4;

constexpr const char* usage =
    "Usage: funhaven [--shelf DIR] [--quiet] [--session]\n"
    "The child's session: shows the room with the programs on the shelf in DIR,\n"
    "runs the one the child picks, and shows the room again when it has ended.\n"
    "The grown-up's COMMAND.COM entry ends the session.\n"
    "\n"
    "  --shelf DIR   the shelf folder (default: /var/lib/funhaven/shelves/LOGIN,\n"
    "                else $FUNHAVEN_SHELF, else $XDG_CONFIG_HOME/funhaven, else\n"
    "                the first funhaven folder in $XDG_CONFIG_DIRS)\n"
    "  --quiet       the room does not speak the names of the icons\n"
    "  --session     run as the child's login session (funhaven-session says so):\n"
    "                a shelf with nothing on it, or one this account could\n"
    "                change, shows a page for the grown-ups\n"
    "  --help        this text\n"
    "  --version     the version\n"
    "\n"
    "Problems are logged to $XDG_STATE_HOME/funhaven/funhaven.log.\n";

// Links are followed, so a link to a folder counts as one; a path that stat cannot reach does not.
bool isFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A program ended by signal 11 after 2.34 seconds gives "was ended by signal 11 after 2.3 s".
std::string describeJobEnd(const JobEnd& end) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", end.seconds);
    std::string text = end.signalled ? "was ended by signal " + std::to_string(end.code)
                                     : "ended with status " + std::to_string(end.code);
    return text + " after " + seconds + " s";
}

// The room's own words on a fault, on one line.
std::string roomWords(const std::string& output) {
    std::string words;
    for (char c : output) {
        if (c == '\n' || c == '\t' || c == '\r') c = ' ';
        // A space is kept only after a word, so leading blanks vanish and runs shrink to one: a
        // line end and then "no   display" becomes "no display".
        if (c != ' ' || (!words.empty() && words.back() != ' ')) words += c;
        if (words.size() >= 200) break;
    }
    while (!words.empty() && words.back() == ' ') words.pop_back();
    return words.empty() ? "" : ": \"" + words + "\"";
}

// Sleeps in steps of 50 ms, 20 to the second, so pause(1) takes 20 steps and a stop is noticed
// after the current step, not after the whole wait.
void pause(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 20) && !stopRequested(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// The page's sentence when the session's user can change the shelf, logged
// once a session; empty when the shelf is safe to run from.
std::string refusedShelf(const std::string& folder, const SessionLog& log) {
    // Outlives the call because the loop asks again before each room: a reason that stays the same
    // is logged once, a different one is logged anew.
    static std::string lastLogged;
    const std::string why = shelfChangeable(folder);
    if (why.empty()) return {};
    if (why != lastLogged)
        log.write("the shelf " + folder + " is refused: " + why + ", so a child could change it; nothing on it is run");
    lastLogged = why;
    return "Its shelf " + folder + " is refused: this account can change it (" + why + "), so nothing on it is run.";
}

// Why the session's user could change the program a job runs (empty: cannot).
std::string programChangeable(const JobSpec& job) {
    // Needs a plan whose program name is not empty. A name without a leading slash is looked at
    // below the job's folder: /games/paint and run.sh give /games/paint/run.sh.
    const std::string& program = job.argv.front();
    return shelfChangeable(program.front() == '/' ? program : job.folder + "/" + program);
}

}  // namespace

// Reads the options, settles the shelf folder, then loops: show the room, judge its end with
// nextStep, run what was picked, show the room again. The list is read afresh in each round, so an
// edited shelf shows up when the room comes back. Returns 0 when the session ended or was told to
// stop, 1 when the room kept failing, 2 for bad arguments or a shelf folder that is neither there
// nor can be made.
int main(int argc, char** argv) {
    std::optional<std::string> shelfOption;
    bool sessionMode = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("funhaven %s\n", FUNHAVEN_VERSION);
            return 0;
        }
        if (arg == "--quiet") {
            // The room and everything it starts read this.
            setenv("FUNHAVEN_QUIET", "1", 1);
            continue;
        }
        if (arg == "--session") {
            sessionMode = true;
            continue;
        }
        if (arg == "--shelf") {
            shelfOption = i + 1 < argc ? argv[++i] : "";
        } else if (arg.rfind("--shelf=", 0) == 0) {
            shelfOption = arg.substr(8);
        } else {
            reportProblem(("unknown argument '" + arg + "'").c_str());
            std::fputs(usage, stderr);
            return 2;
        }
        // Only the two --shelf branches get this far, so the option holds a value; "--shelf=" and
        // a last "--shelf" without a folder both arrive as empty text.
        if (shelfOption->empty()) {
            reportProblem("--shelf needs a folder");
            return 2;
        }
    }

    const Environment env = currentEnvironment();
    const SessionLog log(logFilePath(env));
    const ShelfChoice shelf = chooseShelfFolder(shelfOption, env, isFolder);
    if (!isFolder(shelf.folder) && !(shelf.mayCreate && makeFolderPath(shelf.folder, 0755))) {
        log.write("the shelf folder " + shelf.folder + " is not there; nothing to show");
        return 2;
    }
    const std::string home = homeFolder(env);
    // funroom and tumbler are installed next to funhaven.
    const std::string own = ownFolder();
    const std::string helpers = own.empty() ? "." : own;
    // The session brings its own bus; a loop started by hand may have none.
    OwnBus bus;
    std::string noBus;
    if (!sessionMode && noSessionBus() && !bus.start(noBus)) log.write("no session bus for the programs: " + noBus);
    // From here on a stop signal sets the flag that the loop and pause test, so a running job is
    // wound up before funhaven returns.
    installStopHandlers();
    log.write("started on the shelf " + shelf.folder);

    int faultsInRow = 0;
    while (!stopRequested()) {
        // A child's session takes nothing from a shelf the child could change.
        const std::string refused = sessionMode && !shelfOption ? refusedShelf(shelf.folder, log) : "";
        // The list as the room is about to read it.
        const auto list = refused.empty() ? readShelfList(shelf.folder) : std::nullopt;
        JobSpec room;
        room.argv = {helpers + "/funroom"};
        // A child's session on its own shelf, empty or refused: the page for the grown-ups.
        const bool grownupsPage = sessionMode && !shelfOption && !list;
        if (grownupsPage) {
            // The account's own folder, with no list of its own, stands in
            // only when the child's shelf is missing: that is the cause.
            const std::string childFolder = childShelfFolder(env, sessionLogin());
            // The last condition reads the list again because a refused shelf left it unread
            // above: a refused folder that does hold a list is reported as refused, not as a
            // missing child's shelf. With no refusal, the missing list is already known.
            const bool noChildShelf = !childFolder.empty() && !isFolder(childFolder) &&
                                      shelf.folder == xdgFolder(env, "XDG_CONFIG_HOME", ".config") + "/funhaven" &&
                                      (refused.empty() || !readShelfList(shelf.folder));
            // The order matters: a missing child's shelf is the cause behind the other two, so it
            // is named first.
            const std::string why = noChildShelf      ? noChildShelfReason(childFolder)
                                    : refused.empty() ? emptyShelfReason(shelf.folder)
                                                      : refused;
            room.argv = grownupsPageCommand(room.argv[0], sessionLogin(), why);
            if (refused.empty()) log.write("the shelf " + shelf.folder + " has no list: showing the grown-ups' page");
            if (noChildShelf) log.write("the child's shelf " + childFolder + " does not exist");
        }
        // A refused shelf is not entered either; the page runs from the root folder.
        room.folder = refused.empty() ? shelf.folder : "/";
        // The farewell and the words logged on a fault are both taken from this output.
        room.captureOutput = true;
        const JobEnd ran = runJob(room);
        // A stop also ends the room, so it is tested first; otherwise that end could be counted
        // and logged as a fault.
        if (stopRequested()) break;
        RoomEnd end;
        end.started = ran.started;
        end.signalled = ran.signalled;
        end.code = ran.code;
        end.farewell = saysFarewell(ran.output);
        end.entries = list ? static_cast<int>(list->size()) : 0;
        const NextStep step = nextStep(end);
        if (step == NextStep::fault) {
            ++faultsInRow;
            log.write("the room " + describeRoomEnd(end) + (ran.started ? roomWords(ran.output) : ": " + ran.error));
            // With a limit of 4, the first three faults each wait a second and try again; the
            // fourth ends the session without a wait.
            if (faultsInRow >= maxFaultsInRow) {
                log.write("the room failed " + std::to_string(faultsInRow) + " times in a row; ending the session");
                return 1;
            }
            pause(1);
            continue;
        }
        // Only faults in a row count: after three faults, one room that ends properly starts the
        // count from zero.
        faultsInRow = 0;
        if (step == NextStep::endSession) {
            log.write(grownupsPage    ? "the session was logged out from the grown-ups' page"
                      : end.code == 0 ? "the session ended after the room's welcome text"
                                      : "the session ended through the grown-ups' entry");
            return 0;
        }
        if (step == NextStep::runTumbler) {
            JobSpec clown;
            clown.argv = {helpers + "/tumbler"};
            clown.folder = shelf.folder;
            const JobEnd played = runJob(clown);
            if (!played.started) {
                log.write("the clown: " + played.error);
            } else if ((played.signalled || played.code != 0) && !stopRequested()) {
                // An end brought about by a stop is not the clown's failure, so it is left out of
                // the log.
                log.write("the clown " + describeJobEnd(played));
            }
            continue;
        }
        // The index is looked up in the list read before the room ran, not in a new reading: an
        // edit made meanwhile could move another program to the same place.
        const int index = entryIndex(end.code);
        const std::string name = describeEntry(list, index);
        EntryPlan plan = planEntry(shelf.folder, list, index, home);
        if (auto* nothing = std::get_if<NothingToRun>(&plan)) {
            log.write(name + ": nothing run: " + nothing->why);
            continue;
        }
        // Nor a program the child could rewrite, wherever it lies.
        if (const std::string why = sessionMode && !shelfOption ? programChangeable(std::get<JobSpec>(plan)) : "";
            !why.empty()) {
            log.write(name + ": nothing run: its program can be changed by this account (" + why + ")");
            continue;
        }
        // The door home over the program, unless the parent turned it off.
        const std::string corner = doorCornerOf(shelf.folder, list, index, std::get<JobSpec>(plan).argv.at(0));
        // This only prepares the door; its process is started by runJob once the program runs. The
        // callback refers to the log, and runJob gets a pointer to this object, so both have to
        // outlive that call.
        JobCompanion door =
            doorCompanion(helpers + "/funhaven-door", corner, [&](const std::string& why) { log.write(why); });
        const bool withDoor = doorWanted(shelf.folder, list, index);
        const JobEnd program = runJob(std::get<JobSpec>(plan), withDoor ? &door : nullptr);
        if (!program.started) {
            log.write(name + ": " + program.error);
        } else if ((program.signalled || program.code != 0) && !stopRequested()) {
            log.write(name + ": the program " + describeJobEnd(program));
        }
    }
    // Reached when the loop condition or the break after the room sees the stop flag; the other
    // ways out return directly.
    log.write("told to stop");
    return 0;
}
