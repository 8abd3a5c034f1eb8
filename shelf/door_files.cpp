#include "shelf/door_files.h"

#include <sys/stat.h>

#include <cstdio>

#include "shelf/entry_path.h"

namespace {

// lstat does not follow links, so a marker that is a broken link still counts.
bool exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

std::string withExtension(const std::string& program, const char* extension) {
    const size_t slash = program.rfind('/');
    const size_t dot = program.rfind('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    return program.substr(0, hasExtension ? dot : program.size()) + "." + extension;
}

}  // namespace

std::string doorOffFileFor(const std::string& program) { return withExtension(program, "NODOOR"); }

std::string entryDoorOffFile(const std::string& shelf, const std::string& folder, const std::string& program) {
    const auto found = findEntryFile(shelf, folder, program);
    return found ? doorOffFileFor(found->path) : "";
}

bool shelfDoorIsOn(const std::string& shelf) { return !exists(shelf + "/" + doorOffShelfFile); }

bool entryDoorIsOn(const std::string& shelf, const std::string& folder, const std::string& program) {
    const std::string marker = entryDoorOffFile(shelf, folder, program);
    // With no program file there is no marker to look for, and the door counts as on.
    return marker.empty() || !exists(marker);
}

namespace {

struct CornerName {
    DoorCorner corner;
    const char* name;
};
constexpr CornerName cornerNames[] = {{DoorCorner::topLeft, "top-left"},
                                      {DoorCorner::topRight, "top-right"},
                                      {DoorCorner::bottomLeft, "bottom-left"},
                                      {DoorCorner::bottomRight, "bottom-right"}};

// Children's programs that draw controls where the door would stand, each
// with a corner they leave free, as seen full-screen at 1280x1024.
struct ProgramCorner {
    const char* program;
    DoorCorner corner;
};
constexpr ProgramCorner programCorners[] = {
    // Top right: the brushes' heading and scroll button; top left: the
    // tools' heading; bottom left: the colours' label. Bottom right is the
    // end of the line of hints.
    {"tuxpaint", DoorCorner::bottomRight},
    // Top right: its quit button. Top left holds only its name, and in play
    // the wave's label; the bottom corners hold igloos in play.
    {"tuxmath", DoorCorner::topLeft},
    // Top left: the favourites; top right: the search and each dialog's
    // close button; bottom left: the menu bar's button.
    {"gcompris-qt", DoorCorner::bottomRight},
    // Run by keys; its counters stand at the top in play, its menu's only
    // corner text (its version) at the bottom left.
    {"supertux2", DoorCorner::bottomLeft},
};

}  // namespace

const char* doorCornerName(DoorCorner corner) {
    for (const CornerName& c : cornerNames)
        if (c.corner == corner) return c.name;
    return "top-right";
}

bool doorCornerNamed(const std::string& name, DoorCorner& corner) {
    for (const CornerName& c : cornerNames) {
        if (name != c.name) continue;
        corner = c.corner;
        return true;
    }
    return false;
}

std::string doorCornerFileFor(const std::string& program) { return withExtension(program, "CORNER"); }

std::string entryDoorCornerFile(const std::string& shelf, const std::string& folder, const std::string& program) {
    const auto found = findEntryFile(shelf, folder, program);
    return found ? doorCornerFileFor(found->path) : "";
}

bool knownProgramCorner(const std::string& command, DoorCorner& corner) {
    const std::string name = command.substr(command.rfind('/') + 1);
    for (const ProgramCorner& p : programCorners) {
        if (name != p.program) continue;
        corner = p.corner;
        return true;
    }
    return false;
}

DoorCorner entryDoorCorner(const std::string& shelf, const std::string& folder, const std::string& program,
                           const std::string& command) {
    DoorCorner corner = DoorCorner::topRight;
    const std::string file = entryDoorCornerFile(shelf, folder, program);
    if (!file.empty()) {
        if (FILE* in = std::fopen(file.c_str(), "re")) {
            char text[32] = {};
            const bool read = std::fgets(text, sizeof text, in) != nullptr;
            std::fclose(in);
            std::string name = read ? text : "";
            while (!name.empty() && (name.back() == '\n' || name.back() == ' ')) name.pop_back();
            if (doorCornerNamed(name, corner)) return corner;
        }
    }
    if (knownProgramCorner(command, corner)) return corner;
    return DoorCorner::topRight;
}
