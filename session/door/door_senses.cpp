/*
 * Turns the X server's events into three kinds of answer: whether a press fell on the door, which
 * watched window was drawn into, and which window replied to a ping. Presses and drawings each
 * need a set-up call first, whose result records whether the extension is there; without it the
 * later calls do nothing or report none. The caller keeps that state and passes it back in with
 * each event, so nothing is stored here.
 */
#include "session/door/door_senses.h"

#include <X11/Xatom.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/Xdamage.h>

namespace {

// A new selection replaces the client's earlier one for the same devices and window, so the whole
// mask is built each time; leaving the key bit out is what turns key presses off again.
void selectRaw(Display* display, bool keys) {
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawButtonPress);
    XISetMask(bits, XI_RawTouchBegin);
    if (keys) XISetMask(bits, XI_RawKeyPress);
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
}

// Where on the screen a touch began: its first two absolute axes, scaled
// from the device's range to the screen, as the server maps a touchscreen.
bool touchPoint(Display* display, const XIRawEvent& raw, int& x, int& y) {
    int count = 0;
    XIDeviceInfo* info = XIQueryDevice(display, raw.sourceid, &count);
    if (!info) return false;
    double at[2] = {0, 0};
    bool found[2] = {false, false};
    const double* value = raw.valuators.values;
    for (int axis = 0; axis < raw.valuators.mask_len * 8 && axis < 2 + 64; ++axis) {
        if (!XIMaskIsSet(raw.valuators.mask, axis)) continue;
        // Values are packed: only axes whose mask bit is set have one. The pointer therefore moves
        // on for each set bit, before any axis is skipped.
        const double v = *value++;
        if (axis > 1) continue;
        for (int c = 0; c < info->num_classes; ++c) {
            const auto* axisClass = reinterpret_cast<const XIValuatorClassInfo*>(info->classes[c]);
            if (axisClass->type != XIValuatorClass || axisClass->number != axis) continue;
            // An empty range would divide by zero; the axis then stays unfound and the touch has
            // no usable position.
            if (axisClass->max <= axisClass->min) continue;
            const int size = axis == 0 ? DisplayWidth(display, DefaultScreen(display))
                                       : DisplayHeight(display, DefaultScreen(display));
            // With a range of 0 to 4095 and a screen 1920 wide, a value of 2048 gives 960.2, cut
            // to 960.
            at[axis] = (v - axisClass->min) * size / (axisClass->max - axisClass->min);
            found[axis] = true;
        }
    }
    XIFreeDeviceInfo(info);
    x = static_cast<int>(at[0]);
    y = static_cast<int>(at[1]);
    return found[0] && found[1];
}

// A raw button event carries no screen position, so the server is asked where the pointer is when
// the query arrives.
bool pointerAt(Display* display, int& x, int& y) {
    Window rootReturn = 0, child = 0;
    int windowX = 0, windowY = 0;
    unsigned int buttons = 0;
    return XQueryPointer(display, DefaultRootWindow(display), &rootReturn, &child, &x, &y, &windowX, &windowY,
                         &buttons);
}

}  // namespace

RawInput selectRawInput(Display* display, bool keys) {
    RawInput input;
    int event = 0, error = 0;
    if (!XQueryExtension(display, "XInputExtension", &input.opcode, &event, &error)) return input;
    int major = 2, minor = 2;
    // Touch events came with version 2.2, so 2.1 is refused while 2.2 and 3.0 pass.
    if (XIQueryVersion(display, &major, &minor) != Success || major < 2 || (major == 2 && minor < 2)) return input;
    selectRaw(display, keys);
    input.available = true;
    input.keys = keys;
    return input;
}

void selectRawKeys(Display* display, RawInput& input, bool keys) {
    if (!input.available || input.keys == keys) return;
    selectRaw(display, keys);
    input.keys = keys;
}

bool isFirstButton(Display* display, unsigned int physical) {
    unsigned char map[256];
    const int count = XGetPointerMapping(display, map, sizeof map);
    // The map is indexed from physical button 1. With a left-handed map of 3, 2, 1, physical
    // button 3 reads map[2] = 1 and counts as first; a number outside the map stands for itself.
    const unsigned int logical = physical >= 1 && static_cast<int>(physical) <= count ? map[physical - 1] : physical;
    return logical == Button1;
}

