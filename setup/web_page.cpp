/*
 * Builds a folder that shows a shelf in a browser: the ready-made page files are copied, and a
 * generated shelf.js carries the list, the icons and the sounds as base64 text. The page files are
 * looked for relative to the running program. The script is put together in memory before the
 * target folder is made, so an unreadable list leaves nothing behind. Each file is written under a
 * temporary name and renamed into place, shelf.js last.
 */
#include "setup/web_page.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "setup/failure.h"
#include "setup/file_bytes.h"
#include "setup/password_rules.h"
#include "setup/shelf.h"

namespace qfsetup {

namespace {

constexpr const char* pageFiles[] = {"index.html", "page.js", "room.js", "room.wasm", "clown.js", "clown.wasm"};
// 4 MiB. An icon or sound above this is left out of the page without a message.
constexpr off_t largestShelfFile = 4 << 20;

std::string programFolder() {
    char path[PATH_MAX];
    // readlink adds no terminating zero, hence the byte kept free here and the zero set below.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return "";
    path[length] = '\0';
    std::string folder(path);
    return folder.substr(0, folder.rfind('/'));
}

// The build tree's page beside the build's qfsetup, else the installed one.
std::string pageFolder() {
    const std::string here = programFolder();
    // For a program in /usr/bin these are /usr/bin/../web/page and /usr/bin/../share/funhaven/web.
    // room.wasm stands for the whole page here; the other files are checked only when they are
    // copied.
    for (const std::string& candidate : {here + "/../web/page", here + "/../share/funhaven/web"}) {
        struct stat info;
        if (stat((candidate + "/room.wasm").c_str(), &info) == 0 && S_ISREG(info.st_mode)) return candidate;
    }
    return "";
}

// Replaces folder/name at once: a new file renamed over the old, so a
// symbolic link in its place is replaced, never followed.
bool writeFile(const std::string& folder, const std::string& name, const std::string& bytes, std::string& error) {
    // The temporary file lies in the target folder itself because rename cannot cross file
    // systems. mkstemp replaces the X's in place, so it needs a writable copy of the name.
    std::string temporary = folder + "/." + name + ".XXXXXX";
    std::vector<char> pattern(temporary.begin(), temporary.end());
    pattern.push_back('\0');
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        error = cannot("write in " + folder);
        return false;
    }
    temporary = pattern.data();
    size_t done = 0;
    // write may take only a part, so go on from where it stopped. A signal is no failure; any
    // other error leaves done short, which is noticed below.
    while (done < bytes.size()) {
        const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) break;
        done += static_cast<size_t>(put);
    }
    // mkstemp makes files that only their owner can read; 0644 lets a web server under another
    // account read the page.
    const bool written = done == bytes.size() && fchmod(fd, 0644) == 0;
    // Kept before close, which may change errno. The message uses it when writing or fchmod
    // failed, and the later errno when close or rename did.
    const int savedErrno = errno;
    // close stands first so that the descriptor is released on every path. The rename happens only
    // when all the bytes are known to be written.
    if (close(fd) != 0 || !written || rename(temporary.c_str(), (folder + "/" + name).c_str()) != 0) {
        error = "cannot write " + folder + "/" + name + ": " + std::strerror(written ? errno : savedErrno);
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

std::string base64(const std::string& bytes) {
    gchar* text = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
    std::string result(text);
    g_free(text);
    return result;
}

// A regular file of the shelf (no link), within the size a page can carry.
bool shelfFile(const std::string& path, std::string& bytes) {
    struct stat info;
    // lstat looks at a link itself, so a link in the shelf to some file elsewhere is not copied
    // into the page.
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= largestShelfFile &&
           readWholeFile(path, bytes);
}

// shelf.js: the list (every password made the page's word), SOUND.OFF, and
// the regular files of ICONS/ (icons and spoken names).
bool shelfScript(const std::string& shelfFolder, std::string& script, std::string& error) {
    // Sorted by name, so the same shelf gives the same script each time, whatever order the folder
    // is read in.
    std::map<std::string, std::string> files;
    std::string bytes;
    const std::string listPath = listFilePath(shelfFolder);
    if (shelfFile(listPath, bytes)) {
        std::vector<Entry> entries = parseList(bytes, nullptr);
        // The list is parsed and written anew rather than copied, which is how the parent's
        // passwords stay out of it. An entry without a password gets none here either.
        for (Entry& e : entries) {
            if (e.hasPassword()) e.password = storedPassword(webPagePassword);
        }
        files[listFileName] = formatList(entries);
    } else if (errno != ENOENT) {
        error = cannot("read " + listPath);
        return false;
    }
    if (shelfFile(shelfFolder + "/SOUND.OFF", bytes)) files["SOUND.OFF"] = bytes;
    // A shelf without ICONS/ is no error. Folders inside it are dropped by shelfFile, which takes
    // regular files only.
    GDir* icons = g_dir_open((shelfFolder + "/ICONS").c_str(), 0, nullptr);
    if (icons) {
        while (const gchar* name = g_dir_read_name(icons)) {
            if (shelfFile(shelfFolder + "/ICONS/" + name, bytes)) files[std::string("ICONS/") + name] = bytes;
        }
        g_dir_close(icons);
    }
    script = "var funhavenNote = \"Every password on this page is \\u201c" + std::string(webPagePassword) +
             "\\u201d: your own passwords stay on your computer.\";\nvar funhavenShelf = {";
    bool first = true;
    for (const auto& [name, content] : files) {
        // Names of ICONS/ are the shelf's own; anything a JSON string would
        // need escaped is left out.
        if (name.find_first_of("\"\\<>") != std::string::npos) continue;
        // Only names of plain ASCII from space to '~' are kept. A file passed over here is missing
        // from the page, while the list may still name it.
        bool printable = true;
        for (const char c : name) printable = printable && c >= 32 && c < 127;
        if (!printable) continue;
        // Base64 uses letters, digits, '+', '/' and '=', none of which needs escaping in a
        // JavaScript string.
        script += (first ? "\"" : ",\"") + name + "\":\"" + base64(content) + "\"";
        first = false;
    }
    script += "};\n";
    return true;
}

}  // namespace

bool writeWebPage(const std::string& shelfFolder, const std::string& folder, std::string& error) {
    const std::string page = pageFolder();
    if (page.empty()) {
        error =
            "the web page is not here: this funhaven was built without it (see \"Try it in a browser\" in the README)";
        return false;
    }
    std::string script;
    if (!shelfScript(shelfFolder, script, error)) return false;
    // Makes only the last folder of the path; those above it must exist.
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        error = cannot("make " + folder);
        return false;
    }
    struct stat info;
    // EEXIST also comes back when a plain file has that name, so make sure it is a folder, or a
    // link to one.
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = folder + " is not a folder";
        return false;
    }
    // Existing files of these names are replaced one by one. When one fails, those copied before
    // it stay.
    for (const char* name : pageFiles) {
        std::string bytes;
        if (!readWholeFile(page + "/" + name, bytes)) {
            error = cannot("read " + page + "/" + name);
            return false;
        }
        if (!writeFile(folder, name, bytes, error)) return false;
    }
    return writeFile(folder, "shelf.js", script, error);
}

}  // namespace qfsetup
