// The chosen slot: title, picture, voice, password, moving it.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "setup/core/failure.h"
#include "setup/core/i18n.h"
#include "setup/icons/icon_convert.h"
#include "setup/window/gtype.h"
#include "setup/window/icon_picker.h"
#include "setup/window/pages.h"
#include "setup/window/widgets.h"

// The page keeps no copy of the shelf: refresh copies the chosen slot out of the state's editor
// into the widgets, and the handlers write each edit back to the editor and then call
// fh_state_changed. That call comes back here as shelfChanged, which runs refresh again, so the
// page shows what the editor accepted. GObject hands out zeroed memory, so state, player and
// playerFile start as null.
struct _FhSlotPage {
    GtkBox parent;
    FhState* state;
    // -1 stands for no slot chosen. -2 matches no possible selection, so the next refresh treats
    // the slot as a new one and refills the typed fields too.
    int shownSlot;  // the slot the fields were filled for
    bool filling;   // fields are being filled, not edited
    // Hearing a name: GTK's media player over a file of its own.
    GtkMediaStream* player;
    // Path of the temporary sound file, owned by the page and freed with g_free. While it is set
    // there may be a file on disk to delete, even if player is null because writing that file
    // failed.
    char* playerFile;

    GtkWidget *heading, *removeButton, *emptyLabel, *filled, *titleEntry, *commandLabel, *childIcon, *originalBox,
        *originalIcon, *originalFile, *fromFile, *fromTheme, *fromRoom, *poorLabel, *voiceState, *hearButton,
        *ownVoiceButton, *speakButton, *passwordState, *passwordEntry, *setPassword, *noPassword, *doorCheck,
        *doorCorner, *moveLeft, *moveRight, *moveTo, *moveSpin;
};

FH_DEFINE_TYPE(FhSlotPage, fh_slot_page, GTK_TYPE_BOX)

