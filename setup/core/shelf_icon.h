// A shelf icon: 32x32 pixels in the sixteen room colours, its file, and
// the pictures qfsetup has built in.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qfsetup {

// A 32x32 picture in the sixteen room colours, pixels[row * 32 + column].
struct ShelfIcon {
    std::array<uint8_t, 32 * 32> pixels{};
    uint8_t at(int column, int row) const { return pixels[static_cast<size_t>(row * 32 + column)]; }
    bool operator==(const ShelfIcon& other) const { return pixels == other.pixels; }
    bool operator!=(const ShelfIcon& other) const { return pixels != other.pixels; }
};

// The 1024 bytes "a"-"p", column by column.
std::string formatIconFile(const ShelfIcon& icon);
// The icon in these bytes when the room reads each of its pixels as one of
// the colours (shelf/icon_file.h); unset otherwise.
std::optional<ShelfIcon> parseIconFile(const std::string& bytes);

// The picture for a program without an icon of its own.
ShelfIcon genericIcon();
// The picture of the parent's way out.
ShelfIcon wayOutIcon();
// The room's own pictures (a book, crayons, a fish...), each on the shelf's
// white: for a program whose picture no sixteen colours can show.
std::vector<ShelfIcon> roomPictures();

}  // namespace qfsetup
