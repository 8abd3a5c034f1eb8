// The pages of the setup window. Each shows the window's one editor state and
// changes it; they learn of each other's changes only through its signals.
#pragma once
#include <gtk/gtk.h>

#include "setup/window/state.h"

G_BEGIN_DECLS
#define FH_TYPE_SLOT_PAGE (fh_slot_page_get_type())
G_DECLARE_FINAL_TYPE(FhSlotPage, fh_slot_page, FH, SLOT_PAGE, GtkBox)
#define FH_TYPE_PROGRAMS_PAGE (fh_programs_page_get_type())
G_DECLARE_FINAL_TYPE(FhProgramsPage, fh_programs_page, FH, PROGRAMS_PAGE, GtkBox)
#define FH_TYPE_SHELF_PAGE (fh_shelf_page_get_type())
G_DECLARE_FINAL_TYPE(FhShelfPage, fh_shelf_page, FH, SHELF_PAGE, GtkBox)
#define FH_TYPE_TIME_PAGE (fh_time_page_get_type())
G_DECLARE_FINAL_TYPE(FhTimePage, fh_time_page, FH, TIME_PAGE, GtkBox)
G_END_DECLS

void fh_slot_page_set_state(FhSlotPage* page, FhState* state);
void fh_slot_page_focus_title(FhSlotPage* page);
void fh_slot_page_stop_hearing(FhSlotPage* page);

void fh_programs_page_set_state(FhProgramsPage* page, FhState* state);
void fh_programs_page_focus_search(FhProgramsPage* page);

void fh_shelf_page_set_state(FhShelfPage* page, FhState* state);
// Where a parent looks first on the page: the way out's password, or the problems.
void fh_shelf_page_focus(FhShelfPage* page);

void fh_time_page_set_state(FhTimePage* page, FhState* state);