namespace {

// The helpers below read self->state without a null check, so they work only between
// fh_slot_page_set_state and disposal. Callbacks that may arrive later test the state first.
editor::Editor& ed(FhSlotPage* self) { return fh_state_editor(self->state); }
int slot(FhSlotPage* self) { return fh_state_selected(self->state); }
bool filled(FhSlotPage* self) { return fh_state_selected_filled(self->state); }
GtkWindow* windowOf(FhSlotPage* self) { return GTK_WINDOW(gtk_widget_get_root(GTK_WIDGET(self))); }

void say(FhSlotPage* self, const std::string& text, bool error = false) { fh_state_say(self->state, text, error); }

// A voice problem replaces the whole sentence. Otherwise the voice picks the sentence, and a note
// is added when spoken names are off, since the slot's own setting is kept but not heard.
std::string voiceText(const editor::PlaceView& view, bool soundOn) {
    if (!view.voiceProblem.empty()) return view.voiceProblem;
    std::string text;
    switch (view.voice) {
        case editor::Voice::computer:
            text = printed(_("Says “%s” in the computer's voice."), view.title.c_str());
            // Changing the title back brings the recording back.
            if (!view.recording.empty()) text += std::string(" ") + _("Your recording was for the title it had.");
            break;
        case editor::Voice::own: {
            // g_path_get_basename returns a new string that has to be freed here; printed has
            // already put it into text by then.
            gchar* name = g_path_get_basename(view.recording.c_str());
            text = printed(_("Says its name in your own recording, %s."), name);
            g_free(name);
            break;
        }
        case editor::Voice::asSaved: text = _("Says its name with the sound beside its picture."); break;
        case editor::Voice::silent: text = _("Says nothing: it has no spoken name yet."); break;
    }
    if (!soundOn) text += std::string(" ") + _("Spoken names are off for this shelf.");
    return text;
}

// Through gdk-pixbuf, as the icon was made: GTK's own file loading takes
// no compressed drawings (.svgz).
void showOriginal(FhSlotPage* self, const std::string& path) {
    // The picture is scaled to fit a 64 by 64 box with its proportions kept, so one of 200 by 100
    // is shown as 64 by 32. A file that is gone or unreadable gives null, and the stock icon for a
    // missing image takes its place.
    GdkPixbuf* picture = gdk_pixbuf_new_from_file_at_size(path.c_str(), 64, 64, nullptr);
    if (!picture) {
        gtk_image_set_from_icon_name(GTK_IMAGE(self->originalIcon), "image-missing");
        return;
    }
    GdkTexture* texture = gdk_texture_new_for_pixbuf(picture);
    gtk_image_set_from_paintable(GTK_IMAGE(self->originalIcon), GDK_PAINTABLE(texture));
    // The image widget holds its own reference to the texture, so both local references are
    // dropped here.
    g_object_unref(texture);
    g_object_unref(picture);
}

// Fills the page from the editor for the chosen slot. It runs after every selection and every
// shelf change, including those the page's own handlers cause, so it must not disturb what is
// being typed: the title, the password and the slot number are only set when the slot changed or a
// refill was asked for.
void refresh(FhSlotPage* self) {
    const int index = slot(self);
    const bool changedSlot = self->shownSlot != index;
    // No value comes back for a slot without a program, and the index -1 is never passed to the
    // editor. Both cases leave below, after the heading and the hint are set.
    const std::optional<editor::PlaceView> view = index >= 0 ? ed(self).place(index) : std::nullopt;
    std::string heading = _("No slot chosen");
    if (index >= 0) {
        heading = slotName(index);
        // Only an ASCII first letter is raised. The first byte of a longer UTF-8 letter is left
        // alone, so a translated name stays valid text.
        heading[0] = g_ascii_toupper(heading[0]);
    }
    gtk_label_set_text(GTK_LABEL(self->heading), heading.c_str());
    // Set before the early return, so an empty slot counts as shown as well. If that slot gets a
    // program while it stays chosen, the index is the same, and the title is filled in only when
    // the change is announced with refill.
    self->shownSlot = index;
    if (!view) {
        gtk_label_set_text(GTK_LABEL(self->emptyLabel),
                           index < 0
                               ? _("Click a slot on the shelf (or use the arrow keys there) to see what is in it.")
                               : _("This slot is empty. Add a program under “Programs”, or drag one "
                                   "onto it."));
        return;
    }
    // Setting a field from code emits the same signals as an edit by hand. Without this flag the
    // handlers would write the values straight back into the editor and call fh_state_changed from
    // inside this refresh.
    self->filling = true;
    // titleChanged leads back here on each keystroke. Setting the text again would move the
    // cursor, and would wipe out a title the editor has just refused before it could be corrected.
    if (changedSlot) {
        gtk_editable_set_text(GTK_EDITABLE(self->titleEntry), view->title.c_str());
        gtk_editable_set_text(GTK_EDITABLE(self->passwordEntry), "");
    }
    gtk_check_button_set_active(GTK_CHECK_BUTTON(self->doorCheck), view->doorOn);
    gtk_drop_down_set_selected(GTK_DROP_DOWN(self->doorCorner), static_cast<guint>(view->doorCorner));
    self->filling = false;
    // Pictures on a shelf written by hand have no original to show.
    gtk_widget_set_visible(self->originalBox, !view->iconSource.empty());
    // The source comes in three forms: empty for no known original, a path if it starts with a
    // slash, such as /usr/share/pixmaps/clock.png, or else the name of an icon in the theme, such
    // as clock.
    if (view->iconSource.empty())
        gtk_image_clear(GTK_IMAGE(self->originalIcon));
    else if (view->iconSource[0] == '/')
        showOriginal(self, view->iconSource);
    else
        gtk_image_set_from_icon_name(GTK_IMAGE(self->originalIcon), view->iconSource.c_str());
    gtk_widget_set_visible(self->poorLabel, view->iconKeepsTooLittle);
    // Which file the icon was made from: its name, the whole path on hover.
    gchar* file = g_path_get_basename(view->iconSource.c_str());
    // The empty case needs its own test because g_path_get_basename turns an empty path into a
    // single dot.
    gtk_label_set_text(GTK_LABEL(self->originalFile), view->iconSource.empty() ? "" : file);
    gtk_widget_set_tooltip_text(self->originalFile, view->iconSource.c_str());
    g_free(file);
    const std::string runs = view->isWayOut ? _("The grown-ups' way out: ends the child's session.")
                                            : printed(_("Runs: %s"), view->command.c_str());
    gtk_label_set_text(GTK_LABEL(self->commandLabel), runs.c_str());
    gtk_widget_set_tooltip_text(self->commandLabel, view->command.c_str());
    gtk_label_set_text(GTK_LABEL(self->passwordState), view->hasPassword ? _("Asks for a password before it opens.")
                                                                         : _("No password: one click opens it."));
    // The way out runs no program to put a door over.
    gtk_widget_set_visible(self->doorCheck, !view->isWayOut);
    gtk_widget_set_visible(self->doorCorner, !view->isWayOut);
    // The corner matters only if the door is on for both the shelf and this slot, so either switch
    // being off greys it out.
    gtk_widget_set_sensitive(self->doorCorner, ed(self).doorOn() && view->doorOn);
    gtk_widget_set_tooltip_text(
        self->doorCheck, ed(self).doorOn() ? nullptr : _("The door home is off for the whole shelf (Shelf page)."));
    // The way out always keeps a password; the core refuses to clear it.
    gtk_widget_set_sensitive(self->noPassword, view->hasPassword && !view->isWayOut);
    if (view->icon) {
        // Twice its size, as its source beside it: enough to judge the
        // conversion, small enough for the page's width.
        GdkTexture* texture = iconTexture(*view->icon, 2);
        gtk_picture_set_paintable(GTK_PICTURE(self->childIcon), GDK_PAINTABLE(texture));
        // The texture belongs to this function; the picture widget keeps its own reference.
        g_object_unref(texture);
    } else {
        gtk_picture_set_paintable(GTK_PICTURE(self->childIcon), nullptr);
    }
    gtk_label_set_text(GTK_LABEL(self->voiceState), voiceText(*view, ed(self).soundOn()).c_str());
    // A voice problem greys out all three voice buttons. Apart from that, Hear needs a voice to
    // play, and the computer's voice is not offered where it is already in use.
    const bool canSpeak = view->voiceProblem.empty();
    gtk_widget_set_sensitive(self->hearButton, canSpeak && view->voice != editor::Voice::silent);
    gtk_widget_set_sensitive(self->ownVoiceButton, canSpeak);
    gtk_widget_set_sensitive(self->speakButton, canSpeak && view->voice != editor::Voice::computer);
    gtk_widget_set_sensitive(self->moveLeft, index > 0);
    // Indices count from 0, so with 3 programs the one at index 2 cannot go further right: 2 + 1
    // is not below 3.
    gtk_widget_set_sensitive(self->moveRight, index + 1 < ed(self).count());
    // People count slots from 1, so index 4 is shown as 5, and moveTo takes the 1 off again. The
    // upper end is held at 1 or more so that the range never turns upside down.
    gtk_spin_button_set_range(GTK_SPIN_BUTTON(self->moveSpin), 1, std::max(1, ed(self).count()));
    if (changedSlot) gtk_spin_button_set_value(GTK_SPIN_BUTTON(self->moveSpin), index + 1);
}

void shelfChanged(FhState*, gboolean refill, gpointer data) {
    FhSlotPage* self = FH_SLOT_PAGE(data);
    // Forgetting the shown slot makes refresh overwrite the typed fields. It is meant for changes
    // that did not come from typing here; an unfinished password is cleared by it as well.
    if (refill) self->shownSlot = -2;
    refresh(self);
}

void selectionChanged(FhState*, GParamSpec*, gpointer data) { refresh(FH_SLOT_PAGE(data)); }

// Sends the title to the editor at every change of the text, so there is no separate step to apply
// it. The filling flag keeps out the changes refresh makes itself.
void titleChanged(GtkEditable* editable, gpointer data) {
    FhSlotPage* self = FH_SLOT_PAGE(data);
    if (self->filling || !filled(self)) return;
    const editor::Result r = ed(self).setTitle(slot(self), gtk_editable_get_text(editable));
    if (r.empty())
        say(self, printed(_("Title of %s: %s"), slotName(slot(self)).c_str(), gtk_editable_get_text(editable)));
    else
        say(self, r, true);
    // Announced without refill, whether the title was taken or refused: the entry already holds
    // what was typed, and the other labels, such as the one about the voice, follow the editor.
    fh_state_changed(self->state, false);
}

// Shared by setting and clearing: an empty word removes the password. A refusal returns early and
// leaves the entry as it is, so the word can be corrected; only an accepted word is wiped from the
// field.
void applyPassword(FhSlotPage* self, const std::string& word) {
    if (!filled(self)) return;
    const editor::Result r = ed(self).setPassword(slot(self), word);
    if (!r.empty()) {
        say(self, r, true);
        return;
    }
    gtk_editable_set_text(GTK_EDITABLE(self->passwordEntry), "");
    say(self, word.empty() ? printed(_("No password for %s now: one click opens it."), slotName(slot(self)).c_str())
                           : printed(_("Password set for %s. The child types it after clicking the picture."),
                                     slotName(slot(self)).c_str()));
    fh_state_changed(self->state, false);
}

void passwordApplied(GtkWidget*, gpointer data) {
    FhSlotPage* self = FH_SLOT_PAGE(data);
    // Copied into a string because applyPassword empties the entry before it is done with the
    // word, and the pointer from gtk_editable_get_text does not outlast that.
    const std::string word = gtk_editable_get_text(GTK_EDITABLE(self->passwordEntry));
    // An empty word would clear the password in applyPassword, so pressing Set on an empty field
    // is stopped here. Only passwordCleared passes the empty word on purpose.
    if (word.empty()) {
        say(self, _("Type the password first, then press Set."), true);
        return;
    }
    applyPassword(self, word);
}

void passwordCleared(GtkButton*, gpointer data) { applyPassword(FH_SLOT_PAGE(data), ""); }

void doorToggled(GtkCheckButton* check, gpointer data) {
    FhSlotPage* self = FH_SLOT_PAGE(data);
    if (self->filling || !filled(self)) return;
    const bool on = gtk_check_button_get_active(check);
    const editor::Result r = ed(self).setEntryDoor(slot(self), on);
    if (!r.empty())
        say(self, r, true);
    else
        say(self, printed(on ? _("The program in %s shows the door home while it runs, once you save.")
                             : _("The program in %s runs without the door home, once you save."),
                          slotName(slot(self)).c_str()));
    // Needed after a refusal too: refresh sets the check button back to what the editor holds, so
    // the page does not show a choice that was not taken.
    fh_state_changed(self->state, false);
}

// The list holds the corners in DoorCorner's order.
void doorCornerChosen(GObject*, GParamSpec*, gpointer data) {
    FhSlotPage* self = FH_SLOT_PAGE(data);
    if (self->filling || !filled(self)) return;
    // The position in the list is cast straight to the enum, and refresh casts the other way, so
    // the list and the enum have to be reordered together.
    const auto corner = static_cast<DoorCorner>(gtk_drop_down_get_selected(GTK_DROP_DOWN(self->doorCorner)));
    const editor::Result r = ed(self).setEntryDoorCorner(slot(self), corner);
    if (!r.empty()) say(self, r, true);
    fh_state_changed(self->state, false);
}

void moveBy(FhSlotPage* self, int to) {
    if (filled(self)) gtk_widget_activate_action(GTK_WIDGET(self), "win.move", "i", to);
}
void moveLeft(GtkButton*, gpointer data) { moveBy(FH_SLOT_PAGE(data), slot(FH_SLOT_PAGE(data)) - 1); }
void moveRight(GtkButton*, gpointer data) { moveBy(FH_SLOT_PAGE(data), slot(FH_SLOT_PAGE(data)) + 1); }
void moveTo(GtkButton*, gpointer data) {
    FhSlotPage* self = FH_SLOT_PAGE(data);
    moveBy(self, gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(self->moveSpin)) - 1);
}

