#include "session/entry_plan.h"

#include <cstdlib>

EntryPlan planEntry(const std::string& shelf, const std::optional<std::vector<ShelfEntry>>& list, int index,
                    const std::string& home) {
    if (!list) return NothingToRun{"the shelf has no list"};
    if (index < 0 || static_cast<size_t>(index) >= list->size())
        return NothingToRun{"the list has only " + std::to_string(list->size()) + " entries"};
    const char* path = std::getenv("PATH");
    ShelfPlan plan = planShelfEntry(shelf, (*list)[static_cast<size_t>(index)], home, path ? path : "");
    if (auto* nothing = std::get_if<NothingToRun>(&plan)) return std::move(*nothing);
    EntryRun& run = std::get<EntryRun>(plan);
    JobSpec spec;
    spec.argv = std::move(run.argv);
    spec.folder = std::move(run.folder);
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
