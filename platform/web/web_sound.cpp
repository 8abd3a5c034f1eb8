// The bell and the spoken names through the page's Web Audio. The page
// hands in audio(): its AudioContext once a gesture allowed sound, else null.
#include <emscripten.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "platform/host.h"

namespace {

// Also the size of the read buffer in hostPlaySound, so a larger file is turned away whole instead
// of being played cut short.
constexpr long largestSound = 2L << 20;  // a spoken name lasts seconds, not minutes

EM_JS(int, webAudioReady, (), { return Module.audio && Module.audio() ? 1 : 0; });

// The tone ends by its own timer after 0.15 seconds and is not kept in Module.sound, so
// hostStopSound does not cut it off.
EM_JS(void, webBeep, (), {
    var audio = Module.audio && Module.audio();
    if (!audio) return;
    var tone = audio.createOscillator();
    var level = audio.createGain();
    tone.type = "square";
    tone.frequency.value = 800;
    level.gain.value = 0.1;
    tone.connect(level).connect(audio.destination);
    tone.start();
    tone.stop(audio.currentTime + 0.15);
});

// Decoding finishes later, so the sound gets a stop handle at once. The slice is a copy:
// decodeAudioData takes over the buffer it is given, which must not be the program's own memory.
EM_JS(void, webPlay, (const uint8_t* bytes, long length), {
    var audio = Module.audio && Module.audio();
    if (!audio) return;
    if (Module.sound) Module.sound.stop();
    var playing = {source : null, stopped : false};
    playing.stop = function() {
        playing.stopped = true;
        if (playing.source) playing.source.stop();
    };
    Module.sound = playing;
    if (Module.onSound) Module.onSound();
    audio.decodeAudioData(HEAPU8.slice(bytes, bytes + length).buffer)
        .then(
            function(buffer) {
                // Stopped or replaced while still decoding: there was no source to stop then, so
                // the flag keeps it from starting now.
                if (playing.stopped) return;
                playing.source = audio.createBufferSource();
                playing.source.buffer = buffer;
                playing.source.connect(audio.destination);
                playing.source.start();
            },
            function(){});
});

EM_JS(void, webStopPlaying, (), {
    if (Module.sound) Module.sound.stop();
    Module.sound = null;
});

uint32_t little32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// The length in seconds of a RIFF WAVE file's sound, or 0 when it is none.
double wavSeconds(const uint8_t* bytes, long length) {
    if (length < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) return 0;
    uint32_t byteRate = 0;
    long at = 12;
    while (at + 8 <= length) {
        const uint32_t size = little32(bytes + at + 4);
        const long body = at + 8;
        if (std::memcmp(bytes + at, "fmt ", 4) == 0 && size >= 16 && body + 16 <= length) {
            // Bytes per second, at offset 8 of the format chunk; 44 AC 00 00 reads as 44100.
            byteRate = little32(bytes + body + 8);
        } else if (std::memcmp(bytes + at, "data", 4) == 0) {
            if (byteRate == 0) return 0;
            const long available = length - body;
            // The header may promise more than was read, so the smaller count holds: 88200 bytes
            // at 44100 a second last 2 seconds.
            const double dataBytes = size < static_cast<uint32_t>(available) ? size : available;
            return dataBytes / byteRate;
        }
        // Chunks are padded to an even length: a body of 5 bytes moves on by 6.
        at = body + static_cast<long>(size) + static_cast<long>(size & 1u);
    }
    return 0;
}

}  // namespace

void hostBell() { webBeep(); }

// Returns the playing time in seconds, taken from the file's header because decoding has not
// finished by then; 0 means nothing was started.
double hostPlaySound(const char* path) {
    struct stat info;
    if (!webAudioReady() || stat(path, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > largestSound) return 0;
    static uint8_t bytes[largestSound];
    FILE* file = std::fopen(path, "rb");
    if (!file) return 0;
    const long length = static_cast<long>(std::fread(bytes, 1, sizeof bytes, file));
    std::fclose(file);
    const double seconds = wavSeconds(bytes, length);
    if (seconds <= 0) return 0;
    webPlay(bytes, length);
    return seconds;
}

void hostStopSound() { webStopPlaying(); }
