#include "launcher/masked_line.h"

#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/keys.h"

namespace {

// Keys that never go into a password: control keys without a use here
// (tab, line feed, 28-31), space, "*" and "?". 0 starts an extended key,
// whose scan code follows as a byte of its own.
int ignoredKey(int key) {
    return key == keyExtended || key == keyTab || key == keyLineFeed || (key >= 28 && key <= keySpace) || key == '*' ||
           key == '?';
}

// The bell character, written to the console, beeps at once.
void ringTheBell() {
    const char bell[2] = {bellCharacter, '\0'};
    printText(bell);
}

}  // namespace

int readMaskedLine(char* buffer, int row, int column, int maxLength) {
    int length = 0;
    int result = -1;
    setTextPosition(row, column);
    setTextCursor(1);
    while (result < 0) {
        const int key = readKey();
        if (ignoredKey(key)) continue;
        if (key == keyBackspace) {
            if (length == 0) {
                ringTheBell();
            } else {
                --length;
                --column;
                setTextPosition(row, column);
                setTextCursor(0);
                printText(" ");
                setTextCursor(1);
            }
        } else if (key == keyEnter) {
            if (length > 0) {
                buffer[length] = '\0';
                result = 1;
            } else {
                result = 0;
            }
        } else if (key == keyEscape) {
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
            ringTheBell();
        }
    }
    setTextCursor(0);
    return result;
}
