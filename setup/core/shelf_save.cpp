/*
 * Writes a shelf back to its folder so that a failure on the way leaves the old list in force, and
 * keeps two runs of qfsetup from changing it at once. lockShelf takes the lock and then loads, and
 * the caller edits the shelf and passes it to saveShelf while the lock is still held. saveShelf
 * checks the entries, compares the list with what was read, stages new files beside the old ones,
 * renames them with the list last, and then deletes what only the old list owned.
 */
#include "setup/core/shelf_save.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <set>
#include <thread>

#include "setup/core/failure.h"
#include "setup/core/file_bytes.h"
#include "setup/core/i18n.h"
#include "setup/core/shelf_edit.h"
#include "setup/core/shelf_icon.h"
#include "shelf/argument_file.h"
#include "shelf/door_files.h"
#include "shelf/file_names.h"
#include "shelf/shelf_folder.h"

namespace qfsetup {

namespace {

std::string failure(const char* what, const std::string& path) { return cannot(what, path); }

// A folder its group may write in (a child's shelf, 2775, group funhaven):
// what is made in it is the group's to change too, whatever the umask.
bool groupWrites(const std::string& folder) {
    struct stat st {};
    // A folder that cannot be examined counts as not group-writable, which leads to the narrower
    // mode 0644.
    return stat(folder.c_str(), &st) == 0 && (st.st_mode & S_IWGRP) != 0;
}

std::string parentOf(const std::string& path) { return path.substr(0, path.find_last_of('/')); }

mode_t fileMode(const std::string& folder) { return groupWrites(folder) ? 0664 : 0644; }

// An empty string means success, here and in stage and entryProblem; anything else is the message
// to show.
std::string makeFolders(const std::string& path) {
    std::string failed;
    if (makeFolderPath(path, 0755, &failed, true)) return {};
    return failure(
        failed == path && errno == ENOTDIR ? N_("cannot use the folder %s") : N_("cannot make the folder %s"), failed);
}

// Syncing the folder puts the renames themselves on disk; syncing a file does not cover its name.
bool syncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
}

// A file written beside its final name, not yet in place.
struct Staged {
    std::string finalPath, tempPath;
};

// The temporary file lies in the same folder as the final one, so the later rename stays on one
// file system and replaces the old file in one step. staged is filled in only on success.
std::string stage(const std::string& path, const std::string& bytes, Staged& staged) {
    std::string problem = makeFolders(parentOf(path));
    if (!problem.empty()) return problem;
    // Others must read the shelf: the child's session reads the shared one.
    const Result<std::string> temporary = writeBeside(AT_FDCWD, path, bytes, fileMode(parentOf(path)), path);
    if (!temporary) return temporary.why();
    staged = Staged{path, *temporary};
    return {};
}

std::string entryProblem(const Entry& e) {
    const std::string* fields[5] = {&e.folder, &e.program, &e.password, &e.title, &e.iconFile};
    for (size_t f = 0; f < 5; ++f) {
        std::string problem = listTokenProblem(f, *fields[f]);
        if (!problem.empty()) return problem;
    }
    return {};
}

// The files qfsetup owns for the entries of a list.
std::set<std::string> ownedFiles(const std::vector<Entry>& entries) {
    std::set<std::string> files;
    for (const Entry& e : entries) {
        // Entries fresh from parseList have no id yet, so it is worked out from the icon file's
        // name.
        const std::string id = e.id.empty() ? ownIconId(e.iconFile) : e.id;
        if (id.empty()) continue;
        files.insert(ownIconFile(id));
        files.insert(soundFileFor(ownIconFile(id)));
        // Program files are listed only when folder and program match the id, so a hand-written
        // program with an icon of qfsetup's is not deleted with its entry.
        if (ownProgramId(e.folder, e.program) == id) {
            files.insert(e.folder + "/" + e.program);
            files.insert(doorOffFileFor(e.folder + "/" + e.program));
            files.insert(doorCornerFileFor(e.folder + "/" + e.program));
        }
    }
    return files;
}

}  // namespace

