/*
 * Works out which programs may start behind the wall. makeWallList first learns the doors from the
 * installed desktop entries, then takes the programs wanted by name, and then adds what the rules
 * bring along: programs of the entries' packages and of their dependencies, commands named in
 * entry scripts, and the helper folders. Programs are compared by real path, so finds are resolved
 * before they meet in the sets. The doors must be complete before the rules bring anything, since
 * a door's interpreters are left out at that point. Two slow readings run on threads of their own
 * meanwhile.
 */
#include "session/wall/wall_rules.h"

#include <dirent.h>
#include <fcntl.h>
#include <glob.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "session/shelf_guard.h"
#include "shelf/program_path.h"

namespace fs = std::filesystem;

namespace {

// The path with links and dots resolved, or empty when it does not exist; callers take empty as no
// such program. realpath allocates its result, so it is freed once copied.
std::string realFile(const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    if (!real) return {};
    std::string out = real;
    free(real);
    return out;
}

// lstat judges the last part of the path without following it, so a link does not count, while
// links among the folders above it are followed. One execute bit of the three is enough.
bool executableFile(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111) != 0;
}

std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// Every executable regular file beneath FOLDER (a real path); a link
// counts as nothing, so a link in a helper folder lets nothing outside it
// in. The helper folders hold thousands of files: one stat each at most.
void executablesBeneath(const std::string& folder, std::vector<std::string>& out, int depth = 0) {
    DIR* dir = opendir(folder.c_str());
    // Folders nested more than 16 deep are left out, which bounds the recursion and the number of
    // folders held open at once.
    if (!dir || depth > 16) {
        if (dir) closedir(dir);
        return;
    }
    const int fd = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        unsigned char type = entry->d_type;
        // A shared library is no program to start, the dynamic loader aside:
        // skipping them saves a stat each.
        if (type == DT_REG && std::strstr(name, ".so") && std::strncmp(name, "ld-", 3) != 0) continue;
        mode_t mode = 0;
        // A regular file needs the stat for its execute bits; DT_UNKNOWN, which some file systems
        // give, needs it for the type as well. What is neither file nor folder becomes DT_LNK and
        // so falls through both branches below.
        if (type == DT_UNKNOWN || type == DT_REG) {
            struct stat st {};
            if (fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            mode = st.st_mode;
            type = S_ISREG(mode) ? DT_REG : S_ISDIR(mode) ? DT_DIR : DT_LNK;
        }
        if (type == DT_DIR)
            executablesBeneath(folder + "/" + name, out, depth + 1);
        else if (type == DT_REG && (mode & 0111) != 0)
            out.push_back(folder + "/" + name);
    }
    closedir(dir);
}

// The program a desktop entry's Exec line runs, past env and its like.
std::string execProgram(const std::string& exec, const std::string& pathVariable) {
    static const std::unordered_set<std::string> wrappers = {"env", "nice", "nohup", "setsid", "ionice", "stdbuf"};
    // The first word that is no wrapper, option or assignment is the program: "env LANG=C xterm -e
    // top" skips env and LANG=C and looks up xterm. If that word resolves to no file the result is
    // empty; later words are not tried.
    for (std::string word : words(exec)) {
        if (word.size() >= 2 && (word.front() == '"' || word.front() == '\'')) word = word.substr(1, word.size() - 2);
        if (wrappers.count(baseName(word)) || word.rfind('-', 0) == 0 || word.find('=') != std::string::npos) continue;
        return realFile(findProgram(word, pathVariable));
    }
    return {};
}

std::vector<std::string> listValue(const std::string& value) {
    std::vector<std::string> out;
    std::istringstream in(value);
    for (std::string part; std::getline(in, part, ';');)
        if (!part.empty()) out.push_back(part);
    return out;
}

