// The two fill masks of the room. Byte k serves the screen rows with
// y mod 8 = k; bit 7 of it the pixels with x mod 8 = 0.
#pragma once
#include <cstdint>

extern const uint8_t solidMask[8];
extern const uint8_t wallPattern[8];
