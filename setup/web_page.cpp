/*
 * Builds a self-contained web page of a shelf in a folder the caller names. writeWebPage finds the
 * prebuilt page, gathers the shelf into memory, checks the target folder and only then writes to
 * disk. The shelf's list, icons and sounds end up base64-encoded in shelf.js, with each entry's
 * password replaced by one fixed word. Shelf files are opened relative to folder descriptors and
 * without following links, so that a link inside the shelf cannot pull in outside files. Files are
 * written through a descriptor of the target folder in the same spirit, each one under a temporary
 * name first.
 */
#include "setup/web_page.h"

#include <dirent.h>
#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "setup/failure.h"
#include "setup/file_bytes.h"
#include "setup/i18n.h"
#include "setup/password_rules.h"
#include "setup/shelf.h"
#include "setup/shelf_edit.h"

namespace qfsetup {

namespace {

// Owns one descriptor and closes it at the end of the scope. Copying is disabled because two
// owners would close the same number twice; a negative value from a failed open is left alone.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) close(fd);
    }
};

std::string programFolder() {
    char path[PATH_MAX];
    // readlink does not add a terminating zero, so one byte of the buffer is kept back for it.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return "";
    path[length] = '\0';
    std::string folder(path);
    return folder.substr(0, folder.rfind('/'));
}

// The build tree's page beside the build's qfsetup, else the installed one.
std::string pageFolder() {
    const std::string here = programFolder();
    for (const std::string& candidate : {here + "/../web/page", here + "/../share/funhaven/web"}) {
        struct stat info;
        // room.wasm stands for the whole page: the first candidate that has it as a regular file
        // wins. For a program in /usr/bin the second candidate is /usr/bin/../share/funhaven/web.
        if (stat((candidate + "/room.wasm").c_str(), &info) == 0 && S_ISREG(info.st_mode)) return candidate;
    }
    return "";
}

// Rounds up, so that a file just over a limit is not reported as equal to it: 1048576 bytes read
// as 1 MB and 1048577 as 2 MB. One byte reads as 1 KB.
std::string sizeText(long long bytes) {
    if (bytes >= (1LL << 20)) return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB";
    return std::to_string((bytes + 1023) >> 10) + " KB";
}

