// The setup window's actions, without a window: what each does to the shelf,
// what it refuses, and when the shelf counts as changed.
#include "setup/window/editor_state.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "setup/core/door_home.h"
#include "setup/core/password_rules.h"
#include "setup/core/shelf.h"
#include "setup/icons/icon_convert.h"
#include "setup/programs/desktop_entry.h"
#include "setup/speech/speech.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, not a failure. Two missing files would thus
// compare equal, so a test that relies on a file being there has to check that as well.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads places 0 to count() - 1 without asking whether each is filled. This holds because the
// shelf has no gaps: entries move up when one is taken out.
std::vector<std::string> titlesOf(const editor::Editor& ed) {
    std::vector<std::string> list;
    for (int i = 0; i < ed.count(); ++i) list.push_back(ed.place(i)->title);
    return list;
}

// A program typed by hand, as opposed to one picked by its desktopId. Each one runs true, so
// entries made here differ in title only and count as the same program for Editor::find.
editor::Program command(const std::string& title) {
    editor::Program p;
    p.commandLine = "true";
    p.title = title;
    return p;
}

// Desktop entries of a machine of the tests' own, named as a parent may
// find them: one name that fits the title field and two that do not.
const fs::path& applications() {
    // Built once, at the first call, and shared by all tests of the run. The process number in the
    // folder's name keeps runs side by side apart.
    static const fs::path data = [] {
        const fs::path d = fs::temp_directory_path() / ("editor_state_data_" + std::to_string(getpid()));
        fs::create_directories(d / "applications");
        const char* const entries[][2] = {
            {"fits", "Paint"},
            {"words", "ImageMagick (color depth=q16)"},
            {"oneword", "Supercalifragilisticexpialidocious"},
        };
        // The file name without .desktop is the id by which the tests ask for the entry, as in
        // desktopId = "fits".
        for (const auto& e : entries)
            std::ofstream(d / "applications" / (std::string(e[0]) + ".desktop"))
                << "[Desktop Entry]\nType=Application\nName=" << e[1] << "\nExec=true\n";
        // Kinds of program, as their Categories tell.
        std::ofstream(d / "applications" / "counting.desktop")
            << "[Desktop Entry]\nType=Application\nName=Counting\nGenericName=Number game\n"
               "Keywords=numbers;maths;\nCategories=Education;Game;\nExec=sh -c 'exit 0'\n";
        // This entry runs false and not true, so it is a different program from the other test
        // entries. Since false is no shell, only the Categories can mark it as opening doors.
        std::ofstream(d / "applications" / "console.desktop")
            << "[Desktop Entry]\nType=Application\nName=Console\nCategories=System;TerminalEmulator;\n"
               "Exec=false\n";
        // Being static, it is destroyed when the test program exits, and only then is the folder
        // removed. A plain local object would delete it as soon as the lambda returned.
        static struct Cleanup {
            fs::path path;
            ~Cleanup() { fs::remove_all(path); }
        } cleanup{d};
        // The machine's own folders stay: pictures are told apart by its MIME data.
        setenv("XDG_DATA_HOME", d.c_str(), 1);
        return d;
    }();
    return data;
}

