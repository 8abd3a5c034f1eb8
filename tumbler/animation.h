// The endless cartwheel: three pairs of rows, 18 frames a pair, until a key.
#pragma once
#include <cstdint>

// The program's buffer and the screen the frames are copied to; set at
// start-up, the screen to the machine's display memory.
extern uint8_t* offscreen;
extern uint8_t* screen;

// Plays the 18 frames of the row pair whose upper row starts at y, with its
// key tests. 1 as soon as a key is waiting (the key stays), 0 when the pair
// is done.
int playRowPair(int16_t y);
// Clears the buffer once and tumbles until a key; takes the key and leaves
// the display in text mode.
void runAnimation();
