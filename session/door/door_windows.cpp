/*
 * Reads window properties and the window tree from the X server and turns the answers into lists,
 * yes-or-no tests and requests. Property reads go through one helper that returns an empty list on
 * failure, so callers treat a failed read and a missing property alike. Finding a job's windows
 * runs from the client list through each window's process to a visibility test. Requests leave as
 * client messages or direct Xlib calls. No state is kept here: each call asks the server afresh,
 * using atoms that must be interned first.
 */
#include "session/door/door_windows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>

#include <cstring>
#include <utility>

namespace {

// A property of 32-bit items (windows, atoms, cardinals).
std::vector<unsigned long> longProperty(Display* display, Window window, Atom property, Atom type) {
    // Xlib hands over format 32 items as C longs, eight bytes each on 64-bit Linux, hence the cast
    // to unsigned long rather than to a 32-bit type. At most 4096 items are read; a longer list is
    // cut there.
    std::vector<unsigned long> items;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 4096, False, type, &actualType, &format, &count, &after,
                           &data) == Success &&
        data && actualType == type && format == 32) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + count);
    }
    // Xlib can return a buffer even when the type or format did not match, so it is freed outside
    // the test.
    if (data) XFree(data);
    return items;
}

bool viewable(Display* display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// The root's children, bottom to top; none when the server says nothing.
std::vector<Window> rootChildren(Display* display) {
    Window rootReturn = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    std::vector<Window> windows;
    // On success without children the pointer stays null and the count is 0, which gives an empty
    // list.
    if (!XQueryTree(display, DefaultRootWindow(display), &rootReturn, &parent, &children, &count)) return windows;
    windows.assign(children, children + count);
    if (children) XFree(children);
    return windows;
}

// A window manager whose client list is empty counts as none, the same test by which clientWindows
// falls back to the root's children.
bool hasWindowManager(Display* display, const DoorAtoms& atoms) {
    return !longProperty(display, DefaultRootWindow(display), atoms.clientList, XA_WINDOW).empty();
}

}  // namespace

DoorAtoms internDoorAtoms(Display* display) {
    // Each name is paired with the field that receives its atom, so a new atom needs a field and a
    // row here.
    const std::pair<const char*, Atom DoorAtoms::*> names[] = {
        {"_NET_CLIENT_LIST", &DoorAtoms::clientList},
        {"_NET_ACTIVE_WINDOW", &DoorAtoms::activeWindow},
        {"_NET_WM_PID", &DoorAtoms::wmPid},
        {"WM_PROTOCOLS", &DoorAtoms::wmProtocols},
        {"WM_DELETE_WINDOW", &DoorAtoms::wmDelete},
        {"WM_STATE", &DoorAtoms::wmState},
        {"_NET_WM_PING", &DoorAtoms::wmPing},
        {"_NET_WM_STATE", &DoorAtoms::netWmState},
        {"_NET_WM_STATE_FULLSCREEN", &DoorAtoms::fullscreen},
        {"_NET_WM_STATE_MAXIMIZED_VERT", &DoorAtoms::maximizedVert},
        {"_NET_WM_STATE_MAXIMIZED_HORZ", &DoorAtoms::maximizedHorz},
        {"_NET_WM_WINDOW_TYPE", &DoorAtoms::windowType},
        {"_NET_WM_WINDOW_TYPE_NORMAL", &DoorAtoms::typeNormal},
    };
    constexpr int count = sizeof names / sizeof names[0];
    char* text[count];
    Atom atom[count];
    for (int i = 0; i < count; ++i) text[i] = const_cast<char*>(names[i].first);
    // Zeroed first, so that if the request fails every field is None.
    DoorAtoms atoms{};
    // One round trip for all of them.
    if (XInternAtoms(display, text, count, False, atom))
        for (int i = 0; i < count; ++i) atoms.*names[i].second = atom[i];
    return atoms;
}

std::vector<Window> clientWindows(Display* display, const DoorAtoms& atoms) {
    const Window root = DefaultRootWindow(display);
    std::vector<Window> windows;
    for (unsigned long w : longProperty(display, root, atoms.clientList, XA_WINDOW)) windows.push_back(w);
    if (!windows.empty()) return windows;
    for (Window child : rootChildren(display)) {
        XWindowAttributes attributes;
        // Input-only windows draw nothing and are passed over, as are unmapped ones.
        if (XGetWindowAttributes(display, child, &attributes) && !attributes.override_redirect &&
            attributes.map_state == IsViewable && attributes.c_class == InputOutput)
            windows.push_back(child);
    }
    return windows;
}

