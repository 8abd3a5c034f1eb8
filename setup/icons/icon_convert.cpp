#include "setup/icons/icon_convert.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "platform/palette.h"
#include "setup/core/i18n.h"

namespace qfsetup {

namespace {

// Light in linear units, so that averaging pixels gives what the eye gets
// from them at a distance.
const std::array<float, 256>& linearTable() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            t[static_cast<size_t>(i)] =
                static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
        return t;
    }();
    return table;
}

double toSrgb(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

struct Lab {
    double l, a, b;
    double chroma() const { return std::hypot(a, b); }
};

// OKLab from linear light: distances in it follow how different colours look.
Lab labFromLinear(double r, double g, double b) {
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

const std::array<Lab, 16>& paletteLab() {
    static const std::array<Lab, 16> lab = [] {
        std::array<Lab, 16> out{};
        const auto& lin = linearTable();
        for (size_t i = 0; i < 16; ++i)
            out[i] = labFromLinear(lin[(standardPalette[i] >> 16) & 0xFF], lin[(standardPalette[i] >> 8) & 0xFF],
                                   lin[standardPalette[i] & 0xFF]);
        return out;
    }();
    return lab;
}

constexpr uint8_t brown = 6, darkGrey = 8, lightCyan = 11, lightRed = 12, yellow = 14, white = 15;

double degrees(double radians) { return std::fmod(radians * 180 / M_PI + 360, 360); }

// The hues (OKLab, degrees) each palette colour may stand for, as people
// name colours: a blue is blue from 220 on, below that it is cyan; orange
// may be a red but never a green. "from" above "to" wraps round 0.
struct HueFamily {
    double from, to;
    bool holds(double h) const { return from <= to ? from <= h && h <= to : h >= from || h <= to; }
};
constexpr HueFamily families[16] = {
    {0, 360}, {220, 310}, {115, 175}, {170, 220}, {345, 75}, {290, 5}, {35, 115}, {0, 360},
    {0, 360}, {220, 310}, {115, 175}, {170, 220}, {345, 75}, {290, 5}, {75, 135}, {0, 360},
};

// The hue of palette colour i as seen from colour c: for dark colours brown
// stands for every hue from its own to yellow's, as the dark of a yellow is
// an olive that reads as brown, not green.
double hueOf(uint8_t i, const Lab& p, const Lab& c) {
    const double own = std::atan2(p.b, p.a), h = std::atan2(c.b, c.a);
    if (i != brown || c.l > p.l + 0.05) return own;
    const Lab& y = paletteLab()[yellow];
    return std::clamp(h, own, std::atan2(y.b, y.a));
}

// How far palette colour i is from c, as a child would see the difference.
// A colour keeps its hue family; losing colour to a grey counts twice as
// much as becoming more vivid, since the palette's colours are all vivid;
// a grey stays a grey.
double distance(const Lab& c, uint8_t i, const Lab& p, bool keepFamily = true) {
    const double dl = c.l - p.l;
    const double cc = c.chroma(), pc = p.chroma();
    if (pc < 1e-6) {
        const double loss = 3 * cc;
        return dl * dl + loss * loss;
    }
    const double h = std::atan2(c.b, c.a);
    if (cc > 0.04 && keepFamily) {
        // Brown's reach to yellow is for darks, and a bright orange is no
        // brown at all (it reads as dull and dirty).
        const bool lightBrown = i == brown && c.l > p.l + 0.05;
        if (lightBrown && c.l > p.l + 0.12) return 1e9;
        // A pale blue may be the light cyan of the room's own sky.
        const bool paleBlue = i == lightCyan && c.l >= 0.8;
        HueFamily family = families[i];
        if (lightBrown) family = {35, 80};
        if (paleBlue) family = {170, 270};
        // A bright amber or gold is nearer the yellow than the pink of
        // light red; a deep orange keeps light red.
        if (c.l >= 0.75 && i == yellow) family = {60, 135};
        if (c.l >= 0.75 && i == lightRed) family = {345, 60};
        if (!family.holds(degrees(h))) return 1e9;
    }
    const double dh = std::abs(std::remainder(h - hueOf(i, p, c), 2 * M_PI));
    // Becoming more vivid matters less the more colour there was to see.
    const double gain = 1.6 - 0.8 * std::clamp((cc - 0.03) / 0.05, 0.0, 1.0);
    const double dc = (pc - cc) * (pc < cc ? 3 : gain);
    const double hue = 2 * std::sqrt(cc * pc) * std::sin(dh / 2);
    return dl * dl + dc * dc + hue * hue;
}

uint8_t nearestColour(const Lab& c, bool allowWhite = true, int besides = -1) {
    const auto& lab = paletteLab();
    uint8_t best = 0;
    double bestDistance = 1e18;
    for (uint8_t i = 0; i < 16; ++i) {
        if ((i == white && !allowWhite) || i == besides) continue;
        // Any colour but the one round it, rather than none; a grey stays
        // a grey even then.
        if (besides >= 0 && c.chroma() < 0.04 && lab[i].chroma() > 1e-6) continue;
        const double d = distance(c, i, lab[i], besides < 0);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

double luminance(double r, double g, double b) { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }

// 32x32 pixels of premultiplied linear light and coverage.
struct Reduced {
    std::array<float, 32 * 32 * 4> px{};  // r, g, b, a per pixel, row by row
    // Each pixel's area split at its average lightness (on white): the
    // darker part's and the lighter part's colour, as if each filled the
    // pixel, and the share of the area the darker part covers.
    std::array<float, 32 * 32 * 4> dark{}, light{};
    std::array<float, 32 * 32> darkShare{};
};

// The picture fitted into 32x32, centred, keeping its shape, on
// transparency: each pixel the average of the source area it covers.
Reduced reduce(const GdkPixbuf* source) {
    Reduced out;
    const int w = gdk_pixbuf_get_width(source), h = gdk_pixbuf_get_height(source);
    const int channels = gdk_pixbuf_get_n_channels(source);
    const bool alpha = gdk_pixbuf_get_has_alpha(source);
    const int stride = gdk_pixbuf_get_rowstride(source);
    const guchar* data = gdk_pixbuf_read_pixels(source);
    const double scale = std::min(32.0 / w, 32.0 / h);
    const int sw = std::clamp(static_cast<int>(std::lround(w * scale)), 1, 32);
    const int sh = std::clamp(static_cast<int>(std::lround(h * scale)), 1, 32);
    const int ox = (32 - sw) / 2, oy = (32 - sh) / 2;
    const double fx = static_cast<double>(w) / sw, fy = static_cast<double>(h) / sh;
    const auto& lin = linearTable();
    for (int ty = 0; ty < sh; ++ty) {
        const double y0 = ty * fy, y1 = (ty + 1) * fy;
        for (int tx = 0; tx < sw; ++tx) {
            const double x0 = tx * fx, x1 = (tx + 1) * fx;
            // Each source pixel under this one, with the share of it covered.
            auto visit = [&](auto&& take) {
                for (int y = static_cast<int>(y0); y < h && y < y1; ++y) {
                    const double wy = std::min<double>(y + 1, y1) - std::max<double>(y, y0);
                    const guchar* row = data + static_cast<ptrdiff_t>(y) * stride;
                    for (int x = static_cast<int>(x0); x < w && x < x1; ++x) {
                        const guchar* p = row + x * channels;
                        const double pa = alpha ? p[3] / 255.0 : 1.0;
                        take(lin[p[0]] * pa, lin[p[1]] * pa, lin[p[2]] * pa, pa,
                             wy * (std::min<double>(x + 1, x1) - std::max<double>(x, x0)));
                    }
                }
            };
            double sum[5] = {};  // r, g, b, a, area
            auto add = [](double* to, double r, double g, double b, double a, double weight) {
                to[0] += r * weight;
                to[1] += g * weight;
                to[2] += b * weight;
                to[3] += a * weight;
                to[4] += weight;
            };
            visit([&](double r, double g, double b, double a, double weight) { add(sum, r, g, b, a, weight); });
            const size_t i = static_cast<size_t>((oy + ty) * 32 + ox + tx);
            const double area = sum[4];
            if (area <= 0) continue;
            const double mean[4] = {sum[0] / area, sum[1] / area, sum[2] / area, sum[3] / area};
            for (size_t k = 0; k < 4; ++k) out.px[i * 4 + k] = static_cast<float>(mean[k]);
            // The same area again, split at its average lightness on white.
            const double middle = luminance(mean[0], mean[1], mean[2]) + 1 - mean[3];
            double parts[2][5] = {};  // dark, light: r, g, b, a, area
            visit([&](double r, double g, double b, double a, double weight) {
                add(parts[luminance(r, g, b) + 1 - a < middle ? 0 : 1], r, g, b, a, weight);
            });
            for (size_t k = 0; k < 4; ++k) {
                out.dark[i * 4 + k] = static_cast<float>(parts[0][4] > 0 ? parts[0][k] / parts[0][4] : mean[k]);
                out.light[i * 4 + k] = static_cast<float>(parts[1][4] > 0 ? parts[1][k] / parts[1][4] : mean[k]);
            }
            out.darkShare[i] = static_cast<float>(parts[0][4] / area);
        }
    }
    return out;
}

double toLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// A pixel (premultiplied r, g, b, a) laid on the shelf's white as any
// picture viewer lays it.
Lab shownOnWhite(const float* p) {
    const double a = p[3];
    double rgb[3];
    for (int k = 0; k < 3; ++k) rgb[k] = a > 0 ? toLinear(toSrgb(p[k] / a) * a + (1 - a)) : 1.0;
    return labFromLinear(rgb[0], rgb[1], rgb[2]);
}

std::array<Lab, 32 * 32> onWhite(const Reduced& picture) {
    std::array<Lab, 32 * 32> out{};
    for (size_t i = 0; i < out.size(); ++i) out[i] = shownOnWhite(&picture.px[i * 4]);
    return out;
}

double difference(const Lab& x, const Lab& y) { return std::hypot(x.l - y.l, x.a - y.a, x.b - y.b); }

// Sixteen colours have no in-between shades for an edge or a thin line: a
// pixel that holds two clearly different parts takes the one that stands out
// from the pixels around it (a line, an outline), when it covers a good
// share of the pixel; an even edge takes its darker side. So outlines stay
// solid and dark, thin light lines keep their colour, and shapes get no
// grey fringe.
Reduced crispen(const Reduced& picture) {
    Reduced out = picture;
    const std::array<Lab, 32 * 32> mixed = onWhite(picture);
    auto twoParts = [&](size_t i) {
        const double share = picture.darkShare[i];
        return share > 0.15 && share < 0.85 &&
               difference(shownOnWhite(&picture.dark[i * 4]), shownOnWhite(&picture.light[i * 4])) >= 0.2;
    };
    for (int r = 0; r < 32; ++r)
        for (int c = 0; c < 32; ++c) {
            const size_t i = static_cast<size_t>(r * 32 + c);
            const double share = picture.darkShare[i];
            if (share <= 0 || share >= 1) continue;
            const Lab dark = shownOnWhite(&picture.dark[i * 4]), light = shownOnWhite(&picture.light[i * 4]);
            // Even a sign a little apart from its ground (amber on yellow)
            // is kept: it is the figure, and the mapping may not split it.
            if (difference(dark, light) < 0.12) continue;
            // A pattern finer than the icon's pixels (a card's back, a
            // net) has two parts in nearly every pixel round it: picking
            // by the neighbours would give speckles. Its more colourful
            // part, else its darker, everywhere makes it one solid shape.
            int patterned = 0;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    const int rr = r + dr, cc = c + dc;
                    if ((dr || dc) && rr >= 0 && rr < 32 && cc >= 0 && cc < 32 &&
                        twoParts(static_cast<size_t>(rr * 32 + cc)))
                        ++patterned;
                }
            if (patterned >= 7) {
                const bool takeLight = light.chroma() > dark.chroma() + 0.05;
                const float* part = takeLight ? &picture.light[i * 4] : &picture.dark[i * 4];
                std::copy(part, part + 4, &out.px[i * 4]);
                continue;
            }
            Lab around{0, 0, 0};
            int n = 0;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    const int rr = r + dr, cc = c + dc;
                    if ((dr == 0 && dc == 0) || rr < 0 || rr >= 32 || cc < 0 || cc >= 32) continue;
                    const Lab& m = mixed[static_cast<size_t>(rr * 32 + cc)];
                    around = {around.l + m.l, around.a + m.a, around.b + m.b};
                    ++n;
                }
            around = {around.l / n, around.a / n, around.b / n};
            const double fromDark = difference(dark, around), fromLight = difference(light, around);
            const bool takeDark = fromDark + 0.05 >= fromLight;
            if ((takeDark ? share : 1 - share) < 0.35) continue;
            const float* part = takeDark ? &picture.dark[i * 4] : &picture.light[i * 4];
            std::copy(part, part + 4, &out.px[i * 4]);
        }
    return out;
}

// The icon's darkest ink becomes black: drawings outline in a very dark
// grey that the palette's dark grey would turn into a grey blob.
void deepenDarkest(std::array<Lab, 32 * 32>& pixels, const Reduced& picture) {
    const double knee = paletteLab()[darkGrey].l;
    double darkest = knee;
    for (size_t i = 0; i < pixels.size(); ++i)
        if (picture.px[i * 4 + 3] >= 0.5f) darkest = std::min(darkest, pixels[i].l);
    if (darkest >= knee) return;
    for (Lab& p : pixels)
        if (p.l < knee) p.l = std::max(0.0, knee * (p.l - darkest) / (knee - darkest));
}

// Smooth shading inside one area of the drawing is one colour on the shelf:
// sixteen colours cannot follow a gradient, and steps across it read as
// stripes that are not in the drawing. An area is grown over neighbours that
// differ a little from each other and not much from where it started.
// Gives the colour each pixel is judged by: its area's average, or its own.
// Areas are grown over the colours as drawn, before the darks are deepened.
// The areas are also what keeps a figure whole: a shaded white or black,
// and a small figure on a larger one, stay apart from what is round them.
std::array<Lab, 32 * 32> flattenSmoothAreas(const std::array<Lab, 32 * 32>& drawn,
                                            const std::array<Lab, 32 * 32>& shown, const Reduced& picture,
                                            ShelfIcon& icon) {
    std::array<Lab, 32 * 32> judged = shown;
    // Steps between dark greys look smaller than the same distance between
    // light ones, so darks may take longer strides.
    auto step = [](const Lab& c) { return 0.03 + 0.03 * (1 - c.l); };
    constexpr double spread = 0.35;
    constexpr size_t smallest = 12, detail = 4;
    std::array<bool, 32 * 32> taken{};
    std::array<size_t, 32 * 32> inArea{};  // the area's seed + 1
    std::vector<size_t> area;
    // No part of the area touches the picture's edge, its transparency or
    // white: the area lies inside a figure.
    auto enclosed = [&](const std::vector<size_t>& pixels, const std::array<Lab, 32 * 32>& colours, const Reduced& p) {
        for (size_t i : pixels) {
            const int r = static_cast<int>(i / 32), c = static_cast<int>(i % 32);
            const int next[4][2] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
            for (const auto& nb : next) {
                if (nb[0] < 0 || nb[0] >= 32 || nb[1] < 0 || nb[1] >= 32) return false;
                const size_t j = static_cast<size_t>(nb[0] * 32 + nb[1]);
                if (inArea[j] == inArea[i]) continue;
                if (p.px[j * 4 + 3] < 0.5f || difference(colours[j], paletteLab()[white]) < 0.05) return false;
            }
        }
        return true;
    };
    for (size_t seed = 0; seed < taken.size(); ++seed) {
        if (taken[seed] || picture.px[seed * 4 + 3] < 0.5f) continue;
        area.assign(1, seed);
        taken[seed] = true;
        inArea[seed] = seed + 1;
        for (size_t k = 0; k < area.size(); ++k) {
            const int r = static_cast<int>(area[k] / 32), c = static_cast<int>(area[k] % 32);
            const int next[4][2] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[0] >= 32 || n[1] < 0 || n[1] >= 32) continue;
                const size_t j = static_cast<size_t>(n[0] * 32 + n[1]);
                if (taken[j] || picture.px[j * 4 + 3] < 0.5f) continue;
                if (difference(drawn[j], drawn[area[k]]) > step(drawn[j]) || difference(drawn[j], drawn[seed]) > spread)
                    continue;
                taken[j] = true;
                inArea[j] = seed + 1;
                area.push_back(j);
            }
        }
        if (area.size() < detail) continue;
        Lab mean{0, 0, 0};
        double lightest = 0, darkest = 1;
        bool mixed = false;
        for (size_t i : area) {
            mean.l += shown[i].l;
            mean.a += shown[i].a;
            mean.b += shown[i].b;
            lightest = std::max(lightest, shown[i].l);
            darkest = std::min(darkest, shown[i].l);
            mixed = mixed || icon.pixels[i] != icon.pixels[area[0]];
        }
        const double n = static_cast<double>(area.size());
        mean = {mean.l / n, mean.a / n, mean.b / n};
        if (area.size() >= smallest) {
            for (size_t i : area) judged[i] = mean;
            uint8_t colour = mixed ? nearestColour(mean) : icon.pixels[area[0]];
            // A shaded white inside a figure (a penguin's belly, a ball's
            // panels) is white, a shaded black is black: grey would wash
            // them out. On the shelf's white a pale shape must stay grey.
            int extreme = -1;
            if (mean.chroma() < 0.04 && mean.l >= 0.75 && lightest >= 0.9 && enclosed(area, shown, picture))
                extreme = white;
            else if (mean.chroma() < 0.04 && mean.l <= 0.35 && darkest <= 0.08)
                extreme = 0;
            if (extreme >= 0) {
                colour = static_cast<uint8_t>(extreme);
                for (size_t i : area) judged[i] = paletteLab()[colour];
            }
            for (size_t i : area) icon.pixels[i] = colour;
        }
        // A figure drawn in a colour clearly apart from what is round it
        // (a sign on a tile) must not become that colour too.
        // The drawn pixels round it, once for each of its pixels they touch.
        std::vector<size_t> rimPixels;
        for (size_t i : area) {
            const int r = static_cast<int>(i / 32), c = static_cast<int>(i % 32);
            const int next[4][2] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
            for (const auto& nb : next) {
                if (nb[0] < 0 || nb[0] >= 32 || nb[1] < 0 || nb[1] >= 32) continue;
                const size_t j = static_cast<size_t>(nb[0] * 32 + nb[1]);
                if (inArea[j] != seed + 1 && picture.px[j * 4 + 3] >= 0.5f) rimPixels.push_back(j);
            }
        }
        if (rimPixels.empty()) continue;
        const int rim = static_cast<int>(rimPixels.size());
        int counts[16] = {};
        for (size_t j : rimPixels) ++counts[icon.pixels[j]];
        const int roundColour = static_cast<int>(std::max_element(counts, counts + 16) - counts);
        // What is round it in that colour, as drawn.
        Lab round{0, 0, 0};
        for (size_t j : rimPixels)
            if (icon.pixels[j] == roundColour)
                round = {round.l + shown[j].l, round.a + shown[j].a, round.b + shown[j].b};
        // Only a detail: an area as large as what is round it is no figure on it.
        const size_t others =
            static_cast<size_t>(std::count(icon.pixels.begin(), icon.pixels.end(), static_cast<uint8_t>(roundColour)));
        if (area.size() * 2 > others - area.size()) continue;
        const double m = counts[roundColour];
        round = {round.l / m, round.a / m, round.b / m};
        if (icon.pixels[area[0]] != roundColour || counts[roundColour] * 3 < rim * 2) continue;
        if (difference(mean, round) < 0.1 || difference(mean, paletteLab()[static_cast<size_t>(roundColour)]) < 0.06)
            continue;
        const uint8_t apart = nearestColour(mean, true, roundColour);
        for (size_t i : area) icon.pixels[i] = apart;
    }
    return judged;
}

