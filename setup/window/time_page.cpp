// The child's daily time, kept by Timekpr-nExT where it is installed: the
// page asks and sets it through timekpra and counts nothing itself.
#include <string>

#include "setup/i18n.h"
#include "setup/window/gtype.h"
#include "setup/window/pages.h"
#include "setup/window/time_limits.h"
#include "setup/window/widgets.h"

// state stays null until fh_time_page_set_state and is then a reference the page owns; the widgets
// are filled in from the template.
struct _FhTimePage {
    GtkBox parent;
    FhState* state;
    GtkWidget *about, *controls, *login, *show, *current, *minutes, *apply;
};

FH_DEFINE_TYPE(FhTimePage, fh_time_page, GTK_TYPE_BOX)

namespace {

std::string login(FhTimePage* self) { return gtk_editable_get_text(GTK_EDITABLE(self->login)); }

// Part minutes are dropped, so 5430 seconds reads as 90 minutes. ngettext gets the same number
// that is printed, so the plural form fits it.
std::string minutesText(int seconds) {
    return printed(ngettext("%d minute", "%d minutes", static_cast<unsigned long>(seconds / 60)), seconds / 60);
}

// Asks timekpra about the typed login and puts the answer, or the reason there is none, in the
// page's own label. runTool waits for the tool, so the window stands still until it ends.
void showTime(FhTimePage* self) {
    const std::string who = login(self);
    if (who.empty()) {
        gtk_label_set_text(GTK_LABEL(self->current), _("Type the login name of the child's account."));
        return;
    }
    std::string out, error;
    if (!editor::runTool(editor::timeInfoCommand(who), &out, &error)) {
        const std::string text = printed(_("Timekpr-nExT does not say: %s"), error.c_str());
        gtk_label_set_text(GTK_LABEL(self->current), text.c_str());
        return;
    }
    const editor::TimeInfo info = editor::parseTimeInfo(out);
    std::string text;
    if (info.dailySeconds) {
        text = printed(_("%s may use the computer %s a day."), who.c_str(), minutesText(*info.dailySeconds).c_str());
        // The spin button follows the limit in force, so pressing apply without touching it sends
        // the same whole minutes back. With no known limit it keeps its number.
        gtk_spin_button_set_value(GTK_SPIN_BUTTON(self->minutes), *info.dailySeconds / 60);
    } else {
        text = printed(_("Timekpr-nExT has no daily time for %s yet."), who.c_str());
    }
    // The two answers are independent: time left is added even when no daily limit was found.
    if (info.leftToday) text += " " + printed(_("Left today: %s."), minutesText(*info.leftToday).c_str());
    gtk_label_set_text(GTK_LABEL(self->current), text.c_str());
}

// Serves both the button's "clicked" and the login field's "activate", which pass the same two
// arguments.
void showClicked(GtkWidget*, gpointer data) { showTime(FH_TIME_PAGE(data)); }

// Sets the daily time and reports through the shared status line, unlike showTime, which writes
// into the page.
void applyClicked(GtkButton*, gpointer data) {
    FhTimePage* self = FH_TIME_PAGE(data);
    const std::string who = login(self);
    if (who.empty()) {
        fh_state_say(self->state, _("Type the login name of the child's account."), true);
        return;
    }
    const int minutes = gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(self->minutes));
    // The commands run in order and the first failure ends the loop, so the limits are not sent
    // when setting the allowed days failed. Days already set are not put back if the limits then
    // fail.
    for (const std::vector<std::string>& argv : editor::dailyTimeCommands(who, minutes)) {
        std::string error;
        if (!editor::runTool(argv, nullptr, &error)) {
            fh_state_say(self->state, printed(_("Timekpr-nExT did not take the time: %s"), error.c_str()), true);
            return;
        }
    }
    fh_state_say(self->state, printed(_("%s may now use the computer %s every day."), who.c_str(),
                                      minutesText(minutes * 60).c_str()));
    // Reads the time back, so the page shows what timekpra now reports and not merely what was
    // sent.
    showTime(self);
}

// Whose time: the child whose shelf is shown, when there is one.
void fill(FhTimePage* self) {
    // Looked up on each fill, so a Timekpr-nExT installed while the window is open is noticed at
    // the next refill.
    const bool installed = editor::hasTimekpra();
    gtk_widget_set_visible(self->controls, installed);
    gtk_label_set_text(GTK_LABEL(self->about),
                       installed ? _("Timekpr-nExT keeps the time: when the child's time for the day is used up, "
                                     "it ends the session.")
                                 : _("Time limits come from Timekpr-nExT, which is not installed. To install it: "
                                     "sudo apt install timekpr-next"));
    const std::string& child = fh_state_child(self->state);
    // On the account's own shelf there is no child to name, and a login typed by hand is left as
    // it is.
    if (!child.empty()) gtk_editable_set_text(GTK_EDITABLE(self->login), child.c_str());
    // The old answer may be about another child, so it is cleared until someone asks again.
    gtk_label_set_text(GTK_LABEL(self->current), "");
}

// Edits that move no entries come with refill FALSE and must not wipe the login being typed or the
// answer shown.
void shelfChanged(FhState*, gboolean refill, gpointer data) {
    if (refill) fill(FH_TIME_PAGE(data));
}

// Asked when the page is shown, not at every start of the window.
void mapped(GtkWidget* widget, gpointer) {
    FhTimePage* self = FH_TIME_PAGE(widget);
    // Without a login showTime would only ask for one, so a page just opened stays quiet.
    if (editor::hasTimekpra() && !login(self).empty()) showTime(self);
}

void fhTimePageDispose(GObject* object) {
    FhTimePage* self = FH_TIME_PAGE(object);
    // Dispose may run more than once; clearing state makes the second run skip this. The handlers
    // go first, while the state is surely alive, so that it cannot call into a page that is gone.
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
    gtk_widget_class_bind_template_child(w, FhTimePage, about);
    gtk_widget_class_bind_template_child(w, FhTimePage, controls);
    gtk_widget_class_bind_template_child(w, FhTimePage, login);
    gtk_widget_class_bind_template_child(w, FhTimePage, show);
    gtk_widget_class_bind_template_child(w, FhTimePage, current);
    gtk_widget_class_bind_template_child(w, FhTimePage, minutes);
    gtk_widget_class_bind_template_child(w, FhTimePage, apply);
}

static void fh_time_page_init(FhTimePage* self) {
    // Has to come first: the widgets used below are null until the template is built.
    gtk_widget_init_template(GTK_WIDGET(self));
    setAccessibleLabel(self->login, _("Login name of the child's account"));
    setAccessibleLabel(self->minutes, _("Minutes a day"));
    g_signal_connect(self->show, "clicked", G_CALLBACK(showClicked), self);
    g_signal_connect(self->login, "activate", G_CALLBACK(showClicked), self);
    g_signal_connect(self->apply, "clicked", G_CALLBACK(applyClicked), self);
    // No data is needed, since the widget that sends "map" is the page itself.
    g_signal_connect(self, "map", G_CALLBACK(mapped), nullptr);
}

// Call it once for each page, before the page is used: applying a time needs the state. The page
// goes along as the handler's data, which is what dispose disconnects by.
void fh_time_page_set_state(FhTimePage* self, FhState* state) {
    self->state = FH_STATE(g_object_ref(state));
    g_signal_connect(state, "shelf-changed", G_CALLBACK(shelfChanged), self);
    fill(self);
}
