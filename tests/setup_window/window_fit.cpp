// window_fit SHELF CHILD OTHER_SHELF [SHOTS]: the setup window on a screen
// (1024x600 in the test) with the chooser between two children, taken
// through a table of states: slots of each kind chosen, a program added,
// a search, each page. In every state the window fits the screen, Save
// lies inside it, and each control of the page shown lies inside the window,
// or in a scrolled page with its scrollbar in view. With SHOTS, a picture of
// the window for each state goes into that folder. Status 1, with what does
// not fit, when not.
#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "setup/core/i18n.h"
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
           GTK_IS_SWITCH(w) || GTK_IS_SEARCH_ENTRY(w) || GTK_IS_DROP_DOWN(w) || GTK_IS_LIST_VIEW(w) ||
           GTK_IS_CHECK_BUTTON(w);
}

std::string named(GtkWidget* w) {
    if (GTK_IS_BUTTON(w) && gtk_button_get_label(GTK_BUTTON(w))) return gtk_button_get_label(GTK_BUTTON(w));
    if (GTK_IS_CHECK_BUTTON(w) && gtk_check_button_get_label(GTK_CHECK_BUTTON(w)))
        return gtk_check_button_get_label(GTK_CHECK_BUTTON(w));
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

bool inside(GtkWidget* window, const graphene_rect_t& box) {
    const float width = static_cast<float>(gtk_widget_get_width(window)) + 1,
                height = static_cast<float>(gtk_widget_get_height(window)) + 1;
    return box.origin.x >= -1 && box.origin.y >= -1 && box.origin.x + box.size.width <= width &&
           box.origin.y + box.size.height <= height;
}

void check(GtkWidget* window, GtkWidget* w, const char* state) {
    for (GtkWidget* c = gtk_widget_get_first_child(w); c; c = gtk_widget_get_next_sibling(c)) {
        if (!gtk_widget_get_mapped(c)) continue;
        if (isControl(c)) {
            ++controls;
            graphene_rect_t box;
            const bool placed = gtk_widget_compute_bounds(c, window, &box);
            const Reach r = placed ? reach(window, c, box) : Reach::hidden;
            if (r == Reach::hidden) {
                std::fprintf(stderr, "%s: %s is hidden with no scrollbar in view\n", state, named(c).c_str());
                ++problems;
            } else if (r == Reach::inView && !inside(window, box)) {
                std::fprintf(stderr, "%s: %s lies outside the window (%.0f,%.0f %.0fx%.0f)\n", state, named(c).c_str(),
                             static_cast<double>(box.origin.x), static_cast<double>(box.origin.y),
                             static_cast<double>(box.size.width), static_cast<double>(box.size.height));
                ++problems;
            }
            if (GTK_IS_LIST_VIEW(c) || GTK_IS_SPIN_BUTTON(c) || GTK_IS_DROP_DOWN(c) || GTK_IS_CHECK_BUTTON(c)) continue;
        }
        check(window, c, state);
    }
}

GtkWidget* findOf(GtkWidget* w, GType type) {
    if (G_TYPE_CHECK_INSTANCE_TYPE(w, type)) return w;
    for (GtkWidget* c = gtk_widget_get_first_child(w); c; c = gtk_widget_get_next_sibling(c))
        if (GtkWidget* found = findOf(c, type)) return found;
    return nullptr;
}

GtkWidget* saveButton(GtkWidget* window) {
    // The header bar's button whose action is win.save.
    GtkWidget* bar = gtk_window_get_titlebar(GTK_WINDOW(window));
    struct Finder {
        static GtkWidget* find(GtkWidget* w) {
            if (GTK_IS_ACTIONABLE(w) && g_strcmp0(gtk_actionable_get_action_name(GTK_ACTIONABLE(w)), "win.save") == 0)
                return w;
            for (GtkWidget* c = gtk_widget_get_first_child(w); c; c = gtk_widget_get_next_sibling(c))
                if (GtkWidget* found = find(c)) return found;
            return nullptr;
        }
    };
    return bar ? Finder::find(bar) : nullptr;
}

void shoot(GtkWidget* window, const char* folder, const std::string& name) {
    GdkPaintable* paintable = gtk_widget_paintable_new(window);
    const int width = gtk_widget_get_width(window), height = gtk_widget_get_height(window);
    GtkSnapshot* snapshot = gtk_snapshot_new();
    gdk_paintable_snapshot(paintable, snapshot, width, height);
    GskRenderNode* node = gtk_snapshot_free_to_node(snapshot);
    if (node) {
        const graphene_rect_t area = GRAPHENE_RECT_INIT(0, 0, static_cast<float>(width), static_cast<float>(height));
        GdkTexture* texture = gsk_renderer_render_texture(gtk_native_get_renderer(GTK_NATIVE(window)), node, &area);
        gdk_texture_save_to_png(texture, (std::string(folder) + "/" + name + ".png").c_str());
        g_object_unref(texture);
        gsk_render_node_unref(node);
    }
    g_object_unref(paintable);
}

int minWidth(GtkWidget* w) {
    int min = 0;
    gtk_widget_measure(w, GTK_ORIENTATION_HORIZONTAL, -1, &min, nullptr, nullptr, nullptr);
    return min;
}

// What holds the window wide: down from w, the child that needs the most.
void widest(GtkWidget* w) {
    GtkWidget* most = nullptr;
    for (GtkWidget* c = gtk_widget_get_first_child(w); c; c = gtk_widget_get_next_sibling(c))
        if (gtk_widget_get_visible(c) && (!most || minWidth(c) > minWidth(most))) most = c;
    if (!most) return;
    std::fprintf(stderr, "  %s needs %d px%s%s\n", G_OBJECT_TYPE_NAME(most), minWidth(most),
                 GTK_IS_LABEL(most) ? ": " : "", GTK_IS_LABEL(most) ? gtk_label_get_text(GTK_LABEL(most)) : "");
    widest(most);
}

// The door's corner on the Slot page.
void corner(GtkWidget* window, guint k) {
    GtkWidget* page = findOf(window, g_type_from_name("FhSlotPage"));
    if (GtkWidget* corners = page ? findOf(page, GTK_TYPE_DROP_DOWN) : nullptr)
        gtk_drop_down_set_selected(GTK_DROP_DOWN(corners), k);
}

// The window as the parent sees it in one state.
void measure(GtkWidget* window, const std::string& state, const char* shots) {
    settle();
    GdkRectangle screen{};
    gdk_monitor_get_geometry(
        gdk_display_get_monitor_at_surface(gtk_widget_get_display(window), gtk_native_get_surface(GTK_NATIVE(window))),
        &screen);
    const int width = gtk_widget_get_width(window), height = gtk_widget_get_height(window);
    if (width > screen.width || height > screen.height) {
        std::fprintf(stderr, "%s: the window is %dx%d, more than the screen's %dx%d\n", state.c_str(), width, height,
                     screen.width, screen.height);
        // The room beside the pages has its own size: what grew is the
        // header bar or a page.
        static bool told = false;
        GtkWidget* bar = gtk_window_get_titlebar(GTK_WINDOW(window));
        if (!told) widest(bar && minWidth(bar) > screen.width ? bar : findOf(window, GTK_TYPE_NOTEBOOK));
        told = true;
        ++problems;
    }
    // A question the window asks fits too.
    GListModel* shown = gtk_window_get_toplevels();
    for (guint i = 0; i < g_list_model_get_n_items(shown); ++i) {
        GtkWidget* other = GTK_WIDGET(g_list_model_get_item(shown, i));
        if (other != window && gtk_widget_get_mapped(other) &&
            (gtk_widget_get_width(other) > screen.width || gtk_widget_get_height(other) > screen.height)) {
            std::fprintf(stderr, "%s: %s is %dx%d\n", state.c_str(), gtk_window_get_title(GTK_WINDOW(other)),
                         gtk_widget_get_width(other), gtk_widget_get_height(other));
            ++problems;
        }
        g_object_unref(other);
    }
    graphene_rect_t box;
    GtkWidget* save = saveButton(window);
    if (!save || !gtk_widget_compute_bounds(save, window, &box) || !inside(window, box) ||
        box.origin.x + box.size.width > static_cast<float>(screen.width) + 1) {
        std::fprintf(stderr, "%s: Save is off the screen\n", state.c_str());
        ++problems;
    }
    check(window, window, state.c_str());
    int needs = 0, needsHeight = 0;
    gtk_widget_measure(window, GTK_ORIENTATION_VERTICAL, -1, &needsHeight, nullptr, nullptr, nullptr);
    needs = minWidth(window);
    std::printf("%s: %dx%d (needs %dx%d)\n", state.c_str(), width, height, needs, needsHeight);
    if (shots) shoot(window, shots, state);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: window_fit SHELF CHILD OTHER_SHELF [SHOTS]\n");
        return 2;
    }
    qfsetup::startTranslations();
    if (!gtk_init_check()) {
        std::fprintf(stderr, "window_fit: no display\n");
        return 2;
    }
    const char* shots = argc == 5 ? argv[4] : nullptr;
    std::string error;
    const std::vector<editor::ChildShelf> children{{argv[2], argv[1], true}, {"other", argv[3], true}};
    GtkWindow* gwindow = setupWindowNew(nullptr, argv[1], children, &error);
    if (!gwindow) {
        std::fprintf(stderr, "window_fit: %s\n", error.c_str());
        return 2;
    }
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_resource(css, "/org/funhaven/Setup/style.css");
    gtk_style_context_add_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(css),
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);
    GtkWidget* window = GTK_WIDGET(gwindow);
    gtk_window_present(gwindow);
    for (int i = 0; i < 200 && gtk_widget_get_width(window) == 0; ++i) settle(1);

    // Slots of the test's shelf: 2 has a recording, 4 a password, 39 and
    // 40 are empty and take a program from its desktop entry and one from
    // its command line; the search finds that entry, whose name is long.
    using Step = void (*)(GtkWidget*);
    struct State {
        const char* name;
        Step step;
    };
    static const auto page = [](GtkWidget* w, const char* name) {
        gtk_widget_activate_action(w, "win.show-page", "s", name);
    };
    const State states[] = {
        {"opened", [](GtkWidget*) {}},
        {"slot-password",
         [](GtkWidget* w) {
             gtk_widget_activate_action(w, "win.select-slot", "i", 3);
             page(w, "slot");
         }},
        {"slot-recording", [](GtkWidget* w) { gtk_widget_activate_action(w, "win.select-slot", "i", 1); }},
        // Each corner of the door, the drop-down as wide as its choice.
        {"corner-1", [](GtkWidget* w) { corner(w, 0); }},
        {"corner-2", [](GtkWidget* w) { corner(w, 1); }},
        {"corner-3", [](GtkWidget* w) { corner(w, 2); }},
        {"corner-4", [](GtkWidget* w) { corner(w, 3); }},
        {"slot-empty", [](GtkWidget* w) { gtk_widget_activate_action(w, "win.select-slot", "i", 39); }},
        {"added",
         [](GtkWidget* w) {
             gtk_widget_activate_action(w, "win.add-program", "(si)", "longest.desktop", -1);
             settle(5);
             GtkWidget* slotPage = findOf(w, g_type_from_name("FhSlotPage"));
             GtkWidget* title = slotPage ? findOf(slotPage, GTK_TYPE_ENTRY) : nullptr;
             if (!title || !g_str_has_prefix(gtk_editable_get_text(GTK_EDITABLE(title)), "The longest")) {
                 std::fprintf(stderr, "added: the program with the long name is not on the Slot page\n");
                 ++problems;
             }
         }},
        {"added-command",
         [](GtkWidget* w) { gtk_widget_activate_action(w, "win.add-command", "(ss)", "true", "Kites"); }},
        {"programs-search",
         [](GtkWidget* w) {
             page(w, "programs");
             settle(5);
             GtkWidget* programs = findOf(w, g_type_from_name("FhProgramsPage"));
             if (GtkWidget* entry = programs ? findOf(programs, GTK_TYPE_SEARCH_ENTRY) : nullptr)
                 gtk_editable_set_text(GTK_EDITABLE(entry), "longest");
         }},
        {"shelf", [](GtkWidget* w) { page(w, "shelf"); }},
        {"problems", [](GtkWidget* w) { gtk_widget_activate_action(w, "win.show-problems", nullptr); }},
        {"time", [](GtkWidget* w) { page(w, "time"); }},
        // The other child's shelf, which first asks about the unsaved changes.
        {"other-child",
         [](GtkWidget* w) {
             GtkWidget* chooser = findOf(gtk_window_get_titlebar(GTK_WINDOW(w)), GTK_TYPE_DROP_DOWN);
             if (chooser) gtk_drop_down_set_selected(GTK_DROP_DOWN(chooser), 1);
         }},
    };
    for (const State& s : states) {
        s.step(window);
        measure(window, s.name, shots);
    }
    std::printf("%d controls, %d problems\n", controls, problems);
    gtk_window_destroy(gwindow);
    return problems == 0 ? 0 : 1;
}
