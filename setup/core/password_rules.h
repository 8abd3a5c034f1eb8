// Passwords as the room's password box takes them.
#pragma once
#include <string>

namespace qfsetup {

// Empty when word can be typed into the password box (1-8 characters, none
// of them space, "*", "?" or a key the box ignores); the reason otherwise.
std::string passwordProblem(const std::string& word);
// The stored form: each byte with bit 7 set.
std::string storedPassword(const std::string& word);

}  // namespace qfsetup
