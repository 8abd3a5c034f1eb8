// The shelf's files where the room, funhaven and qfsetup used to read them
// each in their own way.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shelf/argument_file.h"
#include "shelf/file_names.h"
#include "shelf/process_id.h"
#include "shelf/program_path.h"
#include "shelf/shelf_folder.h"
#include "shelf/shelf_list.h"

namespace {

// Every scratch folder made, removed when the test program ends.
struct ScratchFolders {
    std::vector<std::string> paths;
    ~ScratchFolders() {
        std::error_code ignored;
        for (const std::string& p : paths) std::filesystem::remove_all(p, ignored);
    }
} scratchFolders;

std::string scratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "shelf-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    scratchFolders.paths.emplace_back(pattern);
    return pattern;
}

// The file read as the room opens it and the same bytes read in memory
// give the same entries, with where each stands and what was cut.
TEST(ListFile, FileAndBytesReadAlikeWithLinesAndCuts) {
    const std::string bytes = std::string(120, 'f') +
                              " P * T I\r\n"
                              "\n"
                              "A B * T\n"
                              "I2\r\n"
                              "C D \xed\xef T3 I3\x1a"
                              "E F * T4 I4\n";
    const std::string folder = scratchFolder();
    // The room finds the list whatever the case of its name.
    std::ofstream(folder + "/qf_haven.dat", std::ios::binary) << bytes;
    EXPECT_EQ(listFilePath(folder), folder + "/qf_haven.dat");
    const auto fromFile = readShelfList(folder);
    bool goesOn = true;
    const auto fromBytes = parseShelfList(bytes, &goesOn);
    ASSERT_TRUE(fromFile && fromBytes);
    ASSERT_EQ(fromBytes->size(), 3u);
    EXPECT_FALSE(goesOn);
    for (size_t i = 0; i < 3; ++i) {
        const ShelfEntry &a = (*fromFile)[i], &b = (*fromBytes)[i];
        EXPECT_EQ(std::tie(a.folder, a.program, a.password, a.title, a.icon, a.firstLine, a.lastLine, a.lengths),
                  std::tie(b.folder, b.program, b.password, b.title, b.icon, b.firstLine, b.lastLine, b.lengths));
    }
    const ShelfEntry& cut = (*fromBytes)[0];
    EXPECT_EQ(cut.folder, std::string(99, 'f'));
    EXPECT_EQ(cut.lengths[0], 120u);
    const ShelfEntry& split = (*fromBytes)[1];
    EXPECT_EQ(split.firstLine, 3);
    EXPECT_EQ(split.lastLine, 4);
    EXPECT_EQ(split.icon, "I2");
    EXPECT_EQ((*fromBytes)[2].password, "\xed\xef");
    std::filesystem::remove_all(folder);
}

TEST(ListFile, TheTableEndsAtFortyOneAndSaysWhenTheListGoesOn) {
    std::string list;
    for (int i = 0; i < 41; ++i) list += "F P" + std::to_string(i) + " * T I\n";
    bool goesOn = true;
    EXPECT_EQ(parseShelfList(list, &goesOn)->size(), 41u);
    EXPECT_FALSE(goesOn);
    const auto longer = parseShelfList(list + "\n  X", &goesOn);
    EXPECT_EQ(longer->size(), 41u);
    EXPECT_TRUE(goesOn);
    // Fewer than five parts at the end: the entry counts, "*" fills it.
    const auto partial = parseShelfList("A B", &goesOn);
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->at(0).parts, 2);
    EXPECT_EQ(partial->at(0).icon, "*");
}

// What the writer lets through the room reads back token for token: the
// longest tokens each field holds, high bytes; what would not read back is
// refused before it is written.
TEST(ListFile, WhatIsWrittenReadsBack) {
    const std::string folder(99, 'f'), program(12, 'P'), password = "\xe1\xe2\xe3\xe4\xe5\xe6\xe7\xe8", title(19, 'T'),
                                                         icon(259, 'i');
    const std::string tokens[5] = {folder, program, password, title, icon};
    for (size_t f = 0; f < 5; ++f) EXPECT_EQ(listTokenProblem(f, tokens[f]), "") << f;
    const std::string line = formatListLine(folder, program, password, title, icon);
    const auto read = parseShelfList(line + line);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    const ShelfEntry& e = read->back();
    EXPECT_EQ(std::tie(e.folder, e.program, e.password, e.title, e.icon),
              std::tie(folder, program, password, title, icon));
    for (const std::string& bad :
         {std::string(), std::string(13, 'P'), std::string("a b"), std::string("a\x1a"), std::string("a\0b", 3)})
        EXPECT_NE(listTokenProblem(1, bad), "") << bad;
}

// One rule for the last line: written with its line break, refused without.
TEST(ArgumentFile, WrittenFilesReadBackAndACutLastLineIsRefused) {
    const std::vector<std::string> argv = {"/usr/games/tuxmath", "--fullscreen", "", "a b"};
    const std::string text = formatArgumentFile(argv);
    EXPECT_EQ(argumentsOf(parseArgumentFile(text)), argv);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_FALSE(argumentsOf(parseArgumentFile(text.substr(0, text.size() - 1))));
}

