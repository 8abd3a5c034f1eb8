// The window's input turned into pointer, button and key bytes for the
// sinks, and the pump that waits for it.
#include <poll.h>

#include "platform/sdl/screen_owner.h"
#include "platform/sdl/sdl_screen.h"
#include "platform/sdl/xlib_calls.h"

namespace {

// After an event or a wake-up this many pumps return at once, so that the
// pass of the room that reads them runs to its end; the next pump sleeps
// until something happens or the room's own next change is due.
constexpr int quickPumps = 8;
int quickLeft = quickPumps;

double wakeDue = 0;  // monotonic seconds, 0 for none

// -1: nothing is due. A time that has come is forgotten.
int millisecondsToWake() {
    if (wakeDue <= 0) return -1;
    const double left = wakeDue - hostMonotonicSeconds();
    if (left <= 0) {
        wakeDue = 0;
        return 0;
    }
    return static_cast<int>(left * 1000) + 1;  // just past the time
}

int eventsQueued() {
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

void sleepUntilInput(int milliseconds) {
    // Xlib may have read events off the connection already, while drawing.
    if (eventsQueued()) return;
    const int connection = ownerConnection();
    if (connection < 0) {
        // Without an X connection to poll beside the stop signal's pipe,
        // a stop is seen within a second.
        SDL_WaitEventTimeout(nullptr, milliseconds < 0 || milliseconds > 1000 ? 1000 : milliseconds);
        return;
    }
    pollfd waits[2] = {{connection, POLLIN, 0}, {stopSignalDescriptor(), POLLIN, 0}};
    poll(waits, waits[1].fd >= 0 ? 2 : 1, milliseconds);
}

int deliverEvents() {
    SDL_Event event;
    int count = 0, repaint = 0;
    while (SDL_PollEvent(&event)) {
        ++count;
        ownerTakeEvent(event);
        repaint |= takeEvent(event);
    }
    if (repaint) paintWindow();
    return count;
}

int buttonIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

void sinkWindowPosition(int windowX, int windowY) {
    int x = 0, y = 0;
    windowToPicture(windowX, windowY, &x, &y);
    sinkPointer(x, y);
}

}  // namespace

void reportQuit() {
    if (screen.quitReported) return;
    screen.quitReported = 1;
    sinkQuit();
}

int takeEvent(const SDL_Event& event) {
    switch (event.type) {
        // Close requests from the window manager (and the quit SDL makes
        // of them) are refused: the parent's way out is the password.
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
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
        // Touch comes as these mouse events too.
        case SDL_MOUSEMOTION: sinkWindowPosition(event.motion.x, event.motion.y); return 0;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = buttonIndex(event.button.button);
            if (button < 0) return 0;
            sinkWindowPosition(event.button.x, event.button.y);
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
    const int dueIn = ownerTend();
    if (deliverEvents() > 0) {
        quickLeft = quickPumps;
    } else if (quickLeft > 0) {
        --quickLeft;
    } else {
        // -1 from both: nothing but input can change anything.
        int sleep = dueIn;
        const int wake = millisecondsToWake();
        if (wake >= 0 && (sleep < 0 || wake < sleep)) sleep = wake;
        sleepUntilInput(sleep);
        deliverEvents();
        quickLeft = quickPumps;
    }
    if (takeStopSignal()) reportQuit();
}

void hostWakeBy(double seconds) { wakeDue = seconds; }

int hostHasMouse() { return 1; }
