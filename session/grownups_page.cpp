/*
 * Finds the login name for the grown-ups' page and builds its command line and the sentences it
 * can show.
 */
#include "session/grownups_page.h"

#include <pwd.h>
#include <unistd.h>
#include <cstdlib>

std::string sessionLogin() {
    // The account database comes first, then the environment; an account with neither is named by
    // its number, such as 1001.
    if (const passwd* account = getpwuid(getuid()); account && account->pw_name && *account->pw_name)
        return account->pw_name;
    for (const char* name : {"LOGNAME", "USER"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return std::to_string(getuid());
}

std::vector<std::string> grownupsPageCommand(const std::string& funroom, const std::string& login,
                                             const std::string& why) {
    // Each part is an argument of its own, so the spaces in the reason need no quoting.
    return {funroom, "--grown-ups", login, why};
}

std::string emptyShelfReason(const std::string& folder) {
    return "Its shelf is empty: there is no list of programs (QF_HAVEN.DAT) in " + folder + ".";
}

std::string noChildShelfReason(const std::string& childFolder) {
    return "There is no shelf for this account: " + childFolder + " does not exist, so nothing is shown.";
}
