// The bell through SDL audio: a square wave at the PC speaker's pitch,
// queued, so a beep never blocks the room.
#include <cstdlib>

#include "platform/sdl/sdl_screen.h"

namespace {

constexpr int bellRate = 22050;
constexpr int bellPitch = 896;  // the PC speaker's beep
constexpr int bellSamples = bellRate * 150 / 1000;
constexpr int16_t bellLevel = 6000;

struct Bell {
    SDL_AudioDeviceID device;
    int tried;  // opening was attempted; without a device the bell is silent
};
Bell bell = {0, 0};
int16_t bellTone[bellSamples];

void closeBell() {
    if (bell.device) SDL_CloseAudioDevice(bell.device);
    bell.device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void openBell() {
    bell.tried = 1;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reportSdlFailure("SDL_InitSubSystem(audio)");
        return;
    }
    SDL_AudioSpec wanted;
    SDL_zero(wanted);
    wanted.freq = bellRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    // No callback: the tone is queued, and SDL converts it to whatever the
    // device wants.
    bell.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (!bell.device) {
        reportSdlFailure("SDL_OpenAudioDevice");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    for (int i = 0; i < bellSamples; ++i) {
        const int halfPeriods = i * 2 * bellPitch / bellRate;
        bellTone[i] = (halfPeriods & 1) ? static_cast<int16_t>(-bellLevel) : bellLevel;
    }
    SDL_PauseAudioDevice(bell.device, 0);
    std::atexit(closeBell);
}

}  // namespace

void hostBell() {
    if (!bell.tried) openBell();
    if (!bell.device) return;
    // Beeps in quick succession follow one another, but never pile up.
    if (SDL_GetQueuedAudioSize(bell.device) >= sizeof bellTone) return;
    if (SDL_QueueAudio(bell.device, bellTone, sizeof bellTone) != 0) reportSdlFailure("SDL_QueueAudio");
}
