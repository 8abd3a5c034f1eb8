// Passwords as the room's password box takes them.
#pragma once
#include <string>

#include "setup/core/result.h"

namespace qfsetup {

// Done when word can be typed into the password box (1-8 characters, none
// of them space, "*", "?" or a key the box ignores); refused with the reason
// otherwise.
Done checkPassword(const std::string& word);
// The stored form: each byte with bit 7 set.
std::string storedPassword(const std::string& word);

}  // namespace qfsetup
