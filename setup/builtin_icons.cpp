// The two built-in pictures, one letter a pixel ("a" black ... "p" white,
// the letters of the icon file).
#include "setup/icon_convert.h"

namespace qfsetup {

namespace {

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
    // rows must point to 32 strings of at least 32 letters each: the pointer no longer carries the
    // array's size, so nothing here would notice a missing row. In a row of 31 letters the last
    // pixel would come from the closing zero byte, 0 - 97 = -97, stored as 159, far outside the
    // sixteen colours.
    ShelfIcon icon;
    // Pixels go row by row, so row r, column c lands at r * 32 + c and the last one at 31 * 32 +
    // 31 = 1023. Subtracting 'a' gives 0 to 15 for a to p: the generic window's corner 'p' at
    // index 0 becomes 15, and its frame's first 'a', in row 4, column 2, becomes 0 at index 130.
    for (int r = 0; r < 32; ++r)
        for (int c = 0; c < 32; ++c)
            icon.pixels[static_cast<size_t>(r * 32 + c)] = static_cast<uint8_t>(rows[r][c] - 'a');
    return icon;
}

}  // namespace

// Converts the rows again on each call and returns the picture by value, so a caller may change it
// without touching the constant letters.
ShelfIcon genericIcon() { return fromRows(genericRows); }
// Same conversion: the door frame's first 'a' is in row 2, column 8, so it lands at 2 * 32 + 8 =
// 72.
ShelfIcon wayOutIcon() { return fromRows(wayOutRows); }

}  // namespace qfsetup
