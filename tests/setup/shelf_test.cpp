// What qfsetup writes, read back by the room's own loader.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <optional>
#include <random>

#include "launcher/app_list.h"
#include "setup/qfsetup_core.h"
#include "tests/setup/setup_fixture.h"

namespace {

using fixture::program;
using qfsetup::Shelf;

// The room's table after loadAppList in folder, and its result.
int roomLoad(const std::string& folder) {
    char here[4096];
    // loadAppList takes no folder and reads from the current one, so the whole process moves there
    // and must move back before later relative paths are used.
    EXPECT_TRUE(getcwd(here, sizeof here));
    // Clears what an earlier load left, or old entries could pass for new ones.
    for (int i = 0; i < appSlots; ++i) clearAppEntry(i);
    EXPECT_EQ(chdir(folder.c_str()), 0);
    const int last = loadAppList();
    EXPECT_EQ(chdir(here), 0);
    return last;
}

std::string save(Shelf& shelf) {
    // The lock lives until the function returns, so it covers the whole save. An empty string
    // means success; otherwise the caller gets the reason, whether from the lock or the save.
    const auto lock = qfsetup::ShelfLock::acquire(shelf.folder);
    if (!lock) return lock.why();
    return qfsetup::saveShelf(shelf, *lock).why();
}

Shelf load(const std::string& folder) {
    auto shelf = qfsetup::loadShelf(folder);
    EXPECT_TRUE(shelf.ok()) << shelf.why();
    // After a failed load the test is already marked as failed; an empty shelf lets it go on
    // without reading a value that is not there.
    return shelf ? std::move(*shelf) : Shelf{};
}

// What a parent asked for, kept apart from qfsetup's own model.
struct Wanted {
    std::vector<std::string> argv;
    std::string title, password;
    qfsetup::ShelfIcon icon;
};

std::string pick(std::mt19937& random, const std::vector<std::string>& pool) {
    // Both ends of the distribution are included, hence size - 1. The pool must not be empty, or
    // that subtraction would wrap round.
    return pool[std::uniform_int_distribution<size_t>(0, pool.size() - 1)(random)];
}

int between(std::mt19937& random, int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

void expectRoomSees(const std::string& folder, const std::vector<Wanted>& wanted) {
    const int last = roomLoad(folder);
    // The loader returns the index of the last entry: three entries give 2, none gives -1. A
    // mismatch leaves this function at once, before the table is compared slot by slot.
    ASSERT_EQ(last, wanted.empty() ? -1 : static_cast<int>(wanted.size()) - 1);
    for (size_t i = 0; i < wanted.size(); ++i) {
        SCOPED_TRACE("slot " + std::to_string(i + 1));
        const AppEntry& room = AppTable[i];
        const Wanted& w = wanted[i];
        std::string title = w.title;
        // Blanks separate the fields of a list line, so a title is stored with underscores: "Tux
        // Paint" is expected as "Tux_Paint" and "a\tb" as "a_b".
        for (char& c : title)
            if (c == ' ' || c == '\t') c = '_';
        EXPECT_EQ(room.title, title);
        // A lone star in the list stands for no password.
        EXPECT_EQ(room.password, w.password.empty() ? "*" : qfsetup::storedPassword(w.password));
        // The command is not in the list itself but in the run file the entry names, so this also
        // checks that quoting survives being written and parsed.
        const std::string run = fixture::read(folder + "/" + room.folder + "/" + room.programName);
        EXPECT_EQ(argumentsOf(parseArgumentFile(run)), w.argv);
        EXPECT_EQ(qfsetup::parseIconFile(fixture::read(folder + "/" + room.iconFile)), w.icon);
    }
}

// Random parents: whatever sequence of changes they make, the room reads
// exactly the shelf they asked for. QFSETUP_ROUND_TRIPS sets the length.
TEST(ShelfRoundTrip, RandomChangesReadBackByTheRoom) {
    const char* knob = std::getenv("QFSETUP_ROUND_TRIPS");
    // Text that is not a number becomes 0, which runs no steps at all.
    const int steps = knob ? std::atoi(knob) : 300;
    // The fixed seed repeats the same choices on each run with the same standard library, so a
    // step number in a failure can be reached again.
    std::mt19937 random(20261222);
    // Words that are easily damaged by quoting or expansion: blanks, quotes, a dollar, a
    // backslash, an empty argument and letters outside ASCII.
    const std::vector<std::string> words = {"tuxpaint", "--fullscreen", "a b", "\"quoted\"", "it's",
                                            "$HOME",    "back\\slash",  "%f",  "",           "Grüße",
                                            "*",        "x=1;y=2",      "--",  "日本"};
    const std::vector<std::string> titles = {"Tux Paint", "Calc", "Große Uhr", "a\tb", "Nineteen_bytes_long", "x"};
    const std::string typeable = "abcXYZ019!#$%&()+,-./:;<=>@[]^_`{|}~\"'\\";
    const std::string folder = fixture::scratch("round-trip");
    std::vector<Wanted> wanted;
    Shelf shelf = load(folder);
    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const int count = static_cast<int>(wanted.size());
        const int action = between(random, 0, 9);
        std::string problem;
        // Of ten equally likely actions 0 to 3 add, 4 and 5 remove, 6 and 7 move, 8 and 9 set a
        // password. An empty shelf can only be added to, as the others need a slot from 1 to
        // count.
        if (action <= 3 || count == 0) {
            Wanted w;
            w.argv.push_back(pick(random, {"tuxpaint", "xcalc", "/usr/bin/xeyes", "sh"}));
            for (int k = between(random, 0, 3); k > 0; --k) w.argv.push_back(pick(random, words));
            w.title = pick(random, titles);
            if (between(random, 0, 2) == 0)
                for (int k = between(random, 1, 8); k > 0; --k)
                    w.password += typeable[static_cast<size_t>(between(random, 0, int(typeable.size()) - 1))];
            for (auto& p : w.icon.pixels) p = static_cast<uint8_t>(between(random, 0, 15));
            qfsetup::NewEntry e = program(w.argv, w.title, w.password);
            e.icon = w.icon;
            // Slot 0 appends, and 1 to count + 1 inserts at that place. With three entries, slot 2
            // becomes index 1 in wanted, and slot 4 is the end.
            const int slot = between(random, 0, count + 1);
            problem = qfsetup::addEntry(shelf, e, slot).why();
            // A full shelf must refuse the entry with a reason. The model stays as it was, and the
            // step ends without a save.
            if (count == qfsetup::maxEntries) {
                EXPECT_NE(problem, "");
                continue;
            }
            ASSERT_EQ(problem, "");
            wanted.insert(slot == 0 ? wanted.end() : wanted.begin() + (slot - 1), w);
        } else if (action <= 5) {
            const int slot = between(random, 1, count);
            ASSERT_EQ(qfsetup::removeEntry(shelf, slot).why(), "");
            wanted.erase(wanted.begin() + (slot - 1));
        } else if (action <= 7) {
            const int from = between(random, 1, count), to = between(random, 1, count);
            ASSERT_EQ(qfsetup::moveEntry(shelf, from, to).why(), "");
            Wanted moved = wanted[static_cast<size_t>(from - 1)];
            // Removing before inserting makes to the final position: in A B C, moving 1 to 3
            // leaves B C and then gives B C A.
            wanted.erase(wanted.begin() + (from - 1));
            wanted.insert(wanted.begin() + (to - 1), moved);
        } else {
            const int slot = between(random, 1, count);
            std::string word;
            // The length may be 0, and the empty word must then take the password away.
            for (int k = between(random, 0, 8); k > 0; --k)
                word += typeable[static_cast<size_t>(between(random, 0, int(typeable.size()) - 1))];
            ASSERT_EQ(qfsetup::setPassword(shelf, slot, word).why(), "");
            wanted[static_cast<size_t>(slot - 1)].password = word;
        }
        // Saved now and then, as a parent's runs of qfsetup would.
        if (between(random, 0, 2) == 0 || step == steps - 1) {
            ASSERT_EQ(save(shelf), "");
            expectRoomSees(folder, wanted);
            // A fatal failure inside expectRoomSees returns only from that function, so the loop
            // has to be stopped here.
            if (HasFatalFailure()) return;
            // Later changes start from what was read back, so anything lost in saving or loading
            // shows up in the following comparisons.
            shelf = load(folder);
        }
    }
}

// Any bytes at all: qfsetup reads a list as the room does.
TEST(ShelfRead, AgreesWithTheRoomOnAnyBytes) {
    std::mt19937 random(7);
    const std::string folder = fixture::scratch("reader");
    const std::string alphabet = "ab \t\r\n\x1a*\xe1\xff\x00";
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        // Counts pieces, not bytes: a piece is one character or, once in about 31, a run of 10 to
        // 300 letters. The first 150 rounds stay short, the rest may grow long.
        const int length = between(random, 0, round < 150 ? 40 : 600);
        for (int i = 0; i < length; ++i) {
            if (between(random, 0, 30) == 0)
                bytes += std::string(static_cast<size_t>(between(random, 10, 300)), 'L');
            else
                bytes += alphabet[static_cast<size_t>(between(random, 0, int(alphabet.size()) - 1))];
        }
        fixture::write(folder + "/QF_HAVEN.DAT", bytes);
        const int last = roomLoad(folder);
        const std::vector<qfsetup::Entry> entries = qfsetup::parseList(bytes, nullptr);
        // Both sides must agree on the count before entries are compared; an empty list gives -1
        // on both.
        ASSERT_EQ(static_cast<int>(entries.size()) - 1, last) << round;
        for (size_t i = 0; i < entries.size(); ++i) {
            const AppEntry& room = AppTable[i];
            const qfsetup::Entry& e = entries[i];
            EXPECT_EQ(e.folder, room.folder);
            EXPECT_EQ(e.program, room.programName);
            EXPECT_EQ(e.password, room.password);
            EXPECT_EQ(e.title, room.title);
            EXPECT_EQ(e.iconFile, room.iconFile);
        }
    }
}

