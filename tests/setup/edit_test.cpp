// Refusals a parent meets, with their messages; the shelf stays as it was.
#include <gtest/gtest.h>

#include "setup/qfsetup_core.h"
#include "tests/setup/setup_fixture.h"

namespace {

using fixture::program;
using qfsetup::Shelf;

// Fills slots 1 to entries through addEntry itself; equal commands and titles are allowed. why()
// is empty on success. EXPECT is used because ASSERT cannot stand in a function that returns a
// value.
Shelf shelfOf(int entries) {
    Shelf shelf;
    shelf.folder = "/nowhere";
    for (int i = 0; i < entries; ++i) EXPECT_EQ(qfsetup::addEntry(shelf, program({"sh"}, "E")).why(), "");
    return shelf;
}

// A problem is the beginning of the expected message. Grüß is 6 bytes, within the limit of 8, so
// it is refused for its letters and not its length. In the stored form A, 0x41, becomes 0xc1, b,
// 0x62, becomes 0xe2 and 1, 0x31, becomes 0xb1.
TEST(ShelfEdit, PasswordsAreWhatThePasswordBoxTakes) {
    const struct {
        const char* word;
        const char* problem;  // empty: accepted
    } cases[] = {
        {"a", ""},
        {"Secret12", ""},
        {"!#$%&()+", ""},
        {"", "a password needs at least 1 character"},
        {"Secret123", "the password has 9 characters; the password box takes at most 8"},
        {"my pass", "a password cannot hold a space: the password box ignores it"},
        {"star*", "a password cannot hold \"*\": the password box ignores it"},
        {"why?", "a password cannot hold \"?\": the password box ignores it"},
        {"tab\tx", "a password can hold only letters, digits and the signs on the keyboard"},
        {"Grüß", "a password can hold only letters, digits and the signs on the keyboard"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const std::string problem = qfsetup::checkPassword(c.word).why();
        // Every text begins with the empty string, so the prefix check below would pass whatever
        // came back; an accepted word needs an exact check.
        if (*c.problem == 0)
            EXPECT_EQ(problem, "");
        else
            EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
    }
    // Stored with bit 7 set, as the room compares it.
    EXPECT_EQ(qfsetup::storedPassword("Ab1"), "\xc1\xe2\xb1");
}

// Each row makes a new shelf, tries one change and compares the start of the message. With 3
// entries slot 6 is refused as not next to the others, while 41 is past the 40 slots and gets the
// range message. In the Ctrl-Z row the space after \x1a ends the escape, which would otherwise
// take the b as another digit.
TEST(ShelfEdit, RefusalsNameTheLimitAndChangeNothing) {
    const std::string nineteen(19, 'x');
    const struct {
        const char* what;
        int entries;
        std::function<std::string(Shelf&)> change;
        const char* message;
    } cases[] = {
        {"full shelf", 40, [](Shelf& s) { return qfsetup::addEntry(s, program({"sh"}, "E")).why(); },
         "the shelf is full: it holds at most 40 entries (remove one first)"},
        {"slot beyond the next free", 3, [](Shelf& s) { return qfsetup::addEntry(s, program({"sh"}, "E"), 6).why(); },
         "slot 6 is not free and not next to the others: the next free slot is 4"},
        {"slot beyond the shelves", 3, [](Shelf& s) { return qfsetup::addEntry(s, program({"sh"}, "E"), 41).why(); },
         "a slot is a number from 1 to 40"},
        {"title of 20 bytes", 0,
         [](Shelf& s) { return qfsetup::addEntry(s, program({"sh"}, "Twenty_bytes_title__")).why(); },
         "the title \"Twenty_bytes_title__\" is 20 bytes; a title holds at most 19 (give a shorter one with --title)"},
        {"Ctrl-Z in a title would end the list", 0,
         [](Shelf& s) { return qfsetup::addEntry(s, program({"sh"}, "a\x1a b")).why(); },
         "the title holds a control character"},
        {"empty title", 0, [](Shelf& s) { return qfsetup::addEntry(s, program({"sh"}, "")).why(); },
         "a title is needed"},
        {"line break in an argument", 0,
         [](Shelf& s) {
             return qfsetup::addEntry(s, program({"sh", "a\nb"}, "E")).why();
         },
         "the argument \"a\nb\" holds a line break, which an argument file cannot store"},
        {"no program", 0, [](Shelf& s) { return qfsetup::addEntry(s, program({}, "E")).why(); },
         "the command names no program"},
        {"bad password", 0, [](Shelf& s) { return qfsetup::addEntry(s, program({"sh"}, "E", "a b")).why(); },
         "a password cannot hold a space: the password box ignores it"},
        {"remove from nowhere", 2, [](Shelf& s) { return qfsetup::removeEntry(s, 3).why(); },
         "there is no entry in slot 3: the shelf holds entries in slots 1 to 2"},
        {"move to nowhere", 2, [](Shelf& s) { return qfsetup::moveEntry(s, 1, 0).why(); },
         "there is no entry in slot 0: the shelf holds entries in slots 1 to 2"},
        {"empty shelf", 0, [](Shelf& s) { return qfsetup::setPassword(s, 1, "abc").why(); }, "the shelf is empty"},
        {"way out without password", 0, [](Shelf& s) { return qfsetup::addWayOut(s, "").why(); },
         "the way out needs a password, or any child could leave the room"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Shelf shelf = shelfOf(c.entries);
        // Comparing the written list before and after catches a change made ahead of the refusal.
        const std::string before = qfsetup::formatList(shelf.entries);
        const std::string message = c.change(shelf);
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
        EXPECT_EQ(qfsetup::formatList(shelf.entries), before);
    }
    // Exactly at the limits is fine.
    Shelf shelf = shelfOf(39);
    // The 40th entry, with a title of 19 bytes and a password of 8 characters.
    EXPECT_EQ(qfsetup::addEntry(shelf, program({"sh"}, nineteen, "12345678")).why(), "");
    EXPECT_EQ(shelf.entries.back().title, nineteen);
}

// Whole words are kept while they fit in 19 bytes: Openbox Configuration would be 21, so only
// Openbox stays. A single longer word is cut at 19. No letter is split: nine of the two-byte
// letters make 18 bytes, and a tenth would make 20.
TEST(ShelfEdit, LongNamesAreCutToFitATitle) {
    const std::pair<const char*, const char*> cases[] = {
        {"Tux Paint", "Tux Paint"},
        {"ImageMagick (color depth=q16)", "ImageMagick (color"},
        {"Openbox Configuration Manager", "Openbox"},
        {"Superlongsinglewordname", "Superlongsingleword"},
        {"Ääääääääääääääääääää", "Äääääääää"},
    };
    for (const auto& [name, title] : cases) EXPECT_EQ(qfsetup::fitTitle(name), title) << name;
}

// Slot numbers follow the list's order. Calc goes in at 1 and moves Tux Paint to 2, Big Paint is
// added as 3, the way out as 4, and the move puts that first. A failed step would shift the
// numbers after it, hence ASSERT.
TEST(ShelfEdit, SlotsAndIds) {
    Shelf shelf = shelfOf(0);
    ASSERT_EQ(qfsetup::addEntry(shelf, program({"/usr/games/tuxpaint"}, "Tux Paint")).why(), "");
    qfsetup::NewEntry calculator = program({"gnome-calculator"}, "Calc");
    // The id comes from the last part of the hint, cut to eight letters: CALCULAT, not one made
    // from gnome-calculator.
    calculator.idHint = "org.gnome.Calculator";
    ASSERT_EQ(qfsetup::addEntry(shelf, calculator, 1).why(), "");
    // A second tuxpaint cannot have the id TUXPAINT again, so the last letter gives way to a
    // number: TUXPAIN2.
    ASSERT_EQ(qfsetup::addEntry(shelf, program({"tuxpaint", "--fullscreen"}, "Big Paint")).why(), "");
    ASSERT_EQ(qfsetup::addWayOut(shelf, "parent1").why(), "");
    ASSERT_EQ(qfsetup::moveEntry(shelf, 4, 1).why(), "");
    // A star stands for no password, spaces in titles become underscores, and the way out's
    // password is parent1 with bit 7 set, p 0x70 being written as 0xf0.
    EXPECT_EQ(qfsetup::formatList(shelf.entries),
              "APPS COMMAND.COM \xf0\xe1\xf2\xe5\xee\xf4\xb1 Grown-ups ICONS/EXIT.ICO\r\n"
              "APPS/CALCULAT CALCULAT.RUN * Calc ICONS/CALCULAT.ICO\r\n"
              "APPS/TUXPAINT TUXPAINT.RUN * Tux_Paint ICONS/TUXPAINT.ICO\r\n"
              "APPS/TUXPAIN2 TUXPAIN2.RUN * Big_Paint ICONS/TUXPAIN2.ICO\r\n");
}

}  // namespace
