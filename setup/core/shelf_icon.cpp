/*
 * Makes shelf pictures and converts them to and from the bytes of an icon file. Pictures come from
 * the letter rows below, from the room's own arrays or from a file, and all end up as a ShelfIcon
 * with values 0 to 15 stored row by row. The icon file and the room's arrays run column by column
 * instead, so each conversion swaps the two orders. parseIconFile takes back what formatIconFile
 * writes.
 */
#include "setup/core/shelf_icon.h"

#include "scenery/pictures.h"
#include "shelf/icon_file.h"

namespace qfsetup {

namespace {

// The two built-in pictures, one letter a pixel ("a" black ... "p" white,
// the letters of the icon file).

// A window with a title bar: a program without a picture of its own.
// clang-format off
constexpr const char* genericRows[32] = {
    "pppppppppppppppppppppppppppppppp",
    "pppppppppppppppppppppppppppppppp",
    "pppppppppppppppppppppppppppppppp",
    "pppppppppppppppppppppppppppppppp",
    "ppaaaaaaaaaaaaaaaaaaaaaaaaaaaapp",
    "ppabbbbbbbbbbbbbbbbbbbbbbbbbbapp",
    "ppabpbbbbbbbbbbbbbbbbbbbphphpapp",
    "ppabbbbbbbbbbbbbbbbbbbbbbbbbbapp",
    "ppaaaaaaaaaaaaaaaaaaaaaaaaaaaapp",
    "ppahhhhhhhhhhhhhhhhhhhhhhhhhhapp",
    "ppahppppppppppppppppppppppphhapp",
    "ppahpjjjjjjjjpppppppppppppphhapp",
    "ppahppppppppppppppppppppppphhapp",
    "ppahpjjjjjjjjjjjjjjjjppppphhhapp",
    "ppahppppppppppppppppppppppphhapp",
    "ppahpjjjjjjjjjjjjjpppppppphhhapp",
    "ppahppppppppppppppppppppppphhapp",
    "ppahpkkkkkkppppppppppppppphhhapp",
    "ppahpkkkkkkpjjjjjjjjjjjjpphhhapp",
    "ppahpkkkkkkppppppppppppppphhhapp",
    "ppahpkkkkkkpjjjjjjjjjppppphhhapp",
    "ppahpkkkkkkppppppppppppppphhhapp",
    "ppahppppppppppppppppppppppphhapp",
    "ppahpjjjjjjjjjjjjjjjppppppphhapp",
    "ppahppppppppppppppppppppppphhapp",
    "ppahhhhhhhhhhhhhhhhhhhhhhhhhhapp",
    "ppaaaaaaaaaaaaaaaaaaaaaaaaaaaapp",
    "pppppppppppppppppppppppppppppppp",
    "pppppppppppppppppppppppppppppppp",
    "pppppppppppppppppppppppppppppppp",
    "pppppppppppppppppppppppppppppppp",
    "pppppppppppppppppppppppppppppppp",
};
// clang-format on

// A door standing ajar: the grown-ups' way out.
// clang-format off
constexpr const char* wayOutRows[32] = {
    "pppppppppppppppppppppppppppppppp",
    "pppppppppppppppppppppppppppppppp",
    "ppppppppaaaaaaaaaaaaaaaaaapppppp",
    "ppppppppaiiiiiiiiiiiiiiiiapppppp",
    "ppppppppaiaaaaaaaaaaaaaaiapppppp",
    "ppppppppaiaggggggggaojjaiapppppp",
    "ppppppppaiaggggggggaojjaiapppppp",
    "ppppppppaiagaaaaaagaojjaiapppppp",
    "ppppppppaiagaggggagaojjaiapppppp",
    "ppppppppaiagaggggagaojjaiapppppp",
    "ppppppppaiagaggggagaojjaiapppppp",
    "ppppppppaiagaggggagaojjaiapppppp",
    "ppppppppaiagaaaaaagaojjaiapppppp",
    "ppppppppaiaggggggggaojjaiapppppp",
    "ppppppppaiaggggggggaojjaiapppppp",
    "ppppppppaiaggggggooaojjaiapppppp",
    "ppppppppaiaggggggooaojjaiapppppp",
    "ppppppppaiaggggggggaojjaiapppppp",
    "ppppppppaiagaaaaaagaojjaiapppppp",
    "ppppppppaiagaggggagaojjaiapppppp",
    "ppppppppaiagaggggagaojjaiapppppp",
    "ppppppppaiagaggggagaojjaiapppppp",
    "ppppppppaiagaggggagaojjaiapppppp",
    "ppppppppaiagaaaaaagaojjaiapppppp",
    "ppppppppaiaggggggggaojjaiapppppp",
    "ppppppppaiaggggggggaojjaiapppppp",
    "ppppppppaiaaaaaaaaaaaaaaiapppppp",
    "ppppppppaiiiiiiiiiiiiiiiiapppppp",
    "ppppppaaaaaaaaaaaaaaaaaaaaaapppp",
    "pppppppppppppppppppppppppppppppp",
    "pppppppppppppppppppppppppppppppp",
    "pppppppppppppppppppppppppppppppp",
};
// clang-format on

ShelfIcon fromRows(const char* const* rows) {
    // The rows are already in ShelfIcon's order, so no swap is needed here. Each must hold 32
    // letters from "a" to "p", as nothing checks them: in genericRows the "p" in row 6, column 4
    // becomes 15 at pixels[196].
    ShelfIcon icon;
    for (int r = 0; r < 32; ++r)
        for (int c = 0; c < 32; ++c)
            icon.pixels[static_cast<size_t>(r * 32 + c)] = static_cast<uint8_t>(rows[r][c] - 'a');
    return icon;
}

// A picture of the room (column by column, columns wide), centred on the
// shelf's white.
ShelfIcon fromRoom(const int16_t* entries, int columns) {
    // The array must hold columns * 32 values, and columns may not exceed 32, or left would turn
    // negative.
    ShelfIcon icon;
    // 15 is the white of the letter "p"; it stays visible on both sides of a narrow picture.
    icon.pixels.fill(15);
    // A 20-column picture gets left = 6 and fills columns 6 to 25; a 28-column one gets 2 and
    // fills columns 2 to 29.
    const int left = (32 - columns) / 2;
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < 32; ++r)
            icon.pixels[static_cast<size_t>(r * 32 + left + c)] = static_cast<uint8_t>(entries[c * 32 + r] & 15);
    return icon;
}

}  // namespace

