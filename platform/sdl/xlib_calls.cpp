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

// SDL wakes its own event wait by sending an event to the window on a
// second connection; when the window is destroyed on the main connection in
// between, a busy server answers with BadWindow, which Xlib's default
// handler turns into exit status 1: for the start-up loop "entry 40 chosen".
constexpr unsigned char sendEventRequest = 25;
XErrorHandler otherErrors = nullptr;

int ignoreLateWakeup(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == sendEventRequest) return 0;
    return otherErrors ? otherErrors(display, error) : 0;
}

}  // namespace

void xlibIgnoreLateWakeups() {
    // Loaded here, before SDL loads it: the handler in place when SDL's video
    // starts is the one SDL keeps and puts back on every connection it closes.
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY);
    if (!x11) return;
    using SetErrorHandler = XErrorHandler (*)(XErrorHandler);
    SetErrorHandler setErrorHandler = nullptr;
    void* symbol = dlsym(x11, "XSetErrorHandler");
    if (!symbol) return;
    std::memcpy(&setErrorHandler, &symbol, sizeof setErrorHandler);
    otherErrors = setErrorHandler(ignoreLateWakeup);
}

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
