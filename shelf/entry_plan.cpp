/*
 * Decides what running an entry means by going through the cases in order: the way out, no program
 * file, an argument file, an executable file. Each refusal carries its reason as text, and nothing
 * is started here.
 */
#include "shelf/entry_plan.h"

#include <sys/stat.h>

#include "shelf/argument_file.h"
#include "shelf/entry_path.h"
#include "shelf/program_path.h"
#include "shelf/room_contract.h"

ShelfPlan planShelfEntry(const std::string& shelf, const ShelfEntry& entry, const std::string& home,
                         const std::string& pathVariable) {
    // The grown-up's way out is never a program; the room says goodbye for it.
    if (entry.program == wayOutProgram) return NothingToRun{std::string(wayOutProgram) + " is never run"};
    const std::string where = entry.folder + "/" + entry.program;
    const auto found = findEntryFile(shelf, entry.folder, entry.program);
    if (!found) return NothingToRun{"there is no program file " + where};
    auto arguments = readArgumentFile(found->path);
    if (auto* argv = std::get_if<std::vector<std::string>>(&arguments)) {
        const std::string program = findProgram((*argv)[0], pathVariable);
        if (program.empty()) return NothingToRun{"program " + (*argv)[0] + " not found or not executable"};
        (*argv)[0] = program;
        return EntryRun{std::move(*argv), home};
    }
    // The mark line counts before the mode bits: a marked file that cannot be used is refused even
    // if it is executable.
    if (auto* bad = std::get_if<BadArgumentFile>(&arguments))
        return NothingToRun{"the argument file " + where + " cannot be used: " + bad->why};
    // Only NotArgumentFile is left, which includes a file that could not be read, so a program
    // with execute but no read permission still gets here.
    struct stat info {};
    if (stat(found->path.c_str(), &info) != 0 || (info.st_mode & 0111) == 0)
        return NothingToRun{"program " + where + " is neither executable nor an argument file"};
    return EntryRun{{found->path}, found->folder};
}
