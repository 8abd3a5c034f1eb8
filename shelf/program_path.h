// Where a program named on the shelf is: on PATH, then in the folders of
// Debian's default PATH for users, which hold the children's games
// (/usr/games) even when the caller's PATH (sudo's, a display manager's)
// does not. And where the running program itself is.
#pragma once
#include <string>

constexpr const char* debianUserPath = "/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games";

// The absolute path of program: an absolute path as it stands (a relative
// one never counts), otherwise
// the first executable regular file of that name in the folders of
// pathVariable and then of debianUserPath (relative folders never count).
// Empty when there is none.
std::string findProgram(const std::string& program, const std::string& pathVariable);

// The same lookup in a tree that stands for the file system: root goes
// before every path it tries, and the path found keeps it. Lets a test put
// programs in the very folders the lookup searches.
std::string findProgramUnder(const std::string& root, const std::string& program, const std::string& pathVariable);

// The folder of the running program's own file ("/" for one at the top);
// empty when the system does not say.
std::string ownFolder();
