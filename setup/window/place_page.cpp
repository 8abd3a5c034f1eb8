// The details of the selected place: title, password, picture, moving and
// removing its program.
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "setup/window/window_parts.h"

namespace {

// Builds the page for the selected place and turns its fields and buttons into calls on the
// editor. buildPlacePage makes the widgets and stores those that change later in SetupWindow;
// refreshPlace fills them from editor::place. The callbacks that edit act on w.selected, then ask
// for a refresh and show the editor's Result, where an empty string means done. Two members steer
// the refresh: shownPlace tells whether another place was selected since the last one, and filling
// keeps the page's own text changes from counting as typing.
SetupWindow* self(gpointer data) { return static_cast<SetupWindow*>(data); }

// A selected place may be empty: entries fill the places from 0 without gaps, so with 5 entries
// places 0 to 4 pass and place 7 does not. The callbacks check this before they use w.selected as
// an entry's index.
bool hasEntry(const SetupWindow& w) { return w.selected >= 0 && w.selected < editor::count(); }

// A line under the voice buttons, shown only when there is something to say.
void voiceSays(SetupWindow& w, const std::string& text, bool error) {
    setMessage(w.voiceMessage, text, error);
    gtk_widget_set_visible(w.voiceMessage, !text.empty());
}

// Runs at each change of the text, so the title is stored while the parent types. It also runs
// when refreshPlace fills the field, and w.filling stops it then; without that check, merely
// selecting a place would store its title again.
void titleChanged(GtkEditable* editable, gpointer data) {
    SetupWindow& w = *self(data);
    if (w.filling || !hasEntry(w)) return;
    const editor::Result r = editor::setTitle(w.selected, gtk_editable_get_text(editable));
    setMessage(w.placeMessage, r, !r.empty());
    // What was said about the voice may no longer hold for the new title.
    voiceSays(w, "", false);
    refreshWindow(w);
}

// An empty word removes the password. After success the field is emptied so the word does not stay
// on screen; after a refusal it is kept, so the parent can correct it.
void setPassword(SetupWindow& w, const std::string& word) {
    if (!hasEntry(w)) return;
    const editor::Result r = editor::setPassword(w.selected, word);
    if (r.empty()) {
        gtk_editable_set_text(GTK_EDITABLE(w.passwordEntry), "");
        setMessage(w.placeMessage,
                   word.empty() ? "No password now: one click opens it."
                                : "Password set. The child types it after clicking the picture.",
                   false);
    } else {
        setMessage(w.placeMessage, r, true);
    }
    refreshWindow(w);
}

void passwordActivated(GtkWidget*, gpointer data) {
    SetupWindow& w = *self(data);
    const std::string word = gtk_editable_get_text(GTK_EDITABLE(w.passwordEntry));
    // setPassword takes an empty word as a wish for no password, so an empty field has to stop
    // here. Removing the password is left to the button of its own, through passwordCleared.
    if (word.empty()) {
        setMessage(w.placeMessage, "Type the password first, then press Set password.", true);
        return;
    }
    setPassword(w, word);
}

void passwordCleared(GtkButton*, gpointer data) { setPassword(*self(data), ""); }

// Takes the target counted from 0. Because placed starts as the current place, a refused move
// leaves the selection where it was, unless the editor stores another place.
void moveBy(SetupWindow& w, int to) {
    if (!hasEntry(w)) return;
    int placed = w.selected;
    const editor::Result r = editor::move(w.selected, to, &placed);
    if (r.empty()) setStatus(w, "Moved to " + placeName(placed) + ".");
    selectPlace(w, placed);
    shelfChanged(w);
    // The message comes after the refresh because refreshPlace empties it when it finds another
    // place selected.
    setMessage(w.placeMessage, r, !r.empty());
}

void moveLeft(GtkButton*, gpointer data) { moveBy(*self(data), self(data)->selected - 1); }
void moveRight(GtkButton*, gpointer data) { moveBy(*self(data), self(data)->selected + 1); }
void moveTo(GtkButton*, gpointer data) {
    SetupWindow& w = *self(data);
    // The spin button counts from 1 and the editor from 0: a parent who picks 6 moves the entry to
    // index 5.
    moveBy(w, gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(w.moveSpin)) - 1);
}

