// The programs to pick from: the desktop's own entries, the children's
// first, searchable by name, kind and keyword; added by the button or by
// dragging one onto a slot. And a typed command line for a program that has
// no entry.
#include <memory>

#include "setup/core/i18n.h"
#include "setup/window/gtype.h"
#include "setup/window/pages.h"
#include "setup/window/widgets.h"

// One row of the list: a program, or the heading over a group.
G_BEGIN_DECLS
#define FH_TYPE_PROGRAM (fh_program_get_type())
G_DECLARE_FINAL_TYPE(FhProgram, fh_program, FH, PROGRAM, GObject)
G_END_DECLS

struct _FhProgram {
    GObject parent;
    // A copy owned by this row, held by pointer because GObject frees the struct without running
    // C++ destructors.
    editor::Installed* program;  // null for a heading
    int group;                   // 0: for children, 1: the others
    // Null for a heading, which is shown by its group's flag and not by its text.
    char* search;                // folded words a search matches
};

FH_DEFINE_TYPE(FhProgram, fh_program, G_TYPE_OBJECT)

static void fhProgramFinalize(GObject* object) {
    // Both releases accept null, so headings need no case of their own.
    FhProgram* self = FH_PROGRAM(object);
    delete self->program;
    g_free(self->search);
    G_OBJECT_CLASS(fh_program_parent_class)->finalize(object);
}
static void fh_program_class_init(FhProgramClass* klass) { G_OBJECT_CLASS(klass)->finalize = fhProgramFinalize; }
static void fh_program_init(FhProgram*) {}

// Headings and programs share one flat store. The filter and sorter turn it into grouped rows, and
// the selection works on the rows shown. Typing changes query and groupShown, then wakes the
// filter; adding goes out as a window action, and its result comes back through the state's
// "shelf-changed" signal.
struct _FhProgramsPage {
    GtkBox parent;
    FhState* state;
    GListStore* store;
    GtkSingleSelection* selection;
    // Null until the first searchChanged; null and empty both match every program.
    char* query;                  // folded
    bool groupShown[2];           // a group has rows matching the query
    // Empty while no typed command is waiting. A pointer for the same reason as the other C++
    // members: GObject constructs nothing.
    std::string* pendingCommand;  // typed in, added once it is on the shelf

    GtkWidget *searchEntry, *programList, *addButton, *commandEntry, *commandTitleEntry, *commandAddButton;
    GtkCustomFilter* filter;
    GtkCustomSorter* sorter;
};

FH_DEFINE_TYPE(FhProgramsPage, fh_programs_page, GTK_TYPE_BOX)

