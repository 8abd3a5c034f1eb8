// The door home beside a program from the shelf: funhaven-door, started
// once the program runs and ended with it. It hands funhaven a line when
// the child clicks it.
#pragma once
#include <functional>
#include <string>

#include "session/job.h"

// DOOR is the funhaven-door program, CORNER its corner's name; PROBLEM
// hears why it could not start. The door keeps the grace itself (it sees
// whether the program asks a question), so it asks only when the program
// is to be ended at once.
JobCompanion doorCompanion(const std::string& door, const std::string& corner,
                           std::function<void(const std::string&)> problem);
