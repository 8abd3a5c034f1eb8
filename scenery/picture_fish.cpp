// Three fish swimming left in the aquarium water.
#include "scenery/picture_text.h"
#include "scenery/pictures.h"

namespace {

// Rows 22 to 28 hold the lowest fish. Painted at (94, 70), rows 22 to 31 land on y = 92 to 101,
// over the first ten rows of the water plants, so painting the plants later would wipe that fish
// out.
constexpr char text[] = R"(
bbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbb
bbbb0000bbb00bbbbbbb
bbb0cccc0b0a0bbbbbbb
bb0c0cccc0ca0bbbbbbb
b0ccccccccc0bbbbbbbb
bb0cccccc0ca0bbbbbbb
bbb0cccc0b0a0bbbbbbb
bbbb0000bbb00bbbbbbb
bbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbb0000bbb00
bbbbbbbbbb0cccc0b0a0
bbbbbbbbb0c0cccc0ca0
bbbbbbbb0ccccccccc0b
bbbbbbbbb0cccccc0ca0
bbbbbbbbbb0cccc0b0a0
bbbbbbbbbbb0000bbb00
bbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbb
bbbbb0000bbb00bbbbbb
bbbb0cccc0b0a0bbbbbb
bbb0c0cccc0ca0bbbbbb
bb0ccccccccc0bbbbbbb
bbb0cccccc0ca0bbbbbb
bbbb0cccc0b0a0bbbbbb
bbbbb0000bbb00bbbbbb
bbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbb
)";
static_assert(pictureTextFits(text, 20), "fish picture is not 32 rows of 20 digits");
// Rows are 21 characters apart here, newline included: the c at row 3, column 4 goes from
// character 68 to entry 131 of 640.
constexpr auto pixels = pictureFromText<20>(text);
static_assert(pictureUsesOnly(pixels, "0abc"), "fish picture uses a colour it may not");

}  // namespace

const int16_t (&fishPicture)[20 * 32] = pixels.entries;
