#include "setup/programs/full_screen.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace qfsetup {

const std::vector<FullScreenSwitch>& fullScreenSwitches() {
    // Each checked against the program's --help (tests/setup).
    static const std::vector<FullScreenSwitch> table = {
        // At the screen's own size. Its --help lists --fullscreen and --native
        // apart, but 0.9.28 refuses a --fullscreen without its value.
        {"tuxpaint", {"--fullscreen=native"}, {"--fullscreen", "--windowed", "--native"}},
        {"tuxmath", {"--fullscreen"}, {"--fullscreen", "--windowed", "-f", "-w"}},
        // Kiosk mode: no quit button and no way back to a window; the door home still ends it.
        {"gcompris-qt",
         {"--fullscreen", "--enable-kioskmode"},
         {"--fullscreen", "--window", "-f", "-w", "--enable-kioskmode", "--disable-kioskmode"}},
        {"supertux2", {"--fullscreen"}, {"--fullscreen", "--window", "--geometry", "-f", "-w", "-g"}},
    };
    return table;
}

std::vector<std::string> withFullScreen(const std::vector<std::string>& argv) {
    if (argv.empty()) return argv;
    const std::string name = argv[0].substr(argv[0].rfind('/') + 1);
    for (const FullScreenSwitch& known : fullScreenSwitches()) {
        if (name != known.program) continue;
        for (size_t i = 1; i < argv.size(); ++i) {
            const std::string& a = argv[i];
            // A size such as tuxpaint's --1024x768 says it too.
            const bool size = a.size() > 3 && a.compare(0, 2, "--") == 0 && a.find('x') != std::string::npos &&
                              std::isdigit(static_cast<unsigned char>(a[2]));
            for (const char* word : known.sizeWords) {
                const size_t length = std::strlen(word);
                if (a.compare(0, length, word) == 0 && (a.size() == length || a[length] == '=')) return argv;
            }
            if (size) return argv;
        }
        std::vector<std::string> out = argv;
        out.insert(out.end(), known.add.begin(), known.add.end());
        return out;
    }
    return argv;
}

}  // namespace qfsetup
