// funhaven-wayland-door: the door home in the Wayland session. funhaven
// starts funhaven-door beside every program, which hands over to this
// program when the session is sway's: the same 48x48 door in the same
// corner of the output, as an overlay above every window (it never takes
// the keyboard). A click or a touch asks each window of the program to
// close, through the compositor; a program that has not ended within the
// grace is ended: the door tells funhaven, which ends it at once. (A
// question the program asks is not seen here: the grace runs on.) The
// compositor gives the newest window the focus itself. The door sleeps
// until the compositor has something for it, and keeps time only after a
// knock.
#include <gtk-layer-shell/gtk-layer-shell.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/palette.h"
#include "session/door/door_picture.h"
#include "session/door/job_processes.h"
#include "session/door/knock_rule.h"
#include "session/wayland_door/sway_commands.h"
#include "shelf/door_files.h"
#include "shelf/process_id.h"

namespace {

constexpr const char* usage =
    "Usage: funhaven-wayland-door --job PID [--corner top-left|top-right|bottom-left|bottom-right]\n"
    "The door home over a running program in the Wayland session: PID is the\n"
    "keeper funhaven runs the program under. A click on the door asks every\n"
    "window of the program to close; a program that has not ended within 5 s\n"
    "is to be ended: the door then writes \"close\" on standard output for\n"
    "funhaven.\n";

pid_t keeper = 0;
door::KnockRule rule;
guint timer = 0;
cairo_surface_t* picture = nullptr;

cairo_surface_t* doorPicture() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, doorSize, doorSize);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < doorSize; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < doorSize; ++x) row[x] = standardPalette[doorPixel(x, y) & 15];
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

gboolean draw(GtkWidget*, cairo_t* cr, gpointer) {
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_paint(cr);
    return TRUE;
}

// The compositor's close request to every window of the job's processes;
// one a process, since the compositor knows each window's process.
void askToClose() {
    std::vector<std::string> commands;
    for (pid_t pid : jobProcesses(keeper)) commands.push_back("[pid=" + std::to_string(pid) + "] kill");
    const char* socket = std::getenv("SWAYSOCK");
    if (!commands.empty() && !runSwayCommands(socket ? socket : "", commands))
        std::fputs("funhaven-wayland-door: the compositor cannot be reached: the program is ended instead\n", stderr);
}

void endProgram() {
    static const char word[] = "close\n";
    if (write(STDOUT_FILENO, word, sizeof word - 1) != static_cast<ssize_t>(sizeof word - 1)) std::exit(0);
}

gboolean due(gpointer);

// The rule's next time, as the main loop's one timer.
void scheduleTick() {
    if (timer) g_source_remove(timer);
    timer = 0;
    const auto wake = rule.nextWake();
    if (!wake) return;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*wake - door::Clock::now()).count();
    timer = g_timeout_add(static_cast<guint>(left > 0 ? left + 1 : 0), due, nullptr);
}

void act(door::Reply reply) {
    if (reply == door::Reply::askToClose) askToClose();
    if (reply == door::Reply::end) endProgram();
    scheduleTick();
}

gboolean due(gpointer) {
    timer = 0;
    act(rule.tick(door::Clock::now()));
    return G_SOURCE_REMOVE;
}

void knock() { act(rule.knock(door::Clock::now())); }

gboolean pressed(GtkWidget*, GdkEvent* event, gpointer) {
    if (event->type == GDK_BUTTON_PRESS || event->type == GDK_TOUCH_BEGIN) knock();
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
