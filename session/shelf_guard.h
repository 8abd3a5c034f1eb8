// A child's session runs nothing from a shelf that the session's own user
// can change: with any program that saves a file, a child could make an
// icon start anything.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <string>

// Why the user of this process can change the shelf in folder: a file or
// folder of it, or a folder above it up to "/", that the user may write or
// owns (and so may make writable). Empty when the user can change none.
// Root changes everything, so root is never told no. A file (an entry's
// program) is checked the same way: itself and every folder above it.
std::string shelfChangeable(const std::string& folder);

// The account the guard asks about: what it owns and what it may write.
// The session asks about its own (the kernel answers mayWrite); a test
// states another account, so that it needs neither root nor a second login.
struct GuardAccount {
    uid_t uid;
    std::function<bool(const std::string& path, const struct stat& st)> mayWrite;
};

// The same question for the account given, by the same rules (root's
// exception aside: that one is the session's own).
std::string shelfChangeable(const std::string& folder, const GuardAccount& account);
