// The files of a child's home that run, or steer what runs, at a login
// before the child's session and its wall: a login shell's start files, the
// display manager's X scripts, PAM's and the user service manager's
// settings. A child can save any of them from a program's file dialog.
#pragma once
#include <functional>
#include <string>
#include <vector>

// Each path relative to the home; a folder stands for everything in it.
const std::vector<std::string>& loginFiles();

// Where the files go: a folder of the home with a name a parent can read.
extern const char* const asideFolderName;

// Moves each of loginFiles() found beneath the open folder home, whatever
// it is (a file, a folder, a link, which is moved as a link and never
// followed), into asideFolderName/STAMP with the same path, made as
// needed; where that cannot be, renames it beside itself to NAME.put-aside-STAMP.
// A link on the way (~/.config leading elsewhere) is moved itself, since
// whoever reads the file would follow it. Runs with the caller's own rights;
// say gets one line for each file moved and for each failure, naming the
// home as shown (~LOGIN).
void putLoginFilesAside(int home, const std::string& shown, const std::string& stamp,
                        const std::function<void(const std::string&)>& say);
