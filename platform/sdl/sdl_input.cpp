// The window's input turned into pointer, button and key bytes for the
// sinks, and the pump that waits for it.
#include "platform/sdl/sdl_screen.h"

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

int buttonIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

void reportQuit() {
    if (screen.quitReported) return;
    screen.quitReported = 1;
    sinkQuit();
}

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
    if (takeStopSignal() || screen.displayLost) reportQuit();
    if (repaint) paintWindow();
}

int hostHasMouse() { return 1; }
