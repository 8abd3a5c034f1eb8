/*
 * Holds what the pages of the setup window share: one editor, the selected slot, the status text
 * and a child's login. Selecting and saying store the new value and then emit a signal, so
 * listeners read it back through the accessors. Edits made through fh_state_editor emit nothing;
 * the caller must follow them with fh_state_changed. Signals run their handlers before the
 * emitting call returns.
 */
#include "setup/window/state.h"
#include "setup/window/gtype.h"

struct _FhState {
    GObject parent;
    // Kept behind a pointer because GObject allocates the outer struct without running C++
    // constructors. fh_state_init creates it and finalize deletes it, so it lives until the last
    // reference is gone.
    struct Data {
        editor::Editor editor;
        int selected = -1;
        std::string status;
        bool statusError = false;
        std::string child;
    } * d;
};

FH_DEFINE_TYPE(FhState, fh_state, G_TYPE_OBJECT)

namespace {

enum { shelfChanged, selectionChanged, statusChanged, signalCount };
guint signals[signalCount];

void fhStateFinalize(GObject* object) {
    delete FH_STATE(object)->d;
    G_OBJECT_CLASS(fh_state_parent_class)->finalize(object);
}

}  // namespace

static void fh_state_class_init(FhStateClass* klass) {
    G_OBJECT_CLASS(klass)->finalize = fhStateFinalize;
    signals[shelfChanged] = g_signal_new("shelf-changed", G_TYPE_FROM_CLASS(klass), G_SIGNAL_RUN_LAST, 0, nullptr,
                                         nullptr, nullptr, G_TYPE_NONE, 1, G_TYPE_BOOLEAN);
    signals[selectionChanged] = g_signal_new("selection-changed", G_TYPE_FROM_CLASS(klass), G_SIGNAL_RUN_LAST, 0,
                                             nullptr, nullptr, nullptr, G_TYPE_NONE, 0);
    signals[statusChanged] = g_signal_new("status-changed", G_TYPE_FROM_CLASS(klass), G_SIGNAL_RUN_LAST, 0, nullptr,
                                          nullptr, nullptr, G_TYPE_NONE, 0);
}

static void fh_state_init(FhState* self) { self->d = new _FhState::Data; }

FhState* fh_state_new() { return FH_STATE(g_object_new(FH_TYPE_STATE, nullptr)); }

editor::Editor& fh_state_editor(FhState* state) { return state->d->editor; }

int fh_state_selected(FhState* state) { return state->d->selected; }

bool fh_state_selected_filled(FhState* state) {
    return state->d->selected >= 0 && state->d->selected < state->d->editor.count();
}

// -1 clears the selection. Empty slots may be selected too, so the limit is the shelf's size, not
// the program count; an index outside it is ignored without a signal.
void fh_state_select(FhState* state, int index) {
    if (index < -1 || index >= editor::shelfPlaces) return;
    state->d->selected = index;
    g_signal_emit(state, signals[selectionChanged], 0);
}

void fh_state_changed(FhState* state, bool refill) {
    g_signal_emit(state, signals[shelfChanged], 0, static_cast<gboolean>(refill));
}

void fh_state_say(FhState* state, const std::string& text, bool error) {
    state->d->status = text;
    state->d->statusError = error;
    g_signal_emit(state, signals[statusChanged], 0);
}

const std::string& fh_state_status(FhState* state, bool* error) {
    if (error) *error = state->d->statusError;
    return state->d->status;
}

const std::string& fh_state_child(FhState* state) { return state->d->child; }

void fh_state_set_child(FhState* state, const std::string& login) { state->d->child = login; }
