// The programs to pick from: the desktop's own entries, searchable, added by
// a button or by dragging one onto a place; and a typed command line for a
// program that has no entry.
#include <algorithm>
#include <cctype>

#include "setup/window/window_parts.h"

namespace {

SetupWindow* self(gpointer data) { return static_cast<SetupWindow*>(data); }

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

const editor::Installed* rowProgram(SetupWindow& w, GtkListBoxRow* row) {
    if (!row) return nullptr;
    const int i = gtk_list_box_row_get_index(row);
    return i >= 0 && static_cast<size_t>(i) < w.programs.size() ? &w.programs[static_cast<size_t>(i)] : nullptr;
}

gboolean filterRow(GtkListBoxRow* row, gpointer data) {
    SetupWindow& w = *self(data);
    const editor::Installed* p = rowProgram(w, row);
    if (!p) return FALSE;
    const std::string query = lower(gtk_editable_get_text(GTK_EDITABLE(w.searchEntry)));
    if (query.empty()) return TRUE;
    return lower(p->name).find(query) != std::string::npos || lower(p->id).find(query) != std::string::npos ||
           lower(p->command).find(query) != std::string::npos;
}

void searchChanged(GtkSearchEntry*, gpointer data) {
    SetupWindow& w = *self(data);
    gtk_list_box_invalidate_filter(GTK_LIST_BOX(w.programList));
    // Keep a visible row selected, so Enter and the button act on what shows.
    GtkListBoxRow* selected = gtk_list_box_get_selected_row(GTK_LIST_BOX(w.programList));
    if (selected && gtk_widget_get_child_visible(GTK_WIDGET(selected))) return;
    for (int i = 0;; ++i) {
        GtkListBoxRow* row = gtk_list_box_get_row_at_index(GTK_LIST_BOX(w.programList), i);
        if (!row) break;
        if (filterRow(row, &w)) {
            gtk_list_box_select_row(GTK_LIST_BOX(w.programList), row);
            return;
        }
    }
    gtk_list_box_unselect_all(GTK_LIST_BOX(w.programList));
}

void addSelected(SetupWindow& w) {
    const editor::Installed* p = rowProgram(w, gtk_list_box_get_selected_row(GTK_LIST_BOX(w.programList)));
    if (!p) {
        setMessage(w.addMessage, "Choose a program in the list first.", true);
        return;
    }
    editor::Program program;
    program.desktopId = p->id;
    addProgram(w, program, w.selected);
}

void addClicked(GtkButton*, gpointer data) { addSelected(*self(data)); }
// Enter may come before the search entry's delayed search-changed.
void searchActivated(GtkSearchEntry* entry, gpointer data) {
    searchChanged(entry, data);
    addSelected(*self(data));
}
void rowActivated(GtkListBox*, GtkListBoxRow*, gpointer data) { addSelected(*self(data)); }

void commandAdd(GtkWidget*, gpointer data) {
    SetupWindow& w = *self(data);
    editor::Program program;
    program.commandLine = gtk_editable_get_text(GTK_EDITABLE(w.commandEntry));
    program.title = gtk_editable_get_text(GTK_EDITABLE(w.commandTitleEntry));
    if (program.commandLine.empty() || program.title.empty()) {
        setMessage(w.addMessage, "Type both the command line and a title.", true);
        return;
    }
    const int before = editor::count();
    addProgram(w, program, w.selected);
    if (editor::count() > before) {
        gtk_editable_set_text(GTK_EDITABLE(w.commandEntry), "");
        gtk_editable_set_text(GTK_EDITABLE(w.commandTitleEntry), "");
    }
}

GdkContentProvider* dragPrepare(GtkDragSource* source, double, double, gpointer data) {
    SetupWindow& w = *self(data);
    GtkWidget* row = gtk_event_controller_get_widget(GTK_EVENT_CONTROLLER(source));
    const editor::Installed* p = rowProgram(w, GTK_LIST_BOX_ROW(row));
    if (!p) return nullptr;
    gtk_list_box_select_row(GTK_LIST_BOX(w.programList), GTK_LIST_BOX_ROW(row));
    return gdk_content_provider_new_typed(G_TYPE_STRING, p->id.c_str());
}

void dragBegin(GtkDragSource* source, GdkDrag*, gpointer) {
    GtkWidget* row = gtk_event_controller_get_widget(GTK_EVENT_CONTROLLER(source));
    GdkPaintable* paintable = gtk_widget_paintable_new(row);
    gtk_drag_source_set_icon(source, paintable, 0, 0);
    g_object_unref(paintable);
}

GtkWidget* programRow(SetupWindow& w, const editor::Installed& p) {
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
    gtk_widget_set_margin_top(box, 3);
    gtk_widget_set_margin_bottom(box, 3);
    GtkWidget* icon = p.iconName.empty()     ? gtk_image_new_from_icon_name("application-x-executable")
                      : p.iconName[0] == '/' ? gtk_image_new_from_file(p.iconName.c_str())
                                             : gtk_image_new_from_icon_name(p.iconName.c_str());
    gtk_image_set_pixel_size(GTK_IMAGE(icon), 32);
    gtk_box_append(GTK_BOX(box), icon);
    GtkWidget* text = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    GtkWidget* name = makeLabel(p.name.c_str(), "heading");
    gtk_label_set_ellipsize(GTK_LABEL(name), PANGO_ELLIPSIZE_END);
    GtkWidget* command = makeLabel(p.command.c_str(), "dim-label");
    gtk_label_set_wrap(GTK_LABEL(command), FALSE);
    gtk_label_set_ellipsize(GTK_LABEL(command), PANGO_ELLIPSIZE_END);
    gtk_box_append(GTK_BOX(text), name);
    gtk_box_append(GTK_BOX(text), command);
    gtk_box_append(GTK_BOX(box), text);

    GtkWidget* row = gtk_list_box_row_new();
    gtk_list_box_row_set_child(GTK_LIST_BOX_ROW(row), box);
    setAccessibleLabel(row, p.name.c_str());
    gtk_widget_set_tooltip_text(row, p.command.c_str());
    GtkDragSource* drag = gtk_drag_source_new();
    gtk_drag_source_set_actions(drag, GDK_ACTION_COPY);
    g_signal_connect(drag, "prepare", G_CALLBACK(dragPrepare), &w);
    g_signal_connect(drag, "drag-begin", G_CALLBACK(dragBegin), &w);
    gtk_widget_add_controller(row, GTK_EVENT_CONTROLLER(drag));
    return row;
}

}  // namespace

