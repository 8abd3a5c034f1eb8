/*
 * Stores the door's two switches as marker files. Since a marker means off, both setters hand !on
 * to setMarker, and a shelf with no markers has its doors on.
 */
#include "setup/door_home.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "shelf/door_files.h"

namespace qfsetup {

namespace {

// The door is off while the file is there: an empty file, made or removed.
bool setMarker(const std::string& path, bool present, std::string& error) {
    if (!present) {
        // A file that is already gone counts as success, so switching on twice is no error.
        if (unlink(path.c_str()) == 0 || errno == ENOENT) return true;
        error = "cannot remove " + path + ": " + std::strerror(errno);
        return false;
    }
    // An existing marker is opened and left as it is, so switching off twice works too. O_NOFOLLOW
    // makes the call fail if the marker's name is a symbolic link, instead of creating or opening
    // a file elsewhere.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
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
    if (entry.isWayOut()) return "the grown-ups' way out runs no program, so it has no door";
    const std::string marker = entryDoorOffFile(shelf.folder, entry.folder, entry.program);
    // An empty marker path means there is nothing to put the switch beside, and setMarker must not
    // get it.
    if (marker.empty())
        return "its program file " + entry.folder + "/" + entry.program + " is not there, so the door cannot be set";
    std::string error;
    return setMarker(marker, !on, error) ? std::string() : error;
}

}  // namespace qfsetup
