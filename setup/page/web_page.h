// The room's web page for a shelf: the page the build made, with this
// shelf's list and the icons and spoken names it names in its shelf.js.
#pragma once
#include <string>
#include <vector>

#include "setup/core/result.h"
#include "shelf/page_shelf.h"

namespace qfsetup {

// The word every password entry asks for in the page: the parent's own
// passwords are not copied into a page that may be served to other devices.
constexpr const char* webPagePassword = "preview";

// The file a page folder carries so that a later run knows it may replace
// what is there.
constexpr const char* webPageMark = ".funhaven-page";

// Largest files a page takes, in bytes.
constexpr long webListLimit = pageListLimit;
constexpr long webIconLimit = pageIconLimit;
constexpr long webSoundLimit = pageSoundLimit;

// The files of a finished page, as the page folder holds them.
const std::vector<std::string>& webPageFiles();

// Writes the page into folder: new (made here), empty, or a page made
// before. Only the shelf's own list and the files its entries name go in,
// each a regular file opened without following links. Refused when nothing
// could be written; leftOut names each file the page goes without and why
// (the page is written all the same).
Done writeWebPage(const std::string& shelfFolder, const std::string& folder, std::vector<std::string>& leftOut);

// What to tell the parent once the page is in folder.
std::string webPageMade(const std::string& folder);

}  // namespace qfsetup
