// The door home beside a program from the shelf: funhaven-door, started
// once the program runs and ended with it. It hands funhaven a line when
// the child clicks it.
#pragma once
#include <functional>
#include <string>

#include "session/job.h"

// DOOR is the funhaven-door program; PROBLEM hears why it could not start.
JobCompanion doorCompanion(const std::string& door, std::function<void(const std::string&)> problem);
