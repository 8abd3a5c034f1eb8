// The setup window: the room on the left, the pages on the right, Save in
// the header bar. The window owns the editor state and the actions on it.
#include "setup/window/setup_window.h"
#include "setup/window/gtype.h"

#include <cstdio>
#include <memory>

#include "setup/core/failure.h"
#include "setup/core/i18n.h"
#include "setup/window/pages.h"
#include "setup/window/preview.h"
#include "setup/window/state.h"
#include "setup/window/widgets.h"

// The compiled-in resources (glib-compile-resources).
extern "C" GResource* setup_get_resource();

// Runs a GTK application whose window lets a parent edit a shelf through actions on one shared
// FhState. runSetupWindow starts the application, activate gets the window from setupWindowNew,
// and the preview and the pages are handed the same state once the shelf is open. An action that
// edits calls the editor behind that state, puts the outcome in the status line and calls
// fh_state_changed; property bindings and the shelf-changed signal then bring the window up to
// date. Closing the window and choosing another child both go through whenLeft, which asks first
// while changes are unsaved.
G_BEGIN_DECLS
#define FH_TYPE_SETUP_WINDOW (fh_setup_window_get_type())
G_DECLARE_FINAL_TYPE(FhSetupWindow, fh_setup_window, FH, SETUP_WINDOW, GtkApplicationWindow)
G_END_DECLS

struct _FhSetupWindow {
    GtkApplicationWindow parent;
    FhState* state;
    // Set once the parent has agreed to leave, so that the second close request goes through
    // without asking again. GObject zeroes the instance, so it starts false.
    bool closing;
    // A pointer, because GObject allocates this struct as zeroed memory and runs no C++
    // constructors. It is made in init and deleted in dispose. Entry i belongs to row i of
    // childChooser.
    std::vector<editor::ChildShelf>* children;

    GtkWidget *titleLabel, *subtitle, *childBox, *childChooser, *saveButton, *preview, *noticeLabel, *noticeButton,
        *statusLabel, *pages, *slotPage, *programsPage, *shelfPage, *timePage, *slotScroll, *shelfScroll, *timeScroll;
};

FH_DEFINE_TYPE(FhSetupWindow, fh_setup_window, GTK_TYPE_APPLICATION_WINDOW)

