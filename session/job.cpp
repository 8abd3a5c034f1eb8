/*
 * Runs a program under a keeper process of its own and reports how it ended. runJob forks the
 * keeper and the keeper forks the program; a failed start comes back over one pipe, the exit
 * status and running time over another, captured output over a third. The keeper stays until it
 * has no children left, so runJob also waits for what the program left behind. A stop signal sets
 * a flag and is passed to the current keeper, which asks the program to end and kills it after
 * three seconds; this needs installStopHandlers to have been called first.
 */
#include "session/job.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "shelf/shelf_folder.h"

extern char** environ;

namespace {

volatile sig_atomic_t stopFlag = 0;
// Zero while there is no keeper to pass a stop on to.
volatile sig_atomic_t keeperPid = 0;

constexpr int stopSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Does only what a signal handler may do. errno is put back because the interrupted code may be
// about to read it.
void onStop(int) {
    stopFlag = 1;
    const int errnoBefore = errno;
    if (keeperPid > 0) kill(keeperPid, SIGTERM);
    errno = errnoBefore;
}

// Sent as raw bytes through a pipe, which works because both ends are forks of the same process.
struct StartError {
    int stage;  // 0 entering the folder, 1 running the program
    int error;
};

struct ProgramEnd {
    int status;
    double seconds;
};

void writeAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t done = write(fd, p, size);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return;
        p += done;
        size -= static_cast<size_t>(done);
    }
}

// Everything until the writers have closed it; false when it held less than size.
bool readAll(int fd, std::string& into) {
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return got == 0;
        into.append(buffer, static_cast<size_t>(got));
    }
}

// execvp without its fall-back of handing a file it cannot run to a shell.
void execSearchingPath(const std::vector<char*>& argv) {
    const char* name = argv[0];
    // A name with a slash is a path already and is not searched for.
    if (std::strchr(name, '/') != nullptr) {
        execve(name, argv.data(), environ);
        return;
    }
    // Relative and empty PATH folders (the current folder) never count.
    const char* path = std::getenv("PATH");
    std::vector<std::string> dirs = splitFolders(path != nullptr ? path : "");
    if (dirs.empty()) dirs = splitFolders("/usr/local/bin:/usr/bin:/bin");
    bool denied = false;
    for (const std::string& dir : dirs) {
        const std::string candidate = dir + "/" + name;
        execve(candidate.c_str(), argv.data(), environ);
        // A file that may not be run does not end the search, since a later folder may hold one
        // that can. Errors that mean "not here" go on too; others, such as a wrong file format,
        // stop at once and keep their errno.
        if (errno == EACCES) {
            denied = true;
        } else if (errno != ENOENT && errno != ENOTDIR && errno != ESTALE && errno != ELOOP && errno != ENAMETOOLONG &&
                   errno != ENODEV && errno != ETIMEDOUT) {
            return;
        }
    }
    // If one folder refused the file and the rest lacked it, the refusal is reported, as it tells
    // more than "not found".
    errno = denied ? EACCES : ENOENT;
}

[[noreturn]] void programMain(const JobSpec& spec, std::vector<char*>& argv, int errorWrite, int outputWrite) {
    // Makes the program the leader of a new process group numbered like its pid, so the keeper can
    // signal the whole group with kill(-program).
    setsid();
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    for (int s : stopSignals) sigaction(s, &plain, nullptr);
    // An ignored signal stays ignored across exec, so without this the program would inherit
    // funhaven's ignored SIGPIPE. The blocked mask is inherited as well and is emptied below.
    sigaction(SIGPIPE, &plain, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (outputWrite >= 0) {
        dup2(outputWrite, STDOUT_FILENO);
        close(outputWrite);
    }
    StartError failure{0, 0};
    if (chdir(spec.folder.c_str()) != 0) {
        failure.error = errno;
    } else {
        failure.stage = 1;
        if (spec.searchPath) {
            execSearchingPath(argv);
        } else {
            execve(argv[0], argv.data(), environ);
        }
        failure.error = errno;
    }
    // Reached only when the start failed. A successful exec closes this pipe unwritten, and runJob
    // takes the empty pipe as a start.
    writeAll(errorWrite, &failure, sizeof failure);
    _exit(127);
}

// Sends SIGNAL to every child of this process.
void signalChildren(int signal) {
    // The kernel lists the pids with spaces between: "812 815 " signals 812, then 815, and ends at
    // the last space. If the list cannot be opened, no one is signalled here.
    const std::string listPath = "/proc/self/task/" + std::to_string(getpid()) + "/children";
    std::string list;
    const int fd = open(listPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        readAll(fd, list);
        close(fd);
    }
    size_t at = 0;
    while (at < list.size()) {
        const size_t end = list.find(' ', at);
        const std::string pid = list.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!pid.empty()) kill(static_cast<pid_t>(std::stol(pid)), signal);
        if (end == std::string::npos) break;
        at = end + 1;
    }
}

