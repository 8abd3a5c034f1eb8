/*
 * Paints the editor's room into a drawing area and turns clicks, keys and drops into slot
 * selections or window actions. A shelf change renders the room into a cached surface; a selection
 * or hover change merely redraws that surface with other outlines. Painting and hit testing share
 * placement(), so a click lands on the slot seen under the pointer. The state comes from
 * fh_preview_set_state, and nothing is painted before that.
 */
#include "setup/window/preview.h"
#include "setup/window/gtype.h"

#include <cmath>

#include "platform/palette.h"
#include "setup/core/i18n.h"
#include "setup/window/widgets.h"

struct _FhPreview {
    GtkDrawingArea parent;
    // A reference of its own, taken in fh_preview_set_state and dropped in dispose.
    FhState* state;
    cairo_surface_t* frame;  // 640x480, the last render
    // Slot under a running drag, or -1. Init has to set the -1, because the zero GObject fills in
    // would mean the first slot.
    int dropHover;
    GtkDropTarget* drop;
};

FH_DEFINE_TYPE(FhPreview, fh_preview, GTK_TYPE_DRAWING_AREA)

namespace preview {

// For a 640x480 room in a 1500x1000 widget the smaller ratio is 2.08, so the scale is 2, left is
// (1500 - 1280) / 2 = 110 and top is 20. In 320x480 the ratio 0.5 is kept, with left 0 and top
// 120. Flooring the offsets starts the room on a whole pixel.
Placement placement(int width, int height) {
    const double fit =
        std::fmin(static_cast<double>(width) / editor::roomWidth, static_cast<double>(height) / editor::roomHeight);
    const double scale = fit >= 1 ? std::floor(fit) : fit;
    return {scale, std::floor((width - editor::roomWidth * scale) / 2),
            std::floor((height - editor::roomHeight * scale) / 2)};
}

// Undoes the placement: with left 110 and scale 2, a widget x of 150 is room x 20.
int slotAt(const Placement& p, double x, double y) {
    const double rx = (x - p.left) / p.scale, ry = (y - p.top) / p.scale;
    // Tested before the cast, which cuts toward zero and would turn -0.5 into room pixel 0.
    if (rx < 0 || ry < 0) return -1;
    return editor::placeAt(static_cast<int>(rx), static_cast<int>(ry));
}

}  // namespace preview

namespace {

constexpr double accent[3] = {0.21, 0.52, 0.89};

int slotAtWidget(FhPreview* self, double x, double y) {
    GtkWidget* w = GTK_WIDGET(self);
    return preview::slotAt(preview::placement(gtk_widget_get_width(w), gtk_widget_get_height(w)), x, y);
}

// Works in widget pixels, so the line stays 3 wide at every scale. The framed box is 34 room
// pixels wide and starts one before the slot. A stroke is centred on its path, so the path lies
// half a line further out and leaves the box uncovered: with left 0, scale 2 and x 100 the box
// starts at 198, the path at 196.5, and the line covers 195 to 198.
void outlineSlot(cairo_t* cr, const preview::Placement& p, int index, bool dashed) {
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
    // The dash pattern stays set on the context, so it is cleared for whatever is drawn next.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void draw(GtkDrawingArea* area, cairo_t* cr, int width, int height, gpointer) {
    FhPreview* self = FH_PREVIEW(area);
    if (!self->frame || !self->state) return;
    const preview::Placement p = preview::placement(width, height);
    // The translation and scale apply to the room alone; outlineSlot does its own scaling after
    // the restore.
    cairo_save(cr);
    cairo_translate(cr, p.left, p.top);
    cairo_scale(cr, p.scale, p.scale);
    cairo_set_source_surface(cr, self->frame, 0, 0);
    // Without this cairo would blend neighbouring pixels when scaling. The filter belongs to the
    // pattern just made by the source call, so it has to follow that call.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, editor::roomWidth, editor::roomHeight);
    cairo_fill(cr);
    cairo_restore(cr);
    const int selected = fh_state_selected(self->state);
    if (selected >= 0) outlineSlot(cr, p, selected, false);
    // A drag over the selected slot adds no second outline, as the solid one already marks it.
    if (self->dropHover >= 0 && self->dropHover != selected) outlineSlot(cr, p, self->dropHover, true);
}

// Creates the surface on the first call and overwrites it on later ones. Cairo asks for a flush
// before its pixels are written directly and for mark_dirty afterwards.
void render(FhPreview* self) {
    const editor::RoomFrame frame = fh_state_editor(self->state).render();
    if (!self->frame)
        self->frame = cairo_image_surface_create(CAIRO_FORMAT_RGB24, editor::roomWidth, editor::roomHeight);
    cairo_surface_flush(self->frame);
    unsigned char* data = cairo_image_surface_get_data(self->frame);
    const int stride = cairo_image_surface_get_stride(self->frame);
    for (int y = 0; y < editor::roomHeight; ++y) {
        // Rows are stride bytes apart, which cairo may choose larger than the visible width.
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < editor::roomWidth; ++x) {
            const size_t i = static_cast<size_t>(y * editor::roomWidth + x);
            // The mask keeps the index within 0 to 15: a value of 18 reads entry 2. Pixels beyond
            // the end of a short frame become black.
            row[x] = i < frame.size() ? standardPalette[frame[i] & 15] : 0;
        }
    }
    cairo_surface_mark_dirty(self->frame);
    gtk_widget_queue_draw(GTK_WIDGET(self));
}

