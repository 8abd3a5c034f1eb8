/*
 * Draws the room of a shelf in a forked child process and brings the finished picture back through
 * a pipe, one byte a pixel. Both render functions end in renderIn: a saved shelf is drawn where it
 * lies, while a shelf in memory is first written to a scratch folder that is removed afterwards.
 * The child reports trouble by its exit status, which the parent turns into a message. A frame
 * that came back whole can then be turned into RGBA or written as a PNG.
 */
#include "setup/preview.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "launcher/app_list.h"
#include "launcher/funroom.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/palette.h"
#include "scenery/clock.h"
#include "scenery/room.h"
#include "setup/core/failure.h"
#include "setup/core/file_bytes.h"
#include "setup/core/i18n.h"
#include "setup/icons/icon_convert.h"
#include "shelf/room_contract.h"

namespace qfsetup {

namespace {

// One byte a pixel: 640 x 480 gives 307200. Child and parent must agree on this number, since the
// pipe carries no length.
constexpr size_t frameBytes = screenWidth * screenHeight;

// A pipe may take fewer bytes than offered, so this goes on from where the last write stopped. An
// interrupted write is tried again; a write of 0 bytes counts as failure, which keeps the loop
// from spinning.
bool writeAll(int fd, const void* data, size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t put = write(fd, p, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        p += put;
        size -= static_cast<size_t>(put);
    }
    return true;
}

// The counterpart of writeAll. End of file before size bytes have come is a failure, which is how
// the parent notices a child that ended without a whole picture.
bool readAll(int fd, void* data, size_t size) {
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = read(fd, p, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        p += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

// The room runs in a child process: its state is the whole program's, and
// it must start fresh each time, as it does for the child.
bool validClock(const std::string& clock) {
    int hour = -1, minute = -1, used = 0;
    // %n gives how many characters were used, so text after the minutes is refused: "10:10x" uses
    // 5 of 6. One digit is enough for a field, so "7:05" passes.
    return std::sscanf(clock.c_str(), "%2d:%2d%n", &hour, &minute, &used) == 2 &&
           used == static_cast<int>(clock.size()) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60;
}

bool renderIn(const std::string& folder, bool drawEmptyRoom, PreviewFrame& frame, std::string& error,
              const PreviewOptions& options) {
    // Checked before the fork, so that a wrong time gets its own message and not just a child's
    // status number.
    if (!validClock(options.clock)) {
        error = printed(_("the preview's clock time %s is not HH:MM"), options.clock.c_str());
        return false;
    }
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = printed(_("there is no shelf folder %s yet, so there is no room to draw: add a program first "
                          "(qfsetup add APP makes the shelf)"),
                        folder.c_str());
        return false;
    }
    int channel[2];
    if (pipe(channel) != 0) {
        error = cannot(N_("cannot start the preview"));
        return false;
    }
    // The child gets a copy of any stdio text not yet written, and could write it a second time if
    // the buffers were not emptied first.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        error = cannot(N_("cannot start the preview"));
        close(channel[0]);
        close(channel[1]);
        return false;
    }
    if (child == 0) {
        close(channel[0]);
        headlessReset();
        // For 10:10 the scenario is the two lines "clock 10:10" and "at 0 close". It must be
        // loaded before the room runs.
        const std::string scenario = "clock " + options.clock + "\nat 0 close\n";
        int badLine = 0;
        if (!headlessLoadScenario(scenario.c_str(), &badLine)) _exit(3);
        // Only the child changes its folder; the parent's relative paths keep their meaning.
        if (chdir(folder.c_str()) != 0) _exit(4);
        // This way round funroomMain is not run, so the video mode and the clock are set up here
        // before the drawing.
        if (drawEmptyRoom) {
            setVideoMode(graphicsMode);
            resetClock();
            drawRoom();
        } else {
            funroomMain();
        }
        // _exit leaves out the exit handlers and stdio buffers inherited from the parent. Status 5
        // tells the parent that the picture did not get through.
        _exit(writeAll(channel[1], headlessFinalFrame(), frameBytes) ? 0 : 5);
    }
    // The parent must give up its own writing end, or readAll would wait for ever on a child that
    // died early: end of file comes only when no writer is left.
    close(channel[1]);
    frame.pixels.assign(frameBytes, 0);
    // Read before waiting: the picture is larger than a pipe usually holds, so a parent that
    // waited first would leave the child stuck in its write. The frame is already overwritten
    // here, so its pixels count only when the result is true.
    const bool got = readAll(channel[0], frame.pixels.data(), frameBytes);
    close(channel[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    if (WIFSIGNALED(status)) {
        error = printed(_("the preview could not draw the room: the room ended by signal %d"), WTERMSIG(status));
        return false;
    }
    // Success needs the whole picture and a normal exit with status 0. Statuses 4 and 5 have their
    // own words; others, such as 3 for a refused scenario, are given by number.
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        error = code == 4   ? printed(_("the preview could not draw the room: the shelf folder %s cannot be entered"),
                                      folder.c_str())
                : code == 5 ? std::string(_("the preview could not draw the room: its picture was cut short"))
                            : printed(_("the preview could not draw the room: the room ended with status %d"), code);
        return false;
    }
    return true;
}

// Empties a folder from the bottom up, since rmdir takes only empty ones. lstat makes a link to a
// folder count as a link, so the link goes and its target stays. Failures are passed over.
void removeTree(const std::string& path) {
    if (DIR* dir = opendir(path.c_str())) {
        while (dirent* d = readdir(dir)) {
            const std::string n = d->d_name;
            if (n == "." || n == "..") continue;
            const std::string child = path + "/" + n;
            struct stat st {};
            if (lstat(child.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
                removeTree(child);
            else
                unlink(child.c_str());
        }
        closedir(dir);
    }
    rmdir(path.c_str());
}

bool shelfHasList(const std::string& folder) {
    std::string bytes;
    // A list that cannot be read and one without entries both count as no list.
    return readWholeFile(listFilePath(folder), bytes) && !parseList(bytes, nullptr).empty();
}

}  // namespace

bool renderFolderPreview(const std::string& folder, PreviewFrame& frame, std::string& error,
                         const PreviewOptions& options) {
    return renderIn(folder, options.roomWhenEmpty && !shelfHasList(folder), frame, error, options);
}

bool renderPreview(const Shelf& shelf, PreviewFrame& frame, std::string& error, const PreviewOptions& options) {
    const char* tmp = std::getenv("TMPDIR");
    std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/qfsetup-preview-XXXXXX";
    if (!mkdtemp(&templ[0])) {
        error = cannot(N_("cannot make a folder for the preview"));
        return false;
    }
    // The pictures in memory go into the scratch folder; an icon file that
    // is not in memory is read where the room would read it.
    std::vector<Entry> entries = shelf.entries;
    // Works on a copy of the entries, so the new icon paths and "*" marks stay out of the caller's
    // shelf.
    bool ok = mkdir((templ + "/ICONS").c_str(), 0755) == 0;
    for (size_t i = 0; ok && i < entries.size(); ++i) {
        Entry& e = entries[i];
        if (e.icon) {
            // The index keeps the names apart: the fourth entry's picture becomes ICONS/P3.ICO.
            e.iconFile = "ICONS/P" + std::to_string(i) + ".ICO";
            std::ofstream out(templ + "/" + e.iconFile, std::ios::binary);
            out << formatIconFile(*e.icon);
            ok = static_cast<bool>(out);
        } else if (!e.iconFile.empty() && e.iconFile[0] != '/') {
            // The room will run in the scratch folder, where a path relative to the shelf's folder
            // would not lead to the icon. A result longer than iconFileLimit is not used, and the
            // name stays relative.
            char* real = realpath(shelf.folder.c_str(), nullptr);
            const std::string absolute = std::string(real ? real : shelf.folder.c_str()) + "/" + e.iconFile;
            std::free(real);
            if (absolute.size() <= iconFileLimit) e.iconFile = absolute;
        }
        // Empty fields are written as "*". This comes after the icon step, which would otherwise
        // take the "*" for a relative file name.
        if (e.folder.empty()) e.folder = "*";
        if (e.program.empty()) e.program = "*";
        if (e.password.empty()) e.password = "*";
        if (e.title.empty()) e.title = "*";
        if (e.iconFile.empty()) e.iconFile = "*";
    }
    if (ok) {
        // The inner block closes the file, and so writes out its buffer, before renderIn has the
        // list read.
        std::ofstream out(templ + "/" + listFileName, std::ios::binary);
        out << formatList(entries);
        ok = static_cast<bool>(out);
    }
    if (!ok) {
        error = printed(_("cannot write the preview's scratch files in %s"), templ.c_str());
        removeTree(templ);
        return false;
    }
    ok = renderIn(templ, options.roomWhenEmpty && entries.empty(), frame, error, options);
    removeTree(templ);
    return ok;
}

std::vector<uint8_t> previewRgba(const PreviewFrame& frame) {
    std::vector<uint8_t> out(frame.pixels.size() * 4);
    for (size_t i = 0; i < frame.pixels.size(); ++i) {
        // The mask keeps the index within 0-15. Red is the highest of the three bytes: 0xFF8000
        // becomes 255, 128, 0 and then 255 for opaque.
        const uint32_t rgb = standardPalette[frame.pixels[i] & 15];
        out[i * 4] = static_cast<uint8_t>(rgb >> 16);
        out[i * 4 + 1] = static_cast<uint8_t>(rgb >> 8);
        out[i * 4 + 2] = static_cast<uint8_t>(rgb);
        out[i * 4 + 3] = 255;
    }
    return out;
}

bool writePreviewPng(const PreviewFrame& frame, const std::string& path, std::string& error) {
    // The writer gets a bare pointer without a length, so a frame of another size is refused
    // before the call.
    if (frame.pixels.size() != frameBytes || !headlessWritePng(path.c_str(), frame.pixels.data())) {
        error = errno ? cannot(N_("cannot write the picture %s"), path)
                      : printed(_("cannot write the picture %s"), path.c_str());
        return false;
    }
    return true;
}

}  // namespace qfsetup