// The doors among the installed desktop entries: each entry's file and the
// program it runs.
void installedDoors(const WallSystem& system, std::set<std::string>& programs, std::set<std::string>& files) {
    std::unordered_set<std::string> seen;
    for (const std::string& folder : system.applicationFolders) {
        std::error_code error;
        fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
        for (; !error && it != end; it.increment(error)) {
            const std::string path = it->path().string();
            if (it->path().extension() != ".desktop" || !it->is_regular_file(error)) continue;
            const std::string real = realFile(path);
            if (real.empty() || !seen.insert(real).second) continue;
            std::ifstream in(path);
            std::string group, exec;
            std::vector<std::string> categories, mimeTypes;
            for (std::string line; std::getline(in, line);) {
                // Only the [Desktop Entry] group counts: further groups, such as an entry's
                // actions, carry Exec lines of their own.
                if (!line.empty() && line[0] == '[') {
                    group = line;
                    continue;
                }
                if (group != "[Desktop Entry]") continue;
                const size_t equals = line.find('=');
                if (equals == std::string::npos) continue;
                std::string key = line.substr(0, equals);
                while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
                size_t from = equals + 1;
                while (from < line.size() && (line[from] == ' ' || line[from] == '\t')) ++from;
                const std::string value = line.substr(from);
                if (key == "Categories") categories = listValue(value);
                if (key == "MimeType") mimeTypes = listValue(value);
                if (key == "Exec" && exec.empty()) exec = value;
            }
            if (!doorEntry(categories, mimeTypes)) continue;
            // The file is kept even when its program cannot be found, because makeWallList also
            // looks for the package that owns it.
            files.insert(real);
            const std::string program = execProgram(exec, system.pathVariable);
            if (!program.empty()) programs.insert(program);
        }
    }
}

// The names dpkg may know a file by: as given, its real path, and either
// side of Debian's merged /usr (/bin is /usr/bin).
void dpkgNames(const std::string& path, std::unordered_set<std::string>& out) {
    // For /bin/ls this gives /bin/ls and /usr/bin/ls; for /usr/bin/ls the second test cuts the
    // four characters of /usr and gives /bin/ls too. The closing slash in top keeps /library from
    // passing as /lib.
    for (const std::string& name : {path, realFile(path)}) {
        if (name.empty()) continue;
        out.insert(name);
        for (const char* top : {"/bin/", "/sbin/", "/lib/", "/lib64/"}) {
            if (name.rfind(top, 0) == 0) out.insert("/usr" + name);
            if (name.rfind(std::string("/usr") + top, 0) == 0) out.insert(name.substr(4));
        }
    }
}

// The files of every package, read from dpkg's lists once.
bool readWhole(const std::string& path, std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    text.clear();
    char chunk[65536];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, got);
    std::fclose(file);
    return true;
}