// A write that fails half way leaves the old shelf byte for byte: here the
// disk takes no file larger than limit bytes.
void expectFailedSaveChangesNothing(size_t limit, int entriesBefore) {
    const std::string folder = fixture::scratch("atomic");
    Shelf shelf = load(folder);
    for (int i = 0; i < entriesBefore; ++i) ASSERT_EQ(qfsetup::addEntry(shelf, program({"sh"}, "Old")).why(), "");
    ASSERT_EQ(save(shelf), "");
    const std::string list = fixture::read(folder + "/QF_HAVEN.DAT");
    const std::string icon = fixture::read(folder + "/ICONS/SH.ICO");
    // The size limit is set in a child, because a lowered hard limit could not be raised again and
    // would bind the rest of the test program.
    const pid_t child = fork();
    if (child == 0) {
        // By default this signal kills the process. When it is ignored, the oversized write fails
        // with an error that saveShelf can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{limit, limit};
        setrlimit(RLIMIT_FSIZE, &small);
        Shelf s = load(folder);
        qfsetup::ShelfIcon black;
        // The save has to replace an existing icon as well as add an entry, so both old and new
        // files are at stake.
        qfsetup::setIcon(s, 1, black).why();
        qfsetup::addEntry(s, program({"sh", "new"}, "New")).why();
        const std::string problem = save(s);
        // _exit skips the destructors of static objects; a normal exit would delete the scratch
        // folders the parent is about to inspect. The exit status carries the verdict, as test
        // failures recorded in the child do not reach the parent.
        _exit(problem.find("nothing was changed") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Also fails if the child was killed by a signal instead of exiting.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save did not report its failure";
    EXPECT_EQ(fixture::read(folder + "/QF_HAVEN.DAT"), list);
    EXPECT_EQ(fixture::read(folder + "/ICONS/SH.ICO"), icon);
    // The refused entry would have taken the next free name: SH2 after one entry, SH39 after 38.
    EXPECT_FALSE(fixture::exists(folder + (entriesBefore == 1 ? "/APPS/SH2/SH2.RUN" : "/APPS/SH39/SH39.RUN")));
    // No half-written file is left behind.
    for (const char* sub : {"", "/ICONS", "/APPS/SH"}) {
        // Looks in the shelf itself, the icons and the first entry's folder for names that begin
        // with the temporary prefix; rfind from position 0 matches only at the start.
        DIR* dir = opendir((folder + sub).c_str());
        ASSERT_TRUE(dir) << sub;
        while (dirent* d = readdir(dir)) EXPECT_NE(std::string(d->d_name).rfind(".qfsetup-", 0), 0u) << d->d_name;
        closedir(dir);
    }
}

TEST(ShelfSave, AFailingWriteLeavesTheOldShelf) {
    // A list line here is about 40 bytes, so a list of two entries is far below 500 and cannot be
    // what fails, while 39 entries need over 1500 and pass the limit of 1100.
    expectFailedSaveChangesNothing(500, 1);    // the new icon does not fit
    expectFailedSaveChangesNothing(1100, 38);  // the icons fit, the new list does not
}

TEST(ShelfSave, KeepsTheOldListAndTidiesRemovedEntries) {
    const std::string folder = fixture::scratch("tidy");
    Shelf shelf = load(folder);
    ASSERT_EQ(qfsetup::addEntry(shelf, program({"sh"}, "One")).why(), "");
    ASSERT_EQ(qfsetup::addEntry(shelf, program({"xcalc"}, "Two")).why(), "");
    ASSERT_EQ(save(shelf), "");
    const std::string before = fixture::read(folder + "/QF_HAVEN.DAT");
    // The fields are folder, program, password, title and icon, parted by single blanks and ended
    // by CR LF. The names come from the command in capitals.
    EXPECT_EQ(before, "APPS/SH SH.RUN * One ICONS/SH.ICO\r\nAPPS/XCALC XCALC.RUN * Two ICONS/XCALC.ICO\r\n");
    ASSERT_EQ(qfsetup::removeEntry(shelf, 1).why(), "");
    ASSERT_EQ(save(shelf), "");
    // The backup holds the list as it was just before the latest save, byte for byte.
    EXPECT_EQ(fixture::read(folder + "/QF_HAVEN.DAT.bak"), before);
    // The removed entry's icon and folder are gone once the shelf is saved, while its neighbour's
    // icon must stay.
    EXPECT_FALSE(fixture::exists(folder + "/ICONS/SH.ICO"));
    EXPECT_FALSE(fixture::exists(folder + "/APPS/SH"));
    EXPECT_TRUE(fixture::exists(folder + "/ICONS/XCALC.ICO"));
}

TEST(ShelfSave, KeepsHandWrittenEntriesAsTheyStand) {
    const std::string folder = fixture::scratch("hand");
    // Backslashes, a drive letter and bytes that are not valid UTF-8 would show at once if the
    // save rebuilt this line in its own style.
    const std::string line = "C:\\GAMES TRAIN.EXE \xe1\xe2 Train ICONS\\TRAIN.ICO\r\n";
    fixture::write(folder + "/QF_HAVEN.DAT", line);
    Shelf shelf = load(folder);
    ASSERT_EQ(qfsetup::addEntry(shelf, program({"sh"}, "New")).why(), "");
    ASSERT_EQ(save(shelf), "");
    EXPECT_EQ(fixture::read(folder + "/QF_HAVEN.DAT"), line + "APPS/SH SH.RUN * New ICONS/SH.ICO\r\n");
}

TEST(ShelfSave, TwoWritersNeverInterleave) {
    const std::string folder = fixture::scratch("lock");
    // Held in an optional so that the lock can be released in the middle of the test.
    auto first = std::make_optional(qfsetup::ShelfLock::acquire(folder));
    ASSERT_TRUE(first->ok()) << first->why();
    // The lock must hold even against a second request from the same process.
    const auto second = qfsetup::ShelfLock::acquire(folder, 0);
    EXPECT_FALSE(second.ok());
    EXPECT_EQ(second.why(), "another qfsetup is changing the shelf in " + folder + "; try again when it has finished");
    // A shelf read before another program changed the list is not written over it.
    Shelf stale = load(folder);
    ASSERT_EQ(qfsetup::addEntry(stale, program({"sh"}, "Mine")).why(), "");
    // This write ignores the lock, as a text editor would. The shelf was loaded when no list
    // existed, so even a list that newly appears must count as a change.
    fixture::write(folder + "/QF_HAVEN.DAT", "A B * C D\r\n");
    // The first star opens the optional, the second the Result inside it; the lock is still held,
    // so the refusal comes from the changed list alone.
    const std::string problem = qfsetup::saveShelf(stale, **first).why();
    EXPECT_NE(problem.find("was changed by another program"), std::string::npos) << problem;
    EXPECT_EQ(fixture::read(folder + "/QF_HAVEN.DAT"), "A B * C D\r\n");
    // Releasing the first lock must be enough for the next request to succeed.
    first.reset();
    const auto third = qfsetup::ShelfLock::acquire(folder, 0);
    EXPECT_TRUE(third.ok()) << third.why();
}

}  // namespace
