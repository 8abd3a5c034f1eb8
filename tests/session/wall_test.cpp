// The wall's list, made from a small machine of files, and the kernel's
// wall itself in a child process: what is listed starts, nothing else does.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "session/wall/wall.h"
#include "session/wall/wall_rules.h"

namespace fs = std::filesystem;

namespace {

class WallList_ : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "wall-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = fs::canonical(pattern).string();
        system.helperFolders = {root + "/helpers"};
        system.applicationFolders = {root + "/apps"};
        system.dpkgInfo = root + "/dpkg";
        system.pathVariable = root + "/bin";
        // A game whose package holds its real program; a wrapper script of
        // the parent's with a script interpreter behind env.
        program("games/game", "#!" + root + "/bin/interp\n");
        program("bin/interp", "#!/usr/bin/env fhlang -x\n");
        program("bin/fhlang", "binary");
        program("lib/game/real", "binary");
        file("lib/game/data.txt", "not a program");
        // Helpers: two programs (one deep), a library, a link out, a door's.
        program("helpers/tool", "binary");
        program("helpers/sub/deep", "binary");
        file("helpers/libthing.so", "library");
        fs::create_symlink(root + "/bin/term", root + "/helpers/linked-term");
        program("helpers/help-indexer", "binary");
        // A terminal and a help centre, as their desktop entries say.
        program("bin/term", "binary");
        program("bin/helpcentre", "binary");
        program("bin/helper", "binary");
        file("apps/term.desktop", "[Desktop Entry]\nExec=env term -e\nCategories=System;TerminalEmulator;\n");
        file("apps/kde/help.desktop", "[Desktop Entry]\nExec=helpcentre %u\nMimeType=x-scheme-handler/help;\n");
        file("apps/game.desktop", "[Desktop Entry]\nExec=game\nCategories=Game;\n[Extra]\nCategories=System;\n");
        file("dpkg/fhgame.list", "/.\n" + root + "/games\n" + root + "/games/game\n" + root + "/lib/game/real\n" +
                                     root + "/lib/game/data.txt\n");
        file("dpkg/fhhelp:amd64.list",
             root + "/bin/helpcentre\n" + root + "/apps/kde/help.desktop\n" + root + "/helpers/help-indexer\n");
        // What the game's package depends on: an engine (one of an OR group
        // installed, one not) and the help centre's package; a package no
        // entry depends on.
        program("bin/engine", "binary");
        program("bin/other-engine", "binary");
        file("dpkg/fhengine.list", at("bin/engine") + "\n");
        file("dpkg/fhunrelated.list", at("bin/other-engine") + "\n");
        program("fake-dpkg-query", "#!/bin/sh\n[ \"$4\" = fhgame ] && printf '%s\\n' '" +
                                       std::string(", fhlib (>= 1.0) | fhengine [amd64], fhhelp:any (<< 2),") + "'\n");
        system.dpkgQuery = at("fake-dpkg-query");
        // A shell script entry that execs a program through a link, and a
        // terminal and a name the session's stand-in answers after it.
        program("games/wrapper", "#!/bin/sh\nVM=1 exec -a wrapper vm --run \"$@\"\nterm\nfhopen x\n");
        program("bin/fhopen", "binary");
        system.standIns = {"fhopen"};
        program("lib/vm/real-vm", "binary");
        fs::create_symlink(at("lib/vm/real-vm"), at("bin/vm"));
    }
    void TearDown() override { fs::remove_all(root); }

    void file(const std::string& name, const std::string& text) {
        fs::create_directories(fs::path(root + "/" + name).parent_path());
        std::ofstream(root + "/" + name) << text;
    }
    void program(const std::string& name, const std::string& text) {
        file(name, text);
        chmod((root + "/" + name).c_str(), 0755);
    }
    std::string at(const std::string& name) const { return root + "/" + name; }

    std::string root;
    WallSystem system;
};

