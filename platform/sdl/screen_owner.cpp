#include "platform/sdl/screen_owner.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <dlfcn.h>
#include <poll.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/screen.h"
#include "platform/sdl/sdl_failure.h"
#include "platform/sdl/xlib_calls.h"

namespace {

// A window manager has this long to map the window before the window maps
// itself past it; until then the map request is repeated, in case a
// manager that was starting up dropped it.
constexpr Uint64 mapPatienceMs = 800;
constexpr Uint64 mapRepeatMs = 250;
constexpr Uint64 claimRetryMs = 200;
constexpr Uint64 coverCheckMs = 500;
constexpr int coverAttempts = 4;  // per change of screen or manager, so no fight goes on for ever

struct Owner {
    SDL_Window* window;
    Display* display;
    Window xwindow;
    Window root;
    int screenNumber;
    Uint64 lastMap;  // ticks of the last map request; 0 once shown
    Uint64 firstMap;
    int selfMapped;   // mapped past the window manager
    int hiding;       // unmapped on purpose
    Uint64 claimDue;  // 0: nothing to take back
    Uint64 coverDue;
    int coverLeft;
    int screenWidth, screenHeight;
};

Owner owner = {};
// The Wayland connection's descriptor, -1 when the window is not on Wayland.
int waylandFd = -1;

int ignoreErrors(Display*, XErrorEvent*) { return 0; }

// Runs requests whose errors mean only "not now" (the window not viewable
// yet, the keyboard grabbed by someone else): Xlib's default would end the
// program.
template <typename Requests>
void withoutErrors(Requests requests) {
    const auto previous = xlib().setErrorHandler(ignoreErrors);
    requests();
    xlib().sync(owner.display, False);
    xlib().setErrorHandler(previous);
}

Atom atom(const char* name) { return xlib().internAtom(owner.display, name, False); }

void askForFullscreen() {
    // Read by a window manager when it maps the window or takes it over.
    Atom fullscreen = atom("_NET_WM_STATE_FULLSCREEN");
    xlib().changeProperty(owner.display, owner.xwindow, atom("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                          reinterpret_cast<unsigned char*>(&fullscreen), 1);
}

void requestMap(Uint64 now) {
    xlib().mapRaised(owner.display, owner.xwindow);
    xlib().flush(owner.display);
    owner.lastMap = now;
}

void mapPastManager(Uint64 now) {
    XSetWindowAttributes attributes = {};
    attributes.override_redirect = True;
    withoutErrors([&] {
        xlib().changeWindowAttributes(owner.display, owner.xwindow, CWOverrideRedirect, &attributes);
        xlib().moveResizeWindow(owner.display, owner.xwindow, 0, 0, static_cast<unsigned>(owner.screenWidth),
                                static_cast<unsigned>(owner.screenHeight));
    });
    owner.selfMapped = 1;
    requestMap(now);
}

// Raised, focused and holding the keyboard, so that no key reaches the
// window manager. 1 when the keyboard is held.
int claim() {
    int grabbed = GrabFrozen;
    withoutErrors([&] {
        xlib().raiseWindow(owner.display, owner.xwindow);
        xlib().setInputFocus(owner.display, owner.xwindow, RevertToParent, CurrentTime);
        grabbed = xlib().grabKeyboard(owner.display, owner.xwindow, True, GrabModeAsync, GrabModeAsync, CurrentTime);
    });
    return grabbed == GrabSuccess;
}

void cover() {
    int width = 0, height = 0;
    SDL_GetWindowSize(owner.window, &width, &height);
    if (width == owner.screenWidth && height == owner.screenHeight) {
        owner.coverLeft = 0;
        return;
    }
    --owner.coverLeft;
    withoutErrors([&] {
        askForFullscreen();
        // The same asked of a window manager that is running now.
        XEvent state = {};
        state.xclient.type = ClientMessage;
        state.xclient.window = owner.xwindow;
        state.xclient.message_type = atom("_NET_WM_STATE");
        state.xclient.format = 32;
        state.xclient.data.l[0] = 1;  // add
        state.xclient.data.l[1] = static_cast<long>(atom("_NET_WM_STATE_FULLSCREEN"));
        state.xclient.data.l[3] = 1;  // from an application
        xlib().sendEvent(owner.display, owner.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &state);
        xlib().moveResizeWindow(owner.display, owner.xwindow, 0, 0, static_cast<unsigned>(owner.screenWidth),
                                static_cast<unsigned>(owner.screenHeight));
    });
}

int shown() { return (SDL_GetWindowFlags(owner.window) & SDL_WINDOW_SHOWN) != 0; }

// From the libwayland-client SDL has loaded, so the programs link SDL alone.
int waylandDescriptor(wl_display* display) {
    void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
    void* symbol = library ? dlsym(library, "wl_display_get_fd") : nullptr;
    if (!symbol) return -1;
    int (*getFd)(wl_display*) = nullptr;
    static_assert(sizeof getFd == sizeof symbol);
    std::memcpy(&getFd, &symbol, sizeof getFd);
    return getFd(display);
}

// A Wayland compositor binds no key while a window is full screen on its
// own output, so there is nothing to hold: the output is asked for.
void showOnWayland(SDL_Window* window, wl_display* display) {
    if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        reportSdlFailure("SDL_SetWindowFullscreen");
    SDL_ShowWindow(window);
    waylandFd = waylandDescriptor(display);
}

}  // namespace

void ownerSetHints() {
    // In a Wayland session, its own client, not one of Xwayland's.
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if (wayland && *wayland && !SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland,x11");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_ALLOW_ALT_TAB_WHILE_GRABBED, "0");
    SDL_SetHint(SDL_HINT_GRAB_KEYBOARD, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "1");
}

void ownerScreenSize(int* width, int* height) {
    SDL_Rect bounds = {0, 0, screenWidth, screenHeight};
    if (SDL_GetDisplayBounds(0, &bounds) != 0) reportSdlFailure("SDL_GetDisplayBounds");
    *width = bounds.w;
    *height = bounds.h;
}

void ownerShow(SDL_Window* window) {
    owner = Owner{};
    waylandFd = -1;
    owner.window = window;
    ownerScreenSize(&owner.screenWidth, &owner.screenHeight);
    SDL_SetWindowKeyboardGrab(window, SDL_TRUE);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) {
        reportSdlFailure("SDL_GetWindowWMInfo");
    }
    if (info.subsystem == SDL_SYSWM_WAYLAND) {
        showOnWayland(window, info.info.wl.display);
        return;
    }
    if (info.subsystem != SDL_SYSWM_X11 || !xlibLoaded()) {
        SDL_ShowWindow(window);  // elsewhere SDL's own way has to do
        return;
    }
    owner.display = info.info.x11.display;
    owner.xwindow = info.info.x11.window;
    owner.screenNumber = DefaultScreen(owner.display);
    owner.root = RootWindow(owner.display, owner.screenNumber);
    // The root's size changes come as SDL's window-system events.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    withoutErrors([&] {
        XWindowAttributes rootAttributes = {};
        xlib().getWindowAttributes(owner.display, owner.root, &rootAttributes);
        xlib().selectInput(owner.display, owner.root, rootAttributes.your_event_mask | StructureNotifyMask);
        askForFullscreen();
    });
    const Uint64 now = SDL_GetTicks64();
    owner.firstMap = now;
    requestMap(now);
    owner.coverLeft = coverAttempts;
}

