// The machine as a web page: display memory on the page's 320x200 canvas
// (onFrame() tells the page to show it, scaled), keys, clicks
// and touches from the page, the timer tick on the browser's clock. Every
// wait hands control back to the browser, which shows each frame.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "tumbler/machine.h"

namespace {

constexpr int width = 320;
constexpr int height = 200;
constexpr int displayBytes = width * height;
constexpr int keyQueueSize = 32;
constexpr double ticksPerMillisecond = 1193182.0 / 65536.0 / 1000.0;

// The first sixteen entries of the VGA's default palette; the animation
// uses no others, and the rest show black.
constexpr uint32_t vgaColours[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

struct Page {
    int shown;  // the canvas is up
    int held;
    uint8_t keys[keyQueueSize];
    int keyHead, keyCount;
    double lastTick;
    int sameAgain;
};

Page page;
uint8_t display[displayBytes];
uint8_t rgba[displayBytes * 4];

EM_JS(int, webShowClown, (), {
    var canvas = Module.canvas;
    if (!canvas || !canvas.getContext) return 0;
    canvas.width = 320;
    canvas.height = 200;
    Module.clownContext = canvas.getContext("2d", {alpha : false});
    return Module.clownContext ? 1 : 0;
});

EM_JS(void, webPutClown, (const uint8_t* pixels), {
    var image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, 320 * 200 * 4), 320, 200);
    Module.clownContext.putImageData(image, 0, 0);
    if (Module.onFrame) Module.onFrame();
});

// Until the browser has painted the frame just put.
EM_ASYNC_JS(void, webNextFrame, (),
            { await new Promise(function(resolve) { requestAnimationFrame(function() { resolve(); }); }); });

EM_JS(void, webClownText, (const char* text), {
    if (Module.onText) Module.onText(UTF8ToString(text));
});

void queueKey(uint8_t byte) {
    if (page.keyCount == keyQueueSize) return;
    page.keys[(page.keyHead + page.keyCount++) % keyQueueSize] = byte;
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* event, void*) {
    if (event->ctrlKey || event->altKey || event->metaKey) return EM_FALSE;
    const unsigned char first = static_cast<unsigned char>(event->key[0]);
    const int single = first != 0 && event->key[1] == '\0';
    if (!single && (std::strcmp(event->key, "Shift") == 0 || std::strcmp(event->key, "CapsLock") == 0)) return EM_FALSE;
    queueKey(single && first < 128 ? first : 0);
    return EM_TRUE;
}

// A child without a keyboard stops the clown with a click or a touch: a key
// without a character.
EM_BOOL onClick(int, const EmscriptenMouseEvent*, void*) {
    queueKey(0);
    return EM_TRUE;
}

EM_BOOL onTouch(int, const EmscriptenTouchEvent*, void*) {
    queueKey(0);
    return EM_TRUE;
}

void listen(int on) {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, on ? onKey : nullptr);
    emscripten_set_mousedown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, on ? onClick : nullptr);
    emscripten_set_touchstart_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, on ? onTouch : nullptr);
}

void refresh() {
    for (int i = 0; i < displayBytes; ++i) {
        const uint32_t colour = vgaColours[display[i] & 15];
        const int black = display[i] > 15;
        rgba[i * 4] = black ? 0 : static_cast<uint8_t>(colour >> 16);
        rgba[i * 4 + 1] = black ? 0 : static_cast<uint8_t>(colour >> 8);
        rgba[i * 4 + 2] = black ? 0 : static_cast<uint8_t>(colour);
        rgba[i * 4 + 3] = 255;
    }
    webPutClown(rgba);
}

double currentTick() { return std::floor(emscripten_get_now() * ticksPerMillisecond); }

}  // namespace

uint8_t* machineObtainBlock(size_t bytes) { return static_cast<uint8_t*>(std::malloc(bytes)); }

void machineReleaseBlock(uint8_t* block) { std::free(block); }

int machineGraphicsMode() {
    if (!webShowClown()) return 0;
    std::memset(display, 0, sizeof display);
    refresh();
    listen(1);
    page.shown = 1;
    return 1;
}

void machineTextMode() {
    if (!page.shown) return;
    listen(0);
    page.shown = 0;
}

uint8_t* machineDisplayMemory() { return display; }

void machineHoldInterrupts() { page.held = 1; }

void machineAllowInterrupts() {
    page.held = 0;
    refresh();
    webNextFrame();
}

// A poll that would see the same count a second time in a row waits for
// the next tick, giving the browser its turn.
uint16_t machineTicks() {
    double tick = currentTick();
    if (tick == page.lastTick) {
        if (page.sameAgain) {
            const double due = (tick + 1) / ticksPerMillisecond - emscripten_get_now();
            emscripten_sleep(static_cast<unsigned>(due > 0 ? std::ceil(due) : 0));
            tick = currentTick();
        }
        page.sameAgain = tick == page.lastTick;
    } else {
        page.sameAgain = 0;
    }
    page.lastTick = tick;
    return static_cast<uint16_t>(std::fmod(tick, 65536.0));
}

int machineKeyWaiting() { return page.keyCount > 0; }

uint8_t machineReadKey() {
    while (page.keyCount == 0) emscripten_sleep(50);
    const uint8_t byte = page.keys[page.keyHead];
    page.keyHead = (page.keyHead + 1) % keyQueueSize;
    --page.keyCount;
    return byte;
}

void machineWriteText(const char* text) { webClownText(text); }
