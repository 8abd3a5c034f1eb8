// The setup window: a parent fills the shelf by pointing, not typing.
#pragma once
#include <string>

// Opens the window on the shelf in folder and runs it until it is closed.
// Returns the exit status for qfsetup: 0, or 1 when no window could be had
// or the shelf could not be read (the reason is on standard error).
int runSetupWindow(const std::string& folder);