// An index of dpkg's .list files by package name. The constructor reads only the names in the
// folder; the lists themselves are opened by owners and executables. When the folder cannot be
// opened the index is empty, and then no package owns a file or counts as installed.
class Packages {
  public:
    explicit Packages(const std::string& info) {
        DIR* dir = opendir(info.c_str());
        if (!dir) return;
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() > 5 && name.compare(name.size() - 5, 5, ".list") == 0)
                lists_[name.substr(0, name.size() - 5)] = info + "/" + name;
        }
        closedir(dir);
    }

    // The packages that own any of each group of PATHS, from one reading of
    // the lists.
    std::vector<std::set<std::string>> owners(const std::vector<std::vector<std::string>>& groups) const {
        // Each group has one bit, so a single lookup answers for all groups: a path in groups 0
        // and 1 maps to 1 | 2 = 3. There can be no more groups than size_t has bits; makeWallList
        // passes two.
        std::unordered_map<std::string, size_t> wanted;  // name -> bit of its groups
        for (size_t g = 0; g < groups.size(); ++g) {
            for (const std::string& path : groups[g]) {
                std::unordered_set<std::string> names;
                dpkgNames(path, names);
                for (const std::string& name : names) wanted[name] |= size_t{1} << g;
            }
        }
        std::vector<std::set<std::string>> found(groups.size());
        if (wanted.empty()) return found;
        std::string text, line;
        for (const auto& [package, list] : lists_) {
            if (!readWhole(list, text)) continue;
            size_t bits = 0;
            for (size_t at = 0; at < text.size();) {
                size_t end = text.find('\n', at);
                if (end == std::string::npos) end = text.size();
                line.assign(text, at, end - at);
                if (const auto it = wanted.find(line); it != wanted.end()) bits |= it->second;
                at = end + 1;
            }
            for (size_t g = 0; g < groups.size(); ++g)
                if (bits & (size_t{1} << g)) found[g].insert(package);
        }
        return found;
    }

    // The installed packages called NAME (any architecture's).
    std::vector<std::string> installed(const std::string& name) const {
        std::vector<std::string> out;
        // The map is sorted, so names starting with NAME stand together, but the wanted ones need
        // not be neighbours: for libc6 the walk passes libc6-dev before libc6:amd64, as the hyphen
        // sorts before the colon. So it goes on to the prefix's end and keeps the exact name and
        // those with a colon next.
        for (auto it = lists_.lower_bound(name); it != lists_.end() && it->first.rfind(name, 0) == 0; ++it)
            if (it->first.size() == name.size() || it->first[name.size()] == ':') out.push_back(it->first);
        return out;
    }

    // The executable files of PACKAGE, links resolved; with FOLDERS, only
    // those directly in them (a library's package holds thousands of files:
    // a stat each would cost the session's start tens of ms).
    std::vector<std::string> executables(const std::string& package,
                                         const std::unordered_set<std::string>* folders = nullptr) const {
        std::vector<std::string> out;
        const auto it = lists_.find(package);
        if (it == lists_.end()) return out;
        std::ifstream in(it->second);
        for (std::string line; std::getline(in, line);) {
            if (folders && !folders->count(line.substr(0, line.find_last_of('/')))) continue;
            if (executableFile(line)) out.push_back(realFile(line));
        }
        return out;
    }

  private:
    std::map<std::string, std::string> lists_;  // PACKAGE (with its :arch) -> its .list
};