// A 16-bit mono WAV of this many seconds of a quiet hum, 8000 Hz.
std::string wavOf(double seconds) {
    const uint32_t samples = static_cast<uint32_t>(seconds * 8000);
    std::string out = "RIFF";
    // WAV numbers are stored with the lowest byte first, whatever the machine does: 16000 in four
    // bytes is written as 80 3e 00 00 in hexadecimal.
    auto put = [&out](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put(36 + samples * 2, 4);
    out += "WAVEfmt ";
    // In the order the format asks for: the length of this block, plain PCM, one channel, samples
    // per second, bytes per second (8000 times 2), bytes per sample, bits per sample.
    put(16, 4), put(1, 2), put(1, 2), put(8000, 4), put(16000, 4), put(2, 2), put(16, 2);
    out += "data";
    put(samples * 2, 4);
    // Eight samples up and eight down make a wave of 16 samples, 500 Hz at this rate. The negative
    // half goes through uint16_t to keep its two's complement bits: -500 becomes 65036.
    for (uint32_t i = 0; i < samples; ++i) put(i % 16 < 8 ? 500 : static_cast<uint16_t>(-500), 2);
    return out;
}

// Each test gets a folder of its own and an editor with nothing open. Most begin with shelfOf, act
// on ed, and then compare what ed shows with what is on disk. The helpers read the disk through
// loadShelf and not through ed, so a change that only the editor knows of does not pass for saved.
class EditorState : public ::testing::Test {
  protected:
    void SetUp() override {
        // Comes first, so that XDG_DATA_HOME already names the tests' own entries when a shelf is
        // opened.
        applications();
        folder = fs::temp_directory_path() / ("editor_state_" + std::to_string(getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a broken earlier run with the same process number may have left.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The sound file beside the icon of the entry saved in place index.
    fs::path soundFile(int index) {
        const auto read = qfsetup::loadShelf(folder.string());
        // EXPECT and not ASSERT, as a failed ASSERT returns without a value and works only in void
        // functions. The empty shelf below then takes the place of the one that could not be read.
        EXPECT_TRUE(read.ok()) << read.why();
        const qfsetup::Shelf saved = read ? *read : qfsetup::Shelf{};
        // An entry that is not there gives the name of a file that does not exist, so savedSeconds
        // answers 0 for it instead of reading past the end.
        if (index >= static_cast<int>(saved.entries.size())) return folder / "no such entry";
        return folder / qfsetup::soundFileFor(saved.entries[static_cast<size_t>(index)].iconFile);
    }
    // How long the sound saved for place index lasts; 0 when there is none.
    double savedSeconds(int index) {
        const fs::path path = soundFile(index);
        if (!fs::exists(path)) return 0;
        const auto facts = qfsetup::checkWav(readFile(path));
        // A file that exists but is no good sound is a failure of the test and not just a length
        // of 0, which stands for no sound at all.
        EXPECT_TRUE(facts.ok()) << path << ": " << facts.why();
        return facts ? facts->seconds : 0;
    }
    // An 8x8 red PNG in the test's folder.
    std::string redPicture() {
        GdkPixbuf* red = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 8, 8);
        // The colour is given as red, green, blue and opacity, one byte each.
        gdk_pixbuf_fill(red, 0xff0000ff);
        const std::string png = (folder / "red.png").string();
        EXPECT_TRUE(gdk_pixbuf_save(red, png.c_str(), "png", nullptr, nullptr));
        g_object_unref(red);
        return png;
    }
    void write(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // A saved shelf with these titles, opened again as the window opens it.
    void shelfOf(const std::vector<std::string>& names) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        ASSERT_EQ(ed.open(folder.string()), "");
        for (const std::string& name : names) {
            int placed = -1;
            // shelfPlaces is one past the last place, so the entry goes to the next free one and
            // the titles keep the order given.
            ASSERT_EQ(ed.add(command(name), editor::shelfPlaces, &placed), "");
        }
        ASSERT_EQ(ed.save(), "");
        // Opened again after the save so that the tests start from what was read back and not from
        // what add() left in memory.
        ASSERT_EQ(ed.open(folder.string()), "");
        ASSERT_FALSE(ed.unsaved());
    }

    fs::path folder;
    editor::Editor ed;
};

TEST_F(EditorState, AddGoesToTheChosenPlaceOrTheNextFreeOne) {
    shelfOf({"Alpha", "Beta", "Gamma"});
    int placed = -1;
    // Onto an occupied place: the new one goes in, the rest move right.
    ASSERT_EQ(ed.add(command("New"), 1, &placed), "");
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(titlesOf(ed), (std::vector<std::string>{"Alpha", "New", "Beta", "Gamma"}));
    // Onto an empty place far along the shelf: the next free place.
    ASSERT_EQ(ed.add(command("Last"), 25, &placed), "");
    // Four entries fill places 0 to 3, so an entry dropped on 25 lands on 4: the shelf takes no
    // gaps.
    EXPECT_EQ(placed, 4);
    EXPECT_EQ(ed.place(4)->title, "Last");
    EXPECT_FALSE(ed.place(5).has_value());
    EXPECT_TRUE(ed.unsaved());
}

// An entry added but not saved has no program file yet: it is checked as
// it will be written, and what is wrong with it says it is not saved.
TEST_F(EditorState, UnsavedEntriesAreCheckedAsTheyWillBeSaved) {
    shelfOf({"Alpha"});
    ASSERT_EQ(ed.problems(), std::vector<std::string>{});
    int placed = -1;
    ASSERT_EQ(ed.add(command("Beta"), editor::shelfPlaces, &placed), "");
    EXPECT_EQ(ed.problems(), std::vector<std::string>{});
    editor::Program shell;
    // A shell is a program the check complains about. The entry is still taken and can still be
    // saved; problems() only reports it.
    shell.commandLine = "sh";
    shell.title = "Shell";
    ASSERT_EQ(ed.add(shell, editor::shelfPlaces, &placed), "");
    const std::vector<std::string> found = ed.problems();
    ASSERT_EQ(found.size(), 1u);
    // rfind with position 0 finds the text only at the very start, so this asks whether the
    // message begins with it.
    EXPECT_EQ(found[0].rfind("slot 3, not saved yet: ", 0), 0u) << found[0];
    ASSERT_EQ(ed.save(), "");
    EXPECT_EQ(ed.problems().back().rfind("line 3: ", 0), 0u) << ed.problems().back();
}

TEST_F(EditorState, DropOnAFullShelfIsRefusedAndChangesNothing) {
    std::vector<std::string> names;
    for (int i = 0; i < editor::shelfPlaces; ++i) names.push_back("P" + std::to_string(i + 1));
    shelfOf(names);
    // A value that add() would not give, to show that a refused call leaves the caller's variable
    // alone.
    int placed = -7;
    const editor::Result r = ed.add(command("One_more"), 3, &placed);
    EXPECT_NE(r, "");
    EXPECT_EQ(placed, -7);
    EXPECT_EQ(titlesOf(ed), names);
    EXPECT_FALSE(ed.unsaved());
}

TEST_F(EditorState, MoveAndRemoveCloseUpTheShelf) {
    struct Case {
        // to is the place in the finished row. For 0 to 2, A is taken out, which leaves B C D, and
        // goes in at 2: B C A D. Targets off the shelf are drawn to its ends: 39 becomes 3 and -5
        // becomes 0.
        int from, to, placed;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {0, 2, 2, {"B", "C", "A", "D"}},  {3, 0, 0, {"D", "A", "B", "C"}},
        {1, 1, 1, {"A", "B", "C", "D"}},  {1, 39, 3, {"A", "C", "D", "B"}},  // past the last entry: to the end
        {2, -5, 0, {"C", "A", "B", "D"}},
    };
    for (const Case& c : cases) {
        // Each case starts from a new shelf, as a move would otherwise build on the one before it.
        shelfOf({"A", "B", "C", "D"});
        int placed = -1;
        EXPECT_EQ(ed.move(c.from, c.to, &placed), "");
        EXPECT_EQ(placed, c.placed) << c.from << " to " << c.to;
        EXPECT_EQ(titlesOf(ed), c.after) << c.from << " to " << c.to;
    }
    shelfOf({"A", "B", "C"});
    EXPECT_EQ(ed.remove(1), "");
    EXPECT_EQ(titlesOf(ed), (std::vector<std::string>{"A", "C"}));
    EXPECT_NE(ed.remove(2), "");  // an empty place
    // The last argument may be null when the caller does not need the new place; the successful
    // moves in other tests pass null too.
    EXPECT_NE(ed.move(5, 0, nullptr), "");
    EXPECT_EQ(titlesOf(ed), (std::vector<std::string>{"A", "C"}));
}

TEST_F(EditorState, PasswordsFollowTheCommandLineRules) {
    shelfOf({"A"});
    const char* const words[] = {"moon", "12345678", "123456789", "a b", "star*", "why?", "tab\t", "x"};
    bool has = false;
    for (const char* word : words) {
        // why() is empty for a word that is accepted. The window must give the same answer in the
        // same words as the rules in the core.
        const std::string expected = qfsetup::checkPassword(word).why();
        EXPECT_EQ(ed.checkPassword(word), expected) << word;
        EXPECT_EQ(ed.setPassword(0, word), expected) << word;
        // Once a word has been taken, has stays true for the rest of the row, because a refused
        // word neither replaces nor removes the one before.
        has = has || expected.empty();  // a refused word keeps the old password
        EXPECT_EQ(ed.place(0)->hasPassword, has) << word;
    }
    // The loop above only shows that two checks agree. These words must be refused outright, so it
    // cannot pass with both accepting everything.
    for (const char* refused : {"123456789", "a b", "star*", "why?"})
        EXPECT_NE(ed.checkPassword(refused), "") << refused;
    // The empty word is not refused as a bad password: it takes the password away.
    EXPECT_EQ(ed.setPassword(0, ""), "");
    EXPECT_FALSE(ed.place(0)->hasPassword);
}

TEST_F(EditorState, WayOutIsOfferedUntilThereIsOne) {
    shelfOf({"A"});
    EXPECT_FALSE(ed.hasWayOut());
    int placed = -1;
    // Refused for the space in its password, and a refused way out must not leave an entry behind.
    EXPECT_NE(ed.addWayOut("no way", &placed), "");
    EXPECT_FALSE(ed.hasWayOut());
    ASSERT_EQ(ed.addWayOut("grownup", &placed), "");
    EXPECT_EQ(placed, 1);
    EXPECT_TRUE(ed.hasWayOut());
    EXPECT_TRUE(ed.place(1)->isWayOut);
    EXPECT_TRUE(ed.place(1)->hasPassword);
}

TEST_F(EditorState, NothingIsWrittenBeforeSaveAndUndoingIsNoChange) {
    shelfOf({"A", "B"});
    // The bytes of the list as saved, to be compared while changes pile up in the editor.
    const std::string list = readFile(folder / "QF_HAVEN.DAT");
    ASSERT_FALSE(list.empty());

    ASSERT_EQ(ed.setTitle(0, "Apples"), "");
    EXPECT_TRUE(ed.unsaved());
    ASSERT_EQ(ed.setTitle(0, "A"), "");
    // unsaved() tells whether the shelf differs from the saved one, not whether something was done
    // to it. Setting the old title again, or moving an entry back, makes it false.
    EXPECT_FALSE(ed.unsaved());
    ASSERT_EQ(ed.move(0, 1, nullptr), "");
    EXPECT_TRUE(ed.unsaved());
    ASSERT_EQ(ed.move(1, 0, nullptr), "");
    EXPECT_FALSE(ed.unsaved());

    // B gets the password at place 1, slides to 0 when A is removed, and is pushed back to 1 by C.
    // The check after the reopening shows that the password went with B and was not tied to the
    // place.
    ASSERT_EQ(ed.setPassword(1, "moon"), "");
    ASSERT_EQ(ed.remove(0), "");
    ASSERT_EQ(ed.add(command("C"), 0, nullptr), "");
    EXPECT_TRUE(ed.unsaved());
    EXPECT_EQ(readFile(folder / "QF_HAVEN.DAT"), list);

    ASSERT_EQ(ed.save(), "");
    EXPECT_FALSE(ed.unsaved());
    EXPECT_NE(readFile(folder / "QF_HAVEN.DAT"), list);
    ASSERT_EQ(ed.open(folder.string()), "");
    EXPECT_EQ(titlesOf(ed), (std::vector<std::string>{"C", "B"}));
    EXPECT_TRUE(ed.place(1)->hasPassword);
}

TEST_F(EditorState, ProgramsFromTheListGetATitleThatFits) {
    shelfOf({});
    // A title holds at most 19 characters. The second name is cut after a whole word, at 18, since
    // the next word does not fit. The third is a single word, so it is cut inside it, at exactly
    // 19.
    const char* const cases[][2] = {
        {"fits", "Paint"},
        {"words", "ImageMagick (color"},
        {"oneword", "Supercalifragilisti"},
    };
    for (const auto& c : cases) {
        editor::Program program;
        program.desktopId = c[0];
        int placed = -1;
        ASSERT_EQ(ed.add(program, 0, &placed), "") << c[0];
        EXPECT_EQ(ed.place(placed)->title, c[1]);
    }
    const std::vector<editor::Installed> listed = ed.installed();
    const auto fits =
        std::find_if(listed.begin(), listed.end(), [](const editor::Installed& p) { return p.id == "fits"; });
    ASSERT_NE(fits, listed.end());
    EXPECT_EQ(fits->name, "Paint");
    // The entry says only Exec=true; the list gives the path the program is found at.
    EXPECT_EQ(fits->command, qfsetup::findOnPath("true"));
}

TEST_F(EditorState, InstalledProgramsSayWhatKindTheyAre) {
    const std::vector<editor::Installed> listed = ed.installed();
    // An id that is not listed gives an empty Installed, so a missing entry shows as a failed
    // check of its fields and not as a crash.
    auto find = [&listed](const std::string& id) {
        const auto i =
            std::find_if(listed.begin(), listed.end(), [&id](const editor::Installed& p) { return p.id == id; });
        return i == listed.end() ? editor::Installed{} : *i;
    };
    const editor::Installed counting = find("counting"), console = find("console"), paint = find("fits");
    EXPECT_TRUE(counting.forChildren);
    EXPECT_EQ(counting.genericName, "Number game");
    EXPECT_EQ(counting.keywords, (std::vector<std::string>{"numbers", "maths"}));
    EXPECT_FALSE(console.forChildren);
    // Told by its Categories, TerminalEmulator among them, as the program it runs is only false.
    EXPECT_TRUE(console.opensDoors);
    EXPECT_FALSE(paint.forChildren || paint.opensDoors);
    // A shell as the program is a door whatever its Categories say.
    EXPECT_TRUE(counting.opensDoors);
    // One fitting category is enough, and letters must match in size: Education counts, education
    // does not. An empty list is not for children.
    const struct {
        std::vector<std::string> categories;
        bool children;
    } kinds[] = {{{"Education"}, true},
                 {{"Game", "ArcadeGame"}, true},
                 {{"KidsGame"}, true},
                 {{"Kids"}, true},
                 {{"Graphics", "Settings"}, false},
                 {{"education"}, false},
                 {{}, false}};
    for (const auto& k : kinds) EXPECT_EQ(editor::forChildren(k.categories), k.children) << k.categories.size();
}

TEST_F(EditorState, AProgramAlreadyOnTheShelfIsFound) {
    shelfOf({"Kite"});
    editor::Program paint;
    paint.desktopId = "fits";
    editor::Program absent;
    absent.commandLine = "no-such-program-anywhere";
    // The typed "Kite" runs `true`, as the Paint entry does: the same program.
    EXPECT_EQ(ed.find(paint), 0);
    EXPECT_EQ(ed.find(absent), -1);
    ASSERT_EQ(ed.add(command("Other"), 0, nullptr), "");
    // Other runs true as well and now stands at place 0 with Kite at 1, so the answer is the first
    // match.
    EXPECT_EQ(ed.find(paint), 0);
    editor::Program console;
    console.desktopId = "console";
    EXPECT_EQ(ed.find(console), -1);
    ASSERT_EQ(ed.add(console, editor::shelfPlaces, nullptr), "");
    EXPECT_EQ(ed.find(console), 2);
    ASSERT_EQ(ed.remove(2), "");
    // Asked after the removal without a save in between: find() looks at the shelf as it is in the
    // editor.
    EXPECT_EQ(ed.find(console), -1);
}

TEST_F(EditorState, DoorHomeIsSwitchedAtSaveAndFollowsItsEntry) {
    shelfOf({"Kite", "Boat"});
    // Reads the switch from the disk, so it tells the saved state from the one ed shows. The index
    // must be that of a saved entry, as it is used unchecked.
    auto savedDoor = [this](int index) {
        const auto read = qfsetup::loadShelf(folder.string());
        EXPECT_TRUE(read.ok()) << read.why();
        const qfsetup::Shelf saved = read ? *read : qfsetup::Shelf{};
        return qfsetup::entryDoorOn(saved, saved.entries[static_cast<size_t>(index)]);
    };
    EXPECT_TRUE(ed.doorOn());
    EXPECT_TRUE(ed.place(1)->doorOn);
    // There are two switches, one for the entry and one for the whole shelf. After the save Kite's
    // own is still on although the shelf's is off, so the second does not rewrite the first.
    ASSERT_EQ(ed.setEntryDoor(1, false), "");
    ed.setDoorOn(false);
    EXPECT_FALSE(ed.place(1)->doorOn);
    EXPECT_TRUE(ed.unsaved());
    // Up to the save, the disk still has both switches on.
    EXPECT_TRUE(savedDoor(1));
    EXPECT_TRUE(qfsetup::shelfDoorOn(folder.string()));
    ASSERT_EQ(ed.save(), "");
    EXPECT_FALSE(savedDoor(1));
    EXPECT_TRUE(savedDoor(0));
    EXPECT_FALSE(qfsetup::shelfDoorOn(folder.string()));
    EXPECT_FALSE(ed.unsaved());
    // Asking for what is already so is no change; the switch moves with its entry.
    ASSERT_EQ(ed.setEntryDoor(0, true), "");
    EXPECT_FALSE(ed.unsaved());
    // Changed while Kite is at place 0 and then moved, to show that the switch belongs to the
    // entry. Boat's, saved as off, must come along in the other direction.
    ASSERT_EQ(ed.setEntryDoor(0, false), "");
    ASSERT_EQ(ed.move(0, 1, nullptr), "");
    EXPECT_FALSE(ed.place(0)->doorOn);  // Boat, off since the last save
    EXPECT_FALSE(ed.place(1)->doorOn);  // Kite, off as just asked
    ASSERT_EQ(ed.addWayOut("grownup", nullptr), "");
    // Even asking for off, which is what the way out shows already, is refused: that entry has no
    // switch to set.
    EXPECT_NE(ed.setEntryDoor(2, false), "");
    EXPECT_FALSE(ed.place(2)->doorOn);
    ASSERT_EQ(ed.save(), "");
    EXPECT_FALSE(savedDoor(0));
    EXPECT_FALSE(savedDoor(1));
}

TEST_F(EditorState, DoorsCornerIsWrittenAtSaveAndFollowsItsEntry) {
    shelfOf({"Kite", "Boat"});
    // Reads the corner from the disk, like savedDoor in the test above, and needs an index that
    // exists.
    auto savedCorner = [this](int index) {
        const auto read = qfsetup::loadShelf(folder.string());
        EXPECT_TRUE(read.ok()) << read.why();
        const qfsetup::Shelf saved = read ? *read : qfsetup::Shelf{};
        return qfsetup::entryDoorCornerOf(saved, saved.entries[static_cast<size_t>(index)]);
    };
    // Top right is what an entry gets when nothing has been chosen.
    EXPECT_EQ(ed.place(1)->doorCorner, DoorCorner::topRight);
    ASSERT_EQ(ed.setEntryDoorCorner(1, DoorCorner::bottomLeft), "");
    EXPECT_EQ(ed.place(1)->doorCorner, DoorCorner::bottomLeft);
    EXPECT_TRUE(ed.unsaved());
    EXPECT_EQ(savedCorner(1), DoorCorner::topRight);
    // Swaps the two entries before the save, so a corner kept by place and not by entry would end
    // up with Kite.
    ASSERT_EQ(ed.move(1, 0, nullptr), "");
    EXPECT_EQ(ed.place(0)->doorCorner, DoorCorner::bottomLeft);  // Boat, with its corner
    EXPECT_EQ(ed.place(1)->doorCorner, DoorCorner::topRight);
    ASSERT_EQ(ed.save(), "");
    EXPECT_EQ(savedCorner(0), DoorCorner::bottomLeft);
    EXPECT_EQ(savedCorner(1), DoorCorner::topRight);
    EXPECT_FALSE(ed.unsaved());
    ASSERT_EQ(ed.addWayOut("grownup", nullptr), "");
    EXPECT_NE(ed.setEntryDoorCorner(2, DoorCorner::topLeft), "");
}

TEST(EditorChildren, EachFolderUnderTheRootIsAChildsShelf) {
    const fs::path root = fs::temp_directory_path() / ("editor_children_" + std::to_string(getpid()));
    fs::remove_all(root);
    // A root that does not exist means no children yet and is no error.
    EXPECT_TRUE(editor::childShelves(root.string()).empty());
    // Made out of order on purpose: the result must come sorted by login, without the folder whose
    // name starts with a dot and without the plain file.
    for (const char* login : {"ben", "anna", ".hidden"}) fs::create_directories(root / login);
    std::ofstream(root / "notes.txt") << "not a shelf\n";
    const std::vector<editor::ChildShelf> found = editor::childShelves(root.string());
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].login, "anna");
    EXPECT_EQ(found[0].folder, (root / "anna").string());
    EXPECT_EQ(found[1].login, "ben");
    fs::remove_all(root);
}

TEST(EditorChildren, EveryChildsAccountWithOrWithoutAShelfButNoGrownUps) {
    const fs::path root = fs::temp_directory_path() / ("editor_choices_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "anna");
    // Login, number, shell and groups. Mum and dad have ordinary numbers and shells, so only their
    // groups sudo and funhaven tell them apart from a child. backup has a number among the
    // children's, so its shell must rule it out; nobody has a usable shell, so its shell cannot.
    const std::vector<editor::Account> accounts = {
        {"anna", 1001, "/bin/bash", {"anna"}},             // a shelf already
        {"kidpb", 1002, "/bin/bash", {"kidpb", "audio"}},  // none yet
        {"mum", 1000, "/bin/bash", {"mum", "sudo"}},
        {"dad", 1003, "/bin/zsh", {"dad", "funhaven"}},
        {"daemon", 1, "/usr/sbin/nologin", {}},
        {"backup", 1004, "/usr/sbin/nologin", {}},
        {"nobody", 65534, "/bin/sh", {}},
    };
    const std::vector<editor::ChildShelf> found = editor::childChoices(root.string(), accounts);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].login, "anna");
    EXPECT_TRUE(found[0].hasShelf);
    EXPECT_EQ(found[1].login, "kidpb");
    // A child without a shelf still gets the folder where one would be made, and the call itself
    // makes nothing the list would count as a shelf.
    EXPECT_EQ(found[1].folder, (root / "kidpb").string());
    EXPECT_FALSE(found[1].hasShelf);
    // The one asked for by name is there, whoever it is.
    const std::vector<editor::ChildShelf> named = editor::childChoices(root.string(), accounts, "mum");
    EXPECT_TRUE(std::any_of(named.begin(), named.end(),
                            [](const editor::ChildShelf& c) { return c.login == "mum" && !c.hasShelf; }));
    fs::remove_all(root);
}

