/*
 * Builds a folder holding the browser page for one shelf. writeWebPage finds the built page, has
 * gatherShelf collect the shelf's data, checks the target folder, and only then creates or changes
 * anything there. The built files are copied as they are; shelf.js alone is generated, from the
 * PageShelf that gatherShelf filled. An icon or spoken name that cannot go in does not stop the
 * work: it becomes a message in leftOut. Steps that can be refused return a Done, where {} is
 * success and a refusal tests false.
 */
#include "setup/page/web_page.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "setup/core/failure.h"
#include "setup/core/file_bytes.h"
#include "setup/core/i18n.h"
#include "setup/core/password_rules.h"
#include "setup/core/shelf.h"
#include "setup/core/shelf_edit.h"
#include "shelf/fd.h"
#include "shelf/page_shelf.h"
#include "shelf/program_path.h"
#include "shelf/shelf_list.h"

namespace qfsetup {

namespace {

// The build tree's page beside the build's qfsetup, else the installed one.
std::string pageFolder() {
    // The first candidate that has the page wins. Only room.wasm is looked for; another file
    // missing there shows up later, when writeWebPage reads it and refuses. Empty means neither
    // place has the page.
    const std::string here = ownFolder();
    for (const std::string& candidate : {here + "/../web/page", here + "/../share/funhaven/web"}) {
        struct stat info;
        if (stat((candidate + "/room.wasm").c_str(), &info) == 0 && S_ISREG(info.st_mode)) return candidate;
    }
    return "";
}

// Rounds up, so a file barely over a whole-number limit does not read as equal to it: 1048577
// bytes gives (1048577 + 1048575) >> 20 = 2 MB, while 1048576 gives 1 MB. Under 1 MB the same is
// done in KB: 1 byte is 1 KB, 0 bytes 0 KB.
std::string sizeText(long long bytes) {
    if (bytes >= (1LL << 20)) return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB";
    return std::to_string((bytes + 1023) >> 10) + " KB";
}

// Writes folder/name at once through the folder's descriptor: a new file
// renamed over the old, so a link in its place is replaced, never followed.
Done writeFileAt(int folderFd, const std::string& folder, const std::string& name, const std::string& bytes) {
    return replaceFileAt(folderFd, name, bytes, 0644, folder + "/" + name);
}

// Why a file is not in the page, in the parent's words.
std::string reason(const PageFileCheck& check, long limit) {
    // limit is used for tooLarge alone and must be the one for that kind of file. The cases that
    // break out take their words from check.error.
    switch (check.problem) {
        case PageFileProblem::link: return _("it is a link, and the page takes only the shelf's own files");
        case PageFileProblem::folderLink:
            return printed(_("%s is a link, and the page takes only the shelf's own files"), check.folder.c_str());
        case PageFileProblem::notRegular: return _("it is not a regular file");
        case PageFileProblem::tooLarge:
            return printed(_("it has %s, more than the %s the page takes"), sizeText(check.size).c_str(),
                           sizeText(limit).c_str());
        case PageFileProblem::outside: return _("it is outside the shelf folder");
        case PageFileProblem::notAscii: return _("its name is not plain ASCII");
        case PageFileProblem::none:
        case PageFileProblem::theList:  // said with the slot (leftOutMessages)
        case PageFileProblem::missing:
        case PageFileProblem::failed: break;
    }
    return std::strerror(check.error);
}

// The shelf's files for the page, every password made the page's word;
// false and a message when the shelf gives no page.
Done gatherShelf(const std::string& shelfFolder, PageShelf& out) {
    std::string error;
    // out is overwritten even when the shelf is refused, so its contents count only after success.
    out = gatherPageShelf(shelfFolder, storedPassword(webPagePassword));
    switch (out.refusal) {
        case PageShelfRefusal::none: return {};
        case PageShelfRefusal::noShelf:
            error = printed(_("there is no shelf in %s (a child's shelf: qfsetup --child LOGIN preview --html DIR)"),
                            shelfFolder.c_str());
            break;
        case PageShelfRefusal::cannotOpen:
            // cannot is handed no error number, so the one kept in out.why goes back into errno
            // right before the call.
            errno = out.why.error;
            error = cannot(N_("cannot open the shelf %s"), shelfFolder);
            break;
        case PageShelfRefusal::aLink:
            error = printed(_("%s/%s is a link: the page takes only the shelf's own files, so it is not made"),
                            shelfFolder.c_str(), out.refused.c_str());
            break;
        case PageShelfRefusal::listUnreadable:
            error = printed(_("cannot take the list %s/%s: %s"), shelfFolder.c_str(), out.refused.c_str(),
                            reason(out.why, webListLimit).c_str());
            break;
        case PageShelfRefusal::empty:
            error =
                printed(_("the shelf in %s is empty: there is nothing to show (a child's shelf: qfsetup --child LOGIN "
                          "preview --html DIR)"),
                        shelfFolder.c_str());
            break;
    }
    return refuse(error);
}

// Gives one message per left-out file, in the order of shelf.leftOut. theList has its own sentence
// here because reason has no words for it and would fall through to the error number.
std::vector<std::string> leftOutMessages(const PageShelf& shelf) {
    std::vector<std::string> messages;
    for (const PageFileLeftOut& file : shelf.leftOut) {
        const char* what = file.sound ? _("spoken name") : _("icon");
        if (file.check.problem == PageFileProblem::theList)
            messages.push_back(printed(_("slot %zu's %s %s is left out of the page: it is the list itself"),
                                       static_cast<size_t>(file.slot), what, readableText(file.written).c_str()));
        else
            messages.push_back(printed(_("slot %zu's %s %s is left out of the page: %s"),
                                       static_cast<size_t>(file.slot), what, readableText(file.written).c_str(),
                                       reason(file.check, file.sound ? webSoundLimit : webIconLimit).c_str()));
    }
    return messages;
}

// Text as a JavaScript string of printable ASCII: a translation may hold
// any character, and the script must not end early in the page.
std::string scriptString(const std::string& text) {
    // The text must be valid UTF-8, which g_utf8_get_char does not check. Sixteen bytes are ample
    // for escape: a unit is at most four hex digits, so seven bytes with the closing zero.
    std::string out = "\"";
    char escape[16];
    auto unit = [&](unsigned u) {
        std::snprintf(escape, sizeof escape, "\\u%04x", u);
        out += escape;
    };
    for (const char* p = text.c_str(); *p; p = g_utf8_next_char(p)) {
        const gunichar c = g_utf8_get_char(p);
        if (c == '"' || c == '\\')
            out += {'\\', static_cast<char>(c)};
        else if (c >= 0x20 && c < 0x7f && c != '<' && c != '>' && c != '&')
            out += static_cast<char>(c);
        else if (c < 0x10000)
            unit(c);
        else {
            unit(0xd800 + ((c - 0x10000) >> 10));
            unit(0xdc00 + ((c - 0x10000) & 0x3ff));
        }
    }
    return out + "\"";
}

std::string shelfScript(const PageShelf& shelf) {
    const std::string note =
        printed(_("Every password on this page is “%s”: your own passwords stay on your computer."), webPagePassword);
    return "var funhavenNote = " + scriptString(note) + ";\n" + pageShelfScript(shelf);
}

// The folder's real path, or for a folder still to make its parent's real
// path and its name.
std::string realFolder(const std::string& folder) {
    // An existing folder resolves directly, links and ".." included. Otherwise only the last part
    // may be missing, which matches the single level that mkdir makes in writeWebPage.
    if (char* real = realpath(folder.c_str(), nullptr)) {
        std::string path(real);
        std::free(real);
        return path;
    }
    // Trailing slashes go first, or the name after the last slash would be empty: "pages/new/"
    // splits into "pages" and "new".
    std::string parent = folder, name = folder;
    while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
    const size_t slash = parent.rfind('/');
    name = slash == std::string::npos ? parent : parent.substr(slash + 1);
    // A bare name has the current folder as its parent, and "/new" has the root. The root's real
    // path already is a slash, so it is dropped below to give "/new" and not "//new".
    parent = slash == std::string::npos ? "." : slash == 0 ? "/" : parent.substr(0, slash);
    char* real = realpath(parent.c_str(), nullptr);
    if (!real) return "";
    std::string path(real);
    std::free(real);
    return (path == "/" ? "" : path) + "/" + name;
}

// Refuses a folder the page must not go into: a link, a file, a folder of
// someone's own files, the shelf or any folder inside a shelf.
Done checkPageFolder(const std::string& shelfFolder, const std::string& folder) {
    std::string error;
    struct stat info;
    // When lstat fails, as for a folder still to be made, these checks are skipped and only the
    // place of the folder is judged.
    if (lstat(folder.c_str(), &info) == 0) {
        if (S_ISLNK(info.st_mode)) {
            error = printed(_("%s is a link: give the page's folder itself"), folder.c_str());
            return refuse(error);
        }
        if (!S_ISDIR(info.st_mode)) {
            error = printed(_("%s is not a folder"), folder.c_str());
            return refuse(error);
        }
        DIR* dir = opendir(folder.c_str());
        if (!dir) {
            error = cannot(N_("cannot open %s"), folder);
            return refuse(error);
        }
        // An empty folder passes with both false. A folder with any entry needs the mark among
        // them, and the mark counts only as a regular file, not as a link or folder of that name.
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
            return refuse(error);
        }
    }
    // Both paths are resolved before they are compared, so a link or ".." on the way does not hide
    // that the page lies in the shelf.
    const std::string page = realFolder(folder);
    char* real = realpath(shelfFolder.c_str(), nullptr);
    const std::string shelf = real ? real : "";
    std::free(real);
    if (page.empty()) {
        error = cannot(N_("cannot make %s"), folder);
        return refuse(error);
    }
    // Climbs from the page's folder to the top: /home/a/new, /home/a, /home, then empty, which
    // ends the loop. The path must be absolute, as realFolder makes it; without a slash rfind
    // would find nothing and the path would never shrink. Any folder on the way with a list file
    // counts as a shelf, not just the one being shown.
    for (std::string at = page; !at.empty(); at = at.substr(0, at.rfind('/'))) {
        struct stat list;
        if (at == shelf || (stat(listFilePath(at).c_str(), &list) == 0 && S_ISREG(list.st_mode))) {
            error = printed(_("%s is inside the shelf %s: the page goes into a folder of its own"), folder.c_str(),
                            at.c_str());
            return refuse(error);
        }
    }
    return {};
}

}  // namespace