namespace {

// Decomposes characters, then folds case, so both ways of encoding an accented letter compare
// equal. "Café" becomes "cafe" plus a combining accent, which the query "cafe" finds; the query
// "café" does not find "Cafe".
std::string folded(const std::string& text) {
    gchar* normal = g_utf8_normalize(text.c_str(), -1, G_NORMALIZE_ALL);
    // Normalizing gives null for invalid UTF-8, and the result is then empty: as a query it
    // matches every program.
    gchar* fold = g_utf8_casefold(normal ? normal : "", -1);
    std::string out = fold;
    g_free(normal);
    g_free(fold);
    return out;
}

// The caller owns the returned reference and drops it once the store has taken its own.
FhProgram* programItem(const editor::Installed& p) {
    FhProgram* item = FH_PROGRAM(g_object_new(FH_TYPE_PROGRAM, nullptr));
    item->program = new editor::Installed(p);
    item->group = p.forChildren ? 0 : 1;
    // The newlines keep a match within one field: "Paint" followed by "Tool" is not found by
    // "ttool", and a one-line search field holds no newline.
    std::string words = p.name + "\n" + p.genericName + "\n" + p.id;
    for (const std::string& k : p.keywords) words += "\n" + k;
    item->search = g_strdup(folded(words).c_str());
    return item;
}

// Leaves program and search at the null GObject filled in, which is what marks a heading.
FhProgram* headingItem(int group) {
    FhProgram* item = FH_PROGRAM(g_object_new(FH_TYPE_PROGRAM, nullptr));
    item->group = group;
    return item;
}

// Call it for programs alone: a heading's search is null, and strstr can't take that once a query
// is set.
bool matches(FhProgramsPage* self, FhProgram* item) {
    return !self->query || !*self->query || strstr(item->search, self->query) != nullptr;
}

// A heading follows its group's flag, so groupShown has to be up to date before the filter runs.
gboolean filterItem(gpointer object, gpointer data) {
    FhProgramsPage* self = FH_PROGRAMS_PAGE(data);
    FhProgram* item = FH_PROGRAM(object);
    return item->program ? matches(self, item) : self->groupShown[item->group];
}

// Sorts by group, then the heading before its programs, then by name in the order of the locale.
// The list reads: heading 0, children's programs, heading 1, the others. Rows may therefore enter
// the store in any order.
int compareItems(gconstpointer a, gconstpointer b, gpointer) {
    FhProgram* x = FH_PROGRAM(const_cast<gpointer>(a));
    FhProgram* y = FH_PROGRAM(const_cast<gpointer>(b));
    if (x->group != y->group) return x->group - y->group;
    // Reached when at least one is a heading: the one with a program goes last, and two headings
    // of one group are equal.
    if (!x->program || !y->program) return x->program ? 1 : y->program ? -1 : 0;
    return g_utf8_collate(x->program->name.c_str(), y->program->name.c_str());
}

// Null when nothing or a heading is selected. The pointer is borrowed from the row and must not be
// kept beyond it.
const editor::Installed* selectedProgram(FhProgramsPage* self) {
    GObject* item = G_OBJECT(gtk_single_selection_get_selected_item(self->selection));
    return item ? FH_PROGRAM(item)->program : nullptr;
}

// Brings the add button in line with the shelf and the selection, so it has to run after a change
// to either. With 3 programs on the shelf the label names slot 4; on a full shelf it says why the
// button is off.
void refresh(FhProgramsPage* self) {
    editor::Editor& ed = fh_state_editor(self->state);
    const bool full = ed.count() >= editor::shelfPlaces;
    const std::string label =
        full ? std::string(_("The shelf is full: remove one first")) : printed(_("_Add to slot %d"), ed.count() + 1);
    gtk_button_set_label(GTK_BUTTON(self->addButton), label.c_str());
    gtk_widget_set_sensitive(self->addButton, !full && selectedProgram(self));
}

// Also called directly, by searchActivated and when the state is set, so it reads the entry itself
// instead of relying on the signal.
void searchChanged(GtkSearchEntry* entry, gpointer data) {
    FhProgramsPage* self = FH_PROGRAMS_PAGE(data);
    g_free(self->query);
    self->query = g_strdup(folded(gtk_editable_get_text(GTK_EDITABLE(entry))).c_str());
    self->groupShown[0] = self->groupShown[1] = false;
    // Walks the whole store, not the rows shown, because a program hidden by the last query may
    // match this one.
    const guint n = g_list_model_get_n_items(G_LIST_MODEL(self->store));
    for (guint i = 0; i < n; ++i) {
        FhProgram* item = FH_PROGRAM(g_list_model_get_item(G_LIST_MODEL(self->store), i));
        if (item->program && matches(self, item)) self->groupShown[item->group] = true;
        g_object_unref(item);
    }
    // Comes last, since filterItem reads both the query and the flags. DIFFERENT has each row
    // tested again, as the new text may show some rows and hide others.
    gtk_filter_changed(GTK_FILTER(self->filter), GTK_FILTER_CHANGE_DIFFERENT);
}

void addSelected(FhProgramsPage* self) {
    const editor::Installed* p = selectedProgram(self);
    if (!p) {
        fh_state_say(self->state, _("Choose a program in the list first."), true);
        return;
    }
    // A drop on the preview sends the slot it landed on; -1 here names none.
    gtk_widget_activate_action(GTK_WIDGET(self), "win.add-program", "(si)", p->id.c_str(), -1);
}

void addClicked(GtkButton*, gpointer data) { addSelected(FH_PROGRAMS_PAGE(data)); }

// Enter in the search chooses the first program shown and goes to the
// button that adds it.
void searchActivated(GtkSearchEntry* entry, gpointer data) {
    FhProgramsPage* self = FH_PROGRAMS_PAGE(data);
    // The entry's own change signal is delayed, so the rows could still be those of the previous
    // text.
    searchChanged(entry, data);
    GListModel* shown = G_LIST_MODEL(self->selection);
    // The first row is usually a heading: if "paint" matches one children's program, row 0 is "For
    // children" and row 1 gets selected. With no match there are no rows, and focus stays where it
    // is.
    const guint n = g_list_model_get_n_items(shown);
    for (guint i = 0; i < n; ++i) {
        FhProgram* item = FH_PROGRAM(g_list_model_get_item(shown, i));
        const bool program = item->program != nullptr;
        g_object_unref(item);
        if (!program) continue;
        // Selected before the focus moves, because a button that is insensitive for want of a
        // selection can't take focus.
        gtk_single_selection_set_selected(self->selection, i);
        gtk_widget_grab_focus(self->addButton);
        return;
    }
}

// Selects the row first, as addSelected reads the selection and not the position. The check keeps
// a heading from raising the "choose first" message.
void rowActivated(GtkListView*, guint position, gpointer data) {
    FhProgramsPage* self = FH_PROGRAMS_PAGE(data);
    gtk_single_selection_set_selected(self->selection, position);
    if (selectedProgram(self)) addSelected(self);
}

void selectionChanged(GtkSelectionModel*, guint, guint, gpointer data) {
    FhProgramsPage* self = FH_PROGRAMS_PAGE(data);
    // The selection already changes during init, before there is a state to refresh from.
    if (self->state) refresh(self);
}

// Leaves both entries filled after sending the command. shelfChanged clears them once the command
// is on the shelf, so a refused one can be corrected without typing it again.
void commandAdd(GtkWidget*, gpointer data) {
    FhProgramsPage* self = FH_PROGRAMS_PAGE(data);
    const std::string command = gtk_editable_get_text(GTK_EDITABLE(self->commandEntry));
    const std::string title = gtk_editable_get_text(GTK_EDITABLE(self->commandTitleEntry));
    if (command.empty() || title.empty()) {
        fh_state_say(self->state, _("Type both the command line and a title."), true);
        return;
    }
    *self->pendingCommand = command;
    // The pending command is stored before this call, because the shelf may change and signal
    // while the action is still running.
    gtk_widget_activate_action(GTK_WIDGET(self), "win.add-command", "(ss)", command.c_str(), title.c_str());
}

void shelfChanged(FhState* state, gboolean, gpointer data) {
    FhProgramsPage* self = FH_PROGRAMS_PAGE(data);
    if (!self->pendingCommand->empty()) {
        editor::Program typed;
        typed.commandLine = *self->pendingCommand;
        // Looks for the typed command among the shelf's programs, since this signal also comes for
        // unrelated changes. Until it is found the entries and the pending text stay.
        if (fh_state_editor(state).find(typed) >= 0) {
            gtk_editable_set_text(GTK_EDITABLE(self->commandEntry), "");
            gtk_editable_set_text(GTK_EDITABLE(self->commandTitleEntry), "");
            // Ends the wait, so later shelf changes leave newly typed text alone.
            self->pendingCommand->clear();
        }
    }
    refresh(self);
}

// Offers the program's id as a string, the type the preview's drop target accepts. Returning null
// for a heading stops the drag from starting.
GdkContentProvider* dragPrepare(GtkDragSource* source, double, double, gpointer) {
    GtkWidget* row = gtk_event_controller_get_widget(GTK_EVENT_CONTROLLER(source));
    // Looked up when the drag starts, because the row widget and its drag source are reused for
    // other programs.
    auto* item = static_cast<FhProgram*>(g_object_get_data(G_OBJECT(row), "program"));
    if (!item || !item->program) return nullptr;
    return gdk_content_provider_new_typed(G_TYPE_STRING, item->program->id.c_str());
}

void dragBegin(GtkDragSource* source, GdkDrag*, gpointer) {
    GtkWidget* row = gtk_event_controller_get_widget(GTK_EVENT_CONTROLLER(source));
    GdkPaintable* paintable = gtk_widget_paintable_new(row);
    // The drag source holds the picture from here, so the local reference is dropped below. The
    // hotspot 0, 0 puts the picture's top left corner at the pointer.
    gtk_drag_source_set_icon(source, paintable, 0, 0);
    g_object_unref(paintable);
}

// A row: the heading over a group, or icon, name and what it is.
void setupRow(GtkSignalListItemFactory*, GtkListItem* li, gpointer) {
    // Every row gets the widgets of both kinds, and bindRow shows the fitting ones. It reaches
    // them as siblings in the order icon, text, door, heading, so a new child has to be added
    // there as well.
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
    gtk_widget_set_margin_top(box, 3);
    gtk_widget_set_margin_bottom(box, 3);
    GtkWidget* icon = gtk_image_new();
    gtk_image_set_pixel_size(GTK_IMAGE(icon), 32);
    gtk_box_append(GTK_BOX(box), icon);
    GtkWidget* text = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    // Takes the spare width and so pushes the door mark to the far end of the row.
    gtk_widget_set_hexpand(text, TRUE);
    for (int i = 0; i < 2; ++i) {
        GtkWidget* label = gtk_label_new("");
        gtk_label_set_xalign(GTK_LABEL(label), 0);
        gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
        gtk_widget_add_css_class(label, i == 0 ? "heading" : "dim-label");
        gtk_box_append(GTK_BOX(text), label);
    }
    gtk_box_append(GTK_BOX(box), text);
    GtkWidget* door = gtk_label_new(_("a way out of the room"));
    gtk_widget_add_css_class(door, "door-mark");
    gtk_box_append(GTK_BOX(box), door);
    GtkWidget* heading = gtk_label_new("");
    gtk_label_set_xalign(GTK_LABEL(heading), 0);
    gtk_widget_add_css_class(heading, "title-4");
    gtk_widget_set_margin_top(heading, 6);
    gtk_box_append(GTK_BOX(box), heading);
    GtkDragSource* drag = gtk_drag_source_new();
    gtk_drag_source_set_actions(drag, GDK_ACTION_COPY);
    g_signal_connect(drag, "prepare", G_CALLBACK(dragPrepare), nullptr);
    g_signal_connect(drag, "drag-begin", G_CALLBACK(dragBegin), nullptr);
    // The row takes ownership of the drag source, so it is not released here.
    gtk_widget_add_controller(box, GTK_EVENT_CONTROLLER(drag));
    gtk_list_item_set_child(li, box);
}

// Rows are recycled, so visibility is set for both kinds each time: a row that was a heading has
// to get its icon and text back.
void bindRow(GtkSignalListItemFactory*, GtkListItem* li, gpointer) {
    FhProgram* item = FH_PROGRAM(gtk_list_item_get_item(li));
    GtkWidget* box = gtk_list_item_get_child(li);
    GtkWidget* icon = gtk_widget_get_first_child(box);
    GtkWidget* text = gtk_widget_get_next_sibling(icon);
    GtkWidget* door = gtk_widget_get_next_sibling(text);
    GtkWidget* heading = gtk_widget_get_next_sibling(door);
    const editor::Installed* p = item->program;
    // A plain pointer without a reference, for dragPrepare; the next bind overwrites it.
    g_object_set_data(G_OBJECT(box), "program", item);
    // Keeps headings from being clicked or stepped onto as if they were programs.
    gtk_list_item_set_selectable(li, p != nullptr);
    gtk_list_item_set_activatable(li, p != nullptr);
    gtk_widget_set_visible(icon, p != nullptr);
    gtk_widget_set_visible(text, p != nullptr);
    gtk_widget_set_visible(door, p && p->opensDoors);
    gtk_widget_set_visible(heading, p == nullptr);
    if (!p) {
        gtk_label_set_text(GTK_LABEL(heading), item->group == 0 ? _("For children") : _("Other programs"));
        setAccessibleLabel(box, gtk_label_get_text(GTK_LABEL(heading)));
        return;
    }
    // An icon is given in one of three ways: not at all, which gets a generic picture, as a file
    // path starting with a slash, or as a name in the icon theme.
    if (p->iconName.empty())
        gtk_image_set_from_icon_name(GTK_IMAGE(icon), "application-x-executable");
    else if (p->iconName[0] == '/')
        gtk_image_set_from_file(GTK_IMAGE(icon), p->iconName.c_str());
    else
        gtk_image_set_from_icon_name(GTK_IMAGE(icon), p->iconName.c_str());
    gtk_label_set_text(GTK_LABEL(gtk_widget_get_first_child(text)), p->name.c_str());
    // Without a generic name the second line shows the command, so it is not left blank.
    gtk_label_set_text(GTK_LABEL(gtk_widget_get_last_child(text)),
                       p->genericName.empty() ? p->command.c_str() : p->genericName.c_str());
    gtk_widget_set_tooltip_text(box, p->command.c_str());
    // A tooltip from an earlier program may stay on the door mark, which is hidden in that case.
    if (p->opensDoors)
        gtk_widget_set_tooltip_text(
            door, printed(_("It is %s: it can take a child out of the room."), p->door.c_str()).c_str());
    // The label set on the box speaks for the whole row, so the warning has to be part of it.
    const std::string spoken = p->opensDoors ? p->name + ", " + _("a way out of the room") : p->name;
    setAccessibleLabel(box, spoken.c_str());
}

// Dispose can run more than once, and g_clear_object nulls the state so the second run skips this
// block. Disconnecting comes first because the state may outlive the page.
void fhProgramsPageDispose(GObject* object) {
    FhProgramsPage* self = FH_PROGRAMS_PAGE(object);
    if (self->state) {
        g_signal_handlers_disconnect_by_data(self->state, self);
        g_clear_object(&self->state);
    }
    G_OBJECT_CLASS(fh_programs_page_parent_class)->dispose(object);
}

// The query and pending text wait until here, since the filter and handlers may still read them
// while the page is being taken apart.
void fhProgramsPageFinalize(GObject* object) {
    FhProgramsPage* self = FH_PROGRAMS_PAGE(object);
    g_free(self->query);
    delete self->pendingCommand;
    G_OBJECT_CLASS(fh_programs_page_parent_class)->finalize(object);
}

}  // namespace

