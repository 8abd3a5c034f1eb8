/*
 * Gives entries their spoken names, from a recording or from espeak-ng, and turns the names on or
 * off for the shelf. Both commands edit entries through changeShelf, which locks, loads, changes
 * and saves in one go. Speech is rendered from the title as spokenTitle returns it, and an empty
 * voice means that the parent named none.
 */
#include "setup/cli/speech_commands.h"

#include <iostream>

#include "setup/cli/answers.h"
#include "setup/core/failure.h"
#include "setup/core/i18n.h"
#include "setup/core/shelf_save.h"
#include "setup/speech/speech.h"

namespace qfsetup {

const char* const voiceHelp =
    N_("Usage: qfsetup voice N FILE\n"
       "       qfsetup voice N [--voice NAME]\n"
       "With FILE: the entry in slot N says its name in your own voice. FILE is a WAV\n"
       "recording (a few seconds; the room plays at most 10), checked as the room loads it.\n"
       "Without FILE: the entry's title is spoken again by espeak-ng, in the voice of your\n"
       "language or the one --voice names (espeak-ng --voices lists them).\n");

const char* const soundHelp =
    N_("Usage: qfsetup sound [on|off]\n"
       "Whether the room says an entry's name when the child rests the pointer on it.\n"
       "off writes SOUND.OFF in the shelf folder; on removes it and speaks the names of\n"
       "entries that have no sound yet. Without on or off: says which it is.\n");

namespace {

// The change works on the shelf in memory; if it refuses, the return comes before saveShelf and
// nothing is saved. The lock is held from loading to saving, so no edit made under the lock in
// between is overwritten.
template <typename Change>
int changeShelf(const std::string& folder, Change change) {
    Result<LockedShelf> locked = lockShelf(folder);
    if (!locked) return fail(locked.why());
    if (const Done changed = change(locked->shelf); !changed) return fail(changed.why());
    const Done saved = saveShelf(locked->shelf, locked->lock);
    return saved ? done : fail(saved.why());
}

}  // namespace

// On failure sound stays as the caller passed it. The result then depends on voice: with none
// named the add goes on (true), with a named one it stops (false).
bool spokenNameFor(const std::string& title, const std::string& voice, std::optional<std::string>& sound) {
    Result<std::string> wav = renderSpeech(spokenTitle(title), voice);
    if (wav) {
        sound = std::move(*wav);
        return true;
    }
    report(voice.empty() ? printed(_("%s; the entry stays silent"), wav.why().c_str()) : wav.why());
    return voice.empty();
}

int voiceCommand(const std::string& folder, const std::vector<std::string>& args) {
    int slot = 0;
    if (args.empty() || !toSlot(args[0], slot)) return usage("voice", _("voice needs a slot number from 1 to 40"));
    std::string file, voice;
    // Starts after the slot. In "3 --voice de", i is 1 at --voice and the ++i takes "de", so the
    // loop does not see it as a file. A second file name ends in the refusal, and a recording
    // whose name starts with - can be given as ./-name.
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--voice") {
            if (i + 1 >= args.size()) return usage("voice", _("--voice needs the name of an espeak-ng voice"));
            voice = args[++i];
        } else if (file.empty() && !args[i].empty() && args[i][0] != '-') {
            file = args[i];
        } else {
            return usage("voice", printed(_("voice does not take %s"), args[i].c_str()));
        }
    }
    if (!file.empty() && !voice.empty()) return usage("voice", _("a recording or --voice, not both"));
    std::string wav;
    // The recording is read before the shelf is locked, so a bad file is refused without touching
    // the shelf. A note can come with a recording that was accepted.
    if (!file.empty()) {
        std::string note;
        Result<std::string> recording = readRecording(file, &note);
        if (!recording) return fail(recording.why());
        wav = std::move(*recording);
        if (!note.empty()) report(note);
    }
    // The return type is written out so that both returns become a Done.
    const int status = changeShelf(folder, [&](Shelf& shelf) -> Done {
        // The title is taken from the shelf just loaded under the lock. The bound keeps the index
        // valid; any slot number still goes on to setEntrySound.
        if (file.empty() && slot <= static_cast<int>(shelf.entries.size())) {
            const Entry& e = shelf.entries[static_cast<size_t>(slot - 1)];
            Result<std::string> spoken = renderSpeech(spokenTitle(e.title), voice);
            if (!spoken) return refuse(spoken.why());
            wav = std::move(*spoken);
        }
        return setEntrySound(shelf, slot, wav);
    });
    if (status == done) {
        std::cout << (file.empty() ? printed(_("slot %d: its title is spoken"), slot)
                                   : printed(_("slot %d: says its name in %s"), slot, file.c_str()))
                  << "\n";
    }
    return status;
}

int soundCommand(const std::string& folder, const std::vector<std::string>& args) {
    if (args.size() > 1 || (args.size() == 1 && args[0] != "on" && args[0] != "off"))
        return usage("sound", _("sound takes on or off"));
    if (args.empty()) {
        // Not translated: these are the words the command itself takes.
        std::cout << (soundIsOn(folder) ? "on" : "off") << "\n";
        return done;
    }
    const bool on = args[0] == "on";
    // Names are spoken and saved before the switch is turned, so if the save fails the switch
    // stays as it was. The notes are printed either way. off leaves the entries alone.
    if (on) {
        std::vector<std::string> notes;
        const int status = changeShelf(folder, [&](Shelf& shelf) {
            speakMissingNames(shelf, "", notes);
            return Done{};
        });
        for (const std::string& note : notes) report(note);
        if (status != done) return status;
    }
    const Done set = setSoundOn(folder, on);
    return set ? done : fail(set.why());
}

}  // namespace qfsetup
