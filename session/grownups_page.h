// The grown-ups' page: what the child's session shows in place of the room
// when the shelf holds nothing the child may run. The room program draws
// it (funroom --grown-ups LOGIN REASON); it ends like the room's own way
// out, with the farewell, only when a grown-up holds its log-out button.
#pragma once
#include <string>
#include <vector>

// The login name of the account this session runs for.
std::string sessionLogin();

// The command that shows the page for LOGIN, saying WHY in one sentence.
std::vector<std::string> grownupsPageCommand(const std::string& funroom, const std::string& login,
                                             const std::string& why);

// The sentence for a shelf folder with no list in it.
std::string emptyShelfReason(const std::string& folder);
// The sentence when the account's own folder is all there is because no
// grown-up has made the child's shelf (childFolder) yet: that is the cause.
std::string noChildShelfReason(const std::string& childFolder);
