// Spoken names through SDL audio. A WAV file is loaded, converted to one
// fixed format and queued on a device of its own (the bell keeps its own
// device). The device is opened for each sound and closed when the sound
// ends or is stopped: an open device keeps SDL's audio thread waking even
// while it plays silence, and the room must cost nothing while it waits.
#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/host.h"
#include "platform/sdl/sdl_screen.h"

namespace {

constexpr int speechRate = 22050;
constexpr int speechFrameBytes = 2;  // 16-bit mono
// A name is a few words; a longer recording is cut here.
constexpr Uint32 longestSoundSeconds = 10;
// Ten seconds at 48 kHz, stereo, 32-bit float take under 4 MB; a file far
// larger would hold up the room while it loads, and stays silent.
constexpr off_t largestSoundFile = 16 << 20;

// A small buffer: closing the device waits for SDL's audio thread, which
// may sleep one buffer's time, and a click that stops a name must not wait.
constexpr int deviceSamples = 512;
// Without a device, opening is tried again only after this long: each try
// costs the main loop time, and a device may come (a headset plugged in).
constexpr Uint64 retryAfterMs = 30000;
// What SDL still holds after the queue has run dry; the device must stay
// open that long, or the end of the name is cut.
constexpr double deviceTailSeconds = 2.0 * deviceSamples / speechRate;

SDL_AudioDeviceID speechDevice = 0;
int failureReported = 0;  // one line on standard error, not one a rest
Uint64 lastFailureTicks = 0;
int failedBefore = 0;
Uint8 convertedChunk[16384];

int openSpeechDevice() {
    if (speechDevice) return 1;
    if (failedBefore && SDL_GetTicks64() - lastFailureTicks < retryAfterMs) return 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (!failureReported++) reportSdlFailure("SDL_InitSubSystem(audio)");
        failedBefore = 1;
        lastFailureTicks = SDL_GetTicks64();
        return 0;
    }
    SDL_AudioSpec wanted;
    SDL_zero(wanted);
    wanted.freq = speechRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = deviceSamples;
    speechDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (!speechDevice) {
        if (!failureReported++) reportSdlFailure("SDL_OpenAudioDevice");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        failedBefore = 1;
        lastFailureTicks = SDL_GetTicks64();
        return 0;
    }
    return 1;
}

void closeSpeechDevice() {
    if (!speechDevice) return;
    // Silent at once, even before SDL's thread has ended.
    SDL_PauseAudioDevice(speechDevice, 1);
    SDL_ClearQueuedAudio(speechDevice);
    SDL_CloseAudioDevice(speechDevice);
    speechDevice = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Only a regular file is read, opened so that a FIFO can never block the room.
SDL_RWops* openRegularFile(const char* path) {
    const int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    struct stat info;
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > largestSoundFile) {
        close(descriptor);
        return nullptr;
    }
    FILE* file = fdopen(descriptor, "rb");
    if (!file) {
        close(descriptor);
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromFP(file, SDL_TRUE);
    if (!stream) std::fclose(file);
    return stream;
}

// Converts the sound and queues it; the number of bytes queued.
Uint32 queueSound(const SDL_AudioSpec& spec, const Uint8* data, Uint32 length) {
    SDL_AudioStream* stream = SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 1, speechRate);
    if (!stream) return 0;
    const Uint32 frame = SDL_AUDIO_BITSIZE(spec.format) / 8u * spec.channels;
    const Uint32 longest = static_cast<Uint32>(spec.freq) * longestSoundSeconds * frame;
    if (length > longest) length = longest;
    length -= length % frame;
    Uint32 queued = 0;
    if (SDL_AudioStreamPut(stream, data, static_cast<int>(length)) == 0 && SDL_AudioStreamFlush(stream) == 0) {
        int got;
        while ((got = SDL_AudioStreamGet(stream, convertedChunk, sizeof convertedChunk)) > 0) {
            if (SDL_QueueAudio(speechDevice, convertedChunk, static_cast<Uint32>(got)) != 0) break;
            queued += static_cast<Uint32>(got);
        }
    }
    SDL_FreeAudioStream(stream);
    return queued;
}

}  // namespace

double hostPlaySound(const char* path) {
    closeSpeechDevice();
    SDL_RWops* file = openRegularFile(path);
    if (!file) return 0;
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    // Loading needs no audio device: a broken file never opens one.
    if (!SDL_LoadWAV_RW(file, 1, &spec, &data, &length)) return 0;
    Uint32 queued = 0;
    if (length > 0 && openSpeechDevice()) queued = queueSound(spec, data, length);
    SDL_FreeWAV(data);
    if (queued == 0) {
        closeSpeechDevice();
        return 0;
    }
    SDL_PauseAudioDevice(speechDevice, 0);
    return static_cast<double>(queued) / (speechFrameBytes * speechRate) + deviceTailSeconds;
}

void hostStopSound() { closeSpeechDevice(); }
