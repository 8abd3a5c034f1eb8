// The room's screen as an SDL2 window over the whole display: opening it,
// and giving the display back.
#include "platform/sdl/screen_owner.h"
#include "platform/sdl/sdl_screen.h"
#include "platform/sdl/xlib_calls.h"

ShownWindow screen = {nullptr, nullptr, nullptr, 0, 0};

namespace {

// A display nobody can see does not count as a screen.
int videoDriverIsVisible() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return 0;
    return SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0;
}

void closeWindow() {
    dropEnlarged();
    if (screen.texture) SDL_DestroyTexture(screen.texture);
    if (screen.renderer) SDL_DestroyRenderer(screen.renderer);
    if (screen.window) SDL_DestroyWindow(screen.window);
    ownerRelease();
    screen = ShownWindow{nullptr, nullptr, nullptr, 0, 0};
}

int createWindow() {
    int width = screenWidth, height = screenHeight;
    ownerScreenSize(&width, &height);
    screen.window = SDL_CreateWindow("Funhaven", 0, 0, width, height, ownedWindowFlags);
    if (!screen.window) {
        reportSdlFailure("SDL_CreateWindow");
        return 0;
    }
    screen.renderer = SDL_CreateRenderer(screen.window, -1, 0);
    if (!screen.renderer) {
        reportSdlFailure("SDL_CreateRenderer");
        return 0;
    }
    screen.texture = SDL_CreateTexture(screen.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                       screenWidth, screenHeight);
    if (!screen.texture) {
        reportSdlFailure("SDL_CreateTexture");
        return 0;
    }
    return 1;
}

}  // namespace

int hostOpenScreen() {
    if (screen.open) return 1;
    // Software drawing reaches the first picture in a quarter of the time
    // the OpenGL path needs, and scaling a picture this small gains nothing
    // from a GPU.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    ownerSetHints();
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Told to stop while the window is being made, the room still opens
    // it and then leaves through its normal shutdown.
    catchStopSignals(1);
    xlibIgnoreLateWakeups();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reportSdlFailure("SDL_InitSubSystem(video)");
        catchStopSignals(0);
        return 0;
    }
    // A lost X server ends the room: while the window is made with the
    // status Xlib itself would give, afterwards with the one a request to
    // stop gives.
    xlibEndOnDisplayLoss(1);
    if (!videoDriverIsVisible() || !createWindow()) {
        catchStopSignals(0);
        closeWindow();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return 0;
    }
    screen.open = 1;
    SDL_ShowCursor(SDL_DISABLE);
    SDL_DisableScreenSaver();
    SDL_StartTextInput();
    for (uint32_t& p : shownPicture) p = 0xFF000000u;
    ownerShow(screen.window);
    xlibEndOnDisplayLoss(0);
    return 1;
}

void hostCloseScreen() {
    if (!screen.open) return;
    catchStopSignals(0);
    SDL_StopTextInput();
    ownerHide();
    closeWindow();
    SDL_EnableScreenSaver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