Press rawPress(Display* display, const RawInput& input, XEvent& event, const DoorRect& door, Time& time) {
    if (!input.available || event.type != GenericEvent || event.xcookie.extension != input.opcode) return Press::none;
    // From here on each path must reach XFreeEventData, so the cases break and do not return.
    if (!XGetEventData(display, &event.xcookie)) return Press::none;
    Press press = Press::none;
    const auto* raw = static_cast<const XIRawEvent*>(event.xcookie.data);
    int x = -1, y = -1;
    switch (event.xcookie.evtype) {
        case XI_RawButtonPress:
            // A press the pointer emulates for a touch comes as the touch.
            if (raw->flags & XIPointerEmulated) break;
            // Any button counts as elsewhere until it proves to be the first one over the door.
            press = Press::elsewhere;
            if (isFirstButton(display, static_cast<unsigned>(raw->detail)) && pointerAt(display, x, y) &&
                door.holds(x, y))
                press = Press::knock;
            break;
        case XI_RawTouchBegin:
            // A touch whose position cannot be worked out counts as elsewhere.
            press = touchPoint(display, *raw, x, y) && door.holds(x, y) ? Press::knock : Press::elsewhere;
            break;
        case XI_RawKeyPress: press = Press::elsewhere; break;
        default: break;
    }
    // The caller's time is left untouched when there was no press.
    if (press != Press::none) time = raw->time;
    XFreeEventData(display, &event.xcookie);
    return press;
}

DrawWatch makeDrawWatch(Display* display) {
    DrawWatch watch;
    int error = 0;
    watch.available = XDamageQueryExtension(display, &watch.eventBase, &error);
    return watch;
}

void watchDrawing(Display* display, DrawWatch& watch, const std::vector<Window>& windows) {
    if (!watch.available) return;
    std::vector<Damage> made;
    for (Window w : windows) {
        // A window already watched keeps its Damage, so repeated calls with overlapping lists add
        // only the new ones.
        if (watch.damages.count(w)) continue;
        const Damage damage = XDamageCreate(display, w, XDamageReportNonEmpty);
        watch.damages[w] = damage;
        made.push_back(damage);
    }
    // A new Damage reports the whole window at once; that is no drawing.
    for (Damage damage : made) XDamageSubtract(display, damage, None, None);
    // Waits until the server has handled the requests above, so the reports they caused are
    // already queued when the loop discards them.
    XSync(display, False);
    XEvent event;
    while (XCheckTypedEvent(display, watch.eventBase + XDamageNotify, &event)) {}
}

void stopWatchingDrawing(Display* display, DrawWatch& watch) {
    for (const auto& [window, damage] : watch.damages) XDamageDestroy(display, damage);
    // Entries left behind would make a later watchDrawing skip these windows.
    watch.damages.clear();
}

Window drawnWindow(Display* display, DrawWatch& watch, const XEvent& event) {
    if (!watch.available || event.type != watch.eventBase + XDamageNotify) return 0;
    const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
    const auto found = watch.damages.find(notify.drawable);
    // A report still queued from a Damage destroyed earlier carries another id and is ignored,
    // even if its window is watched again.
    if (found == watch.damages.end() || found->second != notify.damage) return 0;
    // Emptied again, so the next drawing is reported too.
    XDamageSubtract(display, notify.damage, None, None);
    return notify.drawable;
}

bool takesPing(Display* display, const DoorAtoms& atoms, Window window) {
    Atom* protocols = nullptr;
    int count = 0;
    bool takes = false;
    if (XGetWMProtocols(display, window, &protocols, &count)) {
        for (int i = 0; i < count; ++i) takes = takes || protocols[i] == atoms.wmPing;
        XFree(protocols);
    }
    return takes;
}

void ping(Display* display, const DoorAtoms& atoms, Window window, Time time) {
    sendClientMessage(display, MessageTo::window, window, atoms.wmProtocols,
                      {static_cast<long>(atoms.wmPing), static_cast<long>(time), static_cast<long>(window)});
}

Window pingReply(const DoorAtoms& atoms, const XEvent& event) {
    if (event.type != ClientMessage || event.xclient.message_type != atoms.wmProtocols ||
        static_cast<Atom>(event.xclient.data.l[0]) != atoms.wmPing)
        return 0;
    // The reply is the ping sent back to the root window, so the window is read from the third
    // data field, where ping put it.
    return static_cast<Window>(event.xclient.data.l[2]);
}