// Both the writer and the web server go by this list: a name added here must exist in the built
// page, or writeWebPage refuses, and a name not listed is not served. The mark is left out, so it
// is not served either.
const std::vector<std::string>& webPageFiles() {
    static const std::vector<std::string> files = {
        "index.html",           "page.js",  "room.js",      "room.wasm", "clown.js", "clown.wasm",
        "manifest.webmanifest", "icon.png", "icon-512.png", "shelf.js"};
    return files;
}

// The suggested command binds to loopback, so only this computer can open the page.
std::string webPageMade(const std::string& folder) {
    return printed(_("The page is in %s. To see it: python3 -m http.server --bind 127.0.0.1 --directory %s 8000, "
                     "then open http://127.0.0.1:8000/"),
                   folder.c_str(), folder.c_str());
}

// The shelf and the target are both judged before mkdir, so a refusal from either leaves the disk
// as it was. leftOut is assigned after those checks and keeps the caller's contents if one of them
// fails.
Done writeWebPage(const std::string& shelfFolder, const std::string& folder, std::vector<std::string>& leftOut) {
    const std::string page = pageFolder();
    if (page.empty())
        return refuse(
            "the web page is not here: this funhaven was built without it (see \"Try it in a browser\" in the README)");
    PageShelf shelf;
    if (const Done gathered = gatherShelf(shelfFolder, shelf); !gathered) return gathered;
    if (const Done checked = checkPageFolder(shelfFolder, folder); !checked) return checked;
    leftOut = leftOutMessages(shelf);
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return refuse(cannot(N_("cannot make %s"), folder));
    // O_NOFOLLOW makes the open fail if the folder has become a link since checkPageFolder looked.
    // The writes then go through this descriptor, so they stay in the folder that was opened even
    // if its path changes.
    Fd out(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (out.fd < 0) return refuse(cannot(N_("cannot open %s"), folder));
    // The mark first: a page cut short is still one this command may replace.
    if (const Done marked =
            writeFileAt(out.fd, folder, webPageMark, "A page made by qfsetup preview --html; it may replace it.\n");
        !marked)
        return marked;
    // Files are replaced one by one and nothing is deleted, so a failure midway leaves the earlier
    // ones already new. shelf.js is skipped because the build's copy would not be this shelf's.
    for (const std::string& name : webPageFiles()) {
        if (name == "shelf.js") continue;
        std::string bytes;
        if (!readWholeFile(page + "/" + name, bytes)) return refuse(cannot(N_("cannot read %s"), page + "/" + name));
        if (const Done written = writeFileAt(out.fd, folder, name, bytes); !written) return written;
    }
    return writeFileAt(out.fd, folder, "shelf.js", shelfScript(shelf));
}

}  // namespace qfsetup
