// What the room needs of the machine besides its window: the bell through
// SDL audio, the clocks and standard output.
#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/host.h"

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
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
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
    SDL_QueueAudio(bell.device, bellTone, sizeof bellTone);
}

double hostMonotonicSeconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void hostTimeOfDay(int* hour, int* minute) {
    const time_t now = time(nullptr);
    tm local;
    if (localtime_r(&now, &local) == nullptr) {
        *hour = 0;
        *minute = 0;
        return;
    }
    *hour = local.tm_hour;
    *minute = local.tm_min;
}

void hostWriteStdout(const char* text, size_t length) {
    // A closed pipe must not kill the room before its exit status reaches
    // the start-up script; the write just fails.
    static const bool pipeIgnored = (std::signal(SIGPIPE, SIG_IGN), true);
    (void)pipeIgnored;
    std::fwrite(text, 1, length, stdout);
    std::fflush(stdout);
}
