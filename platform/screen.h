// The room's screen: its size in pixels and in text cells.
#pragma once

constexpr int screenWidth = 640;
constexpr int screenHeight = 480;
constexpr int cellWidth = 8;
constexpr int cellHeight = 16;
constexpr int textRows = screenHeight / cellHeight;   // 30
constexpr int textColumns = screenWidth / cellWidth;  // 80
