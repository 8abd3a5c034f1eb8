// The one editor state of a setup window: the shelf being edited, the chosen
// slot and the status line. Pages and the preview observe it instead of
// calling each other: its properties are bound to their widgets, and
//   "shelf-changed" (gboolean refill): the shelf changed; refill is TRUE when
//       entries were added, removed or moved, so fields are filled anew.
// Properties (read-only unless said): "selected" (int, -1 or 0-39, also
// written), "selected-filled", "status", "status-error", "child" (also
// written), "folder", "unsaved", "count", "full", "sound-on", "door-on",
// "has-way-out". Those of the shelf are told at fh_state_changed.
#pragma once
#include <gtk/gtk.h>

#include <string>

#include "setup/window/editor_state.h"

G_BEGIN_DECLS
#define FH_TYPE_STATE (fh_state_get_type())
G_DECLARE_FINAL_TYPE(FhState, fh_state, FH, STATE, GObject)
G_END_DECLS

FhState* fh_state_new();
editor::Editor& fh_state_editor(FhState* state);

int fh_state_selected(FhState* state);  // 0-39, or -1
// Whether the chosen slot holds an entry.
bool fh_state_selected_filled(FhState* state);
void fh_state_select(FhState* state, int index);
void fh_state_changed(FhState* state, bool refill);

// The status line: the last thing done, or why it could not be done.
void fh_state_say(FhState* state, const std::string& text, bool error = false);
const std::string& fh_state_status(FhState* state, bool* error);

// Whose shelf this is: a child's login, or empty for the shelf of this account.
const std::string& fh_state_child(FhState* state);
void fh_state_set_child(FhState* state, const std::string& login);
