/*
 * Holds what the window's parts share, namely the shelf editor, the chosen slot, the status line
 * and the child's login, as one GObject whose properties widgets can bind to. The editor is handed
 * out by reference and sends no signals from here, so whoever edits through it has to call
 * fh_state_changed afterwards. That compares the shelf with a copy of what was last told, notifies
 * the properties that differ and then emits shelf-changed. The selection, the status and the child
 * have setters that notify on their own.
 */
#include "setup/window/state.h"
#include "setup/window/gtype.h"

// GObject allocates the instance as plain zeroed memory and runs no C++ constructors, so the C++
// members live in Data, which fh_state_init creates and fhStateFinalize deletes.
struct _FhState {
    GObject parent;
    struct Data {
        editor::Editor editor;
        int selected = -1;
        std::string status;
        bool statusError = false;
        std::string child;
        // What the shelf's properties were when last told, so only changes are.
        struct Told {
            // These defaults describe a shelf nobody has been told about yet. The first
            // fh_state_changed notifies whatever differs from them.
            bool selectedFilled = false, unsaved = false, soundOn = false, doorOn = false, hasWayOut = false;
            int count = 0;
            std::string folder;
        } told;
    } * d;
};

FH_DEFINE_TYPE(FhState, fh_state, G_TYPE_OBJECT)

namespace {

// Ids start at 1 because GObject reserves 0, so props[0] stays null. Mind the two similar names:
// propCount is the property "count", while propCount_ is the size of the array and has to stay
// last.
enum {
    propSelected = 1,
    propSelectedFilled,
    propStatus,
    propStatusError,
    propChild,
    propFolder,
    propUnsaved,
    propCount,
    propFull,
    propSoundOn,
    propDoorOn,
    propHasWayOut,
    propCount_
};
GParamSpec* props[propCount_];

enum { shelfChanged, signalCount };
guint signals[signalCount];

// Data is deleted before chaining up, because the parent's finalize ends the life of the instance
// that points to it.
void fhStateFinalize(GObject* object) {
    delete FH_STATE(object)->d;
    G_OBJECT_CLASS(fh_state_parent_class)->finalize(object);
}

// Shelf values are read live from the editor, not from the told copy, so a reader gets the current
// value even before fh_state_changed has been called.
void getProperty(GObject* object, guint id, GValue* value, GParamSpec* spec) {
    FhState* self = FH_STATE(object);
    const editor::Editor& e = self->d->editor;
    switch (id) {
        case propSelected: g_value_set_int(value, self->d->selected); break;
        case propSelectedFilled: g_value_set_boolean(value, fh_state_selected_filled(self)); break;
        case propStatus: g_value_set_string(value, self->d->status.c_str()); break;
        case propStatusError: g_value_set_boolean(value, self->d->statusError); break;
        case propChild: g_value_set_string(value, self->d->child.c_str()); break;
        case propFolder: g_value_set_string(value, e.folder().c_str()); break;
        case propUnsaved: g_value_set_boolean(value, e.unsaved()); break;
        case propCount: g_value_set_int(value, e.count()); break;
        case propFull: g_value_set_boolean(value, e.count() >= editor::shelfPlaces); break;
        case propSoundOn: g_value_set_boolean(value, e.soundOn()); break;
        case propDoorOn: g_value_set_boolean(value, e.doorOn()); break;
        case propHasWayOut: g_value_set_boolean(value, e.hasWayOut()); break;
        default: G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, spec);
    }
}

// Only the two writable properties arrive here. They go through the public setters, so the range
// check and the notification are the same as for a direct call.
void setProperty(GObject* object, guint id, const GValue* value, GParamSpec* spec) {
    FhState* self = FH_STATE(object);
    switch (id) {
        case propSelected: fh_state_select(self, g_value_get_int(value)); break;
        // A GObject string may be null, which std::string cannot be built from, so null becomes
        // the empty login.
        case propChild: fh_state_set_child(self, g_value_get_string(value) ? g_value_get_string(value) : ""); break;
        default: G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, spec);
    }
}

template <class T>
void tell(FhState* self, T& told, const T& now, int prop) {
    if (told == now) return;
    // Stored before notifying, so a handler that leads back here finds the new value and is not
    // told a second time.
    told = now;
    g_object_notify_by_pspec(G_OBJECT(self), props[prop]);
}

// Tells each property of the shelf that changed since it was last told.
void tellShelf(FhState* self) {
    const editor::Editor& e = self->d->editor;
    _FhState::Data::Told& t = self->d->told;
    const int count = e.count();
    // Whether the shelf was full is worked out from the old count, so this must run before tell
    // overwrites t.count. Going from shelfPlaces - 1 to shelfPlaces programs, full is false and
    // the new test true, so "full" is notified; one program fewer on a half-filled shelf notifies
    // only "count".
    const bool full = t.count >= editor::shelfPlaces;
    // Holds the notifications back until the thaw, so handlers run when all the told values are up
    // to date.
    g_object_freeze_notify(G_OBJECT(self));
    tell(self, t.selectedFilled, fh_state_selected_filled(self), propSelectedFilled);
    tell(self, t.folder, e.folder(), propFolder);
    tell(self, t.unsaved, e.unsaved(), propUnsaved);
    tell(self, t.count, count, propCount);
    if (full != (count >= editor::shelfPlaces)) g_object_notify_by_pspec(G_OBJECT(self), props[propFull]);
    tell(self, t.soundOn, e.soundOn(), propSoundOn);
    tell(self, t.doorOn, e.doorOn(), propDoorOn);
    tell(self, t.hasWayOut, e.hasWayOut(), propHasWayOut);
    g_object_thaw_notify(G_OBJECT(self));
}

}  // namespace

