/*
 * Prints failures on standard error, prefixed with the program's name without its folder, which
 * glibc supplies.
 */
#include "platform/failure.h"

#include <errno.h>
#include <cstdio>

void reportFailure(const char* what, const char* why) {
    std::fprintf(stderr, "%s: %s: %s\n", program_invocation_short_name, what, why);
}

void reportProblem(const char* problem) { std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, problem); }
