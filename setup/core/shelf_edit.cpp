/*
 * Changes a shelf in memory: adds, removes, moves and retitles entries and sets their passwords
 * and pictures. Each change runs its checks first and touches the shelf after the last of them,
 * which is how a refusal leaves it untouched. Titles pass through titleToken, commands through
 * checkCommand and passwords through checkPassword before storedPassword. New entries get their
 * file names from an id that makeId keeps distinct on the shelf. Nothing here writes to disk; that
 * waits for saveShelf.
 */
#include "setup/core/shelf_edit.h"

#include <glib.h>

#include <algorithm>
#include <cctype>

#include "setup/core/i18n.h"
#include "setup/core/password_rules.h"
#include "setup/core/shelf_icon.h"

namespace qfsetup {

namespace {

// Callers subtract 1 from the slot to index entries, so this must pass first; it also covers the
// empty shelf, which has no slot range to name.
Done checkSlot(const Shelf& shelf, int slot) {
    const int count = static_cast<int>(shelf.entries.size());
    if (count == 0) return refuse(_("the shelf is empty"));
    if (slot < 1 || slot > count)
        return refuse(
            printed(_("there is no entry in slot %d: the shelf holds entries in slots 1 to %d"), slot, count));
    return {};
}

// toupper is undefined for negative values other than EOF, hence the step through unsigned char
// for bytes above 127.
std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// An id counts as taken when its folder or icon file is in use, even by a hand-written entry with
// no id. Folder and icon names are compared in capitals, so a lower-case spelling of the same name
// also blocks it.
bool idTaken(const Shelf& shelf, const std::string& id) {
    for (const Entry& e : shelf.entries) {
        if (e.id == id || upper(e.folder) == ownFolder(id) || upper(e.iconFile) == ownIconFile(id)) return true;
    }
    return false;
}

}  // namespace

std::string readableText(const std::string& bytes) {
    std::string text;
    // With a length given, a zero byte makes the check fail, so such text takes the Latin-1 way
    // even if the rest is valid UTF-8.
    if (g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()), nullptr)) {
        text = bytes;
    } else {
        for (const char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x80) {
                text += c;
            } else {
                // A Latin-1 byte is its own code point and needs two UTF-8 bytes: 0xE9 gives
                // 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
                text += static_cast<char>(0xC0 | (b >> 6));
                text += static_cast<char>(0x80 | (b & 0x3F));
            }
        }
    }
    std::string shown;
    for (const char* p = text.c_str(); p < text.c_str() + text.size(); p = g_utf8_next_char(p)) {
        const gunichar c = g_utf8_get_char(p);
        // This runs on whole characters after the conversion, so it catches the control codes 0x80
        // to 0x9F without harming the trailing bytes of longer characters.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            shown += '?';
        else
            shown.append(p, static_cast<size_t>(g_utf8_next_char(p) - p));
    }
    return shown;
}

// An underscore the parent really typed also shows as a space, since the token does not tell the
// two apart.
std::string shownTitle(const std::string& token) {
    std::string text = readableText(token);
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

Result<std::string> titleToken(const std::string& text) {
    // White space at either end would become '_' on the shelf.
    const char* const white = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(white);
    std::string token =
        first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(white) - first + 1);
    // White space inside the text is replaced one for one, so the byte count does not change: "My
    // Farm" becomes "My__Farm", 8 bytes.
    for (char& c : token) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b == ' ' || b == '\t' || b == '\n' || b == '\v' || b == '\f' || b == '\r') c = '_';
    }
    std::string why;
    if (token.empty())
        why = _("a title is needed");
    else if (token.size() > titleLimit)
        why = printed(_("the title \"%s\" is %d bytes; a title holds at most %d"), token.c_str(),
                      static_cast<int>(token.size()), static_cast<int>(titleLimit)) +
              " (" + _("give a shorter one with --title") + ")";
    else if (!g_utf8_validate(token.data(), static_cast<gssize>(token.size()), nullptr))
        why = _("the title is not UTF-8 text");
    else if (std::any_of(token.begin(), token.end(),
                         [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; }))
        // A Ctrl-Z would end the list for the room, a zero byte the title.
        why = _("the title holds a control character");
    if (!why.empty()) return refuse(why);
    return token;
}