ShelfLock::ShelfLock(int descriptor) : descriptor_(descriptor) {}
// A descriptor of -1 means no lock is held. The moved-from object gets it, so the descriptor is
// closed once and the lock lasts as long as its new owner.
ShelfLock::ShelfLock(ShelfLock&& other) noexcept : descriptor_(other.descriptor_) { other.descriptor_ = -1; }
ShelfLock& ShelfLock::operator=(ShelfLock&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) close(descriptor_);
        descriptor_ = other.descriptor_;
        other.descriptor_ = -1;
    }
    return *this;
}
// Closing the descriptor releases the lock. The lock file stays, as deleting it could let two runs
// lock different files of the same name.
ShelfLock::~ShelfLock() {
    if (descriptor_ >= 0) close(descriptor_);
}

Result<ShelfLock> ShelfLock::acquire(const std::string& folder, int waitSeconds) {
    if (std::string problem = makeFolders(folder); !problem.empty()) return refuse(problem);
    const std::string path = folder + "/.qfsetup.lock";
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, fileMode(folder));
    if (fd < 0) return refuse(failure(N_("cannot lock the shelf with %s"), path));
    // Past the umask, so the other grown-ups of a shared shelf can lock it too.
    struct stat st {};
    // Only the owner, or root, may change the mode, so others skip this and use the file as it is.
    if (fstat(fd, &st) == 0 && st.st_uid == geteuid()) fchmod(fd, fileMode(folder));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(waitSeconds);
    // The lock is tried without blocking, because a blocking flock has no time limit. With
    // waitSeconds 0 it is tried once; with 2 it is tried about every 50 ms for two seconds.
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            // The message is made before close, which may overwrite errno.
            const std::string why = failure(N_("cannot lock the shelf with %s"), path);
            close(fd);
            return refuse(why);
        }
        if (std::chrono::steady_clock::now() >= until) {
            close(fd);
            return refuse(printed(_("another qfsetup is changing the shelf in %s; try again when it has finished"),
                                  folder.c_str()));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return ShelfLock(fd);
}

Result<LockedShelf> lockShelf(const std::string& folder, int waitSeconds) {
    Result<ShelfLock> lock = ShelfLock::acquire(folder, waitSeconds);
    if (!lock) return refuse(lock.why());
    // Loading comes after locking, so no other qfsetup that takes the lock can save between this
    // read and the caller's save. If loading is refused, lock goes out of scope and is released.
    Result<Shelf> shelf = loadShelf(folder);
    if (!shelf) return refuse(shelf.why());
    return LockedShelf{std::move(*lock), std::move(*shelf)};
}

