// Everything on disk under a folder, without following links or opening
// anything that is not a plain file: kind, mode, size, modification time,
// and the bytes of plain files or the target of links. Two equal snapshots
// mean nothing was written, added, removed or changed.
#pragma once
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>

using FolderSnapshot = std::map<std::string, std::string>;

inline std::string fileBytes(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return "<unreadable>";
    std::string bytes;
    char buffer[65536];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(got));
    close(fd);
    return bytes;
}

inline void snapshotInto(const std::string& path, const std::string& name, FolderSnapshot& snapshot) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0) {
        snapshot[name] = "<gone>";
        return;
    }
    std::string record = std::to_string(info.st_mode) + " " + std::to_string(info.st_size) + " " +
                         std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec) + " ";
    if (S_ISREG(info.st_mode)) {
        record += fileBytes(path);
    } else if (S_ISLNK(info.st_mode)) {
        char target[4096];
        const ssize_t n = readlink(path.c_str(), target, sizeof target);
        if (n > 0) record.append(target, static_cast<size_t>(n));
    }
    snapshot[name] = record;
    if (!S_ISDIR(info.st_mode)) return;
    DIR* dir = opendir(path.c_str());
    if (!dir) return;
    while (const dirent* e = readdir(dir)) {
        const std::string child = e->d_name;
        if (child == "." || child == "..") continue;
        snapshotInto(path + "/" + child, name + "/" + child, snapshot);
    }
    closedir(dir);
}

inline FolderSnapshot snapshotFolder(const std::string& folder) {
    FolderSnapshot snapshot;
    snapshotInto(folder, ".", snapshot);
    return snapshot;
}
