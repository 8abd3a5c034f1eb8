// Pictures kept in the source as 32 rows of 32 characters, one a pixel, and
// turned at compile time into column-major tables of colour indices.
//
//   .  black        w  light grey    C  light cyan
//   b  blue         B  light blue    R  light red
//   g  green        G  light green   M  light magenta
//   c  cyan         Y  yellow        W  white
//   r  red
//   m  magenta
//
// Brown and dark grey have no letter: the clown does not use them.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

constexpr int pictureSide = 32;

constexpr int letterColour(char letter) {
    switch (letter) {
        case '.': return 0;
        case 'b': return 1;
        case 'g': return 2;
        case 'c': return 3;
        case 'r': return 4;
        case 'm': return 5;
        case 'w': return 7;
        case 'B': return 9;
        case 'G': return 10;
        case 'C': return 11;
        case 'R': return 12;
        case 'M': return 13;
        case 'Y': return 14;
        case 'W': return 15;
        default: return -1;
    }
}

// True when text is a newline and then 32 rows of 32 known letters, each
// row ended by a newline, and nothing more.
constexpr bool pictureTextFits(const char* text) {
    std::size_t at = 0;
    if (text[at++] != '\n') return false;
    for (int r = 0; r < pictureSide; ++r) {
        for (int c = 0; c < pictureSide; ++c) {
            if (letterColour(text[at++]) < 0) return false;
        }
        if (text[at++] != '\n') return false;
    }
    return text[at] == '\0';
}

// Byte 32 * c + r holds column c, row r.
constexpr std::array<uint8_t, pictureSide * pictureSide> pictureFromText(const char* text) {
    std::array<uint8_t, pictureSide * pictureSide> table{};
    for (int r = 0; r < pictureSide; ++r) {
        for (int c = 0; c < pictureSide; ++c) {
            const char letter = text[1 + static_cast<std::size_t>(r * (pictureSide + 1) + c)];
            table[static_cast<std::size_t>(pictureSide * c + r)] = static_cast<uint8_t>(letterColour(letter));
        }
    }
    return table;
}
