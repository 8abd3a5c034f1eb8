// The queue between the page's events and the room's pump, and the wait in
// which the room gives the browser control back. Its own part, below both
// the events (web_input.cpp) and the pump (web_host.cpp), so that neither
// calls back into the other.
#include <emscripten.h>

#include "platform/host.h"
#include "platform/web/web_screen.h"

namespace {

constexpr int queueSize = 512;

struct InputQueue {
    WebInput items[queueSize];
    int head, count;
};

InputQueue queue;

// Below 0: until woken.
EM_ASYNC_JS(void, webSleep, (double milliseconds), {
    await new Promise(function(resolve) {
        var timer = 0;
        Module.wake = function() {
            if (timer) clearTimeout(timer);
            Module.wake = null;
            resolve();
        };
        if (milliseconds >= 0) timer = setTimeout(Module.wake, milliseconds);
    });
});

EM_JS(void, webWakeNow, (), {
    if (Module.wake) Module.wake();
});

}  // namespace

void webQueue(WebInputKind kind, int a, int b) {
    if (queue.count < queueSize) {
        queue.items[(queue.head + queue.count) % queueSize] = WebInput{kind, a, b};
        ++queue.count;
    }
    webWakeNow();
}

int webDeliverQueued() {
    int delivered = 0;
    while (queue.count > 0) {
        const WebInput in = queue.items[queue.head];
        queue.head = (queue.head + 1) % queueSize;
        --queue.count;
        ++delivered;
        switch (in.kind) {
            case webPointer: sinkPointer(in.a, in.b); break;
            case webButton: sinkButton(in.a, in.b); break;
            case webKey: sinkKey(static_cast<uint8_t>(in.a)); break;
        }
    }
    return delivered;
}

void webWait(double milliseconds) { webSleep(milliseconds); }