Done saveShelf(Shelf& shelf, const ShelfLock&) {
    if (shelf.entries.size() > static_cast<size_t>(maxEntries))
        return refuse(printed(_("the shelf holds %d entries; the room has room for %d"),
                              static_cast<int>(shelf.entries.size()), static_cast<int>(maxEntries)));
    std::set<std::string> ids;
    for (size_t i = 0; i < shelf.entries.size(); ++i) {
        const Entry& e = shelf.entries[i];
        std::string problem = entryProblem(e);
        // Two entries with one id would share their file names, and one would overwrite the
        // other's files.
        if (problem.empty() && !e.id.empty() && !ids.insert(e.id).second)
            problem = printed(_("its id %s is used twice"), e.id.c_str());
        if (problem.empty() && !e.command.empty()) problem = checkCommand(e.command).why();
        if (!problem.empty()) return refuse(printed(_("slot %d: %s"), static_cast<int>(i + 1), problem.c_str()));
    }
    const std::string folder = shelf.folder;
    const std::string listPath = listFilePath(folder);
    std::string current;
    const bool exists = readWholeFile(listPath, current);
    // Only a missing list may pass as none; on any other error, going on could replace a list that
    // was never seen.
    if (!exists && errno != ENOENT) return refuse(failure(N_("cannot read %s"), listPath));
    if (exists != shelf.listExisted || (exists && current != shelf.listOnDisk))
        return refuse(printed(_("the list in %s was changed by another program since it was read; nothing was written"),
                              folder.c_str()));

    // Everything new is written beside the old files first; only when all
    // of it is on disk do the renames put it in place, the list last.
    std::map<std::string, std::string> files;
    for (const Entry& e : shelf.entries) {
        // A sound is written even for an entry without an id; its icon and argument file are not,
        // as those files are not qfsetup's.
        if (e.sound) files[soundFileFor(e.iconFile)] = *e.sound;
        if (e.id.empty()) continue;
        if (!e.command.empty() && ownProgramId(e.folder, e.program) == e.id)
            files[e.folder + "/" + e.program] = formatArgumentFile(e.command);
        if (e.icon) files[e.iconFile] = formatIconFile(*e.icon);
    }
    // Files that already hold the right bytes are dropped and so not rewritten.
    for (auto it = files.begin(); it != files.end();) {
        std::string old;
        if (readWholeFile(folder + "/" + it->first, old) && old == it->second)
            it = files.erase(it);
        else
            ++it;
    }
    const std::string newList = formatList(shelf.entries);
    std::vector<Staged> staged;
    auto discard = [&] {
        for (const Staged& s : staged) unlink(s.tempPath.c_str());
    };
    auto put = [&](const std::string& path, const std::string& bytes) {
        Staged s;
        const std::string problem = stage(path, bytes, s);
        // A failed stage leaves tempPath empty, so discard unlinks just the files that were really
        // made.
        if (!s.tempPath.empty()) staged.push_back(s);
        return problem;
    };
    for (const auto& [relative, bytes] : files) {
        const std::string problem = put(folder + "/" + relative, bytes);
        if (!problem.empty()) {
            discard();
            return refuse(problem + "; nothing was changed");
        }
    }
    // The backup is staged right before the list, which makes the list the last rename. It holds
    // the bytes compared above; without an old list there is none.
    std::string problem = exists ? put(listPath + ".bak", current) : std::string();
    if (problem.empty()) problem = put(listPath, newList);
    if (!problem.empty()) {
        discard();
        return refuse(problem + "; nothing was changed");
    }
    std::set<std::string> folders;
    // With two files, the backup and the list staged, a failure at index 1 leaves file 0 in place,
    // removes temporaries 1 to 3, and the old list still stands.
    for (size_t i = 0; i < staged.size(); ++i) {
        if (rename(staged[i].tempPath.c_str(), staged[i].finalPath.c_str()) != 0) {
            const std::string why = failure(N_("cannot put %s in place"), staged[i].finalPath);
            for (size_t j = i; j < staged.size(); ++j) unlink(staged[j].tempPath.c_str());
            return refuse(why);
        }
        folders.insert(parentOf(staged[i].finalPath));
    }
    for (const std::string& f : folders) syncFolder(f);

    // What only the old list used goes.
    const std::set<std::string> keep = ownedFiles(shelf.entries);
    // Old files go only now that the new list is in place; deleted earlier, they could be missing
    // while the old list still named them.
    for (const std::string& old : ownedFiles(parseList(current, nullptr))) {
        if (keep.count(old)) continue;
        // A failure is ignored, since sounds and door files are listed by name whether or not they
        // exist.
        unlink((folder + "/" + old).c_str());
        // rmdir fails on a folder that still holds something, so the program's folder goes with
        // its last file and stays if other files are in it.
        if (old.compare(0, 5, "APPS/") == 0) rmdir((folder + "/" + parentOf(old)).c_str());
    }
    // The shelf now matches the disk, so it can be edited and saved again without loading it anew.
    shelf.listOnDisk = newList;
    shelf.listExisted = true;
    int line = 1;
    // formatList writes one line for each entry, so line and slot number now agree, even for
    // entries that ran over several lines before.
    for (Entry& e : shelf.entries) e.line = line++;
    shelf.readProblems.clear();
    return {};
}

}  // namespace qfsetup