void shelfChanged(FhState*, gboolean, gpointer data) { render(FH_PREVIEW(data)); }

// Gives assistive technology the selection as text, the slot's name followed by its title or
// "empty", since the drawn outline can't be read out.
void selectionChanged(FhState* state, GParamSpec*, gpointer data) {
    FhPreview* self = FH_PREVIEW(data);
    const int index = fh_state_selected(state);
    const std::optional<editor::PlaceView> view = index >= 0 ? fh_state_editor(state).place(index) : std::nullopt;
    const std::string described = index < 0 ? std::string(_("no slot chosen"))
                                            : slotName(index) + ": " + (view ? view->title : std::string(_("empty")));
    gtk_accessible_update_property(GTK_ACCESSIBLE(self), GTK_ACCESSIBLE_PROPERTY_VALUE_TEXT, described.c_str(), -1);
    gtk_widget_queue_draw(GTK_WIDGET(self));
}

void clicked(GtkGestureClick*, int, double x, double y, gpointer data) {
    FhPreview* self = FH_PREVIEW(data);
    // Taken even when the click misses every slot, so the arrow keys work from then on.
    gtk_widget_grab_focus(GTK_WIDGET(self));
    const int index = slotAtWidget(self, x, y);
    if (index < 0) return;
    gtk_widget_activate_action(GTK_WIDGET(self), "win.select-slot", "i", index);
    gtk_widget_activate_action(GTK_WIDGET(self), "win.show-page", "s", "slot");
}

// With nothing selected, an arrow key starts at slot 0. Otherwise Left and Right step by one and
// Up and Down by ten, so Right from 9 gives 10 and Up from 3 gives -7, which the range check below
// drops. Returning TRUE consumes the key.
gboolean keyPressed(GtkEventControllerKey*, guint key, guint, GdkModifierType mods, gpointer data) {
    FhPreview* self = FH_PREVIEW(data);
    GtkWidget* widget = GTK_WIDGET(self);
    const int selected = fh_state_selected(self->state);
    const bool ctrl = (mods & GDK_CONTROL_MASK) != 0;
    const int at = selected < 0 ? 0 : selected;
    int target = -1;
    switch (key) {
        case GDK_KEY_Left: target = selected < 0 ? 0 : at - 1; break;
        case GDK_KEY_Right: target = selected < 0 ? 0 : at + 1; break;
        case GDK_KEY_Up: target = selected < 0 ? 0 : at - 10; break;
        case GDK_KEY_Down: target = selected < 0 ? 0 : at + 10; break;
        case GDK_KEY_Home: target = 0; break;
        case GDK_KEY_End: target = editor::shelfPlaces - 1; break;
        case GDK_KEY_Delete: gtk_widget_activate_action(widget, "win.remove", nullptr); return TRUE;
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
            // Enter goes to what can be done with the slot: its details, or
            // for an empty one the programs to fill it with.
            if (selected < 0) fh_state_select(self->state, 0);
            gtk_widget_activate_action(widget, fh_state_selected_filled(self->state) ? "win.edit-slot" : "win.search",
                                       nullptr);
            return TRUE;
        default: return FALSE;
    }
    // Control moves the program instead of the selection, for Left and Right on a filled slot.
    // Left from slot 0 gives -1 and is sent as 0. On an empty slot the key falls through to plain
    // selection.
    if (ctrl && fh_state_selected_filled(self->state) && (key == GDK_KEY_Left || key == GDK_KEY_Right)) {
        gtk_widget_activate_action(widget, "win.move", "i", target < 0 ? 0 : target);
        return TRUE;
    }
    if (target >= 0 && target < editor::shelfPlaces) fh_state_select(self->state, target);
    // Consumed even when the selection stayed put, so an arrow at the edge does not move the focus
    // out of the room.
    return TRUE;
}

