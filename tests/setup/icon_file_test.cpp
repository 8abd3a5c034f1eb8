// One table of odd icon files through both readers: the room's (what the
// child's shelf shows) and qfsetup's stricter one on top of it (what the
// preview, the page and the setup window take). They must agree: qfsetup
// takes a file exactly when the room shows every pixel as a colour of it,
// and then takes those colours.
#include <gtest/gtest.h>

#include <string>

#include "launcher/shelf_icons.h"
#include "setup/icons/icon_convert.h"
#include "tests/setup/setup_fixture.h"

namespace {

std::string pattern(size_t size) {
    std::string bytes;
    for (size_t i = 0; i < size; ++i) bytes += static_cast<char>('a' + (i * 7 + i / 32) % 16);
    return bytes;
}

TEST(IconFile, TheRoomAndQfsetupReadOddFilesAlike) {
    const std::string good = pattern(1024);
    std::string lines;  // 32 rows of 32 and a line break each
    for (int r = 0; r < 32; ++r) lines += good.substr(static_cast<size_t>(r) * 32, 32) + "\r\n";
    const struct {
        const char* name;
        std::string bytes;
        bool taken;
    } cases[] = {
        {"whole", good, true},
        {"longer", good + "zzzz\r\n", true},
        {"a byte short", good.substr(0, 1023), false},
        {"empty", "", false},
        {"CR-LF lines", lines, false},
        {"a lone CR", good.substr(0, 100) + "\r" + good.substr(101), false},
        {"Ctrl-Z at the end", good + "\x1a", true},
        {"Ctrl-Z inside", good.substr(0, 500) + "\x1a" + good.substr(501), false},
        {"past p", good.substr(0, 31) + "q" + good.substr(32), false},
        {"upper case", good.substr(0, 40) + "A" + good.substr(41), false},
        {"a NUL byte", good.substr(0, 7) + std::string(1, '\0') + good.substr(8), false},
    };
    const std::string folder = fixture::scratch("icon-files");
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string path = folder + "/ODD.ICO";
        fixture::write(path, k.bytes);
        for (auto& column : iconBuffer)
            for (auto& cell : column) cell = 0;
        loadIcon(path.c_str());
        bool allColours = true;
        for (const auto& column : iconBuffer)
            for (const int16_t cell : column) allColours = allColours && cell >= 0 && cell <= 15;

        const std::optional<qfsetup::ShelfIcon> taken = qfsetup::parseIconFile(k.bytes);
        EXPECT_EQ(taken.has_value(), k.taken);
        EXPECT_EQ(taken.has_value(), allColours);
        if (!taken) continue;
        for (int c = 0; c < 32; ++c)
            for (int r = 0; r < 32; ++r) ASSERT_EQ(taken->at(c, r), iconBuffer[c][r]) << c << "," << r;
    }
}

}  // namespace
