#include "shelf/list_file.h"

#include <cstring>

namespace {

int isWhiteSpace(int byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' || byte == '\r';
}

struct ListCursor {
    TextFile* file;
    int line;
};

int nextByte(ListCursor* cursor) {
    const int byte = readTextByte(cursor->file);
    if (byte == '\n') ++cursor->line;
    return byte;
}

// Skips white space; the first other byte is given back. 0 at the end.
int skipWhiteSpace(ListCursor* cursor) {
    int byte;
    do {
        byte = nextByte(cursor);
    } while (isWhiteSpace(byte));
    if (byte < 0) return 0;
    unreadTextByte(cursor->file, byte);
    return 1;
}

// Reads one token into field after skipping white space. A token longer
// than the field keeps its first size - 1 bytes and the rest is skipped, so
// the next token stays in step. Its whole length, or -1 when the file ended
// before a token began; line: the line it stands on.
long readToken(ListCursor* cursor, char* field, size_t size, int* line) {
    if (!skipWhiteSpace(cursor)) return -1;
    *line = cursor->line;
    int byte = nextByte(cursor);
    size_t length = 0;
    while (byte >= 0 && !isWhiteSpace(byte)) {
        if (length + 1 < size) field[length] = static_cast<char>(byte);
        ++length;
        byte = nextByte(cursor);
    }
    field[length + 1 < size ? length : size - 1] = '\0';
    return static_cast<long>(length);
}

int atEnd(const TextFile* file) { return file->ended || file->failed; }

}  // namespace

void clearEntry(AppEntry* entry) {
    std::strcpy(entry->folder, "*");
    std::strcpy(entry->programName, "*");
    std::strcpy(entry->password, "*");
    std::strcpy(entry->title, "*");
    std::strcpy(entry->iconFile, "*");
}

int readAppList(TextFile* file, AppEntry* table, int slots, EntryReport* reports) {
    ListCursor cursor = {file, 1};
    int n = 0;
    int tokens = 0;
    while (!atEnd(file) && n < slots) {
        AppEntry& entry = table[n];
        char* const fields[5] = {entry.folder, entry.programName, entry.password, entry.title, entry.iconFile};
        const size_t sizes[5] = {sizeof entry.folder, sizeof entry.programName, sizeof entry.password,
                                 sizeof entry.title, sizeof entry.iconFile};
        EntryReport report = {0, 0, 0, {0, 0, 0, 0, 0}};
        while (report.parts < 5) {
            int line = 0;
            const long length = readToken(&cursor, fields[report.parts], sizes[report.parts], &line);
            if (length < 0) break;
            if (report.parts == 0) report.firstLine = line;
            report.lastLine = line;
            report.lengths[report.parts++] = static_cast<size_t>(length);
        }
        // The newline that ends the room's scan pattern: all white space that
        // follows, so the end of the file right after the last line is seen
        // before another pass.
        if (report.parts == 5) skipWhiteSpace(&cursor);
        if (reports) reports[n] = report;
        tokens += report.parts;
        ++n;
    }
    if (tokens == 0) return -1;
    return n - 1;
}

int listGoesOn(TextFile* file) {
    ListCursor cursor = {file, 1};
    return skipWhiteSpace(&cursor);
}