GtkWidget* buildProgramsPage(SetupWindow& w) {
    GtkWidget* page = pageColumn(6);

    w.searchEntry = gtk_search_entry_new();
    g_object_set(w.searchEntry, "placeholder-text", "Search programs", nullptr);
    setAccessibleLabel(w.searchEntry, "Search the installed programs");
    g_signal_connect(w.searchEntry, "search-changed", G_CALLBACK(searchChanged), &w);
    g_signal_connect(w.searchEntry, "activate", G_CALLBACK(searchActivated), &w);
    gtk_box_append(GTK_BOX(page), w.searchEntry);

    w.programList = gtk_list_box_new();
    gtk_list_box_set_selection_mode(GTK_LIST_BOX(w.programList), GTK_SELECTION_BROWSE);
    setAccessibleLabel(w.programList, "Installed programs");
    gtk_list_box_set_filter_func(GTK_LIST_BOX(w.programList), filterRow, &w, nullptr);
    g_signal_connect(w.programList, "row-activated", G_CALLBACK(rowActivated), &w);
    GtkWidget* placeholder = makeLabel("No program matches.", "dim-label");
    gtk_widget_set_margin_top(placeholder, 12);
    gtk_label_set_xalign(GTK_LABEL(placeholder), 0.5f);
    gtk_list_box_set_placeholder(GTK_LIST_BOX(w.programList), placeholder);
    GtkWidget* scroll = gtk_scrolled_window_new();
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroll), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_has_frame(GTK_SCROLLED_WINDOW(scroll), TRUE);
    gtk_widget_set_vexpand(scroll, TRUE);
    gtk_scrolled_window_set_min_content_height(GTK_SCROLLED_WINDOW(scroll), 120);
    gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(scroll), w.programList);
    gtk_box_append(GTK_BOX(page), scroll);

    w.addButton = gtk_button_new_with_mnemonic("A_dd to the shelf");
    gtk_widget_add_css_class(w.addButton, "suggested-action");
    g_signal_connect(w.addButton, "clicked", G_CALLBACK(addClicked), &w);
    gtk_box_append(GTK_BOX(page), w.addButton);
    gtk_box_append(GTK_BOX(page), makeLabel("Or drag a program onto a place on the shelf.", "dim-label"));

    gtk_box_append(GTK_BOX(page), gtk_separator_new(GTK_ORIENTATION_HORIZONTAL));
    gtk_box_append(GTK_BOX(page), makeLabel("A program that is not in the list:", "heading"));
    w.commandEntry = gtk_entry_new();
    gtk_entry_set_placeholder_text(GTK_ENTRY(w.commandEntry), "xcalc -rpn");
    setAccessibleLabel(w.commandEntry, "Command line of a program not in the list");
    gtk_box_append(GTK_BOX(page), labelledRow("_Command line", w.commandEntry));
    GtkWidget* titleRow = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 4);
    w.commandTitleEntry = gtk_entry_new();
    gtk_entry_set_max_length(GTK_ENTRY(w.commandTitleEntry), 19);
    gtk_widget_set_hexpand(w.commandTitleEntry, TRUE);
    setAccessibleLabel(w.commandTitleEntry, "Title of that program");
    g_signal_connect(w.commandTitleEntry, "activate", G_CALLBACK(commandAdd), &w);
    w.commandAddButton = gtk_button_new_with_label("Add this program");
    setAccessibleLabel(w.commandAddButton, "Add this command line to the shelf");
    g_signal_connect(w.commandAddButton, "clicked", G_CALLBACK(commandAdd), &w);
    gtk_box_append(GTK_BOX(titleRow), w.commandTitleEntry);
    gtk_box_append(GTK_BOX(titleRow), w.commandAddButton);
    gtk_box_append(GTK_BOX(page), labelledRow("T_itle", w.commandTitleEntry, titleRow));

    w.addMessage = makeLabel("");
    gtk_box_append(GTK_BOX(page), w.addMessage);

    w.programs = editor::installed();
    for (const editor::Installed& p : w.programs) gtk_list_box_append(GTK_LIST_BOX(w.programList), programRow(w, p));
    if (GtkListBoxRow* first = gtk_list_box_get_row_at_index(GTK_LIST_BOX(w.programList), 0))
        gtk_list_box_select_row(GTK_LIST_BOX(w.programList), first);
    return page;
}

void refreshPrograms(SetupWindow& w) {
    const bool full = editor::count() >= editor::shelfPlaces;
    std::string label = full ? "The shelf is full: remove one first"
                        : w.selected >= 0 && w.selected < editor::count()
                            ? "A_dd to place " + std::to_string(w.selected + 1)
                            : "A_dd to place " + std::to_string(editor::count() + 1);
    gtk_button_set_label(GTK_BUTTON(w.addButton), label.c_str());
    gtk_widget_set_sensitive(w.addButton, !full);
    gtk_widget_set_sensitive(w.commandAddButton, !full);
}
