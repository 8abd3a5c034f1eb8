// Where an entry's program file is: a backslash is a folder separator, and
// a path that does not exist as written is looked up one component at a
// time without regard to case. Only a regular file is a program file.
#pragma once
#include <optional>
#include <string>

struct FoundFile {
    std::string path;    // the file as found on disk
    std::string folder;  // the folder that holds it
};

// FOLDER (relative to the shelf, or absolute) and PROGRAM from a list entry.
// Nothing when no regular file answers to them.
std::optional<FoundFile> findEntryFile(const std::string& shelf, const std::string& folder, const std::string& program);
