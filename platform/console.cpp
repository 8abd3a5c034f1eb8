// Text on the graphics screen: the console at its cursor, drawText at the
// text position, and the inverted cell of the text cursor.
#include <cstring>

#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/surface.h"

#include "font_glyphs.inc"

namespace {

constexpr uint8_t textColour = 15;
constexpr uint8_t cellBackground = 0;

// Taking an index from 15 is its own inverse (3 becomes 12, then 3 again), so a second call on the
// same cell restores the pixels under the cursor.
void invertCell(int row, int column) {
    const int top = (row - 1) * cellHeight, left = (column - 1) * cellWidth;
    for (int y = top; y < top + cellHeight; ++y) {
        for (int x = left; x < left + cellWidth; ++x) {
            surface.pixels[y][x] = static_cast<uint8_t>(15 - surface.pixels[y][x]);
        }
    }
    surface.changed = 1;
}

// Rows and columns count from 1 and are not checked here, so callers must keep them on the screen.
// Clear bits are painted too, which wipes what the cell held before.
void drawGlyph(int row, int column, unsigned char ch) {
    const int top = (row - 1) * cellHeight, left = (column - 1) * cellWidth;
    for (int r = 0; r < cellHeight; ++r) {
        const unsigned bits = fontGlyphs[ch][r];
        for (int c = 0; c < cellWidth; ++c) {
            surface.pixels[top + r][left + c] = (bits & (0x80u >> c)) ? textColour : cellBackground;
        }
    }
    surface.changed = 1;
}

void scrollUp() {
    // The source and target rows overlap, which memmove allows and memcpy does not.
    std::memmove(&surface.pixels[0][0], &surface.pixels[cellHeight][0],
                 sizeof(surface.pixels[0]) * (screenHeight - cellHeight));
    std::memset(&surface.pixels[screenHeight - cellHeight][0], 0, sizeof(surface.pixels[0]) * cellHeight);
    surface.changed = 1;
}

void newLine() {
    surface.consoleColumn = 1;
    if (surface.consoleRow < textRows) {
        ++surface.consoleRow;
    } else {
        scrollUp();
    }
}

void putConsoleChar(unsigned char ch) {
    if (ch == '\n') {
        newLine();
    } else if (ch == '\r') {
        surface.consoleColumn = 1;
    } else if (ch == bellCharacter) {
        ringBell();
    } else if (ch == '\t') {
        // Goes to the next column of the form 8n + 1: columns 1 to 8 lead to 9, while 73 to 80
        // lead to 81, past the edge, and so break the line.
        surface.consoleColumn = ((surface.consoleColumn - 1) / 8 + 1) * 8 + 1;
        if (surface.consoleColumn > textColumns) newLine();
    } else {
        // A character drawn in column 80 leaves the column at 81, and the break waits for the next
        // one, so filling the last row does not scroll it at once.
        if (surface.consoleColumn > textColumns) newLine();
        drawGlyph(surface.consoleRow, surface.consoleColumn, ch);
        ++surface.consoleColumn;
    }
}

}  // namespace

void hideTextCursor() {
    if (!surface.cursorDrawn) return;
    // Uses the cell saved when the cursor was drawn, not the current text position.
    invertCell(surface.cursorRow, surface.cursorColumn);
    surface.cursorDrawn = 0;
}

void showTextCursor() {
    if (!surface.cursorOn || surface.cursorDrawn || !surface.active) return;
    surface.cursorRow = surface.textRow;
    surface.cursorColumn = surface.textColumn;
    invertCell(surface.cursorRow, surface.cursorColumn);
    surface.cursorDrawn = 1;
}

void setTextPosition(int row, int column) {
    hideTextCursor();
    surface.textRow = row < 1 ? 1 : (row > textRows ? textRows : row);
    surface.textColumn = column < 1 ? 1 : (column > textColumns ? textColumns : column);
    surface.consoleRow = surface.textRow;
    surface.consoleColumn = surface.textColumn;
    showTextCursor();
}

void setTextCursor(int on) {
    if (on) {
        surface.cursorOn = 1;
        showTextCursor();
    } else {
        hideTextCursor();
        surface.cursorOn = 0;
    }
}

void drawText(const char* text) {
    if (!surface.active) return;
    // The cursor comes off before any glyph is drawn: inverting its cell afterwards would spoil
    // the new glyph instead of restoring the old pixels.
    hideTextCursor();
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        drawGlyph(surface.textRow, surface.textColumn, *p);
        if (++surface.textColumn > textColumns) {
            surface.textColumn = 1;
            // On the last row the text wraps to column 1 of that same row and overwrites it;
            // unlike the console, it does not scroll.
            if (surface.textRow < textRows) ++surface.textRow;
        }
    }
    showTextCursor();
}

void consoleWrite(const char* text) {
    if (!surface.active) return;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) putConsoleChar(*p);
}
