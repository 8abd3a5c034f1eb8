/*
 * Shows the icon names of the display's theme in a window and hands the chosen one to a callback.
 * Init fills the string list once; typing narrows it through the string filter, without touching
 * the names themselves. Activating a row and pressing Enter in the search both end in choose(),
 * which closes the window and then runs the callback. The callback is stored after construction,
 * so it is null while init runs.
 */
#include "setup/window/icon_picker.h"
#include "setup/window/gtype.h"

#include <vector>

#include "setup/core/i18n.h"
#include "setup/window/widgets.h"

G_BEGIN_DECLS
#define FH_TYPE_ICON_PICKER (fh_icon_picker_get_type())
G_DECLARE_FINAL_TYPE(FhIconPicker, fh_icon_picker, FH, ICON_PICKER, GtkWindow)
G_END_DECLS

struct _FhIconPicker {
    GtkWindow parent;
    GtkWidget* search;
    GtkWidget* list;
    GtkStringList* names;
    GtkStringFilter* filter;
    // On the heap because GObject zero-fills this struct and runs no C++ constructors. Owned by
    // the picker until choose() takes it out; null afterwards.
    std::function<void(const std::string&)>* done;
};

FH_DEFINE_TYPE(FhIconPicker, fh_icon_picker, GTK_TYPE_WINDOW)

namespace {

// Builds the widgets without a name, since the list view reuses rows for other items. bindRow
// finds the image as first child and the label as last, so keep that order.
void setupRow(GtkSignalListItemFactory*, GtkListItem* item, gpointer) {
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
    GtkWidget* image = gtk_image_new();
    gtk_image_set_pixel_size(GTK_IMAGE(image), 32);
    gtk_box_append(GTK_BOX(box), image);
    GtkWidget* label = gtk_label_new("");
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
    gtk_box_append(GTK_BOX(box), label);
    gtk_list_item_set_child(item, box);
}

void bindRow(GtkSignalListItemFactory*, GtkListItem* item, gpointer) {
    const char* name = gtk_string_object_get_string(GTK_STRING_OBJECT(gtk_list_item_get_item(item)));
    GtkWidget* box = gtk_list_item_get_child(item);
    gtk_image_set_from_icon_name(GTK_IMAGE(gtk_widget_get_first_child(box)), name);
    gtk_label_set_text(GTK_LABEL(gtk_widget_get_last_child(box)), name);
}

// The position counts rows of the list's model as shown, not entries of names.
void choose(FhIconPicker* self, guint position) {
    GListModel* model = G_LIST_MODEL(gtk_list_view_get_model(GTK_LIST_VIEW(self->list)));
    GObject* item = G_OBJECT(g_list_model_get_item(model, position));
    // Past the end the model gives null, as for position 0 when nothing matches the search; the
    // window then stays open.
    if (!item) return;
    // Copied, because the string belongs to the item released next.
    const std::string name = gtk_string_object_get_string(GTK_STRING_OBJECT(item));
    g_object_unref(item);
    // Taken out before the window is destroyed, since dispose deletes whatever done still holds.
    // The local pointer also keeps the callback alive for its single call, after which self is no
    // longer touched.
    auto* done = self->done;
    self->done = nullptr;
    gtk_window_destroy(GTK_WINDOW(self));
    if (done) (*done)(name);
    delete done;
}

void activated(GtkListView*, guint position, gpointer data) { choose(FH_ICON_PICKER(data), position); }

void searchChanged(GtkSearchEntry* entry, gpointer data) {
    gtk_string_filter_set_search(FH_ICON_PICKER(data)->filter, gtk_editable_get_text(GTK_EDITABLE(entry)));
}

// Enter in the search field takes the chosen icon, else the first shown.
void searchActivated(GtkSearchEntry* entry, gpointer data) {
    FhIconPicker* self = FH_ICON_PICKER(data);
    // A GtkSearchEntry reports changes after a short delay, so a quick Enter would otherwise
    // choose from the list of the previous text.
    searchChanged(entry, data);
    GtkSelectionModel* model = gtk_list_view_get_model(GTK_LIST_VIEW(self->list));
    const guint selected = gtk_single_selection_get_selected(GTK_SINGLE_SELECTION(model));
    choose(self, selected == GTK_INVALID_LIST_POSITION ? 0 : selected);
}

// Closing without a choice ends here, and the callback is deleted uncalled. Dispose can run more
// than once, hence the reset to null.
void fhIconPickerDispose(GObject* object) {
    FhIconPicker* self = FH_ICON_PICKER(object);
    delete self->done;
    self->done = nullptr;
    G_OBJECT_CLASS(fh_icon_picker_parent_class)->dispose(object);
}

}  // namespace