// A lone pixel drawn nearly in the colour all round it takes that colour: a
// speck of another shade there is noise from the mapping, not a detail. An
// eye or a highlight is far from its surroundings and stays; white is left
// alone, as light details on it must stay visible.
void removeSpecks(const std::array<Lab, 32 * 32>& judged, ShelfIcon& icon) {
    const ShelfIcon before = icon;
    const auto& lab = paletteLab();
    for (int r = 1; r < 31; ++r)
        for (int c = 1; c < 31; ++c) {
            const size_t i = static_cast<size_t>(r * 32 + c);
            const uint8_t own = before.pixels[i];
            int counts[16] = {};
            bool alone = true;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    if (dr == 0 && dc == 0) continue;
                    const uint8_t n = before.pixels[static_cast<size_t>((r + dr) * 32 + c + dc)];
                    ++counts[n];
                    if (n == own && (dr == 0 || dc == 0)) alone = false;
                }
            if (!alone) continue;
            const uint8_t around = static_cast<uint8_t>(std::max_element(counts, counts + 16) - counts);
            if (counts[around] < 5 || around == white) continue;
            if (difference(judged[i], lab[around]) < 0.15) icon.pixels[i] = around;
        }
}

// Whether c lies on the way from colour to white, as the soft edge of a
// shape of that colour on white does.
bool blendOfWhite(const Lab& c, const Lab& colour) {
    const Lab& w = paletteLab()[white];
    const double t = std::clamp((c.l - colour.l) / (w.l - colour.l), 0.0, 1.0);
    const Lab on{colour.l + t * (w.l - colour.l), colour.a + t * (w.a - colour.a), colour.b + t * (w.b - colour.b)};
    return difference(c, on) < 0.03;
}

