/*
 * Finds a job's processes by reading each process's parent from the proc folder, turning that into
 * a map from parent to children, and walking the map down from the keeper. It is a snapshot taken
 * anew at each call, so processes may start or end while it is read. A folder that cannot be
 * opened gives an empty set.
 */
#include "session/door/job_processes.h"

#include <dirent.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace {

// The parent in /proc/PID/stat: the field after the name, which is in
// parentheses and may itself hold spaces and parentheses.
pid_t parentOf(const std::string& statPath) {
    char text[1024];
    const int fd = open(statPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    const ssize_t got = read(fd, text, sizeof text - 1);
    close(fd);
    if (got <= 0) return -1;
    text[got] = '\0';
    // The last parenthesis ends the name: in "42 (a) b) S 7" the scan starts at " S 7" and finds
    // parent 7.
    const char* nameEnd = std::strrchr(text, ')');
    if (!nameEnd) return -1;
    char state = 0;
    long parent = -1;
    if (std::sscanf(nameEnd + 1, " %c %ld", &state, &parent) != 2) return -1;
    return static_cast<pid_t>(parent);
}

}  // namespace

std::set<pid_t> jobProcesses(pid_t keeper, const std::string& proc) {
    std::multimap<pid_t, pid_t> children;
    if (DIR* dir = opendir(proc.c_str())) {
        while (const dirent* item = readdir(dir)) {
            char* end = nullptr;
            const long pid = std::strtol(item->d_name, &end, 10);
            // Skips entries that are not process numbers, such as "self" or "..".
            if (pid <= 0 || *end != '\0') continue;
            const pid_t parent = parentOf(proc + "/" + item->d_name + "/stat");
            // Drops both -1, a process that ended before it was read, and 0, a process without a
            // parent.
            if (parent > 0) children.emplace(parent, static_cast<pid_t>(pid));
        }
        closedir(dir);
    }
    std::set<pid_t> found;
    std::vector<pid_t> open{keeper};
    while (!open.empty()) {
        const pid_t next = open.back();
        open.pop_back();
        const auto range = children.equal_range(next);
        // Only a process not seen before is walked further, so the loop ends even if reused
        // numbers form a ring.
        for (auto it = range.first; it != range.second; ++it)
            if (found.insert(it->second).second) open.push_back(it->second);
    }
    return found;
}
