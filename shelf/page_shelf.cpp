/*
 * Gathers a shelf's files in memory and writes them out as one script. gatherPageShelf opens the
 * shelf folder once and looks up everything from that descriptor: the list first, then each
 * entry's icon and sound. Trouble with the folder or the list ends it with a refusal; an icon or
 * sound that cannot be used is noted in leftOut, or passed over when it is missing.
 * pageShelfScript then turns the gathered files into a JavaScript object.
 */
#include "shelf/page_shelf.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "shelf/fd.h"
#include "shelf/file_names.h"
#include "shelf/shelf_list.h"

namespace {

PageFileCheck problem(PageFileProblem kind) {
    PageFileCheck check;
    check.problem = kind;
    return check;
}

// A missing file has its own kind because gatherPageShelf treats it apart: no list means an empty
// shelf, no icon or sound is not reported.
PageFileCheck failed(int error) {
    PageFileCheck check = problem(error == ENOENT ? PageFileProblem::missing : PageFileProblem::failed);
    check.error = error;
    return check;
}

bool sameAsciiCase(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        const char x = *a >= 'A' && *a <= 'Z' ? static_cast<char>(*a - 'A' + 'a') : *a;
        const char y = *b >= 'A' && *b <= 'Z' ? static_cast<char>(*b - 'A' + 'a') : *b;
        if (x != y) return false;
    }
    // Equal only if both ended together, so ICON does not match ICONS.
    return *a == *b;
}