void removeEntry(GtkButton*, gpointer data) {
    SetupWindow& w = *self(data);
    if (!hasEntry(w)) return;
    const std::string name = placeName(w.selected);
    // The selection itself is not changed here, so w.selected afterwards means whatever entry has
    // moved into that place, or an empty place when the last entry was removed.
    const editor::Result r = editor::remove(w.selected);
    setStatus(w, r.empty() ? "Removed from " + name + "." : r);
    shelfChanged(w);
}

// Takes either the path of a picture file or an icon theme name; fileChosen passes the first,
// themeChosen the second. The message is set after shelfChanged so that a refill of the page
// cannot wipe it.
void applyPicture(SetupWindow& w, const std::string& source) {
    if (!hasEntry(w) || source.empty()) return;
    const editor::Result r = editor::setIcon(w.selected, source);
    shelfChanged(w);  // the original picture changed too
    setMessage(w.placeMessage, r.empty() ? "New picture set." : r, !r.empty());
}

// Uses the place selected when the answer arrives, not the one at the time the dialog opened. Any
// answer but accept changes nothing.
void fileChosen(GtkNativeDialog* dialog, int response, gpointer data) {
    if (response == GTK_RESPONSE_ACCEPT) {
        GFile* file = gtk_file_chooser_get_file(GTK_FILE_CHOOSER(dialog));
        if (file) {
            char* path = g_file_get_path(file);
            // A file that is not on a local file system may have no path; it is passed over
            // without a message.
            if (path) applyPicture(*self(data), path);
            g_free(path);
            g_object_unref(file);
        }
    }
    // A native dialog is not a widget and no window owns it. The reference made by chooseFile has
    // to last until the answer and is given up here, whatever the answer was.
    g_object_unref(dialog);
}

void chooseFile(GtkButton*, gpointer data) {
    SetupWindow& w = *self(data);
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
        "Choose a picture", w.window, GTK_FILE_CHOOSER_ACTION_OPEN, "_Use this picture", "_Cancel");
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, "Pictures");
    gtk_file_filter_add_pixbuf_formats(filter);
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), filter);
    // The chooser holds its own reference to the filter, so ours can go.
    g_object_unref(filter);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
    g_signal_connect(dialog, "response", G_CALLBACK(fileChosen), &w);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

// Called by the stream's notify::error signal and directly by hear. The notification also comes
// when an error is cleared, hence the check for null. The error belongs to the stream and is not
// freed here.
void hearingFailed(GtkMediaStream* stream, GParamSpec*, gpointer data) {
    const GError* error = gtk_media_stream_get_error(stream);
    if (!error) return;
    SetupWindow& w = *self(data);
    const std::string text = std::string("The name cannot be played on this computer (") + error->message +
                             "); the room plays it all the same.";
    voiceSays(w, text, true);
    std::fprintf(stderr, "qfsetup: %s\n", text.c_str());
}

