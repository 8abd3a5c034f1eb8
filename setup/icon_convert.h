// Pictures to shelf icons: any image scaled to 32x32, laid on the shelf's
// white, mapped to the sixteen colours; and the icon file itself.
#pragma once
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <memory>
#include <optional>
#include <string>

#include "setup/shelf.h"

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
    Pixbuf original;  // the image as loaded, for showing beside the icon
};

// Loads a PNG, JPEG, SVG, XPM (anything gdk-pixbuf reads) and converts it.
bool convertImage(const std::string& path, ConvertedIcon& out, std::string& error,
                  ColourMapping mapping = defaultMapping);
// Any picture fitted into 32x32, laid on white and mapped.
ShelfIcon mapToColours(const GdkPixbuf* picture32, ColourMapping mapping = defaultMapping);
// The picture for a program without an icon of its own.
ShelfIcon genericIcon();
// The picture of the parent's way out.
ShelfIcon wayOutIcon();

// The 1024 bytes "a"-"p", column by column.
std::string formatIconFile(const ShelfIcon& icon);
// The icon in these bytes when they are a whole icon file; unset otherwise.
std::optional<ShelfIcon> parseIconFile(const std::string& bytes);
// The icon as it shows: RGBA, 32x32, 4 bytes a pixel.
Pixbuf iconPixbuf(const ShelfIcon& icon);

}  // namespace qfsetup
