// Which shelf qfsetup changes: the one funhaven reads.
#include "setup/shelf_folder.h"

#include <gtest/gtest.h>

#include "tests/setup/setup_fixture.h"

namespace {

TEST(ShelfFolder, TheOneFunhavenReads) {
    const std::string root = fixture::scratch("folders");
    fixture::ScopedEnv home("HOME", root + "/home"), config("XDG_CONFIG_HOME", root + "/config"),
        dirs("XDG_CONFIG_DIRS", root + "/etc1:" + root + "/etc2");
    unsetenv("FUNHAVEN_SHELF");
    // Nothing yet: the parent's own, which is then made.
    EXPECT_EQ(qfsetup::shelfFolder(""), root + "/config/funhaven");
    fixture::makeFolders(root + "/etc2/funhaven");
    EXPECT_EQ(qfsetup::shelfFolder(""), root + "/etc2/funhaven");
    fixture::makeFolders(root + "/config/funhaven");
    EXPECT_EQ(qfsetup::shelfFolder(""), root + "/config/funhaven");
    {
        fixture::ScopedEnv shelf("FUNHAVEN_SHELF", root + "/elsewhere");
        EXPECT_EQ(qfsetup::shelfFolder(""), root + "/elsewhere");
        EXPECT_EQ(qfsetup::shelfFolder("given"), "given");
    }
    EXPECT_EQ(qfsetup::systemShelfFolder(), root + "/etc1/funhaven");
    // A relative XDG folder does not count.
    fixture::ScopedEnv relative("XDG_CONFIG_HOME", "relative");
    fixture::makeFolders(root + "/home/.config/funhaven");
    EXPECT_EQ(qfsetup::shelfFolder(""), root + "/home/.config/funhaven");
}

}  // namespace
