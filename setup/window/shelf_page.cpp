// The shelf as a whole: the grown-ups' way out, whether the room says the
// names, and the problems a check finds.
#include "session/wall/wall.h"
#include "setup/core/i18n.h"
#include "setup/window/gtype.h"
#include "setup/window/pages.h"
#include "setup/window/widgets.h"

// Shows what concerns the shelf as a whole: a password field that adds the way out, two switches,
// and the list of problems. fh_shelf_page_set_state must come before any use of the page; it takes
// the shared FhState, binds the widgets to it and connects shelf-changed to refresh. In the other
// direction, a handler changes the editor, puts a message in the status line and calls
// fh_state_changed.
struct _FhShelfPage {
    GtkBox parent;
    FhState* state;
    GtkWidget *wayOutBox, *wayOutPassword, *wayOutButton, *soundSwitch, *doorSwitch, *problemsLabel;
};

FH_DEFINE_TYPE(FhShelfPage, fh_shelf_page, GTK_TYPE_BOX)

namespace {

void refresh(FhShelfPage* self) {
    editor::Editor& ed = fh_state_editor(self->state);
    // A copy of the editor's list, so the Landlock warning added below appears on this page only;
    // the notice under the room does not count it.
    std::vector<std::string> found = ed.problems();
    // Where the kernel has no Landlock, the child's session has no wall.
    if (landlockVersion() == 0)
        found.push_back(
            _("This computer's kernel has no Landlock: the child's session runs without its wall, so a "
              "program on the shelf that starts another (a help key, a link, a file dialog's \"Open\") "
              "can start any program installed, a browser or a terminal too."));
    std::string text;
    // The line break goes before each entry but the first: two problems give "a\nb", with no empty
    // line at either end.
    for (const std::string& p : found) text += (text.empty() ? "" : "\n") + p;
    gtk_label_set_text(GTK_LABEL(self->problemsLabel),
                       found.empty() ? _("None: the room will read this shelf as it is shown.") : text.c_str());
}

void shelfChanged(FhState*, gboolean, gpointer data) { refresh(FH_SHELF_PAGE(data)); }

void addWayOut(GtkWidget*, gpointer data) {
    FhShelfPage* self = FH_SHELF_PAGE(data);
    // Copied, because the text belongs to the field, which is emptied further down.
    const std::string word = gtk_editable_get_text(GTK_EDITABLE(self->wayOutPassword));
    if (word.empty()) {
        fh_state_say(self->state, _("Choose a password for the way out first."), true);
        return;
    }
    int placed = -1;
    const editor::Result r = fh_state_editor(self->state).addWayOut(word, &placed);
    if (!r.empty()) {
        fh_state_say(self->state, r, true);
        return;
    }
    // Emptied only after success, so that a password the editor refuses stays in the field to be
    // corrected.
    gtk_editable_set_text(GTK_EDITABLE(self->wayOutPassword), "");
    fh_state_say(self->state, printed(_("The grown-ups' way out is in %s."), slotName(placed).c_str()));
    fh_state_select(self->state, placed);
    fh_state_changed(self->state, true);
}

void soundSwitched(GObject*, GParamSpec*, gpointer data) {
    FhShelfPage* self = FH_SHELF_PAGE(data);
    // The switch can report a change while the page has no state: before set_state, or after
    // dispose.
    if (!self->state) return;
    editor::Editor& ed = fh_state_editor(self->state);
    const bool on = gtk_switch_get_active(GTK_SWITCH(self->soundSwitch));
    // The switch also moves when the state sets it through the binding. Then both values agree and
    // nothing is to be done; without this test, merely opening a shelf with sound on would count
    // as a change by the parent.
    if (on == ed.soundOn()) return;
    ed.setSoundOn(on);
    fh_state_say(self->state, on ? _("The room will say the names, once you save.")
                                 : _("The room will stay silent, once you save."));
    fh_state_changed(self->state, false);
}

void doorSwitched(GObject*, GParamSpec*, gpointer data) {
    FhShelfPage* self = FH_SHELF_PAGE(data);
    if (!self->state) return;
    editor::Editor& ed = fh_state_editor(self->state);
    const bool on = gtk_switch_get_active(GTK_SWITCH(self->doorSwitch));
    // As for the sound: only a switch that differs from the editor was moved by the parent.
    if (on == ed.doorOn()) return;
    ed.setDoorOn(on);
    fh_state_say(self->state, on ? _("Programs will show the door home, once you save.")
                                 : _("No program will show the door home, once you save."));
    fh_state_changed(self->state, false);
}

void fhShelfPageDispose(GObject* object) {
    FhShelfPage* self = FH_SHELF_PAGE(object);
    if (self->state) {
        // The window and the other pages share the state, so it can live on after this page; its
        // signal must not reach a page that is gone. The null test lets dispose run twice.
        g_signal_handlers_disconnect_by_data(self->state, self);
        g_clear_object(&self->state);
    }
    G_OBJECT_CLASS(fh_shelf_page_parent_class)->dispose(object);
}

}  // namespace

