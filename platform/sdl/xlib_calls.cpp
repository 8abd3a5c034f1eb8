#include "platform/sdl/xlib_calls.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstring>

namespace {

XlibCalls calls = {};
int tried = 0, loaded = 0;
volatile int lossStatus = 1;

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

// Xlib cannot be left to carry on once the server is gone: its calls then
// return nothing, SDL takes that nothing for data deep inside its event
// handling and crashes, or waits for an event that never comes and spins.
// Nothing is left to do on a dead display, so the program ends here, as
// Xlib's own handler would, but with the status the program asked for.
int endOnLoss(Display*) { _exit(lossStatus); }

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

void xlibEndOnDisplayLoss(int status) {
    lossStatus = status;
    using SetFatalHandler = XIOErrorHandler (*)(XIOErrorHandler);
    SetFatalHandler setFatalHandler = nullptr;
    if (find(&setFatalHandler, "XSetIOErrorHandler")) setFatalHandler(endOnLoss);
}
