/*
 * Turns entry titles into spoken WAV sounds with espeak-ng and checks sounds that come from
 * elsewhere. renderSpeech starts the engine, picks a voice, lets a callback gather the samples and
 * wraps them in a WAV header. Sounds for entries are held in Entry::sound in memory; the only file
 * this code creates or removes is the one that switches sound off. checkSoundPath guards the
 * functions that give an entry a sound, and checkWav judges recordings as well as sounds already
 * on the shelf.
 */
#include "setup/speech/speech.h"

#include <espeak-ng/speak_lib.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "setup/core/failure.h"
#include "setup/core/file_bytes.h"
#include "setup/core/i18n.h"
#include "setup/core/shelf.h"

namespace qfsetup {

namespace {

// A little slower than espeak-ng's usual 175 words a minute: the listeners
// are small children.
constexpr int speakingRate = 150;

// Points at renderSpeech's own buffer while a synthesis runs and is null at other times, so a
// callback outside that span drops its samples. This shared pointer allows one renderSpeech at a
// time.
std::vector<int16_t>* collected = nullptr;

// espeak-ng calls this repeatedly with pieces of the sound, and may pass null samples to mark the
// end. Returning 0 tells it to go on; 1 would stop the synthesis.
int collect(short* samples, int count, espeak_EVENT*) {
    if (collected && samples && count > 0) collected->insert(collected->end(), samples, samples + count);
    return 0;
}

// espeak-ng keeps one engine per process; it is started once.
int engineRate() {
    // The result is kept even when the start failed, so a later call returns the same non-positive
    // rate and does not try again. On success the value is the sample rate in Hz that goes into
    // the WAV header.
    static const int rate = [] {
        const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (r > 0) espeak_SetSynthCallback(collect);
        return r;
    }();
    return rate;
}

bool languageHasVoice(const std::string& language) {
    espeak_VOICE spec{};
    spec.languages = language.c_str();
    const espeak_VOICE** voices = espeak_ListVoices(&spec);
    return voices && voices[0];
}

// A voice given by name is used or refused, with no fallback. With an empty name, a locale of
// de_AT gives the tries de-at, de and en, in that order.
Done chooseVoice(const std::string& voice) {
    if (!voice.empty()) {
        if (espeak_SetVoiceByName(voice.c_str()) == EE_OK) return {};
        return refuse(printed(_("espeak-ng has no voice %s (espeak-ng --voices lists them)"), voice.c_str()));
    }
    // The locale's language with its country, then without, then English.
    std::string language = voiceForLocale(parentsLocale());
    std::vector<std::string> tries = {language};
    if (language.find('-') != std::string::npos) tries.push_back(language.substr(0, language.find('-')));
    tries.push_back("en");
    for (const std::string& t : tries) {
        if (!languageHasVoice(t)) continue;
        espeak_VOICE spec{};
        spec.languages = t.c_str();
        if (espeak_SetVoiceByProperties(&spec) == EE_OK) return {};
    }
    return refuse(printed(_("espeak-ng has no voice for %s nor English"), language.c_str()));
}

// Appends the lowest bytes of value, least significant first, as WAV requires on any machine:
// 0x1234 in 2 bytes becomes 34 12.
void putLittle(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string wavBytes(const std::vector<int16_t>& samples, int rate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size counts what follows this field: 36 bytes of remaining header plus the samples.
    // For 22050 samples, dataBytes is 44100, this field is 44136 and the whole string has 44144
    // bytes.
    putLittle(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLittle(out, 16, 4);
    putLittle(out, 1, 2);  // PCM
    putLittle(out, 1, 2);  // mono
    putLittle(out, static_cast<uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame, then bits per sample. All three follow from 16-bit
    // mono, so they must change together with the channel count above.
    putLittle(out, static_cast<uint32_t>(rate) * 2, 4);
    putLittle(out, 2, 2);
    putLittle(out, 16, 2);
    out += "data";
    putLittle(out, dataBytes, 4);
    for (const int16_t s : samples) putLittle(out, static_cast<uint16_t>(s), 2);
    return out;
}

}  // namespace

std::string spokenTitle(const std::string& titleToken) {
    std::string text = titleToken;
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

std::string voiceForLocale(const std::string& locale) {
    // The charset and modifier are cut off first, so C.UTF-8 also counts as C. Without a dot or @
    // the whole name is kept.
    std::string name = locale.substr(0, locale.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return "en";
    std::string out;
    for (const char c : name) {
        if (c == '_') {
            out += '-';
        } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            out += static_cast<char>(c | 0x20);
        } else {
            // Any other character, such as the digits in es_419, gives up on the whole name
            // instead of passing on a partial language.
            return "en";
        }
    }
    return out;
}

std::string parentsLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to an empty string counts as unset, and the next one is asked.
        if (value && *value) return value;
    }
    return "";
}

Result<std::string> renderSpeech(const std::string& text, const std::string& voice) {
    const int rate = engineRate();
    if (rate <= 0) return refuse(_("espeak-ng could not start (is espeak-ng-data installed?)"));
    if (const Done chosen = chooseVoice(voice); !chosen) return refuse(chosen.why());
    espeak_SetParameter(espeakRATE, speakingRate, 0);
    std::vector<int16_t> samples;
    collected = &samples;
    const espeak_ERROR result =
        espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    espeak_Synchronize();
    // Cleared before samples goes out of scope, after espeak_Synchronize has waited for the speech
    // to finish, so that no callback writes into a dead buffer.
    collected = nullptr;
    if (result != EE_OK || samples.empty())
        return refuse(printed(_("espeak-ng made no sound of \"%s\""), text.c_str()));
    return wavBytes(samples, rate);
}

Result<std::string> readRecording(const std::string& file, std::string* note) {
    std::string wav;
    if (!readWholeFile(file, wav)) return refuse(printed(_("cannot read %s"), file.c_str()));
    const Result<SoundFacts> facts = checkWav(wav);
    if (!facts) return refuse(file + ": " + facts.why());
    // A long recording is still accepted and returned whole. note may be null, and is left
    // untouched when the length is within the limit.
    if (note && facts->seconds > longestSoundSeconds)
        *note = printed(_("%s lasts %.0f s; the room plays only its first %.0f"), file.c_str(), facts->seconds,
                        longestSoundSeconds);
    return wav;
}

Done checkSoundPath(const std::string& iconFile) {
    const std::string path = soundFileFor(iconFile);
    if (iconFile.empty() || iconFile == "*") return refuse(_("it has no icon file to put a sound beside"));
    // The added slashes make ".." match only as a whole path part: ../KITE.WAV is refused, while
    // A..B/KITE.WAV passes.
    if (path[0] == '/' || ("/" + path + "/").find("/../") != std::string::npos)
        return refuse(printed(_("its icon %s lies outside the shelf folder; give it an icon of its own first"),
                              iconFile.c_str()));
    return {};
}

Done setEntrySound(Shelf& shelf, int slot, const std::string& wav) {
    if (slot < 1 || slot > static_cast<int>(shelf.entries.size()))
        return refuse(printed(_("there is no entry in slot %d"), slot));
    Entry& e = shelf.entries[static_cast<size_t>(slot - 1)];
    if (const Done beside = checkSoundPath(e.iconFile); !beside)
        return refuse(printed(_("slot %d: %s"), slot, beside.why().c_str()));
    if (const Result<SoundFacts> facts = checkWav(wav); !facts) return refuse(facts.why());
    e.sound = wav;
    return {};
}

void speakMissingNames(Shelf& shelf, const std::string& voice, std::vector<std::string>& notes) {
    for (size_t i = 0; i < shelf.entries.size(); ++i) {
        Entry& e = shelf.entries[i];
        const std::string slot = "slot " + std::to_string(i + 1) + ": ";
        if (e.isWayOut() || !checkSoundPath(e.iconFile)) continue;
        struct stat st {};
        // Whatever already has the sound's name in the shelf folder is kept, so a parent's
        // recording is not replaced by speech. One failed title becomes a note and the loop goes
        // on.
        if (stat((shelf.folder + "/" + soundFileFor(e.iconFile)).c_str(), &st) == 0) continue;
        Result<std::string> wav = renderSpeech(spokenTitle(e.title), voice);
        if (wav)
            e.sound = std::move(*wav);
        else
            notes.push_back(slot + wav.why());
    }
}

void checkSound(const Entry& entry, const std::string& shelfFolder, std::vector<Problem>& problems) {
    if (!checkSoundPath(entry.iconFile)) return;
    const std::string name = soundFileFor(entry.iconFile);
    // A sound held in memory takes precedence over the file on disk, which is then not looked at.
    std::string bytes = entry.sound ? *entry.sound : std::string();
    if (!entry.sound) {
        struct stat st {};
        const std::string path = shelfFolder + "/" + name;
        if (stat(path.c_str(), &st) != 0) return;
        if (!S_ISREG(st.st_mode) || !readWholeFile(path, bytes)) {
            problems.push_back({entry.line, "sound " + name + " cannot be read: the entry is silent"});
            return;
        }
    }
    if (const Result<SoundFacts> facts = checkWav(bytes); !facts)
        problems.push_back({entry.line, "sound " + name + " is " + facts.why() + ": the entry is silent"});
}

bool soundIsOn(const std::string& shelfFolder) {
    struct stat st {};
    return stat((shelfFolder + "/" + soundOffFileName).c_str(), &st) != 0;
}

Done setSoundOn(const std::string& shelfFolder, bool on) {
    const std::string path = shelfFolder + "/" + soundOffFileName;
    if (on) {
        // Switching on when the file is already gone counts as success. Switching off is
        // repeatable too, since open accepts an existing file.
        if (unlink(path.c_str()) == 0 || errno == ENOENT) return {};
        return refuse(cannot(N_("cannot remove %s"), path));
    }
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return refuse(cannot(N_("cannot write %s"), path));
    close(fd);
    return {};
}

}  // namespace qfsetup
