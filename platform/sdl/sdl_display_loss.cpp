// Xlib ends the program with status 1 when the X server goes away, unless
// both its fatal-error handler and (since libX11 1.7) the display's exit
// handler return: then it marks the connection dead, every later call
// returns at once, and the room can leave through its normal shutdown. Both
// are looked up in the copy of libX11 that SDL has loaded.
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstring>

#include "platform/sdl/sdl_screen.h"

#ifdef SDL_VIDEO_DRIVER_X11
namespace {

int noteDisplayLoss(Display*) {
    screen.displayLost = 1;
    return 0;
}
void keepRunningAfterLoss(Display*, void*) { screen.displayLost = 1; }

template <typename Function>
Function x11Function(void* library, const char* name) {
    Function function = nullptr;
    void* symbol = dlsym(library, name);
    if (symbol) std::memcpy(&function, &symbol, sizeof function);
    return function;
}

}  // namespace

void watchForDisplayLoss() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(screen.window, &info)) {
        reportSdlFailure("SDL_GetWindowWMInfo");
        return;
    }
    if (info.subsystem != SDL_SYSWM_X11) return;
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11) return;
    using SetFatalHandler = XIOErrorHandler (*)(XIOErrorHandler);
    using SetExitHandler = void (*)(Display*, XIOErrorExitHandler, void*);
    const auto setFatalHandler = x11Function<SetFatalHandler>(x11, "XSetIOErrorHandler");
    const auto setExitHandler = x11Function<SetExitHandler>(x11, "XSetIOErrorExitHandler");
    if (setFatalHandler && setExitHandler) {
        setFatalHandler(noteDisplayLoss);
        setExitHandler(info.info.x11.display, keepRunningAfterLoss, nullptr);
    }
    dlclose(x11);  // SDL holds the library open
}
#else
void watchForDisplayLoss() {}
#endif