// Motion arrives for each pointer step, so a redraw is queued just when the slot changes.
// Returning no action refuses a drop there.
GdkDragAction dropMotion(GtkDropTarget*, double x, double y, gpointer data) {
    FhPreview* self = FH_PREVIEW(data);
    const int index = slotAtWidget(self, x, y);
    if (index != self->dropHover) {
        self->dropHover = index;
        gtk_widget_queue_draw(GTK_WIDGET(self));
    }
    return index >= 0 ? GDK_ACTION_COPY : static_cast<GdkDragAction>(0);
}

void dropLeave(GtkDropTarget*, gpointer data) {
    FhPreview* self = FH_PREVIEW(data);
    self->dropHover = -1;
    gtk_widget_queue_draw(GTK_WIDGET(self));
}

// The string is the program id that the programs page puts into its drag. FALSE reports the drop
// as not accepted.
gboolean dropped(GtkDropTarget*, const GValue* value, double x, double y, gpointer data) {
    FhPreview* self = FH_PREVIEW(data);
    self->dropHover = -1;
    const int index = slotAtWidget(self, x, y);
    if (index < 0 || !G_VALUE_HOLDS_STRING(value)) return FALSE;
    gtk_widget_activate_action(GTK_WIDGET(self), "win.add-program", "(si)", g_value_get_string(value), index);
    return TRUE;
}

void focusChanged(GtkEventControllerFocus*, gpointer data) { gtk_widget_queue_draw(GTK_WIDGET(data)); }

// The state can outlive this widget, so its handlers go before the reference does; they would
// otherwise be called with a dead pointer. Both fields are nulled because dispose can run again.
void fhPreviewDispose(GObject* object) {
    FhPreview* self = FH_PREVIEW(object);
    if (self->state) {
        g_signal_handlers_disconnect_by_data(self->state, self);
        g_clear_object(&self->state);
    }
    if (self->frame) cairo_surface_destroy(self->frame);
    self->frame = nullptr;
    G_OBJECT_CLASS(fh_preview_parent_class)->dispose(object);
}

}  // namespace

static void fh_preview_class_init(FhPreviewClass* klass) {
    G_OBJECT_CLASS(klass)->dispose = fhPreviewDispose;
    GtkWidgetClass* w = GTK_WIDGET_CLASS(klass);
    gtk_widget_class_set_template_from_resource(w, "/org/funhaven/Setup/preview.ui");
    gtk_widget_class_bind_template_child(w, FhPreview, drop);
    gtk_widget_class_bind_template_callback(w, clicked);
    gtk_widget_class_bind_template_callback(w, keyPressed);
    gtk_widget_class_bind_template_callback(w, focusChanged);
    gtk_widget_class_bind_template_callback(w, dropMotion);
    gtk_widget_class_bind_template_callback(w, dropLeave);
    gtk_widget_class_bind_template_callback(w, dropped);
    gtk_widget_class_set_css_name(w, "fhpreview");
}

static void fh_preview_init(FhPreview* self) {
    gtk_widget_init_template(GTK_WIDGET(self));
    self->dropHover = -1;
    GType types[] = {G_TYPE_STRING};
    gtk_drop_target_set_gtypes(self->drop, types, G_N_ELEMENTS(types));
    // Asks for the room at scale 1.
    gtk_drawing_area_set_content_width(GTK_DRAWING_AREA(self), editor::roomWidth);
    gtk_drawing_area_set_content_height(GTK_DRAWING_AREA(self), editor::roomHeight);
    gtk_drawing_area_set_draw_func(GTK_DRAWING_AREA(self), draw, nullptr, nullptr);
    gtk_accessible_update_property(GTK_ACCESSIBLE(self), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   _("The child's room with the bookshelf"), GTK_ACCESSIBLE_PROPERTY_DESCRIPTION,
                                   _("Arrow keys choose a slot on the shelf, Control with Left or Right moves its "
                                     "program, Delete removes it, Enter opens its details"),
                                   -1);
}

// Meant for one call per preview, since it replaces the pointer without releasing an earlier
// state.
void fh_preview_set_state(FhPreview* self, FhState* state) {
    self->state = FH_STATE(g_object_ref(state));
    g_signal_connect(state, "shelf-changed", G_CALLBACK(shelfChanged), self);
    g_signal_connect(state, "notify::selected", G_CALLBACK(selectionChanged), self);
    // The signal reports later changes only, so the first picture is made here.
    render(self);
}
