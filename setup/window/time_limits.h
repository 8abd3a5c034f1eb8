// The child's daily time through Timekpr-nExT's own command line, timekpra:
// what to run and what its answers mean. Nothing here counts time.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace editor {

// Timekpr-nExT's own "no limit": the whole day.
constexpr int wholeDaySeconds = 24 * 60 * 60;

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

// What Timekpr-nExT answered. timekpra ends with status 0 whether it did
// what was asked or not; only its words tell.
enum class TimeAnswer {
    done,
    mayNotChange,  // this account is neither root nor in the group timekpr
    notRunning,    // no daemon (or no system bus) to ask
    unknownChild,  // Timekpr-nExT knows no such account
    missing,       // timekpra is not installed
    failed,        // anything else; said holds its words
};
struct TimeReply {
    TimeAnswer answer = TimeAnswer::failed;
    std::string said;  // the line that tells why, for failed
    TimeInfo info;     // for a question answered
};
// Reads timekpra's words (in the C locale) and whether it ended with
// status 0; question: they answer --userinfo, else a change.
TimeReply readTimeReply(bool endedWell, const std::string& words, bool question);

// Asks for the child's time, or sets it (minutes a day; none: no limit).
TimeReply askDailyTime(const std::string& login);
TimeReply setDailyTime(const std::string& login, std::optional<int> minutes);
// One sentence for the parent on a reply that is not done: why, and what to
// do about it. parent is this account's login.
std::string timeProblem(const TimeReply& reply, const std::string& child, const std::string& parent);
// "kidpa may use the computer 60 minutes a day." and what is left today.
std::string timeWords(const TimeInfo& info, const std::string& child);

}  // namespace editor
