// Commands to the sway compositor over its IPC socket ($SWAYSOCK), as
// swaymsg sends them.
#pragma once
#include <string>
#include <vector>

// Runs each command in turn on one connection to SOCKET. False when the
// compositor could not be reached; a command it refuses (no window
// matched) still counts as sent.
bool runSwayCommands(const std::string& socket, const std::vector<std::string>& commands);
