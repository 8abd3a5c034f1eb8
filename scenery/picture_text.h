// Pictures are kept in the source as rows of text, one hexadecimal digit a
// pixel (0 black ... f white), and turned at compile time into the
// column-major arrays of signed 16-bit colours that paintPicture expects.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

constexpr int pictureRows = 32;

constexpr int hexColour(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// True when text is a newline, then exactly 32 rows of `columns` digits,
// each ended by a newline, and nothing else.
constexpr bool pictureTextFits(const char* text, int columns) {
    std::size_t at = 0;
    if (text[at++] != '\n') return false;
    for (int r = 0; r < pictureRows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (hexColour(text[at++]) < 0) return false;
        }
        if (text[at++] != '\n') return false;
    }
    return text[at] == '\0';
}

template <int Columns>
constexpr std::array<int16_t, static_cast<std::size_t>(Columns * pictureRows)>
pictureFromText(const char* text) {
    std::array<int16_t, static_cast<std::size_t>(Columns * pictureRows)> out{};
    for (int r = 0; r < pictureRows; ++r) {
        for (int c = 0; c < Columns; ++c) {
            const char ch = text[1 + static_cast<std::size_t>(r * (Columns + 1) + c)];
            out[static_cast<std::size_t>(c * pictureRows + r)] = static_cast<int16_t>(hexColour(ch));
        }
    }
    return out;
}
