// Keys and text from the window as the PC's key bytes.
#include "platform/sdl/sdl_screen.h"

namespace {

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

}  // namespace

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
