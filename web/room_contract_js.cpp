// Writes shelf/room_contract.h as JavaScript for the page, which reads the
// room's statuses from it rather than spelling them again. web/build.sh
// builds it with the machine's own compiler and puts its output at the head
// of room.js.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "shelf/room_contract.h"

namespace {

std::string quoted(const char* text) {
    std::string out = "\"";
    for (const char* p = text; *p != '\0'; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace

int main() {
    std::printf("// Made from shelf/room_contract.h by web/room_contract_js.cpp.\n");
    std::printf("var funhavenRoomContract = {\n");
    std::printf("  shelfSlots: %d,\n", shelfSlots);
    std::printf("  idleStatus: %d,\n", idleStatus);
    // Each choice's status with the index of the entry it names.
    std::printf("  entryOfStatus: {");
    for (int status = 1; isChoiceStatus(status); ++status)
        std::printf("%s%d: %d", status == 1 ? "" : ", ", status, entryIndex(status));
    std::printf("},\n");
    std::printf("  wayOutProgram: %s,\n", quoted(wayOutProgram).c_str());
    std::printf("  farewellText: %s,\n", quoted(farewellText).c_str());
    std::printf("  screenWidth: %d,\n", screenWidth);
    std::printf("  screenHeight: %d,\n", screenHeight);
    std::printf("};\n");
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "room_contract_js: writing the contract: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
