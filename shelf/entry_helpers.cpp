/*
 * Finds the .ALLOW file beside an entry's program file and reads it line by line, afresh on each
 * call. A missing program file and a file that cannot be opened both give an empty list.
 */
#include "shelf/entry_helpers.h"

#include <fstream>

#include "shelf/entry_path.h"

std::string helpersFileFor(const std::string& program) {
    const size_t slash = program.rfind('/');
    const size_t dot = program.rfind('.');
    // A dot counts only past the first character of the last part, so APPS/A.B/RUN and APPS/X/.RUN
    // keep their whole names.
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    return program.substr(0, hasExtension ? dot : program.size()) + ".ALLOW";
}

std::string entryHelpersFile(const std::string& shelf, const std::string& folder, const std::string& program) {
    const auto found = findEntryFile(shelf, folder, program);
    return found ? helpersFileFor(found->path) : "";
}

std::vector<std::string> entryHelpers(const std::string& shelf, const std::string& folder, const std::string& program) {
    std::vector<std::string> out;
    const std::string file = entryHelpersFile(shelf, folder, program);
    if (file.empty()) return out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] != '#') out.push_back(line);
    }
    return out;
}
