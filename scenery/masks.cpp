#include "scenery/masks.h"

const uint8_t solidMask[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
// Staggered 2x2 squares; no bit on row 1 or in column x mod 8 = 2, so the
// room's top edge and corner line stay unbroken under the paper.
const uint8_t wallPattern[8] = {0x81, 0x00, 0x0C, 0x0C, 0xC0, 0xC0, 0x00, 0x81};