// A light figure drawn on nothing (a card, a sheet of paper) would melt
// into the shelf's white: where it meets its transparent surroundings, its
// rim takes the darker part of what is drawn there, else light grey.
void outlineLightFigures(const Reduced& picture, ShelfIcon& icon) {
    bool onNothing = false;
    for (size_t i = 0; i < icon.pixels.size(); ++i) onNothing = onNothing || picture.px[i * 4 + 3] < 0.3f;
    if (!onNothing) return;
    const ShelfIcon before = icon;
    for (int r = 0; r < 32; ++r)
        for (int c = 0; c < 32; ++c) {
            const size_t i = static_cast<size_t>(r * 32 + c);
            if (before.pixels[i] != white || picture.px[i * 4 + 3] < 0.5f) continue;
            bool rim = false;
            int inside = 0;
            const int next[4][2] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
            for (const auto& n : next) {
                // Its edge is the picture's, as its empty margins were cut off.
                if (n[0] < 0 || n[0] >= 32 || n[1] < 0 || n[1] >= 32) {
                    rim = true;
                    continue;
                }
                const size_t j = static_cast<size_t>(n[0] * 32 + n[1]);
                if (picture.px[j * 4 + 3] < 0.3f && before.pixels[j] == white)
                    rim = true;
                else if (picture.px[j * 4 + 3] >= 0.5f)
                    ++inside;
            }
            if (!rim || inside < 2) continue;
            const Lab dark = shownOnWhite(&picture.dark[i * 4]);
            icon.pixels[i] = difference(dark, paletteLab()[white]) >= 0.05 ? nearestColour(dark, false) : 7;
        }
}

