// Paths as a list written on DOS names them: a backslash is a folder
// separator, and a name that does not exist as written is found without
// regard to case, as DOS found it. Needs nothing but the C library and
// keeps no state, so every program that reads such a list can share it.
#pragma once
#include <cstddef>

// Puts into found (size bytes) the path to open for written, and returns 1;
// 0 when there is none (found is then empty):
// - written with every backslash turned into a slash, when that exists (of
//   whatever kind: the caller decides what it accepts);
// - otherwise the path whose components equal written's without regard to
//   the case of A-Z, each but the last a folder and the last a regular file.
//   A component that exists as written is taken as it is; of several that
//   differ only in case the smallest in byte order is taken.
// A path that does not fit in found has no match.
int resolveDosPath(const char* written, char* found, size_t size);
