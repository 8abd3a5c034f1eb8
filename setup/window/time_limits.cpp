/*
 * Runs timekpra as a child process, waits for it and turns its printed words into a TimeReply. A
 * question or a change goes through runTimekpra, which gives back how the command ended and its
 * joined output, and readTimeReply sorts these into one TimeAnswer. A change is two commands in a
 * row, and the first reply that is not done ends it. timeProblem and timeWords then make a
 * sentence of the result for the parent. Nothing is kept between calls, and the caller blocks
 * while a command runs.
 */
#include "setup/window/time_limits.h"

#include <glib.h>
#include <grp.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "setup/core/i18n.h"

namespace editor {

std::vector<std::string> timeInfoCommand(const std::string& login) { return {"timekpra", "--userinfo", login}; }

namespace {

// Reads the digits before the first ';', so the list "3600;3600;3600" gives 3600. An empty value,
// a sign, a space or any other non-digit gives nothing. More than nine digits are refused as well,
// which keeps atoi within the range of int.
std::optional<int> number(const std::string& text) {
    const std::string digits = text.substr(0, text.find(';'));
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9)
        return std::nullopt;
    return std::atoi(digits.c_str());
}

}  // namespace

// Each line is split at its first colon, and lines without one are passed over. The key must match
// exactly from the first column; only the value is trimmed. When a key comes twice the later line
// wins, and a key that is absent leaves its field empty.
TimeInfo parseTimeInfo(const std::string& text) {
    TimeInfo info;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string key = line.substr(0, colon);
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        // For a blank value the erase above has already emptied the string; here npos + 1 wraps to
        // 0, so erase(0) does nothing.
        value.erase(value.find_last_not_of(" \t\r") + 1);
        if (key == "LIMITS_PER_WEEKDAYS") info.dailySeconds = number(value);
        if (key == "TIME_LEFT_DAY") info.leftToday = number(value);
    }
    return info;
}

// For 60 minutes the limits are 3600 seven times, joined by ';', one for each day the first
// command allows. setDailyTime relies on the order: it replaces the last argument of the second
// command.
std::vector<std::vector<std::string>> dailyTimeCommands(const std::string& login, int minutes) {
    std::string limits;
    for (int day = 0; day < 7; ++day) limits += (day ? ";" : "") + std::to_string(minutes * 60);
    return {{"timekpra", "--setalloweddays", login, "1;2;3;4;5;6;7"}, {"timekpra", "--settimelimits", login, limits}};
}

bool runTool(const std::vector<std::string>& argv, std::string* out, std::string* error) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // The argument list must end in a null pointer. The others point into the strings of argv,
    // which must stay unchanged until the spawn returns.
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
        // The reason is taken from stderr, or from stdout when stderr is empty, and cut to its
        // first line.
        std::string said = stderrText && *stderrText ? stderrText : stdoutText ? stdoutText : "";
        said = said.substr(0, said.find('\n'));
        *error = said.empty() ? printed(_("%s failed"), argv[0].c_str()) : said;
        ok = false;
    }
    // out may be null when the caller does not want the output; error must point to a string.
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

