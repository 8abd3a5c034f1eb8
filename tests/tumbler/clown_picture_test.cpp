/*
 * Checks the clown's pixels by colour counts, by the mirror symmetry of the outline and by chosen
 * spots, the last catching a picture with rows and columns swapped, which would leave the counts
 * unchanged.
 */
#include <gtest/gtest.h>

#include "tumbler/clown_picture.h"
#include "tumbler/picture_text.h"

namespace {

// Pixels are stored column by column, so the neighbour to the right lies 32 bytes on.
int pixel(int c, int r) { return clownPicture[static_cast<size_t>(32 * c + r)]; }

// A short row and a letter outside the legend are refused at compile time.
constexpr char shortRow[] =
    "\n"
    "...............................\n";
static_assert(!pictureTextFits(shortRow));
static_assert(letterColour('x') < 0 && letterColour('6') < 0 && letterColour(' ') < 0);

TEST(ClownPicture, UsesEachColourAsOften_AsItsCensusSays) {
    // The counts add up to 1024, the 32 by 32 pixels, so recolouring one pixel breaks two of them.
    const int census[16] = {526, 15, 28, 47, 30, 25, 0, 27, 0, 47, 44, 20, 35, 20, 93, 67};
    int counted[256] = {};
    for (uint8_t colour : clownPicture) ++counted[colour];
    for (int i = 0; i < 256; ++i) EXPECT_EQ(counted[i], i < 16 ? census[i] : 0) << "colour " << i;
}

TEST(ClownPicture, OutlineIsSymmetricAboutColumn15ButForTwoPixels) {
    int differing = 0;
    for (int r = 0; r < 32; ++r) {
        EXPECT_EQ(pixel(31, r), 0) << "row " << r;
        // A mismatch is counted from both sides, at c and at 30 - c, so the 2 expected below is
        // one mirrored pair.
        for (int c = 0; c <= 30; ++c) differing += (pixel(c, r) != 0) != (pixel(30 - c, r) != 0);
    }
    EXPECT_EQ(differing, 2);
}

// Features at places that a swapped row and column would move.
TEST(ClownPicture, ShowsTheClownUprightColumnByColumn) {
    struct Spot {
        int c, r, colour;
    };
    const Spot spots[] = {
        {15, 0, 12}, {14, 0, 0},  {12, 3, 12}, {18, 3, 12},  {11, 4, 13},  {19, 4, 13}, {13, 5, 9},
        {17, 5, 9},  {15, 6, 4},  {13, 7, 4},  {17, 7, 4},   {14, 8, 4},   {16, 8, 4},  {15, 4, 15},
        {12, 9, 15}, {1, 0, 15},  {3, 2, 15},  {27, 0, 15},  {29, 2, 15},  {15, 23, 0}, {14, 24, 0},
        {16, 24, 0}, {1, 29, 14}, {9, 31, 14}, {21, 29, 14}, {29, 31, 14}, {0, 31, 0},  {30, 29, 0},
    };
    for (const Spot& s : spots) EXPECT_EQ(pixel(s.c, s.r), s.colour) << "column " << s.c << " row " << s.r;
}

}  // namespace
