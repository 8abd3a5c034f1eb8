// Holding the whole X screen with one SDL window, however the session was
// started: with no window manager, with one that starts together with the
// program, after it, or again while it shows, and while the screen changes
// size. Shared by the SDL layers of the room and of the clown; nothing here
// ever waits for the X server to send an event.
#pragma once
#include <SDL.h>

// Flags for SDL_CreateWindow: the window starts hidden, so that SDL never
// waits for it to be mapped, and without frame.
constexpr Uint32 ownedWindowFlags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_RESIZABLE;

// Hints to set before SDL's video starts: close requests bring no quit,
// Alt+Tab never gives the keyboard up.
void ownerSetHints();
// The size of the screen the window is to cover.
void ownerScreenSize(int* width, int* height);
// Shows a window made with ownedWindowFlags over the whole screen and
// starts holding it. Failures leave a line on standard error.
void ownerShow(SDL_Window* window);
// Follows the screen and the window manager; to be called with every event.
void ownerTakeEvent(const SDL_Event& event);
// Does what is due (taking focus and keyboard back, mapping again, following
// the screen's size). Returns the milliseconds until more is due, -1 for
// nothing.
int ownerTend();
// The X or Wayland connection's descriptor to wait on, or -1.
int ownerConnection();
// Unmaps the window without SDL's unbounded wait for the unmap, so that
// SDL_DestroyWindow then sends nothing that waits. Gives up after a
// fifth of a second.
void ownerHide();
// Forgets the window; after SDL_DestroyWindow.
void ownerRelease();
