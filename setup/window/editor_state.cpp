#include "setup/window/editor_state.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "scenery/shelf.h"
#include "setup/qfsetup_core.h"

namespace editor {
namespace {

struct State {
    qfsetup::Shelf shelf;
    std::vector<qfsetup::Entry> saved;   // the entries as last read or written
    std::vector<std::string> sources;    // original picture of each entry, may be empty
    std::optional<qfsetup::IconSearch> search;
    std::optional<std::vector<qfsetup::DesktopProgram>> programs;
    RoomFrame frame;
    bool frameStale = true;
};

State& state() {
    static State s;
    return s;
}

const qfsetup::IconSearch& iconSearch() {
    State& s = state();
    if (!s.search) s.search = qfsetup::defaultIconSearch();
    return *s.search;
}

const std::vector<qfsetup::DesktopProgram>& desktopPrograms() {
    State& s = state();
    if (!s.programs) s.programs = qfsetup::installedPrograms();
    return *s.programs;
}

bool sameEntry(const qfsetup::Entry& a, const qfsetup::Entry& b) {
    return a.folder == b.folder && a.program == b.program && a.password == b.password &&
           a.title == b.title && a.iconFile == b.iconFile && a.command == b.command &&
           a.icon == b.icon;
}

std::string joined(const std::vector<std::string>& argv) {
    std::string text;
    for (const std::string& a : argv) {
        const bool quote = a.empty() || a.find_first_of(" \t\"'\\") != std::string::npos;
        text += (text.empty() ? "" : " ") + (quote ? "\"" + a + "\"" : a);
    }
    return text;
}

// The picture an entry read from disk was made from, as far as the
// desktop entries of this machine still tell.
std::string guessSource(const qfsetup::Entry& entry) {
    if (entry.command.empty()) return "";
    for (const qfsetup::DesktopProgram& p : desktopPrograms())
        if (p.argv == entry.command && !p.iconName.empty())
            return qfsetup::findIcon(p.iconName, iconSearch(), 64);
    return "";
}

// The command line's advice names its option; the window has a field.
Result windowWords(Result r) {
    const std::string option = " (give a shorter one with --title)";
    const size_t at = r.find(option);
    if (at != std::string::npos) r.erase(at, option.size());
    return r;
}

bool validIndex(int index) { return index >= 0 && index < count(); }

void changed() { state().frameStale = true; }

}  // namespace

Result open(const std::string& folder) {
    State& s = state();
    qfsetup::Shelf shelf;
    std::string error;
    if (!qfsetup::loadShelf(folder, shelf, error)) return error;
    s.shelf = std::move(shelf);
    s.saved = s.shelf.entries;
    s.sources.clear();
    for (const qfsetup::Entry& e : s.shelf.entries) s.sources.push_back(guessSource(e));
    s.frameStale = true;
    return "";
}

const std::string& folder() { return state().shelf.folder; }

int count() { return static_cast<int>(state().shelf.entries.size()); }

std::optional<PlaceView> place(int index) {
    if (!validIndex(index)) return std::nullopt;
    const State& s = state();
    const qfsetup::Entry& e = s.shelf.entries[static_cast<size_t>(index)];
    PlaceView v;
    v.title = e.title;
    std::replace(v.title.begin(), v.title.end(), '_', ' ');
    v.command = e.command.empty() ? e.folder + "/" + e.program : joined(e.command);
    v.hasPassword = e.hasPassword();
    v.isWayOut = e.isWayOut();
    if (e.icon) v.icon = e.icon->pixels;
    v.iconSource = s.sources[static_cast<size_t>(index)];
    return v;
}

bool hasWayOut() {
    const auto& entries = state().shelf.entries;
    return std::any_of(entries.begin(), entries.end(),
                       [](const qfsetup::Entry& e) { return e.isWayOut(); });
}

Result add(const Program& program, int index, int* placed) {
    State& s = state();
    qfsetup::NewEntry entry;
    std::string error;
    std::string source;
    if (!program.desktopId.empty()) {
        qfsetup::DesktopProgram desktop;
        if (!qfsetup::findDesktopEntry(program.desktopId, desktop, error)) return error;
        if (!qfsetup::entryFromDesktop(desktop, iconSearch(), entry, error)) return error;
        if (!desktop.iconName.empty()) source = qfsetup::findIcon(desktop.iconName, iconSearch(), 64);
    } else {
        if (!qfsetup::entryFromCommand(program.commandLine, iconSearch(), entry, error)) return error;
        if (!entry.command.empty()) source = qfsetup::findIcon(entry.command[0], iconSearch(), 64);
    }
    if (!program.title.empty()) entry.title = program.title;
    const int slot = validIndex(index) ? index + 1 : 0;
    const Result r = qfsetup::addEntry(s.shelf, entry, slot);
    if (!r.empty()) return windowWords(r);
    const int at = slot == 0 ? count() - 1 : index;
    s.sources.insert(s.sources.begin() + at, source);
    if (placed) *placed = at;
    changed();
    return "";
}

Result addWayOut(const std::string& password, int* placed) {
    State& s = state();
    const Result r = qfsetup::addWayOut(s.shelf, password, 0);
    if (!r.empty()) return r;
    s.sources.emplace_back();
    if (placed) *placed = count() - 1;
    changed();
    return "";
}

Result remove(int index) {
    State& s = state();
    if (!validIndex(index)) return "There is no program in that place.";
    const Result r = qfsetup::removeEntry(s.shelf, index + 1);
    if (!r.empty()) return r;
    s.sources.erase(s.sources.begin() + index);
    changed();
    return "";
}

Result move(int from, int to, int* placed) {
    State& s = state();
    if (!validIndex(from)) return "There is no program in that place.";
    to = std::clamp(to, 0, count() - 1);
    if (placed) *placed = from;
    if (to == from) return "";
    const Result r = qfsetup::moveEntry(s.shelf, from + 1, to + 1);
    if (!r.empty()) return r;
    std::string source = std::move(s.sources[static_cast<size_t>(from)]);
    s.sources.erase(s.sources.begin() + from);
    s.sources.insert(s.sources.begin() + to, std::move(source));
    if (placed) *placed = to;
    changed();
    return "";
}

Result setTitle(int index, const std::string& title) {
    if (!validIndex(index)) return "There is no program in that place.";
    return windowWords(qfsetup::setTitle(state().shelf, index + 1, title));
}

Result setPassword(int index, const std::string& word) {
    if (!validIndex(index)) return "There is no program in that place.";
    return qfsetup::setPassword(state().shelf, index + 1, word);
}

Result checkPassword(const std::string& word) { return qfsetup::passwordProblem(word); }

Result setIcon(int index, const std::string& imageOrIconName) {
    State& s = state();
    if (!validIndex(index)) return "There is no program in that place.";
    std::string path = imageOrIconName;
    struct stat info {};
    if (path.find('/') == std::string::npos || stat(path.c_str(), &info) != 0) {
        path = qfsetup::findIcon(imageOrIconName, iconSearch());
        if (path.empty()) return "No picture called " + imageOrIconName + " was found.";
    }
    qfsetup::ConvertedIcon converted;
    std::string error;
    if (!qfsetup::convertImage(path, converted, error)) return error;
    const Result r = qfsetup::setIcon(s.shelf, index + 1, converted.icon);
    if (!r.empty()) return r;
    s.sources[static_cast<size_t>(index)] =
        imageOrIconName.find('/') == std::string::npos ? qfsetup::findIcon(imageOrIconName, iconSearch(), 64)
                                                       : path;
    changed();
    return "";
}

std::vector<std::string> problems() {
    std::vector<std::string> texts;
    for (const qfsetup::Problem& p : qfsetup::checkShelf(state().shelf))
        texts.push_back(qfsetup::describe(p));
    return texts;
}

RoomFrame render() {
    State& s = state();
    if (!s.frameStale) return s.frame;
    qfsetup::PreviewFrame frame;
    std::string error;
    qfsetup::PreviewOptions options;
    options.roomWhenEmpty = true;
    if (qfsetup::renderPreview(s.shelf, frame, error, options) &&
        frame.pixels.size() == static_cast<size_t>(roomWidth * roomHeight))
        s.frame = std::move(frame.pixels);
    else {
        std::fprintf(stderr, "qfsetup: the room could not be drawn: %s\n", error.c_str());
        s.frame.assign(static_cast<size_t>(roomWidth * roomHeight), 0);
    }
    s.frameStale = false;
    return s.frame;
}

std::vector<Installed> installed() {
    std::vector<Installed> list;
    for (const qfsetup::DesktopProgram& p : desktopPrograms())
        list.push_back({p.id, p.name, joined(p.argv), p.iconName});
    return list;
}

bool unsaved() {
    const State& s = state();
    return !std::equal(s.shelf.entries.begin(), s.shelf.entries.end(), s.saved.begin(),
                       s.saved.end(), sameEntry);
}

Result save() {
    State& s = state();
    std::string error;
    const std::unique_ptr<qfsetup::ShelfLock> lock = qfsetup::ShelfLock::acquire(s.shelf.folder, error);
    if (!lock) return error;
    const Result r = qfsetup::saveShelf(s.shelf, *lock);
    if (!r.empty()) return r;
    s.saved = s.shelf.entries;
    return "";
}

// The rows the room's clicks hit, widened to the whole white of the shelf
// so the tenth place takes a drop anywhere on its picture.
int placeAt(int x, int y) {
    static const int rowTops[4] = {130, 170, 210, 250};
    if (x < 47 || x > 377) return -1;
    for (int row = 0; row < 4; ++row)
        if (y >= rowTops[row] && y <= rowTops[row] + 37)
            return row * 10 + std::min(9, (x - 47) / 33);
    return -1;
}

void placePosition(int index, int* x, int* y) {
    const SlotPosition slot = iconSlot(index);
    *x = slot.x;
    *y = slot.y;
}

}  // namespace editor
