#include "session/wall/wall.h"

#include <fcntl.h>
#include <linux/landlock.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Raw system calls: glibc has no wrappers for them.
long createRuleset(const landlock_ruleset_attr* attr, size_t size, unsigned flags) {
    return syscall(SYS_landlock_create_ruleset, attr, size, flags);
}

struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) close(fd);
    }
};

}  // namespace

int landlockVersion() {
    const long version = createRuleset(nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    return version > 0 ? static_cast<int>(version) : 0;
}

std::string raiseWall(const std::set<std::string>& allowed) {
    landlock_ruleset_attr attr{};
    attr.handled_access_fs = LANDLOCK_ACCESS_FS_EXECUTE;
    const Fd ruleset{static_cast<int>(createRuleset(&attr, sizeof attr, 0))};
    if (ruleset.fd < 0) return std::string("no Landlock ruleset: ") + std::strerror(errno);
    for (const std::string& path : allowed) {
        // The rule holds the file itself, whatever name reaches it later.
        const Fd file{open(path.c_str(), O_PATH | O_CLOEXEC)};
        if (file.fd < 0) continue;  // gone since the list was made: nothing to allow
        landlock_path_beneath_attr rule{};
        rule.allowed_access = LANDLOCK_ACCESS_FS_EXECUTE;
        rule.parent_fd = file.fd;
        if (syscall(SYS_landlock_add_rule, ruleset.fd, LANDLOCK_RULE_PATH_BENEATH, &rule, 0) != 0)
            return "cannot allow " + path + ": " + std::strerror(errno);
    }
    // Landlock asks for it, and setuid programs (sudo, su) gain nothing behind the wall.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return std::string("no_new_privs: ") + std::strerror(errno);
    if (syscall(SYS_landlock_restrict_self, ruleset.fd, 0) != 0)
        return std::string("landlock_restrict_self: ") + std::strerror(errno);
    return {};
}
