// Whole runs of the room for the tests: a folder, a scenario, and what the
// child and the parent would see afterwards.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/screen.h"

constexpr size_t frameBytes = static_cast<size_t>(screenWidth) * screenHeight;

struct RoomRun {
    int status = -1;             // funroom's exit status
    std::string output;          // standard output after the screen closed
    std::vector<uint8_t> frame;  // colour indices row by row, the last screen
    int presents = 0;
    int bells = 0;
    int pointerEverShown = 0;
    int keysLeft = 0;           // keys still waiting when the room ended
    double endTime = 0;         // virtual seconds when the room ended
    int sleeps = 0;             // with "sleep": how often the room waited
    std::vector<double> wakes;  // and when the first of those waits ended
    int pixel(int x, int y) const { return frame[static_cast<size_t>(y * screenWidth + x)]; }
};

// Runs funroom in folder (created if missing) in a child process.
RoomRun runRoom(const std::string& folder, const std::string& scenario);
// The same for another entry of the room program (its pages beside the room).
RoomRun runRoomProgram(const std::string& folder, const std::string& scenario, const std::function<int()>& program);

// A fresh empty folder under the test's temporary directory.
std::string freshFolder(const std::string& name);
void writeFile(const std::string& path, const std::string& bytes);