static void fh_icon_picker_class_init(FhIconPickerClass* klass) {
    G_OBJECT_CLASS(klass)->dispose = fhIconPickerDispose;
    GtkWidgetClass* w = GTK_WIDGET_CLASS(klass);
    gtk_widget_class_set_template_from_resource(w, "/org/funhaven/Setup/icon_picker.ui");
    gtk_widget_class_bind_template_child(w, FhIconPicker, search);
    gtk_widget_class_bind_template_child(w, FhIconPicker, list);
    gtk_widget_class_bind_template_child(w, FhIconPicker, names);
    gtk_widget_class_bind_template_child(w, FhIconPicker, filter);
    // The template refers to these callbacks by function name, so a rename has to be made in the
    // .ui resource too.
    gtk_widget_class_bind_template_callback(w, setupRow);
    gtk_widget_class_bind_template_callback(w, bindRow);
    gtk_widget_class_bind_template_callback(w, activated);
    gtk_widget_class_bind_template_callback(w, searchChanged);
    gtk_widget_class_bind_template_callback(w, searchActivated);
}

static void fh_icon_picker_init(FhIconPicker* self) {
    gtk_widget_init_template(GTK_WIDGET(self));
    setAccessibleLabel(self->search, _("Search the icon names"));
    setAccessibleLabel(self->list, _("Icons of the theme"));
    GtkIconTheme* theme = gtk_icon_theme_get_for_display(gtk_widget_get_display(GTK_WIDGET(self)));
    char** all = gtk_icon_theme_get_icon_names(theme);
    // At once: the sorted list sorts once.
    std::vector<const char*> shown;
    for (char** n = all; n && *n; ++n)
        if (!g_str_has_suffix(*n, "-symbolic")) shown.push_back(*n);
    // The splice reads up to a null entry. With no names the vector holds just this terminator and
    // nothing is added.
    shown.push_back(nullptr);
    gtk_string_list_splice(self->names, 0, 0, shown.data());
    // The string list has made its own copies by now; the pointers in shown dangle from here on.
    g_strfreev(all);
    // No row is selected at the start, which searchActivated takes to mean the first one shown.
    gtk_single_selection_set_selected(GTK_SINGLE_SELECTION(gtk_list_view_get_model(GTK_LIST_VIEW(self->list))),
                                      GTK_INVALID_LIST_POSITION);
    // Keys typed elsewhere in the window go to the search field as well.
    gtk_search_entry_set_key_capture_widget(GTK_SEARCH_ENTRY(self->search), GTK_WIDGET(self));
}

// GTK keeps its own reference to a toplevel window, so the pointer is not released here;
// gtk_window_destroy ends its life.
void pickThemeIcon(GtkWindow* parent, std::function<void(const std::string&)> done) {
    FhIconPicker* picker = FH_ICON_PICKER(g_object_new(FH_TYPE_ICON_PICKER, nullptr));
    picker->done = new std::function<void(const std::string&)>(std::move(done));
    gtk_window_set_transient_for(GTK_WINDOW(picker), parent);
    gtk_window_present(GTK_WINDOW(picker));
}
