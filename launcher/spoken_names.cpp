#include "launcher/spoken_names.h"

#include <cstdlib>
#include <cstring>

#include "launcher/app_list.h"
#include "platform/dos_path.h"
#include "platform/host.h"
#include "scenery/shelf.h"
#include "shelf/file_names.h"

void resetHover(HoverState* state) { *state = HoverState{-1, 0, 0, 0, 0, -1}; }

int hoverPass(HoverState* state, int slot, int filled, int interrupted, double now) {
    int action = hoverNothing;
    // A sound that has run out is stopped too, so the host can let the
    // audio device go.
    if (state->soundUntil > 0 && now >= state->soundUntil) {
        state->soundUntil = 0;
        action = hoverStop;
    }
    if (slot != state->slot) {
        if (slot >= 0 && slot != state->soundSlot && state->soundUntil > 0) {
            state->soundUntil = 0;
            action = hoverStop;
        }
        state->slot = slot;
        state->since = now;
        state->spoken = 0;
    }
    state->filled = slot >= 0 && filled;
    if (interrupted) {
        // The child is doing something with this slot already: no name
        // until the pointer has left it.
        state->spoken = 1;
        if (state->soundUntil > 0) {
            state->soundUntil = 0;
            action = hoverStop;
        }
        return action;
    }
    if (state->filled && !state->spoken && now - state->since >= hoverRestSeconds) {
        state->spoken = 1;
        return slot;
    }
    return action;
}

void hoverSoundStarted(HoverState* state, double now, double seconds) {
    state->soundSlot = state->slot;
    state->soundUntil = seconds > 0 ? now + seconds : 0;
}

double hoverNextDeadline(const HoverState* state) {
    double next = 0;
    if (state->filled && !state->spoken) next = state->since + hoverRestSeconds;
    if (state->soundUntil > 0 && (next == 0 || state->soundUntil < next)) next = state->soundUntil;
    return next;
}

namespace {

int slotAt(int x, int y) {
    const int row = shelfRowAt(x, y);
    return row < 0 ? -1 : slotInRow(x, shelfRows[row].base);
}

struct SpokenNames {
    int on;
    int lastIndex;
    int started;  // the first pass has been seen
    int armed;    // the pointer has moved since the room came up
    int startX, startY;
    HoverState hover;
    char soundFile[sizeof AppTable[0].iconFile + 4];
    char foundFile[4096];
};

SpokenNames spoken;

int quietAsked() {
    const char* quiet = std::getenv("FUNHAVEN_QUIET");
    if (quiet && *quiet && std::strcmp(quiet, "0") != 0) return 1;
    return resolveDosPath("SOUND.OFF", spoken.foundFile, sizeof spoken.foundFile);
}

}  // namespace

void startSpokenNames(int lastIndex) {
    spoken.on = !quietAsked();
    spoken.lastIndex = lastIndex;
    spoken.started = 0;
    spoken.armed = 0;
    resetHover(&spoken.hover);
}

void spokenNamesPass(int x, int y, int interrupted) {
    if (!spoken.on) return;
    // Where the room put the pointer is not where a child rested it: the
    // rule waits for the first movement.
    if (!spoken.started) {
        spoken.started = 1;
        spoken.startX = x;
        spoken.startY = y;
    }
    if (x != spoken.startX || y != spoken.startY) spoken.armed = 1;
    const int slot = spoken.armed ? slotAt(x, y) : -1;
    const double now = hostMonotonicSeconds();
    const int action = hoverPass(&spoken.hover, slot, slot >= 0 && slot <= spoken.lastIndex, interrupted, now);
    if (action == hoverStop) hostStopSound();
    if (action >= 0) {
        double seconds = 0;
        if (soundFileOf(AppTable[action].iconFile, spoken.soundFile, sizeof spoken.soundFile)) {
            // Found as the icons are: a list written on DOS names ICONS\KITE.WAV
            // for icons/kite.wav.
            const int found = resolveDosPath(spoken.soundFile, spoken.foundFile, sizeof spoken.foundFile);
            seconds = hostPlaySound(found ? spoken.foundFile : spoken.soundFile);
        }
        hoverSoundStarted(&spoken.hover, now, seconds);
    }
}

double spokenNamesDeadline() { return spoken.on ? hoverNextDeadline(&spoken.hover) : 0; }

void stopSpokenNames() {
    if (spoken.on && spoken.hover.soundUntil > 0) hostStopSound();
    spoken.hover.soundUntil = 0;
}
