// The room's web page for a shelf: the page the build made, with this
// shelf's list, icons and spoken names in its shelf.js.
#pragma once
#include <string>

namespace qfsetup {

// The word every password entry asks for in the page: the parent's own
// passwords are not copied into a page that may be served to other devices.
constexpr const char* webPagePassword = "preview";

// Writes the page into folder (made when missing). false and a message when
// the page was not built or installed, or a file cannot be read or written.
bool writeWebPage(const std::string& shelfFolder, const std::string& folder, std::string& error);

}  // namespace qfsetup