// Keeps the page alive while a chooser is open; let go when the chooser is.
std::shared_ptr<FhSlotPage> keep(FhSlotPage* self) {
    // The pointer takes one reference and its deleter gives it back, so every copy of a callback
    // that captured it shares that single reference. It keeps only the memory alive: the page may
    // be disposed meanwhile, which clears state, so the callbacks test page->state before doing
    // anything.
    return {FH_SLOT_PAGE(g_object_ref(self)), [](FhSlotPage* p) { g_object_unref(p); }};
}

// Takes a picture from a file or from the icon theme; source is a path or an icon name, in the
// same forms refresh tells apart. The slot is looked up when the picture arrives, not when the
// chooser was opened, and an empty source changes nothing.
void applyPicture(FhSlotPage* self, const std::string& source) {
    if (!filled(self) || source.empty()) return;
    const editor::Result r = ed(self).setIcon(slot(self), source);
    if (r.empty())
        say(self, printed(_("New picture for %s."), slotName(slot(self)).c_str()));
    else
        say(self, r, true);
    fh_state_changed(self->state, true);  // the original picture changed too
}

void chooseFileClicked(GtkButton*, gpointer data) {
    FhSlotPage* self = FH_SLOT_PAGE(data);
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, _("Pictures"));
    // Offers the formats gdk-pixbuf can load, the same library that showOriginal draws with.
    gtk_file_filter_add_pixbuf_formats(filter);
    chooseFile(windowOf(self), _("Choose a picture"), _("_Use this picture"), filter,
               [page = keep(self)](const std::string& path) {
                   if (page->state) applyPicture(page.get(), path);
               });
}

