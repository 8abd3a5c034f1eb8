// Which folder holds the shelf: the one place funhaven and qfsetup choose
// it, from the command line and the environment, read with the XDG rules.
#pragma once
#include <sys/types.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

using Environment = std::map<std::string, std::string>;

// The variables of the process environment.
Environment currentEnvironment();

// The home folder: $HOME, else the account's entry, else "/".
std::string homeFolder(const Environment& env);

// An XDG base folder: the variable when it holds an absolute path (relative
// ones are to be ignored), else underHome in the home folder.
std::string xdgFolder(const Environment& env, const char* name, const char* underHome);

// The folders of a colon-separated list (PATH, XDG_CONFIG_DIRS), in order;
// empty and relative ones do not count.
std::vector<std::string> splitFolders(const std::string& list);

struct ShelfChoice {
    std::string folder;
    // The per-account fallback, which does not exist yet; the room then
    // shows its welcome text, so funhaven may create the folder.
    bool mayCreate = false;
};

// The places a shelf may be, in the order they are tried. A place that
// must exist is passed over when it is no folder.
struct ShelfPlace {
    std::string folder;
    bool mustExist;
    bool mayCreate = false;  // the account's own folder, made when nothing else is there
};
std::vector<ShelfPlace> shelfPlaces(const std::optional<std::string>& option, const Environment& env);

// The first of shelfPlaces that is there: --shelf DIR, else the child's
// shelf of this account when it is a folder, else $FUNHAVEN_SHELF, else
// $XDG_CONFIG_HOME/funhaven when it is a folder, else the first funhaven
// folder in $XDG_CONFIG_DIRS, else $XDG_CONFIG_HOME/funhaven to be created.
// isFolder is asked about the places that must exist only.
ShelfChoice chooseShelfFolder(const std::optional<std::string>& option, const Environment& env,
                              const std::function<bool(const std::string&)>& isFolder);

// Where the children's shelves are, outside every child's home:
// $FUNHAVEN_SHELVES when it is an absolute path, else /var/lib/funhaven/shelves.
std::string shelvesFolder(const Environment& env);
// The shelf of the child with this login name: shelvesFolder/LOGIN. Empty
// for a name that is no plain file name ("", ".", "..", a "/" in it).
std::string childShelfFolder(const Environment& env, const std::string& login);
// The login name of the account this process runs as (its passwd entry).
std::string ownLogin();

// Makes PATH and the folders above it that are missing, each with MODE
// (less the umask); with likeGroup, a folder made in a folder its group may
// write in is the group's to write in too (a child's shelf, 2775). True when
// PATH is a folder then; otherwise errno says why and failedAt, when given,
// names the folder that could not be made.
bool makeFolderPath(const std::string& path, mode_t mode, std::string* failedAt = nullptr, bool likeGroup = false);

// The shared shelf: funhaven in the first folder of $XDG_CONFIG_DIRS.
std::string systemShelfFolder(const Environment& env);