// Gets the WAV bytes from the editor, writes them to a temporary file and plays that. The player
// and the file's name stay in the window, since playing goes on after this returns.
void hear(GtkButton*, gpointer data) {
    SetupWindow& w = *self(data);
    if (!hasEntry(w)) return;
    std::string wav;
    editor::Result r = editor::spokenName(w.selected, wav);
    if (!r.empty()) {
        voiceSays(w, r, true);
        return;
    }
    // Has to come before w.playerFile and w.player are given new values below, while they still
    // name the previous sound. It comes after spokenName, so a name that cannot be had does not
    // stop what is playing.
    stopHearing(w);
    // GTK plays files, and a name may be only in memory until Save.
    gchar* path = nullptr;
    GError* error = nullptr;
    const int fd = g_file_open_tmp("funhaven-name-XXXXXX.wav", &path, &error);
    if (fd < 0) {
        voiceSays(w, std::string("The name cannot be played: ") + error->message, true);
        g_error_free(error);
        return;
    }
    // Noted before the writing starts, so the window knows the file even when the writing fails.
    w.playerFile = path;
    g_free(path);
    size_t done = 0;
    // write may take fewer bytes than it was offered. If 30000 of 50000 bytes go in the first
    // time, done becomes 30000 and the next round offers the remaining 20000 from there. A result
    // of 0 or less ends the loop with done short of the size, which the check after close catches.
    while (done < wav.size()) {
        const ssize_t n = write(fd, wav.data() + done, wav.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    close(fd);
    if (done < wav.size()) {
        voiceSays(w, "The name cannot be played: the temporary folder is full.", true);
        return;
    }
    voiceSays(w, "", false);
    w.player = gtk_media_file_new_for_filename(w.playerFile.c_str());
    g_signal_connect(w.player, "notify::error", G_CALLBACK(hearingFailed), &w);
    // The stream can have failed already while it was being made, before the signal was connected.
    // No notification would come for that, so the error is asked for once here.
    if (gtk_media_stream_get_error(w.player))
        hearingFailed(w.player, nullptr, &w);
    else
        gtk_media_stream_play(w.player);
}

// Hands the chosen file to the editor for the selected entry. Cancelling, or having no entry
// selected by then, changes nothing, but the dialog is still released at the end.
void recordingChosen(GtkNativeDialog* dialog, int response, gpointer data) {
    SetupWindow& w = *self(data);
    if (response == GTK_RESPONSE_ACCEPT && hasEntry(w)) {
        GFile* file = gtk_file_chooser_get_file(GTK_FILE_CHOOSER(dialog));
        char* path = file ? g_file_get_path(file) : nullptr;
        if (path) {
            std::string note;
            const editor::Result r = editor::setRecording(w.selected, path, &note);
            // There are three outcomes: a refusal shows the editor's reason, a recording accepted
            // with a warning shows the note, and one accepted without a note gets the plain
            // confirmation. The first two are both shown in the error style, though with a note
            // the recording is in use.
            voiceSays(w,
                      !r.empty()     ? r
                      : note.empty() ? "Your recording is used; Save writes it beside the picture."
                                     : note + ".",
                      !r.empty() || !note.empty());
            refreshWindow(w);
        }
        g_free(path);
        if (file) g_object_unref(file);
    }
    g_object_unref(dialog);
}

void chooseRecording(GtkButton*, gpointer data) {
    SetupWindow& w = *self(data);
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
        "Choose a recording of its name", w.window, GTK_FILE_CHOOSER_ACTION_OPEN, "_Use this recording", "_Cancel");
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, "WAV recordings");
    // A file passes the filter when any one of its rules matches. WAV goes by several MIME names,
    // and the suffix rule also lets through files whose type was recognised as none of these.
    for (const char* type : {"audio/x-wav", "audio/wav", "audio/vnd.wave"}) gtk_file_filter_add_mime_type(filter, type);
    gtk_file_filter_add_suffix(filter, "wav");
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), filter);
    g_object_unref(filter);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
    g_signal_connect(dialog, "response", G_CALLBACK(recordingChosen), &w);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

void speakTitle(GtkButton*, gpointer data) {
    SetupWindow& w = *self(data);
    if (!hasEntry(w)) return;
    const editor::Result r = editor::speakTitle(w.selected);
    voiceSays(w, r.empty() ? "The computer says its title; Save writes it." : r, !r.empty());
    refreshWindow(w);
}

// Puts the entry's voice into one line for the parent. A reason why it can have no sound replaces
// everything else; otherwise the sentence for its voice comes first, followed by a reminder when
// the shelf's spoken names are switched off.
std::string voiceText(const editor::PlaceView& view) {
    if (!view.voiceProblem.empty()) return view.voiceProblem;
    std::string text;
    switch (view.voice) {
        case editor::Voice::computer:
            text = "Says “" + view.title + "” in the computer's voice.";
            // Changing the title back brings the recording back.
            if (!view.recording.empty()) text += " Your recording was for the title it had.";
            break;
        case editor::Voice::own: {
            // Only the file's name is shown, without its folders: a recording at /music/paint.wav
            // reads as paint.wav.
            gchar* name = g_path_get_basename(view.recording.c_str());
            text = std::string("Says its name in your own recording, ") + name + ".";
            g_free(name);
            break;
        }
        case editor::Voice::asSaved: text = "Says its name with the sound beside its picture."; break;
        case editor::Voice::silent: text = "Says nothing: it has no spoken name yet."; break;
    }
    if (!editor::soundOn()) text += " Spoken names are off for this shelf.";
    return text;
}

// A theme icon picker: a search field over the theme's icon names.
struct ThemePicker {
    SetupWindow* w;
    GtkWidget* dialog;
    GtkWidget* search;
    GtkWidget* grid;
    std::vector<std::string> names;
};

