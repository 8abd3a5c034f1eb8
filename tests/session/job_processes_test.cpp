// The door's view of a job: every descendant of the keeper, read from a
// /proc of the test's own making.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "session/door/job_processes.h"

namespace {

TEST(JobProcesses, TheKeepersDescendantsAndNoOneElse) {
    std::string pattern = (std::filesystem::temp_directory_path() / "door-proc-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string proc = pattern;
    // pid, parent, name as /proc/PID/stat shows it (in parentheses, which
    // a name may hold too).
    const struct {
        int pid, parent;
        const char* name;
    } table[] = {
        {10, 1, "funhaven"},    {11, 10, "funhaven"}, {12, 11, "sh"},   {13, 12, "xcalc"},       {14, 11, "a) 1 (b"},
        {15, 14, "x) S 99 (y"}, {20, 10, "door"},     {30, 1, "other"}, {31, 30, "other child"},
    };
    for (const auto& p : table) {
        const std::string folder = proc + "/" + std::to_string(p.pid);
        mkdir(folder.c_str(), 0755);
        std::ofstream(folder + "/stat") << p.pid << " (" << p.name << ") S " << p.parent << " 1 1 0 -1\n";
    }
    mkdir((proc + "/self").c_str(), 0755);
    EXPECT_EQ(jobProcesses(11, proc), (std::set<pid_t>{12, 13, 14, 15}));
    EXPECT_EQ(jobProcesses(13, proc), std::set<pid_t>{});
    EXPECT_EQ(jobProcesses(11, proc + "/missing"), std::set<pid_t>{});
    std::system(("rm -rf '" + proc + "'").c_str());
}

}  // namespace
