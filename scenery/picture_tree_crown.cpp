// The crown of a tree reaching into the right upper pane from the top-right corner.
#include "scenery/picture_text.h"
#include "scenery/pictures.h"

namespace {

constexpr char text[] = R"(
bbbbb922222a222222aa222222aa2222
bbbbbb9992aaa222aaaa222222a22222
bbbbbbbbb9aa222aaaa22222aaaaa222
bbbbbbbbb9a2222aaa22229aaaaa2222
bbbbbbbbb922222aa22229b9aaa22229
bbbbbbbbb922222a222229b9aa22229b
bbbbbbbbbb9992aa22aaa9b9a222229b
bbbbbbbbbbbbb9aa2aaa229a2222229b
bbbbbbbbbbbb9a2222a2222aaa22aaa9
bbbbbbbbbbbb9a222222222aa22aaaaa
bbbbbbbbbbbbb9229922222a2222aaa2
bbbbbbbbbbbbbb99bb9922a22222aa22
bbbbbbbbbbbbbbbbbbbb9a222222a222
bbbbbbbbbbbbbbbbbbbb922222222222
bbbbbbbbbbbbbbbbbbbbb92aaa222222
bbbbbbbbbbbbbbbbbbbbbb9aa222aa22
bbbbbbbbbbbbbbbbbbbbbb9a2222aa22
bbbbbbbbbbbbbbbbbbbbbb922222a222
bbbbbbbbbbbbbbbbbbbbbb9222222222
bbbbbbbbbbbbbbbbbbbbbbb999222222
bbbbbbbbbbbbbbbbbbbbbbbbbb922222
bbbbbbbbbbbbbbbbbbbbbbbbbb992222
bbbbbbbbbbbbbbbbbbbbbbbbbbbb9aaa
bbbbbbbbbbbbbbbbbbbbbbbbbbbb9aa2
bbbbbbbbbbbbbbbbbbbbbbbbbbbb9a22
bbbbbbbbbbbbbbbbbbbbbbbbbbbb9222
bbbbbbbbbbbbbbbbbbbbbbbbbbbb9222
bbbbbbbbbbbbbbbbbbbbbbbbbbbbb999
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
)";
static_assert(pictureTextFits(text, 32), "tree_crown picture is not 32 rows of 32 digits");
constexpr auto pixels = pictureFromText<32>(text);
static_assert(pictureUsesOnly(pixels, "29ab"), "tree_crown picture uses a colour it may not");

}  // namespace

const int16_t (&treeCrownPicture)[32 * 32] = pixels.entries;
