/*
 * Stands in for audio output by appending a timestamped line to one fixed buffer per play or stop
 * request, which callers read back as a string.
 */
#include "platform/headless/headless_sound.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "platform/headless/headless.h"
#include "platform/host.h"

namespace {

char soundLog[1 << 14];
size_t soundLogLength = 0;

void note(const char* what, const char* path) {
    const size_t room = sizeof soundLog - soundLogLength;
    const int n = path ? std::snprintf(soundLog + soundLogLength, room, "%.2f %s %s\n", headlessNow(), what, path)
                       : std::snprintf(soundLog + soundLogLength, room, "%.2f %s\n", headlessNow(), what);
    // A line that does not fit leaves the length unchanged, so the next note overwrites its
    // cut-off text.
    if (n > 0 && static_cast<size_t>(n) < room) soundLogLength += static_cast<size_t>(n);
}

}  // namespace

const char* headlessSoundLog() { return soundLog; }

void headlessResetSounds() {
    soundLogLength = 0;
    // Without this, readers would still see the old text.
    soundLog[0] = '\0';
}

double hostPlaySound(const char* path) {
    struct stat info;
    if (stat(path, &info) != 0 || !S_ISREG(info.st_mode)) {
        note("silent", path);
        return 0;
    }
    note("start", path);
    return headlessSoundSeconds;
}

void hostStopSound() { note("stop", nullptr); }
