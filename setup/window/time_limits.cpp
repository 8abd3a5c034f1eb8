/*
 * Builds the timekpra command lines, runs them and reads what comes back. timeInfoCommand and
 * dailyTimeCommands only return argument lists; runTool starts the process and captures its
 * output, which parseTimeInfo then turns into numbers. Callers give minutes, while timekpra is
 * given seconds and its answers are kept as seconds.
 */
#include "setup/window/time_limits.h"

#include <glib.h>

#include <cstdlib>
#include <sstream>

#include "setup/i18n.h"

namespace editor {

std::vector<std::string> timeInfoCommand(const std::string& login) { return {"timekpra", "--userinfo", login}; }

namespace {

// Only the first item of a semicolon list counts: "5400;5400;3600" gives 5400. An empty item, a
// sign or a letter gives nothing, and the limit of nine digits keeps the value within an int.
std::optional<int> number(const std::string& text) {
    const std::string digits = text.substr(0, text.find(';'));
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9)
        return std::nullopt;
    return std::atoi(digits.c_str());
}

}  // namespace

TimeInfo parseTimeInfo(const std::string& text) {
    TimeInfo info;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string key = line.substr(0, colon);
        std::string value = line.substr(colon + 1);
        // A value of blanks alone ends up empty here, and number() then gives nothing for it.
        value.erase(0, value.find_first_not_of(" \t"));
        value.erase(value.find_last_not_of(" \t\r") + 1);
        if (key == "LIMITS_PER_WEEKDAYS") info.dailySeconds = number(value);
        if (key == "TIME_LEFT_DAY") info.leftToday = number(value);
    }
    return info;
}

std::vector<std::vector<std::string>> dailyTimeCommands(const std::string& login, int minutes) {
    std::string limits;
    // Seven equal items, one for each allowed day: 60 minutes becomes "3600;3600;" and so on, with
    // no semicolon at the end.
    for (int day = 0; day < 7; ++day) limits += (day ? ";" : "") + std::to_string(minutes * 60);
    return {{"timekpra", "--setalloweddays", login, "1;2;3;4;5;6;7"}, {"timekpra", "--settimelimits", login, limits}};
}

// error must point to a string, while out may be null; out is filled even when the tool fails.
bool runTool(const std::vector<std::string>& argv, std::string* out, std::string* error) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    gchar *stdoutText = nullptr, *stderrText = nullptr;
    gint status = 0;
    GError* failure = nullptr;
    const bool started = g_spawn_sync(nullptr, args.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, &stdoutText,
                                      &stderrText, &status, &failure);
    bool ok = started;
    if (!started) {
        *error = failure->message;
        g_error_free(failure);
    } else if (!g_spawn_check_wait_status(status, nullptr)) {
        // The reason is the first line of stderr, or of stdout when stderr is empty.
        std::string said = stderrText && *stderrText ? stderrText : stdoutText ? stdoutText : "";
        said = said.substr(0, said.find('\n'));
        *error = said.empty() ? printed(_("%s failed"), argv[0].c_str()) : said;
        ok = false;
    }
    if (out) *out = stdoutText ? stdoutText : "";
    g_free(stdoutText);
    g_free(stderrText);
    return ok;
}

bool hasTimekpra() {
    gchar* path = g_find_program_in_path("timekpra");
    const bool found = path != nullptr;
    g_free(path);
    return found;
}

}  // namespace editor
