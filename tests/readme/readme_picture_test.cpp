// The README shows the room the program draws today, not an old one.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/palette.h"
#include "tests/runner/run_scenario.h"

namespace {

// Gives an empty vector when the file cannot be read or has the wrong size, which the caller's
// size check turns into a failure.
std::vector<int> readPngAsColourIndices(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    // The buffer size depends on the format, so the format has to be set first.
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) || image.width != 640 || image.height != 480) {
        return {};
    }
    std::vector<int> out;
    for (size_t i = 0; i < rgb.size(); i += 3) {
        const uint32_t colour = (uint32_t{rgb[i]} << 16) | (uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
        // A colour that is not in the palette stays -1, which is no palette index, and so counts
        // as a difference.
        int index = -1;
        for (int k = 0; k < 16; ++k)
            if (standardPalette[k] == colour) index = k;
        out.push_back(index);
    }
    return out;
}

TEST(ReadmePicture, IsWhatTheRoomDrawsNow) {
    const std::string dir = PROJECT_DIR;
    std::ifstream in(dir + "/docs/room.scenario");
    std::stringstream scenario;
    scenario << in.rdbuf();
    const RoomRun run = runRoom(dir + "/demo", scenario.str());
    const std::vector<int> committed = readPngAsColourIndices(dir + "/docs/room.png");
    // Must stop the test here, since the loop below takes its length from the committed picture
    // and compares pixel by pixel.
    ASSERT_EQ(committed.size(), 640u * 480u) << "docs/room.png is missing or not a 640x480 room";
    int differing = 0;
    for (size_t i = 0; i < committed.size(); ++i) differing += committed[i] != run.frame[i];
    EXPECT_EQ(differing, 0) << "the room changed: run tools/render-readme.sh and commit docs/room.png";
}

}  // namespace
