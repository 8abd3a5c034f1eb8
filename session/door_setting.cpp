#include "session/door_setting.h"

#include <sys/stat.h>

#include "shelf/door_files.h"
#include "shelf/entry_path.h"

namespace {

bool exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

}  // namespace

bool doorWanted(const std::string& shelf, const std::optional<std::vector<ShelfEntry>>& list, int index) {
    if (exists(shelf + "/" + doorOffShelfFile)) return false;
    if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return true;
    const ShelfEntry& entry = (*list)[static_cast<size_t>(index)];
    const auto found = findEntryFile(shelf, entry.folder, entry.program);
    return !found || !exists(doorOffFileFor(found->path));
}