namespace {

// Both helpers need self->state, which init creates and dispose clears.
editor::Editor& ed(FhSetupWindow* self) { return fh_state_editor(self->state); }
void say(FhSetupWindow* self, const std::string& text, bool error = false) { fh_state_say(self->state, text, error); }

// The window's title names the child whose shelf is shown.
gboolean titleOf(GBinding*, const GValue* from, GValue* to, gpointer) {
    // With no child, or an empty name, the title is the plain one; that is the case when the
    // window is opened without children. g_value_set_string copies the text, so the temporary
    // string may go at the end of the statement.
    const char* child = g_value_get_string(from);
    g_value_set_string(
        to, child && *child ? printed(_("Shelf of %s — Funhaven setup"), child).c_str() : _("Funhaven setup"));
    return TRUE;
}

// Under the title: the shelf's folder, and whether it is saved.
char* subtitleOf(GObject*, const char* folder, gboolean unsaved, gpointer) {
    // Folder "Shelf" gives "Shelf" when saved and "Shelf · not saved" otherwise; a null folder
    // counts as empty. The caller of the closure frees the string returned, hence the g_strdup.
    const std::string sub = std::string(folder ? folder : "") + (unsaved ? std::string(" · ") + _("not saved") : "");
    return g_strdup(sub.c_str());
}

gboolean errorClasses(GBinding*, const GValue* from, GValue* to, gpointer) {
    static const char* const error[] = {"message-error", nullptr};
    g_value_set_boxed(to, g_value_get_boolean(from) ? error : nullptr);
    return TRUE;
}

// Ties an action's enabled flag to a boolean property of the state, so menus, buttons and
// shortcuts for it follow without further code. The action must already be in the window's map,
// which init sees to; the flags given are added to the first sync.
void bindAction(FhSetupWindow* self, const char* name, const char* property, GBindingFlags flags = {}) {
    GAction* action = g_action_map_lookup_action(G_ACTION_MAP(self), name);
    g_object_bind_property(self->state, property, action, "enabled",
                           static_cast<GBindingFlags>(G_BINDING_SYNC_CREATE | flags));
}

// What the state shows without asking: the title, the actions that can be
// taken, the status line.
void bindState(FhSetupWindow* self) {
    g_object_bind_property_full(self->state, "child", self, "title", G_BINDING_SYNC_CREATE, titleOf, nullptr, nullptr,
                                nullptr);
    // The order of the parameters is the order of subtitleOf's arguments after its first, which is
    // the state itself. A null inner expression means the property is read from the object given
    // to gtk_expression_bind.
    GtkExpression* params[] = {gtk_property_expression_new(FH_TYPE_STATE, nullptr, "folder"),
                               gtk_property_expression_new(FH_TYPE_STATE, nullptr, "unsaved")};
    GtkExpression* subtitle =
        gtk_cclosure_expression_new(G_TYPE_STRING, nullptr, 2, params, G_CALLBACK(subtitleOf), nullptr, nullptr);
    // gtk_expression_bind takes over the expression, and that one took over its parameters, so
    // nothing is unreferenced here. The label is worked out again when either folder or unsaved
    // changes.
    gtk_expression_bind(subtitle, self->subtitle, "label", self->state);
    bindAction(self, "save", "unsaved");
    bindAction(self, "remove", "selected-filled");
    // Inverted: adding is possible as long as the shelf is not full.
    bindAction(self, "add-program", "full", G_BINDING_INVERT_BOOLEAN);
    bindAction(self, "add-command", "full", G_BINDING_INVERT_BOOLEAN);
    g_object_bind_property(self->state, "status", self->statusLabel, "label", G_BINDING_SYNC_CREATE);
    g_object_bind_property(self->state, "status", self->statusLabel, "tooltip-text", G_BINDING_SYNC_CREATE);
    g_object_bind_property_full(self->state, "status-error", self->statusLabel, "css-classes", G_BINDING_SYNC_CREATE,
                                errorClasses, nullptr, nullptr, nullptr);
}

// Without a way out the notice says so and adds the number of problems if there are any. With one,
// a single problem is quoted in full, while three give the number and the first. When there is a
// way out and no problem the notice stays empty, and that hides both the label and its button.
void showNotice(FhSetupWindow* self) {
    editor::Editor& e = ed(self);
    // The line under the room points at what needs a grown-up's eye.
    const bool wayOut = e.hasWayOut();
    const std::vector<std::string> found = e.problems();
    std::string notice;
    if (!wayOut)
        notice = found.empty()
                     ? _("This shelf has no grown-ups' way out.")
                     : printed(ngettext("This shelf has no grown-ups' way out, and %d problem.",
                                        "This shelf has no grown-ups' way out, and %d problems.", found.size()),
                               static_cast<int>(found.size()));
    else if (found.size() == 1)
        notice = printed(_("This shelf has a problem: %s"), found[0].c_str());
    else if (!found.empty())
        notice =
            printed(_("This shelf has %d problems; the first: %s"), static_cast<int>(found.size()), found[0].c_str());
    gtk_label_set_text(GTK_LABEL(self->noticeLabel), notice.c_str());
    gtk_widget_set_visible(self->noticeLabel, !notice.empty());
    gtk_widget_set_visible(self->noticeButton, !notice.empty());
    gtk_button_set_label(GTK_BUTTON(self->noticeButton), found.empty() ? _("_View…") : _("_View all…"));
}

void shelfChanged(FhState*, gboolean, gpointer data) { showNotice(FH_SETUP_WINDOW(data)); }

// A name that is not slot, programs or shelf falls through to the time page. gtk_notebook_page_num
// looks for the notebook's own child, so three of the pages are named by their scroll widget and
// not by the page inside it.
void showPage(FhSetupWindow* self, const std::string& name) {
    GtkWidget* page = name == "slot"       ? self->slotScroll
                      : name == "programs" ? self->programsPage
                      : name == "shelf"    ? self->shelfScroll
                                           : self->timeScroll;
    gtk_notebook_set_current_page(GTK_NOTEBOOK(self->pages), gtk_notebook_page_num(GTK_NOTEBOOK(self->pages), page));
}

std::string childLabel(const editor::ChildShelf& c) {
    return c.hasShelf ? c.login : printed(_("%s (no shelf yet)"), c.login.c_str());
}

// A child's first Save makes its shelf: the chooser stops saying there is none.
void markShelfMade(FhSetupWindow* self) {
    // Row i of the chooser stands for children[i], so the index found here serves for both. Only
    // the entry of the child now shown, and only while it is still marked as having no shelf, is
    // changed; on later saves the loop does nothing.
    for (size_t i = 0; i < self->children->size(); ++i) {
        editor::ChildShelf& c = (*self->children)[i];
        if (c.hasShelf || c.login != fh_state_child(self->state)) continue;
        c.hasShelf = true;
        GListModel* model = gtk_drop_down_get_model(GTK_DROP_DOWN(self->childChooser));
        if (!GTK_IS_STRING_LIST(model)) return;
        const char* label[] = {c.login.c_str(), nullptr};
        // A string list cannot change a row in place, so the row is replaced: one removed, one put
        // in. Replacing the selected row can move the selection, so the next line sets it again.
        gtk_string_list_splice(GTK_STRING_LIST(model), static_cast<guint>(i), 1, label);
        gtk_drop_down_set_selected(GTK_DROP_DOWN(self->childChooser), static_cast<guint>(i));
    }
}

// What the parent is told on opening a child's shelf.
std::string shelfOfWords(const editor::ChildShelf& c) {
    return c.hasShelf ? printed(_("This is the shelf of %s."), c.login.c_str())
                      : printed(_("%s has no shelf yet: Save makes it in %s."), c.login.c_str(), c.folder.c_str());
}

// An empty Result means success, here as for the other editor calls. Names that could not be
// spoken do not make the save fail: they are reported, and the status line shows the message as an
// error although the shelf is saved. The return value tells whenLeft whether the shelf may be
// left.
bool save(FhSetupWindow* self) {
    std::string unspoken;
    const editor::Result r = ed(self).save(&unspoken);
    // The names come separated by line breaks. The report gets them all, the status line only the
    // first: "Ada\nBen" shows "Ada". With no line break, find returns npos and substr takes the
    // whole text.
    if (!unspoken.empty()) qfsetup::report("names not spoken: " + unspoken);
    if (r.empty()) {
        say(self,
            unspoken.empty() ? std::string(_("Saved. The room shows this shelf the next time it starts."))
                             : printed(_("Saved, but a name could not be spoken: %s"),
                                       unspoken.substr(0, unspoken.find('\n')).c_str()),
            !unspoken.empty());
    } else {
        say(self, printed(_("Not saved: %s"), r.c_str()), true);
        qfsetup::report("the shelf was not saved: " + r);
        askQuestion(GTK_WINDOW(self), _("The shelf was not saved"), r, {{0, _("_Close"), nullptr}}, 0, nullptr);
    }
    if (r.empty()) markShelfMade(self);
    // Sent after a failed save too. The flag is false here and for the switches of the shelf page,
    // and true where slots or the whole shelf have changed.
    fh_state_changed(self->state, false);
    return r.empty();
}

// Runs then once the shelf may be left: saved, or its changes given up, as
// the parent answers; not at all when the parent cancels.
void whenLeft(FhSetupWindow* self, const std::string& heading, std::function<void()> then) {
    // With nothing unsaved, then runs at once, before this function returns; otherwise it runs
    // later, from the answer. Callers must be ready for both.
    if (!ed(self).unsaved()) {
        then();
        return;
    }
    enum { discard = 1, keep = 2 };
    // The answer comes after this function has returned, so the window is kept alive until then.
    // The callback gives the reference back whatever the answer.
    g_object_ref(self);
    askQuestion(GTK_WINDOW(self), heading, _("If you go on without saving, the shelf stays as it was."),
                {{discard, _("_Don't save"), "destructive-action"},
                 {-1, _("_Cancel"), nullptr},
                 {keep, _("_Save"), "suggested-action"}},
                keep, [self, then = std::move(then)](int answer) {
                    // If the parent chose to save and the save fails, then does not run and the
                    // parent stays on the shelf; save has already shown the reason. Cancel, -1,
                    // matches neither case.
                    if (answer == discard || (answer == keep && save(self))) then();
                    g_object_unref(self);
                });
}

void actSave(GSimpleAction*, GVariant*, gpointer data) { save(FH_SETUP_WINDOW(data)); }

void addProgram(FhSetupWindow* self, const editor::Program& program, int index) {
    // A negative index means no slot was asked for and is passed on as editor::shelfPlaces. The
    // editor reports the slot it used in placed, which may not be the one asked for, so the
    // message and the new selection go by placed.
    int placed = -1;
    const editor::Result r = ed(self).add(program, index < 0 ? editor::shelfPlaces : index, &placed);
    if (!r.empty()) {
        say(self, r, true);
        return;
    }
    const std::optional<editor::PlaceView> view = ed(self).place(placed);
    say(self, printed(_("%s is now in %s."), view ? view->title.c_str() : "", slotName(placed).c_str()));
    fh_state_select(self->state, placed);
    fh_state_changed(self->state, true);
}

// A program already on the shelf goes on again only when the parent says so.
void addAsked(FhSetupWindow* self, const editor::Program& program, int index, const std::string& name) {
    // A negative answer means the program is not on the shelf and can be added without asking.
    const int existing = ed(self).find(program);
    if (existing < 0) {
        addProgram(self, program, index);
        return;
    }
    enum { again = 1 };
    // Held until the question is answered, as in whenLeft. The callback takes copies of program
    // and index, since the caller's own are gone by then.
    g_object_ref(self);
    askQuestion(GTK_WINDOW(self), printed(_("%s is already on the shelf"), name.c_str()),
                printed(_("It is in %s. Put it on the shelf a second time?"), slotName(existing).c_str()),
                {{-1, _("_Cancel"), nullptr}, {again, _("_Add it again"), nullptr}}, -1,
                [self, program, index, existing](int answer) {
                    if (answer == again)
                        addProgram(self, program, index);
                    else
                        say(self, printed(_("Nothing added: it is already in %s."), slotName(existing).c_str()));
                    g_object_unref(self);
                });
}

void actAddProgram(GSimpleAction*, GVariant* parameter, gpointer data) {
    FhSetupWindow* self = FH_SETUP_WINDOW(data);
    const char* id = nullptr;
    int index = -1;
    // The format must agree with the "(si)" in windowActions. The & borrows the string from
    // parameter, so id is not freed and must not outlive it. An index of -1 asks for no particular
    // slot.
    g_variant_get(parameter, "(&si)", &id, &index);
    editor::Program program;
    program.desktopId = id;
    // The id stands in as the name in messages when no installed program has it.
    std::string name = id;
    for (const editor::Installed& p : ed(self).installed())
        if (p.id == name) name = p.name;
    addAsked(self, program, index, name);
}

void actAddCommand(GSimpleAction*, GVariant* parameter, gpointer data) {
    const char *command = nullptr, *title = nullptr;
    g_variant_get(parameter, "(&s&s)", &command, &title);
    editor::Program program;
    program.commandLine = command;
    program.title = title;
    // A typed command comes without a slot, hence -1; its title serves as the name in the
    // question.
    addAsked(FH_SETUP_WINDOW(data), program, -1, title);
}

void actRemove(GSimpleAction*, GVariant*, gpointer data) {
    FhSetupWindow* self = FH_SETUP_WINDOW(data);
    const int index = fh_state_selected(self->state);
    // This check is what allows place(index) to be used without testing it on the next line. The
    // action's enabled flag follows the same property, but the handler does not lean on that.
    if (!fh_state_selected_filled(self->state)) return;
    // Taken before the removal, because afterwards the slot no longer has a title to put in the
    // message.
    const std::string title = ed(self).place(index)->title;
    const editor::Result r = ed(self).remove(index);
    if (r.empty())
        say(self, printed(_("Removed %s from %s."), title.c_str(), slotName(index).c_str()));
    else
        say(self, r, true);
    fh_state_changed(self->state, true);
    // The same slot stays selected, now empty, so the parent can fill it again.
    fh_state_select(self->state, index);
}

void actMove(GSimpleAction*, GVariant* parameter, gpointer data) {
    FhSetupWindow* self = FH_SETUP_WINDOW(data);
    if (!fh_state_selected_filled(self->state)) return;
    const int from = fh_state_selected(self->state);
    // Starts as the present slot, so a move that leaves placed alone says nothing. The selection
    // goes along with the program: from slot 2 to 3, slot 3 is selected afterwards.
    int placed = from;
    const editor::Result r = ed(self).move(from, g_variant_get_int32(parameter), &placed);
    if (!r.empty())
        say(self, r, true);
    else if (placed != from)
        say(self, printed(_("Moved to %s."), slotName(placed).c_str()));
    fh_state_select(self->state, placed);
    fh_state_changed(self->state, true);
}

void actSearch(GSimpleAction*, GVariant*, gpointer data) {
    FhSetupWindow* self = FH_SETUP_WINDOW(data);
    showPage(self, "programs");
    fh_programs_page_focus_search(FH_PROGRAMS_PAGE(self->programsPage));
}

void actEditSlot(GSimpleAction*, GVariant*, gpointer data) {
    FhSetupWindow* self = FH_SETUP_WINDOW(data);
    showPage(self, "slot");
    fh_slot_page_focus_title(FH_SLOT_PAGE(self->slotPage));
}

void actShowRoom(GSimpleAction*, GVariant*, gpointer data) { gtk_widget_grab_focus(FH_SETUP_WINDOW(data)->preview); }

void actSelectSlot(GSimpleAction*, GVariant* parameter, gpointer data) {
    fh_state_select(FH_SETUP_WINDOW(data)->state, g_variant_get_int32(parameter));
}

void actShowPage(GSimpleAction*, GVariant* parameter, gpointer data) {
    showPage(FH_SETUP_WINDOW(data), g_variant_get_string(parameter, nullptr));
}

void actShowProblems(GSimpleAction*, GVariant*, gpointer data) {
    FhSetupWindow* self = FH_SETUP_WINDOW(data);
    showPage(self, "shelf");
    fh_shelf_page_focus(FH_SHELF_PAGE(self->shelfPage));
}

void actClose(GSimpleAction*, GVariant*, gpointer data) { gtk_window_close(GTK_WINDOW(data)); }

gboolean closeRequest(GtkWindow* window) {
    FhSetupWindow* self = FH_SETUP_WINDOW(window);
    // Closing with unsaved changes takes two passes. The first asks and returns TRUE, which stops
    // the close. Once the parent agrees, the callback sets closing and closes again, and that pass
    // ends here. Without the flag, "Don't save" would ask for ever, as the changes are still
    // unsaved.
    if (self->closing || !ed(self).unsaved()) {
        // Done only when the window really closes, not when the parent is merely asked.
        fh_slot_page_stop_hearing(FH_SLOT_PAGE(self->slotPage));
        return GTK_WINDOW_CLASS(fh_setup_window_parent_class)->close_request(window);
    }
    whenLeft(self, _("Save the changes to the shelf before closing?"), [self] {
        self->closing = true;
        gtk_window_close(GTK_WINDOW(self));
    });
    return TRUE;
}

editor::Result openShelf(FhSetupWindow* self, const std::string& folder, const std::string& child) {
    // The editor comes first: if the folder cannot be opened, the child's name and the selection
    // stay as they were and the reason goes back to the caller. Slot -1 means none selected, as
    // the old selection means nothing on the new shelf.
    const editor::Result r = ed(self).open(folder);
    if (!r.empty()) return r;
    fh_state_set_child(self->state, child);
    fh_state_select(self->state, -1);
    fh_state_changed(self->state, true);
    return "";
}

// The chooser names the child whose shelf is shown.
void showChosenChild(FhSetupWindow* self) {
    for (size_t i = 0; i < self->children->size(); ++i)
        if ((*self->children)[i].login == fh_state_child(self->state))
            gtk_drop_down_set_selected(GTK_DROP_DOWN(self->childChooser), static_cast<guint>(i));
}

void childChosen(GObject*, GParamSpec*, gpointer data) {
    FhSetupWindow* self = FH_SETUP_WINDOW(data);
    const guint chosen = gtk_drop_down_get_selected(GTK_DROP_DOWN(self->childChooser));
    // Covers the invalid position GTK gives when no row is selected, and the time while
    // setupWindowNew fills the chooser and children is still empty.
    if (chosen >= self->children->size()) return;
    // A copy, because the callback below may run long after this function has returned.
    const editor::ChildShelf shelf = (*self->children)[chosen];
    // Ends the round trip: showChosenChild sets the chooser, which can call this handler again,
    // and by then the row agrees with the state. Without it, putting the chooser back would raise
    // the question anew.
    if (shelf.login == fh_state_child(self->state)) return;
    whenLeft(self, printed(_("Save the changes to the shelf of %s first?"), fh_state_child(self->state).c_str()),
             [self, shelf] {
                 const editor::Result r = openShelf(self, shelf.folder, shelf.login);
                 if (r.empty())
                     say(self, shelfOfWords(shelf));
                 else
                     say(self, r, true);
                 // After a successful open this confirms the new child; after a failed one the
                 // state still names the old child, and the chooser goes back to it.
                 showChosenChild(self);
             });
    // Until the parent answers (or after Cancel), the shelf shown is the old one.
    showChosenChild(self);
}

void fhSetupWindowDispose(GObject* object) {
    FhSetupWindow* self = FH_SETUP_WINDOW(object);
    // The pages hold references to the state too, so it can outlive the window's own; the handler
    // must go before the window does. GObject may run dispose more than once, so each pointer is
    // cleared and a second run finds nothing to do.
    if (self->state) g_signal_handlers_disconnect_by_data(self->state, self);
    g_clear_object(&self->state);
    delete self->children;
    self->children = nullptr;
    G_OBJECT_CLASS(fh_setup_window_parent_class)->dispose(object);
}

// The third column is the type of the parameter and must match what the handler reads from it: "i"
// for g_variant_get_int32, "(si)" for a string and a number. A null there means the action takes
// none.
const GActionEntry windowActions[] = {
    {"save", actSave, nullptr, nullptr, nullptr, {}},
    {"add-program", actAddProgram, "(si)", nullptr, nullptr, {}},
    {"add-command", actAddCommand, "(ss)", nullptr, nullptr, {}},
    {"remove", actRemove, nullptr, nullptr, nullptr, {}},
    {"move", actMove, "i", nullptr, nullptr, {}},
    {"search", actSearch, nullptr, nullptr, nullptr, {}},
    {"edit-slot", actEditSlot, nullptr, nullptr, nullptr, {}},
    {"show-room", actShowRoom, nullptr, nullptr, nullptr, {}},
    {"select-slot", actSelectSlot, "i", nullptr, nullptr, {}},
    {"show-page", actShowPage, "s", nullptr, nullptr, {}},
    {"show-problems", actShowProblems, nullptr, nullptr, nullptr, {}},
    {"close", actClose, nullptr, nullptr, nullptr, {}},
};

}  // namespace

