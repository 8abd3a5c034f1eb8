/*
 * Adds a known program's full-screen switches to its command line, unless an argument there
 * already settles the window size. withFullScreen looks the program up by its bare name in the
 * table of fullScreenSwitches. An empty command line or a program outside the table comes back
 * unchanged.
 */
#include "setup/full_screen.h"

#include <algorithm>
#include <cctype>

namespace qfsetup {

const std::vector<FullScreenSwitch>& fullScreenSwitches() {
    // Each checked against the program's --help (tests/setup).
    static const std::vector<FullScreenSwitch> table = {
        // --native: the screen's own size, not 800x600 stretched.
        {"tuxpaint", {"--fullscreen", "--native"}, {"--fullscreen", "--windowed", "--native", "-f", "-w"}},
        {"tuxmath", {"--fullscreen"}, {"--fullscreen", "--windowed", "-f", "-w"}},
        {"gcompris-qt", {"--fullscreen"}, {"--fullscreen", "--window", "-f", "-w"}},
        {"supertux2", {"--fullscreen"}, {"--fullscreen", "--window", "--geometry", "-f", "-w", "-g"}},
    };
    return table;
}

std::vector<std::string> withFullScreen(const std::vector<std::string>& argv) {
    if (argv.empty()) return argv;
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept;
    // /usr/bin/tuxmath gives tuxmath.
    const std::string name = argv[0].substr(argv[0].rfind('/') + 1);
    for (const FullScreenSwitch& known : fullScreenSwitches()) {
        if (name != known.program) continue;
        for (size_t i = 1; i < argv.size(); ++i) {
            const std::string& a = argv[i];
            // A size such as tuxpaint's --1024x768 says it too.
            const bool size = a.size() > 3 && a.compare(0, 2, "--") == 0 && a.find('x') != std::string::npos &&
                              std::isdigit(static_cast<unsigned char>(a[2]));
            // One such word anywhere leaves the whole command line as it was, so a chosen window
            // is not overridden.
            if (size || std::find(known.sizeWords.begin(), known.sizeWords.end(), a) != known.sizeWords.end())
                return argv;
        }
        std::vector<std::string> out = argv;
        out.insert(out.end(), known.add.begin(), known.add.end());
        return out;
    }
    return argv;
}

}  // namespace qfsetup