TEST_F(EditorState, AnotherPictureFromAFileOrRefusedWithAMessage) {
    shelfOf({"A"});
    const std::optional<editor::IconPixels> before = ed.place(0)->icon;
    EXPECT_NE(ed.setIcon(0, (folder / "missing.png").string()), "");
    // setIcon takes the name of an icon as well as the path of a file. Both ways of failing must
    // leave the picture as it was and the shelf unchanged.
    EXPECT_NE(ed.setIcon(0, "no-such-icon-name-anywhere"), "");
    EXPECT_EQ(ed.place(0)->icon, before);
    EXPECT_FALSE(ed.unsaved());

    const std::string png = redPicture();
    ASSERT_EQ(ed.setIcon(0, png), "");
    const editor::PlaceView view = *ed.place(0);
    ASSERT_TRUE(view.icon.has_value());
    // The picture is 32 pixels wide and stored row by row, so 16 * 32 + 16 = 528 is the pixel in
    // column 16 of row 16, near the middle. Its value is a number in the room's palette and not a
    // colour.
    EXPECT_EQ((*view.icon)[16 * 32 + 16], 12);  // light red, the nearest of the sixteen
    EXPECT_EQ(view.iconSource, png);
    EXPECT_TRUE(ed.unsaved());
}

// A picture too little of which is left is marked, and the room's own
// pictures take its place: drawn for the room, with no original to show.
TEST_F(EditorState, APoorPictureIsMarkedAndTheRoomsPicturesOffered) {
    shelfOf({"A"});
    // Two yellows, pixel by pixel: clearly apart, and both the room's yellow.
    GdkPixbuf* busy = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 32, 32);
    guchar* data = gdk_pixbuf_get_pixels(busy);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Rows may be padded in memory, so the start of a row is found with the rowstride and
            // not with 32 times 3.
            guchar* p = data + y * gdk_pixbuf_get_rowstride(busy) + x * 3;
            // A chessboard of single pixels. Both yellows turn into the same one of the sixteen
            // colours, so the whole pattern is lost, which is what the mark reports.
            const bool light = (x + y) % 2;
            p[0] = light ? 0xF9 : 0xD8;
            p[1] = light ? 0xF0 : 0xB4;
            p[2] = light ? 0x6B : 0x00;
        }
    const std::string png = (folder / "busy.png").string();
    ASSERT_TRUE(gdk_pixbuf_save(busy, png.c_str(), "png", nullptr, nullptr));
    g_object_unref(busy);
    ASSERT_EQ(ed.setIcon(0, png), "");
    EXPECT_TRUE(ed.place(0)->iconKeepsTooLittle);
    ASSERT_EQ(ed.setIcon(0, redPicture()), "");
    EXPECT_FALSE(ed.place(0)->iconKeepsTooLittle);

    // The poor picture is set once more so that the mark is on again; otherwise the check after
    // setRoomPicture would not show that it clears it.
    ASSERT_EQ(ed.setIcon(0, png), "");
    const std::vector<qfsetup::ShelfIcon> room = qfsetup::roomPictures();
    ASSERT_FALSE(room.empty());
    ASSERT_EQ(ed.setRoomPicture(0, 0), "");
    const editor::PlaceView view = *ed.place(0);
    EXPECT_EQ(view.icon, room[0].pixels);
    EXPECT_EQ(view.iconSource, "");
    EXPECT_FALSE(view.iconKeepsTooLittle);
    // The size is one past the last picture, the smallest number that must be refused.
    EXPECT_NE(ed.setRoomPicture(0, static_cast<int>(room.size())), "");
}

