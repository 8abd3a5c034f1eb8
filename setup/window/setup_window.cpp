// The setup window: the room on the left, the selected place, the programs
// to add and the shelf's state on the right; Save in the header bar.
#include "setup/window/setup_window.h"

#include <unistd.h>

#include <cstdio>

#include "platform/palette.h"
#include "setup/window/window_parts.h"

namespace {

const char* const css =
    ".room { background: #2e3436; }\n"
    ".notice { font-weight: bold; }\n"
    ".message-error { color: #c01c28; }\n";

void saveShelf(SetupWindow& w) {
    std::string unspoken;
    const editor::Result r = editor::save(&unspoken);
    if (!unspoken.empty()) std::fprintf(stderr, "qfsetup: names not spoken: %s\n", unspoken.c_str());
    if (r.empty()) {
        setStatus(w, unspoken.empty()
                         ? "Saved. The room shows this shelf the next time it starts."
                         : "Saved, but a name could not be spoken: " + unspoken.substr(0, unspoken.find('\n')));
    } else {
        setStatus(w, "Not saved: " + r);
        GtkWidget* dialog = gtk_message_dialog_new(w.window, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE,
                                                   "The shelf was not saved");
        gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", r.c_str());
        g_signal_connect(dialog, "response", G_CALLBACK(gtk_window_destroy), nullptr);
        gtk_window_present(GTK_WINDOW(dialog));
        std::fprintf(stderr, "qfsetup: the shelf was not saved: %s\n", r.c_str());
    }
    refreshWindow(w);
}

void saveClicked(GtkButton*, gpointer data) { saveShelf(*static_cast<SetupWindow*>(data)); }

enum { answerDiscard = 1, answerSave = 2 };

void closeAnswered(GtkDialog* dialog, int response, gpointer data) {
    SetupWindow& w = *static_cast<SetupWindow*>(data);
    gtk_window_destroy(GTK_WINDOW(dialog));
    if (response == answerSave) saveShelf(w);
    if (response == answerDiscard || (response == answerSave && !editor::unsaved())) {
        w.closing = true;
        gtk_window_close(w.window);
    }
}

gboolean closeRequested(GtkWindow*, gpointer data) {
    SetupWindow& w = *static_cast<SetupWindow*>(data);
    if (w.closing || !editor::unsaved()) return FALSE;
    GtkWidget* dialog = gtk_message_dialog_new(w.window, GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE,
                                               "Save the changes to the shelf before closing?");
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog),
                                             "If you close without saving, the shelf stays as it was.");
    gtk_dialog_add_button(GTK_DIALOG(dialog), "Close _without saving", answerDiscard);
    gtk_dialog_add_button(GTK_DIALOG(dialog), "_Cancel", GTK_RESPONSE_CANCEL);
    GtkWidget* save = gtk_dialog_add_button(GTK_DIALOG(dialog), "_Save", answerSave);
    gtk_widget_add_css_class(save, "suggested-action");
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), answerSave);
    g_signal_connect(dialog, "response", G_CALLBACK(closeAnswered), &w);
    gtk_window_present(GTK_WINDOW(dialog));
    return TRUE;
}

void noticeClicked(GtkButton*, gpointer data) {
    SetupWindow& w = *static_cast<SetupWindow*>(data);
    showPage(w, pageShelf);
    gtk_widget_grab_focus(editor::hasWayOut() ? w.problemsLabel : w.wayOutPassword);
}

gboolean shortcutSave(GtkWidget*, GVariant*, gpointer data) {
    saveShelf(*static_cast<SetupWindow*>(data));
    return TRUE;
}

gboolean shortcutSearch(GtkWidget*, GVariant*, gpointer data) {
    SetupWindow& w = *static_cast<SetupWindow*>(data);
    showPage(w, pagePrograms);
    gtk_widget_grab_focus(w.searchEntry);
    return TRUE;
}

gboolean shortcutRoom(GtkWidget*, GVariant*, gpointer data) {
    gtk_widget_grab_focus(static_cast<SetupWindow*>(data)->preview);
    return TRUE;
}

gboolean shortcutClose(GtkWidget*, GVariant*, gpointer data) {
    gtk_window_close(static_cast<SetupWindow*>(data)->window);
    return TRUE;
}

void addShortcut(GtkEventController* controller, const char* trigger, GtkShortcutFunc func, SetupWindow& w) {
    gtk_shortcut_controller_add_shortcut(
        GTK_SHORTCUT_CONTROLLER(controller),
        gtk_shortcut_new(gtk_shortcut_trigger_parse_string(trigger), gtk_callback_action_new(func, &w, nullptr)));
}

