// The room's screen as an SDL2 window over the whole display: opening it,
// and giving the display back.
#include "platform/sdl/sdl_screen.h"

ShownWindow screen = {nullptr, nullptr, nullptr, 0, 0, 0};

namespace {

// A display nobody can see does not count as a screen.
int videoDriverIsVisible() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return 0;
    return SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0;
}

void closeWindow() {
    if (screen.texture) SDL_DestroyTexture(screen.texture);
    if (screen.renderer) SDL_DestroyRenderer(screen.renderer);
    if (screen.window) SDL_DestroyWindow(screen.window);
    screen = ShownWindow{nullptr, nullptr, nullptr, 0, 0, 0};
}

int createWindow() {
    screen.window = SDL_CreateWindow("Funhaven", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     screenWidth, screenHeight,
                                     SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!screen.window) {
        reportSdlFailure("SDL_CreateWindow");
        return 0;
    }
    screen.renderer = SDL_CreateRenderer(screen.window, -1, 0);
    if (!screen.renderer) {
        reportSdlFailure("SDL_CreateRenderer");
        return 0;
    }
    SDL_RenderSetLogicalSize(screen.renderer, screenWidth, screenHeight);
    SDL_RenderSetIntegerScale(screen.renderer, SDL_TRUE);
    screen.texture = SDL_CreateTexture(screen.renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, screenWidth, screenHeight);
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
    // the OpenGL path needs, and scaling by whole numbers gains nothing
    // from a GPU.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_GRAB_KEYBOARD, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reportSdlFailure("SDL_InitSubSystem(video)");
        return 0;
    }
    if (!videoDriverIsVisible()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return 0;
    }
    if (!createWindow()) {
        closeWindow();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return 0;
    }
    screen.open = 1;
    watchForDisplayLoss();
    SDL_ShowCursor(SDL_DISABLE);
    SDL_SetWindowKeyboardGrab(screen.window, SDL_TRUE);
    SDL_DisableScreenSaver();
    SDL_StartTextInput();
    for (uint32_t& p : shownPicture) p = 0xFF000000u;
    catchStopSignals(1);
    return 1;
}

void hostCloseScreen() {
    if (!screen.open) return;
    catchStopSignals(0);
    if (screen.displayLost) {
        // Whatever SDL holds of a dead display stays with it until exit.
        screen = ShownWindow{nullptr, nullptr, nullptr, 0, 0, 0};
        return;
    }
    SDL_StopTextInput();
    closeWindow();
    SDL_EnableScreenSaver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
