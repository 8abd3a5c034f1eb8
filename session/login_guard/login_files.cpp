#include "session/login_guard/login_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

const char* const asideFolderName = "login-files-put-aside";

const std::vector<std::string>& loginFiles() {
    static const std::vector<std::string> files = {
        // A login shell's (GDM and SDDM start the session through one; su -l).
        ".profile", ".bash_profile", ".bash_login", ".bashrc", ".bash_logout", ".zshenv", ".zprofile", ".zshrc",
        ".zlogin", ".zlogout", ".login", ".logout", ".cshrc", ".tcshrc", ".kshrc", ".mkshrc", ".config/fish",
        // The display managers' X scripts (/etc/X11/Xsession and its parts, GDM's, SDDM's, startx).
        ".xprofile", ".xsessionrc", ".xsession", ".Xsession", ".xinitrc", ".xserverrc", ".xinputrc", ".Xclients",
        ".gnomerc", ".Xresources", ".Xmodmap", ".xmodmaprc", ".Xkbmap",
        // PAM's environment, and the user service manager that pam_systemd starts
        // before the session: its environment, its settings and its units.
        ".pam_environment", ".config/environment.d", ".config/systemd", ".local/share/systemd/user"};
    return files;
}

namespace {

struct Fd {
    int fd = -1;
    explicit Fd(int f = -1) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& o) noexcept : fd(o.fd) { o.fd = -1; }
    Fd& operator=(Fd&& o) noexcept {
        std::swap(fd, o.fd);
        return *this;
    }
    ~Fd() {
        if (fd >= 0) close(fd);
    }
};

Fd openFolder(int at, const std::string& name) {
    return Fd(openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// The folder of this login's files, made when the first one is moved; a
// name of its own for each login.
class Aside {
  public:
    Aside(int home, std::string stamp) : home_(home), stamp_(std::move(stamp)) {}

    const std::string& stamp() const { return stamp_; }

    // The folder inside it that takes the file at relative `path`, made as needed.
    Fd folderFor(const std::string& path, std::string& error) {
        if (!tried_) make();
        if (folder_.fd < 0) {
            error = error_;
            return Fd();
        }
        Fd at(dup(folder_.fd));
        for (size_t start = 0, slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1) {
            const std::string part = path.substr(start, slash - start);
            const bool there = mkdirat(at.fd, part.c_str(), 0700) == 0 || errno == EEXIST;
            Fd next = there ? openFolder(at.fd, part) : Fd();
            if (next.fd < 0) {
                error = std::strerror(errno);
                return Fd();
            }
            at = std::move(next);
        }
        return at;
    }

  private:
    void make() {
        tried_ = true;
        if (mkdirat(home_, asideFolderName, 0700) != 0 && errno != EEXIST) {
            error_ = std::strerror(errno);
            return;
        }
        Fd top = openFolder(home_, asideFolderName);
        const std::string base = stamp_;
        for (int n = 2; top.fd >= 0 && mkdirat(top.fd, stamp_.c_str(), 0700) != 0; ++n) {
            if (errno != EEXIST || n > 100) {
                error_ = std::strerror(errno);
                return;
            }
            stamp_ = base + "-" + std::to_string(n);
        }
        if (top.fd >= 0) folder_ = openFolder(top.fd, stamp_);
        if (folder_.fd < 0) error_ = std::strerror(errno);
    }

    int home_;
    std::string stamp_;
    bool tried_ = false;
    std::string error_;
    Fd folder_;
};

bool renameNew(int fromAt, const std::string& from, int toAt, const std::string& to) {
    return renameat2(fromAt, from.c_str(), toAt, to.c_str(), RENAME_NOREPLACE) == 0;
}

// Moves `name` of folder `at` (the file at relative `path`) aside.
void moveAside(int at, const std::string& name, const std::string& path, Aside& aside, const std::string& shown,
               const std::function<void(const std::string&)>& say) {
    std::string error;
    Fd into = aside.folderFor(path, error);
    const std::string base = path.substr(path.rfind('/') + 1);
    if (into.fd >= 0 && renameNew(at, name, into.fd, base)) {
        say(shown + "/" + path + " put aside as " + shown + "/" + asideFolderName + "/" + aside.stamp() + "/" + path);
        return;
    }
    if (into.fd >= 0) error = std::strerror(errno);
    // Beside itself, under a name nothing reads.
    const std::string renamed = name + ".put-aside-" + aside.stamp();
    if (renameNew(at, name, at, renamed)) {
        say(shown + "/" + path + " put aside as " + shown + "/" + path + ".put-aside-" + aside.stamp() + " (" + shown +
            "/" + asideFolderName + ": " + error + ")");
        return;
    }
    say(shown + "/" + path + " could not be put aside: " + std::strerror(errno));
}

}  // namespace

void putLoginFilesAside(int home, const std::string& shown, const std::string& stamp,
                        const std::function<void(const std::string&)>& say) {
    Aside aside(home, stamp);
    for (const std::string& path : loginFiles()) {
        Fd held;
        int at = home;
        size_t start = 0;
        for (;;) {
            const size_t slash = path.find('/', start);
            const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            const std::string upTo = path.substr(0, slash);
            struct stat st {};
            if (fstatat(at, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno != ENOENT && errno != ENOTDIR)
                    say(shown + "/" + upTo + " could not be looked at: " + std::strerror(errno));
                break;
            }
            // The file itself, or a link on its way that a reader would follow.
            if (slash == std::string::npos || S_ISLNK(st.st_mode)) {
                moveAside(at, part, upTo, aside, shown, say);
                break;
            }
            if (!S_ISDIR(st.st_mode)) break;
            held = openFolder(at, part);
            if (held.fd < 0) {
                say(shown + "/" + upTo + " could not be opened: " + std::strerror(errno));
                break;
            }
            at = held.fd;
            start = slash + 1;
        }
    }
}
