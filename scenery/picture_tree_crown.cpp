// The crown of a tree reaching into the right upper pane from the top-right corner.
#include "scenery/picture_text.h"
#include "scenery/pictures.h"

namespace {

// Painted at (608, 2), row 0 lies just below the pane's top edge and row 31 lands on y = 33,
// leaving two rows of glass beneath. Column 0 and row 31 are all b, the colour of the glass, so
// the picture's left and bottom edges do not show.
constexpr char text[] = R"(
b9992aa2aaaaaa22222aa2222222a222
bbbb9aaaaaa22222aaaaaa22222a2222
bbb9a2222a22222aaaaaaaa2222a2222
bbb9a2222222222aaaa222222aaaaa22
bbbb9229a222222aaa222222aaaaaaaa
bbbbb99b992222aaa2222222aaaaaaaa
bbbbbbbbbb92aaaaa222222aaaa22222
bbbbbbbbbbb9aa222222222aaa222222
bbbbbbbbbbb9a222222222aaaa222222
bbbbbbbbbbb922222222aaaaaa222222
bbbbbbbbbbb9222222aaaaaaaaa22aaa
bbbbbbbbbbbb9992aaaaaaa2222aaaaa
bbbbbbbbbbbbbbb9aaa2aa22222aaaaa
bbbbbbbbbbbbbbb9a2222222222aaa22
bbbbbbbbbbbbbbb9a2222222222aa222
bbbbbbbbbbbbbbb922222222222aa222
bbbbbbbbbbbbbbbb9999922aa2aaa222
bbbbbbbbbbbbbbbbbbbbb9aaaaaaa222
bbbbbbbbbbbbbbbbbbbbb9aa222aaaaa
bbbbbbbbbbbbbbbbbbbb9aa22222aaaa
bbbbbbbbbbbbbbbbbbbb9a222222aa22
bbbbbbbbbbbbbbbbbbbbb922222aa222
bbbbbbbbbbbbbbbbbbbbb992292a2222
bbbbbbbbbbbbbbbbbbbbbbb99b9a2222
bbbbbbbbbbbbbbbbbbbbbbbbbbb92222
bbbbbbbbbbbbbbbbbbbbbbbbbbbb92aa
bbbbbbbbbbbbbbbbbbbbbbbbbbbbb9aa
bbbbbbbbbbbbbbbbbbbbbbbbbbbb9a22
bbbbbbbbbbbbbbbbbbbbbbbbbbbb9a22
bbbbbbbbbbbbbbbbbbbbbbbbbbbbb922
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb99
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
)";
static_assert(pictureTextFits(text, 32), "tree crown picture is not 32 rows of 32 digits");
// The bottom-right digit, row 31, column 31, is character 1 + 31 * 33 + 31 = 1055 and becomes the
// last entry, 1023.
constexpr auto pixels = pictureFromText<32>(text);
// Black is not in the list, so a 0 typed into the crown stops the build.
static_assert(pictureUsesOnly(pixels, "29ab"), "tree crown picture uses a colour it may not");

}  // namespace

const int16_t (&treeCrownPicture)[32 * 32] = pixels.entries;
