// A rock cave on the gravel of the aquarium floor.
#include "scenery/picture_text.h"
#include "scenery/pictures.h"

namespace {

// The b background is colour 11, the same as the tank's fill. Painted at (62, 92), the picture
// ends at y = 123, and its last column, x = 93, meets the water plants at x = 94.
constexpr char text[] = R"(
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbb0aaaaabbbbbbbbbbbbb
bbbbbbbbbbb0aa666aaaabbbbbbbbbbb
bbbbbbbbb0066a666666600bbbbbbbbb
bbbbbbbb0666066666666660bbbbbbbb
bbbbbbb066666066666666660bbbbbbb
bbbbbb06666666066666666660bbbbbb
bbbbbb06666666666666666600bbbbbb
bbbbb0666666666666666666600bbbbb
bbbb066606666666666666666060bbbb
bbbb066606666600006666666600bbbb
bbbb066606666033330666666600bbbb
bbb06666066603333330666660660bbb
bbb06600666023333333066660660bbb
bbb06066666023333333066666660bbb
bb0666666660323333320666666660bb
bb0666666603323333323006666660bb
bb0666666603323333332060666660bb
bb0666666603323333332066066660bb
bb0666666603323333332066666660bb
bb0666666603233333323066666660b0
f00666666600200000020066666660f0
a000000000002000000200000000000f
00aaf0ffa0afafaa0aa0aaaa0a0aaaa0
a0aaaafaaff0aaaafffaafaf0aaaa0aa
a0a0aaa00f0aaaaa0aaaa0afaaaa0f0a
)";
// Pixels are found by their position in the text, so without this check one missing digit would
// shift everything after it.
static_assert(pictureTextFits(text, 32), "cave picture is not 32 rows of 32 digits");
// The result is column-major: the 0 at row 7, column 13 is character 1 + 7 * 33 + 13 = 245 and
// becomes entry 13 * 32 + 7 = 423.
constexpr auto pixels = pictureFromText<32>(text);
static_assert(pictureUsesOnly(pixels, "0236abf"), "cave picture uses a colour it may not");

}  // namespace

const int16_t (&cavePicture)[32 * 32] = pixels.entries;
