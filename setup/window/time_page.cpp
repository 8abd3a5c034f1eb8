// The child's daily time, kept by Timekpr-nExT where it is installed.
#include "setup/i18n.h"
#include "setup/window/gtype.h"
#include "setup/window/pages.h"
#include "setup/window/widgets.h"

struct _FhTimePage {
    GtkBox parent;
    FhState* state;
    GtkWidget* text;
};

FH_DEFINE_TYPE(FhTimePage, fh_time_page, GTK_TYPE_BOX)

namespace {

void fhTimePageDispose(GObject* object) {
    FhTimePage* self = FH_TIME_PAGE(object);
    if (self->state) {
        g_signal_handlers_disconnect_by_data(self->state, self);
        g_clear_object(&self->state);
    }
    G_OBJECT_CLASS(fh_time_page_parent_class)->dispose(object);
}

}  // namespace

static void fh_time_page_class_init(FhTimePageClass* klass) {
    G_OBJECT_CLASS(klass)->dispose = fhTimePageDispose;
    GtkWidgetClass* w = GTK_WIDGET_CLASS(klass);
    gtk_widget_class_set_template_from_resource(w, "/org/funhaven/Setup/time_page.ui");
    gtk_widget_class_bind_template_child(w, FhTimePage, text);
}

static void fh_time_page_init(FhTimePage* self) { gtk_widget_init_template(GTK_WIDGET(self)); }

void fh_time_page_set_state(FhTimePage* self, FhState* state) { self->state = FH_STATE(g_object_ref(state)); }
