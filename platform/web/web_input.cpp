// The page's mouse, touch and keyboard events as the room's pointer, buttons
// and key bytes, queued for the next pump. The picture is shown on the
// element with the id "view" (the page's view), positions are taken on it.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/web/web_screen.h"

namespace {

constexpr const char* canvasTarget = "#view";

// The canvas's place on the page, in the page's pixels: left, top, width, height.
EM_JS(void, webCanvasRect, (double* out), {
    var rect = (Module.view || Module.canvas).getBoundingClientRect();
    HEAPF64[out >> 3] = rect.left;
    HEAPF64[(out >> 3) + 1] = rect.top;
    HEAPF64[(out >> 3) + 2] = rect.width;
    HEAPF64[(out >> 3) + 3] = rect.height;
});

// The first gesture lets the page make sound (browsers allow audio only then).
EM_JS(void, webGesture, (), {
    if (Module.onGesture) Module.onGesture();
});

int floorDivide(double a, double b) {
    const double q = a / b;
    const int i = static_cast<int>(q);
    return q < 0 && i != q ? i - 1 : i;
}

void queuePosition(long clientX, long clientY) {
    double rect[4];
    webCanvasRect(rect);
    if (rect[2] <= 0 || rect[3] <= 0) return;
    const int x = floorDivide((static_cast<double>(clientX) - rect[0]) * screenWidth, rect[2]);
    const int y = floorDivide((static_cast<double>(clientY) - rect[1]) * screenHeight, rect[3]);
    webQueue(webPointer, x, y);
}

int buttonIndex(unsigned short button) {
    switch (button) {
        case 0: return 0;
        case 1: return 2;
        case 2: return 1;
        default: return -1;
    }
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void*) {
    queuePosition(event->clientX, event->clientY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const int button = buttonIndex(event->button);
    if (button >= 0) webQueue(webButton, button, type == EMSCRIPTEN_EVENT_MOUSEDOWN);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) webGesture();
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

// A finger lifted sooner than this is a tap, which chooses; one held
// longer rests on the slot, and the room says the name of what is there,
// as it does for a resting mouse pointer (the room waits half a second).
constexpr double tapMilliseconds = 400;
double touchStartedAt = 0;

// The first finger moves the pointer; a tap is a click where it is lifted.
// The page neither scrolls nor makes mouse events of it. Sound is allowed
// only from the end of a touch on, so names are said from the second one.
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void*) {
    if (event->numTouches < 1) return EM_TRUE;
    const EmscriptenTouchPoint& touch = event->touches[0];
    queuePosition(touch.clientX, touch.clientY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        touchStartedAt = emscripten_get_now();
        webGesture();
    } else if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
        webGesture();
        if (emscripten_get_now() - touchStartedAt < tapMilliseconds) {
            webQueue(webButton, 0, 1);
            webQueue(webButton, 0, 0);
        }
    }
    return EM_TRUE;
}

struct NamedKey {
    const char* name;
    uint8_t scanCode;  // 0: a plain key byte in plainByte
    uint8_t plainByte;
};
constexpr NamedKey namedKeys[] = {
    {"Enter", 0, keyEnter},     {"Escape", 0, keyEscape},     {"Backspace", 0, keyBackspace},
    {"Tab", 0, keyTab},         {"ArrowUp", scanUp, 0},       {"ArrowDown", scanDown, 0},
    {"ArrowLeft", scanLeft, 0}, {"ArrowRight", scanRight, 0}, {"Home", scanHome, 0},
    {"End", scanEnd, 0},        {"PageUp", scanPageUp, 0},    {"PageDown", scanPageDown, 0},
    {"Insert", scanInsert, 0},  {"Delete", scanDelete, 0},    {"F1", scanF1, 0},
    {"F2", scanF1 + 1, 0},      {"F3", scanF1 + 2, 0},        {"F4", scanF1 + 3, 0},
    {"F5", scanF1 + 4, 0},      {"F6", scanF1 + 5, 0},        {"F7", scanF1 + 6, 0},
    {"F8", scanF1 + 7, 0},      {"F9", scanF1 + 8, 0},        {"F10", scanF10, 0},
};

// The Latin-1 character a one-character key name stands for, or -1.
int latin1Of(const char* key) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(key);
    unsigned codePoint = 0;
    int length = 0;
    if (p[0] < 0x80) {
        codePoint = p[0];
        length = 1;
    } else if ((p[0] & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80) {
        codePoint = ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu);
        length = 2;
    }
    if (length == 0 || p[length] != '\0') return -1;
    if (codePoint < 32 || codePoint == 127 || codePoint > 0xFF) return -1;
    return static_cast<int>(codePoint);
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* event, void*) {
    webGesture();
    // The browser's own shortcuts stay the browser's.
    if (event->ctrlKey || event->altKey || event->metaKey) return EM_FALSE;
    for (const NamedKey& k : namedKeys) {
        if (std::strcmp(event->key, k.name) != 0) continue;
        if (k.scanCode == 0) {
            webQueue(webKey, k.plainByte, 0);
        } else {
            webQueue(webKey, keyExtended, 0);
            webQueue(webKey, k.scanCode, 0);
        }
        return EM_TRUE;
    }
    const int byte = latin1Of(event->key);
    if (byte < 0) return EM_FALSE;
    webQueue(webKey, byte, 0);
    return EM_TRUE;
}

}  // namespace

// Text the page took from a screen keyboard, one Latin-1 byte a call.
extern "C" EMSCRIPTEN_KEEPALIVE void webTypeKey(int byte) {
    if (byte >= 32 && byte <= 0xFF && byte != 127) webQueue(webKey, byte, 0);
}

void webListen(int on) {
    const em_mouse_callback_func mouse = on ? onMouse : nullptr;
    const em_touch_callback_func touch = on ? onTouch : nullptr;
    const em_key_callback_func key = on ? onKey : nullptr;
    // Moves and releases come from the whole window, so a button let go
    // beside the canvas is let go for the room too.
    emscripten_set_mousedown_callback(canvasTarget, nullptr, EM_TRUE, mouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, mouse);
    emscripten_set_touchstart_callback(canvasTarget, nullptr, EM_TRUE, touch);
    emscripten_set_touchmove_callback(canvasTarget, nullptr, EM_TRUE, touch);
    emscripten_set_touchend_callback(canvasTarget, nullptr, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(canvasTarget, nullptr, EM_TRUE, touch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, key);
}
