/*
 * Gets a picture of the room from a separate helper program and hands it on as a frame, RGBA bytes
 * or a PNG file. A saved shelf goes straight to renderIn; one in memory passes through
 * renderShelf, which writes it to a scratch folder first and removes that afterwards. renderIn
 * starts the helper, collects its output and error text, and judges the run by signal, exit status
 * and picture size. The inner functions return false with an error text, which the public ones
 * turn into a refused Result.
 */
#include "setup/preview/preview.h"

#include <gio/gio.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/palette.h"
#include "setup/core/failure.h"
#include "setup/core/file_bytes.h"
#include "setup/core/i18n.h"
#include "setup/core/shelf_icon.h"
#include "shelf/program_path.h"
#include "shelf/room_contract.h"

namespace qfsetup {

namespace {

// The exact length expected on the helper's standard output: 640 x 480 is 307200 bytes.
constexpr size_t frameBytes = screenWidth * screenHeight;

bool validClock(const std::string& clock) {
    int hour = -1, minute = -1, used = 0;
    // The count from %n must equal the whole length, so "10:10x" fails with 5 of 6 used. The
    // ranges then refuse times like 24:00 or 10:60.
    return std::sscanf(clock.c_str(), "%2d:%2d%n", &hour, &minute, &used) == 2 &&
           used == static_cast<int>(clock.size()) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60;
}

// The helper that draws, in ../libexec/funhaven beside this program's
// folder: installed beside qfsetup, and so in the build tree too. None
// (empty) when the system does not say where this program is.
std::string helperBesideProgram() {
    const std::string own = ownFolder();
    // From /usr/bin this gives /usr/bin/../libexec/funhaven/qfsetup-preview.
    return own.empty() ? own : own + "/../libexec/funhaven/qfsetup-preview";
}

// The helper's statuses that are said here, in the parent's language, in place
// of its own English line.
enum HelperStatus { drawn = 0, wrongClock = 3, cannotEnter = 4, cutShort = 5 };

// The room runs in a program of its own, started afresh each time: its
// state is a whole program's, as it is for the child.
bool renderIn(const std::string& folder, bool drawEmptyRoom, PreviewFrame& frame, std::string& error,
              const PreviewOptions& options) {
    // Checked before the helper starts, because its wrongClock status has no wording of its own
    // below and would be reported as a bare number.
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
    const std::string helper = options.helper.empty() ? helperBesideProgram() : options.helper;
    // An empty path fails here too, so a helper folder that could not be worked out needs no check
    // of its own.
    if (access(helper.c_str(), X_OK) != 0) {
        error = cannot(N_("cannot start the preview"));
        return false;
    }
    // The list only borrows its strings from helper, options and folder, which must stay unchanged
    // until the helper has been started. The "--" lets a folder name begin with "-", and the
    // closing null marks the end for GLib.
    std::vector<const char*> argv = {helper.c_str(), "--clock", options.clock.c_str()};
    if (drawEmptyRoom) argv.push_back("--empty-room");
    argv.push_back("--");
    argv.push_back(folder.c_str());
    argv.push_back(nullptr);
    GError* failure = nullptr;
    GSubprocess* room = g_subprocess_newv(
        argv.data(), static_cast<GSubprocessFlags>(G_SUBPROCESS_FLAGS_STDOUT_PIPE | G_SUBPROCESS_FLAGS_STDERR_PIPE),
        &failure);
    GBytes *out = nullptr, *said = nullptr;
    // Reads both pipes to their end and waits for the helper to finish. Reading them together
    // matters: a helper blocked on a full error pipe would never complete its picture.
    if (room) g_subprocess_communicate(room, nullptr, nullptr, &out, &said, &failure);
    // Either the start or the exchange may have failed, so what exists by now differs and each
    // object is tested before it is released.
    if (failure) {
        error = printed(_("%s: %s"), _("cannot start the preview"), failure->message);
        g_error_free(failure);
        if (room) g_object_unref(room);
        if (out) g_bytes_unref(out);
        if (said) g_bytes_unref(said);
        return false;
    }
    gsize size = 0;
    // These bytes belong to out, so they must be copied before out is released.
    const auto* pixels = static_cast<const uint8_t*>(g_bytes_get_data(out, &size));
    // GLib allows the exit status to be asked for only after a normal exit, so the signal is asked
    // about first.
    const bool signalled = g_subprocess_get_if_signaled(room);
    const int code = signalled ? g_subprocess_get_term_sig(room) : g_subprocess_get_exit_status(room);
    // What the room itself said goes on, as from the room; what the helper
    // explains by its status is said here in the parent's language.
    gsize saidSize = 0;
    const char* saidText = static_cast<const char*>(g_bytes_get_data(said, &saidSize));
    // After a signal, code is a signal number and may equal a status by chance: SIGILL is 4, as is
    // cannotEnter. That is why signalled is tested first, here and in the chain below.
    if (saidSize > 0 && (signalled || (code != wrongClock && code != cannotEnter && code != cutShort)))
        std::cerr.write(saidText, static_cast<std::streamsize>(saidSize));
    bool ok = false;
    if (signalled)
        error = printed(_("the preview could not draw the room: the room ended by signal %d"), code);
    else if (code == cannotEnter)
        error =
            printed(_("the preview could not draw the room: the shelf folder %s cannot be entered"), folder.c_str());
    else if (code == cutShort || (code == drawn && size != frameBytes))
        error = _("the preview could not draw the room: its picture was cut short");
    else if (code != drawn)
        error = printed(_("the preview could not draw the room: the room ended with status %d"), code);
    else
        ok = true;
    // The frame is filled only on success; after a failure it is as the caller passed it.
    if (ok) frame.pixels.assign(pixels, pixels + frameBytes);
    g_bytes_unref(out);
    g_bytes_unref(said);
    g_object_unref(room);
    return ok;
}

bool shelfHasList(const std::string& folder) {
    std::string bytes;
    // Without entries the list counts as missing, just like a file that cannot be read.
    return readWholeFile(listFilePath(folder), bytes) && !parseList(bytes, nullptr).empty();
}

// The shelf in memory written into a scratch folder, drawn there.
bool renderShelf(const Shelf& shelf, PreviewFrame& frame, std::string& error, const PreviewOptions& options) {
    // With an error code given, remove_all reports its failures there and does not throw. The code
    // is not looked at: a scratch folder left behind does not spoil the preview.
    std::error_code gone;
    const char* tmp = std::getenv("TMPDIR");
    std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/qfsetup-preview-XXXXXX";
    // mkdtemp replaces the six X in place, so templ is the real path from here on. An unset or
    // empty TMPDIR means /tmp.
    if (!mkdtemp(&templ[0])) {
        error = cannot(N_("cannot make a folder for the preview"));
        return false;
    }
    // The pictures in memory go into the scratch folder; an icon file that
    // is not in memory is read where the room would read it.
    std::vector<Entry> entries = shelf.entries;
    bool ok = mkdir((templ + "/ICONS").c_str(), 0755) == 0;
    // The loop stops at the first entry whose picture cannot be written, and the whole preview is
    // then given up.
    for (size_t i = 0; ok && i < entries.size(); ++i) {
        Entry& e = entries[i];
        if (e.icon) {
            e.iconFile = "ICONS/P" + std::to_string(i) + ".ICO";
            std::ofstream out(templ + "/" + e.iconFile, std::ios::binary);
            out << formatIconFile(*e.icon);
            ok = static_cast<bool>(out);
        } else if (!e.iconFile.empty() && e.iconFile[0] != '/') {
            // Made absolute because the helper draws from the scratch folder. When realpath cannot
            // resolve the shelf's folder, its path is used as given; a path over iconFileLimit
            // leaves the name relative.
            char* real = realpath(shelf.folder.c_str(), nullptr);
            const std::string absolute = std::string(real ? real : shelf.folder.c_str()) + "/" + e.iconFile;
            std::free(real);
            if (absolute.size() <= iconFileLimit) e.iconFile = absolute;
        }
        // Marks empty fields only after the icon path is settled, since a "*" set earlier would be
        // joined to the shelf's folder like a file name.
        if (e.folder.empty()) e.folder = "*";
        if (e.program.empty()) e.program = "*";
        if (e.password.empty()) e.password = "*";
        if (e.title.empty()) e.title = "*";
        if (e.iconFile.empty()) e.iconFile = "*";
    }
    if (ok) {
        // Leaving this block closes the file, so the list is written out before the helper reads
        // it.
        std::ofstream out(templ + "/" + listFileName, std::ios::binary);
        out << formatList(entries);
        ok = static_cast<bool>(out);
    }
    if (!ok) {
        error = printed(_("cannot write the preview's scratch files in %s"), templ.c_str());
        std::filesystem::remove_all(templ, gone);
        return false;
    }
    // The helper has ended when this returns, so the folder can go whether or not the drawing
    // worked.
    ok = renderIn(templ, options.roomWhenEmpty && entries.empty(), frame, error, options);
    std::filesystem::remove_all(templ, gone);
    return ok;
}

}  // namespace

Result<PreviewFrame> renderFolderPreview(const std::string& folder, const PreviewOptions& options) {
    PreviewFrame frame;
    std::string error;
    // The list is read only when roomWhenEmpty asks for it; otherwise the helper decides what an
    // empty shelf shows.
    if (!renderIn(folder, options.roomWhenEmpty && !shelfHasList(folder), frame, error, options)) return refuse(error);
    return frame;
}

Result<PreviewFrame> renderPreview(const Shelf& shelf, const PreviewOptions& options) {
    PreviewFrame frame;
    std::string error;
    if (!renderShelf(shelf, frame, error, options)) return refuse(error);
    return frame;
}

std::vector<uint8_t> previewRgba(const PreviewFrame& frame) {
    std::vector<uint8_t> out(frame.pixels.size() * 4);
    for (size_t i = 0; i < frame.pixels.size(); ++i) {
        // Masked to 0-15, then split from the highest colour byte down: 0x0080FF gives 0, 128,
        // 255. Alpha is constantly 255.
        const uint32_t rgb = standardPalette[frame.pixels[i] & 15];
        out[i * 4] = static_cast<uint8_t>(rgb >> 16);
        out[i * 4 + 1] = static_cast<uint8_t>(rgb >> 8);
        out[i * 4 + 2] = static_cast<uint8_t>(rgb);
        out[i * 4 + 3] = 255;
    }
    return out;
}

Done writePreviewPng(const PreviewFrame& frame, const std::string& path) {
    // The PNG has no alpha, so three bytes a pixel: 921600 for a full frame.
    std::vector<uint8_t> rgb;
    rgb.reserve(frame.pixels.size() * 3);
    for (const uint8_t index : frame.pixels) {
        const uint32_t c = standardPalette[index & 15];
        rgb.insert(rgb.end(), {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)});
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(frame.width);
    image.height = static_cast<png_uint_32>(frame.height);
    image.format = PNG_FORMAT_RGB;
    // Cleared so that a number found after a failure comes from this attempt. If it is still 0, as
    // for a frame of the wrong size, the message goes without a system reason.
    errno = 0;
    // The size is tested first because libpng works out how much to read from width and height,
    // not from the buffer. A row stride of 0 means rows without gaps.
    if (frame.pixels.size() != frameBytes ||
        !png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
        // The message is made before png_image_free, which could change errno.
        const std::string why = errno ? cannot(N_("cannot write the picture %s"), path)
                                      : printed(_("cannot write the picture %s"), path.c_str());
        png_image_free(&image);
        return refuse(why);
    }
    return {};
}

}  // namespace qfsetup
