// The headless backend: everything the host supplies, from a script.
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_sound.h"
#include "platform/host.h"
#include "platform/palette.h"

namespace {

enum EventKind { eventMove, eventPress, eventRelease, eventKey, eventClose, eventClock };

// What a and b hold depends on the kind: x and y for a move, the button number, the key byte, or
// seconds after midnight for a clock change. The last three use a alone.
struct Event {
    double time;
    EventKind kind;
    int a, b;
};

constexpr int maxEvents = 8192;
constexpr double idleStep = 0.01;

// Reset by a single memset, so it must stay plain data for which all zero bytes are a valid state.
struct HeadlessState {
    Event events[maxEvents];
    int eventCount;
    // Events from here up to eventCount are still to come, in order of time.
    int nextEvent;
    double now;
    double limit;
    int quitSent;
    long clockStart;    // seconds after midnight at virtual time 0
    double clockShift;  // how far the wall clock was set since
    double uptime;      // the monotonic clock at virtual time 0
    int displayPresent;
    int mousePresent;
    int screenOpen;
    uint8_t finalFrame[screenWidth * screenHeight];
    char output[1 << 16];
    size_t outputLength;
    int presentCount;
    int bellCount;
    int pointerEverShown;
    int sleeps;        // wait as a window does, not in small steps
    int quick;         // the next pump returns at once, as a window's first ones do
    double wakeDue;    // monotonic seconds, 0 for none
    double lastAsked;  // what the room last gave hostWakeBy
    int sleepCount;
    double sleepEnds[64];  // the first sleeps' ends, virtual time
};

HeadlessState state;

int addEvent(double time, EventKind kind, int a, int b) {
    if (state.eventCount == maxEvents) return 0;
    // Events keep script order for equal times; later lines may not go back.
    state.events[state.eventCount++] = Event{time, kind, a, b};
    return 1;
}

int parseButton(const char* word) {
    if (std::strcmp(word, "left") == 0) return 0;
    if (std::strcmp(word, "right") == 0) return 1;
    if (std::strcmp(word, "middle") == 0) return 2;
    return -1;
}

// Gives 1 for a line that was understood. Settings take effect at once, while loading; lines
// starting with "at" are queued for hostPump.
int parseLine(char* line) {
    char word[32], arg[256];
    double t = 0;
    int x = 0, y = 0, used = 0;
    while (*line == ' ' || *line == '\t') ++line;
    if (*line == '\0' || *line == '#') return 1;
    // The whole line must match, so a trailing blank makes it a bad line.
    if (std::strcmp(line, "display none") == 0) {
        state.displayPresent = 0;
        return 1;
    }
    if (std::strcmp(line, "mouse none") == 0) {
        state.mousePresent = 0;
        return 1;
    }
    if (std::strcmp(line, "sleep") == 0) {
        state.sleeps = 1;
        return 1;
    }
    int h = 0, m = 0, s = 0;
    // Two converted fields are enough, as the seconds stay 0 when left out: "clock 10:30" gives
    // 37800.
    if (std::sscanf(line, "clock %d:%d:%d", &h, &m, &s) >= 2) {
        state.clockStart = h * 3600L + m * 60L + s;
        return 1;
    }
    if (std::sscanf(line, "limit %lf", &t) == 1) {
        state.limit = t;
        return 1;
    }
    if (std::sscanf(line, "uptime %lf", &t) == 1 && t >= 0) {
        state.uptime = t;
        return 1;
    }
    // %n is not counted in the result, so 2 means that the time and the word were read. The blank
    // before it skips the spaces, and used then marks where the arguments begin.
    if (std::sscanf(line, "at %lf %31s %n", &t, word, &used) < 2) return 0;
    // Delivery stops at the first event that is not yet due, so a time that goes back would be
    // held up behind later ones. It is refused here.
    if (state.eventCount > 0 && t < state.events[state.eventCount - 1].time) return 0;
    const char* rest = line + used;
    if (std::strcmp(word, "move") == 0 && std::sscanf(rest, "%d %d", &x, &y) == 2) return addEvent(t, eventMove, x, y);
    if (std::strcmp(word, "click") == 0 && std::sscanf(rest, "%d %d", &x, &y) == 2) {
        return addEvent(t, eventMove, x, y) && addEvent(t, eventPress, 0, 0) && addEvent(t, eventRelease, 0, 0);
    }
    if ((std::strcmp(word, "press") == 0 || std::strcmp(word, "release") == 0) &&
        std::sscanf(rest, "%255s", arg) == 1) {
        const int button = parseButton(arg);
        if (button < 0) return 0;
        return addEvent(t, word[0] == 'p' ? eventPress : eventRelease, button, 0);
    }
    if (std::strcmp(word, "key") == 0 && std::sscanf(rest, "%255s", arg) == 1) {
        char* end = nullptr;
        // Base 0 accepts 0x numbers beside decimal ones; the check of end below refuses trailing
        // characters, as in "13x".
        const long code = std::strtol(arg, &end, 0);
        if (*end != '\0' || code < 0 || code > 255) return 0;
        return addEvent(t, eventKey, static_cast<int>(code), 0);
    }
    if (std::strcmp(word, "type") == 0) {
        for (const char* p = rest; *p; ++p) {
            if (!addEvent(t, eventKey, static_cast<unsigned char>(*p), 0)) return 0;
        }
        // A "type" line without text counts as bad.
        return *rest != '\0';
    }
    if (std::strcmp(word, "close") == 0) return addEvent(t, eventClose, 0, 0);
    if (std::strcmp(word, "clock") == 0 && std::sscanf(rest, "%d:%d:%d", &h, &m, &s) >= 2) {
        return addEvent(t, eventClock, h * 3600 + m * 60 + s, 0);
    }
    return 0;
}

void deliver(const Event& e) {
    switch (e.kind) {
        case eventMove: sinkPointer(e.a, e.b); break;
        case eventPress: sinkButton(e.a, 1); break;
        case eventRelease: sinkButton(e.a, 0); break;
        case eventKey: sinkKey(static_cast<uint8_t>(e.a)); break;
        case eventClose: sinkQuit(); break;
        // The wall clock set by hand: nothing the room is told of.
        case eventClock: state.clockShift = e.a - static_cast<double>(state.clockStart) - e.time; break;
    }
}

// Delivers the events that are due; 1 when any of them was input.
int deliverDue() {
    int input = 0;
    while (state.nextEvent < state.eventCount && state.events[state.nextEvent].time <= state.now) {
        const Event& e = state.events[state.nextEvent++];
        deliver(e);
        // A clock change is not input, so a pump that delivers nothing else goes on to wait.
        input |= e.kind != eventClock;
    }
    return input;
}

// The shift is chosen so that the sum equals the time set at the moment of the event. With a start
// of 36600 (10:10) and 12:00 set at time 60, it is 43200 - 36600 - 60 = 6540, and the clock reads
// 43200 at time 60.
double wallSeconds() {
    const double t = std::fmod(static_cast<double>(state.clockStart) + state.clockShift + state.now, 86400.0);
    // fmod keeps the sign of its argument, so a negative sum is moved up by a day: -60 becomes
    // 86340.
    return t < 0 ? t + 86400.0 : t;
}

// Where a waiting pump's sleep ends when no input comes first.
double sleepEnd() {
    // Wake times are on the monotonic clock and the result is in virtual time, so uptime is taken
    // off below: with uptime 1000, a wake at 1012 ends the sleep at 12.001.
    if (!state.sleeps) return state.now + idleStep;
    double end = state.limit;
    if (state.wakeDue > 0 && state.wakeDue <= hostMonotonicSeconds()) {
        state.wakeDue = 0;  // come: forgotten, as a window's pump does
    } else if (state.wakeDue > 0) {
        // Just past the time asked for, as a window's pump wakes.
        const double due = state.wakeDue - state.uptime + 0.001;
        if (due < end) end = due;
    }
    // Once the limit is reached, its end no longer lies ahead. A small step keeps time moving for
    // a room that goes on polling.
    if (end <= state.now) end = state.now + idleStep;
    // Counted before hostPump stores the end, which therefore goes to index sleepCount - 1.
    ++state.sleepCount;
    return end;
}

}  // namespace

