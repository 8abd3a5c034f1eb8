/*
 * Reads, checks and writes argument files. readArgumentFile collects the text and leaves every
 * judgement to parseArgumentFile, which tells a file of another kind from one that has the mark
 * but cannot be used. formatArgumentFile writes the form that the parser accepts.
 */
#include "shelf/argument_file.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

namespace {

// Far more than any command line a parent would write.
constexpr size_t maxArgumentFileSize = 256 * 1024;

}  // namespace

ArgumentFileResult parseArgumentFile(const std::string& text) {
    const std::string mark = std::string(argumentFileMark) + "\n";
    if (text.compare(0, mark.size(), mark) != 0) return NotArgumentFile{};
    if (text.size() > maxArgumentFileSize) return BadArgumentFile{"it is longer than 256 KiB"};
    if (text.find('\0') != std::string::npos) return BadArgumentFile{"it holds a zero byte"};
    std::vector<std::string> argv;
    size_t start = mark.size();
    // Each turn takes one line without its break. An empty line is kept as an empty argument:
    // "ls", then an empty line, gives two arguments.
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        // A cut-off last line may be a cut-off argument: better not run it.
        if (end == std::string::npos) return BadArgumentFile{"its last line has no line break"};
        argv.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (argv.empty()) return BadArgumentFile{"it names no program"};
    if (argv[0].empty()) return BadArgumentFile{"its program line is empty"};
    return argv;
}

std::optional<std::vector<std::string>> argumentsOf(ArgumentFileResult result) {
    if (auto* argv = std::get_if<std::vector<std::string>>(&result)) return std::move(*argv);
    return std::nullopt;
}

std::string formatArgumentFile(const std::vector<std::string>& argv) {
    std::string text = std::string(argumentFileMark) + "\n";
    for (const std::string& argument : argv) text += argument + '\n';
    return text;
}

ArgumentFileResult readArgumentFile(const std::string& path) {
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a named pipe.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return NotArgumentFile{};
    std::string text;
    char buffer[4096];
    // Reads until the text passes the limit, by one buffer at most, so the parser sees that it is
    // too long and refuses it instead of taking a shortened command.
    while (text.size() <= maxArgumentFileSize) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        text.append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    return parseArgumentFile(text);
}