// Handles slot.room-picture, which each button in the popover activates with its picture's index
// as the parameter. The popover does not close by itself on such a click, so it is closed first,
// even when the slot turns out to be empty.
void roomPictureChosen(GtkWidget* widget, const char*, GVariant* parameter) {
    FhSlotPage* self = FH_SLOT_PAGE(widget);
    gtk_popover_popdown(gtk_menu_button_get_popover(GTK_MENU_BUTTON(self->fromRoom)));
    if (!filled(self)) return;
    const editor::Result r = ed(self).setRoomPicture(slot(self), g_variant_get_int32(parameter));
    if (r.empty())
        say(self, printed(_("New picture for %s."), slotName(slot(self)).c_str()));
    else
        say(self, r, true);
    fh_state_changed(self->state, true);
}

// The room's own pictures, twice their size, to pick from.
void fillRoomPictures(FhSlotPage* self) {
    GtkWidget* grid = gtk_grid_new();
    gtk_grid_set_row_spacing(GTK_GRID(grid), 4);
    gtk_grid_set_column_spacing(GTK_GRID(grid), 4);
    const std::vector<qfsetup::ShelfIcon> pictures = qfsetup::roomPictures();
    for (size_t k = 0; k < pictures.size(); ++k) {
        GtkWidget* button = gtk_button_new();
        GdkTexture* texture = iconTexture(pictures[k].pixels, 2);
        GtkWidget* picture = gtk_picture_new_for_paintable(GDK_PAINTABLE(texture));
        g_object_unref(texture);
        gtk_picture_set_can_shrink(GTK_PICTURE(picture), FALSE);
        gtk_button_set_child(GTK_BUTTON(button), picture);
        setAccessibleLabel(button, printed(_("The room's picture %d"), static_cast<int>(k) + 1).c_str());
        gtk_actionable_set_action_name(GTK_ACTIONABLE(button), "slot.room-picture");
        // The target is read as a 32-bit int from a variable argument list, so the cast from
        // size_t is required, and the type "i" has to match the one the action was installed with.
        gtk_actionable_set_action_target(GTK_ACTIONABLE(button), "i", static_cast<int>(k));
        // Four to a row: picture 5, counted from 0, goes to column 5 % 4 = 1 and row 5 / 4 = 1.
        gtk_grid_attach(GTK_GRID(grid), button, static_cast<int>(k % 4), static_cast<int>(k / 4), 1, 1);
    }
    GtkWidget* popover = gtk_popover_new();
    gtk_popover_set_child(GTK_POPOVER(popover), grid);
    gtk_menu_button_set_popover(GTK_MENU_BUTTON(self->fromRoom), popover);
}