TEST_F(EditorState, TitlesAreRefusedWhenTooLong) {
    shelfOf({"A"});
    EXPECT_EQ(ed.setTitle(0, "Two words"), "");
    EXPECT_EQ(ed.place(0)->title, "Two words");
    // Twenty characters, one more than a title may have.
    const editor::Result tooLong = ed.setTitle(0, "A title far too long");
    EXPECT_NE(tooLong.find("at most 19"), std::string::npos) << tooLong;
    // The command line's message names its option. In the window there is no such option, so the
    // text must come without it.
    EXPECT_EQ(tooLong.find("--title"), std::string::npos) << tooLong;
    EXPECT_EQ(ed.place(0)->title, "Two words");
}

TEST_F(EditorState, NewEntriesAndNewTitlesAreSpokenAtSave) {
    shelfOf({});
    editor::Program listed;
    listed.desktopId = "fits";
    ASSERT_EQ(ed.add(command("Kite"), 0, nullptr), "");
    ASSERT_EQ(ed.add(listed, 1, nullptr), "");
    ASSERT_EQ(ed.addWayOut("grownup", nullptr), "");
    // A new entry is spoken by the computer unless it is the way out, which stays silent and gives
    // its reason in voiceProblem.
    const editor::Voice expected[] = {editor::Voice::computer, editor::Voice::computer, editor::Voice::silent};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ed.place(i)->voice, expected[i]) << i;
    EXPECT_NE(ed.place(2)->voiceProblem, "");
    EXPECT_FALSE(fs::exists(folder / "ICONS")) << "written before Save";

    ASSERT_EQ(ed.save(), "");
    const double kite = savedSeconds(0);
    // The exact length depends on the voice, so only limits are checked: long enough to hold a
    // word, short enough for a single one.
    EXPECT_GT(kite, 0.2);
    EXPECT_LT(kite, 3.0);
    EXPECT_GT(savedSeconds(1), 0.2);  // "Paint", the desktop entry's name
    EXPECT_EQ(savedSeconds(2), 0);    // the way out says nothing
    EXPECT_EQ(ed.place(0)->voice, editor::Voice::computer);
    EXPECT_FALSE(ed.unsaved());

    // A new title is spoken anew, at Save only.
    const std::string before = readFile(soundFile(0));
    ASSERT_EQ(ed.setTitle(0, "Kite and balloons"), "");
    EXPECT_TRUE(ed.unsaved());
    EXPECT_TRUE(readFile(soundFile(0)) == before);
    std::string heard;
    // Gives the sound for the title as it now is without writing it, as the check on disk just
    // before and the save just after show.
    ASSERT_EQ(ed.spokenName(0, heard), "");
    ASSERT_EQ(ed.save(), "");
    // Compared inside EXPECT_TRUE so that a failure does not print the bytes of two sounds.
    EXPECT_TRUE(readFile(soundFile(0)) == heard) << "Save writes what the parent heard";
    // Three words must last clearly longer than one, which shows that the new title was spoken and
    // not the old one kept.
    EXPECT_GT(savedSeconds(0), kite + 0.3);
}

