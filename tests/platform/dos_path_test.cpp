#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos_path.h"

namespace {

// A shelf folder as a copy from DOS leaves it, or as a Linux tool writes it.
class DosPaths : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string templ = (std::filesystem::temp_directory_path() / "funroom-dospath-XXXXXX").string();
        ASSERT_NE(mkdtemp(&templ[0]), nullptr);
        folder = templ;
        for (const char* dir : {"icons", "Apps", "Apps/Kite", "Both", "ICONS.D"}) {
            ASSERT_EQ(mkdir((folder + "/" + dir).c_str(), 0755), 0);
        }
        for (const char* file :
             {"icons/kite.ico", "icons/zebra.ico", "Apps/Kite/KITE.RUN", "Both/a.ico", "Both/A.ICO", "icons.f"}) {
            std::ofstream(folder + "/" + file) << "x";
        }
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        ASSERT_EQ(chdir(folder.c_str()), 0);
    }
    void TearDown() override {
        EXPECT_EQ(chdir(here), 0);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
    char here[4096];
};

struct PathCase {
    const char* written;
    const char* found;  // "" for no match
};

TEST_F(DosPaths, BackslashesSeparateFoldersAndCaseIsIgnoredWhenNotFoundAsWritten) {
    const PathCase cases[] = {
        {"icons/kite.ico", "icons/kite.ico"},
        {"ICONS\\KITE.ICO", "icons/kite.ico"},
        {"Icons/Kite.Ico", "icons/kite.ico"},
        {".\\ICONS\\\\KITE.ICO", "./icons/kite.ico"},
        {"APPS\\KITE\\kite.run", "Apps/Kite/KITE.RUN"},
        {"ICONS\\ZEBRA.ICO", "icons/zebra.ico"},  // the alphabet's end folds too
        {"ICONS\\GONE.ICO", ""},
        {"BOTH\\A.ICO", "Both/A.ICO"},  // as written wins
        {"both\\a.Ico", "Both/A.ICO"},  // the smaller of two in byte order
        {"ICONS", ""},                  // a folder is no file
        {"ICONS.F\\KITE.ICO", ""},      // nor is a file a folder
        {"Icons.d", ""},                // a folder as the last component
        {"icons", "icons"},             // there as written: the caller decides
        {"", ""},
    };
    char found[4096];
    for (const PathCase& c : cases) {
        EXPECT_EQ(resolveDosPath(c.written, found, sizeof found), c.found[0] != '\0') << c.written;
        EXPECT_STREQ(found, c.found) << c.written;
    }
}

TEST_F(DosPaths, AbsolutePathsAndPathsLongerThanTheBuffer) {
    char found[4096];
    const std::string absolute = folder + "/ICONS/KITE.ICO";
    ASSERT_EQ(resolveDosPath(absolute.c_str(), found, sizeof found), 1);
    EXPECT_EQ(std::string(found), folder + "/icons/kite.ico");
    char small[10];
    EXPECT_EQ(resolveDosPath("icons/kite.ico", small, sizeof small), 0);
    EXPECT_STREQ(small, "");
    EXPECT_EQ(resolveDosPath(std::string(5000, 'i').c_str(), found, sizeof found), 0);
}

}  // namespace