GtkWidget* pageTab(GtkWidget* notebook, GtkWidget* page, const char* text) {
    GtkWidget* tab = gtk_label_new_with_mnemonic(text);
    gtk_notebook_append_page(GTK_NOTEBOOK(notebook), page, tab);
    return tab;
}

void build(SetupWindow& w) {
    w.window = GTK_WINDOW(gtk_application_window_new(w.app));
    gtk_window_set_title(w.window, "Funhaven setup");
    gtk_window_set_default_size(w.window, 1024, 600);
    gtk_window_set_icon_name(w.window, "preferences-desktop");

    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css, -1);
    gtk_style_context_add_provider_for_display(gtk_widget_get_display(GTK_WIDGET(w.window)),
                                               GTK_STYLE_PROVIDER(provider), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);

    GtkWidget* header = gtk_header_bar_new();
    GtkWidget* titles = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_widget_set_valign(titles, GTK_ALIGN_CENTER);
    GtkWidget* title = makeLabel("Funhaven setup", "title");
    gtk_label_set_wrap(GTK_LABEL(title), FALSE);
    gtk_label_set_xalign(GTK_LABEL(title), 0.5f);
    w.subtitle = makeLabel("", "subtitle");
    gtk_label_set_wrap(GTK_LABEL(w.subtitle), FALSE);
    gtk_label_set_xalign(GTK_LABEL(w.subtitle), 0.5f);
    gtk_label_set_ellipsize(GTK_LABEL(w.subtitle), PANGO_ELLIPSIZE_START);
    gtk_box_append(GTK_BOX(titles), title);
    gtk_box_append(GTK_BOX(titles), w.subtitle);
    gtk_header_bar_set_title_widget(GTK_HEADER_BAR(header), titles);
    w.saveButton = gtk_button_new_with_mnemonic("_Save");
    gtk_widget_add_css_class(w.saveButton, "suggested-action");
    gtk_widget_set_tooltip_text(w.saveButton, "Write the shelf for the room (Ctrl+S)");
    g_signal_connect(w.saveButton, "clicked", G_CALLBACK(saveClicked), &w);
    gtk_header_bar_pack_end(GTK_HEADER_BAR(header), w.saveButton);
    gtk_window_set_titlebar(w.window, header);

    // Left: the room, and a line about it.
    GtkWidget* left = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
    GtkWidget* room = buildPreview(w);
    gtk_widget_add_css_class(room, "room");
    gtk_box_append(GTK_BOX(left), room);
    GtkWidget* noticeRow = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
    gtk_widget_set_margin_start(noticeRow, 8);
    gtk_widget_set_margin_end(noticeRow, 8);
    gtk_widget_set_margin_top(noticeRow, 2);
    w.noticeLabel = makeLabel("", "notice");
    gtk_widget_set_hexpand(w.noticeLabel, TRUE);
    gtk_label_set_ellipsize(GTK_LABEL(w.noticeLabel), PANGO_ELLIPSIZE_END);
    gtk_label_set_wrap(GTK_LABEL(w.noticeLabel), FALSE);
    w.noticeButton = gtk_button_new_with_mnemonic("");
    g_signal_connect(w.noticeButton, "clicked", G_CALLBACK(noticeClicked), &w);
    w.statusLabel = makeLabel("", "dim-label");
    gtk_label_set_ellipsize(GTK_LABEL(w.statusLabel), PANGO_ELLIPSIZE_END);
    gtk_label_set_wrap(GTK_LABEL(w.statusLabel), FALSE);
    gtk_widget_set_hexpand(w.statusLabel, TRUE);
    gtk_box_append(GTK_BOX(noticeRow), w.noticeLabel);
    gtk_box_append(GTK_BOX(noticeRow), w.noticeButton);
    gtk_box_append(GTK_BOX(left), noticeRow);
    gtk_widget_set_margin_start(w.statusLabel, 8);
    gtk_widget_set_margin_bottom(w.statusLabel, 2);
    gtk_box_append(GTK_BOX(left), w.statusLabel);

    // Right: the selected place, the programs, the shelf.
    w.notebook = gtk_notebook_new();
    gtk_widget_set_size_request(w.notebook, 340, -1);
    pageTab(w.notebook, buildPlacePage(w), "_Place");
    pageTab(w.notebook, buildProgramsPage(w), "_Add a program");
    pageTab(w.notebook, buildShelfPage(w), "S_helf");

    GtkWidget* paned = gtk_paned_new(GTK_ORIENTATION_HORIZONTAL);
    gtk_paned_set_start_child(GTK_PANED(paned), left);
    gtk_paned_set_end_child(GTK_PANED(paned), w.notebook);
    gtk_paned_set_resize_end_child(GTK_PANED(paned), FALSE);
    gtk_paned_set_shrink_start_child(GTK_PANED(paned), FALSE);
    gtk_paned_set_shrink_end_child(GTK_PANED(paned), FALSE);
    gtk_window_set_child(w.window, paned);

    GtkEventController* shortcuts = gtk_shortcut_controller_new();
    gtk_shortcut_controller_set_scope(GTK_SHORTCUT_CONTROLLER(shortcuts), GTK_SHORTCUT_SCOPE_GLOBAL);
    addShortcut(shortcuts, "<Control>s", shortcutSave, w);
    addShortcut(shortcuts, "<Control>f", shortcutSearch, w);
    addShortcut(shortcuts, "<Control>r", shortcutRoom, w);
    addShortcut(shortcuts, "<Control>w", shortcutClose, w);
    gtk_widget_add_controller(GTK_WIDGET(w.window), shortcuts);
    g_signal_connect(w.window, "close-request", G_CALLBACK(closeRequested), &w);
}

