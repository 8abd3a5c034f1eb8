#include "session/session_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <ctime>

#include "platform/failure.h"

namespace {

constexpr off_t rotateAt = 1 << 20;

}  // namespace

std::string logFilePath(const Environment& env) {
    return xdgFolder(env, "XDG_STATE_HOME", ".local/state") + "/funhaven/funhaven.log";
}

SessionLog::SessionLog(std::string path, std::string who) : path_(std::move(path)), who_(std::move(who)) {
    // The log is the account's own: its folders are private.
    makeFolderPath(path_.substr(0, path_.rfind('/')), 0700);
    struct stat info {};
    if (stat(path_.c_str(), &info) == 0 && info.st_size > rotateAt) std::rename(path_.c_str(), (path_ + ".1").c_str());
}

void SessionLog::write(const std::string& given) const {
    // Names from the list may hold control bytes; none reach a terminal.
    std::string line = given;
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    reportProblem(line.c_str());
    const int fd = open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) return;
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) != nullptr) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &local);
    const std::string text = stamp + (who_.empty() ? "" : who_ + ": ") + line + "\n";
    // One write, so lines of two sessions never mix.
    while (::write(fd, text.data(), text.size()) < 0 && errno == EINTR) {}
    close(fd);
}
