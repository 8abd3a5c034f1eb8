/*
 * Keeps the door's settings as small files: a marker whose presence means off, for the shelf or
 * one entry, and a file holding the name of an entry's corner. The paths of an entry's files come
 * from the functions of shelf/door_files.h, and an empty path is turned into a refusal. The
 * setters take no lock themselves; the caller holds the shelf's.
 */
#include "setup/core/door_home.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "setup/core/file_bytes.h"
#include "setup/core/i18n.h"
#include "shelf/door_files.h"

namespace qfsetup {

namespace {

// The door is off while the file is there: an empty file, made or removed.
Done setMarker(const std::string& path, bool present) {
    if (!present) {
        // A marker already gone counts as removed, so turning on twice succeeds.
        if (unlink(path.c_str()) == 0 || errno == ENOENT) return {};
        return refuse(printed(_("cannot remove %s: %s"), path.c_str(), std::strerror(errno)));
    }
    // Without O_EXCL a marker already there is fine too. O_NOFOLLOW makes a link in its place an
    // error, so no file is made elsewhere.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return refuse(printed(_("cannot write %s: %s"), path.c_str(), std::strerror(errno)));
    close(fd);
    return {};
}

}  // namespace

bool shelfDoorOn(const std::string& folder) { return shelfDoorIsOn(folder); }

// The marker means off, hence the negation: on = true removes the file.
Done setShelfDoorOn(const std::string& folder, bool on) { return setMarker(folder + "/" + doorOffShelfFile, !on); }

bool entryDoorOn(const Shelf& shelf, const Entry& entry) {
    return entryDoorIsOn(shelf.folder, entry.folder, entry.program);
}

Done setEntryDoorOn(const Shelf& shelf, const Entry& entry, bool on) {
    if (entry.isWayOut()) return refuse(_("the grown-ups' way out runs no program, so it has no door"));
    const std::string marker = entryDoorOffFile(shelf.folder, entry.folder, entry.program);
    if (marker.empty())
        return refuse(printed(_("its program file %s/%s is not there, so the door cannot be set"), entry.folder.c_str(),
                              entry.program.c_str()));
    return setMarker(marker, !on);
}

DoorCorner entryDoorCornerOf(const Shelf& shelf, const Entry& entry) {
    // The first word of the command, or the program when the command is empty; command[0] must not
    // be read before that test.
    const std::string command = entry.command.empty() ? entry.program : entry.command[0];
    return entryDoorCorner(shelf.folder, entry.folder, entry.program, command);
}

// top-right is written like the others, not expressed by removing the file, so it also wins over a
// corner the program has of its own.
Done setEntryDoorCorner(const Shelf& shelf, const Entry& entry, DoorCorner corner) {
    if (entry.isWayOut()) return refuse(_("the grown-ups' way out runs no program, so it has no door"));
    const std::string file = entryDoorCornerFile(shelf.folder, entry.folder, entry.program);
    if (file.empty())
        return refuse(printed(_("its program file %s/%s is not there, so the door cannot be set"), entry.folder.c_str(),
                              entry.program.c_str()));
    // Written whole beside, then put in place: the session never reads half a name.
    return replaceFile(file, std::string(doorCornerName(corner)) + "\n");
}

}  // namespace qfsetup
