// Which shelf qfsetup changes: the one funhaven reads.
#include "shelf/shelf_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/setup/setup_fixture.h"

namespace {

bool isFolder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder qfsetup chooses: from its own environment, as funhaven does.
std::string chosen(const std::string& given) {
    std::optional<std::string> option;
    if (!given.empty()) option = given;
    return chooseShelfFolder(option, currentEnvironment(), isFolder).folder;
}

TEST(ShelfFolder, TheOneFunhavenReads) {
    const std::string root = fixture::scratch("folders");
    fixture::ScopedEnv home("HOME", root + "/home"), config("XDG_CONFIG_HOME", root + "/config"),
        dirs("XDG_CONFIG_DIRS", root + "/etc1:" + root + "/etc2");
    unsetenv("FUNHAVEN_SHELF");
    // Nothing yet: the parent's own, which is then made.
    EXPECT_EQ(chosen(""), root + "/config/funhaven");
    fixture::makeFolders(root + "/etc2/funhaven");
    EXPECT_EQ(chosen(""), root + "/etc2/funhaven");
    fixture::makeFolders(root + "/config/funhaven");
    EXPECT_EQ(chosen(""), root + "/config/funhaven");
    {
        fixture::ScopedEnv shelf("FUNHAVEN_SHELF", root + "/elsewhere");
        EXPECT_EQ(chosen(""), root + "/elsewhere");
        EXPECT_EQ(chosen("given"), "given");
    }
    EXPECT_EQ(systemShelfFolder(currentEnvironment()), root + "/etc1/funhaven");
    // A relative XDG folder does not count.
    fixture::ScopedEnv relative("XDG_CONFIG_HOME", "relative");
    fixture::makeFolders(root + "/home/.config/funhaven");
    EXPECT_EQ(chosen(""), root + "/home/.config/funhaven");
}

}  // namespace