// Rebuilds the grid from nothing for the present search text. A name matches when it contains the
// text exactly as typed, capitals included; an empty text matches every name.
void fillThemeGrid(ThemePicker& p) {
    while (GtkWidget* child = gtk_widget_get_first_child(p.grid)) gtk_flow_box_remove(GTK_FLOW_BOX(p.grid), child);
    const std::string query = gtk_editable_get_text(GTK_EDITABLE(p.search));
    int shown = 0;
    for (const std::string& name : p.names) {
        if (!query.empty() && name.find(query) == std::string::npos) continue;
        GtkWidget* cell = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
        GtkWidget* image = gtk_image_new_from_icon_name(name.c_str());
        gtk_image_set_pixel_size(GTK_IMAGE(image), 48);
        GtkWidget* label = gtk_label_new(name.c_str());
        gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
        gtk_label_set_max_width_chars(GTK_LABEL(label), 10);
        gtk_widget_add_css_class(label, "caption");
        gtk_box_append(GTK_BOX(cell), image);
        gtk_box_append(GTK_BOX(cell), label);
        gtk_widget_set_tooltip_text(cell, name.c_str());
        gtk_flow_box_append(GTK_FLOW_BOX(p.grid), cell);
        // The flow box wraps each cell in a child of its own, which exists only after the append.
        // The icon's name is stored as that child's widget name, where themeChosen reads it back.
        GtkWidget* child = gtk_widget_get_parent(cell);
        gtk_widget_set_name(child, name.c_str());
        setAccessibleLabel(child, name.c_str());
        // At most 300 icons become widgets, to keep the grid quick to fill. As the names are
        // sorted, these are the first 300 matches in that order; a longer search text brings up
        // the later ones.
        if (++shown == 300) break;
    }
}

void themeSearchChanged(GtkSearchEntry*, gpointer data) { fillThemeGrid(*static_cast<ThemePicker*>(data)); }

// Copies the name and the window's reference first: destroying the dialog deletes the ThemePicker
// through themePickerGone and takes the child along. After that call neither p nor child may be
// used.
void themeChosen(GtkFlowBox*, GtkFlowBoxChild* child, gpointer data) {
    auto* p = static_cast<ThemePicker*>(data);
    const std::string name = gtk_widget_get_name(GTK_WIDGET(child));
    SetupWindow& w = *p->w;
    gtk_window_destroy(GTK_WINDOW(p->dialog));
    applyPicture(w, name);
}

// Enter in the search field takes the chosen icon, else the first shown.
void themeSearchActivated(GtkSearchEntry*, gpointer data) {
    auto* p = static_cast<ThemePicker*>(data);
    GList* selected = gtk_flow_box_get_selected_children(GTK_FLOW_BOX(p->grid));
    GtkFlowBoxChild* child =
        selected ? GTK_FLOW_BOX_CHILD(selected->data) : gtk_flow_box_get_child_at_index(GTK_FLOW_BOX(p->grid), 0);
    // This frees only the list; the children in it belong to the grid. With nothing selected and
    // an empty grid, child is null and Enter does nothing.
    g_list_free(selected);
    if (child) themeChosen(GTK_FLOW_BOX(p->grid), child, p);
}

// Tied to the dialog's destroy signal, so the picker is freed in the same way after a choice,
// Escape or the window's close button.
void themePickerGone(GtkWidget*, gpointer data) { delete static_cast<ThemePicker*>(data); }

