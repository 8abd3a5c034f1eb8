// The room's screen as an SDL2 window: the whole display, the 640x480
// picture scaled by a whole number with black bars around it, the pointer
// drawn onto the shown picture, and the window's input turned into pointer,
// button and key bytes for the sinks.
#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <csignal>
#include <cstring>

#include "platform/host.h"
#include "platform/palette.h"

// How long a pump with nothing pending waits for the next event: briefly
// while input is coming in, so a pass of the room that follows a click ends
// quickly, and longer once nothing has come for a while, so an untouched
// room costs next to nothing. An event ends either wait at once. The idle
// benchmark builds a variant with 0, to show what plain busy polling costs.
#ifndef HOST_PUMP_IDLE_WAIT_MS
#define HOST_PUMP_IDLE_WAIT_MS 30
#endif

namespace {

constexpr int idleWaitMs = HOST_PUMP_IDLE_WAIT_MS;
constexpr int activeWaitMs = idleWaitMs < 4 ? idleWaitMs : 4;
constexpr Uint64 activeTicks = 500;  // milliseconds after an event that count as active
Uint64 lastEventTicks = 0;

// The pointer, hot spot at the top-left: X black, o white, blank clear.
constexpr int arrowWidth = 12;
constexpr int arrowHeight = 19;
constexpr const char* arrowRows[arrowHeight] = {
    "X           ",
    "XX          ",
    "XoX         ",
    "XooX        ",
    "XoooX       ",
    "XooooX      ",
    "XoooooX     ",
    "XooooooX    ",
    "XoooooooX   ",
    "XooooooooX  ",
    "XoooooooooX ",
    "XooooooXXXXX",
    "XoooXooX    ",
    "XooXXooX    ",
    "XoX  XooX   ",
    "XX   XooX   ",
    "X     XooX  ",
    "      XooX  ",
    "       XX   ",
};

struct ShownWindow {
    SDL_Window* window;
    SDL_Renderer* renderer;
    SDL_Texture* texture;
    int open;
    int quitReported;  // closing the window brings both a close and a quit event
    int displayLost;   // the X server went away; nothing may be sent to it
};

ShownWindow screen = {nullptr, nullptr, nullptr, 0, 0, 0};
// What the window shows: the last frame in colour, pointer included, kept
// so that an exposed or resized window can be painted again.
uint32_t shownPicture[screenHeight * screenWidth];

volatile std::sig_atomic_t stopSignal = 0;
constexpr int stopSignals[] = {SIGINT, SIGTERM, SIGHUP};

void noteStopSignal(int) { stopSignal = 1; }

void catchStopSignals(int catching) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    sigemptyset(&action.sa_mask);
    if (catching) {
        action.sa_handler = noteStopSignal;
    } else {
        action.sa_handler = SIG_DFL;
    }
    for (int sig : stopSignals) sigaction(sig, &action, nullptr);
}

// Xlib ends the program with status 1 when the X server goes away, unless
// both its fatal-error handler and (since libX11 1.7) the display's exit
// handler return: then it marks the connection dead, every later call
// returns at once, and the room can leave through its normal shutdown. Both
// are looked up in the copy of libX11 that SDL has loaded.
#ifdef SDL_VIDEO_DRIVER_X11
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

void watchForDisplayLoss() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(screen.window, &info) || info.subsystem != SDL_SYSWM_X11) return;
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

void reportQuit() {
    if (screen.quitReported) return;
    screen.quitReported = 1;
    sinkQuit();
}

void drawArrow(int hotX, int hotY) {
    for (int row = 0; row < arrowHeight; ++row) {
        const int y = hotY + row;
        if (y < 0 || y >= screenHeight) continue;
        for (int column = 0; column < arrowWidth; ++column) {
            const int x = hotX + column;
            if (x < 0 || x >= screenWidth) continue;
            const char c = arrowRows[row][column];
            if (c == 'X') shownPicture[y * screenWidth + x] = 0xFF000000u;
            if (c == 'o') shownPicture[y * screenWidth + x] = 0xFFFFFFFFu;
        }
    }
}

void paintWindow() {
    if (!screen.open || screen.displayLost) return;
    SDL_UpdateTexture(screen.texture, nullptr, shownPicture, screenWidth * 4);
    SDL_SetRenderDrawColor(screen.renderer, 0, 0, 0, 255);
    SDL_RenderClear(screen.renderer);
    SDL_RenderCopy(screen.renderer, screen.texture, nullptr, nullptr);
    SDL_RenderPresent(screen.renderer);
}

