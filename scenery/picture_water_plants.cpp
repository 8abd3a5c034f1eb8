// Two water plants on the gravel of the aquarium floor; the fish picture,
// painted later, covers the water at the top left.
#include "scenery/picture_text.h"
#include "scenery/pictures.h"

namespace {

// Painted at (94, 92), between the cave and the coral and at the same height, so the gravel runs
// on through all three. The fish picture covers columns 0 to 19 of rows 0 to 9; these are plain b,
// and a leaf drawn there would be hidden.
constexpr char text[] = R"(
bbbbbbbbbbbbbbbbbbbbbbb00000bbbb
bbbbbbbbbbbbbbbbbbbbbbbb0220bbbb
bbbbbbbbbbbbbbbbbbbbbbbb0a0bb0bb
bbbbbbbbbbbbbbbbbbbbbbbbb0ab020b
bbbbbbbbbbbbbbbbbbbbbbbbb0a020bb
bbbbbbbbbbbbbbbbbbbbbb0bb0a220bb
bbbbbbbbbbbbbbbbbbbbb020b0a20bbb
bbbbbbbbbbbbbbbbbbbbbb0202a0bbbb
bbbbbbbbbbbbbbbbbbbbbb0222abbbbb
bbbbbbbbbbbbbbbbbbbbbbb022ab00bb
bbbbbbbbbbbbbbbbbbbbbbbb0a2020bb
bbbbbbbbbbbbbbbbbbbbbbbbba2220bb
bbbbbbbbbbbbbbbbbbbb0bbbba220bbb
bbbbbbbbbbbbbbbbbbb0200b0a200bbb
bbbbbbbbbbbbbbbbbbbb02202a0bbbbb
bbbbbbbbbbbbbbbbbbbb02222abbbbbb
bbbbbbbbbbbbbbbbbbbbb022a0bbbbbb
bbbbbbbb00bbbbbbbbbbbb00a0bb000b
bbbbbbbb00bbbbbbbbbbbbbba20020bb
bbbb0bbb00bbbbbbbbbbbbbba22220bb
bbbb00bb00bbb00bbbbb00bba2220bbb
bbbb00bb090b090bbbbb0200a200bbbb
bbbb090b030b00bbbbbb0222a0bbbbbb
bbbbb030030030bbbbbbb0022abbbbbb
b00bb030030030b000bbbbb02abbbbbb
b0900b00030300090bbbbbbb0abbbbbb
a003300300030330baaabbbaaa0afbbb
aff0033000003000aaaaaaaa0a0afaaa
a0aaf00000000aaaafaaff00a0a0afa0
0faa000a0aa0ffaa0aaaafa0faaaf0a0
0aaaafaaaaaa00ffaaaaaa0a0a0aaa0a
a0af0faaaafff0aaafaaff00faafaafa
)";
// The width given here must match the template argument below, which also sets the distance
// between rows in the text.
static_assert(pictureTextFits(text, 32), "water plants picture is not 32 rows of 32 digits");
constexpr auto pixels = pictureFromText<32>(text);
static_assert(pictureUsesOnly(pixels, "0239abf"), "water plants picture uses a colour it may not");

}  // namespace

// This type must agree with the declaration in pictures.h, or the file does not compile.
const int16_t (&waterPlantsPicture)[32 * 32] = pixels.entries;
