/*
 * Checks that a password can be typed into the password box, and turns it into the form that is
 * stored.
 */
#include "setup/core/password_rules.h"

#include "setup/core/i18n.h"
#include "setup/core/shelf.h"

namespace qfsetup {

Done checkPassword(const std::string& word) {
    if (word.empty()) return refuse(_("a password needs at least 1 character"));
    // Runs before the length test, so there each byte is one character and the count shown is
    // right. An é in UTF-8 is refused at its first byte, 0xC3.
    for (const char ch : word) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ') return refuse(_("a password cannot hold a space: the password box ignores it"));
        if (c == '*' || c == '?')
            return refuse(
                printed(_("a password cannot hold \"%c\": the password box ignores it"), static_cast<char>(c)));
        if (c < 33 || c > 126)
            return refuse(
                _("a password can hold only letters, digits and the signs on the keyboard: the password box "
                  "cannot take other characters"));
    }
    if (word.size() > passwordLimit)
        return refuse(printed(_("the password has %d characters; the password box takes at most %d"),
                              static_cast<int>(word.size()), static_cast<int>(passwordLimit)));
    return {};
}

std::string storedPassword(const std::string& word) {
    std::string out = word;
    // Sets the top bit: 'a', 0x61, becomes 0xE1. Characters that passed checkPassword have it
    // clear, so different passwords stay different.
    for (char& c : out) c = static_cast<char>(static_cast<unsigned char>(c) | 0x80);
    return out;
}

}  // namespace qfsetup
