#include "launcher/app_list.h"

#include <cstring>

#include "launcher/read_only_file.h"
#include "platform/dos.h"

AppEntry AppTable[appSlots];

namespace {

constexpr const char* listFileName = "QF_HAVEN.DAT";

int isWhiteSpace(int byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' || byte == '\r';
}

// Skips white space, then reads one token into field. A token longer than
// the field keeps its first size - 1 bytes and the rest is skipped, so the
// next token stays in step. 0 when the file ended before a token began.
int readToken(TextFile* file, char* field, size_t size) {
    int byte;
    do {
        byte = readTextByte(file);
    } while (isWhiteSpace(byte));
    if (byte < 0) return 0;
    size_t length = 0;
    while (byte >= 0 && !isWhiteSpace(byte)) {
        if (length + 1 < size) field[length++] = static_cast<char>(byte);
        byte = readTextByte(file);
    }
    field[length] = '\0';
    return 1;
}

// The newline that ends the scan pattern: all white space that follows, so
// the end of the file right after the last line is seen before another pass.
void skipWhiteSpace(TextFile* file) {
    int byte;
    do {
        byte = readTextByte(file);
    } while (isWhiteSpace(byte));
    if (byte >= 0) unreadTextByte(file, byte);
}

int atEnd(TextFile* file) { return file->ended || file->failed; }

}  // namespace

void clearAppEntry(int index) {
    AppEntry& entry = AppTable[index];
    std::strcpy(entry.folder, "*");
    std::strcpy(entry.programName, "*");
    std::strcpy(entry.password, "*");
    std::strcpy(entry.title, "*");
    std::strcpy(entry.iconFile, "*");
}

int loadAppList() {
    installCriticalErrorHandler();
    TextFile file;
    if (!openTextFile(&file, listFileName)) return -1;
    int n = 0;
    int tokens = 0;
    while (!atEnd(&file) && n < appSlots) {
        AppEntry& entry = AppTable[n];
        char* const fields[5] = {entry.folder, entry.programName, entry.password, entry.title, entry.iconFile};
        const size_t sizes[5] = {sizeof entry.folder, sizeof entry.programName, sizeof entry.password,
                                 sizeof entry.title, sizeof entry.iconFile};
        int read = 0;
        while (read < 5 && readToken(&file, fields[read], sizes[read])) ++read;
        if (read == 5) skipWhiteSpace(&file);
        tokens += read;
        ++n;
    }
    closeTextFile(&file);
    // A file without a single token is no list: counted as an entry it would
    // put an empty slot on the shelf.
    if (tokens == 0) return -1;
    return n - 1;
}
