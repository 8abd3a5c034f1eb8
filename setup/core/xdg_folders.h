// The XDG base folders, read afresh from the environment on every call
// (GLib keeps its first answer for the whole process).
#pragma once
#include <glib.h>

#include <memory>
#include <string>
#include <vector>

namespace qfsetup {

// The variable's value, or empty.
std::string environment(const char* name);
// $XDG_DATA_HOME (or ~/.local/share), then $XDG_DATA_DIRS (or /usr/local/share:/usr/share).
std::vector<std::string> dataFolders();

struct KeyFileFree {
    void operator()(GKeyFile* k) const { g_key_file_free(k); }
};
using KeyFile = std::unique_ptr<GKeyFile, KeyFileFree>;

}  // namespace qfsetup
