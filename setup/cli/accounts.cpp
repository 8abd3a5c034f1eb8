/*
 * Looks up a login in the system's account database and turns a missing account into a refusal
 * with advice for the parent.
 */
#include "setup/cli/accounts.h"

#include "setup/core/i18n.h"

namespace qfsetup {

Result<const passwd*> childAccount(const std::string& login) {
    if (const passwd* account = getpwnam(login.c_str())) return account;
    return refuse(noSuchAccount(login));
}

std::string noSuchAccount(const std::string& login) {
    return printed(_("there is no account %s on this computer (make the child's account first)"), login.c_str());
}

}  // namespace qfsetup
