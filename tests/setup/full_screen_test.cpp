// The table of full-screen switches that qfsetup add writes into an entry.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "setup/programs/full_screen.h"

namespace {

using qfsetup::withFullScreen;
using Args = std::vector<std::string>;

// The first folder with an executable of that name wins; PATH is not asked. Empty means not
// installed, and the caller then passes the program over.
std::string installedPath(const std::string& program) {
    for (const char* folder : {"/usr/bin", "/usr/games", "/usr/local/bin", "/usr/local/games"}) {
        const std::string path = std::string(folder) + "/" + program;
        if (access(path.c_str(), X_OK) == 0) return path;
    }
    return "";
}

// Every switch of the table is one the program itself lists in --help.
TEST(FullScreen, EachSwitchIsInItsProgramsHelp) {
    // Counts the programs really asked, so that a machine with none of them reports a skip and not
    // a pass that tested nothing.
    int checked = 0;
    for (const auto& known : qfsetup::fullScreenSwitches()) {
        const std::string path = installedPath(known.program);
        if (path.empty()) continue;
        // No display: the help is printed before any window is opened.
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen timeout 20 '" + path +
                                    "' --help 2>&1 </dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string help;
        char buffer[4096];
        // fread may give less than a full buffer, so the loop goes on until it returns 0 and keeps
        // only got bytes. The exit status from pclose is not looked at: only the printed text
        // counts.
        for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) help.append(buffer, got);
        pclose(pipe);
        for (const char* wholeSwitch : known.add) {
            // A switch with a value: its name is what the help lists.
            const std::string word = std::string(wholeSwitch).substr(0, std::string(wholeSwitch).find('='));
            bool found = false;
            for (size_t at = help.find(word); at != std::string::npos && !found; at = help.find(word, at + 1)) {
                const size_t end = at + word.size();
                // Letters, digits and '-' belong to a switch, so --fullscreen is not found inside
                // --fullscreen-size but is in --fullscreen=native. The checks for the text's start
                // and end keep both lookups inside it.
                const auto edge = [](char c) { return !(std::isalnum(static_cast<unsigned char>(c)) || c == '-'); };
                found = (at == 0 || edge(help[at - 1])) && (end == help.size() || edge(help[end]));
            }
            EXPECT_TRUE(found) << known.program << " --help does not offer " << word << ":\n" << help;
        }
        ++checked;
    }
    if (checked == 0) GTEST_SKIP() << "none of the programs in the table is installed";
}

// Switches go at the end of the command, and a command that already says something about size is
// left as it is, be it --windowed, --1024x768 or -g 800x600. Whole words are compared: --nativeish
// does not count, and tuxpaint-config is not tuxpaint.
TEST(FullScreen, AddedOnlyWhereNothingSaysHowBig) {
    const struct {
        Args given, written;
    } cases[] = {
        {{"tuxpaint"}, {"tuxpaint", "--fullscreen=native"}},
        {{"/usr/games/tuxmath", "--nosound"}, {"/usr/games/tuxmath", "--nosound", "--fullscreen"}},
        {{"gcompris-qt"}, {"gcompris-qt", "--fullscreen", "--enable-kioskmode"}},
        {{"gcompris-qt", "--disable-kioskmode"}, {"gcompris-qt", "--disable-kioskmode"}},
        {{"supertux2"}, {"supertux2", "--fullscreen"}},
        {{"tuxpaint", "--windowed"}, {"tuxpaint", "--windowed"}},
        {{"tuxpaint", "--fullscreen=yes"}, {"tuxpaint", "--fullscreen=yes"}},
        {{"tuxpaint", "--nativeish"}, {"tuxpaint", "--nativeish", "--fullscreen=native"}},
        {{"tuxpaint", "--1024x768"}, {"tuxpaint", "--1024x768"}},
        {{"supertux2", "-g", "800x600"}, {"supertux2", "-g", "800x600"}},
        {{"tuxmath", "--fullscreen"}, {"tuxmath", "--fullscreen"}},
        {{"xcalc"}, {"xcalc"}},
        {{"tuxpaint-config"}, {"tuxpaint-config"}},
        {{}, {}},
    };
    // The table has an empty command, which has no first item to print.
    for (const auto& c : cases) EXPECT_EQ(withFullScreen(c.given), c.written) << (c.given.empty() ? "" : c.given[0]);
}

}  // namespace
