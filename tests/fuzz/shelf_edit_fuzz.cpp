// The list editor on any list and any changes: the first part of the input
// is a QF_HAVEN.DAT, the rest a sequence of changes. The reader must agree
// with the room's loader, and every list it writes must read back the same.

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "launcher/app_list.h"
#include "setup/core/shelf_edit.h"
#include "tests/fuzz/fuzz_folder.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

// Puts the same bytes through the room's loader, by way of a real file, and through parseList,
// then compares entry by entry.
void agreeWithRoom(const std::string& bytes) {
    fuzzfolder::writeInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    // AppTable outlives each call, so entries from an earlier list must be cleared before loading.
    for (int i = 0; i < appSlots; ++i) clearAppEntry(i);
    const int last = fuzzfolder::loadInFolder(loadAppList);
    const std::vector<qfsetup::Entry> entries = qfsetup::parseList(bytes, nullptr);
    // The loader returns the index of the last entry: 2 for three entries, -1 for none, which
    // matches an empty vector.
    check(static_cast<int>(entries.size()) - 1 == last);
    for (size_t i = 0; i < entries.size(); ++i) {
        const AppEntry& room = AppTable[i];
        // The room's fields compare as C strings, up to their first zero byte, so the parsed
        // strings must end there too.
        check(entries[i].folder == room.folder && entries[i].program == room.programName &&
              entries[i].password == room.password && entries[i].title == room.title &&
              entries[i].iconFile == room.iconFile);
    }
}

// Tokens are split at white space, so an empty field leaves nothing to read back and the later
// fields would move up one place.
bool writable(const qfsetup::Entry& e) {
    for (const std::string* f : {&e.folder, &e.program, &e.password, &e.title, &e.iconFile})
        if (f->empty()) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzfolder::make("QF_HAVEN.DAT");
    return 0;
}

// The first 0xFE byte divides the list from the changes. Both readers must agree on the list
// before any editing begins.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t* split = static_cast<const uint8_t*>(std::memchr(data, 0xFE, size));
    const size_t listSize = split ? static_cast<size_t>(split - data) : size;
    const std::string list(reinterpret_cast<const char*>(data), listSize);
    agreeWithRoom(list);

    qfsetup::Shelf shelf;
    shelf.folder = fuzzfolder::folder;
    shelf.entries = qfsetup::parseList(list, nullptr);
    // Skips the 0xFE. Without one this is size + 1, so the loop below does not run.
    size_t at = listSize + 1;
    // Gives 0 once the input is used up, so a change cut short still runs with zeros for its
    // missing numbers.
    auto next = [&]() -> int { return at < size ? data[at++] : 0; };
    // Takes a length byte, then up to 23 raw bytes, white space and zeros included: a length byte
    // of 30 asks for 6. The input's end may cut it shorter.
    auto text = [&]() {
        const int length = next() % 24;
        std::string s;
        for (int i = 0; i < length && at < size; ++i) s += static_cast<char>(data[at++]);
        return s;
    };
    while (at < size) {
        const int count = static_cast<int>(shelf.entries.size());
        // The list as text before the change, against which a refused change is compared.
        const std::string before = qfsetup::formatList(shelf.entries);
        std::string problem;
        // One byte picks the change. The positions drawn below can lie past the shelf's end, so
        // refusals are exercised as well.
        switch (next() % 6) {
            case 0: {
                qfsetup::NewEntry e;
                e.command = {text(), text()};
                e.title = text();
                e.password = text();
                e.idHint = text();
                problem = qfsetup::addEntry(shelf, e, next() % 43).why();
                break;
            }
            case 1: problem = qfsetup::removeEntry(shelf, next() % 42).why(); break;
            case 2: problem = qfsetup::moveEntry(shelf, next() % 42, next() % 42).why(); break;
            case 3: problem = qfsetup::setPassword(shelf, next() % 42, text()).why(); break;
            case 4: problem = qfsetup::setTitle(shelf, next() % 42, text()).why(); break;
            default: problem = qfsetup::addWayOut(shelf, text(), next() % 42).why(); break;
        }
        // A refusal changes nothing; a change never makes the shelf overflow.
        if (!problem.empty()) check(qfsetup::formatList(shelf.entries) == before);
        // Only growth is checked: an entry may be added only when the count before the change was
        // below maxEntries.
        if (problem.empty() && static_cast<int>(shelf.entries.size()) > count) check(count < qfsetup::maxEntries);
    }
    bool allWritable = true;
    for (const qfsetup::Entry& e : shelf.entries) allWritable = allWritable && writable(e);
    // The room's table holds 41 entries at most, so a longer list could not come back whole.
    if (allWritable && shelf.entries.size() <= 41) {
        const std::string written = qfsetup::formatList(shelf.entries);
        const std::vector<qfsetup::Entry> back = qfsetup::parseList(written, nullptr);
        check(back.size() == shelf.entries.size());
        for (size_t i = 0; i < back.size(); ++i)
            check(back[i].folder == shelf.entries[i].folder && back[i].program == shelf.entries[i].program &&
                  back[i].password == shelf.entries[i].password && back[i].title == shelf.entries[i].title &&
                  back[i].iconFile == shelf.entries[i].iconFile);
        // The editor's own output must also load in the room, not just in the parser that was
        // compared above.
        agreeWithRoom(written);
    }
    return 0;
}
