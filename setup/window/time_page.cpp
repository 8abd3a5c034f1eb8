// The child's daily time, kept by Timekpr-nExT where it is installed: the
// page asks and sets it through timekpra and counts nothing itself.
#include <string>

#include "setup/core/i18n.h"
#include "setup/qfsetup_core.h"
#include "setup/window/gtype.h"
#include "setup/window/pages.h"
#include "setup/window/time_limits.h"
#include "setup/window/widgets.h"

// parent must stay the first member, since GObject casts between the instance and its base. The
// widget pointers are set when the template is made in fh_time_page_init. state is null until
// fh_time_page_set_state, which takes a reference to it, and null again after dispose.
struct _FhTimePage {
    GtkBox parent;
    FhState* state;
    GtkWidget *about, *controls, *login, *show, *current, *minutes, *apply, *boot;
};

FH_DEFINE_TYPE(FhTimePage, fh_time_page, GTK_TYPE_BOX)

namespace {

std::string login(FhTimePage* self) { return gtk_editable_get_text(GTK_EDITABLE(self->login)); }

std::string parent() { return ownLogin(); }

// Asks for the time of the login typed in and puts the answer, or the reason there is none, in the
// current label. The window does not respond until timekpra has answered or was ended by its
// timeout.
void showTime(FhTimePage* self) {
    const std::string who = login(self);
    if (who.empty()) {
        gtk_label_set_text(GTK_LABEL(self->current), _("Type the login name of the child's account."));
        return;
    }
    const editor::TimeReply reply = editor::askDailyTime(who);
    // The minutes field follows only a limit shorter than the whole day; otherwise it keeps its
    // value. A limit of 5430 seconds sets it to 90.
    if (reply.answer == editor::TimeAnswer::done && reply.info.dailySeconds &&
        *reply.info.dailySeconds < editor::wholeDaySeconds)
        gtk_spin_button_set_value(GTK_SPIN_BUTTON(self->minutes), *reply.info.dailySeconds / 60);
    const std::string text = reply.answer == editor::TimeAnswer::done ? editor::timeWords(reply.info, who)
                                                                      : editor::timeProblem(reply, who, parent());
    gtk_label_set_text(GTK_LABEL(self->current), text.c_str());
}

void showClicked(GtkWidget*, gpointer data) { showTime(FH_TIME_PAGE(data)); }

// Sets the time, then asks for it again, and reports success only when both agree. Each step waits
// for timekpra. A refused change is shown in the status line and on the page, and the minutes
// field keeps what the parent chose.
void applyClicked(GtkButton*, gpointer data) {
    FhTimePage* self = FH_TIME_PAGE(data);
    const std::string who = login(self);
    if (who.empty()) {
        fh_state_say(self->state, _("Type the login name of the child's account."), true);
        return;
    }
    const int minutes = gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(self->minutes));
    const editor::TimeReply reply = editor::setDailyTime(who, minutes);
    if (reply.answer != editor::TimeAnswer::done) {
        const std::string why = editor::timeProblem(reply, who, parent());
        fh_state_say(self->state, why, true);
        gtk_label_set_text(GTK_LABEL(self->current), why.c_str());
        return;
    }
    // Said only once Timekpr-nExT itself tells the time it now keeps.
    const editor::TimeReply now = editor::askDailyTime(who);
    // 90 minutes must come back as exactly 5400 seconds. An empty dailySeconds compares unequal
    // too, so an answer without a limit counts as not kept.
    if (now.answer != editor::TimeAnswer::done || now.info.dailySeconds != minutes * 60) {
        // Asks once more, so that the page shows the time really kept, or why it could not be
        // read.
        showTime(self);
        fh_state_say(self->state, printed(_("Timekpr-nExT did not keep the time for %s."), who.c_str()), true);
        return;
    }
    // Only the daily limit goes to the status line; showTime then puts it on the page along with
    // what is left today.
    fh_state_say(self->state, editor::timeWords({now.info.dailySeconds, std::nullopt}, who));
    showTime(self);
}

