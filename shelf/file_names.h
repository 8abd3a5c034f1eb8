// The names of the files beside the list: the sound file of an icon, the
// files qfsetup writes for its own entries, and slot numbers as parents
// type them.
#pragma once
#include <string>

// The sound file of an icon path: its extension replaced by .WAV (added
// when there is none); the extension is the last dot of the last part,
// parts separated by '/' or '\'. 1 when it fitted into size bytes.
int soundFileOf(const char* iconFile, char* out, int size);
// The same as a path on disk: backslashes, which separate folders in a
// list written on DOS, become slashes.
std::string soundFileFor(const std::string& iconFile);

// The entries qfsetup writes use an id (A-Z 0-9 _, 1-8 of them) for their
// files: APPS/ID/ID.RUN (the argument file) and ICONS/ID.ICO.
std::string ownFolder(const std::string& id);
std::string ownProgram(const std::string& id);
std::string ownIconFile(const std::string& id);
// The id in an icon file path ICONS/ID.ICO, or empty: how qfsetup knows its
// own entries.
std::string ownIconId(const std::string& iconFile);
// The id of an entry whose folder and program are APPS/ID and ID.RUN, or empty.
std::string ownProgramId(const std::string& folder, const std::string& program);

// The number of a slot on the shelves, 1 (top left) to 40, from text of
// decimal digits; 0 when the text is no such number.
int slotNumber(const std::string& text);