TEST_F(WallList_, HoldsTheEntriesTheirPackagesAndTheHelpersButNoDoor) {
    WallWants wants;
    wants.entries = {at("games/game"), at("games/wrapper")};
    const WallList list = makeWallList(wants, system);
    struct Case {
        const char* file;
        bool allowed;
    };
    // The last four: a dependency's program, one of a package nobody
    // depends on, the program the script names (through its link), a
    // stand-in's name it names (the session runs the stand-in).
    const Case cases[] = {
        {"games/game", true},         {"bin/interp", true},
        {"bin/fhlang", true},         {"lib/game/real", true},
        {"lib/game/data.txt", false}, {"helpers/tool", true},
        {"helpers/sub/deep", true},   {"helpers/libthing.so", false},
        {"bin/term", false},          {"helpers/help-indexer", false},
        {"bin/helpcentre", false},    {"bin/helper", false},
        {"bin/engine", true},         {"bin/other-engine", false},
        {"lib/vm/real-vm", true},     {"bin/fhopen", false},
    };
    for (const Case& c : cases) EXPECT_EQ(list.allowed.count(at(c.file)), c.allowed ? 1u : 0u) << c.file;
    EXPECT_EQ(list.doors.count(at("helpers/help-indexer")), 1u);
    // A dependency that is a door, and a door the script names, stay doors.
    EXPECT_EQ(list.doors.count(at("bin/helpcentre")), 1u);
    EXPECT_EQ(list.doors.count(at("bin/term")), 1u);
}

TEST_F(WallList_, AProgramWantedByNameCountsEvenWhenADoor) {
    WallWants wants;
    wants.entries = {at("bin/term")};  // the parent shelved the terminal
    wants.helpers = {"helper"};
    wants.tools = {"helpcentre"};
    system.mayAllow = [&](const std::string& program) { return program != at("bin/helpcentre"); };
    const WallList list = makeWallList(wants, system);
    EXPECT_EQ(list.allowed.count(at("bin/term")), 1u);
    EXPECT_EQ(list.allowed.count(at("bin/helper")), 1u);
    // A tool the account could change is never allowed.
    EXPECT_EQ(list.allowed.count(at("bin/helpcentre")), 0u);
}

TEST_F(WallList_, FollowsAScriptsInterpretersToTheEnd) {
    EXPECT_EQ(interpreters(at("games/game"), system.pathVariable),
              (std::vector<std::string>{at("bin/interp"), fs::canonical("/usr/bin/env").string(), at("bin/fhlang")}));
    EXPECT_TRUE(interpreters(at("bin/fhlang"), system.pathVariable).empty());
    // A script that runs itself ends too.
    program("bin/loop", "#!" + at("bin/loop") + "\n");
    EXPECT_EQ(interpreters(at("bin/loop"), system.pathVariable).size(), 8u);
}

TEST(DoorEntry, NamesTheDoorKinds) {
    EXPECT_TRUE(doorEntry({"Network", "WebBrowser"}, {}));
    EXPECT_TRUE(doorEntry({"Settings"}, {}));
    EXPECT_TRUE(doorEntry({"GNOME", "Documentation"}, {}));
    EXPECT_TRUE(doorEntry({}, {"x-scheme-handler/ghelp"}));
    EXPECT_TRUE(doorEntry({}, {"inode/directory"}));
    EXPECT_FALSE(doorEntry({"Game", "KidsGame"}, {"application/x-fhgame", "x-scheme-handler/fhgame"}));
}

// In a child: the wall up with ALLOWED, then PROGRAM executed. Its exit
// status, or 200 + errno when it could not be executed.
int runBehindWall(const std::set<std::string>& allowed, const char* program) {
    const pid_t child = fork();
    if (child == 0) {
        if (!raiseWall(allowed).empty()) _exit(199);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(200 + errno);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Wall, OnlyWhatIsListedStarts) {
    if (landlockVersion() == 0) GTEST_SKIP() << "this kernel has no Landlock";
    const std::string loader = fs::canonical("/lib64/ld-linux-x86-64.so.2").string();
    const std::string yes = fs::canonical("/usr/bin/true").string();
    EXPECT_EQ(runBehindWall({yes, loader}, "/usr/bin/true"), 0);
    EXPECT_EQ(runBehindWall({yes, loader}, "/usr/bin/false"), 200 + EACCES);
    // A dynamic program needs its loader allowed too.
    EXPECT_EQ(runBehindWall({yes}, "/usr/bin/true"), 200 + EACCES);
    // A script runs only when its interpreter may run.
    EXPECT_EQ(runBehindWall({yes, loader, fs::canonical("/usr/bin/which").string()}, "/usr/bin/which"), 200 + EACCES);
}

}  // namespace
