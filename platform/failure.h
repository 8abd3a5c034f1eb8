// How the room and the clown report a failure: one line on standard error,
// "PROGRAM: what failed: why" (standard output belongs to the room's own
// texts). PROGRAM is the name the program was started by.
#pragma once

// "PROGRAM: what: why".
void reportFailure(const char* what, const char* why);
// "PROGRAM: problem", for a problem with no further cause (a wrong argument).
void reportProblem(const char* problem);