// What QUERY (dpkg-query) prints of PACKAGES' Pre-Depends and Depends,
// run without a shell: a package name is never a command.
std::string dependsFields(const std::string& query, const std::set<std::string>& packages) {
    // With no package named, dpkg-query -W would print every package, and the dependencies of them
    // all would be brought in.
    if (packages.empty()) return {};
    std::vector<std::string> args = {query, "-W", "-f", "${Pre-Depends}, ${Depends},\n"};
    args.insert(args.end(), packages.begin(), packages.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, query.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed before reading: while it is open, read never reports
    // the end and the loop below would wait forever.
    close(pipeFds[1]);
    std::string out;
    char chunk[4096];
    for (ssize_t got; !failed && (got = read(pipeFds[0], chunk, sizeof chunk)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        out.append(chunk, static_cast<size_t>(got));
    }
    close(pipeFds[0]);
    // Waiting comes after the reading, since a child blocked on a full pipe would not end.
    if (!failed) waitpid(pid, nullptr, 0);
    return out;
}

// The installed packages a Depends field names: of an OR group, each
// alternative installed; a version or architecture qualifier said nothing.
std::set<std::string> installedDependencies(const std::string& fields, const Packages& packages) {
    std::set<std::string> out;
    std::string name;
    // One step past the end a comma is supplied, so the last name is handled like the others.
    // "python3:any, libfoo (>= 2) | libbar" gives python3, libfoo and libbar, each kept only if
    // installed.
    for (size_t at = 0; at <= fields.size(); ++at) {
        const char c = at < fields.size() ? fields[at] : ',';
        if (c == ',' || c == '|' || c == '\n') {
            const size_t colon = name.find(':');
            if (colon != std::string::npos) name.resize(colon);
            for (const std::string& package : packages.installed(name)) out.insert(package);
            name.clear();
        } else if (c == '(' || c == '[' || c == '<') {
            // A version, architectures or build profiles: up to the group's end.
            const size_t end = fields.find_first_of(")]>", at);
            at = end == std::string::npos ? fields.size() : end;
        } else if (c != ' ' && c != '\t') {
            name += c;
        }
    }
    return out;
}

}  // namespace

// The command names in a shell script, found by looking at its words and not by running it; empty
// for a program with no shell among its interpreters. Lines are cut at ; | & ( ) and backquotes,
// and a piece gives at most one name. Names may repeat or exist nowhere; scriptPrograms drops
// those it cannot find.
std::vector<std::string> scriptCommands(const std::string& program, const std::string& pathVariable) {
    static const std::unordered_set<std::string> shells = {"sh", "bash", "dash", "ksh", "mksh", "zsh", "posh"};
    bool shell = false;
    for (const std::string& interpreter : interpreters(program, pathVariable))
        shell = shell || shells.count(baseName(interpreter));
    if (!shell) return {};
    static const std::unordered_set<std::string> skip = {
        "if",   "then",  "else", "elif",   "fi",    "for",    "while",  "until", "do",      "done",   "case",
        "esac", "in",    "{",    "}",      "!",     "echo",   "printf", "cd",    "set",     "export", "local",
        "read", "shift", "exit", "return", "test",  "[",      "[[",     ":",     "true",    "false",  "unset",
        "trap", "wait",  "eval", "kill",   "umask", "ulimit", "alias",  "type",  "command", "."};
    // then, do and else stand in both sets, and this one is asked first: "then sleep 1" goes on to
    // sleep, while a word found only in skip ends its piece with no command.
    static const std::unordered_set<std::string> wrappers = {"exec",   "env",  "nice", "nohup",
                                                             "setsid", "then", "do",   "else"};
    std::vector<std::string> out;
    std::ifstream in(program);
    std::string line;
    std::getline(in, line);  // #!
    while (std::getline(in, line)) {
        for (char& c : line)
            if (c == ';' || c == '|' || c == '&' || c == '(' || c == ')' || c == '`') c = '\n';
        std::istringstream parts(line);
        for (std::string part; std::getline(parts, part);) {
            std::istringstream partWords(part);
            std::string previous;
            // In "cd /x && exec -a Foo nice ./game $1" the first piece ends at cd; in the last one
            // exec, -a, Foo and nice are passed over and ./game is taken.
            for (std::string word; partWords >> word; previous = word) {
                if (word[0] == '#') break;
                // exec -a NAME: NAME is what the program is called, not a command.
                if (previous == "-a") continue;
                if (word.find('=') != std::string::npos || word[0] == '-' || wrappers.count(word)) continue;
                // A word with a quote, a variable, a redirection or a pattern has no value known
                // without the shell, so it is dropped, and the piece ends with it.
                if (!skip.count(word) && word.find_first_of("$\"'<>*?") == std::string::npos) out.push_back(word);
                break;
            }
        }
    }
    return out;
}

std::vector<ScriptCommand> scriptPrograms(const std::string& program, const WallSystem& system) {
    std::vector<ScriptCommand> out;
    for (const std::string& name : scriptCommands(program, system.pathVariable)) {
        // Names in standIns are passed over before the lookup, so a script that uses one does not
        // bring in the program PATH has under that name.
        if (std::find(system.standIns.begin(), system.standIns.end(), name) != system.standIns.end()) continue;
        const std::string real = realFile(findProgram(name, system.pathVariable));
        if (!real.empty()) out.push_back({name, real});
    }
    return out;
}

bool doorEntry(const std::vector<std::string>& categories, const std::vector<std::string>& mimeTypes) {
    static const std::unordered_set<std::string> doorCategories = {"TerminalEmulator", "WebBrowser", "FileManager",
                                                                   "Settings",         "System",     "Documentation"};
    // A help centre claims help: (KDE's) or ghelp: (GNOME's) addresses.
    static const std::unordered_set<std::string> doorTypes = {"x-scheme-handler/http", "x-scheme-handler/https",
                                                              "x-scheme-handler/help", "x-scheme-handler/ghelp",
                                                              "inode/directory"};
    for (const std::string& category : categories)
        if (doorCategories.count(category)) return true;
    for (const std::string& type : mimeTypes)
        if (doorTypes.count(type)) return true;
    return false;
}

// The real paths of what must start for a script to run: for "#!/usr/bin/env -S python3 -u", env
// and then python3. The file last added is examined in turn, as it may be a script too. The chain
// is empty for a file without #!, and stops at what was gathered so far when the next program
// cannot be found.
std::vector<std::string> interpreters(const std::string& program, const std::string& pathVariable) {
    std::vector<std::string> chain;
    std::string file = program;
    // A loop of scripts ends here too.
    for (int depth = 0; depth < 8; ++depth) {
        std::ifstream in(file, std::ios::binary);
        char start[2] = {};
        if (!in.read(start, 2) || start[0] != '#' || start[1] != '!') break;
        std::string line;
        std::getline(in, line);
        const std::vector<std::string> parts = words(line);
        if (parts.empty()) break;
        const std::string interpreter = realFile(parts[0]);
        if (interpreter.empty()) break;
        chain.push_back(interpreter);
        file = interpreter;
        // The name as written is tested, since env's real file may be called something else where
        // one binary serves for many tools.
        if (baseName(parts[0]) != "env") continue;
        // #!/usr/bin/env [-S] NAME: NAME is run too.
        for (size_t i = 1; i < parts.size(); ++i) {
            if (parts[i].rfind('-', 0) == 0 || parts[i].find('=') != std::string::npos) continue;
            const std::string named = realFile(findProgram(parts[i], pathVariable));
            if (named.empty()) return chain;
            chain.push_back(named);
            file = named;
            break;
        }
    }
    return chain;
}

// makeWallList takes these as wanted by name: looked up on PATH, checked by mayAllow when the list
// is guarded, and then allowed even if one is a door.
std::vector<std::string> sessionTools() {
    return {"sh",      "awk",     "sed",      "grep",        "tr",    "paste",     "cut",
            "head",    "cat",     "date",     "mkdir",       "ln",    "rm",        "chmod",
            "find",    "sleep",   "env",      "gio",         "xprop", "setxkbmap", "xsetroot",
            "openbox", "dirname", "readlink", "dbus-daemon", "id",    "xwininfo",  "xkill"};
}

WallSystem hostWallSystem(const Environment& env, bool guarded) {
    WallSystem system;
    for (const char* pattern : {"/usr/lib/*-linux-*", "/lib/*-linux-*", "/usr/libexec", "/lib64"}) {
        glob_t found{};
        if (glob(pattern, GLOB_ONLYDIR, nullptr, &found) == 0)
            for (size_t i = 0; i < found.gl_pathc; ++i) system.helperFolders.push_back(found.gl_pathv[i]);
        globfree(&found);
    }
    const auto data = env.find("XDG_DATA_DIRS");
    std::vector<std::string> dataFolders = splitFolders(data == env.end() ? "" : data->second);
    // Added whatever XDG_DATA_DIRS holds, so that the usual entries are searched for doors even
    // when it is unset. A folder listed twice changes nothing, as installedDoors reads an entry
    // once.
    dataFolders.push_back("/usr/local/share");
    dataFolders.push_back("/usr/share");
    for (const std::string& folder : dataFolders) system.applicationFolders.push_back(folder + "/applications");
    const auto path = env.find("PATH");
    system.pathVariable = path == env.end() ? "" : path->second;
    system.standIns = words(FUNHAVEN_OPENER_NAMES);
    // Unguarded, mayAllow stays empty, which makeWallList takes as yes to everything.
    if (guarded) system.mayAllow = [](const std::string& program) { return shelfChangeable(program).empty(); };
    return system;
}

WallList makeWallList(const WallWants& wants, const WallSystem& system) {
    WallList list;
    std::set<std::string> doorPrograms, doorFiles;
    installedDoors(system, doorPrograms, doorFiles);

    // Wanted by name: allowed even when a door.
    std::set<std::string> named;
    const auto addNamed = [&](const std::string& program, bool guarded) {
        const std::string real = realFile(findProgram(program, system.pathVariable));
        if (real.empty() || (guarded && system.mayAllow && !system.mayAllow(real))) return;
        named.insert(real);
        for (const std::string& interpreter : interpreters(real, system.pathVariable)) named.insert(interpreter);
    };
    // The session's own programs and the entries go in without mayAllow being asked; tools and
    // helpers must pass it.
    for (const std::string& program : wants.own) addNamed(program, false);
    for (const std::string& program : wants.entries) addNamed(program, false);
    for (const std::string& program : wants.tools) addNamed(program, true);
    for (const std::string& program : wants.helpers) addNamed(program, true);

    const Packages packages(system.dpkgInfo);
    std::vector<std::string> entryFiles;
    // Kept as found, not resolved: dpkgNames tries both the path given and its real one, as dpkg
    // may know either.
    for (const std::string& program : wants.entries) {
        const std::string found = findProgram(program, system.pathVariable);
        if (!found.empty()) entryFiles.push_back(found);
    }
    // The helper folders are walked while dpkg's lists are read: each takes
    // tens of milliseconds, and the session waits for both.
    auto walked = std::async(std::launch::async, [&system] {
        std::vector<std::string> found;
        for (const std::string& folder : system.helperFolders) executablesBeneath(realFile(folder), found);
        return found;
    });
    const auto owners = packages.owners({entryFiles, {doorFiles.begin(), doorFiles.end()}});
    const std::set<std::string>& entryPackages = owners[0];
    // dpkg-query answers while the doors' and the entries' packages are read.
    auto dependsText = std::async(std::launch::async,
                                  [&system, &entryPackages] { return dependsFields(system.dpkgQuery, entryPackages); });
    std::set<std::string> doors = doorPrograms;
    // A door's package makes doors of all its executables. A package that also owns an entry is
    // excepted: otherwise a game that ships a settings entry would have its other programs kept
    // out. The program such a desktop entry runs is still a door, through doorPrograms.
    for (const std::string& package : owners[1])
        if (!entryPackages.count(package))
            for (const std::string& program : packages.executables(package)) doors.insert(program);
    // What comes with a rule: allowed unless a door, and a door's script
    // brings no interpreter either.
    std::set<std::string> brought;
    // A door is put in brought all the same, so that it can be reported at the end.
    const auto bring = [&](const std::string& program) {
        if (program.empty()) return;
        brought.insert(program);
        if (doors.count(program) && !named.count(program)) return;
        for (const std::string& interpreter : interpreters(program, system.pathVariable)) brought.insert(interpreter);
    };
    for (const std::string& package : entryPackages)
        for (const std::string& program : packages.executables(package)) bring(program);
    // A dependency's programs: those it offers on PATH (its helpers are in
    // the helper folders).
    std::unordered_set<std::string> pathFolders;
    for (const std::string& folder : splitFolders(system.pathVariable + ":" + debianUserPath)) {
        // /usr/games and /games, as dpkg may know them.
        std::unordered_set<std::string> names;
        // The slash added lets /bin match the "/bin/" that dpkgNames tests for, which gives
        // "/usr/bin/" too. It is taken off again because executables compares folders without it.
        dpkgNames(folder + "/", names);
        for (std::string name : names) {
            if (name.size() > 1 && name.back() == '/') name.pop_back();
            pathFolders.insert(name);
        }
    }
    // get waits for dpkg-query to finish. Only direct dependencies are followed, not theirs in
    // turn.
    for (const std::string& package : installedDependencies(dependsText.get(), packages))
        if (!entryPackages.count(package))
            for (const std::string& program : packages.executables(package, &pathFolders)) bring(program);
    // What an entry's script starts by name, as the session's PATH finds it.
    for (const std::string& entry : entryFiles) {
        // The entry's own script is read for commands, but not the scripts it starts; those bring
        // their interpreters alone.
        for (const ScriptCommand& command : scriptPrograms(entry, system))
            if (!system.mayAllow || system.mayAllow(command.program)) bring(command.program);
    }
    for (const std::string& program : walked.get()) bring(program);

    // Being named wins over being a door. A browser brought by a dependency lands in doors, while
    // the same browser wanted as a tool lands in allowed. An installed door that no rule brings is
    // not listed.
    list.allowed = named;
    for (const std::string& program : brought) {
        if (named.count(program)) continue;
        if (doors.count(program))
            list.doors.insert(program);
        else
            list.allowed.insert(program);
    }
    return list;
}
