// The shelf a web page carries in its shelf.js: the list as the room reads
// it and the icons and spoken names its entries name. Only the shelf's own
// files go in: each opened without following a link (nor any folder on its
// way), a regular file, no larger than the page takes. qfsetup's page of a
// parent's shelf and the build's demo page are both written from here.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

// Largest files a page takes, in bytes.
constexpr long pageListLimit = 64L << 10;
constexpr long pageIconLimit = 256L << 10;
constexpr long pageSoundLimit = 2L << 20;  // what the page's room plays

// Why a file is not taken.
enum class PageFileProblem {
    none,
    missing,     // not there at all: the room goes without it too
    link,        // the file is a link
    folderLink,  // a folder on its way is a link (folder names it)
    notRegular,  // a folder, a FIFO, a device...
    tooLarge,    // size says how large
    outside,     // an absolute path, "..", a drive
    notAscii,    // its name holds a byte other than printable ASCII, or '"'
    theList,     // an entry names the list itself
    failed,      // a system call failed; error holds its errno
};

struct PageFileCheck {
    PageFileProblem problem = PageFileProblem::none;
    long long size = 0;
    int error = 0;
    std::string folder;
};

struct PageFileLeftOut {
    int slot;             // from 1
    bool sound;           // the entry's spoken name; else its icon
    std::string written;  // the path as the list writes it
    PageFileCheck check;
};

enum class PageShelfRefusal {
    none,
    noShelf,         // no shelf folder
    cannotOpen,      // the shelf folder could not be opened (why.error)
    aLink,           // the list or ICONS is a link (refused names it)
    listUnreadable,  // the list is there but not taken (refused names it, why says why)
    empty,           // no list, or one without an entry
};

struct PageShelf {
    PageShelfRefusal refusal = PageShelfRefusal::none;
    std::string refused;
    PageFileCheck why;
    std::map<std::string, std::string> files;  // path in the page -> bytes
    std::vector<PageFileLeftOut> leftOut;
};

// The page's shelf from the shelf folder. password: the stored form every
// entry with a password asks for in the page; the list then goes in as the
// room read it, written again with that password. Without it the list goes
// in as it is.
PageShelf gatherPageShelf(const std::string& folder, const std::optional<std::string>& password);

// The text of shelf.js: "var funhavenShelf = {PATH: BASE64, ...};".
std::string pageShelfScript(const PageShelf& shelf);
