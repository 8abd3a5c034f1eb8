// The child's shelf: found before any folder of the child's own, and
// refused by the session when the child's account could change it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "session/shelf_guard.h"
#include "shelf/shelf_folder.h"

namespace {

TEST(ChildShelf, ComesBeforeEveryFolderOfTheChildsOwn) {
    const std::string login = ownLogin();
    ASSERT_FALSE(login.empty());
    const Environment env = {{"HOME", "/h"}, {"FUNHAVEN_SHELVES", "/shelves"}, {"FUNHAVEN_SHELF", "/e"}};
    const std::string child = "/shelves/" + login;
    const auto only = [](std::set<std::string> folders) {
        return [folders](const std::string& p) { return folders.count(p) > 0; };
    };
    EXPECT_EQ(chooseShelfFolder(std::nullopt, env, only({child, "/h/.config/funhaven"})).folder, child);
    EXPECT_FALSE(chooseShelfFolder(std::nullopt, env, only({child})).mayCreate);
    EXPECT_EQ(chooseShelfFolder(std::nullopt, env, only({})).folder, "/e");
    EXPECT_FALSE(chooseShelfFolder(std::nullopt, env, only({})).mayCreate);
    EXPECT_EQ(chooseShelfFolder(std::string("/given"), env, only({child})).folder, "/given");
    // Without FUNHAVEN_SHELF: the child's shelf, else the account's own as before.
    const Environment plain = {{"HOME", "/h"}};
    EXPECT_EQ(chooseShelfFolder(std::nullopt, plain, only({"/var/lib/funhaven/shelves/" + login})).folder,
              "/var/lib/funhaven/shelves/" + login);
    EXPECT_EQ(chooseShelfFolder(std::nullopt, plain, only({"/etc/xdg/funhaven"})).folder, "/etc/xdg/funhaven");
    EXPECT_TRUE(chooseShelfFolder(std::nullopt, plain, only({})).mayCreate);
    // A login that is no plain name never reaches outside the shelves.
    for (const char* bad : {"", ".", "..", "a/../b"}) EXPECT_EQ(childShelfFolder(env, bad), "") << bad;
    EXPECT_EQ(childShelfFolder({{"FUNHAVEN_SHELVES", "relative"}}, "sam"), "/var/lib/funhaven/shelves/sam");
}

void makeFile(const std::string& path, mode_t mode) {
    std::ofstream(path) << "x";
    chmod(path.c_str(), mode);
}

// An account as the kernel sees it from the mode bits: the owner's write
// bit for its own files, the group's where it is in the file's group, the
// others' elsewhere.
GuardAccount statedAccount(uid_t uid, std::set<gid_t> groups) {
    return {uid, [uid, groups](const std::string&, const struct stat& st) {
                if (st.st_uid == uid) return (st.st_mode & S_IWUSR) != 0;
                if (groups.count(st.st_gid) > 0) return (st.st_mode & S_IWGRP) != 0;
                return (st.st_mode & S_IWOTH) != 0;
            }};
}

// The session's account stated by the test, so any account runs it: the
// shelves are the test's own, the child's account is another user id.
TEST(ShelfGuard, RefusesWhatTheStatedAccountCouldChange) {
    std::string pattern = (std::filesystem::temp_directory_path() / "funhaven-guard-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string base = pattern;
    chmod(base.c_str(), 0755);
    const auto folder = [&](const std::string& name, mode_t mode) {
        const std::string path = base + "/" + name;
        mkdir(path.c_str(), 0755);
        chmod(path.c_str(), mode);
        return path;
    };
    // As qfsetup --child makes it: the group may change it, the child may not.
    const std::string safe = folder("safe", 02775);
    folder("safe/APPS", 02775);
    makeFile(safe + "/QF_HAVEN.DAT", 0664);
    makeFile(safe + "/APPS/X.RUN", 0664);
    // A safe shelf but for one file anyone may write.
    const std::string written = folder("written", 0755);
    folder("written/ICONS", 0755);
    makeFile(written + "/QF_HAVEN.DAT", 0644);
    makeFile(written + "/ICONS/A.ICO", 0666);
    folder("open", 0777);
    const std::string under = folder("open/shelf", 0755);
    folder("sticky", 01777);
    const std::string sticky = folder("sticky/shelf", 0755);
    const std::string linked = folder("linked", 0755);
    makeFile(base + "/loose", 0666);
    symlink((base + "/loose").c_str(), (linked + "/QF_HAVEN.DAT").c_str());

    struct stat shelfStat {};
    ASSERT_EQ(stat(safe.c_str(), &shelfStat), 0);
    const uid_t child = getuid() + 1;  // owns nothing here
    const struct {
        std::string shelf;
        uid_t uid;
        bool inShelfGroup;
        std::string want;  // the reason; empty: not changeable
    } cases[] = {
        {safe, child, false, ""},
        {safe, child, true, safe + " can be written by this account"},
        {written, child, false, written + "/ICONS/A.ICO can be written by this account"},
        {under, child, false, base + "/open can be written by this account"},
        {sticky, child, false, ""},
        {linked, child, false, linked + "/QF_HAVEN.DAT can be written by this account"},
        {safe, getuid(), false, base + " belongs to this account"},
    };
    for (const auto& c : cases) {
        const std::set<gid_t> groups = c.inShelfGroup ? std::set<gid_t>{shelfStat.st_gid} : std::set<gid_t>{};
        EXPECT_EQ(shelfChangeable(c.shelf, statedAccount(c.uid, groups)), c.want)
            << c.shelf << " for uid " << c.uid << (c.inShelfGroup ? " in its group" : "");
    }
    std::filesystem::remove_all(base);
}

// The session asks about its own account and the kernel answers.
TEST(ShelfGuard, AsksTheKernelAboutTheSessionsOwnAccount) {
    std::string pattern = (std::filesystem::temp_directory_path() / "funhaven-guard-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string own = pattern;
    const std::string shelf = own + "/shelf";
    mkdir(shelf.c_str(), 0755);
    if (getuid() == 0) {
        // Root changes everything, and is never told no.
        EXPECT_EQ(shelfChangeable(shelf), "");
        EXPECT_EQ(shelfChangeable("/dev/null"), "");
    } else {
        EXPECT_EQ(shelfChangeable(shelf), own + " belongs to this account");
        // Not this account's, yet anyone may write it.
        EXPECT_EQ(shelfChangeable("/dev/null"), "/dev/null can be written by this account");
        EXPECT_EQ(shelfChangeable("/bin/sh"), "");
    }
    std::filesystem::remove_all(own);
}

// Run as the account nobody, whose files these are not.
TEST(ShelfGuard, RefusesWhatTheSessionsUserCouldChange) {
    if (getuid() != 0) GTEST_SKIP() << "needs root, to try the shelves as another account";
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    std::string pattern = (std::filesystem::temp_directory_path() / "funhaven-guard-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string base = pattern;
    chmod(base.c_str(), 0755);
    const auto folder = [&](const std::string& name, mode_t mode) {
        const std::string path = base + "/" + name;
        mkdir(path.c_str(), 0755);
        chmod(path.c_str(), mode);
        return path;
    };
    // A shelf as qfsetup --child makes it: the group's to change, not the child's.
    const std::string safe = folder("safe", 02775);
    folder("safe/APPS", 02775);
    makeFile(safe + "/QF_HAVEN.DAT", 0664);
    makeFile(safe + "/APPS/X.RUN", 0664);
    const std::string written = folder("written", 0755);
    folder("written/ICONS", 0755);
    makeFile(written + "/ICONS/A.ICO", 0666);
    const std::string owned = folder("owned", 0755);
    folder("owned/APPS", 0555);
    chown((owned + "/APPS").c_str(), nobody->pw_uid, nobody->pw_gid);
    folder("open", 0777);
    const std::string under = folder("open/shelf", 0755);
    folder("sticky", 01777);
    const std::string sticky = folder("sticky/shelf", 0755);
    const std::string linked = folder("linked", 0755);
    makeFile(base + "/loose", 0666);
    symlink((base + "/loose").c_str(), (linked + "/QF_HAVEN.DAT").c_str());

    struct stat shelfStat {};
    ASSERT_EQ(stat(safe.c_str(), &shelfStat), 0);
    const struct {
        std::string shelf;
        const char* want;  // in the reason; nullptr: not changeable
        bool inShelfGroup = false;
    } cases[] = {
        {safe, nullptr},
        {safe, "safe can be written by this account", true},
        {written, "ICONS/A.ICO can be written by this account"},
        {owned, "owned/APPS belongs to this account"},
        {under, "/open can be written by this account"},
        {sticky, nullptr},
        {linked, "QF_HAVEN.DAT can be written by this account"},
    };
    for (const auto& c : cases) {
        // The answer comes back through a pipe: nobody may write no file here.
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(pipeEnds[0]);
            // Only the groups the case gives: root's own (as under sudo) would make the shelf group-writable.
            const gid_t shelfGroup = shelfStat.st_gid;
            if (setgroups(c.inShelfGroup ? 1 : 0, &shelfGroup) != 0 || setgid(nobody->pw_gid) != 0 ||
                setuid(nobody->pw_uid) != 0)
                _exit(3);
            const std::string why = shelfChangeable(c.shelf);
            _exit(write(pipeEnds[1], why.data(), why.size()) == static_cast<ssize_t>(why.size()) ? 0 : 4);
        }
        close(pipeEnds[1]);
        std::string why;
        char buffer[512];
        for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) why.append(buffer, size_t(got));
        close(pipeEnds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.shelf;
        if (c.want)
            EXPECT_NE(why.find(c.want), std::string::npos)
                << c.shelf << ": " << why << " (in its group: " << c.inShelfGroup << ")";
        else
            EXPECT_EQ(why, "") << c.shelf << " (in its group: " << c.inShelfGroup << ")";
    }
    // Root changes everything, and is never told no.
    EXPECT_EQ(shelfChangeable(written), "");
    std::filesystem::remove_all(base);
}

}  // namespace