void chooseThemeClicked(GtkButton*, gpointer data) {
    FhSlotPage* self = FH_SLOT_PAGE(data);
    pickThemeIcon(windowOf(self), [page = keep(self)](const std::string& name) {
        if (page->state) applyPicture(page.get(), name);
    });
}

// Ends playback and deletes the temporary file. It can be called at any time and more than once,
// as each part is skipped when there is nothing to release.
void stopHearing(FhSlotPage* self) {
    if (self->player) {
        // Disconnected first, so that nothing the player reports while it is shut down reaches
        // hearingFailed.
        g_signal_handlers_disconnect_by_data(self->player, self);
        gtk_media_stream_pause(self->player);
        g_clear_object(&self->player);
    }
    // The file goes only after the player that reads it has been let go.
    if (self->playerFile) unlink(self->playerFile);
    g_clear_pointer(&self->playerFile, g_free);
}

// Called when the player's error property changes, and directly by hear for an error that was
// there before the handler was connected. With no error set there is nothing to tell.
void hearingFailed(GtkMediaStream* stream, GParamSpec*, gpointer data) {
    const GError* error = gtk_media_stream_get_error(stream);
    if (!error) return;
    const std::string text =
        printed(_("The name cannot be played on this computer (%s); the room plays it all the same."), error->message);
    say(FH_SLOT_PAGE(data), text, true);
    qfsetup::report(text);
}