void ownerTakeEvent(const SDL_Event& event) {
    if (owner.display == nullptr) return;
    const Uint64 now = SDL_GetTicks64();
    if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
            case SDL_WINDOWEVENT_SHOWN:
                // Also what a new window manager taking the window over brings.
                owner.lastMap = 0;
                owner.coverLeft = coverAttempts;
                owner.coverDue = now + coverCheckMs;
                owner.claimDue = now;
                break;
            case SDL_WINDOWEVENT_HIDDEN:
            case SDL_WINDOWEVENT_MINIMIZED:
                // Minimised or unmapped by someone else: back at the next tend.
                if (!owner.hiding && owner.lastMap == 0) {
                    owner.firstMap = now;
                    owner.lastMap = now - mapRepeatMs;
                }
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            // SDL lets the keyboard go when the pointer leaves for another
            // window, so as not to trap a desktop's menus.
            case SDL_WINDOWEVENT_LEAVE: owner.claimDue = now; break;
            case SDL_WINDOWEVENT_FOCUS_LOST: owner.claimDue = now + claimRetryMs / 2; break;
            default: break;
        }
    } else if (event.type == SDL_SYSWMEVENT && event.syswm.msg->subsystem == SDL_SYSWM_X11) {
        const XEvent& x = event.syswm.msg->msg.x11.event;
        if (x.type == ConfigureNotify && x.xconfigure.window == owner.root) {
            owner.screenWidth = x.xconfigure.width;
            owner.screenHeight = x.xconfigure.height;
            owner.coverLeft = coverAttempts;
            owner.coverDue = now;
        }
    }
}

int ownerTend() {
    if (owner.display == nullptr) return -1;
    const Uint64 now = SDL_GetTicks64();
    if (!shown()) {
        if (owner.lastMap == 0) return -1;  // hidden on purpose
        if (!owner.selfMapped && now - owner.firstMap >= mapPatienceMs) {
            mapPastManager(now);
        } else if (now - owner.lastMap >= mapRepeatMs) {
            requestMap(now);
        }
        return static_cast<int>(mapRepeatMs / 2);
    }
    if (owner.claimDue && now >= owner.claimDue) owner.claimDue = claim() ? 0 : now + claimRetryMs;
    if (owner.coverLeft > 0 && now >= owner.coverDue) {
        cover();
        owner.coverDue = now + coverCheckMs;
    }
    Uint64 next = 0;
    if (owner.claimDue) next = owner.claimDue;
    if (owner.coverLeft > 0 && (next == 0 || owner.coverDue < next)) next = owner.coverDue;
    if (next == 0) return -1;
    return next > now ? static_cast<int>(next - now) : 0;
}

int ownerConnection() { return owner.display ? ConnectionNumber(owner.display) : waylandFd; }

void ownerHide() {
    if (owner.display == nullptr) {
        SDL_HideWindow(owner.window);
        return;
    }
    owner.hiding = 1;
    owner.lastMap = 0;
    owner.claimDue = 0;
    owner.coverLeft = 0;
    if (!shown()) return;
    xlib().withdrawWindow(owner.display, owner.xwindow, owner.screenNumber);
    xlib().flush(owner.display);
    const Uint64 start = SDL_GetTicks64();
    while (shown() && SDL_GetTicks64() - start < 200) {
        pollfd connection = {ConnectionNumber(owner.display), POLLIN, 0};
        poll(&connection, 1, 20);
        SDL_PumpEvents();
    }
}

void ownerRelease() {
    owner = Owner{};
    waylandFd = -1;
}
