// The one place qfsetup uses SDL: a sound file is checked with the same
// loader the room plays it with, so what qfsetup accepts the room plays.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "setup/core/i18n.h"
#include "setup/speech/speech.h"

namespace qfsetup {

Result<SoundFacts> checkWav(const std::string& bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!stream || !SDL_LoadWAV_RW(stream, 1, &spec, &data, &length))
        return refuse(printed(_("not a WAV file the room can play (%s)"), SDL_GetError()));
    // The peak, measured on the sound as 16-bit mono.
    SDL_AudioStream* convert = SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 1, spec.freq);
    std::vector<int16_t> mono(static_cast<size_t>(length) + 16);  // room for 8-bit sound made 16-bit
    int got = 0;
    if (convert && SDL_AudioStreamPut(convert, data, static_cast<int>(length)) == 0 &&
        SDL_AudioStreamFlush(convert) == 0) {
        got = SDL_AudioStreamGet(convert, mono.data(), static_cast<int>(mono.size() * 2));
    }
    if (convert) SDL_FreeAudioStream(convert);
    SDL_FreeWAV(data);
    const size_t frames = got > 0 ? static_cast<size_t>(got) / 2 : 0;
    if (frames == 0) return refuse(_("a WAV file without any sound in it"));
    int peak = 0;
    for (size_t i = 0; i < frames; ++i) peak = std::max(peak, std::abs(static_cast<int>(mono[i])));
    SoundFacts facts;
    facts.rate = spec.freq;
    facts.channels = spec.channels;
    facts.seconds = static_cast<double>(frames) / spec.freq;
    facts.peak = peak / 32768.0;
    return facts;
}

}  // namespace qfsetup
