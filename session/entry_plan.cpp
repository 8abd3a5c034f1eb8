#include "session/entry_plan.h"

#include <sys/stat.h>

#include "shelf/argument_file.h"
#include "session/entry_path.h"

EntryPlan planEntry(const std::string& shelf, const std::optional<std::vector<ShelfEntry>>& list, int index,
                    const std::string& home) {
    if (!list) return NothingToRun{"the shelf has no list"};
    if (index < 0 || static_cast<size_t>(index) >= list->size())
        return NothingToRun{"the list has only " + std::to_string(list->size()) + " entries"};
    const ShelfEntry& entry = (*list)[static_cast<size_t>(index)];
    // The grown-up's way out is never a program; the room says goodbye for it.
    if (entry.program == "COMMAND.COM") return NothingToRun{"COMMAND.COM is never run"};
    const auto found = findEntryFile(shelf, entry.folder, entry.program);
    if (!found) return NothingToRun{"there is no program file " + entry.folder + "/" + entry.program};
    auto arguments = readArgumentFile(found->path);
    if (auto* argv = std::get_if<std::vector<std::string>>(&arguments)) {
        JobSpec spec;
        spec.argv = std::move(*argv);
        spec.folder = home;
        spec.searchPath = true;
        return spec;
    }
    if (auto* bad = std::get_if<BadArgumentFile>(&arguments))
        return NothingToRun{"the argument file " + found->path + " cannot be used: " + bad->why};
    struct stat info {};
    if (stat(found->path.c_str(), &info) != 0 || (info.st_mode & 0111) == 0)
        return NothingToRun{found->path + " is neither an argument file nor executable"};
    JobSpec spec;
    spec.argv = {found->path};
    spec.folder = found->folder;
    return spec;
}

std::string describeEntry(const std::optional<std::vector<ShelfEntry>>& list, int index) {
    std::string text = "entry " + std::to_string(index + 1);
    if (list && index >= 0 && static_cast<size_t>(index) < list->size()) {
        const ShelfEntry& entry = (*list)[static_cast<size_t>(index)];
        text += " (" + entry.folder + " " + entry.program + ")";
    }
    return text;
}
