// Keys and text from the window as the PC's key bytes.
#include "platform/keys.h"
#include "platform/sdl/sdl_screen.h"

namespace {

// PC scan codes of the keys that arrive as 0 and then their code.
struct ExtendedKey {
    SDL_Keycode sym;
    uint8_t scanCode;
};
constexpr ExtendedKey extendedKeys[] = {
    {SDLK_UP, scanUp},         {SDLK_DOWN, scanDown},     {SDLK_LEFT, scanLeft},     {SDLK_RIGHT, scanRight},
    {SDLK_HOME, scanHome},     {SDLK_END, scanEnd},       {SDLK_PAGEUP, scanPageUp}, {SDLK_PAGEDOWN, scanPageDown},
    {SDLK_INSERT, scanInsert}, {SDLK_DELETE, scanDelete}, {SDLK_F1, scanF1},         {SDLK_F2, scanF1 + 1},
    {SDLK_F3, scanF1 + 2},     {SDLK_F4, scanF1 + 3},     {SDLK_F5, scanF1 + 4},     {SDLK_F6, scanF1 + 5},
    {SDLK_F7, scanF1 + 6},     {SDLK_F8, scanF1 + 7},     {SDLK_F9, scanF1 + 8},     {SDLK_F10, scanF10},
};
// The keypad with Num Lock off: the same keys. With Num Lock on its digits
// come as text.
constexpr ExtendedKey keypadKeys[] = {
    {SDLK_KP_8, scanUp},     {SDLK_KP_2, scanDown},        {SDLK_KP_4, scanLeft},   {SDLK_KP_6, scanRight},
    {SDLK_KP_7, scanHome},   {SDLK_KP_1, scanEnd},         {SDLK_KP_9, scanPageUp}, {SDLK_KP_3, scanPageDown},
    {SDLK_KP_0, scanInsert}, {SDLK_KP_PERIOD, scanDelete},
};

}  // namespace

void takeKeyDown(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    switch (sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: sinkKey(keyEnter); return;
        case SDLK_ESCAPE: sinkKey(keyEscape); return;
        case SDLK_BACKSPACE: sinkKey(keyBackspace); return;
        case SDLK_TAB: sinkKey(keyTab); return;
        default: break;
    }
    for (const ExtendedKey& k : extendedKeys) {
        if (k.sym == sym) {
            sinkKey(keyExtended);
            sinkKey(k.scanCode);
            return;
        }
    }
    if (!(key.keysym.mod & KMOD_NUM)) {
        for (const ExtendedKey& k : keypadKeys) {
            if (k.sym == sym) {
                sinkKey(keyExtended);
                sinkKey(k.scanCode);
                return;
            }
        }
    }
    // Ctrl with a letter gives its control code; the text of such a key
    // never arrives as text input.
    if ((key.keysym.mod & KMOD_CTRL) && !(key.keysym.mod & KMOD_ALT) && sym >= SDLK_a && sym <= SDLK_z) {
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
