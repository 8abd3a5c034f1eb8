#include "launcher/masked_line.h"

#include "platform/dos.h"
#include "platform/graphics.h"

namespace {

// Keys that never go into a password: control keys without a use here,
// space, "*" and "?" (0 also starts an extended key, whose scan code
// follows as a byte of its own).
int ignoredKey(int key) { return key == 0 || key == 9 || key == 10 || (key >= 28 && key <= 32) || key == 42 || key == 63; }

}  // namespace

int readMaskedLine(char* buffer, int row, int column, int maxLength) {
    int length = 0;
    int result = -1;
    setTextPosition(row, column);
    setTextCursor(1);
    while (result < 0) {
        const int key = readKey();
        if (ignoredKey(key)) continue;
        if (key == 8) {
            if (length == 0) {
                printText("\a");
            } else {
                --length;
                --column;
                setTextPosition(row, column);
                setTextCursor(0);
                printText(" ");
                setTextCursor(1);
            }
        } else if (key == 13) {
            if (length > 0) {
                buffer[length] = '\0';
                result = 1;
            } else {
                result = 0;
            }
        } else if (key == 27) {
            setTextPosition(row, column - length);
            setTextCursor(0);
            for (int i = 0; i <= maxLength; ++i) printText(" ");
            setTextCursor(1);
            result = 0;
        } else if (length < maxLength) {
            buffer[length] = static_cast<char>(key);
            setTextPosition(row, column);
            setTextCursor(0);
            printText("*");
            ++column;
            ++length;
            setTextCursor(1);
        } else {
            printText("\a");
        }
    }
    setTextCursor(0);
    return result;
}
