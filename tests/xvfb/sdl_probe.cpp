// Drives the SDL backend on its own, without the room: shows a test frame,
// follows the pointer with the arrow and reports every sink call on
// standard output, one line each, so scripts under Xvfb can check what the
// backend makes of real window input. The key "f" stops the presenting, so
// whatever the window shows afterwards is the backend's own repainting.
//   sdl_probe FRAME.ppm   writes the frame it shows, as a 640x480 PPM
#include <cstdio>

#include "platform/host.h"
#include "platform/palette.h"

namespace {

uint8_t frame[screenHeight * screenWidth];
int pointerX = 0, pointerY = 0, pointerMoved = 0, quitAsked = 0, frozen = 0;

void say(const char* text) {
    std::fputs(text, stdout);
    std::fflush(stdout);
}

// Bands of all sixteen colours with a one-pixel checker in the corner, so a
// scaled picture that is off by one pixel or blurred shows up.
void makeFrame() {
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            int c = (x / 40 + y / 30) % 16;
            if (x < 16 && y < 16) c = ((x + y) & 1) ? 15 : 0;
            frame[y * screenWidth + x] = static_cast<uint8_t>(c);
        }
    }
}

int writePpm(const char* path) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return 0;
    std::fprintf(f, "P6\n%d %d\n255\n", screenWidth, screenHeight);
    for (uint8_t c : frame) {
        const uint32_t rgb = standardPalette[c];
        const unsigned char bytes[3] = {static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
                                        static_cast<unsigned char>(rgb)};
        std::fwrite(bytes, 1, 3, f);
    }
    return std::fclose(f) == 0;
}

}  // namespace

void sinkPointer(int x, int y) {
    std::printf("pointer %d %d\n", x, y);
    std::fflush(stdout);
    pointerX = x;
    pointerY = y;
    pointerMoved = 1;
}
void sinkButton(int button, int down) {
    std::printf("button %d %d\n", button, down);
    std::fflush(stdout);
}
void sinkKey(uint8_t keyByte) {
    std::printf("key %d\n", keyByte);
    std::fflush(stdout);
    if (keyByte == 'f') frozen = 1;
}
void sinkQuit() {
    say("quit\n");
    quitAsked = 1;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        say("usage: sdl_probe FRAME.ppm\n");
        return 2;
    }
    makeFrame();
    if (!writePpm(argv[1])) return 2;
    if (!hostOpenScreen()) {
        say("no screen\n");
        return 3;
    }
    hostPresent(frame, 0, 0, 0);
    hostWarpPointer(320, 240);
    say("ready\n");
    while (!quitAsked) {
        hostPump();
        if (pointerMoved && !frozen) {
            pointerMoved = 0;
            hostPresent(frame, pointerX, pointerY, 1);
        }
    }
    hostCloseScreen();
    const char bye[] = "closed\n";
    hostWriteStdout(bye, sizeof bye - 1);
    return 0;
}