namespace {

bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// timekpra, in the C locale so its words can be read, with what it printed
// on either stream; false when it could not start.
bool runTimekpra(const std::vector<std::string>& argv, bool& endedWell, std::string& words) {
    // Looked up first because the program started below is timeout: without timekpra it would
    // still start, and the caller could not tell that the tool is missing.
    if (!hasTimekpra()) return false;
    // A daemon that never answers must not hold the window or the command.
    std::vector<std::string> bounded = {"timeout", "20"};
    // When the 20 seconds are over, timeout ends the command with a status other than 0, so
    // endedWell is false.
    bounded.insert(bounded.end(), argv.begin(), argv.end());
    std::vector<char*> args;
    for (const std::string& a : bounded) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    gchar** env = g_get_environ();
    // gettext can prefer LANGUAGE to LC_ALL, and readTimeReply looks for English phrases. The list
    // is a copy, so this process keeps its own locale; each call may move the list, hence the
    // assignments.
    env = g_environ_unsetenv(env, "LANGUAGE");
    env = g_environ_setenv(env, "LC_ALL", "C.UTF-8", TRUE);
    gchar *out = nullptr, *err = nullptr;
    gint status = 0;
    const bool started =
        g_spawn_sync(nullptr, args.data(), env, G_SPAWN_SEARCH_PATH, nullptr, nullptr, &out, &err, &status, nullptr);
    g_strfreev(env);
    endedWell = started && g_spawn_check_wait_status(status, nullptr);
    // All of stdout comes before all of stderr, whatever the order in which they were printed.
    words = std::string(out ? out : "") + (err ? err : "");
    g_free(out);
    g_free(err);
    return started;
}

// This account was put in the group after its login: the group counts from the next one.
bool inGroupSinceLogin(const char* name, const std::string& login) {
    const group* gr = getgrnam(name);
    if (!gr) return false;
    bool listed = false;
    for (char** m = gr->gr_mem; m && *m; ++m) listed = listed || login == *m;
    if (!listed) return false;
    // The first getgroups call only counts the groups; a failure, -1, is taken as none.
    std::vector<gid_t> mine(static_cast<size_t>(std::max(getgroups(0, nullptr), 0)));
    getgroups(static_cast<int>(mine.size()), mine.data());
    for (const gid_t g : mine)
        if (g == gr->gr_gid) return false;
    // getgroups need not include the effective group, so that one is compared on its own.
    return getegid() != gr->gr_gid;
}

}  // namespace

// The order of the tests counts: a phrase of refusal, of no daemon or of an unknown account
// decides even when the status is 0. After these a question is done only if the limits line is
// there, and a change only if nothing was said. What is left stays failed, the default of
// TimeReply.
TimeReply readTimeReply(bool endedWell, const std::string& words, bool question) {
    TimeReply reply;
    // Its own remarks on a slow bus are no answer.
    std::string said;
    std::istringstream lines(words);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("FYI: ", 0) == 0 || line.find_first_not_of(" \t\r") == std::string::npos) continue;
        said += line + "\n";
    }
    if (has(said, "access denied")) {
        reply.answer = TimeAnswer::mayNotChange;
    } else if (has(said, "FAILED to obtain connection") || has(said, "FAILED to connect to timekpr") ||
               has(said, "Failed to connect to socket") || has(said, "org.freedesktop.DBus.Error.NoServer") ||
               has(said, "org.freedesktop.DBus.Error.ServiceUnknown") ||
               has(said, "org.freedesktop.DBus.Error.NameHasNoOwner") || has(said, "interface is not yet ready")) {
        reply.answer = TimeAnswer::notRunning;
    } else if (has(said, "is not found")) {
        reply.answer = TimeAnswer::unknownChild;
    } else if (endedWell && question && has(said, "LIMITS_PER_WEEKDAYS:")) {
        reply.answer = TimeAnswer::done;
        reply.info = parseTimeInfo(said);
    } else if (endedWell && !question && said.empty()) {
        reply.answer = TimeAnswer::done;
    } else {
        // A traceback's last line names the error; any other answer, its first.
        std::string line = said.substr(0, said.find('\n'));
        if (has(said, "Traceback (most recent call last)")) {
            // The newlines at the end go first, else rfind would stop at the last of them and
            // leave an empty line. "Traceback (most recent call last)\nValueError: x\n" thus gives
            // "ValueError: x".
            const std::string trimmed = said.substr(0, said.find_last_not_of('\n') + 1);
            line = trimmed.substr(trimmed.rfind('\n') + 1);
        }
        // The line is empty when nothing was printed, as can happen when timeout ended the
        // command.
        reply.said = line.empty() ? std::string(_("it gave no answer")) : line;
    }
    return reply;
}

