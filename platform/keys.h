// Key bytes as the keyboard hands them to the room, and the PC scan codes
// that follow a 0 byte for an extended key.
#pragma once
#include <cstdint>

constexpr int keyExtended = 0;  // an extended key: its scan code comes next
constexpr int keyBackspace = 8;
constexpr int keyTab = 9;
constexpr int keyLineFeed = 10;
constexpr int keyEnter = 13;
constexpr int keyEscape = 27;
constexpr int keySpace = 32;

constexpr uint8_t scanF1 = 59;  // F1-F10 are 59-68
constexpr uint8_t scanF10 = 68;
constexpr uint8_t scanHome = 71;
constexpr uint8_t scanUp = 72;
constexpr uint8_t scanPageUp = 73;
constexpr uint8_t scanLeft = 75;
constexpr uint8_t scanRight = 77;
constexpr uint8_t scanEnd = 79;
constexpr uint8_t scanDown = 80;
constexpr uint8_t scanPageDown = 81;
constexpr uint8_t scanInsert = 82;
constexpr uint8_t scanDelete = 83;

// The console's bell character.
constexpr char bellCharacter = 7;
