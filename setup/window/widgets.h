// Small helpers the parts of the setup window share. Internal to setup/window.
#pragma once
#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

#include "setup/core/i18n.h"
#include "setup/window/editor_state.h"

// 1-based, as a parent counts: "slot 3 (top shelf)".
std::string slotName(int index);
// A paintable of an icon as the room paints it, scale pixels per pixel.
GdkTexture* iconTexture(const editor::IconPixels& icon, int scale);
void setAccessibleLabel(GtkWidget* widget, const char* label);

// A question in a small window of its own over parent: heading, body and
// buttons; done gets the answer's id, or -1 when it was closed or Escaped.
struct Answer {
    int id;
    std::string label;            // with a mnemonic
    const char* style = nullptr;  // "suggested-action", "destructive-action"
};
void askQuestion(GtkWindow* parent, const std::string& heading, const std::string& body,
                 const std::vector<Answer>& answers, int defaultId, std::function<void(int)> done);

// A file chooser for one kind of file; done gets the chosen path.
void chooseFile(GtkWindow* parent, const std::string& title, const std::string& accept, GtkFileFilter* filter,
                std::function<void(const std::string&)> done);

// The parts of the window, made before its template is read.
void ensureWindowTypes();