std::string fitTitle(const std::string& name) {
    if (name.size() <= titleLimit) return name;
    // The search starts at index titleLimit, one past the last byte that fits, so a word ending
    // exactly at the limit is kept. Were the limit 10, "Happy Farm Animals" would have its space
    // at index 10 and give "Happy Farm".
    const size_t space = name.find_last_of(" \t", titleLimit);
    if (space != std::string::npos && space > 0) {
        std::string cut = name.substr(0, space);
        while (!cut.empty() && (cut.back() == ' ' || cut.back() == '\t')) cut.pop_back();
        if (!cut.empty()) return cut;
    }
    // No usable space: cut at the limit, but step back while the first byte left out is a UTF-8
    // continuation byte (10xxxxxx), so a character that straddles the limit goes as a whole. name
    // is longer than titleLimit here, so name[end] exists.
    size_t end = titleLimit;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
}

// addEntry relies on this before it reads command[0], and saveShelf runs it again before writing.
Done checkCommand(const std::vector<std::string>& command) {
    if (command.empty() || command[0].empty()) return refuse(_("the command names no program"));
    for (const std::string& a : command) {
        if (a.find('\n') != std::string::npos)
            return refuse(
                printed(_("the argument \"%s\" holds a line break, which an argument file cannot store"), a.c_str()));
        // This stands before the UTF-8 check, which would also fail on a zero byte but give a less
        // exact reason.
        if (a.find('\0') != std::string::npos) return refuse(_("an argument holds a zero byte"));
        if (!g_utf8_validate(a.data(), static_cast<gssize>(a.size()), nullptr))
            return refuse(printed(_("the argument \"%s\" is not UTF-8 text"), a.c_str()));
    }
    return {};
}

std::string makeId(const Shelf& shelf, const std::string& hint) {
    std::string base = hint;
    const size_t slash = base.find_last_of('/');
    if (slash != std::string::npos) base = base.substr(slash + 1);
    // The suffix goes before the dots are counted: "org.example.Chess.desktop" leaves two dots and
    // gives "Chess", while "chess.desktop" leaves none.
    if (base.size() > 8 && base.compare(base.size() - 8, 8, ".desktop") == 0) base.resize(base.size() - 8);
    // A reverse-domain id's last part says what the program is; otherwise
    // what stands before an extension does.
    if (std::count(base.begin(), base.end(), '.') >= 2)
        base = base.substr(base.find_last_of('.') + 1);
    else
        base = base.substr(0, base.find('.'));
    std::string id;
    for (char c : base) {
        const unsigned char b = static_cast<unsigned char>(c);
        // Each run of other characters becomes one '_', and none is put at the start: "big-puzzle"
        // gives BIG_PUZZ, cut at 8. The test b < 128 keeps out letters that a locale may add.
        if (std::isalnum(b) && b < 128)
            id += static_cast<char>(std::toupper(b));
        else if (!id.empty() && id.back() != '_')
            id += '_';
        if (id.size() == 8) break;
    }
    while (!id.empty() && id.back() == '_') id.pop_back();
    // A hint without usable characters before its first dot, such as ".start", ends up here.
    if (id.empty()) id = "APP";
    if (!idTaken(shelf, id)) return id;
    for (int n = 2;; ++n) {
        const std::string digits = std::to_string(n);
        // The number takes its room from the end of the id, so the result stays within 8
        // characters: CHESS becomes CHESS2, BIG_PUZZ becomes BIG_PUZ2 and, at ten, BIG_PU10.
        const std::string candidate = id.substr(0, 8 - digits.size()) + digits;
        if (!idTaken(shelf, candidate)) return candidate;
    }
}

Done addEntry(Shelf& shelf, const NewEntry& entry, int slot) {
    const int count = static_cast<int>(shelf.entries.size());
    if (count >= maxEntries) return refuse(_("the shelf is full: it holds at most 40 entries (remove one first)"));
    if (slot == 0) slot = count + 1;
    // Entries lie without gaps, so the furthest slot allowed is the one just after the last. A
    // number outside the table altogether gets its own message.
    if (slot < 1 || slot > count + 1) {
        if (slot > maxEntries || slot < 1) return refuse(printed(_("a slot is a number from 1 to %d"), maxEntries));
        return refuse(
            printed(_("slot %d is not free and not next to the others: the next free slot is %d"), slot, count + 1));
    }
    if (Done runnable = checkCommand(entry.command); !runnable) return runnable;
    const Result<std::string> title = titleToken(entry.title);
    if (!title) return refuse(title.why());
    std::string password = "*";
    if (!entry.password.empty()) {
        if (Done typeable = checkPassword(entry.password); !typeable) return typeable;
        password = storedPassword(entry.password);
    }
    Entry e;
    // The id must be made before the insertion, from the shelf as it is, and the names below all
    // follow from it.
    e.id = makeId(shelf, entry.idHint.empty() ? entry.command[0] : entry.idHint);
    e.folder = ownFolder(e.id);
    e.program = ownProgram(e.id);
    e.password = password;
    e.title = *title;
    e.iconFile = ownIconFile(e.id);
    e.command = entry.command;
    e.icon = entry.icon ? *entry.icon : genericIcon();
    shelf.entries.insert(shelf.entries.begin() + (slot - 1), std::move(e));
    return {};
}

