#include <cstdint>
#include <iterator>
#include <ostream>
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

// Pixels where a picture meets the room around it: they carry the colour
// the room has there, so the picture shows no edge of its own.
struct BackgroundCase {
    const char* where;
    const int16_t* entries;
    int column;
    int row;
    int16_t colour;
};

int16_t pixel(const int16_t* entries, int column, int row) {
    return entries[column * 32 + row];
}

const BackgroundCase backgroundCases[] = {
    // the pencil cup stands across the desk's back edge: floor, edge, desk top
    {"pencil cup, floor at the left", pencilCupPicture, 0, 11, 11},
    {"pencil cup, desk edge at the left", pencilCupPicture, 0, 12, 0},
    {"pencil cup, desk edge at the right", pencilCupPicture, 31, 12, 0},
    {"pencil cup, desk top at the left", pencilCupPicture, 0, 13, 6},
    {"pencil cup, desk top at the bottom right", pencilCupPicture, 31, 31, 6},
    {"crayon box, desk top", crayonBoxPicture, 0, 0, 6},
    {"crayon box, desk top far corner", crayonBoxPicture, 31, 31, 6},
    {"crayons, desk top", crayonsPicture, 19, 0, 6},
    {"crayons, desk top below", crayonsPicture, 19, 31, 6},
    {"book, desk top", bookPicture, 0, 0, 6},
    {"book, desk top far corner", bookPicture, 31, 31, 6},
    {"cave, water above", cavePicture, 0, 0, 11},
    {"water plants, water above", waterPlantsPicture, 0, 0, 11},
    {"water plants, water under the lowest fish", waterPlantsPicture, 19, 9, 11},
    {"coral, water above", coralPicture, 31, 0, 11},
    {"fish, water", fishPicture, 0, 31, 11},
    {"fish, water far corner", fishPicture, 19, 0, 11},
    // the radio: plain wall at a pattern gap, grey square, top face corners
    {"radio, wall", radioPicture, 0, 0, 10},
    {"radio, wall pattern square at (300,98)", radioPicture, 0, 6, 7},
    {"radio, top face at the bottom left", radioPicture, 0, 31, 15},
    {"radio, top face at the bottom right", radioPicture, 31, 31, 15},
    // the globe: bookshelf front above, floor at the sides, desk top below
    {"globe, bookshelf front", globeTopLeftPicture, 0, 0, 15},
    {"globe, bookshelf front right", globeTopRightPicture, 31, 0, 15},
    {"globe, floor left", globeTopLeftPicture, 0, 31, 11},
    {"globe, floor right", globeBottomRightPicture, 31, 0, 11},
    {"globe, desk edge", globeBottomLeftPicture, 0, 23, 0},
    {"globe, desk top left", globeBottomLeftPicture, 0, 31, 6},
    {"globe, desk top right", globeBottomRightPicture, 31, 31, 6},
    {"tree crown, sky", treeCrownPicture, 0, 31, 11},
    {"flower box, sky", flowerBoxPicture, 0, 0, 11},
    {"bird, sky", birdPicture, 0, 31, 11},
    {"bird, sky far corner", birdPicture, 27, 0, 11},
};

void PrintTo(const BackgroundCase& c, std::ostream* os) { *os << c.where; }

class BackgroundTest : public testing::TestWithParam<BackgroundCase> {};

TEST_P(BackgroundTest, MatchesTheRoom) {
    const BackgroundCase& c = GetParam();
    EXPECT_EQ(pixel(c.entries, c.column, c.row), c.colour) << c.where;
}

INSTANTIATE_TEST_SUITE_P(AtTheEdges, BackgroundTest, testing::ValuesIn(backgroundCases));

// Three copies stand side by side: the box must run on across them.
TEST(FlowerBoxPicture, BoxRunsAcrossTheWholeWidth) {
    for (int column = 0; column < 32; ++column) {
        EXPECT_EQ(pixel(flowerBoxPicture, column, 27), 0) << "column " << column;
        for (int row = 28; row < 32; ++row) {
            EXPECT_EQ(pixel(flowerBoxPicture, column, row), 12) << "column " << column << ", row " << row;
        }
    }
}

}  // namespace
