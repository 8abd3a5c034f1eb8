/*
 * Holds one child's shelf in memory while a parent changes it, and writes it back on request. open
 * fills a State from the folder, the edit actions change that State through the qfsetup core, and
 * save speaks the names that are due, writes the list, then the door settings and the two
 * switches. Sources, voices and door wishes sit in vectors parallel to the shelf's entries, so
 * whatever adds, drops or moves an entry must do the same to all three. Callers count places from
 * 0, the core counts slots from 1. Free functions near the end list the children and accounts to
 * choose from.
 */
#include "setup/window/editor_state.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "scenery/shelf.h"
#include "setup/core/door_home.h"
#include "setup/core/failure.h"
#include "setup/core/file_bytes.h"
#include "setup/core/i18n.h"
#include "setup/programs/door_kinds.h"
#include "setup/programs/full_screen.h"
#include "setup/qfsetup_core.h"
#include "setup/speech/speech.h"

namespace editor {
namespace {

// What an entry will say, kept beside it. Its sound holds for the title
// it was made for; a new title is spoken anew at Save, and going back to
// the old title gives the old sound back.
struct Spoken {
    // An unset optional compares unequal to every string, even an empty title, so voiceOf takes
    // the entry as due for the computer's voice.
    std::optional<std::string> forTitle;  // unset: speak the title anew
    std::optional<std::string> sound;     // unset: the file beside the icon
    Voice made = Voice::asSaved;          // what sound (or that file) is
    std::string recording;                // the file an own recording came from
};

}  // namespace

// Index i means the same entry in shelf.entries, sources, voices and doors. saved may differ in
// length and order until the next save, so it is compared as a whole and not by index.
struct Editor::State {
    qfsetup::Shelf shelf;
    std::vector<qfsetup::Entry> saved;                // the entries as last read or written
    std::vector<std::string> sources;                 // original picture of each entry, may be empty
    std::vector<Spoken> voices;                       // beside each entry
    // Keyed by title alone, so two entries with the same title share one rendering, and save
    // reuses what spokenName has already produced.
    std::map<std::string, std::string> spokenTitles;  // title token -> WAV, made this session
    bool soundOn = true;
    bool savedSoundOn = true;
    // The door home: for the whole shelf, and what a parent asked for each
    // entry (unset: as it is), written at Save.
    bool doorOn = true;
    bool savedDoorOn = true;
    // A wish may equal what is already stored; unsaved and save compare the two, so such a wish
    // neither counts as a change nor causes a write.
    struct DoorWish {
        std::optional<bool> on;
        std::optional<DoorCorner> corner;
    };
    std::vector<DoorWish> doors;
    // Read once, when first wanted.
    mutable std::optional<qfsetup::IconSearch> search;
    // Filled through const methods, hence mutable. It stays for the life of the Editor, across
    // several calls of open.
    mutable std::optional<std::vector<qfsetup::DesktopProgram>> programs;
    RoomFrame frame;
    // Set by the actions that change which entries there are, their order or their icons; render
    // clears it.
    bool frameStale = true;
};

Editor::Editor() : st(std::make_unique<State>()) {}
Editor::~Editor() = default;

const qfsetup::IconSearch& Editor::iconSearch() const {
    if (!st->search) st->search = qfsetup::defaultIconSearch();
    return *st->search;
}

const std::vector<qfsetup::DesktopProgram>& Editor::desktopPrograms() const {
    if (!st->programs) st->programs = qfsetup::installedPrograms();
    return *st->programs;
}

namespace {

// Leaves the entry's sound out: those bytes are filled in only while save runs, and unsaved looks
// for voice changes separately.
bool sameEntry(const qfsetup::Entry& a, const qfsetup::Entry& b) {
    return a.folder == b.folder && a.program == b.program && a.password == b.password && a.title == b.title &&
           a.iconFile == b.iconFile && a.command == b.command && a.icon == b.icon;
}

// The picture an entry read from disk was made from, as far as the
// desktop entries of this machine still tell.
}  // namespace

std::string Editor::guessSource(const qfsetup::Entry& entry) const {
    // An entry without a command line has nothing to match against the argv of a desktop entry.
    if (entry.command.empty()) return "";
    // The whole argv must match, so the same program with one more argument finds no picture. The
    // first match that names an icon decides, even if that icon cannot be found.
    for (const qfsetup::DesktopProgram& p : desktopPrograms())
        if (p.argv == entry.command && !p.iconName.empty()) return qfsetup::findIconSource(p.iconName, iconSearch());
    return "";
}

namespace {

// The command line's advice names its option; the window has a field.
Result windowWords(Result r) {
    // Built from the same translated phrase the core's message is expected to hold. "Too long
    // (give a shorter one with --title)" becomes "Too long"; a message without the phrase passes
    // through unchanged.
    const std::string option = std::string(" (") + _("give a shorter one with --title") + ")";
    const size_t at = r.find(option);
    if (at != std::string::npos) r.erase(at, option.size());
    return r;
}

}  // namespace

// The gate for the vector accesses below: the private helpers that take an index do not check it
// again, so a public action has to call this first.
bool Editor::validIndex(int index) const { return index >= 0 && index < count(); }

namespace {

// Marks the sound on disk as belonging to the title just read. Without forTitle, every entry would
// be spoken anew after a mere open.
Spoken asRead(const qfsetup::Entry& e) {
    Spoken v;
    v.forTitle = e.title;
    return v;
}

// Why an entry can have no spoken name; empty when it can.
std::string voiceProblem(const qfsetup::Entry& e) {
    // Tested before the sound path, so the way out gets its own message whatever its icon file is
    // called.
    if (e.isWayOut()) return _("The grown-ups' way out says nothing.");
    std::string problem = qfsetup::checkSoundPath(e.iconFile).why();
    if (!problem.empty()) problem = printed(_("It cannot say its name: %s."), problem.c_str());
    return problem;
}

}  // namespace

std::string Editor::savedSoundPath(const std::string& iconFile) const {
    const std::string name = qfsetup::soundFileFor(iconFile);
    // An absolute name is used as it stands; any other is taken relative to the shelf's folder,
    // not to the working directory.
    return name[0] == '/' ? name : st->shelf.folder + "/" + name;
}

bool Editor::hasSavedSound(const qfsetup::Entry& e) const {
    struct stat info {};
    // Only a regular file counts, reached through a symbolic link or not. A directory of that
    // name, or a failing stat, means there is no sound.
    return stat(savedSoundPath(e.iconFile).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The order of the tests matters: an entry that can have no sound is silent whatever was chosen
// for it, then a changed title outweighs any sound made for the old one, and only then does the
// existing sound count. The index must be valid.
Voice Editor::voiceOf(int index) const {
    const State& s = *st;
    const qfsetup::Entry& e = s.shelf.entries[static_cast<size_t>(index)];
    const Spoken& v = s.voices[static_cast<size_t>(index)];
    if (!voiceProblem(e).empty()) return Voice::silent;
    // With a recording made for "Chess", the title "Go" gives the computer's voice; setting
    // "Chess" again gives the recording back, since it was never dropped.
    if (v.forTitle != e.title) return Voice::computer;
    if (v.sound || hasSavedSound(e)) return v.made;
    // Names coming on speak the silent ones, as `qfsetup sound on` does.
    return s.soundOn && !s.savedSoundOn ? Voice::computer : Voice::silent;
}

bool Editor::speak(const std::string& titleToken, std::string& wav, std::string& error) {
    State& s = *st;
    const auto known = s.spokenTitles.find(titleToken);
    if (known != s.spokenTitles.end()) {
        wav = known->second;
        return true;
    }
    const qfsetup::Result<std::string> spoken = qfsetup::renderSpeech(qfsetup::spokenTitle(titleToken), "");
    // A failure is not remembered, so the next call for this title tries again; wav is left
    // untouched.
    if (!spoken) {
        error = spoken.why();
        return false;
    }
    wav = *spoken;
    s.spokenTitles[titleToken] = wav;
    return true;
}

Result Editor::open(const std::string& folder) {
    State& s = *st;
    qfsetup::Result<qfsetup::Shelf> shelf = qfsetup::loadShelf(folder);
    // Nothing has been changed yet, so after a failed open the shelf edited before is still there
    // in full.
    if (!shelf) return shelf.why();
    s.shelf = std::move(*shelf);
    s.saved = s.shelf.entries;
    s.sources.clear();
    s.voices.clear();
    // assign, not resize: wishes made for the shelf opened before must not carry over to this one.
    s.doors.assign(s.shelf.entries.size(), State::DoorWish{});
    for (const qfsetup::Entry& e : s.shelf.entries) {
        s.sources.push_back(guessSource(e));
        s.voices.push_back(asRead(e));
    }
    s.spokenTitles.clear();
    // The current and the saved switch start out equal, so a shelf just opened does not count as
    // changed.
    s.soundOn = s.savedSoundOn = qfsetup::soundIsOn(folder);
    s.doorOn = s.savedDoorOn = qfsetup::shelfDoorOn(folder);
    s.frameStale = true;
    return "";
}

const std::string& Editor::folder() const { return st->shelf.folder; }

int Editor::count() const { return static_cast<int>(st->shelf.entries.size()); }

std::optional<PlaceView> Editor::place(int index) const {
    if (!validIndex(index)) return std::nullopt;
    const State& s = *st;
    const qfsetup::Entry& e = s.shelf.entries[static_cast<size_t>(index)];
    PlaceView v;
    v.title = e.title;
    std::replace(v.title.begin(), v.title.end(), '_', ' ');
    // An entry without a command line is shown by its folder and program instead, joined by a
    // slash.
    v.command = e.command.empty() ? e.folder + "/" + e.program : qfsetup::commandText(e.command);
    v.hasPassword = e.hasPassword();
    v.isWayOut = e.isWayOut();
    if (e.icon) v.icon = e.icon->pixels;
    v.iconSource = s.sources[static_cast<size_t>(index)];
    // The comparison needs the original as a file, so it is made only for an absolute path and an
    // icon that was loaded; otherwise the flag stays false.
    if (e.icon && !v.iconSource.empty() && v.iconSource[0] == '/')
        v.iconKeepsTooLittle = qfsetup::keepsTooLittle(v.iconSource, *e.icon);
    v.voice = voiceOf(index);
    v.recording = s.voices[static_cast<size_t>(index)].recording;
    v.voiceProblem = voiceProblem(e);
    const State::DoorWish& door = s.doors[static_cast<size_t>(index)];
    // A wish not yet saved wins over the stored setting. The way out shows no door whatever is
    // stored, and its corner keeps the default.
    v.doorOn = !e.isWayOut() && (door.on ? *door.on : savedEntryDoor(index));
    if (!e.isWayOut()) v.doorCorner = door.corner ? *door.corner : qfsetup::entryDoorCornerOf(s.shelf, e);
    return v;
}

bool Editor::hasWayOut() const {
    const auto& entries = st->shelf.entries;
    return std::any_of(entries.begin(), entries.end(), [](const qfsetup::Entry& e) { return e.isWayOut(); });
}

Result Editor::add(const Program& program, int index, int* placed) {
    State& s = *st;
    qfsetup::NewEntry entry;
    std::string source;
    if (!program.desktopId.empty()) {
        const qfsetup::Result<qfsetup::DesktopProgram> desktop = qfsetup::findDesktopEntry(program.desktopId);
        if (!desktop) return desktop.why();
        qfsetup::Result<qfsetup::NewEntry> made = qfsetup::entryFromDesktop(*desktop, iconSearch());
        if (!made) return made.why();
        entry = std::move(*made);
        if (!desktop->iconName.empty()) source = qfsetup::findIconSource(desktop->iconName, iconSearch());
    } else {
        qfsetup::Result<qfsetup::NewEntry> made = qfsetup::entryFromCommand(program.commandLine, iconSearch());
        if (!made) return made.why();
        entry = std::move(*made);
        if (!entry.command.empty()) source = qfsetup::findIconSource(entry.command[0], iconSearch());
    }
    if (!program.title.empty()) entry.title = program.title;
    // The core counts slots from 1 and takes 0 as "append". With five entries, index 2 becomes
    // slot 3, while index 9 or -1 becomes 0.
    const int slot = validIndex(index) ? index + 1 : 0;
    const Result r = qfsetup::addEntry(s.shelf, entry, slot).why();
    if (!r.empty()) return windowWords(r);
    // count() already includes the new entry here: appending to five entries gives 6 - 1 = 5, the
    // new last place. The three vectors below must grow at this same place.
    const int at = slot == 0 ? count() - 1 : index;
    s.sources.insert(s.sources.begin() + at, source);
    // With no title set, the new entry is due to be spoken at the next save.
    s.voices.insert(s.voices.begin() + at, Spoken{});
    s.doors.insert(s.doors.begin() + at, State::DoorWish{});
    if (placed) *placed = at;
    s.frameStale = true;
    return "";
}

Result Editor::addWayOut(const std::string& password, int* placed) {
    State& s = *st;
    // Slot 0 appends, which is why the vectors below are simply extended at their ends.
    const Result r = qfsetup::addWayOut(s.shelf, password, 0).why();
    if (!r.empty()) return r;
    s.sources.emplace_back();
    s.voices.push_back(asRead(s.shelf.entries.back()));
    s.doors.emplace_back();
    if (placed) *placed = count() - 1;
    s.frameStale = true;
    return "";
}

Result Editor::remove(int index) {
    State& s = *st;
    if (!validIndex(index)) return _("There is no program in that slot.");
    // The core goes first: if it refuses, the three vectors have not been touched and still match
    // the entries.
    const Result r = qfsetup::removeEntry(s.shelf, index + 1).why();
    if (!r.empty()) return r;
    s.sources.erase(s.sources.begin() + index);
    s.voices.erase(s.voices.begin() + index);
    s.doors.erase(s.doors.begin() + index);
    s.frameStale = true;
    return "";
}

Result Editor::move(int from, int to, int* placed) {
    State& s = *st;
    if (!validIndex(from)) return _("There is no program in that slot.");
    // The check on from also ensures at least one entry, so the upper bound cannot fall below 0.
    // With five entries, a wish for place 99 becomes 4.
    to = std::clamp(to, 0, count() - 1);
    // Set before the move is tried, so on a refusal the caller still learns where the entry is.
    if (placed) *placed = from;
    if (to == from) return "";
    const Result r = qfsetup::moveEntry(s.shelf, from + 1, to + 1).why();
    if (!r.empty()) return r;
    std::string source = std::move(s.sources[static_cast<size_t>(from)]);
    // to is the place after the move, so it fits the shortened vector without adjustment. Moving A
    // from 0 to 2 in A B C D leaves B C D, then gives B C A D.
    s.sources.erase(s.sources.begin() + from);
    s.sources.insert(s.sources.begin() + to, std::move(source));
    Spoken voice = std::move(s.voices[static_cast<size_t>(from)]);
    s.voices.erase(s.voices.begin() + from);
    s.voices.insert(s.voices.begin() + to, std::move(voice));
    const State::DoorWish door = s.doors[static_cast<size_t>(from)];
    s.doors.erase(s.doors.begin() + from);
    s.doors.insert(s.doors.begin() + to, door);
    if (placed) *placed = to;
    s.frameStale = true;
    return "";
}

Result Editor::setTitle(int index, const std::string& title) {
    if (!validIndex(index)) return _("There is no program in that slot.");
    // The voice needs no update here: forTitle keeps the old title, and the mismatch alone makes
    // the name due to be spoken.
    return windowWords(qfsetup::setTitle(st->shelf, index + 1, title).why());
}

Result Editor::setPassword(int index, const std::string& word) {
    if (!validIndex(index)) return _("There is no program in that slot.");
    return qfsetup::setPassword(st->shelf, index + 1, word).why();
}

Result Editor::checkPassword(const std::string& word) { return qfsetup::checkPassword(word).why(); }

Result Editor::setIcon(int index, const std::string& imageOrIconName) {
    State& s = *st;
    if (!validIndex(index)) return _("There is no program in that slot.");
    std::string path = imageOrIconName;
    struct stat info {};
    // A word without a slash is looked up as an icon name, even if a file of that name lies in the
    // working directory. A path that does not exist goes through the same search before it is
    // given up.
    if (path.find('/') == std::string::npos || stat(path.c_str(), &info) != 0) {
        path = qfsetup::findIconSource(imageOrIconName, iconSearch());
        if (path.empty()) return printed(_("No picture called %s was found."), imageOrIconName.c_str());
    }
    const qfsetup::Result<qfsetup::ConvertedIcon> converted = qfsetup::convertImage(path);
    if (!converted) return converted.why();
    // The entry changes first and the source after it, so a refused icon leaves the old original
    // on show.
    const Result r = newIcon(index, converted->icon.pixels);
    if (!r.empty()) return r;
    s.sources[static_cast<size_t>(index)] =
        imageOrIconName.find('/') == std::string::npos ? qfsetup::findIconSource(imageOrIconName, iconSearch()) : path;
    return "";
}

Result Editor::setRoomPicture(int index, int picture) {
    if (!validIndex(index)) return _("There is no program in that slot.");
    const std::vector<qfsetup::ShelfIcon> pictures = qfsetup::roomPictures();
    if (picture < 0 || picture >= static_cast<int>(pictures.size())) return _("There is no such picture.");
    const Result r = newIcon(index, pictures[static_cast<size_t>(picture)].pixels);
    // Drawn for the room: there is no original to show.
    if (r.empty()) st->sources[static_cast<size_t>(index)].clear();
    return r;
}

// Shared by setIcon and setRoomPicture, which have checked the index and set the source themselves
// afterwards.
Result Editor::newIcon(int index, const IconPixels& pixels) {
    State& s = *st;
    qfsetup::ShelfIcon icon;
    icon.pixels = pixels;
    qfsetup::Entry& e = s.shelf.entries[static_cast<size_t>(index)];
    // A copy, because setIcon may give the entry another icon file, and the old name is needed to
    // find its sound.
    const std::string oldIcon = e.iconFile;
    const Result r = qfsetup::setIcon(s.shelf, index + 1, icon).why();
    if (!r.empty()) return r;
    // A hand-written entry gets an icon file of its own: its sound goes along.
    Spoken& v = s.voices[static_cast<size_t>(index)];
    // The sound's path follows from the icon's, so a new icon file would leave the old sound
    // behind. Its bytes become a pending sound, which save writes beside the new icon. This is
    // skipped if the title has changed, as the name is spoken anew then, or if a pending sound
    // exists already.
    std::string bytes;
    if (e.iconFile != oldIcon && v.forTitle == e.title && !v.sound &&
        qfsetup::readWholeFile(savedSoundPath(oldIcon), bytes))
        v.sound = bytes;
    s.frameStale = true;
    return "";
}

Result Editor::spokenName(int index, std::string& wav) {
    State& s = *st;
    if (!validIndex(index)) return _("There is no program in that slot.");
    const qfsetup::Entry& e = s.shelf.entries[static_cast<size_t>(index)];
    const Spoken& v = s.voices[static_cast<size_t>(index)];
    const std::string problem = voiceProblem(e);
    if (!problem.empty()) return problem;
    std::string error;
    // Goes by voiceOf, as save does, so what the parent hears now is what Save would give the
    // entry.
    switch (voiceOf(index)) {
        case Voice::computer: return speak(e.title, wav, error) ? "" : error;
        case Voice::silent: return _("It has no spoken name yet.");
        default:
            // Covers both asSaved and own. A pending sound comes before the file, which still
            // holds the previous one until save; after save the bytes are dropped and the file is
            // read.
            if (v.sound) {
                wav = *v.sound;
                return "";
            }
            return qfsetup::readWholeFile(savedSoundPath(e.iconFile), wav)
                       ? ""
                       : "cannot read " + qfsetup::soundFileFor(e.iconFile);
    }
}

Result Editor::setRecording(int index, const std::string& file, std::string* note) {
    State& s = *st;
    if (!validIndex(index)) return _("There is no program in that slot.");
    const qfsetup::Entry& e = s.shelf.entries[static_cast<size_t>(index)];
    const std::string problem = voiceProblem(e);
    if (!problem.empty()) return problem;
    qfsetup::Result<std::string> wav = qfsetup::readRecording(file, note);
    if (!wav) return wav.why();
    Spoken& v = s.voices[static_cast<size_t>(index)];
    // Ties the recording to the present title. The bytes are kept in memory, so a later change to
    // the chosen file does not reach the shelf.
    v.forTitle = e.title;
    v.sound = std::move(*wav);
    v.made = Voice::own;
    v.recording = file;
    return "";
}

Result Editor::speakTitle(int index) {
    State& s = *st;
    if (!validIndex(index)) return _("There is no program in that slot.");
    const std::string problem = voiceProblem(s.shelf.entries[static_cast<size_t>(index)]);
    if (!problem.empty()) return problem;
    // A fresh Spoken drops the recording and the title it held for, so unsaved reports a change
    // even though the title is the same.
    s.voices[static_cast<size_t>(index)] = Spoken{};
    return "";
}

bool Editor::soundOn() const { return st->soundOn; }
void Editor::setSoundOn(bool on) { st->soundOn = on; }

bool Editor::doorOn() const { return st->doorOn; }
void Editor::setDoorOn(bool on) { st->doorOn = on; }

// Asks for the stored setting, ignoring any pending wish. The index must be valid.
bool Editor::savedEntryDoor(int index) const {
    return qfsetup::entryDoorOn(st->shelf, st->shelf.entries[static_cast<size_t>(index)]);
}

Result Editor::setEntryDoor(int index, bool on) {
    if (!validIndex(index)) return _("There is no program in that slot.");
    if (st->shelf.entries[static_cast<size_t>(index)].isWayOut()) return _("The grown-ups' way out has no door home.");
    st->doors[static_cast<size_t>(index)].on = on;
    return "";
}

Result Editor::setEntryDoorCorner(int index, DoorCorner corner) {
    if (!validIndex(index)) return _("There is no program in that slot.");
    if (st->shelf.entries[static_cast<size_t>(index)].isWayOut()) return _("The grown-ups' way out has no door home.");
    st->doors[static_cast<size_t>(index)].corner = corner;
    return "";
}

std::vector<std::string> Editor::problems() const {
    const State& s = *st;
    // A recording chosen but not yet saved is checked in place of the file.
    std::optional<qfsetup::Shelf> pending;
    for (size_t i = 0; i < s.voices.size(); ++i) {
        const Spoken& v = s.voices[i];
        if (!v.sound || v.forTitle != s.shelf.entries[i].title) continue;
        // The shelf is copied at the first pending sound and then reused, so the checks see the
        // new bytes while the entries being edited stay free of them.
        if (!pending) pending = s.shelf;
        pending->entries[i].sound = v.sound;
    }
    std::vector<std::string> texts;
    for (const qfsetup::Problem& p : qfsetup::checkShelf(pending ? *pending : s.shelf))
        texts.push_back(qfsetup::describe(p));
    return texts;
}

RoomFrame Editor::render() {
    State& s = *st;
    if (!s.frameStale) return s.frame;
    qfsetup::PreviewOptions options;
    options.roomWhenEmpty = true;
    qfsetup::Result<qfsetup::PreviewFrame> frame = qfsetup::renderPreview(s.shelf, options);
    if (frame && frame->pixels.size() == static_cast<size_t>(roomWidth * roomHeight))
        s.frame = std::move(frame->pixels);
    else {
        qfsetup::report("the room could not be drawn: " + frame.why());
        s.frame.assign(static_cast<size_t>(roomWidth * roomHeight), 0);
    }
    // Cleared after a failed drawing too: the blank frame is handed out until the next change, and
    // the failure is reported once instead of at every call.
    s.frameStale = false;
    return s.frame;
}

std::vector<Installed> Editor::installed() {
    std::vector<Installed> list;
    for (const qfsetup::DesktopProgram& p : desktopPrograms()) {
        Installed i;
        i.id = p.id;
        i.name = p.name;
        i.command = qfsetup::commandText(p.argv);
        i.iconName = p.iconName;
        i.genericName = p.genericName;
        i.keywords = p.keywords;
        i.forChildren = forChildren(p.categories);
        const qfsetup::DoorKind door = qfsetup::doorKind(p);
        i.opensDoors = door != qfsetup::DoorKind::none;
        i.door = qfsetup::doorWords(door);
        list.push_back(std::move(i));
    }
    return list;
}

int Editor::find(const Program& program) const {
    std::vector<std::string> argv;
    if (!program.desktopId.empty()) {
        const qfsetup::Result<qfsetup::DesktopProgram> desktop = qfsetup::findDesktopEntry(program.desktopId);
        if (!desktop) return -1;
        // As add writes it: with the program's own full-screen switch.
        argv = qfsetup::withFullScreen(desktop->argv);
    } else {
        const qfsetup::Result<qfsetup::NewEntry> entry = qfsetup::entryFromCommand(program.commandLine, iconSearch());
        if (!entry) return -1;
        argv = entry->command;
    }
    // Compares the whole argv and returns the first match, counted from 0. An empty argv is ruled
    // out because it would equal any entry that has no command line.
    for (int i = 0; i < count(); ++i)
        if (!argv.empty() && st->shelf.entries[static_cast<size_t>(i)].command == argv) return i;
    return -1;
}

// One matching category is enough. The match is exact, so "Games" or "game" does not count.
bool forChildren(const std::vector<std::string>& categories) {
    static const char* const kinds[] = {"Education", "Game", "KidsGame", "Kids"};
    return std::any_of(categories.begin(), categories.end(), [](const std::string& c) {
        return std::any_of(std::begin(kinds), std::end(kinds), [&c](const char* k) { return c == k; });
    });
}

std::vector<ChildShelf> childShelves(const std::string& root) {
    std::vector<ChildShelf> found;
    std::error_code error;
    // With the error code passed in, a root that is absent or cannot be opened gives an empty list
    // instead of an exception.
    for (const auto& item : std::filesystem::directory_iterator(root, error)) {
        const std::string login = item.path().filename().string();
        if (login.empty() || login[0] == '.' || !item.is_directory(error)) continue;
        found.push_back({login, item.path().string()});
    }
    std::sort(found.begin(), found.end(), [](const ChildShelf& a, const ChildShelf& b) { return a.login < b.login; });
    return found;
}

// Walks the system's account database from its start; setpwent rewinds it in case it was read
// before.
std::vector<Account> systemAccounts() {
    std::vector<Account> accounts;
    setpwent();
    while (const passwd* pw = getpwent()) {
        // The record belongs to the C library and is overwritten by the next getpwent, so its
        // strings are copied here. A null shell becomes an empty one.
        Account a{pw->pw_name, static_cast<unsigned>(pw->pw_uid), pw->pw_shell ? pw->pw_shell : "", {}};
        int count = 64;
        std::vector<gid_t> gids(static_cast<size_t>(count));
        // A negative result means the array was too small, and count then holds the number needed.
        // For an account in 70 groups the first call fails with 64 places, and the second succeeds
        // with 70.
        if (getgrouplist(pw->pw_name, pw->pw_gid, gids.data(), &count) < 0) {
            gids.resize(static_cast<size_t>(count));
            getgrouplist(pw->pw_name, pw->pw_gid, gids.data(), &count);
        }
        // Cuts off the unused places: for an account in 3 groups, 61 zeros would otherwise be
        // looked up as group 0.
        gids.resize(static_cast<size_t>(std::max(count, 0)));
        // A group id without a name on this machine is left out.
        for (const gid_t gid : gids)
            if (const group* gr = getgrgid(gid)) a.groups.emplace_back(gr->gr_name);
        accounts.push_back(std::move(a));
    }
    endpwent();
    return accounts;
}

std::vector<ChildShelf> childChoices(const std::string& root, const std::vector<Account>& accounts,
                                     const std::string& named) {
    // Shelves that exist come first and are not filtered, so a child stays listed even if its
    // account is gone or belongs to a grown-up group.
    std::vector<ChildShelf> found = childShelves(root);
    auto listed = [&](const std::string& login) {
        return std::any_of(found.begin(), found.end(), [&](const ChildShelf& c) { return c.login == login; });
    };
    // Skips a login already listed, so an existing shelf keeps its own folder and its hasShelf;
    // those added here are marked as having none yet.
    auto add = [&](const std::string& login) {
        if (!login.empty() && !listed(login)) found.push_back({login, root + "/" + login, false});
    };
    for (const Account& a : accounts) {
        // The upper bound is exclusive: 1000 and 59999 pass, 999 and 60000 do not. Searching for
        // "nologin" as part of the path covers /sbin/nologin and /usr/sbin/nologin alike. An empty
        // shell passes.
        const bool ordinary = a.uid >= 1000 && a.uid < 60000 && a.shell.find("nologin") == std::string::npos &&
                              a.shell != "/bin/false" && a.shell != "/usr/bin/false";
        const bool grownUp = std::any_of(a.groups.begin(), a.groups.end(), [](const std::string& g) {
            return g == "sudo" || g == "admin" || g == "wheel" || g == "funhaven";
        });
        if (ordinary && !grownUp) add(a.login);
    }
    add(named);
    // Sorted again because the additions were put at the end, after the shelves that were already
    // in order.
    std::sort(found.begin(), found.end(), [](const ChildShelf& a, const ChildShelf& b) { return a.login < b.login; });
    return found;
}

bool Editor::unsaved() const {
    const State& s = *st;
    if (s.soundOn != s.savedSoundOn || s.doorOn != s.savedDoorOn) return true;
    for (size_t i = 0; i < s.doors.size(); ++i) {
        const State::DoorWish& d = s.doors[i];
        if (d.on && *d.on != savedEntryDoor(static_cast<int>(i))) return true;
        if (d.corner && *d.corner != qfsetup::entryDoorCornerOf(s.shelf, s.shelf.entries[i])) return true;
    }
    for (size_t i = 0; i < s.voices.size(); ++i) {
        const qfsetup::Entry& e = s.shelf.entries[i];
        const Spoken& v = s.voices[i];
        // Catches what the entries do not show: a new recording, or a return to the computer's
        // voice under the same title. An entry that can have no sound is passed over, or it could
        // count as changed for good.
        if (voiceProblem(e).empty() && (v.sound || v.forTitle != e.title)) return true;
    }
    // Given both ends of both lists, equal also compares their lengths, so an added or removed
    // entry counts. The order counts as well.
    return !std::equal(s.shelf.entries.begin(), s.shelf.entries.end(), s.saved.begin(), s.saved.end(), sameEntry);
}

// Works in stages: the sounds are put into the entries, the list is written under the lock, the
// pending state is settled, and then doors and switches follow. A failure before the list is
// written keeps all pending changes for another try.
Result Editor::save(std::string* note) {
    State& s = *st;
    std::vector<Voice> made(s.voices.size(), Voice::asSaved);
    for (size_t i = 0; i < s.voices.size(); ++i) {
        qfsetup::Entry& e = s.shelf.entries[i];
        const Spoken& v = s.voices[i];
        // The outcome is collected in made and reaches the voices only once the list is written,
        // so a failed save does not alter them.
        made[i] = v.made;
        e.sound.reset();
        if (voiceOf(static_cast<int>(i)) == Voice::computer) {
            // One that cannot be spoken keeps the file it has, as with `qfsetup add`.
            std::string wav, error;
            if (speak(e.title, wav, error)) {
                e.sound = std::move(wav);
                made[i] = Voice::computer;
            } else {
                // The title is marked as spoken further down all the same, so the old file then
                // counts as this entry's sound and is not tried again at each save.
                made[i] = Voice::asSaved;
                if (note)
                    *note += (note->empty() ? "" : "\n") + printed(_("slot %d: "), static_cast<int>(i + 1)) + error;
            }
        } else if (v.sound) {
            e.sound = v.sound;
        }
    }
    // Runs on both outcomes of the write and when the lock is refused, so the entries do not go on
    // carrying sound bytes that problems or a later copy would pick up.
    auto forget = [&s] {
        for (qfsetup::Entry& e : s.shelf.entries) e.sound.reset();
    };
    std::string error;
    // Taken only after the names are spoken, so the lock is not held during that work. It then
    // lasts until save returns, covering the door settings and switches too.
    const qfsetup::Result<qfsetup::ShelfLock> lock = qfsetup::ShelfLock::acquire(s.shelf.folder);
    if (!lock) {
        forget();
        return lock.why();
    }
    const Result r = qfsetup::saveShelf(s.shelf, *lock).why();
    forget();
    if (!r.empty()) return r;
    for (size_t i = 0; i < s.voices.size(); ++i) {
        Spoken& v = s.voices[i];
        // From here on the file beside the icon is the sound for the present title. The path of a
        // recording is kept only if the recording is what was saved.
        v.forTitle = s.shelf.entries[i].title;
        v.sound.reset();
        v.made = made[i];
        if (v.made != Voice::own) v.recording.clear();
    }
    s.saved = s.shelf.entries;
    // Beside the program files the list names, so after the list is written.
    for (size_t i = 0; i < s.doors.size(); ++i) {
        State::DoorWish& d = s.doors[i];
        const qfsetup::Entry& e = s.shelf.entries[i];
        Result doorError;
        if (d.on && *d.on != savedEntryDoor(static_cast<int>(i)))
            doorError = qfsetup::setEntryDoorOn(s.shelf, e, *d.on).why();
        if (doorError.empty() && d.corner && *d.corner != qfsetup::entryDoorCornerOf(s.shelf, e))
            doorError = qfsetup::setEntryDoorCorner(s.shelf, e, *d.corner).why();
        // The list is already written at this point. Wishes of earlier slots are settled and
        // cleared, while this one and the later ones stay pending, so another save carries on from
        // here.
        if (!doorError.empty()) return printed(_("slot %d: "), static_cast<int>(i + 1)) + doorError;
        d = State::DoorWish{};
    }
    // The saved value follows only after a successful write, so after a failure unsaved still
    // reports the switch as changed. The sound switch below works the same way.
    if (s.doorOn != s.savedDoorOn) {
        if (const qfsetup::Done set = qfsetup::setShelfDoorOn(s.shelf.folder, s.doorOn); !set) return set.why();
        s.savedDoorOn = s.doorOn;
    }
    // Last of all, so the names spoken because the sound is coming on are in place before the room
    // is told to say them.
    if (s.soundOn != s.savedSoundOn) {
        if (const qfsetup::Done set = qfsetup::setSoundOn(s.shelf.folder, s.soundOn); !set) return set.why();
        s.savedSoundOn = s.soundOn;
    }
    return "";
}

int placeAt(int x, int y) { return shelfPlaceAt(x, y); }

// Both pointers are written without a test, so neither may be null, and the index has to be one
// that iconSlot accepts.
void placePosition(int index, int* x, int* y) {
    const SlotPosition slot = iconSlot(index);
    *x = slot.x;
    *y = slot.y;
}

}  // namespace editor
