// A cup of pencils on the desk, in front of the desk top's back edge.
#include "scenery/picture_text.h"
#include "scenery/pictures.h"

namespace {

// Row 12 carries on the back edge of the desk top: painted from y = 333, it lands on y = 345.
// Above it the b background matches the floor, below it the 6 matches the desk, so moving the
// picture up or down means redrawing its rows.
constexpr char text[] = R"(
bbbb00bbbbbbbbbbbbbbbbbbbbbbbbbb
bbb060bbbbbbbbbb0bbbbbbbbb0bbbbb
bbb0660bbbbbbbbb0bbbbbbbbb0bbbbb
bbbb0660bbbbbbb060bbbbbbb060bbbb
bbbbb060bbbbbb06660bbbbb0660bbbb
bbbbb0660bbbbb0eee0bbbb06660bbbb
bbbbbb060bbbbb0eee0bbb0aaa0bbbbb
bbbbbbb060bbbb0eee0bbb0aaa0bbbbb
bbbbbbb0660bbb0eee0bb0aaa0bbbbbb
bbbbbbbb060bbb0eee0bb0aaa0bbbbbb
bbbbbbbb0660bb0eee0b0aaa0bbbbbbb
bbbbbbbbb066000eee00aaa00bbbbbbb
000000000b06000eee00aa0000000000
666666660b000000000000b066666666
666666660bbbbbbbbbbbbbb066666666
666666660bbbbbbbbbbbbbb066666666
666666660bbbbbbbbbbbbbb066666666
666666660bbbbbbbbbbbbbb066666666
666666660bbbbbbbbbbbbbb066666666
666666660bbbbbbbbbbbbbb066666666
666666660bbbbbbbbbbbbbb066666666
666666660bbbbbbbbbbbbbb066666666
666666660bbbbbbbbbbbbbb066666666
666666660bbbbbbbbbbbbbb066666666
666666660bbbbbbbbbbbbbb066666666
666666660bbbbbbbbbbbbbb066666666
666666660bbbbbbbbbbbbbb066666666
666666660bbbbbbbbbbbbbb066666666
666666660bbbbbbbbbbbbbb066666666
6666666600bbbbbbbbbbbb0066666666
66666666660000000000006666666666
66666666666666666666666666666666
)";
// An extra row fails as well, because the text must end right after the newline of row 31.
static_assert(pictureTextFits(text, 32), "pencil cup picture is not 32 rows of 32 digits");
constexpr auto pixels = pictureFromText<32>(text);
static_assert(pictureUsesOnly(pixels, "06abe"), "pencil cup picture uses a colour it may not");

}  // namespace

// The entries are a compile-time constant with static storage, so the reference needs no start-up
// code and stays valid for the whole run.
const int16_t (&pencilCupPicture)[32 * 32] = pixels.entries;
