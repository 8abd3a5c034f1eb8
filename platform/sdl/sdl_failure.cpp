/*
 * Passes a failed call's name and SDL's latest error text to reportFailure.
 */
#include "platform/sdl/sdl_failure.h"

#include <SDL.h>

#include <cstdio>

#include "platform/failure.h"

void reportSdlFailure(const char* call) {
    char what[128];
    // A text over 127 characters is cut short.
    std::snprintf(what, sizeof what, "%s failed", call);
    reportFailure(what, SDL_GetError());
}
