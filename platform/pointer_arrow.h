// The pointer every backend draws, hot spot at the top-left: X black,
// o white, blank clear.
#pragma once

constexpr int arrowWidth = 12;
constexpr int arrowHeight = 19;
// clang-format off
constexpr const char* arrowRows[arrowHeight] = {
    "X           ",
    "XX          ",
    "XoX         ",
    "XooX        ",
    "XoooX       ",
    "XooooX      ",
    "XoooooX     ",
    "XooooooX    ",
    "XoooooooX   ",
    "XooooooooX  ",
    "XoooooooooX ",
    "XooooooXXXXX",
    "XoooXooX    ",
    "XooXXooX    ",
    "XoX  XooX   ",
    "XX   XooX   ",
    "X     XooX  ",
    "      XooX  ",
    "       XX   ",
};
// clang-format on
