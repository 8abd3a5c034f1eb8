// A private folder in memory for the fuzz targets: each input becomes a file
// there, so the loaders read it exactly as they read a parent's file.
#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fuzzfolder {

inline char folder[64] = "/dev/shm/funhaven-fuzz-XXXXXX";
inline char file[128];
inline int startFolder = -1;

inline void removeFolder() {
    unlink(file);
    rmdir(folder);
}

// Makes the folder and names the input file in it. The fuzzer's own paths
// are relative to the starting folder, so that stays the current one.
inline void make(const char* name) {
    if (!mkdtemp(folder) && !mkdtemp(std::strcpy(folder, "/tmp/funhaven-fuzz-XXXXXX"))) {
        std::perror("mkdtemp");
        std::abort();
    }
    std::snprintf(file, sizeof file, "%s/%s", folder, name);
    std::atexit(removeFolder);
    startFolder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (startFolder < 0) std::abort();
}

// Runs a loader that reads from the current folder inside the private
// folder, and comes back to the starting one.
template <typename Load>
auto loadInFolder(Load load) {
    if (chdir(folder) != 0) std::abort();
    const auto result = load();
    if (fchdir(startFolder) != 0) std::abort();
    return result;
}

inline void writeInput(const uint8_t* data, size_t size) {
    const int fd = open(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) std::abort();
    while (size > 0) {
        const ssize_t put = write(fd, data, size);
        if (put <= 0) std::abort();
        data += put;
        size -= static_cast<size_t>(put);
    }
    close(fd);
}

// The bytes a text-mode read gives: a carriage return before a line feed
// is dropped and a Ctrl-Z byte ends the file. Returns the new length.
inline size_t textModeBytes(const uint8_t* data, size_t size, uint8_t* out) {
    size_t n = 0;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 26) break;
        if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n') continue;
        out[n++] = data[i];
    }
    return n;
}

}  // namespace fuzzfolder
