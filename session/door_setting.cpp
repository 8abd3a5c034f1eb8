/*
 * Decides for one shelf entry whether it gets a door and in which corner, falling back on the
 * shelf's own switch and on the command when there is no list or the index lies outside it.
 */
#include "session/door_setting.h"

#include "shelf/door_files.h"

bool doorWanted(const std::string& shelf, const std::optional<std::vector<ShelfEntry>>& list, int index) {
    if (!shelfDoorIsOn(shelf)) return false;
    // With no entry to look up, the shelf's switch, found on above, decides alone.
    if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return true;
    const ShelfEntry& entry = (*list)[static_cast<size_t>(index)];
    return entryDoorIsOn(shelf, entry.folder, entry.program);
}

std::string doorCornerOf(const std::string& shelf, const std::optional<std::vector<ShelfEntry>>& list, int index,
                         const std::string& command) {
    DoorCorner corner = DoorCorner::topRight;
    if (list && index >= 0 && static_cast<size_t>(index) < list->size()) {
        const ShelfEntry& entry = (*list)[static_cast<size_t>(index)];
        corner = entryDoorCorner(shelf, entry.folder, entry.program, command);
    } else {
        knownProgramCorner(command, corner);
    }
    return doorCornerName(corner);
}
