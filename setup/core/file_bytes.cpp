/*
 * Reads and writes whole files through file descriptors. A replacement goes from replaceFile
 * through replaceFileAt to writeBeside, which fills a temporary file that is then renamed over the
 * name. Errors travel in errno, so it is saved before each cleanup call that could change it.
 */
#include "setup/core/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "setup/core/failure.h"
#include "setup/core/i18n.h"

namespace qfsetup {

bool readWholeFile(const std::string& path, std::string& bytes) {
    // Only regular files: a FIFO or a device in a shelf must not block.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    // Checked on the open descriptor, so the file tested is the one read.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EINVAL;
        return false;
    }
    std::string out;
    char buffer[8192];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int why = errno;
            close(fd);
            errno = why;
            return false;
        }
        if (got == 0) break;
        out.append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    // Handed over only after the end of the file is reached; on a failure the caller's string is
    // unchanged.
    bytes = std::move(out);
    return true;
}

bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked: if 4 of 10 go out, the next round sends 6 from
        // offset 4.
        const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            // A write of 0 bytes sets no errno, so one is supplied for the message.
            if (put == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(put);
    }
    return true;
}

Result<std::string> writeBeside(int folderFd, const std::string& name, const std::string& bytes, mode_t mode,
                                const std::string& shownAs) {
    const size_t slash = name.rfind('/');
    const size_t base = slash == std::string::npos ? 0 : slash + 1;
    // "games/a.txt" has its slash at 5, so base is 6 and the result is "games/.qfsetup-a.txt.new".
    // Staying in the same folder keeps the rename within one file system.
    const std::string temporary = name.substr(0, base) + ".qfsetup-" + name.substr(base) + ".new";
    // One left by a writer that was killed; the shelf's lock keeps two away.
    unlinkat(folderFd, temporary.c_str(), 0);
    const int fd = openat(folderFd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) return refuse(cannot(N_("cannot write %s"), shownAs));
    // fsync comes before any rename, so that a crash does not leave the name on a file with
    // missing contents.
    bool ok = writeAll(fd, bytes) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
    int why = errno;
    // close can report a late write error; it counts only if nothing failed earlier, so the first
    // cause is the one shown.
    if (close(fd) != 0 && ok) {
        ok = false;
        why = errno;
    }
    if (!ok) {
        unlinkat(folderFd, temporary.c_str(), 0);
        errno = why;
        return refuse(cannot(N_("cannot write %s"), shownAs));
    }
    return temporary;
}

Done replaceFileAt(int folderFd, const std::string& name, const std::string& bytes, mode_t mode,
                   const std::string& shownAs) {
    const Result<std::string> temporary = writeBeside(folderFd, name, bytes, mode, shownAs);
    if (!temporary) return refuse(temporary.why());
    // The old file keeps its name until this succeeds; on failure only the temporary is removed.
    if (renameat(folderFd, temporary->c_str(), folderFd, name.c_str()) != 0) {
        const int why = errno;
        unlinkat(folderFd, temporary->c_str(), 0);
        errno = why;
        return refuse(cannot(N_("cannot write %s"), shownAs));
    }
    return {};
}

Done replaceFile(const std::string& path, const std::string& bytes, mode_t mode) {
    return replaceFileAt(AT_FDCWD, path, bytes, mode, path);
}

}  // namespace qfsetup
