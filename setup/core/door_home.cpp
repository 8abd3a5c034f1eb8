#include "setup/core/door_home.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "setup/core/i18n.h"
#include "shelf/door_files.h"

namespace qfsetup {

namespace {

// The door is off while the file is there: an empty file, made or removed.
bool setMarker(const std::string& path, bool present, std::string& error) {
    if (!present) {
        if (unlink(path.c_str()) == 0 || errno == ENOENT) return true;
        error = printed(_("cannot remove %s: %s"), path.c_str(), std::strerror(errno));
        return false;
    }
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = printed(_("cannot write %s: %s"), path.c_str(), std::strerror(errno));
        return false;
    }
    close(fd);
    return true;
}

}  // namespace

bool shelfDoorOn(const std::string& folder) { return shelfDoorIsOn(folder); }

bool setShelfDoorOn(const std::string& folder, bool on, std::string& error) {
    return setMarker(folder + "/" + doorOffShelfFile, !on, error);
}

bool entryDoorOn(const Shelf& shelf, const Entry& entry) {
    return entryDoorIsOn(shelf.folder, entry.folder, entry.program);
}

std::string setEntryDoorOn(const Shelf& shelf, const Entry& entry, bool on) {
    if (entry.isWayOut()) return _("the grown-ups' way out runs no program, so it has no door");
    const std::string marker = entryDoorOffFile(shelf.folder, entry.folder, entry.program);
    if (marker.empty())
        return printed(_("its program file %s/%s is not there, so the door cannot be set"), entry.folder.c_str(),
                       entry.program.c_str());
    std::string error;
    return setMarker(marker, !on, error) ? std::string() : error;
}

DoorCorner entryDoorCornerOf(const Shelf& shelf, const Entry& entry) {
    const std::string command = entry.command.empty() ? entry.program : entry.command[0];
    return entryDoorCorner(shelf.folder, entry.folder, entry.program, command);
}

std::string setEntryDoorCorner(const Shelf& shelf, const Entry& entry, DoorCorner corner) {
    if (entry.isWayOut()) return _("the grown-ups' way out runs no program, so it has no door");
    const std::string file = entryDoorCornerFile(shelf.folder, entry.folder, entry.program);
    if (file.empty())
        return printed(_("its program file %s/%s is not there, so the door cannot be set"), entry.folder.c_str(),
                       entry.program.c_str());
    // Written whole beside, then put in place: the session never reads half a name.
    const std::string part = file + ".new";
    const int fd = open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return printed(_("cannot write %s: %s"), part.c_str(), std::strerror(errno));
    const std::string text = std::string(doorCornerName(corner)) + "\n";
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    const int writeError = errno;
    close(fd);
    if (!written || rename(part.c_str(), file.c_str()) != 0) {
        const std::string why = std::strerror(written ? errno : writeError);
        unlink(part.c_str());
        return printed(_("cannot write %s: %s"), file.c_str(), why.c_str());
    }
    return "";
}

}  // namespace qfsetup