static void fh_setup_window_class_init(FhSetupWindowClass* klass) {
    G_OBJECT_CLASS(klass)->dispose = fhSetupWindowDispose;
    GTK_WINDOW_CLASS(klass)->close_request = closeRequest;
    GtkWidgetClass* w = GTK_WIDGET_CLASS(klass);
    gtk_widget_class_set_template_from_resource(w, "/org/funhaven/Setup/window.ui");
// The field's name is also the id looked up in window.ui, so renaming one means renaming the
// other.
#define BIND(name) gtk_widget_class_bind_template_child(w, FhSetupWindow, name)
    BIND(titleLabel);
    BIND(subtitle);
    BIND(childBox);
    BIND(childChooser);
    BIND(saveButton);
    BIND(preview);
    BIND(noticeLabel);
    BIND(noticeButton);
    BIND(statusLabel);
    BIND(pages);
    BIND(slotPage);
    BIND(programsPage);
    BIND(shelfPage);
    BIND(timePage);
    BIND(slotScroll);
    BIND(shelfScroll);
    BIND(timeScroll);
#undef BIND
    gtk_widget_class_bind_template_callback(w, childChosen);
}

static void fh_setup_window_init(FhSetupWindow* self) {
    // Builds the children from window.ui. Their types must be registered by then, which is why
    // setupWindowNew calls ensureWindowTypes before it creates the window.
    gtk_widget_init_template(GTK_WIDGET(self));
    // Made here, so that setupWindowNew can use the editor as soon as the object exists.
    self->state = fh_state_new();
    self->children = new std::vector<editor::ChildShelf>;
    g_action_map_add_action_entries(G_ACTION_MAP(self), windowActions, G_N_ELEMENTS(windowActions), self);
}