// Unlike addEntry, this refuses an empty password. The entry has no command, so saveShelf writes
// no argument file for it; its id serves the icon file.
Done addWayOut(Shelf& shelf, const std::string& password, int slot) {
    const int count = static_cast<int>(shelf.entries.size());
    if (count >= maxEntries) return refuse(_("the shelf is full: it holds at most 40 entries (remove one first)"));
    if (password.empty()) return refuse(_("the way out needs a password, or any child could leave the room"));
    if (Done typeable = checkPassword(password); !typeable) return typeable;
    if (slot == 0) slot = count + 1;
    if (slot < 1 || slot > count + 1)
        return refuse(printed(_("slot %d is not free: the next free slot is %d"), slot, count + 1));
    Entry e;
    e.id = makeId(shelf, "EXIT");
    e.folder = "APPS";
    e.program = wayOutProgram;
    e.password = storedPassword(password);
    // The title the room shows and says: letters of plain ASCII, at most 19.
    e.title = titleToken(_("Grown-ups")).value_or("");
    e.iconFile = ownIconFile(e.id);
    e.icon = wayOutIcon();
    shelf.entries.insert(shelf.entries.begin() + (slot - 1), std::move(e));
    return {};
}

// Files of the removed entry stay on disk until saveShelf finds that no remaining entry owns them.
Done removeEntry(Shelf& shelf, int slot) {
    if (Done slotted = checkSlot(shelf, slot); !slotted) return slotted;
    shelf.entries.erase(shelf.entries.begin() + (slot - 1));
    return {};
}

Done moveEntry(Shelf& shelf, int from, int to) {
    if (Done slotted = checkSlot(shelf, from); !slotted) return slotted;
    if (Done slotted = checkSlot(shelf, to); !slotted) return slotted;
    Entry moved = std::move(shelf.entries[static_cast<size_t>(from - 1)]);
    shelf.entries.erase(shelf.entries.begin() + (from - 1));
    // Slot to is counted after the removal: moving slot 2 to 4 in A B C D E leaves A C D E, and
    // inserting at index 3 gives A C D B E.
    shelf.entries.insert(shelf.entries.begin() + (to - 1), std::move(moved));
    return {};
}

Done setPassword(Shelf& shelf, int slot, const std::string& word) {
    if (Done slotted = checkSlot(shelf, slot); !slotted) return slotted;
    Entry& e = shelf.entries[static_cast<size_t>(slot - 1)];
    if (word.empty()) {
        // Clearing the password is refused for the way out here too, so the rule of addWayOut
        // cannot be undone later.
        if (e.isWayOut()) return refuse(_("the way out needs a password, or any child could leave the room"));
        e.password = "*";
        return {};
    }
    if (Done typeable = checkPassword(word); !typeable) return typeable;
    e.password = storedPassword(word);
    return {};
}

Done setTitle(Shelf& shelf, int slot, const std::string& title) {
    if (Done slotted = checkSlot(shelf, slot); !slotted) return slotted;
    const Result<std::string> token = titleToken(title);
    if (!token) return refuse(token.why());
    shelf.entries[static_cast<size_t>(slot - 1)].title = *token;
    return {};
}

Done setIcon(Shelf& shelf, int slot, const ShelfIcon& icon) {
    if (Done slotted = checkSlot(shelf, slot); !slotted) return slotted;
    Entry& e = shelf.entries[static_cast<size_t>(slot - 1)];
    if (e.id.empty()) {
        // A hand-written entry's icon file may serve others: it gets one of its own.
        e.id = makeId(shelf, e.program);
        e.iconFile = ownIconFile(e.id);
    }
    e.icon = icon;
    return {};
}

}  // namespace qfsetup
