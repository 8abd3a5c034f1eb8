// Feeds any bytes to the desktop-entry reader as a .desktop file: it must
// refuse or give a program that can go on a shelf, never crash.
#include <cstdint>
#include <cstdlib>

#include "setup/core/shelf_edit.h"
#include "setup/programs/desktop_entry.h"
#include "tests/fuzz/fuzz_folder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzfolder::make("entry.desktop");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzfolder::writeInput(data, size);
    const auto program = qfsetup::readDesktopEntry(fuzzfolder::file, "");
    if (program) {
        if (program->argv.empty() || program->argv[0].empty() || program->name.empty()) std::abort();
        if (!program.why().empty()) std::abort();
    } else if (program.why().empty()) {
        std::abort();
    }
    return 0;
}
