// The shelf's files as the room reads them, opened as DOS opens them:
// read-only, text mode (a carriage return before a line feed is dropped, a
// Ctrl-Z byte ends the file), and only when they are regular files, so a
// directory, a FIFO or a device counts as a file that cannot be opened and
// nothing ever blocks. Names are taken as DOS took them: backslashes
// separate folders, and a name not found as written is found without regard
// to case. The tools read bytes they already hold the same way.
#pragma once
#include <cstddef>

struct TextFile {
    int descriptor;  // -1 when reading bytes in memory
    unsigned char buffer[4096];
    const unsigned char* bytes;  // buffer, or the bytes in memory
    size_t position, length;
    int ended;       // end of file or Ctrl-Z seen
    int failed;      // a read error
    int pushedBack;  // a byte given back, or -1
};

// 1 when the file was opened.
int openTextFile(TextFile* file, const char* path);
// Reads length bytes in memory, which must outlive the reading, as a file.
void openTextBytes(TextFile* file, const char* bytes, size_t length);
// The next byte, or -1 at the end of the file or after a read error.
int readTextByte(TextFile* file);
// Gives one byte back; the next read returns it.
void unreadTextByte(TextFile* file, int byte);
void closeTextFile(TextFile* file);