void openFailedAnswered(GtkDialog* dialog, int, gpointer) { gtk_window_destroy(GTK_WINDOW(dialog)); }

void activate(GtkApplication* app, gpointer data) {
    SetupWindow& w = *static_cast<SetupWindow*>(data);
    if (w.window) {
        gtk_window_present(w.window);
        return;
    }
    w.app = app;
    if (!w.openError.empty()) {
        // Started from the menu, nobody reads standard error.
        GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE,
                                                   "The shelf cannot be opened");
        gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", w.openError.c_str());
        gtk_window_set_title(GTK_WINDOW(dialog), "Funhaven setup");
        gtk_application_add_window(app, GTK_WINDOW(dialog));
        g_signal_connect(dialog, "response", G_CALLBACK(openFailedAnswered), nullptr);
        gtk_window_present(GTK_WINDOW(dialog));
        return;
    }
    build(w);
    refreshPreview(w);
    refreshWindow(w);
    setStatus(w, "Click a place on the shelf, or add a program to the next free place.");
    gtk_window_present(w.window);
    gtk_widget_grab_focus(w.preview);
}

}  // namespace

void refreshWindow(SetupWindow& w) {
    refreshPreview(w);
    refreshPlace(w);
    refreshPrograms(w);
    refreshShelf(w);
    const bool unsaved = editor::unsaved();
    const std::string sub = editor::folder() + (unsaved ? " · not saved" : "");
    gtk_label_set_text(GTK_LABEL(w.subtitle), sub.c_str());
    gtk_widget_set_sensitive(w.saveButton, unsaved);
}

void shelfChanged(SetupWindow& w) {
    w.shownPlace = -2;
    refreshWindow(w);
}

void selectPlace(SetupWindow& w, int index) {
    if (index < -1 || index >= editor::shelfPlaces) return;
    w.selected = index;
    const std::optional<editor::PlaceView> view = index >= 0 ? editor::place(index) : std::nullopt;
    const std::string described = index < 0 ? std::string("no place chosen")
                                            : placeName(index) + ": " + (view ? view->title : std::string("empty"));
    gtk_accessible_update_property(GTK_ACCESSIBLE(w.preview), GTK_ACCESSIBLE_PROPERTY_VALUE_TEXT, described.c_str(),
                                   -1);
    gtk_widget_queue_draw(w.preview);
    refreshPlace(w);
    refreshPrograms(w);
}

void addProgram(SetupWindow& w, const editor::Program& program, int index) {
    int placed = -1;
    const int at = index >= 0 ? index : editor::count();
    const editor::Result r = editor::add(program, at, &placed);
    setMessage(w.addMessage, r, !r.empty());
    if (r.empty()) {
        const std::optional<editor::PlaceView> view = editor::place(placed);
        setStatus(w, (view ? view->title : std::string("The program")) + " is now in " + placeName(placed) + ".");
        selectPlace(w, placed);
    }
    shelfChanged(w);
}

void setStatus(SetupWindow& w, const std::string& text) { gtk_label_set_text(GTK_LABEL(w.statusLabel), text.c_str()); }

void stopHearing(SetupWindow& w) {
    if (w.player) {
        g_signal_handlers_disconnect_by_data(w.player, &w);
        gtk_media_stream_pause(w.player);
        g_object_unref(w.player);
        w.player = nullptr;
    }
    if (!w.playerFile.empty()) unlink(w.playerFile.c_str());
    w.playerFile.clear();
}