// Plays the chosen slot's spoken name. The editor hands over the sound as bytes, these go into a
// temporary file, and the player opens that file. The file stays until stopHearing, because
// playback goes on after this function returns.
void hear(GtkButton*, gpointer data) {
    FhSlotPage* self = FH_SLOT_PAGE(data);
    if (!filled(self)) return;
    std::string wav;
    const editor::Result r = ed(self).spokenName(slot(self), wav);
    if (!r.empty()) {
        say(self, r, true);
        return;
    }
    // Only after the new sound is at hand, so a failure above leaves the current one playing. It
    // has to come before g_file_open_tmp, which overwrites playerFile and would lose the path of
    // the old file.
    stopHearing(self);
    // GTK plays files, and a name may be only in memory until Save.
    GError* error = nullptr;
    const int fd = g_file_open_tmp("funhaven-name-XXXXXX.wav", &self->playerFile, &error);
    if (fd < 0) {
        say(self, printed(_("The name cannot be played: %s"), error->message), true);
        g_error_free(error);
        return;
    }
    size_t done = 0;
    // One write may take only part of the data: of 100000 bytes it might accept 65536, and the
    // next round then offers the remaining 34464. If nothing more is accepted, the loop ends with
    // done short of the size, which is tested after the file is closed.
    while (done < wav.size()) {
        const ssize_t n = write(fd, wav.data() + done, wav.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    close(fd);
    if (done < wav.size()) {
        say(self, _("The name cannot be played: the temporary folder is full."), true);
        return;
    }
    say(self, printed(_("Playing the name of %s."), slotName(slot(self)).c_str()));
    self->player = gtk_media_file_new_for_filename(self->playerFile);
    g_signal_connect(self->player, "notify::error", G_CALLBACK(hearingFailed), self);
    // Opening the file can fail inside the constructor, before the signal was connected, so an
    // error that is already set is handled by hand instead of starting playback.
    if (gtk_media_stream_get_error(self->player))
        hearingFailed(self->player, nullptr, self);
    else
        gtk_media_stream_play(self->player);
}

void chooseRecordingClicked(GtkButton*, gpointer data) {
    FhSlotPage* self = FH_SLOT_PAGE(data);
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, _("WAV recordings"));
    // The same kind of file goes by different type names from one system to another. A file is
    // listed if any one of these types or the suffix fits.
    for (const char* type : {"audio/x-wav", "audio/wav", "audio/vnd.wave"}) gtk_file_filter_add_mime_type(filter, type);
    gtk_file_filter_add_suffix(filter, "wav");
    chooseFile(windowOf(self), _("Choose a recording of its name"), _("_Use this recording"), filter,
               [page = keep(self)](const std::string& path) {
                   FhSlotPage* p = page.get();
                   // The page may have been disposed, or another slot chosen, while the chooser
                   // was open, so both are tested now and the recording goes to the slot chosen at
                   // this moment.
                   if (p->state && filled(p)) {
                       std::string note;
                       const editor::Result r = ed(p).setRecording(slot(p), path, &note);
                       if (!r.empty())
                           say(p, r, true);
                       else if (!note.empty())
                           say(p, note + ".", true);
                       else
                           say(p, _("Your recording is used; Save writes it beside the picture."));
                       fh_state_changed(p->state, false);
                   }
               });
}

// Goes back from a recording or a saved sound to the computer's voice. No refill is needed, since
// refresh redoes the voice line and its buttons each time.
void speakClicked(GtkButton*, gpointer data) {
    FhSlotPage* self = FH_SLOT_PAGE(data);
    if (!filled(self)) return;
    const editor::Result r = ed(self).speakTitle(slot(self));
    if (r.empty())
        say(self, _("The computer says its title; Save writes it."));
    else
        say(self, r, true);
    fh_state_changed(self->state, false);
}

// GObject may run dispose more than once, so each step leaves null behind. The handlers are
// disconnected before the state is let go: others may still hold the state, and its next signal
// would otherwise call into a page that is gone.
void fhSlotPageDispose(GObject* object) {
    FhSlotPage* self = FH_SLOT_PAGE(object);
    stopHearing(self);
    if (self->state) {
        g_signal_handlers_disconnect_by_data(self->state, self);
        g_clear_object(&self->state);
    }
    G_OBJECT_CLASS(fh_slot_page_parent_class)->dispose(object);
}

}  // namespace

