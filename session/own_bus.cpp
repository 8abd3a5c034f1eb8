#include "session/own_bus.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

bool noSessionBus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return false;
    // Where libdbus and GIO look when no address is given.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat st;
    return !(runtime && *runtime && stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode));
}

bool OwnBus::start(std::string& why) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        why = std::strerror(errno);
        return false;
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        why = std::strerror(errno);
        close(out[0]);
        close(out[1]);
        return false;
    }
    if (pid == 0) {
        // Ends with the loop, even when the loop is killed.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(1);
        // Its own group, so a Ctrl+C in the terminal reaches the loop, which ends it.
        setpgid(0, 0);
        const int fd = dup(out[1]);  // without close-on-exec
        if (fd < 0) _exit(127);
        const std::string print = "--print-address=" + std::to_string(fd);
        execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile", print.c_str(), nullptr);
        _exit(127);
    }
    close(out[1]);
    pid_ = pid;
    std::string address;
    pollfd wait = {out[0], POLLIN, 0};
    // The address ends with a newline; a daemon that cannot start closes the pipe.
    while (address.find('\n') == std::string::npos && poll(&wait, 1, 10000) > 0) {
        char buffer[256];
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        address.append(buffer, static_cast<size_t>(got));
    }
    close(out[0]);
    const size_t end = address.find('\n');
    if (end == std::string::npos || end == 0) {
        why = "dbus-daemon gave no address";
        return false;
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", address.substr(0, end).c_str(), 1);
    return true;
}

OwnBus::~OwnBus() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {}
}
