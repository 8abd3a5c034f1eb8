#include "launcher/grownups_page.h"

#include <cstring>

#include "launcher/funroom.h"
#include "launcher/messages.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "scenery/clock.h"
#include "scenery/masks.h"
#include "scenery/room.h"
#include "shelf/room_contract.h"

namespace {

// The note lies over the empty bookshelf and the middle of the wall; the
// clock and the window stay in view above it.
constexpr int noteLeft = 32, noteTop = 88, noteRight = 607, noteBottom = 439;
constexpr int firstColumn = 7;  // text columns 7-74
constexpr int lineLength = 68;  // characters a line of the note holds
constexpr int maxReasonLines = 4;
constexpr int maxLoginLength = 32;

constexpr char buttonLabel[] = "Log out: hold this button down for 2 seconds";
constexpr int buttonRow = 25;
constexpr int buttonColumn = 41 - (sizeof buttonLabel - 1) / 2;

struct Box {
    int left, top, right, bottom;
};

constexpr Box buttonBox = {(buttonColumn - 1) * 8 - 12, (buttonRow - 1) * 16 - 8,
                           (buttonColumn - 1 + static_cast<int>(sizeof buttonLabel - 1)) * 8 + 11, buttonRow * 16 + 12};
// The bar under the label fills while the button is held.
constexpr Box holdBar = {(buttonColumn - 1) * 8, buttonRow * 16 + 3,
                         (buttonColumn - 1 + static_cast<int>(sizeof buttonLabel - 1)) * 8 - 1, buttonRow * 16 + 6};

struct PageState {
    char login[maxLoginLength + 1];
    char line[lineLength + 1];
    int row;
    double holdStart;  // < 0: not held
    int barShown;      // pixels of the bar drawn
    int farewell;
};

PageState page;

// Printable ASCII only: a name or a reason from outside never moves the
// text cursor or rings the bell.
void copyPrintable(char* into, size_t size, const char* from) {
    size_t n = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(from); *p && n + 1 < size; ++p)
        into[n++] = (*p >= 32 && *p < 127) ? static_cast<char>(*p) : '?';
    into[n] = '\0';
}

void writeLine(const char* text) {
    setTextPosition(page.row, firstColumn);
    drawText(text);
    ++page.row;
}

// A line of the note with the login between two texts, cut to the line.
void writeLoginLine(const char* before, const char* after) {
    const char* const parts[3] = {before, page.login, after};
    size_t n = 0;
    for (const char* part : parts)
        for (const char* p = part; *p && n < lineLength; ++p) page.line[n++] = *p;
    page.line[n] = '\0';
    writeLine(page.line);
}

// The reason, broken at spaces into at most maxReasonLines lines; a word
// longer than a line is cut.
void writeWrapped(const char* text) {
    char words[lineLength * maxReasonLines + 1];
    copyPrintable(words, sizeof words, text);
    const char* p = words;
    for (int lines = 0; *p && lines < maxReasonLines; ++lines) {
        while (*p == ' ') ++p;
        size_t take = std::strlen(p);
        if (take > lineLength) {
            take = lineLength;
            while (take > 0 && p[take] != ' ') --take;
            if (take == 0) take = lineLength;
        }
        std::memcpy(page.line, p, take);
        page.line[take] = '\0';
        writeLine(page.line);
        p += take;
    }
}

void fillBox(const Box& box) { drawRectangle(filledShape, box.left, box.top, box.right, box.bottom); }

void drawHoldBar(int width) {
    setPointerVisible(0);
    setFillMask(solidMask);
    setColor(0);
    fillBox(holdBar);
    if (width > 0) {
        setColor(10);
        drawRectangle(filledShape, holdBar.left, holdBar.top, holdBar.left + width - 1, holdBar.bottom);
    }
    page.barShown = width;
    setPointerVisible(1);
}

void drawPage(const char* reason) {
    drawRoom();
    setFillMask(solidMask);
    setColor(0);
    drawRectangle(filledShape, noteLeft, noteTop, noteRight, noteBottom);
    setColor(7);
    drawRectangle(outlineShape, noteLeft + 2, noteTop + 2, noteRight - 2, noteBottom - 2);
    page.row = 7;
    writeLine("            Funhaven: nothing on the shelf yet");
    ++page.row;
    writeLoginLine("This is the session of the account ", ".");
    writeWrapped(reason);
    ++page.row;
    writeLine("For the grown-up who sets up this computer: log in to your own");
    writeLine("account and open \"Funhaven setup\" (choose this child there), or type");
    ++page.row;
    writeLoginLine("    qfsetup --child ", " add tuxpaint");
    ++page.row;
    writeLine("Changing a child's shelf needs the group funhaven, given once with");
    writeLine("    sudo adduser YOUR-NAME funhaven");
    writeLoginLine("The next log-in of ", " shows the room with what is on its shelf.");
    setColor(15);
    drawRectangle(outlineShape, buttonBox.left, buttonBox.top, buttonBox.right, buttonBox.bottom);
    setTextPosition(buttonRow, buttonColumn);
    drawText(buttonLabel);
    updateClock();
}

int insideButton(int x, int y) {
    return x >= buttonBox.left && x <= buttonBox.right && y >= buttonBox.top && y <= buttonBox.bottom;
}

// One pass: every key is thrown away; the button counts only while it is
// held down on the button without a break.
int pagePass() {
    pollHost();
    while (keyWaiting()) readKey();
    const int x = mouseX();
    const int y = mouseY();
    const int held = mouseButtons() > 0 && insideButton(x, y);
    const double now = hostMonotonicSeconds();
    int done = 0;
    if (!held) {
        page.holdStart = -1;
        if (page.barShown > 0) drawHoldBar(0);
    } else {
        if (page.holdStart < 0) page.holdStart = now;
        const double part = (now - page.holdStart) / logOutHoldSeconds;
        const int barWidth = holdBar.right - holdBar.left + 1;
        const int width = part >= 1 ? barWidth : static_cast<int>(part * barWidth);
        if (width != page.barShown) drawHoldBar(width);
        if (part >= 1) {
            done = 1;
        } else {
            // Wake in time to grow the bar and to see the end of the hold.
            hostWakeBy(now + 0.05);
        }
    }
    updateClock();
    if (!held) hostWakeBy(nextClockChange());
    return done;
}

}  // namespace

int grownupsPageMain(const char* login, const char* reason) {
    page = PageState{};
    copyPrintable(page.login, sizeof page.login, login);
    page.holdStart = -1;
    if (!enterRoomScreen()) return 0;
    resetClock();
    drawPage(reason);
    setPointerVisible(1);
    while (!quitRequested()) {
        if (pagePass()) {
            page.farewell = 1;
            break;
        }
    }
    setPointerVisible(0);
    resetMouse();
    setVideoMode(startupMode);
    if (page.farewell) printText(farewellText);
    return 0;
}