static void fh_slot_page_class_init(FhSlotPageClass* klass) {
    G_OBJECT_CLASS(klass)->dispose = fhSlotPageDispose;
    GtkWidgetClass* w = GTK_WIDGET_CLASS(klass);
    gtk_widget_class_set_template_from_resource(w, "/org/funhaven/Setup/slot_page.ui");
// Each name must be both a field of FhSlotPage and the id of a widget in the template;
// gtk_widget_init_template then fills the field. A new widget needs all three places changed.
#define BIND(name) gtk_widget_class_bind_template_child(w, FhSlotPage, name)
    BIND(heading);
    BIND(removeButton);
    BIND(emptyLabel);
    BIND(filled);
    BIND(titleEntry);
    BIND(commandLabel);
    BIND(childIcon);
    BIND(originalBox);
    BIND(originalIcon);
    BIND(originalFile);
    BIND(fromFile);
    BIND(fromTheme);
    BIND(fromRoom);
    BIND(poorLabel);
    BIND(voiceState);
    BIND(hearButton);
    BIND(ownVoiceButton);
    BIND(speakButton);
    BIND(passwordState);
    BIND(passwordEntry);
    BIND(setPassword);
    BIND(noPassword);
    BIND(doorCheck);
    BIND(doorCorner);
    BIND(moveLeft);
    BIND(moveRight);
    BIND(moveTo);
    BIND(moveSpin);
#undef BIND
    gtk_widget_class_install_action(w, "slot.room-picture", "i", roomPictureChosen);
// The template refers to handlers by these names. They sit in an unnamed namespace, where GTK
// cannot find them by symbol, so each one the template uses has to be registered here.
#define CALLBACK(name) gtk_widget_class_bind_template_callback(w, name)
    CALLBACK(titleChanged);
    CALLBACK(passwordApplied);
    CALLBACK(passwordCleared);
    CALLBACK(doorToggled);
    CALLBACK(doorCornerChosen);
    CALLBACK(moveLeft);
    CALLBACK(moveRight);
    CALLBACK(moveTo);
    CALLBACK(chooseFileClicked);
    CALLBACK(chooseThemeClicked);
    CALLBACK(hear);
    CALLBACK(chooseRecordingClicked);
    CALLBACK(speakClicked);
#undef CALLBACK
}

