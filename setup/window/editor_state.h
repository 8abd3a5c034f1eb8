// What the setup window edits, without the window: the shelf as loaded,
// the changes made since, and every action the window offers, as plain
// functions of the setup core. The window only shows this state and calls
// these; the tests drive them directly.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shelf/door_files.h"
#include "shelf/room_contract.h"

namespace qfsetup {
struct Entry;
struct IconSearch;
struct DesktopProgram;
}  // namespace qfsetup

namespace editor {

constexpr int shelfPlaces = shelfSlots;  // the places a click can reach
constexpr int roomWidth = screenWidth;
constexpr int roomHeight = screenHeight;

// A 32x32 icon as the room paints it: colour indices, [row * 32 + column].
using IconPixels = std::array<uint8_t, 32 * 32>;
// A whole room frame: colour indices, [y * roomWidth + x].
using RoomFrame = std::vector<uint8_t>;

// How an entry says its name when the child rests the pointer on it.
enum class Voice {
    silent,    // no sound, or none can go beside its icon
    asSaved,   // the sound file beside its icon, left as it is
    computer,  // its title in espeak-ng's voice, spoken anew at Save when due
    own,       // the parent's own recording, written at Save
};

// One place of the shelf as the window shows it. Places are counted from 0
// here; the window adds 1 when it names them, as the command line does.
struct PlaceView {
    std::string title;    // with the stored '_' shown as spaces
    std::string command;  // what runs, for a parent to read
    bool hasPassword = false;
    bool isWayOut = false;            // the grown-ups' COMMAND.COM entry
    std::optional<IconPixels> icon;   // none when its file is missing
    std::string iconSource;           // the original picture, when it is known
    bool iconKeepsTooLittle = false;  // made from it, and a child may not know it
    Voice voice = Voice::silent;
    std::string recording;                         // the file of an own recording, also while a new title is spoken
    std::string voiceProblem;                      // why it can have no sound at all
    bool doorOn = true;                            // the door home shows while it runs (the shelf's switch aside)
    DoorCorner doorCorner = DoorCorner::topRight;  // where on the screen
};

// A program a parent may pick: from a desktop entry, or typed in.
struct Program {
    std::string desktopId;    // empty for a typed command
    std::string commandLine;  // used when desktopId is empty
    std::string title;        // empty: the entry's own name
};

// An installed program for the list to pick from.
struct Installed {
    std::string id;
    std::string name;
    std::string command;
    std::string iconName;  // theme name or absolute path, may be empty
    std::string genericName;
    std::vector<std::string> keywords;
    bool forChildren = false;  // an education program or a game
    bool opensDoors = false;   // a way out of the child's room: a terminal, a browser...
    std::string door;          // which, in words: "a terminal"; empty for none
};

// Whether a program's Categories make it one for children.
bool forChildren(const std::vector<std::string>& categories);

// A child of this machine and where its shelf is (or will be, at Save).
struct ChildShelf {
    std::string login;
    std::string folder;
    bool hasShelf = true;
};
// The children's shelves under root (one folder a child), by login.
std::vector<ChildShelf> childShelves(const std::string& root = "/var/lib/funhaven/shelves");

// An account of this machine, with every group it is in.
struct Account {
    std::string login;
    unsigned uid = 0;
    std::string shell;
    std::vector<std::string> groups;
};
std::vector<Account> systemAccounts();
// The children a grown-up may set up, by login: every shelf under root,
// every ordinary account (uid 1000-59999, a login shell) that is no
// grown-up's (not in sudo, admin, wheel or funhaven), and named, whose
// shelf was asked for by name, whoever it is.
std::vector<ChildShelf> childChoices(const std::string& root, const std::vector<Account>& accounts,
                                     const std::string& named = "");

// What an action gives back: empty when it was done, else a message for
// the parent, in the same words as the command line.
using Result = std::string;

// One shelf being edited: the window owns one, the tests make their own.
class Editor {
  public:
    Editor();
    ~Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    // Opens the shelf in folder (an absent or empty list is an empty shelf).
    // Returns "" or why it could not be read.
    Result open(const std::string& folder);
    const std::string& folder() const;

    int count() const;                                // entries on the shelf
    std::optional<PlaceView> place(int index) const;  // none for an empty place
    bool hasWayOut() const;

    // Adds program at index, or at the first free place when index is past the
    // last entry; entries from index on move one place right. The place it
    // went to is stored in *placed.
    Result add(const Program& program, int index, int* placed);
    // Adds the grown-ups' way out with this password, at the first free place.
    Result addWayOut(const std::string& password, int* placed);
    Result remove(int index);
    // Moves the entry at from to place to (clamped to the entries there are);
    // the ones between close up. *placed is where it ended.
    Result move(int from, int to, int* placed);
    Result setTitle(int index, const std::string& title);
    // An empty word means the entry asks for none.
    Result setPassword(int index, const std::string& word);
    // Checks a password without storing it.
    Result checkPassword(const std::string& word);
    // A new picture from an image file or an icon theme name.
    Result setIcon(int index, const std::string& imageOrIconName);
    // One of the room's own pictures (qfsetup::roomPictures()).
    Result setRoomPicture(int index, int picture);

    // The WAV bytes the entry will say: its title is spoken when due, or the
    // file beside its icon is read.
    Result spokenName(int index, std::string& wav);
    // The parent's own recording, checked as `qfsetup voice` checks it. A
    // recording the room cuts short leaves a warning in *note.
    Result setRecording(int index, const std::string& file, std::string* note);
    // Back to the computer's voice, saying the title.
    Result speakTitle(int index);

    // Whether the room says names on this shelf; switched at Save.
    bool soundOn() const;
    void setSoundOn(bool on);

    // The door home while a program runs: for the whole shelf, and for one
    // entry (none for the way out); switched at Save.
    bool doorOn() const;
    void setDoorOn(bool on);
    Result setEntryDoor(int index, bool on);
    Result setEntryDoorCorner(int index, DoorCorner corner);

    // Plain-worded problems of the shelf as it is now, as `check` lists them.
    std::vector<std::string> problems() const;
    // The room as the child will see it with the shelf as it is now.
    RoomFrame render();
    // The programs installed on this machine, sorted by name.
    std::vector<Installed> installed();

    // Something changed since the last open or save.
    bool unsaved() const;
    // Writes the whole shelf atomically, with the spoken names due, then the
    // sound switch. Nothing is written before this. Names that could not be
    // spoken leave a line each in *note; their entries stay as they were.
    Result save(std::string* note = nullptr);

    // The entry already on the shelf that runs what program would run, or -1.
    int find(const Program& program) const;

  private:
    struct State;
    std::unique_ptr<State> st;

    bool validIndex(int index) const;
    // The icon of the entry at index, and its sound kept beside it.
    Result newIcon(int index, const IconPixels& pixels);
    bool savedEntryDoor(int index) const;
    Voice voiceOf(int index) const;
    std::string savedSoundPath(const std::string& iconFile) const;
    bool hasSavedSound(const qfsetup::Entry& e) const;
    bool speak(const std::string& titleToken, std::string& wav, std::string& error);
    const qfsetup::IconSearch& iconSearch() const;
    const std::vector<qfsetup::DesktopProgram>& desktopPrograms() const;
    std::string guessSource(const qfsetup::Entry& entry) const;
};

// Place index (0-39) under a room pixel, or -1 between the places.
int placeAt(int x, int y);
// The top-left pixel of place index's picture.
void placePosition(int index, int* x, int* y);

}  // namespace editor