void chooseThemeIcon(GtkButton*, gpointer data) {
    SetupWindow& w = *self(data);
    auto* p = new ThemePicker{&w, gtk_window_new(), gtk_search_entry_new(), gtk_flow_box_new(), {}};
    GtkIconTheme* theme = gtk_icon_theme_get_for_display(gtk_widget_get_display(GTK_WIDGET(w.window)));
    char** names = gtk_icon_theme_get_icon_names(theme);
    // Symbolic icons are single-colour drawings meant for buttons and menus, so they are left out
    // as pictures for a shelf.
    for (char** n = names; n && *n; ++n)
        if (!g_str_has_suffix(*n, "-symbolic")) p->names.emplace_back(*n);
    g_strfreev(names);
    // The theme gives its names in no useful order. Sorting once here is enough, because
    // fillThemeGrid goes through them in turn.
    std::sort(p->names.begin(), p->names.end());

    gtk_window_set_title(GTK_WINDOW(p->dialog), "Choose an icon");
    gtk_window_set_transient_for(GTK_WINDOW(p->dialog), w.window);
    gtk_window_set_modal(GTK_WINDOW(p->dialog), TRUE);
    gtk_window_set_default_size(GTK_WINDOW(p->dialog), 560, 480);
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
    gtk_widget_set_margin_start(box, 12);
    gtk_widget_set_margin_end(box, 12);
    gtk_widget_set_margin_top(box, 12);
    gtk_widget_set_margin_bottom(box, 12);
    setAccessibleLabel(p->search, "Search the icon names");
    g_object_set(p->search, "placeholder-text", "Search icons, e.g. paint", nullptr);
    gtk_box_append(GTK_BOX(box), p->search);
    gtk_flow_box_set_selection_mode(GTK_FLOW_BOX(p->grid), GTK_SELECTION_SINGLE);
    gtk_flow_box_set_activate_on_single_click(GTK_FLOW_BOX(p->grid), TRUE);
    gtk_flow_box_set_max_children_per_line(GTK_FLOW_BOX(p->grid), 30);
    gtk_widget_set_valign(p->grid, GTK_ALIGN_START);
    setAccessibleLabel(p->grid, "Icons of the theme");
    GtkWidget* scroll = gtk_scrolled_window_new();
    gtk_widget_set_vexpand(scroll, TRUE);
    gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(scroll), p->grid);
    gtk_box_append(GTK_BOX(box), scroll);
    gtk_box_append(GTK_BOX(box), makeLabel("Pick one with the mouse, or with the arrow keys and Enter.", "dim-label"));
    gtk_window_set_child(GTK_WINDOW(p->dialog), box);
    g_signal_connect(p->search, "search-changed", G_CALLBACK(themeSearchChanged), p);
    g_signal_connect(p->grid, "child-activated", G_CALLBACK(themeChosen), p);
    g_signal_connect(p->search, "activate", G_CALLBACK(themeSearchActivated), p);
    g_signal_connect(p->dialog, "destroy", G_CALLBACK(themePickerGone), p);
    // Keys typed anywhere in the dialog reach the search field, so a parent can start typing
    // without clicking into it.
    gtk_search_entry_set_key_capture_widget(GTK_SEARCH_ENTRY(p->search), p->dialog);
    GtkEventController* keys = gtk_shortcut_controller_new();
    // Escape runs the window's own close action, which ends in the same destroy signal as the
    // other ways out.
    gtk_shortcut_controller_add_shortcut(
        GTK_SHORTCUT_CONTROLLER(keys),
        gtk_shortcut_new(gtk_keyval_trigger_new(GDK_KEY_Escape, static_cast<GdkModifierType>(0)),
                         gtk_named_action_new("window.close")));
    gtk_widget_add_controller(p->dialog, keys);
    // The search signal comes only when the text changes, so the first filling has to be asked
    // for.
    fillThemeGrid(*p);
    gtk_window_present(GTK_WINDOW(p->dialog));
}

GtkWidget* caption(const char* text) {
    GtkWidget* label = makeLabel(text, "caption");
    gtk_label_set_wrap(GTK_LABEL(label), FALSE);
    gtk_label_set_xalign(GTK_LABEL(label), 0.5f);
    return label;
}

// The callback gets the address of w, so the SetupWindow has to outlive the button. An underscore
// in the text marks the letter that works with Alt.
GtkWidget* button(const char* text, GCallback callback, SetupWindow& w) {
    GtkWidget* b = gtk_button_new_with_mnemonic(text);
    g_signal_connect(b, "clicked", callback, &w);
    return b;
}

}  // namespace

