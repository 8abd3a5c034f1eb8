#include "platform/graphics.h"
#include "scenery/clock.h"
#include "scenery/room.h"

namespace {

// Segments for 12, 1 and 2 o'clock, as offsets from the clock centre
// (across to the right, up towards the top); the other nine marks are these
// turned by quarter turns.
struct TickTemplate {
    int16_t startAcross, startUp, endAcross, endUp;
};

constexpr TickTemplate tickTemplates[3] = {
    {0, 25, 0, 26},
    {11, 22, 12, 23},
    {22, 13, 23, 14},
};

}  // namespace

void drawTickMarks() {
    for (const TickTemplate& t : tickTemplates) {
        for (int turns = 0; turns < 4; ++turns) {
            const ClockPoint from = turnedFromCentre(t.startAcross, t.startUp, turns);
            const ClockPoint to = turnedFromCentre(t.endAcross, t.endUp, turns);
            moveTo(from.x, from.y);
            lineTo(to.x, to.y);
        }
    }
}
