// The room in a web page: the picture on a canvas of the screen's size that the page
// shows scaled, the pointer on a small canvas of its own above it (so it
// never becomes part of the picture), the clocks from the browser, and the
// pump that hands control back to the browser whenever the room would wait.
//
// The page hands in, on the module object: canvas (for the picture),
// view (where the page shows it), pointerCanvas; onFrame() after each new
// picture; clockShift() (milliseconds the page's clocks run ahead, for its
// tests); fixedClock (minutes after midnight, or null); onText(text).
#include <emscripten.h>

#include <cmath>
#include <cstring>

#include "platform/host.h"
#include "platform/palette.h"
#include "platform/pointer_arrow.h"
#include "platform/web/web_screen.h"

namespace {

// After an input or a wake-up this many pumps return at once, so the pass
// of the room that reads them runs to its end before the next wait.
constexpr int quickPumps = 8;

struct WebScreen {
    int open;
    int quickLeft;
    double wakeBy;  // hostMonotonicSeconds, 0 for none
    int shownX, shownY, shownPointer;
    int framesPut;
};

WebScreen web;
uint8_t shownFrame[screenWidth * screenHeight];
uint8_t rgba[screenWidth * screenHeight * 4];

// The canvas takes the screen's size; the other calls read it back from there.
EM_JS(int, webShowCanvas, (int screenW, int screenH, const uint8_t* arrow, int width, int height), {
    var canvas = Module.canvas;
    if (!canvas || !canvas.getContext) return 0;
    canvas.width = screenW;
    canvas.height = screenH;
    Module.roomContext = canvas.getContext("2d", {alpha : false});
    var pointer = Module.pointerCanvas;
    if (pointer) {
        pointer.width = width;
        pointer.height = height;
        var image =
            new ImageData(new Uint8ClampedArray(HEAPU8.slice(arrow, arrow + width * height * 4).buffer), width, height);
        pointer.getContext("2d").putImageData(image, 0, 0);
        pointer.style.display = "none";
    }
    return Module.roomContext ? 1 : 0;
});

EM_JS(void, webPutFrame, (const uint8_t* pixels), {
    var w = Module.canvas.width, h = Module.canvas.height;
    var image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4), w, h);
    Module.roomContext.putImageData(image, 0, 0);
    if (Module.onFrame) Module.onFrame();
});

// The pointer canvas lies over the shown picture, scaled as the page scales it.
EM_JS(void, webPlacePointer, (int x, int y, int shown), {
    var pointer = Module.pointerCanvas;
    if (!pointer) return;
    if (!shown) {
        pointer.style.display = "none";
        return;
    }
    var scale = (Module.view || Module.canvas).clientWidth / Module.canvas.width;
    pointer.style.width = (pointer.width * scale) + "px";
    pointer.style.height = (pointer.height * scale) + "px";
    pointer.style.transform = "translate(" + (x * scale) + "px," + (y * scale) + "px)";
    pointer.style.display = "";
});

EM_JS(double, webClockShift, (), { return Module.clockShift ? Module.clockShift() : 0; });

EM_JS(int, webMinuteOfDay, (), {
    if (typeof Module.fixedClock == "number") return Module.fixedClock;
    var now = new Date(Date.now() + (Module.clockShift ? Module.clockShift() : 0));
    return now.getHours() * 60 + now.getMinutes();
});

EM_JS(double, webSecondsToNextMinute, (), {
    if (typeof Module.fixedClock == "number") return 60;
    var now = new Date(Date.now() + (Module.clockShift ? Module.clockShift() : 0));
    var left = 60 - now.getSeconds() - now.getMilliseconds() / 1000;
    return left > 0 ? left : 0.001;
});

EM_JS(void, webText, (const char* text, size_t length), {
    var s = "";
    for (var i = 0; i < length; ++i) s += String.fromCharCode(HEAPU8[text + i]);
    if (Module.onText) Module.onText(s);
});