// Puts the page together inside a scrolled window and returns that. placeEmpty and placeFilled sit
// one below the other, and refreshPlace shows one of them at a time, so a widget that only makes
// sense for an entry belongs in placeFilled.
GtkWidget* buildPlacePage(SetupWindow& w) {
    GtkWidget* page = pageColumn(8);

    w.placeHeading = makeLabel("", "heading");
    gtk_box_append(GTK_BOX(page), w.placeHeading);

    w.placeEmpty = makeLabel("");
    gtk_box_append(GTK_BOX(page), w.placeEmpty);

    w.placeFilled = gtk_box_new(GTK_ORIENTATION_VERTICAL, 8);
    gtk_box_append(GTK_BOX(page), w.placeFilled);
    GtkWidget* filled = w.placeFilled;

    w.titleEntry = gtk_entry_new();
    // The limit counts characters, not bytes, so an accented title can take more than 19 bytes.
    // The editor still judges the title itself, and titleChanged shows its answer.
    gtk_entry_set_max_length(GTK_ENTRY(w.titleEntry), 19);
    setAccessibleLabel(w.titleEntry, "Title");
    g_signal_connect(w.titleEntry, "changed", G_CALLBACK(titleChanged), &w);
    gtk_box_append(GTK_BOX(filled), labelledRow("_Title", w.titleEntry));

    w.commandLabel = makeLabel("", "dim-label");
    gtk_label_set_ellipsize(GTK_LABEL(w.commandLabel), PANGO_ELLIPSIZE_END);
    gtk_label_set_selectable(GTK_LABEL(w.commandLabel), TRUE);
    gtk_box_append(GTK_BOX(filled), w.commandLabel);

    // Picture: what the child sees, beside the original.
    GtkWidget* pictures = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
    GtkWidget* childBox = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
    w.childIcon = gtk_picture_new();
    gtk_picture_set_can_shrink(GTK_PICTURE(w.childIcon), FALSE);
    gtk_widget_set_halign(w.childIcon, GTK_ALIGN_CENTER);
    setAccessibleLabel(w.childIcon, "The picture as the child sees it");
    gtk_box_append(GTK_BOX(childBox), w.childIcon);
    gtk_box_append(GTK_BOX(childBox), caption("On the shelf"));
    GtkWidget* originalBox = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
    w.originalIcon = gtk_image_new();
    gtk_image_set_pixel_size(GTK_IMAGE(w.originalIcon), 64);
    setAccessibleLabel(w.originalIcon, "The original picture");
    gtk_box_append(GTK_BOX(originalBox), w.originalIcon);
    gtk_box_append(GTK_BOX(originalBox), caption("Original"));
    // Kept so that refreshPlace can hide the original picture together with its caption.
    w.originalBox = originalBox;
    gtk_box_append(GTK_BOX(pictures), childBox);
    gtk_box_append(GTK_BOX(pictures), originalBox);
    gtk_box_append(GTK_BOX(filled), pictures);
    GtkWidget* chooseRow = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 4);
    GtkWidget* chooseLabel = makeLabel("Another picture:");
    gtk_label_set_wrap(GTK_LABEL(chooseLabel), FALSE);
    GtkWidget* fromFile = button("From a _file…", G_CALLBACK(chooseFile), w);
    setAccessibleLabel(fromFile, "Choose another picture from a file");
    GtkWidget* fromTheme = button("An _icon…", G_CALLBACK(chooseThemeIcon), w);
    setAccessibleLabel(fromTheme, "Choose another picture from the icon theme");
    gtk_box_append(GTK_BOX(chooseRow), chooseLabel);
    gtk_box_append(GTK_BOX(chooseRow), fromFile);
    gtk_box_append(GTK_BOX(chooseRow), fromTheme);
    gtk_box_append(GTK_BOX(filled), chooseRow);

    // The name the room says when the child rests the pointer on it.
    GtkWidget* hearRow = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 4);
    w.voiceState = makeLabel("");
    gtk_widget_set_hexpand(w.voiceState, TRUE);
    w.hearButton = button("H_ear it", G_CALLBACK(hear), w);
    gtk_widget_set_valign(w.hearButton, GTK_ALIGN_CENTER);
    setAccessibleLabel(w.hearButton, "Hear the name the room says");
    gtk_box_append(GTK_BOX(hearRow), w.voiceState);
    gtk_box_append(GTK_BOX(hearRow), w.hearButton);
    gtk_box_append(GTK_BOX(filled), hearRow);
    GtkWidget* voiceRow = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 4);
    GtkWidget* voiceLabel = makeLabel("Voice:");
    gtk_label_set_wrap(GTK_LABEL(voiceLabel), FALSE);
    w.ownVoiceButton = button("My _own recording…", G_CALLBACK(chooseRecording), w);
    setAccessibleLabel(w.ownVoiceButton, "Say the name in your own recording, a WAV file");
    w.speakButton = button("The _computer's", G_CALLBACK(speakTitle), w);
    setAccessibleLabel(w.speakButton, "Let the computer say the title");
    gtk_box_append(GTK_BOX(voiceRow), voiceLabel);
    gtk_box_append(GTK_BOX(voiceRow), w.ownVoiceButton);
    gtk_box_append(GTK_BOX(voiceRow), w.speakButton);
    gtk_box_append(GTK_BOX(filled), voiceRow);
    w.voiceMessage = makeLabel("");
    gtk_box_append(GTK_BOX(filled), w.voiceMessage);

    // Password.
    GtkWidget* stateRow = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 4);
    w.passwordState = makeLabel("");
    gtk_widget_set_hexpand(w.passwordState, TRUE);
    w.passwordClear = button("_No password", G_CALLBACK(passwordCleared), w);
    setAccessibleLabel(w.passwordClear, "Ask for no password");
    gtk_box_append(GTK_BOX(stateRow), w.passwordState);
    gtk_box_append(GTK_BOX(stateRow), w.passwordClear);
    gtk_box_append(GTK_BOX(filled), stateRow);
    // Stands in a statement of its own because it is given the address of w.passwordEntry, which
    // the next call then reads. Inside one call the order of the two would not be fixed.
    GtkWidget* setRow = passwordRow(&w.passwordEntry, "New password, 1 to 8 characters", "Set password",
                                    G_CALLBACK(passwordActivated), w);
    gtk_box_append(GTK_BOX(filled),
                   labelledRow("Pass_word: 1 to 8 characters, no spaces, * or ?", w.passwordEntry, setRow));

    // Moving and removing.
    GtkWidget* moveRow = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 4);
    w.moveLeft = button("◀ _Left", G_CALLBACK(moveLeft), w);
    setAccessibleLabel(w.moveLeft, "Move one place left");
    w.moveRight = button("Ri_ght ▶", G_CALLBACK(moveRight), w);
    setAccessibleLabel(w.moveRight, "Move one place right");
    w.moveSpin = gtk_spin_button_new_with_range(1, editor::shelfPlaces, 1);
    setAccessibleLabel(w.moveSpin, "Place to move to");
    gtk_editable_set_width_chars(GTK_EDITABLE(w.moveSpin), 2);
    // The trailing underscore keeps this variable from hiding the function moveTo, which the same
    // line needs as its callback.
    GtkWidget* moveTo_ = button("_Move to place", G_CALLBACK(moveTo), w);
    setAccessibleLabel(moveTo_, "Move to the place chosen beside");
    gtk_box_append(GTK_BOX(moveRow), makeLabel("Move:"));
    gtk_box_append(GTK_BOX(moveRow), w.moveLeft);
    gtk_box_append(GTK_BOX(moveRow), w.moveRight);
    gtk_box_append(GTK_BOX(filled), moveRow);
    GtkWidget* moveToRow = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 4);
    gtk_box_append(GTK_BOX(moveToRow), moveTo_);
    gtk_box_append(GTK_BOX(moveToRow), w.moveSpin);
    gtk_box_append(GTK_BOX(filled), moveToRow);

    GtkWidget* removeButton = button("_Remove from the shelf", G_CALLBACK(removeEntry), w);
    gtk_widget_add_css_class(removeButton, "destructive-action");
    gtk_widget_set_halign(removeButton, GTK_ALIGN_START);
    gtk_box_append(GTK_BOX(filled), removeButton);

    w.placeMessage = makeLabel("");
    // Goes on the page itself rather than into placeFilled, so a message can still be seen when
    // the selected place is empty.
    gtk_box_append(GTK_BOX(page), w.placeMessage);

    GtkWidget* scroll = gtk_scrolled_window_new();
    // No sideways scrolling: the page's width is asked for in full, and only its height scrolls.
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroll), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(scroll), page);
    return scroll;
}