void showPage(SetupWindow& w, int page) { gtk_notebook_set_current_page(GTK_NOTEBOOK(w.notebook), page); }

GtkWidget* makeLabel(const char* text, const char* cssClass) {
    GtkWidget* label = gtk_label_new(text);
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    gtk_label_set_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_max_width_chars(GTK_LABEL(label), 40);
    if (cssClass) gtk_widget_add_css_class(label, cssClass);
    return label;
}

GtkWidget* passwordRow(GtkWidget** entry, const char* accessibleLabel, const char* buttonText, GCallback apply,
                       SetupWindow& w) {
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 4);
    *entry = gtk_password_entry_new();
    gtk_password_entry_set_show_peek_icon(GTK_PASSWORD_ENTRY(*entry), TRUE);
    gtk_widget_set_hexpand(*entry, TRUE);
    setAccessibleLabel(*entry, accessibleLabel);
    g_signal_connect(*entry, "activate", apply, &w);
    GtkWidget* button = gtk_button_new_with_mnemonic(buttonText);
    g_signal_connect(button, "clicked", apply, &w);
    gtk_box_append(GTK_BOX(row), *entry);
    gtk_box_append(GTK_BOX(row), button);
    return row;
}

GtkWidget* pageColumn(int spacing) {
    GtkWidget* page = gtk_box_new(GTK_ORIENTATION_VERTICAL, spacing);
    gtk_widget_set_margin_start(page, 10);
    gtk_widget_set_margin_end(page, 10);
    gtk_widget_set_margin_top(page, 8);
    gtk_widget_set_margin_bottom(page, 8);
    return page;
}

GtkWidget* labelledRow(const char* text, GtkWidget* field, GtkWidget* content) {
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
    GtkWidget* label = gtk_label_new_with_mnemonic(text);
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    gtk_label_set_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_mnemonic_widget(GTK_LABEL(label), field);
    gtk_box_append(GTK_BOX(row), label);
    gtk_box_append(GTK_BOX(row), content ? content : field);
    return row;
}

void setAccessibleLabel(GtkWidget* widget, const char* label) {
    gtk_accessible_update_property(GTK_ACCESSIBLE(widget), GTK_ACCESSIBLE_PROPERTY_LABEL, label, -1);
}

void setMessage(GtkWidget* label, const std::string& text, bool error) {
    gtk_label_set_text(GTK_LABEL(label), text.c_str());
    if (error)
        gtk_widget_add_css_class(label, "message-error");
    else
        gtk_widget_remove_css_class(label, "message-error");
}

std::string placeName(int index) {
    static const char* const shelves[] = {"top shelf", "second shelf", "third shelf", "bottom shelf"};
    return "place " + std::to_string(index + 1) + " (" + shelves[(index / 10) & 3] + ")";
}

GdkTexture* iconTexture(const editor::IconPixels& icon, int scale) {
    const int side = 32 * scale;
    std::vector<uint8_t> rgb(static_cast<size_t>(side * side * 3));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const uint32_t c = standardPalette[icon[static_cast<size_t>((y / scale) * 32 + x / scale)] & 15];
            uint8_t* p = &rgb[static_cast<size_t>((y * side + x) * 3)];
            p[0] = static_cast<uint8_t>(c >> 16);
            p[1] = static_cast<uint8_t>(c >> 8);
            p[2] = static_cast<uint8_t>(c);
        }
    GBytes* bytes = g_bytes_new(rgb.data(), rgb.size());
    GdkTexture* texture = gdk_memory_texture_new(side, side, GDK_MEMORY_R8G8B8, bytes, static_cast<size_t>(side * 3));
    g_bytes_unref(bytes);
    return texture;
}

int runSetupWindow(const std::string& folder) {
    SetupWindow w;
    w.openError = editor::open(folder);
    if (!w.openError.empty()) std::fprintf(stderr, "qfsetup: %s\n", w.openError.c_str());
    if (!gtk_init_check()) {
        std::fprintf(stderr,
                     "qfsetup: no display for the setup window (is DISPLAY or WAYLAND_DISPLAY "
                     "set?); the commands work without one: qfsetup --help\n");
        return 1;
    }
    GtkApplication* app = gtk_application_new("org.funhaven.Setup", G_APPLICATION_NON_UNIQUE);
    g_signal_connect(app, "activate", G_CALLBACK(activate), &w);
    char name[] = "qfsetup";
    char* argv[] = {name, nullptr};
    const int status = g_application_run(G_APPLICATION(app), 1, argv);
    g_object_unref(app);
    stopHearing(w);
    if (w.frame) cairo_surface_destroy(w.frame);
    return w.openError.empty() ? status : 1;
}
