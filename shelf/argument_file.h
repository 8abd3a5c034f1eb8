// Argument files (APPS/ID/ID.RUN): a first line of exactly
// "#funhaven-exec 1", then one argument a line, the program first, every
// line ended by a line break. Nothing in them is quoted, expanded or handed
// to a shell. qfsetup writes them, funhaven runs them.
#pragma once
#include <optional>
#include <string>
#include <variant>
#include <vector>

constexpr const char* argumentFileMark = "#funhaven-exec 1";

struct NotArgumentFile {};
struct BadArgumentFile {
    std::string why;
};
using ArgumentFileResult = std::variant<std::vector<std::string>, NotArgumentFile, BadArgumentFile>;

// The argv an argument file's text holds; NotArgumentFile when the text
// does not start with the mark line.
ArgumentFileResult parseArgumentFile(const std::string& text);

// The argv of a usable argument file, or nothing.
std::optional<std::vector<std::string>> argumentsOf(ArgumentFileResult result);

// The text of an argument file for argv, whose arguments hold no line
// break and no zero byte.
std::string formatArgumentFile(const std::vector<std::string>& argv);

// Reads PATH's beginning and parses it; NotArgumentFile when it cannot be
// read either.
ArgumentFileResult readArgumentFile(const std::string& path);
