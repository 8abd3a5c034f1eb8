#include <cstdint>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "scenery/pictures.h"

namespace {

struct PictureCase {
    const char* name;
    const int16_t* entries;
    std::size_t size;
    std::size_t expectedSize;
    const char* colours;  // allowed colours as hex digits
};

#define PICTURE(name, expected, colours) \
    PictureCase { #name, name, std::size(name), expected, colours }

const PictureCase pictureCases[] = {
    PICTURE(pencilCupPicture, 1024, "0 6 a b e"),
    PICTURE(crayonBoxPicture, 1024, "0 2 3 6 e"),
    PICTURE(crayonsPicture, 640, "0 6 7 d f"),
    PICTURE(bookPicture, 1024, "0 2 3 6 e f"),
    PICTURE(cavePicture, 1024, "0 2 3 6 a b f"),
    PICTURE(waterPlantsPicture, 1024, "0 2 3 9 a b f"),
    PICTURE(coralPicture, 1024, "0 3 9 a b f"),
    PICTURE(fishPicture, 640, "0 a b c"),
    PICTURE(radioPicture, 1024, "0 7 9 a d f"),
    PICTURE(globeTopLeftPicture, 1024, "0 1 2 9 a b e f"),
    PICTURE(globeTopRightPicture, 1024, "0 1 2 9 a b e f"),
    PICTURE(globeBottomLeftPicture, 1024, "0 2 6 9 a b"),
    PICTURE(globeBottomRightPicture, 1024, "0 1 2 6 9 b e"),
    PICTURE(treeCrownPicture, 1024, "2 9 a b"),
    PICTURE(flowerBoxPicture, 1024, "0 2 b c d e"),
    PICTURE(birdPicture, 896, "0 7 b e"),
};

#undef PICTURE

class PictureTest : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureTest, HasItsSizeAndOnlyItsColours) {
    const PictureCase& c = GetParam();
    EXPECT_EQ(c.size, c.expectedSize);
    const std::string allowed = c.colours;
    for (std::size_t i = 0; i < c.size; ++i) {
        const int16_t colour = c.entries[i];
        const bool listed = colour >= 0 && colour <= 15 &&
                            allowed.find("0123456789abcdef"[colour]) != std::string::npos;
        EXPECT_TRUE(listed) << "colour " << colour << " at column " << i / 32 << ", row " << i % 32;
    }
}

INSTANTIATE_TEST_SUITE_P(AllPictures, PictureTest, testing::ValuesIn(pictureCases),
                         [](const testing::TestParamInfo<PictureCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
