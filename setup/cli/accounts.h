// The accounts qfsetup's commands name, looked up in one place.
#pragma once
#include <pwd.h>

#include <string>

#include "setup/core/result.h"

namespace qfsetup {

// The account of login, or why there is none to give a shelf or a time to.
// The entry lives in the C library's buffer until the next lookup.
Result<const passwd*> childAccount(const std::string& login);
// That refusal's words.
std::string noSuchAccount(const std::string& login);

}  // namespace qfsetup