// The memset comes first; the values after it are the defaults that are not zero.
void headlessReset() {
    std::memset(&state, 0, sizeof state);
    state.limit = 3600;
    state.clockStart = 10 * 3600L + 10 * 60L;
    state.quick = 1;
    state.displayPresent = 1;
    state.mousePresent = 1;
    headlessResetSounds();
}

// Stops at the first bad line, but what the earlier lines set or queued stays. Events are added
// after those already loaded, so their times may not go back across scenarios either.
int headlessLoadScenario(const char* text, int* badLine) {
    char line[512];
    int number = 0;
    while (*text) {
        size_t n = 0;
        while (text[n] && text[n] != '\n') ++n;
        ++number;
        // A line longer than 511 bytes is cut to fit; the step below still passes over its full
        // length, so the rest is not read as a new line.
        const size_t kept = n < sizeof line - 1 ? n : sizeof line - 1;
        std::memcpy(line, text, kept);
        line[kept] = '\0';
        if (kept > 0 && line[kept - 1] == '\r') line[kept - 1] = '\0';
        if (!parseLine(line)) {
            if (badLine) *badLine = number;
            return 0;
        }
        text += n;
        if (*text == '\n') ++text;
    }
    return 1;
}

namespace {
// A test that never calls headlessReset still gets a display and a mouse.
const int stateReady = (headlessReset(), 1);
}  // namespace

double headlessNow() { return state.now; }

