// The shelf's list QF_HAVEN.DAT, read the way the room reads it, so that the
// status the room ends with names the same entry here: five white-space
// separated tokens an entry, each cut to its field's length, a Ctrl-Z byte
// ending the file, at most 41 entries.
#pragma once
#include <optional>
#include <string>
#include <vector>

struct ShelfEntry {
    std::string folder;
    std::string program;
    std::string password;
    std::string title;
    std::string icon;
};

constexpr const char* shelfListName = "QF_HAVEN.DAT";

// The entries of a list's text; nothing when it holds no token at all (the
// room then shows its welcome text).
std::optional<std::vector<ShelfEntry>> parseShelfList(const std::string& text);

// Reads FOLDER/QF_HAVEN.DAT (a regular file only); nothing when it cannot
// be read or holds no entry.
std::optional<std::vector<ShelfEntry>> readShelfList(const std::string& folder);