// Writes folder/name at once through the folder's descriptor: a new file
// renamed over the old, so a link in its place is replaced, never followed.
bool writeFileAt(int folderFd, const std::string& folder, const std::string& name, const std::string& bytes,
                 std::string& error) {
    const std::string temporary = "." + name + ".new";
    // Removes what an interrupted run may have left behind; O_EXCL below would otherwise fail on
    // it.
    unlinkat(folderFd, temporary.c_str(), 0);
    const int fd = openat(folderFd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = cannot("write in " + folder);
        return false;
    }
    size_t done = 0;
    // write may take only part of the bytes, so the loop continues from where it stopped. A signal
    // is retried; another failure leaves done short, which written notices.
    while (done < bytes.size()) {
        const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) break;
        done += static_cast<size_t>(put);
    }
    // fchmod makes the mode 0644 whatever the umask took away at creation. errno is saved right
    // after, because close may change it.
    const bool written = done == bytes.size() && fchmod(fd, 0644) == 0;
    const int savedErrno = errno;
    // close stands first so that it runs in every case, and its failure counts as a failed write.
    // The rename comes last, so an incomplete file does not replace the old one.
    if (close(fd) != 0 || !written || renameat(folderFd, temporary.c_str(), folderFd, name.c_str()) != 0) {
        error = "cannot write " + folder + "/" + name + ": " + std::strerror(written ? errno : savedErrno);
        unlinkat(folderFd, temporary.c_str(), 0);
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

// The name in folderFd that is name, or differs from it only in case, as
// the room finds files of a list written on DOS.
std::string nameIn(int folderFd, const std::string& name) {
    struct stat info;
    // The exact spelling wins over a match that differs in case. When neither exists the name
    // comes back unchanged, and the caller's own open then reports it as missing.
    if (fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) return name;
    // closedir also closes the descriptor given to fdopendir, so the folder is opened anew and
    // folderFd stays usable for the caller.
    const int copy = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = copy >= 0 ? fdopendir(copy) : nullptr;
    if (!dir) {
        if (copy >= 0) close(copy);
        return name;
    }
    std::string found = name;
    while (const dirent* d = readdir(dir)) {
        if (g_ascii_strcasecmp(d->d_name, name.c_str()) == 0) {
            found = d->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

// One file of the shelf, opened without following a link; empty reason
// when it was read into bytes. missing: it is not there at all.
std::string readShelfFileAt(int folderFd, const std::string& name, long limit, std::string& bytes, bool& missing) {
    missing = false;
    // O_NONBLOCK keeps the open from hanging on a named pipe, and O_NOFOLLOW makes a link fail
    // with ELOOP. The checks below use fstat on the open descriptor, so they concern the very file
    // that is read.
    Fd file(openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.fd < 0) {
        if (errno == ENOENT) missing = true;
        if (errno == ELOOP) return _("it is a link, and the page takes only the shelf's own files");
        return std::strerror(errno);
    }
    struct stat info;
    if (fstat(file.fd, &info) != 0) return std::strerror(errno);
    if (!S_ISREG(info.st_mode)) return _("it is not a regular file");
    if (info.st_size > limit)
        return printed(_("it has %s, more than the %s the page takes"), sizeText(info.st_size).c_str(),
                       sizeText(limit).c_str());
    bytes.assign(static_cast<size_t>(info.st_size), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = read(file.fd, &bytes[done], bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::strerror(errno);
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    // The file may have shrunk since fstat, so only the bytes really read are kept. Bytes added
    // after fstat are not read, which keeps the result within the limit.
    bytes.resize(done);
    return "";
}

// A file an entry names, below the shelf folder: each folder on the way
// opened without following links. found: its path in the page.
std::string readNamedFile(int shelfFd, const std::string& written, long limit, std::string& found, std::string& bytes,
                          bool& missing) {
    missing = false;
    std::vector<std::string> parts;
    std::string part;
    // The added slash ends the last part like the others. Both slashes separate, so ICONS\KITE.ICO
    // gives ICONS and KITE.ICO; empty parts and "." are dropped, while ".." is refused wherever it
    // stands.
    for (const char c : written + "/") {
        if (c != '/' && c != '\\') {
            part += c;
            continue;
        }
        if (part == "..") return _("it is outside the shelf folder");
        if (!part.empty() && part != ".") parts.push_back(part);
        part.clear();
    }
    // Refuses paths that start at a root, and any colon, which covers DOS drive names such as
    // C:\KITE.ICO.
    if (written.empty() || written[0] == '/' || written[0] == '\\' || written.find(':') != std::string::npos)
        return _("it is outside the shelf folder");
    if (parts.empty()) return _("it is not a regular file");
    // Leaves only characters 33 to 126 without the quotation mark, so a space is refused too.
    // jsonName relies on this, as it escapes neither quotes nor control characters.
    for (const std::string& p : parts)
        for (const char c : p)
            if (c < 33 || c > 126 || c == '"') return _("its name is not plain ASCII");
    int folder = shelfFd;
    // Holds the folder reached so far, while folder is just its number. shelfFd belongs to the
    // caller and is not closed here.
    std::unique_ptr<Fd> opened;
    found.clear();
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        const std::string name = nameIn(folder, parts[i]);
        auto next = std::make_unique<Fd>(openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (next->fd < 0) {
            if (errno == ENOENT) missing = true;
            // Looks at the name again only to give a link its own message.
            struct stat info;
            if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode))
                return printed(_("%s is a link, and the page takes only the shelf's own files"), name.c_str());
            return std::strerror(errno);
        }
        // The next folder is already open at this point, so the previous one can be closed by this
        // assignment.
        opened = std::move(next);
        folder = opened->fd;
        // The path is built from the spelling on disk: an entry that says icons/kite.ico is stored
        // as ICONS/KITE.ICO when the files are named so.
        found += name + "/";
    }
    const std::string name = nameIn(folder, parts.back());
    found += name;
    return readShelfFileAt(folder, name, limit, bytes, missing);
}

// A JSON string of printable ASCII (names were checked), safe in a script.
std::string jsonName(const std::string& name) {
    std::string out = "\"";
    for (const char c : name) {
        if (c == '<' || c == '>' || c == '&')
            out += c == '<' ? "\\u003c" : c == '>' ? "\\u003e" : "\\u0026";
        else
            out += c;
    }
    return out + "\"";
}

// What gatherShelf hands to shelfScript. The map keeps one copy of an icon that several entries
// share, and its sorted order gives the same script for the same files. leftOut holds messages for
// the user, not paths.
struct ShelfFiles {
    std::map<std::string, std::string> files;  // page path -> bytes
    std::vector<std::string> leftOut;
};

// The list (every password made the page's word), SOUND.OFF, and each
// entry's icon and spoken name. A link as the list or as ICONS refuses the
// whole page: what it points to is not the shelf.
bool gatherShelf(const std::string& shelfFolder, ShelfFiles& out, std::string& error) {
    Fd shelf(open(shelfFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (shelf.fd < 0) {
        error = errno == ENOENT ? printed(_("there is no shelf in %s (a child's shelf: qfsetup --child LOGIN preview "
                                            "--html DIR)"),
                                          shelfFolder.c_str())
                                : cannot("open the shelf " + shelfFolder);
        return false;
    }
    // The list may be spelled in another case on disk. This real name is used for the link check,
    // the reading and the comparison with icon paths below.
    const std::string listName = nameIn(shelf.fd, listFileName);
    for (const std::string& name : {listName, nameIn(shelf.fd, "ICONS")}) {
        struct stat info;
        if (fstatat(shelf.fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode)) {
            error = printed(_("%s/%s is a link: the page takes only the shelf's own files, so it is not made"),
                            shelfFolder.c_str(), name.c_str());
            return false;
        }
    }
    std::string bytes;
    bool missing = false;
    const std::string why = readShelfFileAt(shelf.fd, listName, webListLimit, bytes, missing);
    // A missing list is not an error here: it becomes an empty list of entries and gets the
    // message about an empty shelf.
    if (!why.empty() && !missing) {
        error = printed(_("cannot take the list %s/%s: %s"), shelfFolder.c_str(), listName.c_str(), why.c_str());
        return false;
    }
    std::vector<Entry> entries = missing ? std::vector<Entry>{} : parseList(bytes, nullptr);
    if (entries.empty()) {
        error = printed(_("the shelf in %s is empty: there is nothing to show (a child's shelf: qfsetup --child LOGIN "
                          "preview --html DIR)"),
                        shelfFolder.c_str());
        return false;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& e = entries[i];
        // Changes only the copy in memory. It must happen before formatList below, which writes
        // the page's list from these entries and not from the bytes read.
        if (e.hasPassword()) e.password = storedPassword(webPagePassword);
        if (e.iconFile.empty() || e.iconFile == "*") continue;
        const std::string sound = soundFileFor(e.iconFile);
        const struct {
            std::string written;
            long limit;
            const char* what;
        } named[] = {{e.iconFile, webIconLimit, N_("icon")}, {sound, webSoundLimit, N_("spoken name")}};
        // Each file has one of three ends: taken, left out with a message, or silently skipped
        // when it does not exist, since an entry may have no spoken name.
        for (const auto& n : named) {
            std::string found, content;
            const std::string reason = readNamedFile(shelf.fd, n.written, n.limit, found, content, missing);
            // An entry could name the list as its icon, which would copy the raw list, with the
            // stored passwords, into the page. The comparison ignores case because found has the
            // spelling on disk.
            if (reason.empty() && g_ascii_strcasecmp(found.c_str(), listName.c_str()) == 0)
                out.leftOut.push_back(printed(_("slot %zu's %s %s is left out of the page: it is the list itself"),
                                              i + 1, _(n.what), readableText(n.written).c_str()));
            else if (reason.empty())
                out.files[found] = content;
            else if (!missing)
                out.leftOut.push_back(printed(_("slot %zu's %s %s is left out of the page: %s"), i + 1, _(n.what),
                                              readableText(n.written).c_str(), reason.c_str()));
        }
    }
    // Stored under the fixed name, whatever case the shelf uses. This comes after the loop, when
    // all the passwords have been replaced.
    out.files[listFileName] = formatList(entries);
    struct stat info;
    // Only the presence of SOUND.OFF matters, so an empty entry stands for it and its content is
    // not read.
    if (fstatat(shelf.fd, nameIn(shelf.fd, "SOUND.OFF").c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
        out.files["SOUND.OFF"] = "";
    return true;
}

// Defines two JavaScript globals: the note about passwords, and an object from page path to base64
// text, such as {"ICONS/KITE.ICO":"..."}. webPagePassword goes into the note unescaped, so it must
// not contain a quotation mark or a backslash.
std::string shelfScript(const ShelfFiles& shelf) {
    std::string script = "var funhavenNote = \"Every password on this page is \\u201c" + std::string(webPagePassword) +
                         "\\u201d: your own passwords stay on your computer.\";\nvar funhavenShelf = {";
    bool first = true;
    for (const auto& [name, content] : shelf.files) {
        script += (first ? "" : ",") + jsonName(name) + ":\"" + base64(content) + "\"";
        first = false;
    }
    return script + "};\n";
}

// The folder's real path, or for a folder still to make its parent's real
// path and its name.
std::string realFolder(const std::string& folder) {
    // With a null buffer realpath allocates the result, which has to be freed here.
    if (char* real = realpath(folder.c_str(), nullptr)) {
        std::string path(real);
        std::free(real);
        return path;
    }
    std::string parent = folder, name = folder;
    while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
    // For a new folder /srv/new/ the trailing slash is already gone, so name is new and parent is
    // /srv. A name without a slash has "." as its parent, and /new has "/".
    const size_t slash = parent.rfind('/');
    name = slash == std::string::npos ? parent : parent.substr(slash + 1);
    parent = slash == std::string::npos ? "." : slash == 0 ? "/" : parent.substr(0, slash);
    char* real = realpath(parent.c_str(), nullptr);
    // Only the last part may be missing. When the parent does not exist either, the empty result
    // makes checkPageFolder refuse.
    if (!real) return "";
    std::string path(real);
    std::free(real);
    // The root is dropped before joining, so that /new does not become //new.
    return (path == "/" ? "" : path) + "/" + name;
}

// Refuses a folder the page must not go into: a link, a file, a folder of
// someone's own files, the shelf or any folder inside a shelf.
bool checkPageFolder(const std::string& shelfFolder, const std::string& folder, std::string& error) {
    struct stat info;
    // lstat sees a link itself instead of its target. A path that does not exist yet skips this
    // block, and only its place is checked further down.
    if (lstat(folder.c_str(), &info) == 0) {
        if (S_ISLNK(info.st_mode)) {
            error = printed(_("%s is a link: give the page's folder itself"), folder.c_str());
            return false;
        }
        if (!S_ISDIR(info.st_mode)) {
            error = printed(_("%s is not a folder"), folder.c_str());
            return false;
        }
        DIR* dir = opendir(folder.c_str());
        if (!dir) {
            error = cannot("open " + folder);
            return false;
        }
        // Any name besides the two dot entries counts as other content, hidden files included. An
        // empty folder passes, and so does one with the mark, provided the mark is a regular file
        // and not a link.
        bool others = false, marked = false;
        while (const dirent* d = readdir(dir)) {
            const std::string name = d->d_name;
            if (name == "." || name == "..") continue;
            others = true;
            struct stat mark;
            if (name == webPageMark && fstatat(dirfd(dir), webPageMark, &mark, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISREG(mark.st_mode))
                marked = true;
        }
        closedir(dir);
        if (others && !marked) {
            error = printed(_("%s holds other files: give a new or empty folder, or one this command made before"),
                            folder.c_str());
            return false;
        }
    }
    const std::string page = realFolder(folder);
    char* real = realpath(shelfFolder.c_str(), nullptr);
    const std::string shelf = real ? real : "";
    std::free(real);
    if (page.empty()) {
        error = cannot("make " + folder);
        return false;
    }
    // Walks up from the page's real path: /srv/shelf/web, then /srv/shelf, then /srv, and ends
    // when the string is empty. A folder on the way is refused if it is the given shelf, even
    // without a list, or if it holds a list file of its own.
    for (std::string at = page; !at.empty(); at = at.substr(0, at.rfind('/'))) {
        struct stat list;
        if (at == shelf || (stat(listFilePath(at).c_str(), &list) == 0 && S_ISREG(list.st_mode))) {
            error = printed(_("%s is inside the shelf %s: the page goes into a folder of its own"), folder.c_str(),
                            at.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

// The names that make up a finished page. shelf.js is among them although it has no prebuilt copy
// to take: writeWebPage skips it while copying and generates it.
const std::vector<std::string>& webPageFiles() {
    static const std::vector<std::string> files = {
        "index.html",           "page.js",  "room.js",      "room.wasm", "clown.js", "clown.wasm",
        "manifest.webmanifest", "icon.png", "icon-512.png", "shelf.js"};
    return files;
}

std::string webPageMade(const std::string& folder) {
    return printed(_("The page is in %s. To see it: python3 -m http.server --bind 127.0.0.1 --directory %s 8000, "
                     "then open http://127.0.0.1:8000/"),
                   folder.c_str(), folder.c_str());
}

bool writeWebPage(const std::string& shelfFolder, const std::string& folder, std::vector<std::string>& leftOut,
                  std::string& error) {
    const std::string page = pageFolder();
    if (page.empty()) {
        error =
            "the web page is not here: this funhaven was built without it (see \"Try it in a browser\" in the README)";
        return false;
    }
    ShelfFiles shelf;
    // Both checks finish before anything is created, so a refused shelf or folder leaves the disk
    // as it was. leftOut is filled only once both have passed.
    if (!gatherShelf(shelfFolder, shelf, error) || !checkPageFolder(shelfFolder, folder, error)) return false;
    leftOut = shelf.leftOut;
    // An existing folder is fine, as checkPageFolder has already judged its contents.
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        error = cannot("make " + folder);
        return false;
    }
    // O_NOFOLLOW refuses a link put in the folder's place after the check. The files are then
    // written through this descriptor, so they land in the folder opened here even if the path
    // changes later.
    Fd out(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (out.fd < 0) {
        error = cannot("open " + folder);
        return false;
    }
    // The mark first: a page cut short is still one this command may replace.
    if (!writeFileAt(out.fd, folder, webPageMark, "A page made by qfsetup preview --html; it may replace it.\n", error))
        return false;
    for (const std::string& name : webPageFiles()) {
        if (name == "shelf.js") continue;
        std::string bytes;
        if (!readWholeFile(page + "/" + name, bytes)) {
            error = cannot("read " + page + "/" + name);
            return false;
        }
        if (!writeFileAt(out.fd, folder, name, bytes, error)) return false;
    }
    // The shelf's data goes in last. A failure before this point leaves the files written so far,
    // and a new run can replace them because of the mark.
    return writeFileAt(out.fd, folder, "shelf.js", shelfScript(shelf), error);
}

}  // namespace qfsetup
