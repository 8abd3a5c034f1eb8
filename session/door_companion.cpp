#include "session/door_companion.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>

namespace {

struct RunningDoor {
    pid_t pid = -1;
    int fd = -1;
};

}  // namespace

JobCompanion doorCompanion(const std::string& door, const std::string& corner,
                           std::function<void(const std::string&)> problem) {
    auto running = std::make_shared<RunningDoor>();
    JobCompanion companion;
    companion.grace = std::chrono::milliseconds(0);
    companion.start = [door, corner, problem, running](pid_t keeper) {
        int channel[2];
        if (pipe2(channel, O_CLOEXEC) != 0) {
            problem(std::string("no pipe for the door: ") + std::strerror(errno));
            return -1;
        }
        const std::string job = std::to_string(keeper);
        // A program that ends at once stops its door just after this fork:
        // a SIGTERM that reached the child before it had let go of
        // funhaven's handlers would be taken for funhaven's own stop and
        // lost, leaving a door that never ends. So the signals wait until
        // the child has plain ones.
        sigset_t stops, before;
        sigemptyset(&stops);
        for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&stops, s);
        sigprocmask(SIG_BLOCK, &stops, &before);
        const pid_t pid = fork();
        if (pid == 0) {
            // The door goes with funhaven, and keeps none of its signals.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            struct sigaction plain {};
            plain.sa_handler = SIG_DFL;
            sigemptyset(&plain.sa_mask);
            for (int s : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) sigaction(s, &plain, nullptr);
            sigprocmask(SIG_SETMASK, &before, nullptr);
            dup2(channel[1], STDOUT_FILENO);
            const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (nothing >= 0) dup2(nothing, STDIN_FILENO);
            execl(door.c_str(), door.c_str(), "--job", job.c_str(), "--corner", corner.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        sigprocmask(SIG_SETMASK, &before, nullptr);
        close(channel[1]);
        if (pid < 0) {
            problem(std::string("cannot start the door: ") + std::strerror(errno));
            close(channel[0]);
            return -1;
        }
        running->pid = pid;
        running->fd = channel[0];
        return channel[0];
    };
    companion.stop = [door, problem, running] {
        if (running->pid > 0) {
            kill(running->pid, SIGTERM);
            int status = 0;
            // A door stuck past its SIGTERM must not hold the session up.
            pid_t ended = 0;
            for (int step = 0; step < 300 && ended == 0; ++step) {
                ended = waitpid(running->pid, &status, WNOHANG);
                if (ended == 0) usleep(10 * 1000);
            }
            if (ended == 0) {
                kill(running->pid, SIGKILL);
                while (waitpid(running->pid, &status, 0) < 0 && errno == EINTR) {}
                problem("the door " + door + " did not end when told to: killed");
            }
            if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
                problem("the door " + door + " ended with status " + std::to_string(WEXITSTATUS(status)));
        }
        if (running->fd >= 0) close(running->fd);
        *running = RunningDoor{};
    };
    return companion;
}