// The pixel at column 2, row 5 sits at pixels[162] and goes to byte 2 * 32 + 5 = 69. The mask with
// 15 keeps each byte between "a" and "p" even if a pixel holds a larger value. The result has no
// line break and no end mark.
std::string formatIconFile(const ShelfIcon& icon) {
    std::string out(1024, 'p');
    for (int c = 0; c < 32; ++c)
        for (int r = 0; r < 32; ++r)
            out[static_cast<size_t>(c * 32 + r)] = static_cast<char>('a' + (icon.at(c, r) & 15));
    return out;
}

// The room's reading, and only a picture of nothing but colours: no byte
// past "p", no line break, no end before the last pixel.
std::optional<ShelfIcon> parseIconFile(const std::string& bytes) {
    TextFile file;
    // The bytes go through the same text reader the list's room rules use, so what counts as a
    // pixel is decided by readIconCells and not by an offset into bytes.
    openTextBytes(&file, bytes.data(), bytes.size());
    int16_t cells[iconSide][iconSide];
    readIconCells(&file, cells);
    ShelfIcon icon;
    for (int c = 0; c < iconSide; ++c) {
        for (int r = 0; r < iconSide; ++r) {
            // One bad cell rejects the whole picture. loadShelf then leaves the entry's icon
            // unset, and saveShelf does not write over the file.
            if (cells[c][r] < 0 || cells[c][r] > 15) return std::nullopt;
            // cells is indexed by column first and pixels by row first, so the indexes change
            // places here.
            icon.pixels[static_cast<size_t>(r * iconSide + c)] = static_cast<uint8_t>(cells[c][r]);
        }
    }
    return icon;
}

// addEntry falls back on this when the new entry brings no picture. Each call builds a fresh copy,
// so a caller may change its own freely.
ShelfIcon genericIcon() { return fromRows(genericRows); }
// addWayOut gives this to the entry it makes; setIcon can still replace it.
ShelfIcon wayOutIcon() { return fromRows(wayOutRows); }

// The number beside each array is its width in columns and must match it: too large would read
// past the array's end, too small would cut the picture and centre it wrongly. Heights are not
// given because fromRoom takes 32 rows for each.
std::vector<ShelfIcon> roomPictures() {
    return {fromRoom(bookPicture, 32),        fromRoom(crayonBoxPicture, 32), fromRoom(crayonsPicture, 20),
            fromRoom(pencilCupPicture, 32),   fromRoom(radioPicture, 32),     fromRoom(fishPicture, 20),
            fromRoom(waterPlantsPicture, 32), fromRoom(coralPicture, 32),     fromRoom(cavePicture, 32),
            fromRoom(birdPicture, 28),        fromRoom(treeCrownPicture, 32), fromRoom(flowerBoxPicture, 32)};
}

}  // namespace qfsetup
