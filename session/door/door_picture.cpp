// The door home: a 48x48 picture in the room's colours, one hexadecimal
// digit a pixel (0 black ... f white), row by row. A white frame and a
// brown door with a window and a yellow knob, on the papered wall above
// the floor and a red mat.
#include "session/door/door_picture.h"

namespace {

// The newline straight after the opening parenthesis is part of the string, so the first digit is
// at index 1. Each row takes 49 characters, its 48 digits and the newline that ends it.
constexpr char doorText[] = R"(
000000000000000000000000000000000000000000000000
0aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa0
0aaa77aaaaaa77aaaaaa77aaaaaa77aaaaaa77aaaaaa77a0
0aaa77aaa000000000000000000000000000000aaaaa77a0
07aaaaaa70ffffffffffffffffffffffffffff0a77aaaaa0
07aaaaaa70ffffffffffffffffffffffffffff0a77aaaaa0
0aaaaaaaa0ff000000000000000000000000ff0aaaaaaaa0
0aaaaaa770ff066666666666666666666660ff077aaaaaa0
0aaaaaa770ff066666666666666666666660ff077aaaaaa0
0aaaaaaaa0ff066000000000000006666660ff0aaaaaaaa0
0aaa77aaa0ff0660bbbbbb0bbbbb06666660ff0aaaaa77a0
0aaa77aaa0ff0660bbbbbb0bbbbb06666660ff0aaaaa77a0
07aaaaaa70ff0660bbbbbb0bbbbb06666660ff0a77aaaaa0
07aaaaaa70ff0660bbbbbb0bbbbb06666660ff0a77aaaaa0
0aaaaaaaa0ff0660bbbbbb0bbbbb06666660ff0aaaaaaaa0
0aaaaaa770ff066000000000000006666660ff077aaaaaa0
0aaaaaa770ff0660bbbbbb0bbbbb06666660ff077aaaaaa0
0aaaaaaaa0ff0660bbbbbb0bbbbb06666660ff0aaaaaaaa0
0aaa77aaa0ff0660bbbbbb0bbbbb06666660ff0aaaaa77a0
0aaa77aaa0ff0660bbbbbb0bbbbb06666660ff0aaaaa77a0
07aaaaaa70ff0660bbbbbb0bbbbb06666660ff0a77aaaaa0
07aaaaaa70ff066000000000000006666660ff0a77aaaaa0
0aaaaaaaa0ff066666666666666666666660ff0aaaaaaaa0
0aaaaaa770ff066666666666666666666660ff077aaaaaa0
0aaaaaa770ff066666666666666666666660ff077aaaaaa0
0aaaaaaaa0ff066000000000000006666660ff0aaaaaaaa0
0aaa77aaa0ff066066666666666606666660ff0aaaaa77a0
0aaa77aaa0ff066066666666666606000060ff0aaaaa77a0
07aaaaaa70ff0660666666666666060ee060ff0a77aaaaa0
07aaaaaa70ff0660666666666666060ee060ff0a77aaaaa0
0aaaaaaaa0ff066066666666666606000060ff0aaaaaaaa0
0aaaaaa770ff066066666666666606666660ff077aaaaaa0
0aaaaaa770ff066066666666666606666660ff077aaaaaa0
0aaaaaaaa0ff066066666666666606666660ff0aaaaaaaa0
0aaa77aaa0ff066066666666666606666660ff0aaaaa77a0
0aaa77aaa0ff066066666666666606666660ff0aaaaa77a0
07aaaaaa70ff066066666666666606666660ff0a77aaaaa0
07aaaaaa70ff066000000000000006666660ff0a77aaaaa0
0aaaaaaaa0ff066666666666666666666660ff0aaaaaaaa0
0aaaaaa770ff066666666666666666666660ff077aaaaaa0
0aaaaaa770ff066666666666666666666660ff077aaaaaa0
000000000000000000000000000000000000000000000000
0bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb0
0bbbbbb4444444444444444444444444444444444bbbbbb0
0bbbbbb4444444444444444444444444444444444bbbbbb0
0bbbbbb4444444444444444444444444444444444bbbbbb0
0bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb0
000000000000000000000000000000000000000000000000
)";

// 1 leading newline + 48 * 49 + 1 closing NUL makes 2354. Only the total is checked, so an edit
// must itself keep each row at 48 digits, or the pixels after it shift sideways.
static_assert(sizeof doorText == 1 + doorSize * (doorSize + 1) + 1, "the door is 48 rows of 48 digits");

// Takes lower-case digits only: 'f' gives 15, but 'F' would give a negative number, and doorPixmap
// uses the result as an index into its 16 colours.
int hexDigit(char c) { return c >= '0' && c <= '9' ? c - '0' : c - 'a' + 10; }

}  // namespace

int doorPixel(int x, int y) {
    // A point outside the picture is black, and the test keeps the index below inside the string.
    if (x < 0 || y < 0 || x >= doorSize || y >= doorSize) return 0;
    // Column 10 of row 4 is at 1 + 4 * 49 + 10 = 207, an 'f' of the white frame, so the result is
    // 15.
    return hexDigit(doorText[1 + y * (doorSize + 1) + x]);
}
