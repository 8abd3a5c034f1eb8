// funroom_run SCENARIO FOLDER OUTDIR [--grown-ups LOGIN REASON]
// Runs the whole room in FOLDER with pointer, keys and clocks taken from
// SCENARIO, and writes OUTDIR/screen.png (the last graphics screen),
// OUTDIR/stdout.txt and OUTDIR/status.txt.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "launcher/funroom.h"
#include "launcher/grownups_page.h"
#include "platform/headless/headless.h"

namespace {

// One mebibyte, kept out of the stack. Reading stops one byte short of it to leave room for the
// closing zero.
char scenario[1 << 20];

int writeText(const char* path, const char* text) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return 0;
    std::fputs(text, file);
    // Buffered text may reach the disk only at the close, so the result of fclose counts as part
    // of the write.
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Seven arguments are the program name, the three paths, the flag, LOGIN and REASON.
    const bool grownups = argc == 7 && std::string(argv[4]) == "--grown-ups";
    if (argc != 4 && !grownups) {
        std::fprintf(stderr, "usage: funroom_run SCENARIO FOLDER OUTDIR [--grown-ups LOGIN REASON]\n");
        return 2;
    }
    FILE* file = std::fopen(argv[1], "rb");
    if (!file) {
        std::perror(argv[1]);
        return 2;
    }
    const size_t length = std::fread(scenario, 1, sizeof scenario - 1, file);
    std::fclose(file);
    scenario[length] = '\0';
    char outdir[4096];
    // Made absolute before the chdir below, after which a relative OUTDIR would point somewhere
    // else. The folder must already exist.
    if (!realpath(argv[3], outdir)) {
        std::perror(argv[3]);
        return 2;
    }
    headlessReset();
    int badLine = 0;
    if (!headlessLoadScenario(scenario, &badLine)) {
        std::fprintf(stderr, "%s:%d: not a scenario line\n", argv[1], badLine);
        return 2;
    }
    if (chdir(argv[2]) != 0) {
        std::perror(argv[2]);
        return 2;
    }
    // The room's own status goes into status.txt; this program's exit code tells only whether the
    // run could be set up and its results written.
    const int status = grownups ? grownupsPageMain(argv[5], argv[6]) : funroomMain();
    char path[4200], number[16];
    std::snprintf(path, sizeof path, "%s/screen.png", outdir);
    int ok = headlessWritePng(path, headlessFinalFrame());
    std::snprintf(path, sizeof path, "%s/stdout.txt", outdir);
    // The write stands before "&& ok" so that it is tried even when an earlier file failed.
    ok = writeText(path, headlessStdout()) && ok;
    std::snprintf(path, sizeof path, "%s/status.txt", outdir);
    std::snprintf(number, sizeof number, "%d\n", status);
    ok = writeText(path, number) && ok;
    if (!ok) {
        std::fprintf(stderr, "funroom_run: could not write the results to %s\n", outdir);
        return 2;
    }
    return 0;
}
