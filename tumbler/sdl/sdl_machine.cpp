// The machine as an SDL2 window: display memory shown over the whole
// screen, scaled by a whole number and centred on black, keys (and clicks
// and touches, as keys) from the window, memory from the C library.
#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/screen_owner.h"
#include "platform/sdl/sdl_failure.h"
#include "platform/sdl/xlib_calls.h"
#include "tumbler/machine.h"

namespace {

constexpr int width = 320;
constexpr int height = 200;
constexpr int displayBytes = width * height;
// On the PC, drawing and copying a frame took long enough for the in-between
// cartwheel frames to be seen; here each frame stays up at least this long.
constexpr Uint64 minimumHoldMs = 20;
constexpr int keyQueueSize = 32;

struct Rgb {
    Uint8 r, g, b;
};

// The first sixteen entries of the VGA's default palette; the animation
// uses no others, and the rest stay black.
constexpr Rgb vgaColours[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

struct Window {
    SDL_Window* window;
    int held;          // interrupts held off: display memory is mid-copy
    int wholeNeeded;   // the window lost its picture (first show, expose, resize)
    Uint64 lastShown;  // SDL ticks of the last refresh
    int quit;
    Uint8 keys[keyQueueSize];
    int keyHead;
    int keyCount;
};

Window win;
uint8_t display[displayBytes];
uint8_t shown[displayBytes];  // what the window shows now

struct Placement {
    int scale, left, top;
};

Placement placementFor(const SDL_Surface* surface) {
    int scale = surface->w / width < surface->h / height ? surface->w / width : surface->h / height;
    if (scale < 1) scale = 1;
    return Placement{scale, (surface->w - width * scale) / 2, (surface->h - height * scale) / 2};
}

void paint(SDL_Surface* surface, const Placement& at, int x0, int y0, int x1, int y1) {
    Uint32 mapped[16];
    for (int i = 0; i < 16; ++i)
        mapped[i] = SDL_MapRGB(surface->format, vgaColours[i].r, vgaColours[i].g, vgaColours[i].b);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const uint8_t index = display[y * width + x];
            SDL_Rect block{at.left + x * at.scale, at.top + y * at.scale, at.scale, at.scale};
            SDL_FillRect(surface, &block, index < 16 ? mapped[index] : mapped[0]);
        }
    }
}

// Brings the window up to date with display memory in one update, so it
// never shows part of a frame.
void refresh() {
    if (win.window == nullptr || win.held) return;
    SDL_Surface* surface = SDL_GetWindowSurface(win.window);
    if (surface == nullptr) {
        reportSdlFailure("SDL_GetWindowSurface");
        return;
    }
    const Placement at = placementFor(surface);
    if (win.wholeNeeded) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        paint(surface, at, 0, 0, width, height);
        SDL_UpdateWindowSurface(win.window);
        std::memcpy(shown, display, sizeof shown);
        win.wholeNeeded = 0;
        win.lastShown = SDL_GetTicks64();
        return;
    }
    int x0 = width, y0 = height, x1 = 0, y1 = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (display[y * width + x] == shown[y * width + x]) continue;
            if (x < x0) x0 = x;
            if (x >= x1) x1 = x + 1;
            if (y < y0) y0 = y;
            if (y >= y1) y1 = y + 1;
        }
    }
    if (x1 == 0) return;
    const Uint64 since = SDL_GetTicks64() - win.lastShown;
    if (since < minimumHoldMs) SDL_Delay(static_cast<Uint32>(minimumHoldMs - since));
    paint(surface, at, x0, y0, x1, y1);
    SDL_Rect changed{at.left + x0 * at.scale, at.top + y0 * at.scale, (x1 - x0) * at.scale, (y1 - y0) * at.scale};
    SDL_Rect all{0, 0, surface->w, surface->h};
    SDL_Rect update{};
    if (SDL_IntersectRect(&changed, &all, &update)) SDL_UpdateWindowSurfaceRects(win.window, &update, 1);
    for (int y = y0; y < y1; ++y)
        std::memcpy(shown + y * width + x0, display + y * width + x0, static_cast<size_t>(x1 - x0));
    win.lastShown = SDL_GetTicks64();
}

