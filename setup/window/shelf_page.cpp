// The shelf as a whole: the grown-ups' way out, whether the room says the
// names, and the problems a check finds.
#include "setup/window/window_parts.h"

namespace {

void addWayOut(GtkWidget*, gpointer data) {
    SetupWindow& w = *static_cast<SetupWindow*>(data);
    const std::string word = gtk_editable_get_text(GTK_EDITABLE(w.wayOutPassword));
    if (word.empty()) {
        setMessage(w.wayOutMessage, "Choose a password for the way out first.", true);
        return;
    }
    int placed = -1;
    const editor::Result r = editor::addWayOut(word, &placed);
    setMessage(w.wayOutMessage, r, !r.empty());
    if (r.empty()) {
        gtk_editable_set_text(GTK_EDITABLE(w.wayOutPassword), "");
        setStatus(w, "The grown-ups' way out is in " + placeName(placed) + ".");
        selectPlace(w, placed);
    }
    shelfChanged(w);
}

void soundSwitched(GObject*, GParamSpec*, gpointer data) {
    SetupWindow& w = *static_cast<SetupWindow*>(data);
    const bool on = gtk_switch_get_active(GTK_SWITCH(w.soundSwitch));
    if (on == editor::soundOn()) return;
    editor::setSoundOn(on);
    setStatus(w, on ? "The room will say the names, once you save." : "The room will stay silent, once you save.");
    refreshWindow(w);
}

}  // namespace

GtkWidget* buildShelfPage(SetupWindow& w) {
    GtkWidget* page = pageColumn(8);

    w.wayOutBox = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
    gtk_box_append(GTK_BOX(w.wayOutBox), makeLabel("The grown-ups' way out", "heading"));
    gtk_box_append(GTK_BOX(w.wayOutBox), makeLabel("This shelf has no way out of the child's session: without one, "
                                                   "a grown-up can only leave it by switching the computer off. It "
                                                   "is a picture of a computer that asks for a password you choose."));
    GtkWidget* row = passwordRow(&w.wayOutPassword, "Password of the way out, 1 to 8 characters", "Add the way _out",
                                 G_CALLBACK(addWayOut), w);
    gtk_box_append(GTK_BOX(w.wayOutBox), labelledRow("Pass_word for it (1 to 8 characters):", w.wayOutPassword, row));
    w.wayOutMessage = makeLabel("");
    gtk_box_append(GTK_BOX(w.wayOutBox), w.wayOutMessage);
    gtk_box_append(GTK_BOX(page), w.wayOutBox);

    gtk_box_append(GTK_BOX(page), makeLabel("Spoken names", "heading"));
    GtkWidget* soundRow = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
    w.soundSwitch = gtk_switch_new();
    gtk_widget_set_valign(w.soundSwitch, GTK_ALIGN_CENTER);
    GtkWidget* soundLabel = gtk_label_new_with_mnemonic("Sa_y the names aloud");
    gtk_label_set_mnemonic_widget(GTK_LABEL(soundLabel), w.soundSwitch);
    gtk_widget_set_hexpand(soundLabel, TRUE);
    gtk_label_set_xalign(GTK_LABEL(soundLabel), 0);
    setAccessibleLabel(w.soundSwitch, "Say the names aloud");
    g_signal_connect(w.soundSwitch, "notify::active", G_CALLBACK(soundSwitched), &w);
    gtk_box_append(GTK_BOX(soundRow), soundLabel);
    gtk_box_append(GTK_BOX(soundRow), w.soundSwitch);
    gtk_box_append(GTK_BOX(page), soundRow);
    gtk_box_append(GTK_BOX(page), makeLabel("When the child rests the pointer on a picture, the room says its "
                                            "name. Each program's name is on its Place page.",
                                            "dim-label"));

    gtk_box_append(GTK_BOX(page), makeLabel("Problems", "heading"));
    w.problemsLabel = makeLabel("");
    gtk_label_set_selectable(GTK_LABEL(w.problemsLabel), TRUE);
    gtk_box_append(GTK_BOX(page), w.problemsLabel);
    gtk_box_append(GTK_BOX(page),
                   makeLabel("Nothing is written to the shelf folder until you press Save.", "dim-label"));

    GtkWidget* scroll = gtk_scrolled_window_new();
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroll), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(scroll), page);
    return scroll;
}

void refreshShelf(SetupWindow& w) {
    const bool wayOut = editor::hasWayOut();
    gtk_widget_set_visible(w.wayOutBox, !wayOut);
    if (gtk_switch_get_active(GTK_SWITCH(w.soundSwitch)) != editor::soundOn())
        gtk_switch_set_active(GTK_SWITCH(w.soundSwitch), editor::soundOn());
    const std::vector<std::string> found = editor::problems();
    std::string text;
    for (const std::string& p : found) text += (text.empty() ? "" : "\n") + p;
    gtk_label_set_text(GTK_LABEL(w.problemsLabel),
                       found.empty() ? "None: the room will read this shelf as it is shown." : text.c_str());

    // The line under the room points at what needs a grown-up's eye.
    std::string notice;
    if (!wayOut)
        notice = found.empty() ? "This shelf has no grown-ups' way out."
                               : "This shelf has no grown-ups' way out, and " + std::to_string(found.size()) +
                                     (found.size() == 1 ? " problem." : " problems.");
    else if (!found.empty())
        notice = found.size() == 1
                     ? "This shelf has a problem: " + found[0]
                     : "This shelf has " + std::to_string(found.size()) + " problems; the first: " + found[0];
    gtk_label_set_text(GTK_LABEL(w.noticeLabel), notice.c_str());
    gtk_widget_set_visible(w.noticeLabel, !notice.empty());
    gtk_widget_set_visible(w.noticeButton, !notice.empty());
    gtk_button_set_label(GTK_BUTTON(w.noticeButton), found.empty() ? "_View…" : "_View all…");
}
