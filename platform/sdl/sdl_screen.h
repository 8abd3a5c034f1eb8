// What the files of the room's SDL backend share: the window, the picture
// it shows, and the hand-offs between creating, presenting and input.
#pragma once
#include <SDL.h>

#include <cstdint>

#include "platform/host.h"
#include "platform/sdl/sdl_failure.h"

struct ShownWindow {
    SDL_Window* window;
    SDL_Renderer* renderer;
    SDL_Texture* texture;
    int open;
    int quitReported;  // several ways of asking to stop bring one quit
};

extern ShownWindow screen;
// What the window shows: the last frame in colour, pointer included, kept
// so that an exposed or resized window can be painted again.
extern uint32_t shownPicture[screenHeight * screenWidth];

void paintWindow();
// Takes one event; 1 when the window must be painted again.
int takeEvent(const SDL_Event& event);
void reportQuit();

// A window position as a position on the picture; the bars around it lie
// beyond its edges.
void windowToPicture(int windowX, int windowY, int* x, int* y);
// Frees what presenting made for itself; before the renderer goes.
void dropEnlarged();

// SIGINT, SIGTERM and SIGHUP become a quit at the next pump; a signal
// makes the descriptor readable, so that a wait ends at once.
void catchStopSignals(int catching);
int takeStopSignal();
int stopSignalDescriptor();

// A key going down, and typed text, as key bytes for the sinks.
void takeKeyDown(const SDL_KeyboardEvent& key);
void takeText(const char* text);