// The live surface while the screen is open, the copy afterwards: a pointer fetched before the
// close does not turn into the copy.
const uint8_t* headlessFinalFrame() { return state.screenOpen ? framePixels() : state.finalFrame; }

const char* headlessStdout() { return state.output; }
int headlessPresentCount() { return state.presentCount; }
int headlessBellCount() { return state.bellCount; }
int headlessPointerEverShown() { return state.pointerEverShown; }
int headlessSleepCount() { return state.sleepCount; }
const double* headlessSleepEnds(int* count) {
    // Only the first 64 ends are kept: after 100 sleeps *count is 64, while headlessSleepCount
    // gives 100.
    const int kept = static_cast<int>(sizeof state.sleepEnds / sizeof state.sleepEnds[0]);
    *count = state.sleepCount < kept ? state.sleepCount : kept;
    return state.sleepEnds;
}
double headlessLastWakeBy() { return state.lastAsked; }

int headlessWritePng(const char* path, const uint8_t* frame) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return 0;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, so this one branch cleans up after a
    // failed creation and after any later write error.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return 0;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, screenWidth, screenHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    static png_byte row[screenWidth * 3];
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            // The mask keeps the index within the sixteen palette entries whatever the frame
            // holds.
            const uint32_t rgb = standardPalette[frame[y * screenWidth + x] & 15];
            row[x * 3] = static_cast<png_byte>(rgb >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(rgb >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(rgb);
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only now, so a failed close counts as a failed write.
    return std::fclose(file) == 0;
}

int hostOpenScreen() {
    if (!state.displayPresent) return 0;
    state.screenOpen = 1;
    return 1;
}

void hostCloseScreen() {
    // Copied because entering graphics mode again clears the surface.
    std::memcpy(state.finalFrame, framePixels(), sizeof state.finalFrame);
    state.screenOpen = 0;
}

void hostPresent(const uint8_t*, int, int, int pointerShown) {
    ++state.presentCount;
    if (pointerShown) state.pointerEverShown = 1;
}

// A pump does one of three things: it delivers the input that is due, returns at once when a quick
// pass is owed, or moves time on. Time stands still in the first two, so the room can finish
// handling what it received.
void hostPump() {
    if (deliverDue()) {
        state.quick = 1;
        return;
    }
    // The pass that reads an input or a wake-up runs to its end first.
    if (state.sleeps && state.quick) {
        state.quick = 0;
        return;
    }
    // Nothing pending: this is where a real host would wait. Setting the
    // wall clock wakes nobody.
    double next = sleepEnd();
    // The list is in time order, so the first event that is not a clock change is the earliest
    // input, and it cuts the wait short. It is not delivered here: the next pump finds it due.
    for (int i = state.nextEvent; i < state.eventCount; ++i) {
        if (state.events[i].kind == eventClock) continue;
        if (state.events[i].time < next) next = state.events[i].time;
        break;
    }
    if (state.sleeps && state.sleepCount <= static_cast<int>(sizeof state.sleepEnds / sizeof state.sleepEnds[0])) {
        state.sleepEnds[state.sleepCount - 1] = next;
    }
    state.now = next;
    state.quick = 1;
    // Clock changes passed during the wait are applied now, so that the room reads the new wall
    // time when this pump returns. An input event ends the loop and keeps its place.
    while (state.nextEvent < state.eventCount && state.events[state.nextEvent].kind == eventClock &&
           state.events[state.nextEvent].time <= state.now) {
        deliver(state.events[state.nextEvent++]);
    }
    // quitSent makes the limit ask once, however many pumps follow.
    if (state.now >= state.limit && !state.quitSent) {
        state.quitSent = 1;
        sinkQuit();
    }
}

int hostHasMouse() { return state.mousePresent; }
// The new position comes back as pointer input, just as a scripted move does.
void hostWarpPointer(int x, int y) { sinkPointer(x, y); }
double hostMonotonicSeconds() { return state.uptime + state.now; }

void hostTimeOfDay(int* hour, int* minute) {
    const long t = static_cast<long>(std::floor(wallSeconds()));
    *hour = static_cast<int>(t / 3600);
    *minute = static_cast<int>(t / 60 % 60);
}

// On an exact minute this gives 60, not 0.
double hostSecondsToNextMinute() { return 60.0 - std::fmod(wallSeconds(), 60.0); }

// sleepEnd clears wakeDue once that time has come; lastAsked keeps the value for
// headlessLastWakeBy.
void hostWakeBy(double seconds) {
    state.wakeDue = seconds;
    state.lastAsked = seconds;
}

void hostBell() { ++state.bellCount; }

void hostWriteStdout(const char* text, size_t length) {
    // One byte is held back for the terminator. Text that no longer fits is dropped and the start
    // is kept.
    const size_t room = sizeof state.output - 1 - state.outputLength;
    const size_t n = length < room ? length : room;
    std::memcpy(state.output + state.outputLength, text, n);
    state.outputLength += n;
    state.output[state.outputLength] = '\0';
}
