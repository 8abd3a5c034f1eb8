// The child's session at boot: the display manager logs the child's account
// straight into the Funhaven session, through a drop-in file of its own,
// never an edit of its main configuration.
#pragma once
#include <string>

namespace qfsetup {

enum class DisplayManager { none, lightdm, gdm, sddm };

// The display manager of the system under root ("" for /): the one Debian
// starts (etc/X11/default-display-manager), else the one whose settings
// folder is there.
DisplayManager findDisplayManager(const std::string& root);
// The drop-in Funhaven writes for it, under root; empty for none and GDM,
// which reads no drop-in files.
std::string autologinFile(DisplayManager manager, const std::string& root);

// Logs login in at boot into the Funhaven session (login empty: no longer).
// Returns "" or why not; *written names the file written or removed.
std::string setAutologin(const std::string& root, const std::string& login, std::string* written);

}  // namespace qfsetup
