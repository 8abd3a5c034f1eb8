// Lists and icons for whole runs of the room.
#pragma once
#include <string>

#include "tests/runner/run_scenario.h"

// A stored password: every byte with bit 7 set.
inline std::string stored(const std::string& plain) {
    std::string s;
    for (char c : plain) s += static_cast<char>(static_cast<unsigned char>(c) | 0x80);
    return s;
}

// One list line.
inline std::string entry(const std::string& program = "GAME.EXE", const std::string& password = "*",
                         const std::string& icon = "NONE.ICO") {
    return "Games " + program + " " + password + " Title " + icon + "\n";
}

inline std::string entries(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += entry();
    return s;
}

// An icon file of one colour letter.
inline std::string plainIcon(char letter) { return std::string(1024, letter); }

// A folder holding a list.
inline std::string roomWith(const std::string& name, const std::string& list) {
    const std::string folder = freshFolder(name);
    writeFile(folder + "/QF_HAVEN.DAT", list);
    return folder;
}
