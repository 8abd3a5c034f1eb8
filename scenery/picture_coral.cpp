// A coral on the gravel of the aquarium floor, two bubbles above it.
#include "scenery/picture_text.h"
#include "scenery/pictures.h"

namespace {

// Painted at (126, 92), this fills x = 126 to 157, just inside the tank's front edge at x = 158.
// The newline after the opening bracket is character 0, which the conversion skips.
constexpr char text[] = R"(
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbb99bbbbbbbbbbbbbb
bbbbbbbbbbbbbbb9fb9bbbbbbbbbbbbb
bbbbbbbbbbbbbbb9bb9bbbbbbbb000bb
bbbb000bbbbbbbbb99000bbbbb0390bb
bbbb090bbbbb000bb0390bbbb03300bb
bbbb0330bbb0390bbb030bbb0330bbbb
bbbbb0330bb0330bbb030bb03390bbbb
bbbbbb090bb030b99b0330b03300bbbb
bbbbbb0330b0309fb903330330bbbbbb
bbbbbbb03303309bb9b033330bbbbbbb
bbbbbbb033330bb99bb03330bbbbbbbb
bbbbbbbb03330bbbbbb03330bbbbbbbb
bbbbbbbb03330bbbbbb0330bbbbbbbbb
bbbbbbbbb0330bbbbb03330bbbbbbbbb
bbbbbbbbb03330bbb03330bbb0000bbb
bbbbbbbbbb03330bb0330bbbb0390bbb
bbbbbbbbbbb0330b03330bbb03300bbb
bbbbbbbbbbb033303330bbb0330bbbbb
bbbbbbbbbbbb0333330bb00330bbbbbb
bbbbbbbbbbbbb0333330033390bbbbbb
bbbbbbbbbbbbbb033333333000bbbbbb
bbbbbbbbbbbbbb033333300bbbbbbbbb
bbbbbbbbbbbbbb0333300bbbbbbbbbbb
bbbbbbbbbbbbbb03330bbbbbbbbbbbbb
bbbbbbbbbbbbbb0330bbbbbbbbbbbbbb
bbbaa0bbb0aabb0330afabbbbbbbbbfa
0ffaaaaa00aaaa0330a0f0aaaaaaf0aa
a00aa0aaafa0af00000faaaa000aaaaa
af00faffaaaaaaaafa00f0aaa0a0aaff
a0faaaaaaa0afaa0af0aafa0a0afaaff
f000000afaaa0a0ff0afaaaaaaa0aaaf
)";
// A text that is too short fails here without being read past its end, since the closing '\0' is
// no digit.
static_assert(pictureTextFits(text, 32), "coral picture is not 32 rows of 32 digits");
constexpr auto pixels = pictureFromText<32>(text);
static_assert(pictureUsesOnly(pixels, "039abf"), "coral picture uses a colour it may not");

}  // namespace

// The unnamed namespace lets the picture files reuse the names text and pixels without a clash;
// only this reference is seen outside.
const int16_t (&coralPicture)[32 * 32] = pixels.entries;
