// The sixteen standard colours as 0xRRGGBB, for backends that show a frame.
#pragma once
#include <cstdint>

extern const uint32_t standardPalette[16];
