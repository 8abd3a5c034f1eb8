// Pictures are kept in the source as rows of text, one hexadecimal digit a
// pixel (0 black ... f white), and turned at compile time into the
// column-major arrays of signed 16-bit colours that paintPicture expects.
//
// A picture file holds its text, checks it with static_assert, and binds the
// declared name to the converted entries:
//
//   constexpr char text[] = R"(
//   ...32 rows of 32 digits...
//   )";
//   static_assert(pictureTextFits(text, 32), "...");
//   constexpr auto pixels = pictureFromText<32>(text);
//   static_assert(pictureUsesOnly(pixels, "06abe"), "...");
//   const int16_t (&pencilCupPicture)[32 * 32] = pixels.entries;
//
// A larger drawing (the globe) is one text cut into 32-column, 32-row pieces
// with the firstColumn/firstRow arguments.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int pictureRows = 32;

constexpr int hexColour(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// True when text is a newline, then exactly `rows` rows of `columns` digits,
// each ended by a newline, and nothing else.
constexpr bool pictureTextFits(const char* text, int columns, int rows = pictureRows) {
    std::size_t at = 0;
    if (text[at++] != '\n') return false;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (hexColour(text[at++]) < 0) return false;
        }
        if (text[at++] != '\n') return false;
    }
    return text[at] == '\0';
}

// A plain array in a struct, so a constexpr result can be bound to the
// extern `const int16_t (&)[N]` names of pictures.h.
template <int Columns>
struct PictureEntries {
    int16_t entries[static_cast<std::size_t>(Columns * pictureRows)];
};

// Entry c*32 + r is the digit in row firstRow + r, column firstColumn + c of
// a text whose rows are textColumns digits wide.
template <int Columns>
constexpr PictureEntries<Columns> pictureFromText(const char* text, int textColumns = Columns, int firstColumn = 0,
                                                  int firstRow = 0) {
    PictureEntries<Columns> out{};
    for (int r = 0; r < pictureRows; ++r) {
        for (int c = 0; c < Columns; ++c) {
            const int at = 1 + (firstRow + r) * (textColumns + 1) + firstColumn + c;
            out.entries[c * pictureRows + r] = static_cast<int16_t>(hexColour(text[static_cast<std::size_t>(at)]));
        }
    }
    return out;
}

// True when every entry is one of the colours in `allowed`, given as digits
// (e.g. "06abe").
template <int Columns>
constexpr bool pictureUsesOnly(const PictureEntries<Columns>& picture, const char* allowed) {
    for (int i = 0; i < Columns * pictureRows; ++i) {
        bool found = false;
        for (std::size_t k = 0; allowed[k] != '\0'; ++k) {
            if (hexColour(allowed[k]) == picture.entries[i]) found = true;
        }
        if (!found) return false;
    }
    return true;
}
