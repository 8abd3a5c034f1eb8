// window_fit SHELF [CHILD]: the setup window at its size on a 1024x600
// screen, every page shown in turn with a filled slot chosen: each control
// lies inside the window, and one a scrolled page hides has a scrollbar in
// view. With CHILD, the shelf is that child's (its name in the title, its
// time asked on the Time page). Status 1, with the controls out of reach,
// when not.
#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "setup/window/setup_window.h"

namespace {

int problems = 0, controls = 0;

// Runs the main loop for a while: a page just shown (one that first asked
// timekpra, say) is laid out at the frame clock's next ticks, not at once.
void settle(int rounds = 50) {
    for (int i = 0; i < rounds; ++i)
        while (g_main_context_iteration(nullptr, FALSE)) {}
    bool over = false;
    g_timeout_add(
        200,
        [](gpointer flag) {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &over);
    while (!over) g_main_context_iteration(nullptr, TRUE);
}

bool isControl(GtkWidget* w) {
    return GTK_IS_BUTTON(w) || GTK_IS_ENTRY(w) || GTK_IS_PASSWORD_ENTRY(w) || GTK_IS_SPIN_BUTTON(w) ||
           GTK_IS_SWITCH(w) || GTK_IS_SEARCH_ENTRY(w) || GTK_IS_DROP_DOWN(w) || GTK_IS_LIST_VIEW(w);
}

std::string named(GtkWidget* w) {
    if (GTK_IS_BUTTON(w) && gtk_button_get_label(GTK_BUTTON(w))) return gtk_button_get_label(GTK_BUTTON(w));
    return G_OBJECT_TYPE_NAME(w);
}

enum class Reach { inView, scrolledTo, hidden };

// Whether w is in view, or in a scrolled page with its scrollbar in view
// (an overlay scrollbar shows only while the pointer is over it).
Reach reach(GtkWidget* window, GtkWidget* w, const graphene_rect_t& box) {
    for (GtkWidget* up = gtk_widget_get_parent(w); up; up = gtk_widget_get_parent(up)) {
        if (!GTK_IS_SCROLLED_WINDOW(up)) continue;
        graphene_rect_t view;
        if (!gtk_widget_compute_bounds(up, window, &view)) return Reach::hidden;
        if (box.origin.y >= view.origin.y - 1 && box.origin.y + box.size.height <= view.origin.y + view.size.height + 1)
            continue;
        GtkScrolledWindow* scrolled = GTK_SCROLLED_WINDOW(up);
        GtkWidget* bar = gtk_scrolled_window_get_vscrollbar(scrolled);
        const bool barInView = !gtk_scrolled_window_get_overlay_scrolling(scrolled) && bar &&
                               gtk_widget_get_mapped(bar) && gtk_widget_get_width(bar) > 0;
        return barInView ? Reach::scrolledTo : Reach::hidden;
    }
    return Reach::inView;
}

void check(GtkWidget* window, GtkWidget* w, const char* page) {
    for (GtkWidget* c = gtk_widget_get_first_child(w); c; c = gtk_widget_get_next_sibling(c)) {
        if (!gtk_widget_get_mapped(c)) continue;
        if (isControl(c)) {
            ++controls;
            graphene_rect_t box;
            const float width = static_cast<float>(gtk_widget_get_width(window)) + 1,
                        height = static_cast<float>(gtk_widget_get_height(window)) + 1;
            const bool placed = gtk_widget_compute_bounds(c, window, &box);
            const Reach r = placed ? reach(window, c, box) : Reach::hidden;
            if (r == Reach::hidden) {
                std::fprintf(stderr, "%s: %s is hidden with no scrollbar in view\n", page, named(c).c_str());
                ++problems;
            } else if (r == Reach::inView &&
                       (box.origin.x < -1 || box.origin.y < -1 || box.origin.x + box.size.width > width ||
                        box.origin.y + box.size.height > height)) {
                std::fprintf(stderr, "%s: %s lies outside the window (%.0f,%.0f %.0fx%.0f)\n", page, named(c).c_str(),
                             static_cast<double>(box.origin.x), static_cast<double>(box.origin.y),
                             static_cast<double>(box.size.width), static_cast<double>(box.size.height));
                ++problems;
            }
            if (GTK_IS_LIST_VIEW(c) || GTK_IS_SPIN_BUTTON(c) || GTK_IS_DROP_DOWN(c)) continue;
        }
        check(window, c, page);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: window_fit SHELF [CHILD]\n");
        return 2;
    }
    if (!gtk_init_check()) {
        std::fprintf(stderr, "window_fit: no display\n");
        return 2;
    }
    std::string error;
    std::vector<editor::ChildShelf> children;
    if (argc == 3) children.push_back({argv[2], argv[1], true});
    GtkWindow* window = setupWindowNew(nullptr, argv[1], children, &error);
    if (!window) {
        std::fprintf(stderr, "window_fit: %s\n", error.c_str());
        return 2;
    }
    gtk_window_present(window);
    for (int i = 0; i < 200 && gtk_widget_get_width(GTK_WIDGET(window)) == 0; ++i) settle(1);
    settle();
    const int width = gtk_widget_get_width(GTK_WIDGET(window)), height = gtk_widget_get_height(GTK_WIDGET(window));
    if (width > 1024 || height > 600) {
        std::fprintf(stderr, "the window is %dx%d, more than 1024x600\n", width, height);
        ++problems;
    }
    // Slot 4 of the demo shelf: a program with a password, every control shown.
    gtk_widget_activate_action(GTK_WIDGET(window), "win.select-slot", "i", 3);
    for (const char* page : {"slot", "programs", "shelf", "time"}) {
        gtk_widget_activate_action(GTK_WIDGET(window), "win.show-page", "s", page);
        settle();
        check(GTK_WIDGET(window), GTK_WIDGET(window), page);
    }
    std::printf("%dx%d, %d controls, %d out of reach\n", width, height, controls, problems);
    gtk_window_destroy(window);
    return problems == 0 ? 0 : 1;
}
