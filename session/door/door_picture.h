// The picture of the door home.
#pragma once

constexpr int doorSize = 48;

// The colour (0-15) of the door's pixel at column x, row y.
int doorPixel(int x, int y);