static void fh_programs_page_class_init(FhProgramsPageClass* klass) {
    G_OBJECT_CLASS(klass)->dispose = fhProgramsPageDispose;
    G_OBJECT_CLASS(klass)->finalize = fhProgramsPageFinalize;
    GtkWidgetClass* w = GTK_WIDGET_CLASS(klass);
    gtk_widget_class_set_template_from_resource(w, "/org/funhaven/Setup/programs_page.ui");
#define BIND(name) gtk_widget_class_bind_template_child(w, FhProgramsPage, name)
    BIND(searchEntry);
    BIND(programList);
    BIND(addButton);
    BIND(commandEntry);
    BIND(commandTitleEntry);
    BIND(commandAddButton);
    BIND(store);
    BIND(filter);
    BIND(sorter);
    BIND(selection);
#undef BIND
// Registers each callback under its function name, which is how the template refers to it.
#define CALLBACK(name) gtk_widget_class_bind_template_callback(w, name)
    CALLBACK(searchChanged);
    CALLBACK(searchActivated);
    CALLBACK(rowActivated);
    CALLBACK(selectionChanged);
    CALLBACK(addClicked);
    CALLBACK(commandAdd);
    CALLBACK(setupRow);
    CALLBACK(bindRow);
#undef CALLBACK
    // Registers the row type before a template is built, so that a type name in it can be resolved
    // even though no row exists yet.
    g_type_ensure(FH_TYPE_PROGRAM);
}

