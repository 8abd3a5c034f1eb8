// What the door asks of the X server: the windows of a job's processes in
// the order they were mapped, a close request to each, the focus for the
// newest, and the door above every other window.
#pragma once
#include <X11/Xlib.h>
#include <sys/types.h>

#include <array>
#include <set>
#include <vector>

struct DoorAtoms {
    Atom clientList, activeWindow, wmPid, wmProtocols, wmDelete, wmState, wmPing;
    Atom netWmState, fullscreen, maximizedVert, maximizedHorz, windowType, typeNormal;
};
DoorAtoms internDoorAtoms(Display* display);

// The top-level client windows, oldest first: the window manager's
// _NET_CLIENT_LIST; without a window manager, the root's mapped children
// in stacking order. Override-redirect windows (menus, the door) are none.
std::vector<Window> clientWindows(Display* display, const DoorAtoms& atoms);

// The process that made WINDOW: the X server's own record of the client
// (X-Resource), else the window's _NET_WM_PID; 0 when neither says.
pid_t windowProcess(Display* display, const DoorAtoms& atoms, Window window);

// The client windows of these processes that are on the screen, oldest first.
std::vector<Window> jobWindows(Display* display, const DoorAtoms& atoms, const std::set<pid_t>& processes);

// A window manager's close request: WM_DELETE_WINDOW, for a window that
// takes it. False when the window does not.
bool askToClose(Display* display, const DoorAtoms& atoms, Window window);

// Raises WINDOW and gives it the focus, through the window manager when
// there is one.
void activate(Display* display, const DoorAtoms& atoms, Window window);

// A window for another one (a dialog, a palette): of a type other than
// normal, or without a type and transient for another window.
bool isDialog(Display* display, const DoorAtoms& atoms, Window window);

// Asks the window manager to put WINDOW on the whole screen when it is an
// ordinary window that can grow and is neither maximized nor full screen:
// some toolkits (GTK 4) undo the window manager's maximize right after
// they map. A window of one fixed size is left where it sits.
void fillScreen(Display* display, const DoorAtoms& atoms, Window window);

// A client message of TYPE about WINDOW (format 32, DATA's longs), to the
// window's own client or to the window manager through the root.
enum class MessageTo { window, windowManager };
void sendClientMessage(Display* display, MessageTo to, Window window, Atom type, const std::array<long, 5>& data);

// Puts DOOR back on top when another window was stacked above it.
void keepOnTop(Display* display, Window door);
