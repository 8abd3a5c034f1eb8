// Files the room reads, opened as DOS opens them: read-only, text mode
// (a carriage return before a line feed is dropped, a Ctrl-Z byte ends the
// file), and only when they are regular files, so a directory, a FIFO or a
// device counts as a file that cannot be opened and nothing ever blocks.
// Names are taken as DOS took them: backslashes separate folders, and a name
// not found as written is found without regard to case.
#pragma once
#include <cstddef>

struct TextFile {
    int descriptor;
    unsigned char buffer[4096];
    size_t position, length;
    int ended;       // end of file or Ctrl-Z seen
    int failed;      // a read error
    int pushedBack;  // a byte given back, or -1
};

// 1 when the file was opened.
int openTextFile(TextFile* file, const char* path);
// The next byte, or -1 at the end of the file or after a read error.
int readTextByte(TextFile* file);
// Gives one byte back; the next read returns it.
void unreadTextByte(TextFile* file, int byte);
void closeTextFile(TextFile* file);
