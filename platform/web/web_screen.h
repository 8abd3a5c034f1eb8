// What the web backend's parts share: the input queue the page's events
// fill between two pumps, and the wait that gives the browser control back.
#pragma once
#include <cstdint>

// Input as it came from the page, in order; drained by hostPump.
enum WebInputKind { webPointer, webButton, webKey };

struct WebInput {
    WebInputKind kind;
    int a, b;
};

// Queues one input and ends the pump's wait, if it is waiting.
void webQueue(WebInputKind kind, int a, int b);
// Hands the queued input to the room, oldest first; how many there were.
int webDeliverQueued();
// Starts and stops taking the page's pointer, touch and keyboard events.
void webListen(int on);
// Gives the browser control back for at most this long (below 0: with no
// limit); returns early when input arrives or the page's clocks are moved.
void webWait(double milliseconds);
