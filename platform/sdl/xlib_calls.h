// The few Xlib calls the SDL layers make themselves, looked up in the copy
// of libX11 that SDL has loaded, so the programs link SDL alone.
#pragma once
#include <SDL_syswm.h>

struct XlibCalls {
    XErrorHandler (*setErrorHandler)(XErrorHandler);
    int (*sync)(Display*, Bool);
    int (*flush)(Display*);
    Atom (*internAtom)(Display*, const char*, Bool);
    int (*changeProperty)(Display*, Window, Atom, Atom, int, int, const unsigned char*, int);
    int (*mapRaised)(Display*, Window);
    int (*withdrawWindow)(Display*, Window, int);
    int (*changeWindowAttributes)(Display*, Window, unsigned long, XSetWindowAttributes*);
    int (*getWindowAttributes)(Display*, Window, XWindowAttributes*);
    int (*selectInput)(Display*, Window, long);
    int (*moveResizeWindow)(Display*, Window, int, int, unsigned, unsigned);
    int (*raiseWindow)(Display*, Window);
    int (*setInputFocus)(Display*, Window, int, Time);
    int (*grabKeyboard)(Display*, Window, Bool, int, int, Time);
    Status (*sendEvent)(Display*, Window, Bool, long, XEvent*);
};

// 1 when every call was found.
int xlibLoaded();
const XlibCalls& xlib();

// Before SDL's video starts: a wake-up SDL sends to a window the program
// has just destroyed is not a reason to end (see xlib_calls.cpp).
void xlibIgnoreLateWakeups();

// From now on a lost X server ends the program at once with STATUS.
void xlibEndOnDisplayLoss(int status);
