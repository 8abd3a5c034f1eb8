#include "scenery/clock.h"

#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/mouse.h"
#include "scenery/masks.h"

namespace {

constexpr int faceColour = 15;  // an old hand is erased by drawing it again in this
constexpr int handColour = 0;

// End points for the quarter from 12 to 3 o'clock, one row per dial step of
// about 6 degrees; the other quarters turn these rows.
struct HandOffset {
    int16_t across, up;
};

constexpr HandOffset minuteOffsets[15] = {
    {0, 23},  {2, 23},  {4, 23},  {6, 23}, {8, 22}, {10, 21}, {12, 20}, {15, 18},
    {17, 16}, {19, 14}, {21, 12}, {22, 9}, {23, 7}, {23, 4},  {23, 2},
};

// Step 7 leans further clockwise than step 8; that is how the hand is drawn.
constexpr HandOffset hourOffsets[15] = {
    {0, 16},  {2, 16}, {3, 15}, {4, 15}, {6, 15}, {7, 14}, {8, 13}, {12, 10},
    {11, 11}, {12, 9}, {13, 7}, {14, 6}, {15, 4}, {15, 3}, {16, 1},
};

// No real minute has this value, so the first update always draws.
constexpr uint8_t noMinute = 0xFF;

struct ClockState {
    uint8_t lastMinute;
    ClockPoint lastMinuteEnd;
    ClockPoint lastHourEnd;
};

constexpr ClockPoint centre = {static_cast<int16_t>(clockCentreX), static_cast<int16_t>(clockCentreY)};

ClockState clockState = {noMinute, centre, centre};

ClockPoint dialEnd(const HandOffset* offsets, int position) {
    const HandOffset& o = offsets[position % 15];
    return turnedFromCentre(o.across, o.up, position / 15);
}

// The hour hand moves on at the full hour and at 6, 15, 30 and 45 past.
int hourFifth(int minute) {
    if (minute <= 5) return 0;
    if (minute <= 14) return 1;
    if (minute <= 29) return 2;
    if (minute <= 44) return 3;
    return 4;
}

ClockPoint hourEndFromFifth(int hour, int fifth) { return dialEnd(hourOffsets, 5 * (hour % 12) + fifth); }

void drawHand(int colour, ClockPoint end) {
    setColor(colour);
    moveTo(clockCentreX, clockCentreY);
    lineTo(end.x, end.y);
}

}  // namespace

ClockPoint turnedFromCentre(int across, int up, int quarterTurns) {
    int x = clockCentreX, y = clockCentreY;
    switch (quarterTurns) {
        case 0:
            x += across;
            y -= up;
            break;
        case 1:
            x += up;
            y += across;
            break;
        case 2:
            x -= across;
            y += up;
            break;
        default:
            x -= up;
            y -= across;
            break;
    }
    return {static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

ClockPoint minuteHandEnd(int minute) { return dialEnd(minuteOffsets, minute); }

ClockPoint hourHandEnd(int hour, int minute) { return hourEndFromFifth(hour, hourFifth(minute)); }

void resetClock() { clockState = {noMinute, centre, centre}; }

void updateClock() {
    int hour = 0, minute = 0;
    timeOfDay(&hour, &minute);
    // Only the minute is compared: a changed hour alone waits for the next minute.
    if (minute == clockState.lastMinute) return;
    drawClockHands(hour, minute);
}

double nextClockChange() { return hostMonotonicSeconds() + hostSecondsToNextMinute() + 0.001; }

void drawClockHands(int hour, int minute) {
    const ClockPoint minuteEnd = minuteHandEnd(minute);
    const int fifth = hourFifth(minute);
    setPointerVisible(0);
    drawHand(faceColour, clockState.lastMinuteEnd);
    drawHand(handColour, minuteEnd);
    // The minute hand has just blackened the centre, so this stays a ring.
    setFillMask(solidMask);
    drawEllipse(filledShape, clockCentreX - 2, clockCentreY - 2, clockCentreX + 2, clockCentreY + 2);
    clockState.lastMinute = static_cast<uint8_t>(minute);
    clockState.lastMinuteEnd = minuteEnd;
    const ClockPoint hourEnd = hourEndFromFifth(hour, fifth);
    drawHand(faceColour, clockState.lastHourEnd);
    drawHand(handColour, hourEnd);
    clockState.lastHourEnd = hourEnd;
    setPointerVisible(1);
}