// Called from startup and from setupWindowNew, since a window may also be made without that
// startup handler; only the first call does the work. The resources hold the templates, and
// g_type_ensure registers the types that a template names only as text.
void ensureWindowTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    g_resources_register(setup_get_resource());
    g_type_ensure(FH_TYPE_PREVIEW);
    g_type_ensure(FH_TYPE_SLOT_PAGE);
    g_type_ensure(FH_TYPE_PROGRAMS_PAGE);
    g_type_ensure(FH_TYPE_SHELF_PAGE);
    g_type_ensure(FH_TYPE_TIME_PAGE);
}

GtkWindow* setupWindowNew(GtkApplication* app, const std::string& folder,
                          const std::vector<editor::ChildShelf>& children, std::string* error) {
    ensureWindowTypes();
    // The first shown: the child whose shelf folder is, else the first child.
    std::string open = folder, child;
    for (const editor::ChildShelf& c : children)
        if (c.folder == folder) child = c.login;
    // An empty child means that no child has the given folder. With Ada on A and Ben on B, folder
    // B shows Ben, while folder C shows Ada on A. Without children, folder itself is opened and
    // child stays empty.
    if (!children.empty() && child.empty()) {
        open = children[0].folder;
        child = children[0].login;
    }
    FhSetupWindow* self = FH_SETUP_WINDOW(g_object_new(FH_TYPE_SETUP_WINDOW, "application", app, nullptr));
    const editor::Result r = ed(self).open(open);
    if (!r.empty()) {
        if (error) *error = r;
        // GTK holds its own reference to a toplevel window, so a window that is never shown still
        // has to be destroyed.
        gtk_window_destroy(GTK_WINDOW(self));
        return nullptr;
    }
    fh_state_set_child(self->state, child);
    fh_state_changed(self->state, true);
    if (!children.empty()) {
        GtkStringList* logins = gtk_string_list_new(nullptr);
        guint selected = 0;
        // Rows are added in the order of children; markShelfMade, childChosen and showChosenChild
        // count on row and entry having the same index.
        for (size_t i = 0; i < children.size(); ++i) {
            gtk_string_list_append(logins, childLabel(children[i]).c_str());
            if (children[i].login == child) selected = static_cast<guint>(i);
        }
        gtk_drop_down_set_model(GTK_DROP_DOWN(self->childChooser), G_LIST_MODEL(logins));
        // The chooser has taken its own reference to the list.
        g_object_unref(logins);
        gtk_drop_down_set_selected(GTK_DROP_DOWN(self->childChooser), selected);
        gtk_widget_set_visible(self->childBox, TRUE);
    }
    // Only now: the chooser's filling is no parent's choice.
    *self->children = children;
    // From here on the shelf is open and the child set, so what the pages and bindings read first
    // is the real content.
    fh_preview_set_state(FH_PREVIEW(self->preview), self->state);
    fh_slot_page_set_state(FH_SLOT_PAGE(self->slotPage), self->state);
    fh_programs_page_set_state(FH_PROGRAMS_PAGE(self->programsPage), self->state);
    fh_shelf_page_set_state(FH_SHELF_PAGE(self->shelfPage), self->state);
    fh_time_page_set_state(FH_TIME_PAGE(self->timePage), self->state);
    bindState(self);
    g_signal_connect(self->state, "shelf-changed", G_CALLBACK(shelfChanged), self);
    // The change was announced before the handler was connected, so the first notice has to be
    // asked for.
    showNotice(self);
    const editor::ChildShelf* shown = nullptr;
    for (const editor::ChildShelf& c : children)
        if (c.login == child) shown = &c;
    say(self, shown && !shown->hasShelf
                  ? shelfOfWords(*shown)
                  : std::string(_("Click a slot on the shelf, or add a program to the next free slot.")));
    return GTK_WINDOW(self);
}

