// What the door hears and watches besides its own window: presses
// anywhere, even while another client holds the pointer (XInput2 raw
// events reach the root window through every grab), drawings into the
// program's windows after a knock (Damage), and pings.
#pragma once
#include <X11/Xlib.h>

#include <map>
#include <vector>

#include "session/door/door_windows.h"

struct DoorRect {
    int x, y, width, height;
    bool holds(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

struct RawInput {
    bool available = false;
    int opcode = 0;
    bool keys = false;  // key presses selected too
};

// Selects raw button presses and touches on the root window (and key
// presses when KEYS); available stays false on a server without XInput 2.2.
RawInput selectRawInput(Display* display, bool keys);
void selectRawKeys(Display* display, RawInput& input, bool keys);

enum class Press {
    none,
    knock,      // the first button or a touch, over the door
    elsewhere,  // a button or key on something else
};

// What a raw event (a GenericEvent of the input extension) was. Takes the
// event's data (XGetEventData) and gives it back.
Press rawPress(Display* display, const RawInput& input, XEvent& event, const DoorRect& door, Time& time);

// The first button, in the pointer's button mapping: a left-handed mouse's
// right button too, never the wheel.
bool isFirstButton(Display* display, unsigned int physical);

// Drawings into windows, from a given moment on.
struct DrawWatch {
    bool available = false;
    int eventBase = 0;
    std::map<Window, unsigned long> damages;  // window -> its Damage
};
DrawWatch makeDrawWatch(Display* display);
void watchDrawing(Display* display, DrawWatch& watch, const std::vector<Window>& windows);
void stopWatchingDrawing(Display* display, DrawWatch& watch);
// The window drawn into, when EVENT is a drawing seen by the watch; 0 else.
Window drawnWindow(Display* display, DrawWatch& watch, const XEvent& event);

// _NET_WM_PING: whether WINDOW takes it, the ping, and whether EVENT is a
// window's reply (then that window).
bool takesPing(Display* display, const DoorAtoms& atoms, Window window);
void ping(Display* display, const DoorAtoms& atoms, Window window, Time time);
Window pingReply(const DoorAtoms& atoms, const XEvent& event);
