/*
 * Writes an argv as marked text, one element a line, and reads it back, refusing bytes that lack
 * the exact marker line.
 */
#include "setup/argument_file.h"

namespace qfsetup {

namespace {
constexpr const char* header = "#funhaven-exec 1\n";
}

std::string formatArgumentFile(const std::vector<std::string>& argv) {
    std::string out = header;
    for (const std::string& a : argv) out += a + '\n';
    return out;
}

std::optional<std::vector<std::string>> parseArgumentFile(const std::string& bytes) {
    const std::string head = header;
    if (bytes.compare(0, head.size(), head) != 0) return std::nullopt;
    std::vector<std::string> argv;
    size_t start = head.size();
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        // The last line may lack its newline. A closing newline adds no empty element, since start
        // then equals the size.
        if (end == std::string::npos) end = bytes.size();
        argv.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    if (argv.empty()) return std::nullopt;
    return argv;
}

}  // namespace qfsetup