TEST_F(EditorState, OwnRecordingIsCheckedAsTheCommandLineChecksIt) {
    shelfOf({"Kite"});
    // Its sound spoiled on disk: the check finds it until a good one is chosen.
    write(soundFile(0), "RIFF and nothing else");
    auto soundProblems = [this] {
        const std::vector<std::string> found = ed.problems();
        return std::count_if(found.begin(), found.end(),
                             [](const std::string& p) { return p.find("the entry is silent") != std::string::npos; });
    };
    EXPECT_EQ(soundProblems(), 1);
    const fs::path broken = folder / "broken.wav", missing = folder / "missing.wav", good = folder / "mine.wav",
                   long_ = folder / "long.wav";
    write(broken, "RIFF\x24\0\0\0WAVEfmt nothing like a sound");
    write(good, wavOf(1.5));
    // Eleven seconds are longer than the room plays. Such a file is still taken, and the caller is
    // told through the note.
    write(long_, wavOf(11));
    struct Case {
        fs::path file;
        std::string refusal;  // the start of qfsetup voice's message; empty: taken
        std::string note;
    };
    // The good file comes last on purpose: the checks after the loop expect it to be the recording
    // in use.
    const Case cases[] = {
        {broken, broken.string() + ": not a WAV file the room can play (", ""},
        {missing, "cannot read " + missing.string(), ""},
        {long_, "", long_.string() + " lasts 11 s; the room plays only its first 10"},
        {good, "", ""},
    };
    for (const Case& c : cases) {
        std::string note;
        const editor::Result r = ed.setRecording(0, c.file.string(), &note);
        EXPECT_EQ(r.substr(0, c.refusal.size()), c.refusal) << c.file;
        // The comparison above looks only at the start of the message, and an empty start fits any
        // text. This line makes sure that a file to be taken gives no message at all.
        EXPECT_EQ(r.empty(), c.refusal.empty()) << c.file << ": " << r;
        EXPECT_EQ(note, c.note) << c.file;
    }
    EXPECT_EQ(ed.place(0)->voice, editor::Voice::own);
    EXPECT_EQ(ed.place(0)->recording, good.string());
    EXPECT_TRUE(ed.unsaved());
    // The spoiled file is still on disk, as the check below shows, but the chosen recording will
    // replace it, so it is no longer reported.
    EXPECT_EQ(soundProblems(), 0);
    EXPECT_EQ(readFile(soundFile(0)), "RIFF and nothing else") << "written before Save";
    ASSERT_EQ(ed.save(), "");
    EXPECT_TRUE(readFile(soundFile(0)) == wavOf(1.5));

    // A title changed and changed back keeps the recording.
    ASSERT_EQ(ed.setTitle(0, "Kites"), "");
    EXPECT_EQ(ed.place(0)->voice, editor::Voice::computer);
    ASSERT_EQ(ed.setTitle(0, "Kite"), "");
    // A new title sets the recording aside, since it says the old name, but does not forget it.
    // With the old title back it is in use again and nothing is left to save.
    EXPECT_EQ(ed.place(0)->voice, editor::Voice::own);
    EXPECT_FALSE(ed.unsaved());
    // Back to the computer's voice.
    ASSERT_EQ(ed.speakTitle(0), "");
    EXPECT_EQ(ed.place(0)->voice, editor::Voice::computer);
    EXPECT_TRUE(ed.unsaved());
    ASSERT_EQ(ed.save(), "");
    EXPECT_FALSE(readFile(soundFile(0)) == wavOf(1.5));
    EXPECT_GT(savedSeconds(0), 0.2);
    // The recording lasts 1.5 seconds, so anything under 1.4 cannot be it.
    EXPECT_LT(savedSeconds(0), 1.4);

    ASSERT_EQ(ed.addWayOut("grownup", nullptr), "");
    // The way out is silent for good: it takes neither a recording nor the computer's voice.
    EXPECT_NE(ed.setRecording(1, good.string(), nullptr), "");
    EXPECT_NE(ed.speakTitle(1), "");
}

