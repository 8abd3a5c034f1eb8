/*
 * Parses strictly, leaving the caller's pid untouched unless the whole text is accepted.
 */
#include "shelf/process_id.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

bool parseProcessId(const char* text, pid_t& pid) {
    char* end = nullptr;
    // strtol leaves errno alone on success, so an earlier error would make a good number fail.
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value <= 1 || value > std::numeric_limits<pid_t>::max())
        return false;
    pid = static_cast<pid_t>(value);
    return true;
}
