// A bird flying in the sky of the left upper pane.
#include "scenery/picture_text.h"
#include "scenery/pictures.h"

namespace {

// One character is one pixel, its hex digit the drawing colour. The text runs in screen rows,
// while paintPicture reads down the columns: the first 0, in row 4 and column 2 counted from 0, is
// entry 2 * 32 + 4 = 68.
constexpr char text[] = R"(
bbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbb
bb00bbbbbbbbbbbbbb00bbbbbbbb
bb070bbbbbbbbbbbb070bbbbbbbb
bbb070bbbbbbbbbb0770bbbbbbbb
bbb0770bbbbbbbb07770bbbbbbbb
bbbb0770bbbbbb077770bbbbbbbb
bbbb07770bbbb0777770bbbbbbbb
bbbbb07770bb07777770bbbbbbbb
bbbbb077770b077777770000bbbb
bbbbbb0777707777777777770bbb
bbbbbb0777777777777777ee70eb
bbbbbbb077777777777777e070ee
b00bbbb077777777777777770ebb
b070bb077777777777777770bbbb
bb0700777777777777777770bbbb
bb070000777777777777770bbbbb
b070bbbb07777777700000bbbbbb
b00bbbbbb00000000bbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbb
)";
static_assert(pictureTextFits(text, 28), "bird picture is not 32 rows of 28 digits");
constexpr auto pixels = pictureFromText<28>(text);
// A new colour in the drawing must be added to this list too, or the build stops.
static_assert(pictureUsesOnly(pixels, "07be"), "bird picture uses a colour it may not");

}  // namespace

// A reference, so the 896 entries are not copied and their number stays part of the type.
const int16_t (&birdPicture)[28 * 32] = pixels.entries;
