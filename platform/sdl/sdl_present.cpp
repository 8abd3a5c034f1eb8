// Presenting: the 640x480 picture in colour with the arrow drawn onto it,
// scaled onto the window with black bars around it.
#include "platform/palette.h"
#include "platform/sdl/sdl_screen.h"

uint32_t shownPicture[screenHeight * screenWidth];

namespace {

// The pointer, hot spot at the top-left: X black, o white, blank clear.
constexpr int arrowWidth = 12;
constexpr int arrowHeight = 19;
constexpr const char* arrowRows[arrowHeight] = {
    "X           ",
    "XX          ",
    "XoX         ",
    "XooX        ",
    "XoooX       ",
    "XooooX      ",
    "XoooooX     ",
    "XooooooX    ",
    "XoooooooX   ",
    "XooooooooX  ",
    "XoooooooooX ",
    "XooooooXXXXX",
    "XoooXooX    ",
    "XooXXooX    ",
    "XoX  XooX   ",
    "XX   XooX   ",
    "X     XooX  ",
    "      XooX  ",
    "       XX   ",
};

void drawArrow(int hotX, int hotY) {
    for (int row = 0; row < arrowHeight; ++row) {
        const int y = hotY + row;
        if (y < 0 || y >= screenHeight) continue;
        for (int column = 0; column < arrowWidth; ++column) {
            const int x = hotX + column;
            if (x < 0 || x >= screenWidth) continue;
            const char c = arrowRows[row][column];
            if (c == 'X') shownPicture[y * screenWidth + x] = 0xFF000000u;
            if (c == 'o') shownPicture[y * screenWidth + x] = 0xFFFFFFFFu;
        }
    }
}

}  // namespace

void paintWindow() {
    if (!screen.open || screen.displayLost) return;
    SDL_UpdateTexture(screen.texture, nullptr, shownPicture, screenWidth * 4);
    SDL_SetRenderDrawColor(screen.renderer, 0, 0, 0, 255);
    SDL_RenderClear(screen.renderer);
    SDL_RenderCopy(screen.renderer, screen.texture, nullptr, nullptr);
    SDL_RenderPresent(screen.renderer);
}

void hostPresent(const uint8_t* pixels, int pointerX, int pointerY, int pointerShown) {
    if (!screen.open) return;
    for (int i = 0; i < screenWidth * screenHeight; ++i) {
        shownPicture[i] = 0xFF000000u | standardPalette[pixels[i] & 15];
    }
    if (pointerShown) drawArrow(pointerX, pointerY);
    paintWindow();
}

void hostWarpPointer(int x, int y) {
    if (!screen.open || screen.displayLost) return;
    int windowX = 0, windowY = 0;
    // The centre of the picture pixel, so the position maps back to itself.
    SDL_RenderLogicalToWindow(screen.renderer, static_cast<float>(x) + 0.5f,
                              static_cast<float>(y) + 0.5f, &windowX, &windowY);
    SDL_WarpMouseInWindow(screen.window, windowX, windowY);
}