// Whose time: the child whose shelf is shown, when there is one.
void fill(FhTimePage* self) {
    // Looked up at each fill, so a timekpra installed while the window is open is noticed at the
    // next refill.
    const bool installed = editor::hasTimekpra();
    gtk_widget_set_visible(self->controls, installed);
    gtk_label_set_text(GTK_LABEL(self->about),
                       installed ? _("Timekpr-nExT keeps the time: when the child's time for the day is used up, "
                                     "it ends the session.")
                                 : _("Time limits come from Timekpr-nExT, which is not installed. To install it: "
                                     "sudo apt install timekpr-next"));
    const std::string& child = fh_state_child(self->state);
    // With no child chosen, a login typed by hand stays in the field.
    if (!child.empty()) gtk_editable_set_text(GTK_EDITABLE(self->login), child.c_str());
    // Changing the display manager's settings needs root, which this window never has.
    const std::string boot =
        printed(_("To start the session of %s when the computer starts, without a login screen, type in a "
                  "terminal: sudo qfsetup autologin %s (sudo qfsetup autologin --off undoes it)."),
                child.empty() ? "LOGIN" : child.c_str(), child.empty() ? "LOGIN" : child.c_str());
    gtk_label_set_text(GTK_LABEL(self->boot), boot.c_str());
    // The old answer may belong to another login, so it is cleared. It is not asked for again
    // here, as that would block every refill; showing the page or pressing its button does so.
    gtk_label_set_text(GTK_LABEL(self->current), "");
}

// Changes without refill are passed over, since fill would wipe the answer on display.
void shelfChanged(FhState*, gboolean refill, gpointer data) {
    if (refill) fill(FH_TIME_PAGE(data));
}

// Asked when the page is shown, not at every start of the window.
void map(GtkWidget* widget) {
    // The base class must do its own mapping, or the page would not be shown.
    GTK_WIDGET_CLASS(fh_time_page_parent_class)->map(widget);
    FhTimePage* self = FH_TIME_PAGE(widget);
    if (editor::hasTimekpra() && !login(self).empty()) showTime(self);
}

// GObject may call dispose more than once, so the work depends on state, which g_clear_object sets
// to null. The handlers go before the reference does: the state can outlive the page and would
// otherwise call shelfChanged with a freed pointer.
void fhTimePageDispose(GObject* object) {
    FhTimePage* self = FH_TIME_PAGE(object);
    if (self->state) {
        g_signal_handlers_disconnect_by_data(self->state, self);
        g_clear_object(&self->state);
    }
    G_OBJECT_CLASS(fh_time_page_parent_class)->dispose(object);
}

}  // namespace

// Each name bound here must be both a field of FhTimePage and an id in time_page.ui, and the
// callbacks are found by their function names. Renaming one means changing the other.
static void fh_time_page_class_init(FhTimePageClass* klass) {
    G_OBJECT_CLASS(klass)->dispose = fhTimePageDispose;
    GtkWidgetClass* w = GTK_WIDGET_CLASS(klass);
    w->map = map;
    gtk_widget_class_set_template_from_resource(w, "/org/funhaven/Setup/time_page.ui");
    gtk_widget_class_bind_template_child(w, FhTimePage, about);
    gtk_widget_class_bind_template_child(w, FhTimePage, controls);
    gtk_widget_class_bind_template_child(w, FhTimePage, login);
    gtk_widget_class_bind_template_child(w, FhTimePage, show);
    gtk_widget_class_bind_template_child(w, FhTimePage, current);
    gtk_widget_class_bind_template_child(w, FhTimePage, minutes);
    gtk_widget_class_bind_template_child(w, FhTimePage, apply);
    gtk_widget_class_bind_template_child(w, FhTimePage, boot);
    gtk_widget_class_bind_template_callback(w, showClicked);
    gtk_widget_class_bind_template_callback(w, applyClicked);
}

static void fh_time_page_init(FhTimePage* self) {
    // The template comes first: login and minutes are null before it is made.
    gtk_widget_init_template(GTK_WIDGET(self));
    setAccessibleLabel(self->login, _("Login name of the child's account"));
    setAccessibleLabel(self->minutes, _("Minutes a day"));
}

// Call this once, after the page is made: each call takes a reference and connects another
// handler. state must be set before fill, which reads the child from it.
void fh_time_page_set_state(FhTimePage* self, FhState* state) {
    self->state = FH_STATE(g_object_ref(state));
    g_signal_connect(state, "shelf-changed", G_CALLBACK(shelfChanged), self);
    fill(self);
}