// The name in folderFd that is name, or differs from it only in case, as
// the room finds files of a list written on DOS.
std::string nameIn(int folderFd, const std::string& name) {
    struct stat info;
    // The exact name wins; the folder is searched only without it, and the first match in
    // readdir's order is taken.
    if (fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) return name;
    // closedir also closes the descriptor the listing uses, so it gets its own and folderFd stays
    // open. Opening "." instead of duplicating folderFd gives it a separate read position too.
    const int copy = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = copy >= 0 ? fdopendir(copy) : nullptr;
    if (!dir) {
        if (copy >= 0) close(copy);
        return name;
    }
    // With no match the wanted name goes back, and the caller's open then reports it missing.
    std::string found = name;
    while (const dirent* d = readdir(dir)) {
        if (sameAsciiCase(d->d_name, name.c_str())) {
            found = d->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

// One file of the shelf, opened without following a link.
PageFileCheck readFileAt(int folderFd, const std::string& name, long limit, std::string& bytes) {
    // O_NOFOLLOW makes a link fail with ELOOP. O_NONBLOCK keeps the open from waiting on a FIFO
    // without a writer, so that the S_ISREG test can refuse it.
    Fd file(openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.fd < 0) return errno == ELOOP ? problem(PageFileProblem::link) : failed(errno);
    struct stat info;
    if (fstat(file.fd, &info) != 0) return failed(errno);
    if (!S_ISREG(info.st_mode)) return problem(PageFileProblem::notRegular);
    if (info.st_size > limit) {
        PageFileCheck check = problem(PageFileProblem::tooLarge);
        check.size = info.st_size;
        return check;
    }
    // The size from fstat bounds the reading: what a growing file gains is left out, and one that
    // shrank ends the loop early and is cut to what was read.
    bytes.assign(static_cast<size_t>(info.st_size), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = read(file.fd, &bytes[done], bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return failed(errno);
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    bytes.resize(done);
    return {};
}

// A file an entry names, below the shelf folder: each folder on the way
// opened without following links. found: its path in the page.
PageFileCheck readNamedFile(int shelfFd, const std::string& written, long limit, std::string& found,
                            std::string& bytes) {
    std::vector<std::string> parts;
    std::string part;
    // The added slash closes the last part like the others: ICONS\CAT.ICO gives ICONS and CAT.ICO.
    for (const char c : written + "/") {
        if (c != '/' && c != '\\') {
            part += c;
            continue;
        }
        if (part == "..") return problem(PageFileProblem::outside);
        if (!part.empty() && part != ".") parts.push_back(part);
        part.clear();
    }
    // A leading separator or a colon, as in C:\ICONS, would not start at the shelf folder.
    if (written.empty() || written[0] == '/' || written[0] == '\\' || written.find(':') != std::string::npos)
        return problem(PageFileProblem::outside);
    if (parts.empty()) return problem(PageFileProblem::notRegular);
    // jsonName does not escape quotes or control bytes, so they must stop here; a backslash was
    // already taken as a separator. The name found on disk differs at most in case, so this holds
    // for it too.
    for (const std::string& p : parts)
        for (const char c : p)
            if (c < 33 || c > 126 || c == '"') return problem(PageFileProblem::notAscii);
    int folder = shelfFd;
    // Keeps the folder just reached open while the next one is opened from it. shelfFd never goes
    // in here, as it belongs to the caller.
    std::unique_ptr<Fd> opened;
    found.clear();
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        const std::string name = nameIn(folder, parts[i]);
        auto next = std::make_unique<Fd>(openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (next->fd < 0) {
            // Saved before fstatat can overwrite it. With O_DIRECTORY a link may fail as ENOTDIR,
            // so the error alone does not tell a link from a plain file.
            const int error = errno;
            struct stat info;
            if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode)) {
                PageFileCheck check = problem(PageFileProblem::folderLink);
                check.folder = name;
                return check;
            }
            return failed(error);
        }
        opened = std::move(next);
        folder = opened->fd;
        found += name + "/";
    }
    const std::string name = nameIn(folder, parts.back());
    found += name;
    return readFileAt(folder, name, limit, bytes);
}

// The list as the room read it, each entry one line again, password in
// place of each entry's own. A field the room read empty (its token began
// with a zero byte) is written as that byte, so that it reads back empty and
// the fields after it stay in place.
std::string listAsRead(const std::vector<ShelfEntry>& entries, const std::string& password) {
    const auto token = [](const std::string& field) { return field.empty() ? std::string(1, '\0') : field; };
    std::string out;
    // An entry whose password is "*" has none and stays that way.
    for (const ShelfEntry& e : entries)
        out += formatListLine(token(e.folder), token(e.program), e.password == "*" ? e.password : password,
                              token(e.title), token(e.icon));
    return out;
}

std::string base64(const std::string& bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
        unsigned long group = 0;
        // The cast keeps bytes above 127 from being sign-extended into the rest of the group.
        for (size_t k = 0; k < 3; ++k) group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // n bytes give n + 1 digits, then padding: the single byte M (77) gives digits 19 and 16,
        // so TQ==.
        for (size_t k = 0; k < 4; ++k) out += k <= n ? digits[(group >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

// A JSON string of printable ASCII (names were checked), safe in a script.
std::string jsonName(const std::string& name) {
    std::string out = "\"";
    for (const char c : name) {
        // Written as escapes so that no name can spell a closing script tag and end the script
        // early.
        if (c == '<' || c == '>' || c == '&')
            out += c == '<' ? "\\u003c" : c == '>' ? "\\u003e" : "\\u0026";
        else
            out += c;
    }
    return out + "\"";
}

}  // namespace

PageShelf gatherPageShelf(const std::string& folder, const std::optional<std::string>& password) {
    PageShelf out;
    Fd shelf(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (shelf.fd < 0) {
        out.refusal = errno == ENOENT ? PageShelfRefusal::noShelf : PageShelfRefusal::cannotOpen;
        out.why = failed(errno);
        return out;
    }
    // A link as the list or as ICONS refuses the whole page: what it points
    // to is not the shelf.
    const std::string listName = nameIn(shelf.fd, listFileName);
    for (const std::string& name : {listName, nameIn(shelf.fd, "ICONS")}) {
        struct stat info;
        if (fstatat(shelf.fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode)) {
            out.refusal = PageShelfRefusal::aLink;
            out.refused = name;
            return out;
        }
    }
    std::string bytes;
    const PageFileCheck list = readFileAt(shelf.fd, listName, pageListLimit, bytes);
    if (list.problem != PageFileProblem::none && list.problem != PageFileProblem::missing) {
        out.refusal = PageShelfRefusal::listUnreadable;
        out.refused = listName;
        out.why = list;
        return out;
    }
    // A missing list and one that parseShelfList finds no entries in both end as an empty shelf.
    const auto entries = list.problem == PageFileProblem::missing ? std::nullopt : parseShelfList(bytes);
    if (!entries) {
        out.refusal = PageShelfRefusal::empty;
        return out;
    }
    for (size_t i = 0; i < entries->size(); ++i) {
        const std::string& icon = (*entries)[i].icon;
        if (icon.empty() || icon == "*") continue;
        // The sound's name comes from the icon's as written. When soundFileFor gives an empty
        // name, readNamedFile answers outside, and the sound lands in leftOut.
        for (const bool sound : {false, true}) {
            const std::string written = sound ? soundFileFor(icon) : icon;
            std::string found, content;
            PageFileCheck check =
                readNamedFile(shelf.fd, written, sound ? pageSoundLimit : pageIconLimit, found, content);
            // An entry can name the list itself as its icon. Its bytes would then go out under
            // that name with the passwords that listAsRead replaces.
            if (check.problem == PageFileProblem::none && sameAsciiCase(found.c_str(), listName.c_str()))
                check = problem(PageFileProblem::theList);
            if (check.problem == PageFileProblem::none)
                out.files[found] = content;
            else if (check.problem != PageFileProblem::missing)
                out.leftOut.push_back({static_cast<int>(i) + 1, sound, written, check});
        }
    }
    // Stored under the fixed name, whatever its case on disk. Without a password given, the bytes
    // go out unchanged.
    out.files[listFileName] = password ? listAsRead(*entries, *password) : bytes;
    // Only its presence counts, whatever kind of file it is; the page gets it empty.
    struct stat info;
    if (fstatat(shelf.fd, nameIn(shelf.fd, "SOUND.OFF").c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
        out.files["SOUND.OFF"] = "";
    return out;
}

// Base64 has no quote or backslash, so contents need no escaping. A shelf.files with only an empty
// SOUND.OFF gives var funhavenShelf = {"SOUND.OFF":""};
std::string pageShelfScript(const PageShelf& shelf) {
    std::string script = "var funhavenShelf = {";
    bool first = true;
    for (const auto& [name, content] : shelf.files) {
        script += (first ? "" : ",") + jsonName(name) + ":\"" + base64(content) + "\"";
        first = false;
    }
    return script + "};\n";
}