// With HOME unset, both programs take the account's home from the passwd
// entry (never "/.config").
TEST(ShelfFolder, HomeUnsetMeansTheAccountsHome) {
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    const std::string home = account->pw_dir;
    const ShelfChoice got = chooseShelfFolder(std::nullopt, {}, [](const std::string&) { return false; });
    EXPECT_EQ(got.folder, (home == "/" ? "" : home) + "/.config/funhaven");
    EXPECT_TRUE(got.mayCreate);
    EXPECT_EQ(xdgFolder({{"HOME", "/"}}, "XDG_CONFIG_HOME", ".config"), "/.config");
}

TEST(ShelfFolder, ColonListsKeepAbsoluteFoldersInOrder) {
    const std::vector<std::string> want = {"/usr/games", "/b"};
    EXPECT_EQ(splitFolders(":rel:/usr/games::/b:"), want);
    EXPECT_TRUE(splitFolders("").empty());
}

// Programs are found where Debian puts them whatever PATH says, and never in
// the current folder.
TEST(ProgramPath, PathThenDebiansFoldersAbsoluteOnly) {
    const std::string folder = scratchFolder();
    std::ofstream(folder + "/sh") << "#!/bin/sh\n";
    chmod((folder + "/sh").c_str(), 0755);
    EXPECT_EQ(findProgram("sh", folder), folder + "/sh");
    EXPECT_EQ(findProgram("sh", ""), "/usr/bin/sh");
    ASSERT_EQ(chdir(folder.c_str()), 0);
    EXPECT_EQ(findProgram("sh", ":.:relative"), "/usr/bin/sh");
    EXPECT_EQ(findProgram("./sh", ""), "");
    EXPECT_EQ(findProgram("/bin/sh", ""), "/bin/sh");
    EXPECT_EQ(findProgram("no-such-program-anywhere", "/usr/bin"), "");
    EXPECT_EQ(findProgram("", "/usr/bin"), "");
    ASSERT_EQ(chdir("/"), 0);
    std::filesystem::remove_all(folder);
}

// The children's games are found with an empty PATH (a display manager's
// may be that bare): programs of the test's own, in a tree that stands for
// the file system, in the folders the lookup searches.
TEST(ProgramPath, GamesFoldersWithAnEmptyPath) {
    const std::string root = scratchFolder();
    const auto program = [&](const std::string& path, mode_t mode) {
        std::filesystem::create_directories(root + path.substr(0, path.rfind('/')));
        std::ofstream(root + path) << "#!/bin/sh\n";
        chmod((root + path).c_str(), mode);
    };
    program("/usr/games/tuxgame", 0755);
    program("/usr/local/games/localgame", 0755);
    program("/usr/bin/both", 0755);
    program("/usr/games/both", 0755);
    program("/usr/bin/plain", 0644);
    program("/usr/games/plain", 0755);
    program("/opt/kids/first", 0755);
    program("/usr/games/first", 0755);
    const struct {
        const char* program;
        const char* path;
        const char* want;  // under root; empty: not found
    } cases[] = {
        {"tuxgame", "", "/usr/games/tuxgame"},
        {"localgame", "", "/usr/local/games/localgame"},
        {"both", "", "/usr/bin/both"},              // Debian's order
        {"plain", "", "/usr/games/plain"},          // a file that is no program is passed over
        {"first", "/opt/kids", "/opt/kids/first"},  // PATH first
        {"first", "", "/usr/games/first"},
        {"missing", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findProgramUnder(root, c.program, c.path), *c.want ? root + c.want : "")
            << c.program << " with PATH " << c.path;
    std::filesystem::remove_all(root);
}

// One rule for every command that takes a slot: 1 to 40, digits only.
TEST(SlotNumber, OneToFortyAndNothingElse) {
    const struct {
        const char* text;
        int slot;
    } cases[] = {{"1", 1},   {"40", 40}, {"07", 7}, {"040", 40}, {"0", 0},  {"41", 0},
                 {"100", 0}, {"", 0},    {"-1", 0}, {"+3", 0},   {"3 ", 0}, {"0040", 0}};
    for (const auto& c : cases) EXPECT_EQ(slotNumber(c.text), c.slot) << '"' << c.text << '"';
}

// The room opens ICONS\KITE.WAV by the DOS rule; qfsetup writes the same file.
TEST(SoundFile, BackslashesAreFoldersOnDisk) {
    char room[300];
    ASSERT_EQ(soundFileOf("ICONS\\KITE.ICO", room, sizeof room), 1);
    EXPECT_STREQ(room, "ICONS\\KITE.WAV");
    EXPECT_EQ(soundFileFor("ICONS\\KITE.ICO"), "ICONS/KITE.WAV");
    EXPECT_EQ(soundFileFor("a.b\\KITE"), "a.b/KITE.WAV");
}

// A process to watch or to end: a whole number above 1, nothing else.
TEST(ProcessId, AWholeNumberAboveOne) {
    const struct {
        const char* text;
        pid_t pid;  // 0: refused
    } cases[] = {{"2", 2},
                 {"4194304", 4194304},
                 {"1", 0},
                 {"0", 0},
                 {"-7", 0},
                 {"", 0},
                 {"12x", 0},
                 {"x12", 0},
                 {"3 ", 0},
                 {"99999999999999999999", 0},
                 // Past a pid: cut to an int, it would be -1, every process.
                 {"4294967295", 0},
                 {"2147483648", 0}};
    for (const auto& c : cases) {
        pid_t pid = 0;
        EXPECT_EQ(parseProcessId(c.text, pid), c.pid != 0) << '"' << c.text << '"';
        if (c.pid) {
            EXPECT_EQ(pid, c.pid) << '"' << c.text << '"';
        }
    }
}

}  // namespace
