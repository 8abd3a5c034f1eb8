#include "platform/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {

int lowerAscii(int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

int sameIgnoringCase(const char* a, const char* b, size_t bLength) {
    for (size_t i = 0; i < bLength; ++i) {
        if (a[i] == '\0' ||
            lowerAscii(static_cast<unsigned char>(a[i])) != lowerAscii(static_cast<unsigned char>(b[i]))) {
            return 0;
        }
    }
    return a[bLength] == '\0';
}

int isKind(const char* path, int wantFolder) {
    struct stat info;
    if (stat(path, &info) != 0) return 0;
    return wantFolder ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode);
}

// found holds a folder path of length used ("" for the current folder, or
// ending in '/'). Appends the entry of that folder that matches name
// (length bytes) and is of the wanted kind. 1 when one was appended.
int appendMatch(char* found, size_t size, size_t used, const char* name, size_t length, int wantFolder) {
    if (used + length >= size) return 0;
    std::memcpy(found + used, name, length);
    found[used + length] = '\0';
    if (isKind(found, wantFolder)) return 1;  // as written
    found[used] = '\0';
    DIR* folder = opendir(used == 0 ? "." : found);
    if (!folder) return 0;
    char best[256] = "";
    while (const dirent* entry = readdir(folder)) {
        if (!sameIgnoringCase(entry->d_name, name, length)) continue;
        if (best[0] != '\0' && std::strcmp(entry->d_name, best) >= 0) continue;
        std::memcpy(found + used, entry->d_name, length);
        found[used + length] = '\0';
        if (isKind(found, wantFolder)) std::memcpy(best, entry->d_name, length + 1);
        found[used] = '\0';
    }
    closedir(folder);
    if (best[0] == '\0') return 0;
    std::memcpy(found + used, best, length + 1);
    return 1;
}

}  // namespace

int resolveDosPath(const char* written, char* found, size_t size) {
    if (size == 0) return 0;
    found[0] = '\0';
    const size_t length = std::strlen(written);
    if (length == 0 || length >= size) return 0;
    for (size_t i = 0; i <= length; ++i) found[i] = written[i] == '\\' ? '/' : written[i];
    struct stat info;
    if (stat(found, &info) == 0) return 1;
    // Only a name that is not there is looked for; a file that is there but
    // cannot be reached (permissions, a link loop) stays what it is.
    if (errno != ENOENT && errno != ENOTDIR) {
        found[0] = '\0';
        return 0;
    }
    // The walk reads a copy and builds the match, component by component,
    // in found.
    char path[4096];
    if (length >= sizeof path) {
        found[0] = '\0';
        return 0;
    }
    std::memcpy(path, found, length + 1);
    size_t used = 0;
    const char* p = path;
    if (*p == '/') {
        found[0] = '/';
        found[1] = '\0';
        used = 1;
    } else {
        found[0] = '\0';
    }
    while (*p) {
        while (*p == '/') ++p;
        const char* end = p;
        while (*end && *end != '/') ++end;
        const char* next = end;
        while (*next == '/') ++next;
        const int last = *next == '\0';
        const size_t componentLength = static_cast<size_t>(end - p);
        if (componentLength == 0) break;
        if (componentLength >= 256 || !appendMatch(found, size, used, p, componentLength, !last)) {
            found[0] = '\0';
            return 0;
        }
        used += componentLength;
        if (!last) {
            if (used + 1 >= size) {
                found[0] = '\0';
                return 0;
            }
            found[used++] = '/';
            found[used] = '\0';
        }
        p = next;
    }
    return used > 0 && found[used - 1] != '/';
}