int isModifier(SDL_Scancode code) {
    return (code >= SDL_SCANCODE_LCTRL && code <= SDL_SCANCODE_RGUI) || code == SDL_SCANCODE_CAPSLOCK ||
           code == SDL_SCANCODE_NUMLOCKCLEAR || code == SDL_SCANCODE_SCROLLLOCK || code == SDL_SCANCODE_MODE;
}

void queueKey(const SDL_Keysym& key) {
    if (isModifier(key.scancode) || win.keyCount == keyQueueSize) return;
    const Uint8 byte = key.sym > 0 && key.sym < 128 ? static_cast<Uint8>(key.sym) : 0;
    win.keys[(win.keyHead + win.keyCount++) % keyQueueSize] = byte;
}

// A child without a keyboard stops the clown with a click or a touch
// (touches come as clicks too); a key without a character.
void queueClick() {
    if (win.keyCount == keyQueueSize) return;
    win.keys[(win.keyHead + win.keyCount++) % keyQueueSize] = 0;
}

void pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        ownerTakeEvent(event);
        // SDL's quit comes only from SIGINT and SIGTERM here: a close request
        // from the window manager is refused.
        if (event.type == SDL_QUIT) {
            win.quit = 1;
        } else if (event.type == SDL_KEYDOWN) {
            queueKey(event.key.keysym);
        } else if (event.type == SDL_MOUSEBUTTONDOWN) {
            queueClick();
        } else if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                                     event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                                     event.window.event == SDL_WINDOWEVENT_SHOWN)) {
            win.wholeNeeded = 1;
        }
    }
    ownerTend();
    if (win.wholeNeeded) refresh();
}

}  // namespace

uint8_t* machineObtainBlock(size_t bytes) { return static_cast<uint8_t*>(std::malloc(bytes)); }

void machineReleaseBlock(uint8_t* block) { std::free(block); }

int machineGraphicsMode() {
    // Draw straight into the window's own framebuffer: a renderer would
    // scale and upload the whole screen for every frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    ownerSetHints();
    // The clown closes its window the way the room does, with the same
    // late wake-up race on a busy server.
    xlibIgnoreLateWakeups();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        reportSdlFailure("SDL_Init");
        return 0;
    }
    // Without a display SDL falls back to drivers that show nobody anything.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
        SDL_Quit();
        return 0;
    }
    // Wayland has no framebuffer of its own: the window's surface is a
    // texture there, or nothing.
    if (std::strcmp(driver, "wayland") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
    int screenWidth = width, screenHeight = height;
    ownerScreenSize(&screenWidth, &screenHeight);
    win.window = SDL_CreateWindow("tumbler", 0, 0, screenWidth, screenHeight, ownedWindowFlags);
    if (win.window == nullptr) {
        reportSdlFailure("SDL_CreateWindow");
        SDL_Quit();
        return 0;
    }
    SDL_ShowCursor(SDL_DISABLE);
    std::memset(display, 0, sizeof display);
    win.wholeNeeded = 1;
    ownerShow(win.window);
    pump();
    refresh();
    return 1;
}

void machineTextMode() {
    if (win.window == nullptr) return;
    // The clown is ending anyway: a stop request from now on has nothing
    // left to stop, and SDL_Quit would put back the handlers that let it
    // kill the program instead of letting it end with its status.
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGTERM, SIG_IGN);
    ownerHide();
    SDL_DestroyWindow(win.window);
    ownerRelease();
    win.window = nullptr;
    SDL_Quit();
}

uint8_t* machineDisplayMemory() { return display; }

void machineHoldInterrupts() { win.held = 1; }

void machineAllowInterrupts() {
    win.held = 0;
    refresh();
}

int machineKeyWaiting() {
    pump();
    return win.keyCount > 0 || win.quit;
}

uint8_t machineReadKey() {
    while (win.keyCount == 0 && !win.quit) {
        SDL_WaitEvent(nullptr);
        pump();
    }
    if (win.keyCount == 0) return 0;
    const Uint8 byte = win.keys[win.keyHead];
    win.keyHead = (win.keyHead + 1) % keyQueueSize;
    --win.keyCount;
    return byte;
}

void machineWriteText(const char* text) {
    std::fputs(text, stdout);
    std::fflush(stdout);
}
