// Pictures to shelf icons: any image scaled to 32x32, laid on the shelf's
// white, mapped to the sixteen colours; and the icon file itself.
#pragma once
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "setup/core/result.h"
#include "setup/core/shelf_icon.h"
#include "setup/icons/icon_theme.h"

namespace qfsetup {

struct PixbufUnref {
    void operator()(GdkPixbuf* p) const { g_object_unref(p); }
};
using Pixbuf = std::unique_ptr<GdkPixbuf, PixbufUnref>;

enum class ColourMapping {
    nearest,    // nearest colour in a perceptual colour space
    diffusion,  // error diffusion
};
constexpr ColourMapping defaultMapping = ColourMapping::nearest;

struct ConvertedIcon {
    ShelfIcon icon;
    Pixbuf original;     // the picture it was made from, drawings at 256 px: to show beside the icon
    std::string source;  // that picture's file
    // How much of the picture's contrast the icon keeps (0 to 1); under
    // poorContrast a child may not know the picture.
    double contrastKept = 1;
};
constexpr double poorContrast = 0.5;

// Loads a PNG, JPEG, SVG, XPM (anything gdk-pixbuf reads) and converts it.
Result<ConvertedIcon> convertImage(const std::string& path, ColourMapping mapping = defaultMapping);
// The shelf icon for a picture file, or else an icon name (found in the
// themes, the largest there is), with the picture it was made from.
Result<ConvertedIcon> convertIcon(const std::string& nameOrFile, const IconSearch& search);
// Any picture fitted into 32x32, laid on white and mapped.
// kept, when given, gets how much of its contrast the icon keeps.
ShelfIcon mapToColours(const GdkPixbuf* picture, ColourMapping mapping = defaultMapping, double* kept = nullptr);
// Whether icon is what the picture file source turns into, and keeps too
// little of its contrast for a child to know it.
bool keepsTooLittle(const std::string& source, const ShelfIcon& icon);

// The icon as it shows: RGBA, 32x32 times scale (each pixel a square), 4
// bytes a pixel.
Pixbuf iconPixbuf(const ShelfIcon& icon, int scale = 1);

}  // namespace qfsetup
