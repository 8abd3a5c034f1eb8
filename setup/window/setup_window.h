// The setup window: a parent fills the shelf by pointing, not typing.
#pragma once
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "setup/window/editor_state.h"

// Opens the window on the shelf in folder and runs it until it is closed.
// With children's shelves, it shows one of them at a time with a chooser
// (folder picks the first shown when it is one of them). Returns the exit
// status for qfsetup: 0, or 1 when no window could be had or the shelf could
// not be read (the reason is on standard error).
int runSetupWindow(const std::string& folder, const std::vector<editor::ChildShelf>& children = {});

// The window itself, for the tests: opened on folder (or the children's
// shelves) in app. Null, with the reason in *error, when the shelf cannot be read.
GtkWindow* setupWindowNew(GtkApplication* app, const std::string& folder,
                          const std::vector<editor::ChildShelf>& children, std::string* error);
