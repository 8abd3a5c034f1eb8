// The child's daily time through Timekpr-nExT's own command line, timekpra:
// what to run and what its answers mean. Nothing here counts time.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace editor {

struct TimeInfo {
    std::optional<int> dailySeconds;  // today's limit, as set for the days of the week
    std::optional<int> leftToday;     // what is left of it today
};

// `timekpra --userinfo LOGIN`, the question.
std::vector<std::string> timeInfoCommand(const std::string& login);
// Its answer: "KEY: value" lines.
TimeInfo parseTimeInfo(const std::string& text);
// The same daily time every day of the week: every day allowed, then the
// limit of each, in seconds.
std::vector<std::vector<std::string>> dailyTimeCommands(const std::string& login, int minutes);

// Runs argv (no shell) and waits; false with the reason in *error when it
// could not start or did not end with status 0.
bool runTool(const std::vector<std::string>& argv, std::string* out, std::string* error);
// Whether timekpra is on PATH.
bool hasTimekpra();

}  // namespace editor
