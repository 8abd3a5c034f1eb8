/*
 * Runs a room program in a forked child, so that its state and current directory stay out of the
 * test process, and brings the results back through a pipe. The child loads the scenario, enters
 * the folder, runs the program and writes its results in a fixed order. The parent reads them in
 * that same order into a RoomRun, then reaps the child. Folders for such runs are recorded as they
 * are made and removed at program end.
 */
#include "tests/runner/run_scenario.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "launcher/funroom.h"
#include "platform/dos.h"
#include "platform/headless/headless.h"

namespace {

// A pipe may deliver less than asked, so this loops until size bytes are in. End of file counts as
// failure; size 0 succeeds without reading.
bool readAll(int fd, void* data, size_t size) {
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = read(fd, p, size);
        if (got <= 0) return false;
        p += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

void writeAll(int fd, const void* data, size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t put = write(fd, p, size);
        if (put <= 0) _exit(3);
        p += put;
        size -= static_cast<size_t>(put);
    }
}

}  // namespace

namespace {

// Every folder made, removed when the test program ends.
struct MadeFolders {
    std::vector<std::string> paths;
    ~MadeFolders() {
        std::error_code ignored;
        for (const std::string& p : paths) std::filesystem::remove_all(p, ignored);
    }
};
MadeFolders madeFolders;

}  // namespace

// mkdtemp overwrites the X's in place, hence the writable, null-terminated copy.
std::string freshFolder(const std::string& name) {
    std::string templ = (std::filesystem::temp_directory_path() / ("funroom-" + name + "-XXXXXX")).string();
    std::vector<char> buffer(templ.begin(), templ.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) ADD_FAILURE() << "mkdtemp failed";
    madeFolders.paths.emplace_back(buffer.data());
    return buffer.data();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

RoomRun runRoom(const std::string& folder, const std::string& scenario) {
    return runRoomProgram(folder, scenario, funroomMain);
}

RoomRun runRoomProgram(const std::string& folder, const std::string& scenario, const std::function<int()>& program) {
    RoomRun run;
    mkdir(folder.c_str(), 0755);
    int channel[2];
    if (pipe(channel) != 0) {
        ADD_FAILURE() << "pipe failed";
        return run;
    }
    // Buffered output would otherwise be copied by fork and could appear twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        headlessReset();
        int badLine = 0;
        if (!headlessLoadScenario(scenario.c_str(), &badLine)) _exit(100 + badLine % 100);
        if (chdir(folder.c_str()) != 0) _exit(4);
        const int status = program();
        const double end = headlessNow();
        int keysLeft = 0;
        while (keyWaiting()) {
            readKey();
            ++keysLeft;
        }
        int wakeCount = 0;
        const double* wakes = headlessSleepEnds(&wakeCount);
        // The order must match the indices the parent reads below; the last entry only tells it
        // how many wake times follow.
        const int counts[6] = {headlessPresentCount(),     headlessBellCount(),
                               headlessPointerEverShown(), keysLeft,
                               headlessSleepCount(),       wakeCount};
        const std::string output = headlessStdout();
        const size_t outputLength = output.size();
        writeAll(channel[1], &status, sizeof status);
        writeAll(channel[1], &end, sizeof end);
        writeAll(channel[1], counts, sizeof counts);
        writeAll(channel[1], wakes, sizeof *wakes * static_cast<size_t>(wakeCount));
        writeAll(channel[1], &outputLength, sizeof outputLength);
        writeAll(channel[1], output.data(), outputLength);
        writeAll(channel[1], headlessFinalFrame(), frameBytes);
        // _exit skips static destructors, so the child doesn't delete the folders in its copy of
        // madeFolders.
        _exit(0);
    }
    // While the parent held this end open, a child that died early would never show as end of
    // file.
    close(channel[1]);
    int counts[6] = {0, 0, 0, 0, 0, 0};
    size_t outputLength = 0;
    bool ok = readAll(channel[0], &run.status, sizeof run.status) &&
              readAll(channel[0], &run.endTime, sizeof run.endTime) && readAll(channel[0], counts, sizeof counts);
    if (ok) {
        run.wakes.resize(static_cast<size_t>(counts[5]));
        ok = readAll(channel[0], run.wakes.data(), sizeof(double) * run.wakes.size()) &&
             readAll(channel[0], &outputLength, sizeof outputLength);
    }
    if (ok) {
        run.output.resize(outputLength);
        run.frame.resize(frameBytes);
        ok = readAll(channel[0], &run.output[0], outputLength) && readAll(channel[0], run.frame.data(), frameBytes);
    }
    close(channel[0]);
    int waitStatus = 0;
    // Waiting only after reading matters: a child blocked on a full pipe could not exit.
    waitpid(child, &waitStatus, 0);
    if (!ok || !WIFEXITED(waitStatus) || WEXITSTATUS(waitStatus) != 0) {
        ADD_FAILURE() << "the room did not finish its run (wait status " << waitStatus << ")";
        // A full-size frame keeps pixel() within bounds after a failed run.
        run.frame.assign(frameBytes, 255);
    }
    run.presents = counts[0];
    run.bells = counts[1];
    run.pointerEverShown = counts[2];
    run.keysLeft = counts[3];
    run.sleeps = counts[4];
    return run;
}
