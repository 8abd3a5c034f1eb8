#include "session/entry_plan.h"

#include <cstdlib>

#include "shelf/shelf_folder.h"

namespace {

// PATH for finding the program of an entry. The session's stand-ins keep
// programs from opening doors; a program the grown-up put on the shelf is
// found as it is installed.
std::string entryPath() {
    const char* path = std::getenv("PATH");
    const char* standIns = std::getenv("FUNHAVEN_OPENERS");
    if (path == nullptr) return {};
    if (standIns == nullptr || *standIns == '\0') return path;
    std::string kept;
    // Folders are compared as text, so only the exact spelling in FUNHAVEN_OPENERS is dropped; the
    // others keep their order.
    for (const std::string& folder : splitFolders(path))
        if (folder != standIns) kept += (kept.empty() ? "" : ":") + folder;
    return kept;
}

}  // namespace

EntryPlan planEntry(const std::string& shelf, const std::optional<std::vector<ShelfEntry>>& list, int index,
                    const std::string& home) {
    if (!list) return NothingToRun{"the shelf has no list"};
    if (index < 0 || static_cast<size_t>(index) >= list->size())
        return NothingToRun{"the list has only " + std::to_string(list->size()) + " entries"};
    ShelfPlan plan = planShelfEntry(shelf, (*list)[static_cast<size_t>(index)], home, entryPath());
    if (auto* nothing = std::get_if<NothingToRun>(&plan)) return std::move(*nothing);
    // The other alternative has returned above, so this get cannot throw.
    EntryRun& run = std::get<EntryRun>(plan);
    JobSpec spec;
    spec.argv = std::move(run.argv);
    spec.folder = std::move(run.folder);
    return spec;
}

std::string describeEntry(const std::optional<std::vector<ShelfEntry>>& list, int index) {
    // Indexes count from 0, the log from 1: index 2 is "entry 3". Outside the list only the number
    // is given.
    std::string text = "entry " + std::to_string(index + 1);
    if (list && index >= 0 && static_cast<size_t>(index) < list->size()) {
        const ShelfEntry& entry = (*list)[static_cast<size_t>(index)];
        text += " (" + entry.folder + " " + entry.program + ")";
    }
    return text;
}
