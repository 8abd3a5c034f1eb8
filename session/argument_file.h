// Argument files: a first line of exactly "#funhaven-exec 1", then one
// argument a line, the program first. Nothing in them is quoted, expanded
// or handed to a shell.
#pragma once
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

// Reads PATH's beginning and parses it; NotArgumentFile when it cannot be
// read either.
ArgumentFileResult readArgumentFile(const std::string& path);