static void fh_programs_page_init(FhProgramsPage* self) {
    gtk_widget_init_template(GTK_WIDGET(self));
    // Made here because shelfChanged reads it without a null check.
    self->pendingCommand = new std::string;
    self->groupShown[0] = self->groupShown[1] = true;
    setAccessibleLabel(self->searchEntry, _("Search the installed programs"));
    setAccessibleLabel(self->programList, _("Installed programs"));
    setAccessibleLabel(self->commandEntry, _("Command line of a program not in the list"));
    setAccessibleLabel(self->commandTitleEntry, _("Title of that program"));
    setAccessibleLabel(self->commandAddButton, _("Add this command line to the shelf"));
    // The filter gets the page as its data, for the query and the flags; the sorter compares rows
    // alone and needs none.
    gtk_custom_filter_set_filter_func(self->filter, filterItem, self, nullptr);
    gtk_custom_sorter_set_sort_func(self->sorter, compareItems, nullptr, nullptr);
    // Nothing chosen until the parent chooses.
    gtk_single_selection_set_selected(self->selection, GTK_INVALID_LIST_POSITION);
}

// Meant for one call per page: it appends the headings and programs to the store without clearing
// it.
void fh_programs_page_set_state(FhProgramsPage* self, FhState* state) {
    self->state = FH_STATE(g_object_ref(state));
    // Keeps the command button insensitive while the shelf is full, and applies the present value
    // at once. The other add button is handled by refresh, as it depends on the selection too.
    g_object_bind_property(state, "full", self->commandAddButton, "sensitive",
                           static_cast<GBindingFlags>(G_BINDING_SYNC_CREATE | G_BINDING_INVERT_BOOLEAN));
    g_signal_connect(state, "shelf-changed", G_CALLBACK(shelfChanged), self);
    // Both headings go in whether or not their group has programs; the filter hides an empty
    // group's heading.
    for (int group = 0; group < 2; ++group) {
        FhProgram* heading = headingItem(group);
        g_list_store_append(self->store, heading);
        // The store holds its own reference, so the one from creation is given back.
        g_object_unref(heading);
    }
    for (const editor::Installed& p : fh_state_editor(state).installed()) {
        FhProgram* item = programItem(p);
        g_list_store_append(self->store, item);
        g_object_unref(item);
    }
    // Works out the group flags now that the programs are in the store; until here both were
    // simply true.
    searchChanged(GTK_SEARCH_ENTRY(self->searchEntry), self);
    refresh(self);
}

void fh_programs_page_focus_search(FhProgramsPage* self) { gtk_widget_grab_focus(self->searchEntry); }
