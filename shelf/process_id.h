// A process id given on a command line (the session's, a job's keeper).
#pragma once
#include <sys/types.h>

// Sets PID from TEXT when it is a whole decimal number above 1 (never
// init, never a group or "every process" for kill).
bool parseProcessId(const char* text, pid_t& pid);
