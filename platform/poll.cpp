#include "platform/poll.h"

#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/mouse.h"

namespace {

int shownX = -1, shownY = -1, shownPointer = -1;

// Presents only when the frame or the pointer changed: nothing flickers and
// an idle room costs nothing to show.
void presentIfChanged() {
    if (!graphicsActive()) {
        shownPointer = -1;
        return;
    }
    const int frameChanged = takeFrameChanged();
    const int shown = pointerShown();
    const int x = mouseXNow(), y = mouseYNow();
    const int pointerMoved = shown != shownPointer || (shown && (x != shownX || y != shownY));
    if (!frameChanged && !pointerMoved) return;
    shownX = x;
    shownY = y;
    shownPointer = shown;
    hostPresent(framePixels(), x, y, shown);
}

}  // namespace

void pollHost() {
    presentIfChanged();
    hostPump();
    presentIfChanged();
}