TEST_F(EditorState, SoundSwitchIsWrittenOnlyOnSave) {
    // The file stands for sound off by being there; the test writes it empty. So the switch can be
    // checked on disk by asking whether it exists.
    const fs::path off = folder / qfsetup::soundOffFileName;
    struct Case {
        bool offBefore, on;
    };
    for (const Case c : {Case{false, false}, Case{true, true}, Case{false, true}, Case{true, false}}) {
        shelfOf({"Kite"});
        if (c.offBefore) write(off, "");
        ASSERT_EQ(ed.open(folder.string()), "");
        EXPECT_EQ(ed.soundOn(), !c.offBefore);
        ed.setSoundOn(c.on);
        // The sound was on when offBefore is false, so the shelf changes exactly when both values
        // are equal. With offBefore false and on false the sound goes from on to off, a change;
        // with offBefore false and on true it stays on.
        const bool changes = c.on == c.offBefore;
        EXPECT_EQ(ed.unsaved(), changes) << c.offBefore << c.on;
        EXPECT_EQ(fs::exists(off), c.offBefore) << "written before Save";
        ASSERT_EQ(ed.save(), "");
        EXPECT_EQ(fs::exists(off), !c.on) << c.offBefore << c.on;
        EXPECT_FALSE(ed.unsaved());
        // Away from the saved state and back again; as with titles and moves, that leaves nothing
        // to save.
        ed.setSoundOn(!c.on);
        ed.setSoundOn(c.on);
        EXPECT_FALSE(ed.unsaved()) << "switched back by hand";
    }
}