static void fh_shelf_page_class_init(FhShelfPageClass* klass) {
    G_OBJECT_CLASS(klass)->dispose = fhShelfPageDispose;
    GtkWidgetClass* w = GTK_WIDGET_CLASS(klass);
    gtk_widget_class_set_template_from_resource(w, "/org/funhaven/Setup/shelf_page.ui");
    gtk_widget_class_bind_template_child(w, FhShelfPage, wayOutBox);
    gtk_widget_class_bind_template_child(w, FhShelfPage, wayOutPassword);
    gtk_widget_class_bind_template_child(w, FhShelfPage, wayOutButton);
    gtk_widget_class_bind_template_child(w, FhShelfPage, soundSwitch);
    gtk_widget_class_bind_template_child(w, FhShelfPage, doorSwitch);
    gtk_widget_class_bind_template_child(w, FhShelfPage, problemsLabel);
    // The callbacks are found by these names in shelf_page.ui, so a function renamed here must be
    // renamed there.
    gtk_widget_class_bind_template_callback(w, addWayOut);
    gtk_widget_class_bind_template_callback(w, soundSwitched);
    gtk_widget_class_bind_template_callback(w, doorSwitched);
}

static void fh_shelf_page_init(FhShelfPage* self) {
    gtk_widget_init_template(GTK_WIDGET(self));
    setAccessibleLabel(self->wayOutPassword, _("Password of the way out, 1 to 8 characters"));
    setAccessibleLabel(self->soundSwitch, _("Say the names aloud"));
    setAccessibleLabel(self->doorSwitch, _("A door back to the room while a program runs"));
}

// Call it once for each page: it takes a reference that dispose gives back, and adds bindings and
// a handler without removing earlier ones.
void fh_shelf_page_set_state(FhShelfPage* self, FhState* state) {
    self->state = FH_STATE(g_object_ref(state));
    // A parent's switch sets the state; the state, opened anew, sets the switch.
    g_object_bind_property(state, "sound-on", self->soundSwitch, "active", G_BINDING_SYNC_CREATE);
    g_object_bind_property(state, "door-on", self->doorSwitch, "active", G_BINDING_SYNC_CREATE);
    g_object_bind_property(state, "has-way-out", self->wayOutBox, "visible",
                           static_cast<GBindingFlags>(G_BINDING_SYNC_CREATE | G_BINDING_INVERT_BOOLEAN));
    g_signal_connect(state, "shelf-changed", G_CALLBACK(shelfChanged), self);
    // Connecting the signal does not send it, so the first list is filled in here.
    refresh(self);
}

void fh_shelf_page_focus(FhShelfPage* self) {
    // The password field is visible only while there is no way out, and a hidden field cannot take
    // the focus; otherwise it goes to the list of problems.
    gtk_widget_grab_focus(fh_state_editor(self->state).hasWayOut() ? self->problemsLabel : self->wayOutPassword);
}
