/*
 * Ends the account's leftover processes, working from one snapshot of /proc. processes() reads the
 * numbered folders into a map of parent, user and name; endStrangers walks up that map from its
 * own process to gather the ancestors, and up from a candidate to look for the service manager.
 * Those it picks get SIGTERM first, one after another, and only then does the wait before SIGKILL
 * begin. The snapshot is not read again, so a process started after it is not considered.
 */
#include "session/wall/clean_start.h"

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace {

struct Process {
    pid_t parent = 0;
    uid_t uid = 0;
    std::string name;
    bool serviceManager = false;  // systemd --user
};

std::map<pid_t, Process> processes() {
    std::map<pid_t, Process> all;
    DIR* proc = opendir("/proc");
    if (!proc) return all;
    while (const dirent* entry = readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0') continue;
        const std::string base = std::string("/proc/") + entry->d_name;
        std::ifstream status(base + "/status");
        Process p;
        bool haveUid = false;
        for (std::string line; std::getline(status, line);) {
            std::istringstream words(line);
            std::string key;
            words >> key;
            if (key == "Name:") words >> p.name;
            if (key == "PPid:") words >> p.parent;
            if (key == "Uid:") haveUid = static_cast<bool>(words >> p.uid);
        }
        // A process that ended between readdir and this read gives no Uid line; with its owner
        // unknown it stays out of the map.
        if (!haveUid) continue;
        std::string command;
        if (std::FILE* cmdline = std::fopen((base + "/cmdline").c_str(), "rb")) {
            char chunk[512];
            command.assign(chunk, std::fread(chunk, 1, sizeof chunk, cmdline));
            std::fclose(cmdline);
        }
        // Arguments in cmdline are separated by zero bytes, so the match needs an argument that
        // begins with --user; the length 7 keeps the leading zero in the string.
        p.serviceManager = p.name == "systemd" && command.find(std::string("\0--user", 7)) != std::string::npos;
        all[static_cast<pid_t>(pid)] = p;
    }
    closedir(proc);
    return all;
}

}  // namespace

void endStrangers(const std::function<void(const std::string&)>& say) {
    const uid_t me = getuid();
    if (me == 0) return;
    const std::map<pid_t, Process> all = processes();
    std::set<pid_t> ancestors;
    // insert(...).second is false for a PID already seen, so a loop among the parents ends the
    // walk. This process is in the set itself and so is spared below.
    for (pid_t at = getpid(); at > 0 && ancestors.insert(at).second;) {
        const auto it = all.find(at);
        at = it == all.end() ? 0 : it->second.parent;
    }
    // Whether PID is, or descends from, the account's service manager.
    const auto serviced = [&](pid_t pid) {
        for (int depth = 0; pid > 1 && depth < 64; ++depth) {
            const auto it = all.find(pid);
            if (it == all.end()) return false;
            if (it->second.serviceManager) return true;
            pid = it->second.parent;
        }
        return false;
    };
    std::vector<pid_t> ended;
    for (const auto& [pid, p] : all) {
        if (p.uid != me || ancestors.count(pid) || serviced(pid)) continue;
        // A child of an ancestor is the display manager's, but the session's
        // own children (a login script's background job) are not.
        if (ancestors.count(p.parent) && p.parent != getpid()) continue;
        if (kill(pid, SIGTERM) == 0) {
            ended.push_back(pid);
            say(std::to_string(pid) + " (" + p.name + ")");
        }
    }
    // The deadline is shared: however many were told to end, the waits together last about a
    // second.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (pid_t pid : ended) {
        while (kill(pid, 0) == 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, WNOHANG);  // one of this process's own
    }
}
