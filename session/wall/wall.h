// The wall: a Landlock ruleset under which only the listed files can be
// executed, for this process and everything it starts. Unprivileged.
#pragma once
#include <set>
#include <string>

// The kernel's Landlock ABI version; 0 when it has none (too old, or
// switched off).
int landlockVersion();

// Puts this process behind the wall: only ALLOWED may be executed from now
// on. Empty on success, else why not (nothing changed then).
std::string raiseWall(const std::set<std::string>& allowed);
