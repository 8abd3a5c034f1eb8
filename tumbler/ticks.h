// The clock tick, about 18.2 a second, and pauses counted in its rises.
#pragma once
#include <cstdint>

uint16_t readTicks();
// Returns once n rises of the tick count have been counted; the first
// reading counts as one unless it is 0.
void pauseTicks(int16_t n);
