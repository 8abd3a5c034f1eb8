#include "platform/sdl/xlib_calls.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstring>

namespace {

XlibCalls calls = {};
int tried = 0, loaded = 0;
volatile int displayLost = 0;
volatile int creating = 0;

void* library() {
    static void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    return x11;  // SDL holds the library open for as long as its video runs
}

template <typename Function>
int find(Function* function, const char* name) {
    void* symbol = library() ? dlsym(library(), name) : nullptr;
    if (symbol) std::memcpy(function, &symbol, sizeof *function);
    return symbol != nullptr;
}

int noteLoss(Display*) {
    // Half-made, SDL's window cannot be trusted with a dead connection:
    // end as Xlib itself would.
    if (creating) _exit(1);
    displayLost = 1;
    return 0;
}
void carryOn(Display*, void*) { displayLost = 1; }

}  // namespace

int xlibLoaded() {
    if (tried) return loaded;
    tried = 1;
    loaded = find(&calls.setErrorHandler, "XSetErrorHandler") & find(&calls.sync, "XSync") &
             find(&calls.flush, "XFlush") & find(&calls.internAtom, "XInternAtom") &
             find(&calls.changeProperty, "XChangeProperty") & find(&calls.mapRaised, "XMapRaised") &
             find(&calls.withdrawWindow, "XWithdrawWindow") &
             find(&calls.changeWindowAttributes, "XChangeWindowAttributes") &
             find(&calls.getWindowAttributes, "XGetWindowAttributes") & find(&calls.selectInput, "XSelectInput") &
             find(&calls.moveResizeWindow, "XMoveResizeWindow") & find(&calls.raiseWindow, "XRaiseWindow") &
             find(&calls.setInputFocus, "XSetInputFocus") & find(&calls.grabKeyboard, "XGrabKeyboard") &
             find(&calls.sendEvent, "XSendEvent");
    return loaded;
}

const XlibCalls& xlib() { return calls; }

void xlibCreating(int making) {
    creating = making;
    using SetFatalHandler = XIOErrorHandler (*)(XIOErrorHandler);
    SetFatalHandler setFatalHandler = nullptr;
    if (making && find(&setFatalHandler, "XSetIOErrorHandler")) setFatalHandler(noteLoss);
}

void xlibKeepRunningAfterLoss(Display* display) {
    // Both are needed: the fatal-error handler alone still exits when it
    // returns, and the exit handler exists since libX11 1.7.
    using SetExitHandler = void (*)(Display*, XIOErrorExitHandler, void*);
    SetExitHandler setExitHandler = nullptr;
    if (find(&setExitHandler, "XSetIOErrorExitHandler")) setExitHandler(display, carryOn, nullptr);
}

int xlibDisplayLost() { return displayLost; }