namespace {

struct Run {
    std::string folder;
    std::vector<editor::ChildShelf> children;
    std::string error;
    // Set before the window is tried: a further activation neither opens a second window nor tries
    // a shelf that failed again.
    bool opened = false;
};

void quitAll(GSimpleAction*, GVariant*, gpointer data) {
    // Each window asks about its own unsaved changes.
    for (GList* w = gtk_application_get_windows(GTK_APPLICATION(data)); w; w = w->next)
        gtk_window_close(GTK_WINDOW(w->data));
}

void startup(GApplication* app, gpointer) {
    const GActionEntry appActions[] = {{"quit", quitAll, nullptr, nullptr, nullptr, {}}};
    g_action_map_add_action_entries(G_ACTION_MAP(app), appActions, G_N_ELEMENTS(appActions), app);
    struct Accel {
        const char* action;
        const char* keys[2];
    };
    // "win." actions are looked up in the focused window and "app." ones in the application. Each
    // key list ends with a null, as GTK expects.
    const Accel accels[] = {{"win.save", {"<Control>s", nullptr}},
                            {"win.search", {"<Control>f", nullptr}},
                            {"win.show-room", {"<Control>r", nullptr}},
                            {"win.close", {"<Control>w", nullptr}},
                            {"app.quit", {"<Control>q", nullptr}}};
    for (const Accel& a : accels) gtk_application_set_accels_for_action(GTK_APPLICATION(app), a.action, a.keys);
    ensureWindowTypes();
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_resource(css, "/org/funhaven/Setup/style.css");
    gtk_style_context_add_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(css),
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);
}

