// The room as the child will see it, scaled by whole pixels so it stays crisp;
// its slots are what a parent clicks, or drops a program on.
#pragma once
#include <gtk/gtk.h>

#include "setup/window/state.h"

G_BEGIN_DECLS
#define FH_TYPE_PREVIEW (fh_preview_get_type())
G_DECLARE_FINAL_TYPE(FhPreview, fh_preview, FH, PREVIEW, GtkDrawingArea)
G_END_DECLS

void fh_preview_set_state(FhPreview* preview, FhState* state);

namespace preview {
// Where the room goes in a widget of this size: the largest whole scale that
// fits (below 1, whatever fits), centred.
struct Placement {
    double scale, left, top;
};
Placement placement(int width, int height);
// The slot under a widget point, or -1.
int slotAt(const Placement& p, double x, double y);
}  // namespace preview
