// Which folder holds the child's shelf, and where funhaven keeps its log:
// the command line and the environment, read with the XDG rules.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

using Environment = std::map<std::string, std::string>;

// The variables funhaven reads, taken from the process environment.
Environment currentEnvironment();

// The home folder: $HOME, else the account's entry.
std::string homeFolder(const Environment& env);

struct ShelfChoice {
    std::string folder;
    // The per-account fallback, which does not exist yet; the room then
    // shows its welcome text, so funhaven may create the folder.
    bool mayCreate = false;
};

// --shelf DIR, else $FUNHAVEN_SHELF, else $XDG_CONFIG_HOME/funhaven when it
// is a folder, else the first funhaven folder in $XDG_CONFIG_DIRS, else
// $XDG_CONFIG_HOME/funhaven to be created. isFolder is asked about the last
// three only.
ShelfChoice chooseShelfFolder(const std::optional<std::string>& option, const Environment& env,
                              const std::function<bool(const std::string&)>& isFolder);

// $XDG_STATE_HOME/funhaven/funhaven.log (default ~/.local/state).
std::string logFilePath(const Environment& env);
