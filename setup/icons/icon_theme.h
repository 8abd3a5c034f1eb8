// Finding an icon by name as the desktop does: the current icon theme and
// the themes it inherits, hicolor, then the unthemed pixmaps.
#pragma once
#include <string>
#include <vector>

namespace qfsetup {

struct IconSearch {
    std::vector<std::string> baseFolders;    // ~/.local/share/icons, ~/.icons, $XDG_DATA_DIRS/icons
    std::vector<std::string> pixmapFolders;  // /usr/share/pixmaps
    std::string theme;                       // the current theme
};

// The folders and theme of this machine and user.
IconSearch defaultIconSearch();
// The file for icon name at size (PNG, SVG or XPM), or empty; size 0 asks
// for findIconSource's. An absolute name is taken as it stands when the
// file exists.
std::string findIcon(const std::string& name, const IconSearch& search, int size = 32);
// The file to make the shelf icon from, or empty: a drawing (SVG) anywhere
// in the themes or pixmaps, else the largest picture there, in any folder,
// since the conversion reduces it better than most 32-pixel pictures were
// made.
std::string findIconSource(const std::string& name, const IconSearch& search);

}  // namespace qfsetup
