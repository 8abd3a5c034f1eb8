/*
 * Serves bytes from a file or from memory through one buffer position, in two layers: raw bytes
 * are fetched and refilled below, and the DOS text rules are applied above. A TextFile must be
 * opened by one of the two open functions before any read, as they set every field the reading
 * depends on.
 */
#include "shelf/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "platform/dos_path.h"

namespace {

int fetchRawByte(TextFile* file) {
    if (file->position == file->length) {
        if (file->ended || file->failed) return -1;
        // Bytes in memory cannot be refilled, so running out of them is the end.
        if (file->descriptor < 0) {
            file->ended = 1;
            return -1;
        }
        ssize_t got;
        do {
            got = read(file->descriptor, file->buffer, sizeof file->buffer);
        } while (got < 0 && errno == EINTR);
        if (got < 0) {
            file->failed = 1;
            return -1;
        }
        if (got == 0) {
            file->ended = 1;
            return -1;
        }
        file->position = 0;
        file->length = static_cast<size_t>(got);
    }
    return file->bytes[file->position++];
}

int peekRawByte(TextFile* file) {
    const int byte = fetchRawByte(file);
    // A successful fetch leaves the position at 1 or more, even just after a refill, so stepping
    // back stays inside the buffer.
    if (byte >= 0) --file->position;
    return byte;
}

}  // namespace

int openTextFile(TextFile* file, const char* path) {
    // This points into the struct itself, so a copied TextFile would still read from the buffer of
    // the first.
    file->bytes = file->buffer;
    file->position = file->length = 0;
    file->ended = file->failed = 0;
    file->pushedBack = -1;
    file->descriptor = -1;
    // A list copied from DOS names ICONS\KITE.ICO for icons/kite.ico.
    char found[4096];
    if (!resolveDosPath(path, found, sizeof found)) return 0;
    // Non-blocking, so opening a FIFO with no writer returns at once; the
    // open descriptor itself is checked, never the name.
    file->descriptor = open(found, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file->descriptor < 0) return 0;
    struct stat info;
    if (fstat(file->descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(file->descriptor);
        file->descriptor = -1;
        return 0;
    }
    return 1;
}

void openTextBytes(TextFile* file, const char* bytes, size_t length) {
    file->descriptor = -1;
    file->bytes = reinterpret_cast<const unsigned char*>(bytes);
    file->position = 0;
    file->length = length;
    file->ended = file->failed = 0;
    file->pushedBack = -1;
}

int readTextByte(TextFile* file) {
    if (file->pushedBack >= 0) {
        const int pushed = file->pushedBack;
        file->pushedBack = -1;
        return pushed;
    }
    int byte = fetchRawByte(file);
    // CR LF comes out as LF alone, while a CR before anything else is kept. The peek may refill
    // the buffer, which is harmless because the CR is already held in byte.
    if (byte == '\r' && peekRawByte(file) == '\n') byte = fetchRawByte(file);
    if (byte == 26) {
        file->ended = 1;
        // Both are needed: the position skips what is left in the buffer, and ended stops the next
        // fetch from refilling it.
        file->position = file->length;
        return -1;
    }
    return byte;
}

// There is room for one byte; a second call before a read replaces the first.
void unreadTextByte(TextFile* file, int byte) { file->pushedBack = byte; }

void closeTextFile(TextFile* file) {
    if (file->descriptor >= 0) close(file->descriptor);
    file->descriptor = -1;
}