[[noreturn]] void keeperMain(const JobSpec& spec, std::vector<char*>& argv, pid_t funhaven, int errorWrite,
                             int statusWrite, int outputWrite) {
    // Orphans of the program are handed to the keeper instead of to init, so it can signal them
    // and wait for them.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    // The keeper sleeps until a child ends or it is told to stop (funhaven
    // stopping, or the door's grace run out), and then ends the program; it
    // never just dies and leaves it behind. The stop signals came blocked
    // from runJob, so one sent before the keeper waits stays pending and
    // ends the wait at once.
    sigset_t woken;
    sigemptyset(&woken);
    for (int s : stopSignals) sigaddset(&woken, s);
    sigaddset(&woken, SIGCHLD);
    sigprocmask(SIG_BLOCK, &woken, nullptr);
    keeperPid = 0;
    // funhaven gone for good: the program goes too.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // Tested after the prctl call: had funhaven died before it, the death signal would never come,
    // and the changed parent is the only sign.
    bool stopping = getppid() != funhaven;
    const auto start = std::chrono::steady_clock::now();
    const pid_t program = fork();
    if (program == 0) programMain(spec, argv, errorWrite, outputWrite);
    // The keeper's own copy has to go, or runJob would wait on this pipe for as long as the keeper
    // lives.
    close(errorWrite);
    if (outputWrite >= 0) close(outputWrite);
    if (program < 0) _exit(126);
    bool told = false, killing = false;
    std::chrono::steady_clock::time_point killAt{};
    for (;;) {
        if (stopping && !told) {
            told = true;
            // The group covers the program's ordinary children. signalChildren adds orphans that
            // left the group, and the program itself if it has not reached its setsid yet.
            kill(-program, SIGTERM);
            signalChildren(SIGTERM);
            killAt = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        }
        if (told && std::chrono::steady_clock::now() >= killAt) killing = true;
        // Again after every end: an orphan handed over since is killed too.
        if (killing) {
            kill(-program, SIGKILL);
            signalChildren(SIGKILL);
        }
        for (;;) {
            int status = 0;
            const pid_t ended = waitpid(-1, &status, WNOHANG);
            if (ended == program) {
                const std::chrono::duration<double> ran = std::chrono::steady_clock::now() - start;
                const ProgramEnd end{status, ran.count()};
                writeAll(statusWrite, &end, sizeof end);
            } else if (ended < 0 && errno == ECHILD) {
                // No child is left, so the keeper's work is done; its exit closes the status pipe,
                // which lets runJob go on.
                _exit(0);
            }
            // Leaves the loop only when no further child has ended: several ends can merge into
            // one SIGCHLD, so one wake-up may have more than one to collect.
            if (ended == 0 || (ended < 0 && errno != EINTR)) break;
        }
        siginfo_t info{};
        int got;
        if (told && !killing) {
            // Once told, the last resort comes on time.
            const auto left =
                std::chrono::duration_cast<std::chrono::nanoseconds>(killAt - std::chrono::steady_clock::now());
            // With 2.5 s left this waits 2 s and 500000000 ns; a time already past becomes zero,
            // and the next round kills.
            const long long ns = left.count() > 0 ? left.count() : 0;
            const timespec wait{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
            got = sigtimedwait(&woken, &info, &wait);
        } else {
            got = sigwaitinfo(&woken, &info);
        }
        // SIGCHLD and a run-out wait need nothing here; the next round collects the ended children
        // or starts killing.
        if (got == SIGTERM || got == SIGINT || got == SIGHUP) stopping = true;
    }
}

}  // namespace

bool stopRequested() { return stopFlag != 0; }

void installStopHandlers() {
    struct sigaction action {};
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    for (int s : stopSignals) sigaction(s, &action, nullptr);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    // Writing to a pipe whose reader has gone then fails with an error instead of ending funhaven.
    sigaction(SIGPIPE, &ignore, nullptr);
}

