#include <cstdio>

#include "platform/sdl/sdl_screen.h"

void reportSdlFailure(const char* call) {
    // Standard output belongs to the room's own texts.
    std::fprintf(stderr, "funroom: %s failed: %s\n", call, SDL_GetError());
}
