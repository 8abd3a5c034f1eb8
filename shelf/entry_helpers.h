// The programs a parent allows beside an entry's own (qfsetup allow N
// PROGRAM), for a program that starts another: one a line, in a file beside
// the entry's program file, named as it with the extension ALLOW
// (APPS/PAINT/PAINT.RUN has APPS/PAINT/PAINT.ALLOW). The room never reads it.
#pragma once
#include <string>
#include <vector>

// The file for the entry whose program file is PROGRAM (a path).
std::string helpersFileFor(const std::string& program);

// That file for an entry of the list on the shelf in SHELF (FOLDER and
// PROGRAM as the list has them); empty when there is no such program file.
std::string entryHelpersFile(const std::string& shelf, const std::string& folder, const std::string& program);

// The programs in it, as written (names or absolute paths); none when there
// is no file.
std::vector<std::string> entryHelpers(const std::string& shelf, const std::string& folder, const std::string& program);
