// The clean start of a child's session: what a display manager's own
// scripts started for the account before the session (from ~/.profile or
// ~/.xprofile) is ended before the room first shows.
#pragma once
#include <functional>
#include <string>

// Ends every process of this account that is not this process, one of its
// ancestors, a child of an ancestor (the display manager's own, such as an
// X server it runs as the account), or of the account's service manager
// (systemd --user and what it runs: sound, its bus). SIGTERM, then SIGKILL
// after a second. Each one ended is told to say ("PID (NAME)"). Root is
// never cleaned: nothing is ended then.
void endStrangers(const std::function<void(const std::string&)>& say);