// A display nobody can see does not count as a screen.
int videoDriverIsVisible() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return 0;
    return SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0;
}

void closeWindow() {
    if (screen.texture) SDL_DestroyTexture(screen.texture);
    if (screen.renderer) SDL_DestroyRenderer(screen.renderer);
    if (screen.window) SDL_DestroyWindow(screen.window);
    screen = ShownWindow{nullptr, nullptr, nullptr, 0, 0, 0};
}

// PC scan codes of the keys that arrive as 0 and then their code.
struct ExtendedKey {
    SDL_Keycode sym;
    uint8_t scanCode;
};
constexpr ExtendedKey extendedKeys[] = {
    {SDLK_UP, 72},    {SDLK_DOWN, 80},     {SDLK_LEFT, 75},     {SDLK_RIGHT, 77},
    {SDLK_HOME, 71},  {SDLK_END, 79},      {SDLK_PAGEUP, 73},   {SDLK_PAGEDOWN, 81},
    {SDLK_INSERT, 82}, {SDLK_DELETE, 83},  {SDLK_F1, 59},       {SDLK_F2, 60},
    {SDLK_F3, 61},    {SDLK_F4, 62},       {SDLK_F5, 63},       {SDLK_F6, 64},
    {SDLK_F7, 65},    {SDLK_F8, 66},       {SDLK_F9, 67},       {SDLK_F10, 68},
};
// The keypad with Num Lock off: the same keys. With Num Lock on its digits
// come as text.
constexpr ExtendedKey keypadKeys[] = {
    {SDLK_KP_8, 72}, {SDLK_KP_2, 80}, {SDLK_KP_4, 75}, {SDLK_KP_6, 77}, {SDLK_KP_7, 71},
    {SDLK_KP_1, 79}, {SDLK_KP_9, 73}, {SDLK_KP_3, 81}, {SDLK_KP_0, 82}, {SDLK_KP_PERIOD, 83},
};

void takeKeyDown(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    switch (sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: sinkKey(13); return;
        case SDLK_ESCAPE: sinkKey(27); return;
        case SDLK_BACKSPACE: sinkKey(8); return;
        case SDLK_TAB: sinkKey(9); return;
        default: break;
    }
    for (const ExtendedKey& k : extendedKeys) {
        if (k.sym == sym) {
            sinkKey(0);
            sinkKey(k.scanCode);
            return;
        }
    }
    if (!(key.keysym.mod & KMOD_NUM)) {
        for (const ExtendedKey& k : keypadKeys) {
            if (k.sym == sym) {
                sinkKey(0);
                sinkKey(k.scanCode);
                return;
            }
        }
    }
    // Ctrl with a letter gives its control code; the text of such a key
    // never arrives as text input.
    if ((key.keysym.mod & KMOD_CTRL) && !(key.keysym.mod & KMOD_ALT) && sym >= SDLK_a &&
        sym <= SDLK_z) {
        sinkKey(static_cast<uint8_t>(sym - SDLK_a + 1));
    }
}

// Text input is UTF-8; a character of the Latin-1 range becomes its byte,
// anything else is dropped.
void takeText(const char* text) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        unsigned codePoint;
        int more;
        if (*p < 0x80) {
            codePoint = *p;
            more = 0;
        } else if ((*p & 0xE0) == 0xC0) {
            codePoint = *p & 0x1Fu;
            more = 1;
        } else if ((*p & 0xF0) == 0xE0) {
            codePoint = *p & 0x0Fu;
            more = 2;
        } else if ((*p & 0xF8) == 0xF0) {
            codePoint = *p & 0x07u;
            more = 3;
        } else {
            ++p;
            continue;
        }
        ++p;
        int ok = 1;
        for (int i = 0; i < more; ++i) {
            if ((*p & 0xC0) != 0x80) {
                ok = 0;
                break;
            }
            codePoint = (codePoint << 6) | (*p & 0x3Fu);
            ++p;
        }
        if (ok && codePoint >= 32 && codePoint != 127 && codePoint <= 0xFF) {
            sinkKey(static_cast<uint8_t>(codePoint));
        }
    }
}

int buttonIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// Returns 1 when the window must be painted again.
int takeEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: reportQuit(); return 0;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: reportQuit(); return 0;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_RESTORED: return 1;
                default: return 0;
            }
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: return 1;
        // The renderer has already turned window positions into positions
        // on the 640x480 picture (bars give positions beyond its edges);
        // touch comes as these mouse events too.
        case SDL_MOUSEMOTION: sinkPointer(event.motion.x, event.motion.y); return 0;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = buttonIndex(event.button.button);
            if (button < 0) return 0;
            sinkPointer(event.button.x, event.button.y);
            sinkButton(button, event.type == SDL_MOUSEBUTTONDOWN);
            return 0;
        }
        case SDL_KEYDOWN: takeKeyDown(event.key); return 0;
        case SDL_TEXTINPUT: takeText(event.text.text); return 0;
        default: return 0;
    }
}

}  // namespace

int hostOpenScreen() {
    if (screen.open) return 1;
    // Software drawing reaches the first picture in a quarter of the time
    // the OpenGL path needs, and scaling by whole numbers gains nothing
    // from a GPU.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_GRAB_KEYBOARD, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 0;
    if (!videoDriverIsVisible()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return 0;
    }
    screen.window = SDL_CreateWindow("Funhaven", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     screenWidth, screenHeight,
                                     SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_ALLOW_HIGHDPI);
    if (screen.window) screen.renderer = SDL_CreateRenderer(screen.window, -1, 0);
    if (screen.renderer) {
        SDL_RenderSetLogicalSize(screen.renderer, screenWidth, screenHeight);
        SDL_RenderSetIntegerScale(screen.renderer, SDL_TRUE);
        screen.texture = SDL_CreateTexture(screen.renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, screenWidth, screenHeight);
    }
    if (!screen.texture) {
        closeWindow();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return 0;
    }
    screen.open = 1;
    watchForDisplayLoss();
    SDL_ShowCursor(SDL_DISABLE);
    SDL_SetWindowKeyboardGrab(screen.window, SDL_TRUE);
    SDL_DisableScreenSaver();
    SDL_StartTextInput();
    for (uint32_t& p : shownPicture) p = 0xFF000000u;
    stopSignal = 0;
    catchStopSignals(1);
    return 1;
}

void hostCloseScreen() {
    if (!screen.open) return;
    catchStopSignals(0);
    if (screen.displayLost) {
        // Whatever SDL holds of a dead display stays with it until exit.
        screen = ShownWindow{nullptr, nullptr, nullptr, 0, 0, 0};
        return;
    }
    SDL_StopTextInput();
    closeWindow();
    SDL_EnableScreenSaver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void hostPresent(const uint8_t* pixels, int pointerX, int pointerY, int pointerShown) {
    if (!screen.open) return;
    for (int i = 0; i < screenWidth * screenHeight; ++i) {
        shownPicture[i] = 0xFF000000u | standardPalette[pixels[i] & 15];
    }
    if (pointerShown) drawArrow(pointerX, pointerY);
    paintWindow();
}

void hostPump() {
    if (!screen.open) return;
    if (screen.displayLost) {
        reportQuit();
        return;
    }
    SDL_Event event;
    int repaint = 0;
    const Uint64 now = SDL_GetTicks64();
    const int waitMs = now - lastEventTicks < activeTicks ? activeWaitMs : idleWaitMs;
    if (waitMs > 0 ? SDL_WaitEventTimeout(&event, waitMs) : SDL_PollEvent(&event)) {
        lastEventTicks = SDL_GetTicks64();
        do {
            repaint |= takeEvent(event);
        } while (SDL_PollEvent(&event));
    }
    if (stopSignal || screen.displayLost) {
        stopSignal = 0;
        reportQuit();
    }
    if (repaint) paintWindow();
}

int hostHasMouse() { return 1; }

void hostWarpPointer(int x, int y) {
    if (!screen.open || screen.displayLost) return;
    int windowX = 0, windowY = 0;
    // The centre of the picture pixel, so the position maps back to itself.
    SDL_RenderLogicalToWindow(screen.renderer, static_cast<float>(x) + 0.5f,
                              static_cast<float>(y) + 0.5f, &windowX, &windowY);
    SDL_WarpMouseInWindow(screen.window, windowX, windowY);
}
