// Presenting: the 640x480 picture in colour with the arrow drawn onto it,
// scaled onto the window with black bars around it, and the window's
// positions mapped back onto the picture the same way.
#include "platform/palette.h"
#include "platform/pointer_arrow.h"
#include "platform/sdl/sdl_screen.h"

uint32_t shownPicture[screenHeight * screenWidth];

namespace {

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

// Where the picture stands in the window. A whole-number scale keeps every
// pixel square and sharp; where it would leave more than a fifth of the
// height unused, the picture takes the largest size that fits instead:
// scaled up by the next whole number and smoothed down from there, which
// keeps edges crisp without uneven pixel widths.
struct Placement {
    int left, top, width, height;
    int multiple;  // 0: a whole-number scale; else the whole number to smooth down from
};

Placement placementFor(int windowWidth, int windowHeight) {
    const int wholeX = windowWidth / screenWidth, wholeY = windowHeight / screenHeight;
    const int whole = wholeX < wholeY ? wholeX : wholeY;
    Placement at = {0, 0, screenWidth * whole, screenHeight * whole, 0};
    if (whole < 1 || (windowHeight - at.height) * 5 > windowHeight) {
        if (windowWidth * screenHeight <= windowHeight * screenWidth) {
            at.width = windowWidth;
            at.height = (windowWidth * screenHeight + screenWidth / 2) / screenWidth;
        } else {
            at.height = windowHeight;
            at.width = (windowHeight * screenWidth + screenHeight / 2) / screenHeight;
        }
        at.multiple = (at.width + screenWidth - 1) / screenWidth;
    }
    if (at.width < 1 || at.height < 1) at = Placement{0, 0, screenWidth, screenHeight, 0};
    at.left = (windowWidth - at.width) / 2;
    at.top = (windowHeight - at.height) / 2;
    return at;
}

Placement currentPlacement() {
    int width = screenWidth, height = screenHeight;
    if (SDL_GetRendererOutputSize(screen.renderer, &width, &height) != 0) reportSdlFailure("SDL_GetRendererOutputSize");
    return placementFor(width, height);
}

int floorDivide(long a, long b) { return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b)); }

// The texture the picture is first scaled into by a whole number.
SDL_Texture* enlarged = nullptr;
int enlargedMultiple = 0;

SDL_Texture* enlargedTexture(int multiple) {
    if (enlarged && enlargedMultiple == multiple) return enlarged;
    if (enlarged) SDL_DestroyTexture(enlarged);
    enlargedMultiple = multiple;
    enlarged = SDL_CreateTexture(screen.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                 screenWidth * multiple, screenHeight * multiple);
    if (!enlarged) reportSdlFailure("SDL_CreateTexture(target)");
    return enlarged;
}

// Copies the picture into the placement's rectangle.
void drawPicture(const Placement& at) {
    const SDL_Rect into = {at.left, at.top, at.width, at.height};
    SDL_Texture* from = screen.texture;
    if (at.multiple > 1 && enlargedTexture(at.multiple)) {
        SDL_SetRenderTarget(screen.renderer, enlarged);
        SDL_RenderCopy(screen.renderer, screen.texture, nullptr, nullptr);
        SDL_SetRenderTarget(screen.renderer, nullptr);
        from = enlarged;
    }
    SDL_SetTextureScaleMode(from, at.multiple ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (SDL_RenderCopy(screen.renderer, from, nullptr, &into) != 0) reportSdlFailure("SDL_RenderCopy");
    SDL_SetTextureScaleMode(screen.texture, SDL_ScaleModeNearest);
}

}  // namespace

void dropEnlarged() {
    if (enlarged) SDL_DestroyTexture(enlarged);
    enlarged = nullptr;
    enlargedMultiple = 0;
}

void windowToPicture(int windowX, int windowY, int* x, int* y) {
    const Placement at = currentPlacement();
    *x = floorDivide(static_cast<long>(windowX - at.left) * screenWidth, at.width);
    *y = floorDivide(static_cast<long>(windowY - at.top) * screenHeight, at.height);
}

void paintWindow() {
    if (!screen.open) return;
    if (SDL_UpdateTexture(screen.texture, nullptr, shownPicture, screenWidth * 4) != 0) {
        reportSdlFailure("SDL_UpdateTexture");
    }
    SDL_SetRenderDrawColor(screen.renderer, 0, 0, 0, 255);
    SDL_RenderClear(screen.renderer);
    drawPicture(currentPlacement());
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
    if (!screen.open) return;
    // The centre of the picture pixel, so the position maps back to itself.
    const Placement at = currentPlacement();
    const int windowX = at.left + static_cast<int>((2L * x + 1) * at.width / (2L * screenWidth));
    const int windowY = at.top + static_cast<int>((2L * y + 1) * at.height / (2L * screenHeight));
    SDL_WarpMouseInWindow(screen.window, windowX, windowY);
}
