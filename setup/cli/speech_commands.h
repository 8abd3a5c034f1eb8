// qfsetup's commands for spoken names: voice N [FILE], sound [on|off], and
// the spoken name that add gives a new entry.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace qfsetup {

extern const char* const voiceHelp;
extern const char* const soundHelp;

// Exit status as the other commands: 0 done, 1 refused, 2 wrong use.
int voiceCommand(const std::string& folder, const std::vector<std::string>& args);
int soundCommand(const std::string& folder, const std::vector<std::string>& args);

// The spoken name for a new entry's title. A failure leaves the entry
// silent with a line on standard error; only a voice the parent named and
// espeak-ng does not have refuses the add (false).
bool spokenNameFor(const std::string& title, const std::string& voice, std::optional<std::string>& sound);

}  // namespace qfsetup