namespace {

// Reads the program's end from the keeper, and meanwhile listens to the
// companion: once it asks, the keeper is told to stop when the grace has
// run out.
void awaitProgramEnd(int statusFd, pid_t keeper, JobCompanion& companion, int askFd, std::string& programEnd) {
    using Clock = std::chrono::steady_clock;
    bool asked = false, told = false;
    Clock::time_point deadline{};
    for (;;) {
        pollfd watched[2] = {{statusFd, POLLIN, 0}, {askFd, POLLIN, 0}};
        int timeout = -1;
        if (asked && !told) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            // The cast cuts off fractions: 4.7 ms left becomes 4, and the added one makes poll
            // wait 5, past the deadline rather than just short of it.
            timeout = left > 0 ? static_cast<int>(left) + 1 : 0;
        }
        const int ready = poll(watched, askFd >= 0 ? 2 : 1, timeout);
        if (ready < 0 && errno != EINTR) break;
        if (ready > 0 && (watched[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            char buffer[256];
            const ssize_t got = read(statusFd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            // The pipe ends when the keeper does. The program's own record may arrive earlier, and
            // the loop then goes on while orphans still run.
            if (got <= 0) return;
            programEnd.append(buffer, static_cast<size_t>(got));
        }
        if (ready > 0 && askFd >= 0 && (watched[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            char buffer[64];
            const ssize_t got = read(askFd, buffer, sizeof buffer);
            // Only the first request sets the deadline. Later ones are read and dropped, so they
            // neither extend the grace nor keep waking poll.
            if (got > 0 && !asked) {
                asked = true;
                deadline = Clock::now() + companion.grace;
            } else if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) {
                // A closed pipe would be reported on every poll, so it is no longer watched; a
                // deadline already set still holds.
                askFd = -1;  // the companion has gone; the job goes on
            }
        }
        // With a grace of zero, as the door has, the request and the order to stop fall in the
        // same round.
        if (asked && !told && Clock::now() >= deadline) {
            told = true;
            kill(keeper, SIGTERM);
        }
    }
    readAll(statusFd, programEnd);
}

}  // namespace

JobEnd runJob(const JobSpec& spec, JobCompanion* companion) {
    JobEnd result;
    std::vector<std::string> args = spec.argv;
    std::vector<char*> argv;
    // execve wants writable pointers, so they point into the copy in args, which must not change
    // while they are in use.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int errorPipe[2], statusPipe[2], outputPipe[2] = {-1, -1};
    if (pipe2(errorPipe, O_CLOEXEC) != 0) {
        result.error = std::string("no pipe: ") + std::strerror(errno);
        return result;
    }
    if (pipe2(statusPipe, O_CLOEXEC) != 0 || (spec.captureOutput && pipe2(outputPipe, O_CLOEXEC) != 0)) {
        result.error = std::string("no pipe: ") + std::strerror(errno);
        for (int fd : {errorPipe[0], errorPipe[1], statusPipe[0], statusPipe[1]}) close(fd);
        return result;
    }
    const pid_t funhaven = getpid();
    // A stop that comes while the keeper starts waits, blocked, for it: in
    // the keeper until it waits for it, here until keeperPid names it.
    sigset_t stops, before;
    sigemptyset(&stops);
    for (int s : stopSignals) sigaddset(&stops, s);
    sigprocmask(SIG_BLOCK, &stops, &before);
    const pid_t keeper = fork();
    if (keeper == 0) {
        close(errorPipe[0]);
        close(statusPipe[0]);
        if (outputPipe[0] >= 0) close(outputPipe[0]);
        keeperMain(spec, argv, funhaven, errorPipe[1], statusPipe[1], outputPipe[1]);
    }
    // Set before the signals are let through, so a waiting stop finds the keeper to pass itself on
    // to.
    if (keeper > 0) keeperPid = keeper;
    sigprocmask(SIG_SETMASK, &before, nullptr);
    // While funhaven held a write end itself, readAll would never see the end of that pipe.
    close(errorPipe[1]);
    close(statusPipe[1]);
    if (outputPipe[1] >= 0) close(outputPipe[1]);
    if (keeper < 0) {
        result.error = std::string("cannot fork: ") + std::strerror(errno);
        for (int fd : {errorPipe[0], statusPipe[0], outputPipe[0]})
            if (fd >= 0) close(fd);
        return result;
    }
    // A stop that came before the keeper was known.
    if (stopFlag) kill(keeper, SIGTERM);

    std::string startError;
    // Waits until the program has been started or has failed to start, so the companion never
    // joins a program that did not run.
    readAll(errorPipe[0], startError);
    close(errorPipe[0]);
    if (outputPipe[0] >= 0) {
        // Lasts until the last holder of the output closes it; a companion given for a job with
        // captured output would start only after that.
        readAll(outputPipe[0], result.output);
        close(outputPipe[0]);
    }
    std::string programEnd;
    if (companion && startError.empty()) {
        const int askFd = companion->start(keeper);
        awaitProgramEnd(statusPipe[0], keeper, *companion, askFd, programEnd);
        companion->stop();
    } else {
        readAll(statusPipe[0], programEnd);
    }
    close(statusPipe[0]);
    while (waitpid(keeper, nullptr, 0) < 0 && errno == EINTR) {}
    // A later stop must not signal a number that no longer belongs to a keeper.
    keeperPid = 0;

    // A full record means the start failed; an empty pipe means that the program took over.
    if (startError.size() == sizeof(StartError)) {
        StartError failure{};
        std::memcpy(&failure, startError.data(), sizeof failure);
        result.error = (failure.stage == 0 ? "cannot enter the folder " + spec.folder : "cannot run " + spec.argv[0]) +
                       ": " + std::strerror(failure.error);
        return result;
    }
    result.started = true;
    if (programEnd.size() != sizeof(ProgramEnd)) {
        // The keeper itself was killed; the program's end is unknown.
        result.signalled = true;
        result.code = SIGKILL;
        return result;
    }
    ProgramEnd end{};
    std::memcpy(&end, programEnd.data(), sizeof end);
    result.seconds = end.seconds;
    if (WIFSIGNALED(end.status)) {
        result.signalled = true;
        result.code = WTERMSIG(end.status);
    } else {
        result.code = WEXITSTATUS(end.status);
    }
    return result;
}