TimeReply askDailyTime(const std::string& login) {
    bool endedWell = false;
    std::string words;
    // Any failure to start counts as missing, also when it was timeout that could not be run.
    if (!runTimekpra(timeInfoCommand(login), endedWell, words)) return {TimeAnswer::missing, "", {}};
    return readTimeReply(endedWell, words, true);
}

TimeReply setDailyTime(const std::string& login, std::optional<int> minutes) {
    std::vector<std::vector<std::string>> commands = dailyTimeCommands(login, minutes.value_or(0));
    // With no limit asked for, the commands were built for 0 minutes; the seven zeros are replaced
    // here by 86400, the whole day.
    if (!minutes) {
        std::string all;
        for (int day = 0; day < 7; ++day) all += (day ? ";" : "") + std::to_string(wholeDaySeconds);
        commands[1].back() = all;
    }
    for (const std::vector<std::string>& argv : commands) {
        bool endedWell = false;
        std::string words;
        if (!runTimekpra(argv, endedWell, words)) return {TimeAnswer::missing, "", {}};
        const TimeReply reply = readTimeReply(endedWell, words, false);
        // A failure of the second command leaves the first one done: all days are allowed by then,
        // but the limits were not confirmed.
        if (reply.answer != TimeAnswer::done) return reply;
    }
    return {TimeAnswer::done, "", {}};
}

std::string timeProblem(const TimeReply& reply, const std::string& child, const std::string& parent) {
    const char* who = parent.empty() ? "YOUR-NAME" : parent.c_str();
    switch (reply.answer) {
        case TimeAnswer::done: return "";
        case TimeAnswer::mayNotChange:
            // The group check gets parent and not who, since the placeholder is no login name. An
            // empty parent matches no member and leads to the general advice below.
            if (inGroupSinceLogin("timekpr", parent))
                return printed(_("Timekpr-nExT refused: %s joined the group timekpr after logging in; log out and "
                                 "in again, then try once more."),
                               who);
            return printed(_("Timekpr-nExT refused: only root and the group timekpr may change time limits. To "
                             "join it: sudo adduser %s timekpr, then log out and in again."),
                           who);
        case TimeAnswer::notRunning:
            return _(
                "Timekpr-nExT is installed but not running: start it with sudo systemctl enable --now "
                "timekpr, or restart the computer.");
        case TimeAnswer::unknownChild: return printed(_("Timekpr-nExT knows no account %s."), child.c_str());
        case TimeAnswer::missing:
            return _(
                "Time limits come from Timekpr-nExT, which is not installed. To install it: sudo apt install "
                "timekpr-next");
        case TimeAnswer::failed: break;
    }
    return printed(_("Timekpr-nExT did not do it: %s"), reply.said.c_str());
}

namespace {

// Seconds are rounded down to whole minutes, so 119 reads as 1 minute; the same count chooses the
// singular or plural form.
std::string minutesText(int seconds) {
    return printed(ngettext("%d minute", "%d minutes", static_cast<unsigned long>(seconds / 60)), seconds / 60);
}

}  // namespace

// With 3600 seconds a day and 1500 left, the text says 60 minutes a day and 25 minutes left today.
std::string timeWords(const TimeInfo& info, const std::string& child) {
    std::string text;
    if (!info.dailySeconds)
        text = printed(_("Timekpr-nExT has no daily time for %s yet."), child.c_str());
    else if (*info.dailySeconds >= wholeDaySeconds)
        text = printed(_("%s may use the computer all day: there is no daily limit."), child.c_str());
    else
        text = printed(_("%s may use the computer %s a day."), child.c_str(), minutesText(*info.dailySeconds).c_str());
    // What is left is told only beside a limit shorter than the whole day; 0 seconds left is still
    // told.
    if (info.leftToday && info.dailySeconds && *info.dailySeconds < wholeDaySeconds)
        text += " " + printed(_("Left today: %s."), minutesText(*info.leftToday).c_str());
    return text;
}

}  // namespace editor
