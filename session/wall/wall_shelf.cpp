/*
 * Picks the shelf's folder, reads its list and plans each entry, keeping the program and helpers
 * of those whose plan is a job with a command. With no option given, the folder and then each
 * program must also pass shelfChangeable.
 */
#include "session/wall/wall_shelf.h"

#include <sys/stat.h>

#include "session/entry_plan.h"
#include "session/shelf_guard.h"
#include "shelf/entry_helpers.h"
#include "shelf/shelf_list.h"

namespace {

bool isFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

ShelfWants shelfWants(const std::optional<std::string>& option, const Environment& env) {
    ShelfWants wants;
    wants.folder = chooseShelfFolder(option, env, isFolder).folder;
    const bool guarded = !option;
    if (guarded) wants.refused = shelfChangeable(wants.folder);
    // The folder is already filled in here, while entries and helpers stay empty.
    if (!wants.refused.empty()) return wants;
    const auto list = readShelfList(wants.folder);
    if (!list) return wants;
    const std::string home = homeFolder(env);
    for (size_t i = 0; i < list->size(); ++i) {
        const EntryPlan plan = planEntry(wants.folder, list, static_cast<int>(i), home);
        const auto* job = std::get_if<JobSpec>(&plan);
        if (!job || job->argv.empty()) continue;
        const std::string& program = job->argv.front();
        // Skips this entry alone, before its helpers are gathered; the others still count.
        if (guarded && !shelfChangeable(program).empty()) continue;
        wants.entries.push_back(program);
        const ShelfEntry& entry = (*list)[i];
        for (const std::string& helper : entryHelpers(wants.folder, entry.folder, entry.program))
            wants.helpers.push_back(helper);
    }
    return wants;
}
