// Spoken names: each entry's title as speech, in a WAV file beside its icon
// (ICONS/KITE.ICO -> ICONS/KITE.WAV), which the room plays when a child
// rests the pointer on the entry. A parent may put a recording of their own
// there instead. SOUND.OFF in the shelf folder keeps the room silent.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "setup/core/result.h"
#include "setup/core/shelf.h"
#include "shelf/file_names.h"

namespace qfsetup {

constexpr const char* soundOffFileName = "SOUND.OFF";
// The room plays no more of a sound than this.
constexpr double longestSoundSeconds = 10.0;

using ::soundFileFor;  // shelf/file_names.h
// The spoken form of a title token: '_' back to spaces.
std::string spokenTitle(const std::string& titleToken);

// The espeak-ng language for a locale name ("de_DE.UTF-8" -> "de-de");
// "en" for C, POSIX and an empty one.
std::string voiceForLocale(const std::string& locale);
// The parent's locale for messages: LC_ALL, else LC_MESSAGES, else LANG.
std::string parentsLocale();

// Speaks text with espeak-ng into WAV bytes (16-bit mono). voice: an
// espeak-ng voice name (en-us, de, fr...); empty: the parent's locale.
Result<std::string> renderSpeech(const std::string& text, const std::string& voice);

struct SoundFacts {
    double seconds = 0;
    int rate = 0;
    int channels = 0;
    double peak = 0;  // the loudest sample, 0-1 of full scale
};
// Checks that bytes are a WAV file the room can play (SDL's own loader),
// with at least one sample, and describes it.
Result<SoundFacts> checkWav(const std::string& bytes);

// Reads a parent's own recording and checks it as checkWav does; a refusal
// names the file. One the room cuts short leaves a warning in *note.
Result<std::string> readRecording(const std::string& file, std::string* note);

// Done when a sound file may be written beside this icon path: inside the
// shelf folder; refused with the reason otherwise.
Done checkSoundPath(const std::string& iconFile);
// Gives the entry in slot (from 1) the sound wav, which must be a WAV the
// room can play; a refused one leaves the shelf unchanged.
Done setEntrySound(Shelf& shelf, int slot, const std::string& wav);
// Speaks the title of every entry without a sound file in the shelf folder.
// A message for each entry that could not be spoken goes to notes.
void speakMissingNames(Shelf& shelf, const std::string& voice, std::vector<std::string>& notes);

// Adds a problem when the entry's sound file is there but the room cannot
// play it. A missing one is no problem: the entry is silent.
void checkSound(const Entry& entry, const std::string& shelfFolder, std::vector<Problem>& problems);

// Whether the room speaks on this shelf, and the switch.
bool soundIsOn(const std::string& shelfFolder);
Done setSoundOn(const std::string& shelfFolder, bool on);

}  // namespace qfsetup
