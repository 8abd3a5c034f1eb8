// The room as the child will see it, scaled up by whole pixels so it stays
// crisp; its places are what a parent clicks, or drops a program on.
#include <cmath>

#include "platform/palette.h"
#include "setup/window/window_parts.h"

namespace {

constexpr double accent[3] = {0.21, 0.52, 0.89};

struct Placement {
    double scale, left, top;
};

// The largest whole scale that fits; below 1, whatever fits.
Placement placement(int width, int height) {
    const double fit =
        std::fmin(static_cast<double>(width) / editor::roomWidth, static_cast<double>(height) / editor::roomHeight);
    const double scale = fit >= 1 ? std::floor(fit) : fit;
    return {scale, std::floor((width - editor::roomWidth * scale) / 2),
            std::floor((height - editor::roomHeight * scale) / 2)};
}

int placeAtWidget(GtkWidget* area, double x, double y) {
    const Placement p = placement(gtk_widget_get_width(area), gtk_widget_get_height(area));
    const double rx = (x - p.left) / p.scale, ry = (y - p.top) / p.scale;
    if (rx < 0 || ry < 0) return -1;
    return editor::placeAt(static_cast<int>(rx), static_cast<int>(ry));
}

void outlinePlace(cairo_t* cr, const Placement& p, int index, bool dashed) {
    int x = 0, y = 0;
    editor::placePosition(index, &x, &y);
    const double line = 3;
    cairo_set_source_rgb(cr, accent[0], accent[1], accent[2]);
    cairo_set_line_width(cr, line);
    if (dashed) {
        const double dash[] = {4, 3};
        cairo_set_dash(cr, dash, 2, 0);
    }
    cairo_rectangle(cr, p.left + (x - 1) * p.scale - line / 2, p.top + (y - 1) * p.scale - line / 2,
                    34 * p.scale + line, 34 * p.scale + line);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void draw(GtkDrawingArea*, cairo_t* cr, int width, int height, gpointer data) {
    auto& w = *static_cast<SetupWindow*>(data);
    if (!w.frame) return;
    const Placement p = placement(width, height);
    cairo_save(cr);
    cairo_translate(cr, p.left, p.top);
    cairo_scale(cr, p.scale, p.scale);
    cairo_set_source_surface(cr, w.frame, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, editor::roomWidth, editor::roomHeight);
    cairo_fill(cr);
    cairo_restore(cr);
    if (w.selected >= 0) outlinePlace(cr, p, w.selected, false);
    if (w.dropHover >= 0 && w.dropHover != w.selected) outlinePlace(cr, p, w.dropHover, true);
}

void clicked(GtkGestureClick*, int, double x, double y, gpointer data) {
    auto& w = *static_cast<SetupWindow*>(data);
    gtk_widget_grab_focus(w.preview);
    const int index = placeAtWidget(w.preview, x, y);
    if (index >= 0) {
        selectPlace(w, index);
        showPage(w, pagePlace);
    }
}

gboolean keyPressed(GtkEventControllerKey*, guint key, guint, GdkModifierType state, gpointer data) {
    auto& w = *static_cast<SetupWindow*>(data);
    const bool ctrl = (state & GDK_CONTROL_MASK) != 0;
    const int at = w.selected < 0 ? 0 : w.selected;
    int target = -1;
    switch (key) {
        case GDK_KEY_Left: target = w.selected < 0 ? 0 : at - 1; break;
        case GDK_KEY_Right: target = w.selected < 0 ? 0 : at + 1; break;
        case GDK_KEY_Up: target = w.selected < 0 ? 0 : at - 10; break;
        case GDK_KEY_Down: target = w.selected < 0 ? 0 : at + 10; break;
        case GDK_KEY_Home: target = 0; break;
        case GDK_KEY_End: target = editor::shelfPlaces - 1; break;
        case GDK_KEY_Delete:
            if (w.selected >= 0 && w.selected < editor::count()) {
                const editor::Result r = editor::remove(w.selected);
                setStatus(w, r.empty() ? "Removed from " + placeName(w.selected) + "." : r);
                shelfChanged(w);
            }
            return TRUE;
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
            // Enter goes to what can be done with the place: its details,
            // or for an empty one the programs to fill it with.
            if (w.selected < 0) selectPlace(w, 0);
            if (w.selected < editor::count()) {
                showPage(w, pagePlace);
                gtk_widget_grab_focus(w.titleEntry);
            } else {
                showPage(w, pagePrograms);
                gtk_widget_grab_focus(w.searchEntry);
            }
            return TRUE;
        default: return FALSE;
    }
    if (ctrl && w.selected >= 0 && w.selected < editor::count() && (key == GDK_KEY_Left || key == GDK_KEY_Right)) {
        int placed = w.selected;
        const editor::Result r = editor::move(w.selected, target < 0 ? 0 : target, &placed);
        if (!r.empty()) setStatus(w, r);
        selectPlace(w, placed);
        shelfChanged(w);
        return TRUE;
    }
    if (target < 0 || target >= editor::shelfPlaces) return TRUE;
    selectPlace(w, target);
    return TRUE;
}

GdkDragAction dropMotion(GtkDropTarget*, double x, double y, gpointer data) {
    auto& w = *static_cast<SetupWindow*>(data);
    const int index = placeAtWidget(w.preview, x, y);
    if (index != w.dropHover) {
        w.dropHover = index;
        gtk_widget_queue_draw(w.preview);
    }
    return index >= 0 ? GDK_ACTION_COPY : static_cast<GdkDragAction>(0);
}

void dropLeave(GtkDropTarget*, gpointer data) {
    auto& w = *static_cast<SetupWindow*>(data);
    w.dropHover = -1;
    gtk_widget_queue_draw(w.preview);
}

gboolean dropped(GtkDropTarget*, const GValue* value, double x, double y, gpointer data) {
    auto& w = *static_cast<SetupWindow*>(data);
    w.dropHover = -1;
    const int index = placeAtWidget(w.preview, x, y);
    if (index < 0 || !G_VALUE_HOLDS_STRING(value)) return FALSE;
    editor::Program program;
    program.desktopId = g_value_get_string(value);
    addProgram(w, program, index);
    return TRUE;
}

void focusChanged(GtkEventControllerFocus*, gpointer data) {
    gtk_widget_queue_draw(static_cast<SetupWindow*>(data)->preview);
}

}  // namespace

GtkWidget* buildPreview(SetupWindow& w) {
    GtkWidget* area = gtk_drawing_area_new();
    w.preview = area;
    gtk_drawing_area_set_content_width(GTK_DRAWING_AREA(area), editor::roomWidth);
    gtk_drawing_area_set_content_height(GTK_DRAWING_AREA(area), editor::roomHeight);
    gtk_widget_set_hexpand(area, TRUE);
    gtk_widget_set_vexpand(area, TRUE);
    gtk_widget_set_focusable(area, TRUE);
    gtk_widget_set_can_focus(area, TRUE);
    gtk_drawing_area_set_draw_func(GTK_DRAWING_AREA(area), draw, &w, nullptr);
    gtk_accessible_update_property(
        GTK_ACCESSIBLE(area), GTK_ACCESSIBLE_PROPERTY_LABEL, "The child's room with the bookshelf",
        GTK_ACCESSIBLE_PROPERTY_DESCRIPTION,
        "Arrow keys choose a place on the shelf, Control with Left or Right moves its program, "
        "Delete removes it, Enter opens its details",
        -1);

    GtkGesture* click = gtk_gesture_click_new();
    g_signal_connect(click, "pressed", G_CALLBACK(clicked), &w);
    gtk_widget_add_controller(area, GTK_EVENT_CONTROLLER(click));

    GtkEventController* keys = gtk_event_controller_key_new();
    g_signal_connect(keys, "key-pressed", G_CALLBACK(keyPressed), &w);
    gtk_widget_add_controller(area, keys);

    GtkEventController* focus = gtk_event_controller_focus_new();
    g_signal_connect(focus, "enter", G_CALLBACK(focusChanged), &w);
    g_signal_connect(focus, "leave", G_CALLBACK(focusChanged), &w);
    gtk_widget_add_controller(area, focus);

    GtkDropTarget* drop = gtk_drop_target_new(G_TYPE_STRING, GDK_ACTION_COPY);
    g_signal_connect(drop, "motion", G_CALLBACK(dropMotion), &w);
    g_signal_connect(drop, "leave", G_CALLBACK(dropLeave), &w);
    g_signal_connect(drop, "drop", G_CALLBACK(dropped), &w);
    gtk_widget_add_controller(area, GTK_EVENT_CONTROLLER(drop));
    return area;
}

void refreshPreview(SetupWindow& w) {
    const editor::RoomFrame frame = editor::render();
    if (!w.frame) w.frame = cairo_image_surface_create(CAIRO_FORMAT_RGB24, editor::roomWidth, editor::roomHeight);
    cairo_surface_flush(w.frame);
    unsigned char* data = cairo_image_surface_get_data(w.frame);
    const int stride = cairo_image_surface_get_stride(w.frame);
    for (int y = 0; y < editor::roomHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < editor::roomWidth; ++x) {
            const size_t i = static_cast<size_t>(y * editor::roomWidth + x);
            row[x] = i < frame.size() ? standardPalette[frame[i] & 15] : 0;
        }
    }
    cairo_surface_mark_dirty(w.frame);
    gtk_widget_queue_draw(w.preview);
}
