// funhaven-wayland-door: the door home in the Wayland session. funhaven
// starts funhaven-door beside every program, which hands over to this
// program when the session is sway's: the same 48x48 door in the same
// corner of the output, as an overlay above every window (it never takes
// the keyboard). A click with the first button or a touch asks each window
// of the program to close, through the compositor; the question rule is
// the X door's: a window of the program that comes after the knock is its
// question, and so is a question drawn into an X program's window (seen
// through Xwayland, which also carries pings and presses); a program that
// neither ends nor asks within the grace, or stops answering pings while it
// asks, is ended: the door tells funhaven, which ends it at once. The door
// sleeps until the compositor or Xwayland has something for it, and keeps
// time only after a knock.
#include <X11/Xlib.h>
#include <glib-unix.h>
#include <gtk-layer-shell/gtk-layer-shell.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/palette.h"
#include "session/door/door_picture.h"
#include "session/door/door_senses.h"
#include "session/door/door_windows.h"
#include "session/door/job_processes.h"
#include "session/door/knock_rule.h"
#include "session/wayland_door/sway_commands.h"
#include "session/wayland_door/sway_windows.h"
#include "shelf/door_files.h"
#include "shelf/process_id.h"

namespace {

constexpr const char* usage =
    "Usage: funhaven-wayland-door --job PID [--corner top-left|top-right|bottom-left|bottom-right]\n"
    "The door home over a running program in the Wayland session: PID is the\n"
    "keeper funhaven runs the program under. A click on the door asks every\n"
    "window of the program to close; a program that neither ends nor asks a\n"
    "question within 5 s, or stops answering while it asks, is to be ended:\n"
    "the door then writes \"close\" on standard output for funhaven.\n";

// The rule's windows are X windows (drawn questions, pings) and sway's
// views; a view's id is set apart by this bit (X ids have 29 bits).
constexpr door::Window viewTag = door::Window{1} << 62;

pid_t keeper = 0;
std::string swaySocket;
door::KnockRule rule;
guint timer = 0;
cairo_surface_t* picture = nullptr;
// The job's views on the output: sway's id -> its X window (0: Wayland's).
std::map<long, unsigned long> jobViews;
bool told = false;  // funhaven was told to end the program

// Xwayland, once the program has an X window: what the X door sees.
struct Xwayland {
    Display* display = nullptr;
    DoorAtoms atoms{};
    RawInput input;
    DrawWatch drawing;
    Time lastTime = CurrentTime;
} x;

cairo_surface_t* doorPicture() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, doorSize, doorSize);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < doorSize; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int px = 0; px < doorSize; ++px) row[px] = standardPalette[doorPixel(px, y) & 15];
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

gboolean draw(GtkWidget*, cairo_t* cr, gpointer) {
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_paint(cr);
    return TRUE;
}

std::vector<Window> jobXWindows() {
    std::vector<Window> windows;
    for (const auto& [id, window] : jobViews)
        if (window) windows.push_back(window);
    return windows;
}

// The compositor's close request to every window of the job's processes;
// one a process, since the compositor knows each window's process.
void askToClose() {
    // What the program draws from now on may be its question: watched
    // before the request goes, which Xwayland may pass on at once.
    if (x.display) watchDrawing(x.display, x.drawing, jobXWindows());
    std::vector<std::string> commands;
    for (pid_t pid : jobProcesses(keeper)) commands.push_back("[pid=" + std::to_string(pid) + "] kill");
    if (!commands.empty() && !runSwayCommands(swaySocket, commands))
        std::fputs("funhaven-wayland-door: the compositor cannot be reached: the program is ended instead\n", stderr);
}

// The question to the front: a view, or the view of an X window drawn into.
void bringToFront(door::Window question) {
    long id = 0;
    if (question & viewTag) id = static_cast<long>(question & ~viewTag);
    for (const auto& [view, window] : jobViews)
        if (window && window == question) id = view;
    if (id) runSwayCommands(swaySocket, {"[con_id=" + std::to_string(id) + "] focus"});
}

void pingQuestion(door::Clock::time_point now) {
    std::vector<door::Window> pinged;
    if (x.display) {
        for (Window w : jobXWindows()) {
            if (!takesPing(x.display, x.atoms, w)) continue;
            ping(x.display, x.atoms, w, x.lastTime);
            pinged.push_back(w);
        }
        XFlush(x.display);
    }
    rule.pinged(pinged, now);
}