ShelfIcon mapReduced(const Reduced& reduced, ColourMapping mapping) {
    const Reduced picture = mapping == ColourMapping::nearest ? crispen(reduced) : reduced;
    const std::array<Lab, 32 * 32> drawn = onWhite(picture);
    std::array<Lab, 32 * 32> pixels = drawn;
    deepenDarkest(pixels, picture);
    const std::array<Lab, 32 * 32> shown = pixels;
    ShelfIcon icon;
    const auto& lab = paletteLab();
    for (int r = 0; r < 32; ++r) {
        // Serpentine rows keep the diffused error from drifting one way.
        const bool leftward = mapping == ColourMapping::diffusion && (r % 2 == 1);
        for (int k = 0; k < 32; ++k) {
            const int c = leftward ? 31 - k : k;
            Lab& here = pixels[static_cast<size_t>(r * 32 + c)];
            const uint8_t chosen = nearestColour(here);
            icon.pixels[static_cast<size_t>(r * 32 + c)] = chosen;
            if (mapping != ColourMapping::diffusion) continue;
            const Lab error{here.l - lab[chosen].l, here.a - lab[chosen].a, here.b - lab[chosen].b};
            const int step = leftward ? -1 : 1;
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
    // A faint grey where the picture is mostly transparent is a soft shadow
    // or the fringe of a shape: on the shelf it would be a grey smudge.
    for (size_t i = 0; i < icon.pixels.size(); ++i)
        if (picture.px[i * 4 + 3] < 0.3f && drawn[i].chroma() < 0.03) icon.pixels[i] = white;
    const std::array<Lab, 32 * 32> judged =
        mapping == ColourMapping::nearest ? flattenSmoothAreas(drawn, shown, picture, icon) : shown;
    if (mapping == ColourMapping::nearest) removeSpecks(judged, icon);
    // A light detail drawn on white stays visible; only the soft edge of a
    // darker shape (a blend of it and white) may fade into the white.
    for (int r = 0; r < 32; ++r)
        for (int c = 0; c < 32; ++c) {
            const size_t i = static_cast<size_t>(r * 32 + c);
            if (icon.pixels[i] != white || picture.px[i * 4 + 3] < 0.5f) continue;
            if (difference(judged[i], lab[white]) < 0.04) continue;
            bool edge = false;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    const int rr = r + dr, cc = c + dc;
                    if (rr < 0 || rr >= 32 || cc < 0 || cc >= 32) continue;
                    const Lab& n = judged[static_cast<size_t>(rr * 32 + cc)];
                    if (n.l < judged[i].l - 0.1 && blendOfWhite(judged[i], n)) edge = true;
                }
            if (!edge) icon.pixels[i] = nearestColour(judged[i], false);
        }
    outlineLightFigures(picture, icon);
    return icon;
}

// How much of the picture's contrast the icon keeps, 0 to 1: of the
// differences between neighbouring pixels of the picture at 32x32 (clear
// ones only, as drawn on white), the share the icon shows there too. An
// edge that crispening moved by a pixel still counts.
double keptContrast(const Reduced& picture, const ShelfIcon& icon) {
    const std::array<Lab, 32 * 32> drawn = onWhite(picture);
    const auto& lab = paletteLab();
    auto shown = [&](int r, int c, int dr, int dc) {
        if (r < 0 || r + dr >= 32 || c < 0 || c + dc >= 32) return 0.0;
        return difference(lab[icon.pixels[static_cast<size_t>(r * 32 + c)]],
                          lab[icon.pixels[static_cast<size_t>((r + dr) * 32 + c + dc)]]);
    };
    double all = 0, kept = 0;
    for (int r = 0; r < 32; ++r)
        for (int c = 0; c < 32; ++c)
            for (const auto& [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                if (r + dr >= 32 || c + dc >= 32) continue;
                const double d = difference(drawn[static_cast<size_t>(r * 32 + c)],
                                            drawn[static_cast<size_t>((r + dr) * 32 + c + dc)]);
                if (d < 0.08) continue;
                const double there =
                    std::max({shown(r, c, dr, dc), shown(r - dr, c - dc, dr, dc), shown(r + dr, c + dc, dr, dc)});
                all += d;
                kept += std::min(d, there);
            }
    return all > 0 ? kept / all : 1.0;
}

// The part of the picture that is drawn: empty margins round an icon would
// only make it smaller on the shelf. Faint shadows and soft edges do not
// count. A part under 48 pixels is left as it is: enlarging a small picture
// by an odd factor would smear its pixels.
Pixbuf drawnPart(const GdkPixbuf* picture) {
    const int w = gdk_pixbuf_get_width(picture), h = gdk_pixbuf_get_height(picture);
    int left = w, right = -1, top = h, bottom = -1;
    if (gdk_pixbuf_get_has_alpha(picture)) {
        const int stride = gdk_pixbuf_get_rowstride(picture), channels = gdk_pixbuf_get_n_channels(picture);
        const guchar* data = gdk_pixbuf_read_pixels(picture);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (data[static_cast<ptrdiff_t>(y) * stride + x * channels + 3] >= 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
    }
    if (right < 0 || std::max(right - left, bottom - top) + 1 < 48) return Pixbuf(gdk_pixbuf_copy(picture));
    return Pixbuf(
        gdk_pixbuf_new_subpixbuf(const_cast<GdkPixbuf*>(picture), left, top, right - left + 1, bottom - top + 1));
}

}  // namespace

ShelfIcon mapToColours(const GdkPixbuf* picture, ColourMapping mapping, double* kept) {
    const Reduced reduced = reduce(drawnPart(picture).get());
    ShelfIcon icon = mapReduced(reduced, mapping);
    if (kept) *kept = keptContrast(reduced, icon);
    return icon;
}

Result<ConvertedIcon> convertImage(const std::string& path, ColourMapping mapping) {
    GdkPixbufFormat* format = gdk_pixbuf_get_file_info(path.c_str(), nullptr, nullptr);
    if (!format)
        return refuse(printed(
            _("cannot read the picture %s: not a picture this machine can read (PNG, JPEG, SVG, XPM)"), path.c_str()));
    // A drawing is drawn large and then reduced: the average of each
    // pixel's area is what the eye sees, where a drawing made at 32 px is
    // smoothed in the wrong light. The large one is also what a parent sees.
    GError* failure = nullptr;
    Pixbuf original(gdk_pixbuf_format_is_scalable(format)
                        ? gdk_pixbuf_new_from_file_at_size(path.c_str(), 256, 256, &failure)
                        : gdk_pixbuf_new_from_file(path.c_str(), &failure));
    if (!original) {
        const std::string why = failure ? printed(_("cannot read the picture %s: %s"), path.c_str(), failure->message)
                                        : printed(_("cannot read the picture %s"), path.c_str());
        if (failure) g_error_free(failure);
        return refuse(why);
    }
    ConvertedIcon out;
    out.icon = mapToColours(original.get(), mapping, &out.contrastKept);
    out.original = std::move(original);
    out.source = path;
    return out;
}

bool keepsTooLittle(const std::string& source, const ShelfIcon& icon) {
    // The window asks again on every look at a slot: each picture is
    // converted once.
    static std::map<std::string, std::pair<ShelfIcon, double>> seen;
    auto at = seen.find(source);
    if (at == seen.end()) {
        const Result<ConvertedIcon> converted = convertImage(source);
        if (!converted) return false;
        at = seen.emplace(source, std::make_pair(converted->icon, converted->contrastKept)).first;
    }
    return at->second.first == icon && at->second.second < poorContrast;
}

Result<ConvertedIcon> convertIcon(const std::string& nameOrFile, const IconSearch& search) {
    struct stat st {};
    if (nameOrFile.find('/') != std::string::npos || stat(nameOrFile.c_str(), &st) == 0)
        return convertImage(nameOrFile);
    const std::string path = findIconSource(nameOrFile, search);
    if (path.empty())
        return refuse(
            printed(_("there is no picture file %s and no icon of that name in the icon themes"), nameOrFile.c_str()));
    return convertImage(path);
}

Pixbuf iconPixbuf(const ShelfIcon& icon, int scale) {
    scale = std::max(1, scale);
    Pixbuf out(gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 32 * scale, 32 * scale));
    guchar* data = gdk_pixbuf_get_pixels(out.get());
    const int stride = gdk_pixbuf_get_rowstride(out.get());
    for (int y = 0; y < 32 * scale; ++y) {
        for (int x = 0; x < 32 * scale; ++x) {
            const uint32_t rgb = standardPalette[icon.at(x / scale, y / scale) & 15];
            guchar* p = data + y * stride + x * 4;
            p[0] = static_cast<guchar>(rgb >> 16);
            p[1] = static_cast<guchar>(rgb >> 8);
            p[2] = static_cast<guchar>(rgb);
            p[3] = 255;
        }
    }
    return out;
}

}  // namespace qfsetup