void activate(GtkApplication* app, gpointer data) {
    Run& run = *static_cast<Run*>(data);
    // Activating again while a window is open only brings that window to the front.
    if (GtkWindow* open = gtk_application_get_active_window(app)) {
        gtk_window_present(open);
        return;
    }
    if (run.opened) return;
    run.opened = true;
    GtkWindow* window = setupWindowNew(app, run.folder, run.children, &run.error);
    if (!window) {
        // Started from the menu, nobody reads standard error.
        qfsetup::report(run.error);
        // With no window open the application would end as soon as this returns, before the
        // message could be read. The hold keeps it running until the answer releases it.
        g_application_hold(G_APPLICATION(app));
        askQuestion(nullptr, _("The shelf cannot be opened"), run.error, {{0, _("_Close"), nullptr}}, 0,
                    [app](int) { g_application_release(G_APPLICATION(app)); });
        return;
    }
    gtk_window_present(window);
    gtk_widget_grab_focus(FH_SETUP_WINDOW(window)->preview);
}

}  // namespace

int runSetupWindow(const std::string& folder, const std::vector<editor::ChildShelf>& children) {
    qfsetup::startTranslations();
    if (!gtk_init_check()) {
        std::fprintf(stderr, "%s\n",
                     _("qfsetup: no display for the setup window (is DISPLAY or WAYLAND_DISPLAY set?); the "
                       "commands work without one: qfsetup --help"));
        return 1;
    }
    // The activate handler gets a pointer to this, so it has to live until g_application_run
    // returns.
    Run run{folder, children, "", false};
    GtkApplication* app = gtk_application_new("org.funhaven.Setup", G_APPLICATION_NON_UNIQUE);
    g_signal_connect(app, "startup", G_CALLBACK(startup), nullptr);
    g_signal_connect(app, "activate", G_CALLBACK(activate), &run);
    // The application gets only a program name, so it never sees the arguments of qfsetup itself.
    // The array is there because argv wants writable text.
    char name[] = "qfsetup";
    char* argv[] = {name, nullptr};
    const int status = g_application_run(G_APPLICATION(app), 1, argv);
    g_object_unref(app);
    // A shelf that could not be opened still lets the application end normally with status 0, so
    // the stored error decides.
    return run.error.empty() ? status : 1;
}
