/*
 * Turns a picture file into a 32x32 icon of palette indexes, and such icons into file bytes and
 * back, or into a picture to show. convertImage loads the file, fitInto32 brings it to size on a
 * transparent canvas, and mapToColours lays that on white and picks a palette colour for each
 * pixel by its distance in OKLab. ShelfIcon keeps its pixels row by row while the icon file runs
 * column by column, so formatIconFile and parseIconFile swap the two orders.
 */
#include "setup/icon_convert.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/palette.h"

namespace qfsetup {

namespace {

struct Lab {
    double l, a, b;
};

// Undoes the sRGB curve for a channel from 0 to 1; the matrices in toLab expect linear light.
double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// OKLab: distances in it follow how different colours look.
Lab toLab(double r, double g, double b) {
    r = linear(r / 255.0);
    g = linear(g / 255.0);
    b = linear(b / 255.0);
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

// Converted once, on the first call, since nearestColour needs all sixteen for each pixel.
const std::array<Lab, 16>& paletteLab() {
    static const std::array<Lab, 16> lab = [] {
        std::array<Lab, 16> out{};
        for (int i = 0; i < 16; ++i)
            out[static_cast<size_t>(i)] =
                toLab((standardPalette[i] >> 16) & 0xFF, (standardPalette[i] >> 8) & 0xFF, standardPalette[i] & 0xFF);
        return out;
    }();
    return lab;
}

uint8_t nearestColour(const Lab& c) {
    const auto& lab = paletteLab();
    uint8_t best = 0;
    double bestDistance = 1e9;
    for (uint8_t i = 0; i < 16; ++i) {
        // A wrong hue shows more than a wrong lightness: a grey must not
        // turn cyan because cyan is nearer in lightness.
        const double dl = c.l - lab[i].l, da = 2 * (c.a - lab[i].a), db = 2 * (c.b - lab[i].b);
        // Doubling before squaring makes a colour difference weigh four times as much as an equal
        // one in lightness. Only the order matters, so no square root is taken.
        const double d = dl * dl + da * da + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// Makes a new RGBA picture and leaves the given one unchanged, so callers can cast away const. The
// steps of 4 bytes a pixel elsewhere rely on the added channel.
Pixbuf withAlpha(GdkPixbuf* picture) { return Pixbuf(gdk_pixbuf_add_alpha(picture, FALSE, 0, 0, 0)); }

// The picture fitted into 32x32, centred, keeping its shape, on transparency.
Pixbuf fitInto32(const GdkPixbuf* source) {
    Pixbuf rgba = withAlpha(const_cast<GdkPixbuf*>(source));
    const int w = gdk_pixbuf_get_width(rgba.get()), h = gdk_pixbuf_get_height(rgba.get());
    // The tighter side decides: 64x16 gives min(0.5, 2) = 0.5, so 32x8, placed 12 rows down.
    const double scale = std::min(32.0 / w, 32.0 / h);
    // A very thin picture would round to nothing: 200x2 scales to a height of 0.32, which is
    // raised to 1.
    const int sw = std::max(1, static_cast<int>(std::lround(w * scale)));
    const int sh = std::max(1, static_cast<int>(std::lround(h * scale)));
    Pixbuf canvas(gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 32, 32));
    // A new pixbuf's memory is not cleared, so the margins must be made transparent here.
    gdk_pixbuf_fill(canvas.get(), 0);
    // A picture already at its final size is copied as it is, which spares it the blur of
    // resampling.
    if (sw == w && sh == h) {
        gdk_pixbuf_copy_area(rgba.get(), 0, 0, w, h, canvas.get(), (32 - sw) / 2, (32 - sh) / 2);
    } else {
        Pixbuf scaled(gdk_pixbuf_scale_simple(rgba.get(), sw, sh, GDK_INTERP_HYPER));
        gdk_pixbuf_copy_area(scaled.get(), 0, 0, sw, sh, canvas.get(), (32 - sw) / 2, (32 - sh) / 2);
    }
    return canvas;
}

}  // namespace

// The picture must be at least 32x32, as the loops read that many pixels without asking its size.
ShelfIcon mapToColours(const GdkPixbuf* picture32, ColourMapping mapping) {
    Pixbuf rgba = withAlpha(const_cast<GdkPixbuf*>(picture32));
    const guchar* data = gdk_pixbuf_read_pixels(rgba.get());
    const int stride = gdk_pixbuf_get_rowstride(rgba.get());
    // Laid on the shelf's white where the picture lets it through.
    std::vector<Lab> pixels(32 * 32);
    for (int r = 0; r < 32; ++r) {
        for (int c = 0; c < 32; ++c) {
            // Rows may be padded, so they are stepped by the stride and not by width times 4.
            const guchar* p = data + r * stride + c * 4;
            const double a = p[3] / 255.0;
            pixels[static_cast<size_t>(r * 32 + c)] =
                toLab(p[0] * a + 255 * (1 - a), p[1] * a + 255 * (1 - a), p[2] * a + 255 * (1 - a));
        }
    }
    ShelfIcon icon;
    const auto& lab = paletteLab();
    for (int r = 0; r < 32; ++r) {
        // Serpentine rows keep the diffused error from drifting one way.
        const bool leftward = mapping == ColourMapping::diffusion && (r % 2 == 1);
        for (int k = 0; k < 32; ++k) {
            const int c = leftward ? 31 - k : k;
            // With diffusion this already holds the error passed on by pixels handled before, so
            // the visiting order affects the result.
            Lab& here = pixels[static_cast<size_t>(r * 32 + c)];
            const uint8_t chosen = nearestColour(here);
            icon.pixels[static_cast<size_t>(r * 32 + c)] = chosen;
            if (mapping != ColourMapping::diffusion) continue;
            const Lab error{here.l - lab[chosen].l, here.a - lab[chosen].a, here.b - lab[chosen].b};
            const int step = leftward ? -1 : 1;
            // Passes a share of the error to a pixel not yet visited; step mirrors the pattern on
            // leftward rows. The four weights add up to 1, and shares that fall outside the icon
            // are dropped.
            auto spread = [&](int dc, int dr, double weight) {
                const int cc = c + dc * step, rr = r + dr;
                if (cc < 0 || cc >= 32 || rr >= 32) return;
                Lab& t = pixels[static_cast<size_t>(rr * 32 + cc)];
                t.l += error.l * weight;
                t.a += error.a * weight;
                t.b += error.b * weight;
            };
            spread(1, 0, 7.0 / 16);
            spread(-1, 1, 3.0 / 16);
            spread(0, 1, 5.0 / 16);
            spread(1, 1, 1.0 / 16);
        }
    }
    return icon;
}

bool convertImage(const std::string& path, ConvertedIcon& out, std::string& error, ColourMapping mapping) {
    GError* failure = nullptr;
    gint width = 0, height = 0;
    // The format belongs to gdk-pixbuf and is not freed here.
    GdkPixbufFormat* format = gdk_pixbuf_get_file_info(path.c_str(), &width, &height);
    if (!format) {
        error = "cannot read the picture " + path + ": not a picture this machine can read (PNG, JPEG, SVG, XPM)";
        return false;
    }
    Pixbuf original(gdk_pixbuf_new_from_file(path.c_str(), &failure));
    if (!original) {
        error = "cannot read the picture " + path + ": " + (failure ? failure->message : "unknown error");
        if (failure) g_error_free(failure);
        return false;
    }
    Pixbuf small;
    if (gdk_pixbuf_format_is_scalable(format)) {
        // Drawn at the size it is shown, not shrunk from a large render.
        small.reset(gdk_pixbuf_new_from_file_at_size(path.c_str(), 32, 32, &failure));
        if (!small) {
            error = "cannot read the picture " + path + ": " + (failure ? failure->message : "unknown error");
            if (failure) g_error_free(failure);
            return false;
        }
        // Loading at a size keeps the shape, so a wide drawing may come as 32x16 and still needs
        // centring. The new canvas is finished before the assignment frees the old picture.
        small = fitInto32(small.get());
    } else {
        small = fitInto32(original.get());
    }
    // out is filled only once every step that can fail has passed, so a failure leaves it
    // untouched.
    out.icon = mapToColours(small.get(), mapping);
    out.original = std::move(original);
    return true;
}

// Column 2, row 5 lands at byte 2 * 32 + 5 = 69, and colour 11 is written as "l".
std::string formatIconFile(const ShelfIcon& icon) {
    std::string out(1024, 'p');
    for (int c = 0; c < 32; ++c)
        for (int r = 0; r < 32; ++r)
            out[static_cast<size_t>(c * 32 + r)] = static_cast<char>('a' + (icon.at(c, r) & 15));
    return out;
}

std::optional<ShelfIcon> parseIconFile(const std::string& bytes) {
    // Bytes after the first 1024 are ignored.
    if (bytes.size() < 1024) return std::nullopt;
    ShelfIcon icon;
    for (int c = 0; c < 32; ++c) {
        for (int r = 0; r < 32; ++r) {
            const char b = bytes[static_cast<size_t>(c * 32 + r)];
            // One byte outside the range rejects the whole icon, so the subtraction below always
            // gives 0 to 15.
            if (b < 'a' || b > 'p') return std::nullopt;
            icon.pixels[static_cast<size_t>(r * 32 + c)] = static_cast<uint8_t>(b - 'a');
        }
    }
    return icon;
}

Pixbuf iconPixbuf(const ShelfIcon& icon) {
    Pixbuf out(gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 32, 32));
    guchar* data = gdk_pixbuf_get_pixels(out.get());
    const int stride = gdk_pixbuf_get_rowstride(out.get());
    for (int r = 0; r < 32; ++r) {
        for (int c = 0; c < 32; ++c) {
            // The mask keeps the index inside the sixteen palette entries.
            const uint32_t rgb = standardPalette[icon.at(c, r) & 15];
            guchar* p = data + r * stride + c * 4;
            p[0] = static_cast<guchar>(rgb >> 16);
            p[1] = static_cast<guchar>(rgb >> 8);
            p[2] = static_cast<guchar>(rgb);
            p[3] = 255;
        }
    }
    return out;
}

}  // namespace qfsetup
