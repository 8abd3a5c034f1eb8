// funhaven-watch: keeps one program of the session running (the window
// manager) for as long as the session lives, and ends it with the session.
// It sleeps until something ends: the program, the session, or the watch
// itself being told to stop. Nothing wakes it while the session rests.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/signalfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "session/session_log.h"
#include "shelf/process_id.h"
#include "shelf/shelf_folder.h"

namespace {

constexpr const char* usage =
    "Usage: funhaven-watch [--x-display] SESSION_PID COMMAND [ARG...]\n"
    "Runs COMMAND while the process SESSION_PID lives, starts it again at once\n"
    "whenever it ends, and ends it when that process ends. Gives up after five\n"
    "ends in a row that each came within two seconds of its start.\n"
    "\n"
    "  --x-display   also gives up once the X display ($DISPLAY) no longer\n"
    "                answers: the session is ending\n";

// Ends in a row, each this soon after its start, after which the program is
// given up.
constexpr int quickEndsToGiveUp = 5;
constexpr auto quickEnd = std::chrono::seconds(2);
// A program told to end that is still there this much later is killed.
constexpr int killAfterMs = 3000;

// Through the system call: glibc 2.36's header declares it without C linkage.
int pidfdOpen(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }

bool displayAnswers() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    XCloseDisplay(display);
    return true;
}

std::string describe(int status) {
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(WEXITSTATUS(status));
}

bool readable(int fd) {
    pollfd one{fd, POLLIN, 0};
    return poll(&one, 1, 0) > 0;
}

pid_t start(const std::vector<char*>& command, const sigset_t& before) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    sigprocmask(SIG_SETMASK, &before, nullptr);
    const int nothing = open("/dev/null", O_RDWR);
    if (nothing >= 0) {
        dup2(nothing, STDIN_FILENO);
        dup2(nothing, STDOUT_FILENO);
        dup2(nothing, STDERR_FILENO);
        if (nothing > STDERR_FILENO) close(nothing);
    }
    execvp(command[0], command.data());
    _exit(127);
}

// SIGTERM, and SIGKILL for one still there later; reaped either way.
void end(pid_t pid, int pidFd) {
    kill(pid, SIGTERM);
    pollfd gone{pidFd, POLLIN, 0};
    if (poll(&gone, 1, killAfterMs) == 0) kill(pid, SIGKILL);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {}
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    bool xDisplay = false;
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("funhaven-watch %s\n", FUNHAVEN_VERSION);
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--x-display") == 0) {
        xDisplay = true;
        ++first;
    }
    pid_t session = 0;
    if (argc - first < 2 || !parseProcessId(argv[first], session)) {
        std::fputs(usage, stderr);
        return 2;
    }
    std::vector<char*> command(argv + first + 1, argv + argc);
    command.push_back(nullptr);
    const std::string name = command[0];
    const std::string shortName = name.substr(name.rfind('/') + 1);

    const SessionLog log(logFilePath(currentEnvironment()), "funhaven-watch");
    const int sessionFd = pidfdOpen(session);
    if (sessionFd < 0) {
        // A session already over needs nothing watched.
        if (errno == ESRCH) return 0;
        reportFailure("cannot watch the session", std::strerror(errno));
        return 1;
    }
    // Told to stop (the session's process group at a logout), the watch ends
    // the program first.
    sigset_t stops, before;
    sigemptyset(&stops);
    for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&stops, s);
    sigprocmask(SIG_BLOCK, &stops, &before);
    const int stopFd = signalfd(-1, &stops, SFD_CLOEXEC);
    if (stopFd < 0) {
        reportFailure("no signal descriptor", std::strerror(errno));
        return 1;
    }
    fcntl(sessionFd, F_SETFD, FD_CLOEXEC);

    int quick = 0;
    for (;;) {
        if (readable(sessionFd)) return 0;
        const auto startedAt = std::chrono::steady_clock::now();
        const pid_t pid = start(command, before);
        if (pid < 0) {
            log.write("cannot start " + shortName + ": " + std::strerror(errno));
            return 1;
        }
        // Our own child, unreaped: its pidfd can always be had.
        const int pidFd = pidfdOpen(pid);
        if (pidFd < 0) {
            log.write("cannot watch " + shortName + ": " + std::strerror(errno));
            end(pid, -1);
            return 1;
        }
        pollfd watched[3] = {{sessionFd, POLLIN, 0}, {stopFd, POLLIN, 0}, {pidFd, POLLIN, 0}};
        while (poll(watched, 3, -1) < 0 && errno == EINTR) {}
        if (watched[0].revents != 0 || watched[1].revents != 0) {
            // The session is over: so is its program.
            end(pid, pidFd);
            return 0;
        }
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        close(pidFd);
        if (readable(sessionFd)) return 0;
        // A display that is gone is a session that is ending.
        if (xDisplay && !displayAnswers()) return 0;
        quick = std::chrono::steady_clock::now() - startedAt <= quickEnd ? quick + 1 : 0;
        if (quick >= quickEndsToGiveUp) {
            log.write(shortName + " ended " + std::to_string(quick) + " times in a row right after its start (" +
                      describe(status) + "); not started again");
            return 1;
        }
        log.write(shortName + " ended (" + describe(status) + "); started again");
    }
}
