// The yardstick: an empty SDL window over the whole screen the plain SDL
// way, painted white through its own surface (no renderer to start), then
// blocked in SDL_WaitEvent until it is told to stop.
#include <SDL.h>

#include <cstdio>

int main() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "empty_window: SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640, 480,
                                          SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (!window) {
        std::fprintf(stderr, "empty_window: no window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Event event;
    int running = 1;
    while (running) {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (surface) {
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 255));
            SDL_UpdateWindowSurface(window);
        }
        if (!SDL_WaitEvent(&event)) break;
        running = event.type != SDL_QUIT;
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
