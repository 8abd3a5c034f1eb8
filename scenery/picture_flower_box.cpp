// A window box with two flowers against the sky; painted three times side by side, so the box runs on across the copies.
#include "scenery/picture_text.h"
#include "scenery/pictures.h"

namespace {

// Rows 27 to 31 keep one digit across the full width, so the copies at x = 516 and x = 548 join
// without a seam; a side border would show between them. At y = 72 the last row lands on y = 103,
// the last row of glass above the pane's edge.
constexpr char text[] = R"(
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbb000bbbbbbbbbbbbbbbbbbbbbbb
bbbbb0ddd0bbbbbbbbbbbbbbbbbbbbbb
bbb000ddd000bbbbbbbbbbbbbbbbbbbb
bb0ddd0d0ddd0bbbbbbbbbbbbbbbbbbb
bb0dddeeeddd0bbbbbbbbbbbbbbbbbbb
bbb0ddeeedd0bbbbbbbbb000bbbbbbbb
bb0dddeeeddd0bbbbbbb0ccc0bbbbbbb
bb0ddd0d0ddd0bbbbb000ccc000bbbbb
bbb000ddd000bbbbb0ccc0c0ccc0bbbb
bbbbb0ddd0bbbbbbb0ccceeeccc0bbbb
bbbbbb000bbbbbbbbb0cceeecc0bbbbb
bbbbbbb22bbbbbbbb0ccceeeccc0bbbb
bbbbbbb22bbbbbbbb0ccc0c0ccc0bbbb
bbbbbbb22bbb222bbb000ccc000bbbbb
bbbbbbb22b22222bbbbb0ccc0bbbbbbb
bbbbbbb22222222b222bb000bbbbbbbb
bbbbbbb222222bbb22222b22bbbbbbbb
bbbbbbb2222bbbbb22222222bbbbbbbb
bbbbbbb22bbbbbbbbb222222bbbbbbbb
bbbbbbb22bbbbbbbbbbb2222bbbbbbbb
bbbbbbb22bbbbbbbbbbbbb22bbbbbbbb
bbbbbbb22bbbbbbbbbbbbb22bbbbbbbb
bbbbbbb22bbbbbbbbbbbbb22bbbbbbbb
00000000000000000000000000000000
cccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccc
cccccccccccccccccccccccccccccccc
)";
static_assert(pictureTextFits(text, 32), "flower box picture is not 32 rows of 32 digits");
constexpr auto pixels = pictureFromText<32>(text);
// The check works one way: a pixel outside the list stops the build, but a listed digit that no
// pixel uses goes unnoticed.
static_assert(pictureUsesOnly(pixels, "02bcde"), "flower box picture uses a colour it may not");

}  // namespace

const int16_t (&flowerBoxPicture)[32 * 32] = pixels.entries;