static void fh_slot_page_init(FhSlotPage* self) {
    // Creates the bound widgets, so it must come before any line that uses one of them. The state
    // is still null at this point, which is why the first refresh waits for
    // fh_slot_page_set_state.
    gtk_widget_init_template(GTK_WIDGET(self));
    self->shownSlot = -2;
    setAccessibleLabel(self->titleEntry, _("Title"));
    setAccessibleLabel(self->childIcon, _("The picture as the child sees it"));
    setAccessibleLabel(self->originalIcon, _("The original picture"));
    setAccessibleLabel(self->fromFile, _("Choose another picture from a file"));
    setAccessibleLabel(self->fromTheme, _("Choose another picture from the icon theme"));
    setAccessibleLabel(self->fromRoom, _("Choose one of the room's own pictures"));
    fillRoomPictures(self);
    setAccessibleLabel(self->hearButton, _("Hear the name the room says"));
    setAccessibleLabel(self->ownVoiceButton, _("Say the name in your own recording, a WAV file"));
    setAccessibleLabel(self->speakButton, _("Let the computer say the title"));
    setAccessibleLabel(self->passwordEntry, _("New password, 1 to 8 characters"));
    setAccessibleLabel(self->noPassword, _("Ask for no password"));
    setAccessibleLabel(self->doorCorner, _("The door's corner of the screen"));
    setAccessibleLabel(self->moveLeft, _("Move one slot left"));
    setAccessibleLabel(self->moveRight, _("Move one slot right"));
    setAccessibleLabel(self->moveSpin, _("Slot to move to"));
}

// Ties the page to the shelf, taking a reference that dispose gives back. Call it once for each
// page, before any other use: a second call would connect the handlers again without releasing the
// first state.
void fh_slot_page_set_state(FhSlotPage* self, FhState* state) {
    self->state = FH_STATE(g_object_ref(state));
    // What only shows whether the chosen slot is filled, or the shelf's door.
    g_object_bind_property(state, "selected-filled", self->filled, "visible", G_BINDING_SYNC_CREATE);
    g_object_bind_property(state, "selected-filled", self->removeButton, "visible", G_BINDING_SYNC_CREATE);
    g_object_bind_property(state, "selected-filled", self->emptyLabel, "visible",
                           static_cast<GBindingFlags>(G_BINDING_SYNC_CREATE | G_BINDING_INVERT_BOOLEAN));
    // This covers the shelf's switch only; refresh sets the tooltip that explains a greyed-out
    // box. The bindings need no cleanup, as GObject drops them when either end goes away.
    g_object_bind_property(state, "door-on", self->doorCheck, "sensitive", G_BINDING_SYNC_CREATE);
    // The fields are filled anew from the state, which outlives no page.
    g_signal_connect(state, "shelf-changed", G_CALLBACK(shelfChanged), self);
    g_signal_connect(state, "notify::selected", G_CALLBACK(selectionChanged), self);
    refresh(self);
}

void fh_slot_page_focus_title(FhSlotPage* self) { gtk_widget_grab_focus(self->titleEntry); }

// For ending the sound while the page lives on; disposing the page does this by itself.
void fh_slot_page_stop_hearing(FhSlotPage* self) { stopHearing(self); }
