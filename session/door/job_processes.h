// Which processes belong to a running job: the keeper that funhaven put
// between itself and the program adopts every orphan of the program, so
// the job is the keeper's descendants.
#pragma once
#include <sys/types.h>

#include <set>
#include <string>

// The descendants of KEEPER (not KEEPER itself), read from PROC (/proc).
std::set<pid_t> jobProcesses(pid_t keeper, const std::string& proc = "/proc");