pid_t windowProcess(Display* display, const DoorAtoms& atoms, Window window) {
    int eventBase = 0, errorBase = 0;
    if (XResQueryExtension(display, &eventBase, &errorBase)) {
        XResClientIdSpec spec{};
        // Any resource of a client identifies it to the extension, so the window's own ID will do.
        spec.client = window;
        spec.mask = XRES_CLIENT_ID_PID_MASK;
        long count = 0;
        XResClientIdValue* ids = nullptr;
        pid_t found = 0;
        if (XResQueryClientIds(display, 1, &spec, &count, &ids) == Success) {
            // An entry without a process ID yields -1, so the loop goes on until a positive one
            // turns up.
            for (long i = 0; i < count && found <= 0; ++i) found = XResGetClientPid(&ids[i]);
            XResClientIdsDestroy(count, ids);
        }
        if (found > 0) return found;
    }
    const auto pid = longProperty(display, window, atoms.wmPid, XA_CARDINAL);
    return pid.empty() ? 0 : static_cast<pid_t>(pid[0]);
}

std::vector<Window> jobWindows(Display* display, const DoorAtoms& atoms, const std::set<pid_t>& processes) {
    std::vector<Window> windows;
    // The order of clientWindows is kept, so back() is the newest when a window manager lists
    // them. The list may hold minimized windows, which viewable drops.
    for (Window w : clientWindows(display, atoms))
        if (processes.count(windowProcess(display, atoms, w)) && viewable(display, w)) windows.push_back(w);
    return windows;
}

bool askToClose(Display* display, const DoorAtoms& atoms, Window window) {
    bool takesIt = false;
    // True means only that the request was sent; the program may still put up a question or ignore
    // it.
    for (unsigned long protocol : longProperty(display, window, atoms.wmProtocols, XA_ATOM))
        if (protocol == atoms.wmDelete) takesIt = true;
    if (!takesIt) return false;
    sendClientMessage(display, MessageTo::window, window, atoms.wmProtocols,
                      {static_cast<long>(atoms.wmDelete), CurrentTime});
    return true;
}

void activate(Display* display, const DoorAtoms& atoms, Window window) {
    if (!hasWindowManager(display, atoms)) {
        XRaiseWindow(display, window);
        XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
        return;
    }
    // 2: from a pager, which the window manager does not refuse.
    sendClientMessage(display, MessageTo::windowManager, window, atoms.activeWindow, {2, CurrentTime});
    // A window that says it takes no input (a clock) is raised but left
    // without the focus by the window manager; it gets the focus anyway, so
    // the keys never go to a window hidden below it.
    bool takesInput = true;
    if (XWMHints* hints = XGetWMHints(display, window)) {
        // Missing hints, or hints without the InputHint flag, count as taking input.
        takesInput = !(hints->flags & InputHint) || hints->input;
        XFree(hints);
    }
    if (!takesInput) XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
}

bool isDialog(Display* display, const DoorAtoms& atoms, Window window) {
    const auto type = longProperty(display, window, atoms.windowType, XA_ATOM);
    Window owner = None;
    // Only the first type listed decides: a dialog type followed by normal is still a dialog.
    return type.empty() ? XGetTransientForHint(display, window, &owner) != 0 : type[0] != atoms.typeNormal;
}

void fillScreen(Display* display, const DoorAtoms& atoms, Window window) {
    if (isDialog(display, atoms, window)) return;
    XSizeHints hints{};
    long given = 0;
    // Both dimensions must be fixed: minimum and maximum 400x300 returns here, while 400x300 to
    // 400x600 goes on.
    if (XGetWMNormalHints(display, window, &hints, &given) && (hints.flags & PMinSize) && (hints.flags & PMaxSize) &&
        hints.min_width == hints.max_width && hints.min_height == hints.max_height)
        return;
    bool vert = false, horz = false;
    for (unsigned long state : longProperty(display, window, atoms.netWmState, XA_ATOM)) {
        // Setting full screen changes this property, and the door calls fillScreen again on that
        // change; this return ends the round.
        if (state == atoms.fullscreen) return;
        vert = vert || state == atoms.maximizedVert;
        horz = horz || state == atoms.maximizedHorz;
    }
    // A window maximized in one direction only still gets the request.
    if (vert && horz) return;
    // Full screen rather than maximized: a window that draws its own title
    // bar hides it only there.
    // 1: add; 2: from a pager.
    sendClientMessage(display, MessageTo::windowManager, window, atoms.netWmState,
                      {1, static_cast<long>(atoms.fullscreen), 0, 2});
}

void sendClientMessage(Display* display, MessageTo to, Window window, Atom type, const std::array<long, 5>& data) {
    XEvent message;
    std::memset(&message, 0, sizeof message);
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = type;
    message.xclient.format = 32;
    for (size_t i = 0; i < data.size(); ++i) message.xclient.data.l[i] = data[i];
    // With an empty mask the event goes to the client that created the window. The window manager
    // instead listens on the root, through the substructure masks, and learns the target from the
    // window field.
    if (to == MessageTo::window)
        XSendEvent(display, window, False, NoEventMask, &message);
    else
        XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &message);
}

void keepOnTop(Display* display, Window door) {
    const auto children = rootChildren(display);
    // The last child is the topmost. A door already there is not raised again, and an empty list,
    // as after a failed query, leaves the stacking alone.
    if (!children.empty() && children.back() != door) XRaiseWindow(display, door);
}
