// funhaven-wayland-door: the door home in the Wayland session. funhaven
// starts funhaven-door beside every program, which hands over to this
// program when the session is sway's: the same 48x48 door at the output's
// top-right corner, as an overlay above every window (it never takes the
// keyboard). A click or a touch asks each window of the program to close,
// through the compositor, and tells funhaven, which ends the program if it
// is still there 5 s later. The compositor gives the newest window the
// focus itself. The door sleeps until the compositor has something for it.
#include <gtk-layer-shell/gtk-layer-shell.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/palette.h"
#include "session/door/door_picture.h"
#include "session/door/job_processes.h"
#include "session/wayland_door/sway_commands.h"

namespace {

constexpr const char* usage =
    "Usage: funhaven-wayland-door --job PID\n"
    "The door home over a running program in the Wayland session: PID is the\n"
    "keeper funhaven runs the program under. A click on the door asks every\n"
    "window of the program to close and writes \"close\" on standard output\n"
    "for funhaven.\n";

pid_t keeper = 0;
bool knocked = false;
cairo_surface_t* picture = nullptr;

bool parsePid(const char* text, pid_t& pid) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value <= 1) return false;
    pid = static_cast<pid_t>(value);
    return true;
}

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
void knock() {
    std::vector<std::string> commands;
    for (pid_t pid : jobProcesses(keeper)) commands.push_back("[pid=" + std::to_string(pid) + "] kill");
    const char* socket = std::getenv("SWAYSOCK");
    if (!commands.empty() && !runSwayCommands(socket ? socket : "", commands))
        std::fputs("funhaven-wayland-door: the compositor cannot be reached: the program is ended instead\n", stderr);
    if (knocked) return;
    knocked = true;
    // funhaven counts the time from here.
    static const char word[] = "close\n";
    if (write(STDOUT_FILENO, word, sizeof word - 1) != static_cast<ssize_t>(sizeof word - 1)) std::exit(0);
}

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
    if (argc != 3 || std::strcmp(argv[1], "--job") != 0 || !parsePid(argv[2], keeper)) {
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
    gtk_layer_set_anchor(GTK_WINDOW(window), GTK_LAYER_SHELL_EDGE_TOP, TRUE);
    gtk_layer_set_anchor(GTK_WINDOW(window), GTK_LAYER_SHELL_EDGE_RIGHT, TRUE);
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