static void fh_state_class_init(FhStateClass* klass) {
    GObjectClass* object = G_OBJECT_CLASS(klass);
    object->finalize = fhStateFinalize;
    object->get_property = getProperty;
    object->set_property = setProperty;
    // Explicit notify stops GObject from announcing a property each time it is set; the setters
    // here decide that. Static strings lets it keep the literal names without copying them.
    const auto flags = static_cast<GParamFlags>(G_PARAM_READABLE | G_PARAM_STATIC_STRINGS | G_PARAM_EXPLICIT_NOTIFY);
    const auto writable = static_cast<GParamFlags>(flags | G_PARAM_WRITABLE);
    props[propSelected] = g_param_spec_int("selected", nullptr, nullptr, -1, editor::shelfPlaces - 1, -1, writable);
    props[propSelectedFilled] = g_param_spec_boolean("selected-filled", nullptr, nullptr, FALSE, flags);
    props[propStatus] = g_param_spec_string("status", nullptr, nullptr, "", flags);
    props[propStatusError] = g_param_spec_boolean("status-error", nullptr, nullptr, FALSE, flags);
    props[propChild] = g_param_spec_string("child", nullptr, nullptr, "", writable);
    props[propFolder] = g_param_spec_string("folder", nullptr, nullptr, "", flags);
    props[propUnsaved] = g_param_spec_boolean("unsaved", nullptr, nullptr, FALSE, flags);
    props[propCount] = g_param_spec_int("count", nullptr, nullptr, 0, editor::shelfPlaces, 0, flags);
    props[propFull] = g_param_spec_boolean("full", nullptr, nullptr, FALSE, flags);
    props[propSoundOn] = g_param_spec_boolean("sound-on", nullptr, nullptr, FALSE, flags);
    props[propDoorOn] = g_param_spec_boolean("door-on", nullptr, nullptr, FALSE, flags);
    props[propHasWayOut] = g_param_spec_boolean("has-way-out", nullptr, nullptr, FALSE, flags);
    g_object_class_install_properties(object, propCount_, props);
    // The one argument is refill: true asks listeners to fill their input fields again, not just
    // their labels.
    signals[shelfChanged] = g_signal_new("shelf-changed", G_TYPE_FROM_CLASS(klass), G_SIGNAL_RUN_LAST, 0, nullptr,
                                         nullptr, nullptr, G_TYPE_NONE, 1, G_TYPE_BOOLEAN);
}

static void fh_state_init(FhState* self) { self->d = new _FhState::Data; }

FhState* fh_state_new() { return FH_STATE(g_object_new(FH_TYPE_STATE, nullptr)); }

editor::Editor& fh_state_editor(FhState* state) { return state->d->editor; }

int fh_state_selected(FhState* state) { return state->d->selected; }

// Programs take up the slots from 0 without gaps: with a count of 3, slots 0 to 2 are filled and 3
// is an empty one that can still be chosen. The choice -1 is never filled.
bool fh_state_selected_filled(FhState* state) {
    return state->d->selected >= 0 && state->d->selected < state->d->editor.count();
}

// Told at every choice, the same slot again too: a click on it shows it anew.
void fh_state_select(FhState* state, int index) {
    // -1 clears the choice. Anything else outside the shelf is ignored, and the old choice stays
    // without a notification.
    if (index < -1 || index >= editor::shelfPlaces) return;
    state->d->selected = index;
    g_object_freeze_notify(G_OBJECT(state));
    g_object_notify_by_pspec(G_OBJECT(state), props[propSelected]);
    tell(state, state->d->told.selectedFilled, fh_state_selected_filled(state), propSelectedFilled);
    g_object_thaw_notify(G_OBJECT(state));
}

// Call it after every edit made through fh_state_editor. Properties are told first, so widgets
// bound to them are up to date before the shelf-changed handlers run.
void fh_state_changed(FhState* state, bool refill) {
    tellShelf(state);
    g_signal_emit(state, signals[shelfChanged], 0, static_cast<gboolean>(refill));
}

void fh_state_say(FhState* state, const std::string& text, bool error) {
    // Both values are stored before either is announced, so a handler for one never reads the old
    // value of the other. There is no test for equal text: the same message said twice is
    // announced twice.
    state->d->status = text;
    state->d->statusError = error;
    g_object_freeze_notify(G_OBJECT(state));
    g_object_notify_by_pspec(G_OBJECT(state), props[propStatusError]);
    g_object_notify_by_pspec(G_OBJECT(state), props[propStatus]);
    g_object_thaw_notify(G_OBJECT(state));
}

// The reference is to the state's own string, so the next fh_state_say changes what it reads. Pass
// null for error if the kind of message does not matter.
const std::string& fh_state_status(FhState* state, bool* error) {
    if (error) *error = state->d->statusError;
    return state->d->status;
}

const std::string& fh_state_child(FhState* state) { return state->d->child; }

void fh_state_set_child(FhState* state, const std::string& login) {
    // Setting the same login again is silent, which also ends the echo when a widget is bound to
    // this property in both directions.
    if (state->d->child == login) return;
    state->d->child = login;
    g_object_notify_by_pspec(G_OBJECT(state), props[propChild]);
}