TEST_F(EditorState, HandWrittenShelfKeepsItsSoundsUntilTheParentActs) {
    // Two entries written by hand, one with a sound file, and the names off.
    write(folder / "QF_HAVEN.DAT",
          "APPS/KITE KITE.EXE * Kite ART/KITE.ICO\r\n"
          "APPS/BOAT BOAT.EXE * Boat ICONS/BOAT.ICO\r\n");
    // Beside ART/KITE.ICO and with its name, so it counts as Kite's sound, although the folder is
    // not ICONS. Boat gets none.
    write(folder / "ART/KITE.WAV", wavOf(0.5));
    write(folder / qfsetup::soundOffFileName, "");
    ASSERT_EQ(ed.open(folder.string()), "");
    // A sound found on disk is neither the computer's nor a recording chosen here, so it has a
    // state of its own and is kept as it is.
    EXPECT_EQ(ed.place(0)->voice, editor::Voice::asSaved);
    EXPECT_EQ(ed.place(1)->voice, editor::Voice::silent);
    std::string heard;
    EXPECT_EQ(ed.spokenName(0, heard), "");
    EXPECT_TRUE(heard == wavOf(0.5));
    EXPECT_NE(ed.spokenName(1, heard), "");

    // A new picture gives Kite an icon file of its own; its sound goes along.
    const std::string png = redPicture();
    ASSERT_EQ(ed.setIcon(0, png), "");
    ASSERT_EQ(ed.save(), "");
    // The sound's name follows the icon's. When Save gives Kite a new icon file, the sound has to
    // be written beside it, or Kite would fall silent.
    EXPECT_NE(soundFile(0), folder / "ART/KITE.WAV");
    EXPECT_TRUE(readFile(soundFile(0)) == wavOf(0.5));
    EXPECT_FALSE(fs::exists(soundFile(1))) << "names stay off: no sound is made";

    // Names on: the silent one is spoken, as `qfsetup sound on` does.
    ed.setSoundOn(true);
    ASSERT_EQ(ed.save(), "");
    EXPECT_GT(savedSeconds(1), 0.2);
    EXPECT_TRUE(readFile(soundFile(0)) == wavOf(0.5));
    EXPECT_EQ(ed.place(1)->voice, editor::Voice::computer);
}

TEST(EditorPlaces, PixelsMapToThePlacesTheRoomDraws) {
    // Every place's picture maps back to it, corner to corner.
    for (int i = 0; i < editor::shelfPlaces; ++i) {
        // placePosition gives the upper left pixel of a picture 32 pixels wide and high, so the
        // opposite corner is 31 further each way. At 32 the point would already lie outside the
        // picture.
        int x = 0, y = 0;
        editor::placePosition(i, &x, &y);
        EXPECT_EQ(editor::placeAt(x, y), i);
        EXPECT_EQ(editor::placeAt(x + 31, y + 31), i);
    }
    struct Case {
        int x, y, place;
    };
    const Case cases[] = {
        {47, 130, 0},   {377, 167, 9}, {46, 150, -1},  {378, 150, -1}, {100, 168, -1},
        {100, 169, -1}, {80, 170, 11}, {368, 287, 39}, {100, 288, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(editor::placeAt(c.x, c.y), c.place) << c.x << "," << c.y;
}

}  // namespace
