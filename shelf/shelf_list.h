// The list for the C++ programs (funhaven, qfsetup): the room's own reader,
// its table turned into strings.
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "shelf/list_file.h"

struct ShelfEntry {
    std::string folder;
    std::string program;
    std::string password;
    std::string title;
    std::string icon;
    // Where the entry stands in the file, and how much of it was there:
    // lines from 1, parts of 5, each token's length before its cut.
    int firstLine = 0;
    int lastLine = 0;
    int parts = 5;
    std::array<size_t, 5> lengths{};
};

// The field sizes of a list line, in bytes, without the terminating zero.
constexpr std::array<size_t, 5> listFieldLimits = {sizeof AppEntry::folder - 1, sizeof AppEntry::programName - 1,
                                                   sizeof AppEntry::password - 1, sizeof AppEntry::title - 1,
                                                   sizeof AppEntry::iconFile - 1};

constexpr std::array<const char*, 5> listFieldNames = {"folder", "program", "password", "title", "icon"};

// Writing the list: an entry is one line, its five tokens separated by a
// space and ended by CR-LF, so the room reads back each token as written
// when each is one listTokenProblem has no objection to.
std::string formatListLine(const std::string& folder, const std::string& program, const std::string& password,
                           const std::string& title, const std::string& icon);
// Empty when TOKEN can be field FIELD (0-4) of a line: 1 byte up to the
// field's limit, no white space, no zero or Ctrl-Z byte; else the reason.
std::string listTokenProblem(size_t field, const std::string& token);

// The entries the room makes of a list's bytes, at most listSlots of them;
// nothing when they hold no token (the room then shows its welcome text).
// goesOn, when given: whether tokens follow beyond the room's table.
std::optional<std::vector<ShelfEntry>> parseShelfList(const std::string& bytes, bool* goesOn = nullptr);

// The list file of FOLDER as the room finds it (QF_HAVEN.DAT, or a name
// that differs only in case, as a list copied from DOS has), or
// FOLDER/QF_HAVEN.DAT when there is none: where qfsetup reads and writes.
std::string listFilePath(const std::string& folder);

// Reads FOLDER/QF_HAVEN.DAT as the room opens it; nothing when it cannot be
// opened or holds no entry.
std::optional<std::vector<ShelfEntry>> readShelfList(const std::string& folder);