// Brings the page in line with the selected place. What a parent may be in the middle of entering
// (title, password, target place) is refilled only when the selection differs from shownPlace; the
// rest is set anew at each call, so the page can be refreshed while someone types.
void refreshPlace(SetupWindow& w) {
    const bool changedPlace = w.shownPlace != w.selected;
    const std::optional<editor::PlaceView> view = w.selected >= 0 ? editor::place(w.selected) : std::nullopt;
    // The heading takes placeName's text with its first letter replaced by a capital P. The
    // temporary string lives until the call ends, and the label makes its own copy.
    gtk_label_set_text(GTK_LABEL(w.placeHeading),
                       w.selected < 0 ? "No place chosen" : ("P" + placeName(w.selected).substr(1)).c_str());
    gtk_widget_set_visible(w.placeFilled, view.has_value());
    gtk_widget_set_visible(w.placeEmpty, !view.has_value());
    if (!view) {
        gtk_label_set_text(GTK_LABEL(w.placeEmpty),
                           w.selected < 0 ? "Click a place on the shelf (or use the arrow keys there) to see "
                                            "what is in it."
                                          : "This place is empty. Add a program to it under “Add a program”, "
                                            "or drag one onto it.");
        // An empty place is noted too. Going from entry 3 to an empty place and back then counts
        // as a change both times, and the fields are filled again.
        w.shownPlace = w.selected;
        return;
    }
    // Setting the text sends the same changed signal as typing does. With filling set,
    // titleChanged returns at once instead of storing the title it was just given.
    w.filling = true;
    if (changedPlace) {
        gtk_editable_set_text(GTK_EDITABLE(w.titleEntry), view->title.c_str());
        gtk_editable_set_text(GTK_EDITABLE(w.passwordEntry), "");
        if (w.placeMessage) setMessage(w.placeMessage, "", false);
        voiceSays(w, "", false);
        // Pictures on a shelf written by hand have no original to show.
        gtk_widget_set_visible(w.originalBox, !view->iconSource.empty());
        if (view->iconSource.empty())
            gtk_image_clear(GTK_IMAGE(w.originalIcon));
        else if (view->iconSource[0] == '/')
            gtk_image_set_from_file(GTK_IMAGE(w.originalIcon), view->iconSource.c_str());
        else
            gtk_image_set_from_icon_name(GTK_IMAGE(w.originalIcon), view->iconSource.c_str());
    }
    w.filling = false;
    gtk_label_set_text(GTK_LABEL(w.commandLabel), view->isWayOut ? "The grown-ups' way out: ends the child's session."
                                                                 : ("Runs: " + view->command).c_str());
    gtk_widget_set_tooltip_text(w.commandLabel, view->command.c_str());
    gtk_label_set_text(GTK_LABEL(w.passwordState),
                       view->hasPassword ? "Asks for a password before it opens." : "No password: one click opens it.");
    // The way out always keeps a password; the core refuses to clear it.
    gtk_widget_set_visible(w.passwordClear, view->hasPassword && !view->isWayOut);
    if (view->icon) {
        GdkTexture* texture = iconTexture(*view->icon, 2);
        gtk_picture_set_paintable(GTK_PICTURE(w.childIcon), GDK_PAINTABLE(texture));
        // The picture widget holds its own reference to the texture.
        g_object_unref(texture);
    } else {
        gtk_picture_set_paintable(GTK_PICTURE(w.childIcon), nullptr);
    }
    gtk_label_set_text(GTK_LABEL(w.voiceState), voiceText(*view).c_str());
    // An entry that can have no sound loses both voice buttons. One that could have a sound but is
    // silent keeps them, and only Hear it is greyed out.
    const bool canSpeak = view->voiceProblem.empty();
    gtk_widget_set_sensitive(w.hearButton, canSpeak && view->voice != editor::Voice::silent);
    gtk_widget_set_visible(w.ownVoiceButton, canSpeak);
    gtk_widget_set_visible(w.speakButton, canSpeak);
    // Greyed out when the computer already speaks the title, as pressing it would change nothing.
    gtk_widget_set_sensitive(w.speakButton, view->voice != editor::Voice::computer);
    gtk_widget_set_sensitive(w.moveLeft, w.selected > 0);
    // With 5 entries the last is at index 4: 4 + 1 is not less than 5, so Right is off there. At
    // index 0 Left is off.
    gtk_widget_set_sensitive(w.moveRight, w.selected + 1 < editor::count());
    gtk_spin_button_set_range(GTK_SPIN_BUTTON(w.moveSpin), 1, std::max(1, editor::count()));
    // The range has to be set first, since the spin button cuts a value to its range. With the
    // range still at 1 to 3, selecting index 4 would show 3 instead of 5. When the place is
    // unchanged, a number the parent has already dialled stays.
    if (changedPlace) gtk_spin_button_set_value(GTK_SPIN_BUTTON(w.moveSpin), w.selected + 1);
    w.shownPlace = w.selected;
}
