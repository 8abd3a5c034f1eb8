// funhaven-login-guard: run by PAM (pam_exec) as root when a session opens.
// For a child's account it puts aside the login files of the child's home
// before the display manager's scripts or a login shell read them, which
// would run the child's own commands before the session and its wall. It
// never stands in a login's way: whatever fails is logged, and it ends
// with status 0.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <syslog.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "session/login_guard/login_files.h"
#include "shelf/shelf_folder.h"

namespace {

const char* const usage =
    "Usage: funhaven-login-guard [--shelves DIR]\n"
    "Run by PAM (pam_exec.so) when a session opens (PAM_TYPE open_session) for\n"
    "the account PAM_USER. For a child's account, one with a shelf in DIR (else\n"
    "/var/lib/funhaven/shelves), it moves the files of the home that a login shell\n"
    "or a display manager would read before the child's session (~/.profile,\n"
    "~/.xprofile, ~/.xsessionrc, ~/.pam_environment, ~/.config/environment.d, ...)\n"
    "into ~/login-files-put-aside/DATE, as the account itself, and logs each.\n"
    "Every other account and every other PAM step it leaves alone. It always\n"
    "ends with status 0, so that no login waits on it.\n";

// How long a login waits at most for the home's files (a home on a network
// that does not answer).
constexpr int patienceMs = 10000;

void say(const std::string& line) {
    std::fprintf(stderr, "funhaven-login-guard: %s\n", line.c_str());
    syslog(LOG_NOTICE, "%s", line.c_str());
}

std::string why() { return std::strerror(errno); }

std::string stampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[32] = "login";
    if (localtime_r(&now, &local)) std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    return text;
}

// The work in the child's home, done as the child: root working in a
// folder the child owns could be led anywhere by a link.
[[noreturn]] void guardHome(const std::string& login, const std::string& home, uid_t uid, gid_t gid,
                            const std::string& stamp) {
    if (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0 || setresuid(uid, uid, uid) != 0) {
        say("becoming " + login + " failed: " + why());
        _exit(1);
    }
    uid_t r, e, s;
    if (getresuid(&r, &e, &s) != 0 || r != uid || e != uid || s != uid || setuid(0) == 0) {
        say("becoming " + login + " failed: the rights of root are still there");
        _exit(1);
    }
    // The home as passwd names it, followed as the display manager follows it.
    const int fd = open(home.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        say(login + "'s home " + home + " cannot be opened: " + why());
        _exit(1);
    }
    putLoginFilesAside(fd, "~" + login, stamp, say);
    _exit(0);
}

// The account PAM names, when it is a child's: one with a shelf in the
// children's shelves folder, as funhaven's session knows a child.
bool childAccount(const std::string& login, const std::string& shelves, passwd& account, std::vector<char>& buffer) {
    const std::string shelf = childShelfFolder({{"FUNHAVEN_SHELVES", shelves}}, login);
    struct stat st {};
    if (shelf.empty() || stat(shelf.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    passwd* found = nullptr;
    int error;
    while ((error = getpwnam_r(login.c_str(), &account, buffer.data(), buffer.size(), &found)) == ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (!found) {
        say("looking up the account " + login + " failed: " + (error ? std::strerror(error) : "there is none"));
        return false;
    }
    // Root's own files are never a child's.
    if (account.pw_uid == 0) return false;
    if (!account.pw_dir || account.pw_dir[0] != '/') {
        say(login + " has no home folder: nothing to put aside");
        return false;
    }
    return true;
}

void guard(const std::string& login, const std::string& shelves) {
    passwd account{};
    std::vector<char> buffer(16384);
    if (!childAccount(login, shelves, account, buffer)) return;
    const std::string home = account.pw_dir, stamp = stampNow();
    const pid_t worker = fork();
    if (worker < 0) {
        say("starting the work in " + login + "'s home failed: " + why());
        return;
    }
    if (worker == 0) guardHome(login, home, account.pw_uid, account.pw_gid, stamp);
    for (int waited = 0; waited < patienceMs; waited += 10) {
        int status = 0;
        const pid_t done = waitpid(worker, &status, WNOHANG);
        if (done == worker || (done < 0 && errno != EINTR)) return;
        usleep(10000);
    }
    // Not waited for after the kill either: a process stuck in the file
    // system ends when the file system answers.
    kill(worker, SIGKILL);
    say(login + "'s home " + home + " did not answer within " + std::to_string(patienceMs / 1000) +
        " s: its login files may still be there");
}

}  // namespace

int main(int argc, char** argv) {
    std::string shelves = "/var/lib/funhaven/shelves";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (arg == "--shelves" && i + 1 < argc && argv[i + 1][0] == '/') {
            shelves = argv[++i];
        } else {
            std::fprintf(stderr, "funhaven-login-guard: bad arguments: '%s'\n", arg.c_str());
            std::fputs(usage, stderr);
            return 0;
        }
    }
    // Only what PAM says is taken from the environment, and nothing else of
    // it is left for what this program calls.
    const char* type = std::getenv("PAM_TYPE");
    const char* user = std::getenv("PAM_USER");
    const std::string pamType = type ? type : "", login = user ? user : "";
    clearenv();
    if (pamType != "open_session" || login.empty()) return 0;
    // A caller that ignores its children's ends would leave none to wait for.
    signal(SIGCHLD, SIG_DFL);
    openlog("funhaven-login-guard", LOG_PID, LOG_AUTHPRIV);
    guard(login, shelves);
    return 0;
}