void drawArrowImage(uint8_t* out) {
    for (int row = 0; row < arrowHeight; ++row) {
        for (int column = 0; column < arrowWidth; ++column) {
            uint8_t* p = out + (row * arrowWidth + column) * 4;
            const char c = arrowRows[row][column];
            const uint8_t level = c == 'o' ? 255 : 0;
            p[0] = p[1] = p[2] = level;
            p[3] = c == ' ' ? 0 : 255;
        }
    }
}

// -1: nothing is due. A time that has come is forgotten.
double millisecondsToWake() {
    if (web.wakeBy <= 0) return -1;
    const double left = web.wakeBy - hostMonotonicSeconds();
    if (left <= 0) {
        web.wakeBy = 0;
        return 0;
    }
    return left * 1000.0 + 1.0;  // just past the time
}

}  // namespace

int hostOpenScreen() {
    static uint8_t arrow[arrowWidth * arrowHeight * 4];
    drawArrowImage(arrow);
    if (!webShowCanvas(screenWidth, screenHeight, arrow, arrowWidth, arrowHeight)) return 0;
    web.open = 1;
    web.quickLeft = quickPumps;
    web.shownPointer = -1;
    web.framesPut = 0;
    webListen(1);
    return 1;
}

void hostCloseScreen() {
    if (!web.open) return;
    webListen(0);
    webPlacePointer(0, 0, 0);
    web.open = 0;
}

void hostPresent(const uint8_t* pixels, int pointerX, int pointerY, int pointerShown) {
    if (!web.open) return;
    // The pointer moves on its own canvas: a move repaints nothing else.
    if (web.framesPut == 0 || std::memcmp(shownFrame, pixels, sizeof shownFrame) != 0) {
        std::memcpy(shownFrame, pixels, sizeof shownFrame);
        for (int i = 0; i < screenWidth * screenHeight; ++i) {
            const uint32_t colour = standardPalette[pixels[i] & 15];
            rgba[i * 4] = static_cast<uint8_t>(colour >> 16);
            rgba[i * 4 + 1] = static_cast<uint8_t>(colour >> 8);
            rgba[i * 4 + 2] = static_cast<uint8_t>(colour);
            rgba[i * 4 + 3] = 255;
        }
        webPutFrame(rgba);
        ++web.framesPut;
    }
    if (pointerShown != web.shownPointer || (pointerShown && (pointerX != web.shownX || pointerY != web.shownY))) {
        web.shownPointer = pointerShown;
        web.shownX = pointerX;
        web.shownY = pointerY;
        webPlacePointer(pointerX, pointerY, pointerShown);
    }
}

void hostPump() {
    // A loop that pumps with no screen must not hold the page: it runs at
    // ten passes a second instead.
    if (!web.open) {
        webWait(100);
        return;
    }
    if (webDeliverQueued() > 0) {
        web.quickLeft = quickPumps;
        return;
    }
    if (web.quickLeft > 0) {
        --web.quickLeft;
        return;
    }
    // Without a time only input (or the page's tests moving its clocks)
    // ends the wait: a waiting room costs the browser nothing.
    webWait(millisecondsToWake());
    webDeliverQueued();
    web.quickLeft = quickPumps;
}

int hostHasMouse() { return 1; }

// A page cannot move the browser's pointer; the room's own position is
// where the driver put it until the pointer moves.
void hostWarpPointer(int x, int y) { sinkPointer(x, y); }

double hostMonotonicSeconds() { return (emscripten_get_now() + webClockShift()) / 1000.0; }

void hostTimeOfDay(int* hour, int* minute) {
    const int minutes = webMinuteOfDay();
    *hour = minutes / 60 % 24;
    *minute = minutes % 60;
}

double hostSecondsToNextMinute() { return webSecondsToNextMinute(); }

void hostWakeBy(double seconds) { web.wakeBy = seconds; }

void hostWriteStdout(const char* text, size_t length) { webText(text, length); }