void endProgram() {
    static const char word[] = "close\n";
    told = true;
    if (write(STDOUT_FILENO, word, sizeof word - 1) != static_cast<ssize_t>(sizeof word - 1)) std::exit(0);
}

gboolean due(gpointer);
gboolean queuedXEvents(gpointer);
guint queued = 0;

// After every reply of the rule and every event: the grace and the pings,
// what Xwayland reports while a knock is under way, and the next wake-up
// as the main loop's one timer.
void settle(door::Reply reply) {
    if (reply == door::Reply::askToClose) askToClose();
    if (reply == door::Reply::raiseQuestion) bringToFront(rule.questionWindow());
    const auto now = door::Clock::now();
    if (rule.pingDue(now)) pingQuestion(now);
    if (rule.tick(now) == door::Reply::end && !told) endProgram();
    if (x.display) {
        const bool watching = rule.watchesDrawing();
        if (!watching && !x.drawing.damages.empty()) stopWatchingDrawing(x.display, x.drawing);
        selectRawKeys(x.display, x.input, watching && rule.phase() == door::Phase::question);
        XFlush(x.display);
        // Round trips read events into Xlib's queue, where the descriptor
        // no longer tells of them.
        if (XQLength(x.display) > 0 && !queued) queued = g_idle_add(queuedXEvents, nullptr);
    }
    if (timer) g_source_remove(timer);
    timer = 0;
    const auto wake = rule.nextWake();
    if (!wake) return;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*wake - door::Clock::now()).count();
    timer = g_timeout_add(static_cast<guint>(left > 0 ? left + 1 : 0), due, nullptr);
}

gboolean due(gpointer) {
    timer = 0;
    settle(door::Reply::nothing);
    return G_SOURCE_REMOVE;
}

// A window gone between two requests is no reason to stop.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

gboolean xEvents(gint, GIOCondition, gpointer) {
    // The door never is an X window: no press on Xwayland is a knock.
    const DoorRect nowhere{0, 0, 0, 0};
    while (XPending(x.display)) {
        XEvent event;
        XNextEvent(x.display, &event);
        const auto now = door::Clock::now();
        if (rawPress(x.display, x.input, event, nowhere, x.lastTime) == Press::elsewhere) rule.pressed();
        if (const Window drawn = drawnWindow(x.display, x.drawing, event)) rule.drew(drawn, now);
        if (const Window replied = pingReply(x.atoms, event)) rule.ponged(replied);
    }
    settle(door::Reply::nothing);
    return G_SOURCE_CONTINUE;
}

gboolean queuedXEvents(gpointer) {
    queued = 0;
    xEvents(0, G_IO_IN, nullptr);
    return G_SOURCE_REMOVE;
}

// Xwayland runs once the program has an X window; the door joins it then.
void joinXwayland() {
    if (x.display) return;
    x.display = XOpenDisplay(nullptr);
    if (!x.display) return;
    XSetErrorHandler(ignoreErrors);
    x.atoms = internDoorAtoms(x.display);
    x.input = selectRawInput(x.display, false);
    x.drawing = makeDrawWatch(x.display);
    // Replies to pings go to the root.
    XSelectInput(x.display, DefaultRootWindow(x.display), SubstructureNotifyMask);
    XFlush(x.display);
    g_unix_fd_add(ConnectionNumber(x.display), G_IO_IN, xEvents, nullptr);
}

void viewShown(const SwayView& view) {
    if (jobViews.count(view.id) || !jobProcesses(keeper).count(view.pid)) return;
    jobViews[view.id] = view.xWindow;
    if (view.xWindow) joinXwayland();
    rule.windowShown(viewTag | static_cast<door::Window>(view.id), door::Clock::now());
}

void viewGone(long id) {
    const auto found = jobViews.find(id);
    if (found == jobViews.end()) return;
    rule.windowGone(viewTag | static_cast<door::Window>(id));
    if (found->second) rule.windowGone(found->second);
    jobViews.erase(found);
}

gboolean swayEvents(gint fd, GIOCondition, gpointer) {
    const auto message = readSwayMessage(fd);
    // The compositor went: the session brings another, with another door.
    if (!message) return G_SOURCE_REMOVE;
    if (message->type == swayGetTree) {
        for (const SwayView& view : treeViews(message->payload)) viewShown(view);
    } else if (message->type == swayWindowEvent) {
        if (const auto event = windowEvent(message->payload)) {
            if (event->change == "new") viewShown(event->view);
            if (event->change == "close") viewGone(event->view.id);
        }
    }
    settle(door::Reply::nothing);
    return G_SOURCE_CONTINUE;
}

