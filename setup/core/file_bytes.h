// Whole files as bytes, for the small files of a shelf: read at once, and
// written at once, so that a reader never sees half of one.
#pragma once
#include <sys/types.h>

#include <string>

#include "setup/core/result.h"

namespace qfsetup {

// false when the file cannot be read or is not a regular file (errno says why).
bool readWholeFile(const std::string& path, std::string& bytes);

// Writes all of bytes to fd, again after an interruption; false with errno
// set when it cannot.
bool writeAll(int fd, const std::string& bytes);

// A new file beside name (".qfsetup-NAME.new" in its folder) holding bytes
// whole and synced, with mode whatever the umask: its name, for a rename
// over name, or why not, naming shownAs. name is relative to folderFd
// (AT_FDCWD: the working folder) or absolute.
Result<std::string> writeBeside(int folderFd, const std::string& name, const std::string& bytes, mode_t mode,
                                const std::string& shownAs);
// writeBeside, then renamed over name: a link in its place is replaced,
// never followed; on a refusal name is as it was.
Done replaceFileAt(int folderFd, const std::string& name, const std::string& bytes, mode_t mode,
                   const std::string& shownAs);
Done replaceFile(const std::string& path, const std::string& bytes, mode_t mode = 0644);

}  // namespace qfsetup
