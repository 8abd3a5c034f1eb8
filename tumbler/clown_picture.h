// The 32x32 clown that tumbles across the screen: 1,024 colour indices,
// column by column (byte 32 * c + r is column c, row r), nothing transparent.
#pragma once
#include <array>
#include <cstdint>

constexpr int clownBytes = 1024;

extern const std::array<uint8_t, clownBytes> clownPicture;