// Window events from now on, and the windows already there (the program
// may have mapped its first ones before the door listened).
void listenToCompositor() {
    const int fd = subscribeToWindows(swaySocket);
    if (fd < 0 || !sendSwayMessage(fd, swayGetTree, "")) {
        std::fputs(
            "funhaven-wayland-door: the compositor's window events cannot be had: a question the program "
            "asks is not seen\n",
            stderr);
        if (fd >= 0) close(fd);
        return;
    }
    g_unix_fd_add(fd, G_IO_IN, swayEvents, nullptr);
}

void knock() {
    // The X program's dialogs already up: see KnockRule::knock.
    std::vector<door::Window> dialogs;
    if (x.display)
        for (Window w : jobXWindows())
            if (isDialog(x.display, x.atoms, w)) dialogs.push_back(w);
    const door::Reply reply = rule.knock(door::Clock::now(), dialogs);
    settle(reply);
    // One it was busy with before: in front for the grace.
    if (reply == door::Reply::askToClose && !dialogs.empty()) bringToFront(dialogs.back());
}

gboolean pressed(GtkWidget*, GdkEvent* event, gpointer) {
    // The first button (the compositor has swapped a left-handed mouse's)
    // or a touch, once: not the press the pointer emulates for the touch.
    const bool button = event->type == GDK_BUTTON_PRESS && event->button.button == GDK_BUTTON_PRIMARY &&
                        !gdk_event_get_pointer_emulated(event);
    if (button || event->type == GDK_TOUCH_BEGIN) knock();
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("funhaven-wayland-door %s\n", FUNHAVEN_VERSION);
        return 0;
    }
    DoorCorner corner = DoorCorner::topRight;
    const bool cornerGiven = argc == 5 && std::strcmp(argv[3], "--corner") == 0;
    if ((argc != 3 && !cornerGiven) || std::strcmp(argv[1], "--job") != 0 || !parseProcessId(argv[2], keeper) ||
        (cornerGiven && !doorCornerNamed(argv[4], corner))) {
        std::fputs(usage, stderr);
        return 2;
    }
    // An overlay is Wayland's: never an X window through Xwayland.
    gdk_set_allowed_backends("wayland");
    if (!gtk_init_check(nullptr, nullptr)) {
        std::fputs("funhaven-wayland-door: cannot open the display: no Wayland compositor answers\n", stderr);
        return 1;
    }
    if (!gtk_layer_is_supported()) {
        std::fputs("funhaven-wayland-door: no door: the compositor has no overlays (layer shell)\n", stderr);
        return 1;
    }
    const char* socket = std::getenv("SWAYSOCK");
    swaySocket = socket ? socket : "";
    listenToCompositor();
    picture = doorPicture();
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Funhaven door");
    gtk_layer_init_for_window(GTK_WINDOW(window));
    gtk_layer_set_namespace(GTK_WINDOW(window), "funhaven-door");
    gtk_layer_set_layer(GTK_WINDOW(window), GTK_LAYER_SHELL_LAYER_OVERLAY);
    const bool top = corner == DoorCorner::topLeft || corner == DoorCorner::topRight;
    const bool left = corner == DoorCorner::topLeft || corner == DoorCorner::bottomLeft;
    gtk_layer_set_anchor(GTK_WINDOW(window), top ? GTK_LAYER_SHELL_EDGE_TOP : GTK_LAYER_SHELL_EDGE_BOTTOM, TRUE);
    gtk_layer_set_anchor(GTK_WINDOW(window), left ? GTK_LAYER_SHELL_EDGE_LEFT : GTK_LAYER_SHELL_EDGE_RIGHT, TRUE);
    gtk_layer_set_keyboard_mode(GTK_WINDOW(window), GTK_LAYER_SHELL_KEYBOARD_MODE_NONE);
    GtkWidget* door = gtk_drawing_area_new();
    gtk_widget_set_size_request(door, doorSize, doorSize);
    gtk_widget_add_events(door, GDK_BUTTON_PRESS_MASK | GDK_TOUCH_MASK);
    g_signal_connect(door, "draw", G_CALLBACK(draw), nullptr);
    g_signal_connect(door, "button-press-event", G_CALLBACK(pressed), nullptr);
    g_signal_connect(door, "touch-event", G_CALLBACK(pressed), nullptr);
    gtk_container_add(GTK_CONTAINER(window), door);
    g_signal_connect(window, "delete-event", G_CALLBACK(gtk_true), nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    cairo_surface_destroy(picture);
    return 0;
}
