// Writes a shelf folder's list, and the icons and spoken names its entries
// name, into shelf.js, the script the page loads its shelf from: the demo
// page of the build, written as qfsetup writes a parent's page, but with
// the list's own passwords. web/build.sh builds it with the machine's own
// compiler.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "shelf/page_shelf.h"

namespace {

const char* why(const PageFileCheck& check) {
    switch (check.problem) {
        case PageFileProblem::link: return "it is a link";
        case PageFileProblem::folderLink: return "a folder on its way is a link";
        case PageFileProblem::notRegular: return "it is not a regular file";
        case PageFileProblem::tooLarge: return "it is larger than the page takes";
        case PageFileProblem::outside: return "it is outside the shelf folder";
        case PageFileProblem::notAscii: return "its name is not plain ASCII";
        case PageFileProblem::theList: return "it is the list itself";
        case PageFileProblem::none:
        case PageFileProblem::missing:
        case PageFileProblem::failed: break;
    }
    return std::strerror(check.error);
}

bool writeFile(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".new";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (std::fclose(out) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        std::remove(temporary.c_str());
        errno = error;
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: shelf_js SHELF_FOLDER OUT.js\n");
        return 2;
    }
    const PageShelf shelf = gatherPageShelf(argv[1], std::nullopt);
    if (shelf.refusal != PageShelfRefusal::none) {
        const char* reason = shelf.refusal == PageShelfRefusal::aLink   ? "it is a link"
                             : shelf.refusal == PageShelfRefusal::empty ? "there is no entry"
                                                                        : why(shelf.why);
        std::fprintf(stderr, "shelf_js: cannot take the shelf %s%s%s: %s\n", argv[1], shelf.refused.empty() ? "" : "/",
                     shelf.refused.c_str(), reason);
        return 1;
    }
    // The page of our own shelf goes whole or not at all.
    for (const PageFileLeftOut& file : shelf.leftOut)
        std::fprintf(stderr, "shelf_js: cannot take slot %d's %s %s: %s\n", file.slot,
                     file.sound ? "spoken name" : "icon", file.written.c_str(), why(file.check));
    if (!shelf.leftOut.empty()) return 1;
    if (!writeFile(argv[2], pageShelfScript(shelf))) {
        std::fprintf(stderr, "shelf_js: cannot write %s: %s\n", argv[2], std::strerror(errno));
        return 1;
    }
    return 0;
}
