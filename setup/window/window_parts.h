// The widgets of the setup window and the functions that build and refresh
// each part of it. Internal to setup/window.
#pragma once
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "setup/window/editor_state.h"

struct SetupWindow {
    GtkApplication* app = nullptr;
    GtkWindow* window = nullptr;
    GtkWidget* subtitle = nullptr;
    GtkWidget* saveButton = nullptr;
    GtkWidget* notebook = nullptr;

    // The room.
    GtkWidget* preview = nullptr;
    cairo_surface_t* frame = nullptr;  // 640x480, the last render
    int selected = -1;                 // place 0-39, or -1
    int dropHover = -1;
    GtkWidget* noticeLabel = nullptr;
    GtkWidget* noticeButton = nullptr;
    GtkWidget* statusLabel = nullptr;

    // The selected place.
    GtkWidget* placeHeading = nullptr;
    GtkWidget* placeEmpty = nullptr;   // shown for an empty place
    GtkWidget* placeFilled = nullptr;  // shown for an entry
    GtkWidget* titleEntry = nullptr;
    GtkWidget* commandLabel = nullptr;
    GtkWidget* passwordState = nullptr;
    GtkWidget* passwordEntry = nullptr;
    GtkWidget* passwordClear = nullptr;
    GtkWidget* childIcon = nullptr;
    GtkWidget* originalIcon = nullptr;
    GtkWidget* originalBox = nullptr;
    GtkWidget* moveLeft = nullptr;
    GtkWidget* moveRight = nullptr;
    GtkWidget* moveSpin = nullptr;
    GtkWidget* voiceState = nullptr;
    GtkWidget* hearButton = nullptr;
    GtkWidget* ownVoiceButton = nullptr;
    GtkWidget* speakButton = nullptr;
    GtkWidget* voiceMessage = nullptr;  // what the last of those did
    GtkWidget* placeMessage = nullptr;
    int shownPlace = -2;   // the place the fields were filled for
    bool filling = false;  // fields are being filled, not edited

    // Adding programs.
    GtkWidget* searchEntry = nullptr;
    GtkWidget* programList = nullptr;
    GtkWidget* addButton = nullptr;
    GtkWidget* commandEntry = nullptr;
    GtkWidget* commandTitleEntry = nullptr;
    GtkWidget* commandAddButton = nullptr;
    GtkWidget* addMessage = nullptr;
    std::vector<editor::Installed> programs;

    // The shelf as a whole.
    GtkWidget* wayOutBox = nullptr;
    GtkWidget* wayOutPassword = nullptr;
    GtkWidget* wayOutMessage = nullptr;
    GtkWidget* problemsLabel = nullptr;
    GtkWidget* soundSwitch = nullptr;

    // Hearing a name: GTK's media player over a file of its own.
    GtkMediaStream* player = nullptr;
    std::string playerFile;

    bool closing = false;
    std::string openError;  // why the shelf could not be read, shown instead of the window
};

// Builders: each returns the part's top widget.
GtkWidget* buildPreview(SetupWindow& w);
GtkWidget* buildPlacePage(SetupWindow& w);
GtkWidget* buildProgramsPage(SetupWindow& w);
GtkWidget* buildShelfPage(SetupWindow& w);

// After any change of the shelf or the selection.
void refreshWindow(SetupWindow& w);
// After entries were added, removed or moved: the details are filled anew.
void shelfChanged(SetupWindow& w);
void refreshPreview(SetupWindow& w);  // renders the room anew
void refreshPlace(SetupWindow& w);
void refreshPrograms(SetupWindow& w);
void refreshShelf(SetupWindow& w);

void selectPlace(SetupWindow& w, int index);
// Adds a program to the selected place (or the next free one), or to index.
void addProgram(SetupWindow& w, const editor::Program& program, int index);
// Shows a short line about the last action under the room.
void setStatus(SetupWindow& w, const std::string& text);
void showPage(SetupWindow& w, int page);
// Ends a name being heard and removes its file.
void stopHearing(SetupWindow& w);
enum { pagePlace = 0, pagePrograms = 1, pageShelf = 2 };

// A masked password field with its show toggle, and a button that applies
// it (Enter does too). Puts the field in *entry; returns the row.
GtkWidget* passwordRow(GtkWidget** entry, const char* accessibleLabel, const char* buttonText, GCallback apply,
                       SetupWindow& w);

// Small helpers.
GtkWidget* makeLabel(const char* text, const char* cssClass = nullptr);
// A page of the notebook: a column with the usual margins.
GtkWidget* pageColumn(int spacing);
// A label over content (field itself when content is null); its mnemonic
// focuses field, and a screen reader reads it as field's label.
GtkWidget* labelledRow(const char* text, GtkWidget* field, GtkWidget* content = nullptr);
void setAccessibleLabel(GtkWidget* widget, const char* label);
void setMessage(GtkWidget* label, const std::string& text, bool error);
// 1-based, as a parent counts: "place 3 on the top shelf".
std::string placeName(int index);
// A paintable of an icon as the room paints it, scale pixels per pixel.
GdkTexture* iconTexture(const editor::IconPixels& icon, int scale);
