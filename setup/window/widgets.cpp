/*
 * Makes what the parts of the window share: slot names, icon textures, accessible labels and two
 * dialogs that answer through a callback. askQuestion and chooseFile return at once, and the
 * answer comes later from the main loop. Each keeps its callback in a record on the heap, handed
 * to the signal handler that ends the dialog. That handler moves the callback out and deletes the
 * record before it calls it.
 */
#include "setup/window/widgets.h"

#include "platform/palette.h"
#include "setup/core/i18n.h"

// Ten slots make a shelf: index 12 is slot 13 on the second shelf, as 12 / 10 is 1. The & 3 keeps
// the array index within 0-3. N_ only marks the words for translation; _ looks them up.
std::string slotName(int index) {
    const char* const shelves[] = {N_("top shelf"), N_("second shelf"), N_("third shelf"), N_("bottom shelf")};
    return printed(_("slot %d (%s)"), index + 1, _(shelves[(index / 10) & 3]));
}

// The caller owns the texture returned, and scale must be at least 1. Every icon pixel becomes a
// square of scale by scale: at scale 2, x 5 and y 3 read icon[1 * 32 + 2]. The & 15 keeps the
// colour within the 16 entries used.
GdkTexture* iconTexture(const editor::IconPixels& icon, int scale) {
    const int side = 32 * scale;
    std::vector<uint8_t> rgb(static_cast<size_t>(side * side * 3));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const uint32_t c = standardPalette[icon[static_cast<size_t>((y / scale) * 32 + x / scale)] & 15];
            // Rows follow each other without padding, three bytes a pixel, which is why the stride
            // given below is side * 3.
            uint8_t* p = &rgb[static_cast<size_t>((y * side + x) * 3)];
            p[0] = static_cast<uint8_t>(c >> 16);
            p[1] = static_cast<uint8_t>(c >> 8);
            p[2] = static_cast<uint8_t>(c);
        }
    // g_bytes_new copies the pixels, so rgb may go when the function returns; the texture holds
    // its own reference to the copy.
    GBytes* bytes = g_bytes_new(rgb.data(), rgb.size());
    GdkTexture* texture = gdk_memory_texture_new(side, side, GDK_MEMORY_R8G8B8, bytes, static_cast<size_t>(side * 3));
    g_bytes_unref(bytes);
    return texture;
}

void setAccessibleLabel(GtkWidget* widget, const char* label) {
    gtk_accessible_update_property(GTK_ACCESSIBLE(widget), GTK_ACCESSIBLE_PROPERTY_LABEL, label, -1);
}

namespace {

// Lives from askQuestion until questionGone deletes it. answer stays -1 unless a button is
// pressed, which is how a closed window is told apart.
struct Asked {
    std::function<void(int)> done;
    GtkWindow* window;
    int answer = -1;
};

// question.answer(id): each answer's button names its id.
void answered(GSimpleAction*, GVariant* id, gpointer data) {
    auto* asked = static_cast<Asked*>(data);
    asked->answer = g_variant_get_int32(id);
    // The answer must be stored before this: destroying the window leads to questionGone, which
    // reads the answer and deletes asked.
    gtk_window_destroy(asked->window);
}

void questionGone(GtkWidget*, gpointer data) {
    auto* asked = static_cast<Asked*>(data);
    // Called once, after the window is gone, so the answer may open another.
    const std::function<void(int)> done = std::move(asked->done);
    const int answer = asked->answer;
    delete asked;
    if (done) done(answer);
}

struct Chosen {
    std::function<void(const std::string&)> done;
};

// A cancelled dialog, or a file without a local path, leaves path empty, and then done is not
// called at all.
void fileResponse(GtkNativeDialog* dialog, int response, gpointer data) {
    auto* chosen = static_cast<Chosen*>(data);
    std::string path;
    if (response == GTK_RESPONSE_ACCEPT) {
        GFile* file = gtk_file_chooser_get_file(GTK_FILE_CHOOSER(dialog));
        if (file) {
            char* p = g_file_get_path(file);
            if (p) path = p;
            g_free(p);
            g_object_unref(file);
        }
    }
    // Gives up the reference from gtk_file_chooser_native_new, which chooseFile left for this
    // handler.
    g_object_unref(dialog);
    const auto done = std::move(chosen->done);
    delete chosen;
    if (!path.empty()) done(path);
}

}  // namespace

void askQuestion(GtkWindow* parent, const std::string& heading, const std::string& body,
                 const std::vector<Answer>& answers, int defaultId, std::function<void(int)> done) {
    GtkBuilder* builder = gtk_builder_new_from_resource("/org/funhaven/Setup/question.ui");
    GtkWindow* window = GTK_WINDOW(gtk_builder_get_object(builder, "question"));
    gtk_label_set_text(GTK_LABEL(gtk_builder_get_object(builder, "heading")), heading.c_str());
    gtk_label_set_text(GTK_LABEL(gtk_builder_get_object(builder, "body")), body.c_str());
    GtkWidget* buttons = GTK_WIDGET(gtk_builder_get_object(builder, "buttons"));
    auto* asked = new Asked{std::move(done), window};
    GSimpleActionGroup* actions = g_simple_action_group_new();
    // The action takes an int32, "i", and each button's target must have the same type, or GTK
    // would not let the button act.
    const GActionEntry entries[] = {{"answer", answered, "i", nullptr, nullptr, {}}};
    g_action_map_add_action_entries(G_ACTION_MAP(actions), entries, G_N_ELEMENTS(entries), asked);
    gtk_widget_insert_action_group(GTK_WIDGET(window), "question", G_ACTION_GROUP(actions));
    g_object_unref(actions);
    for (const Answer& a : answers) {
        GtkWidget* button = gtk_button_new_with_mnemonic(a.label.c_str());
        if (a.style) gtk_widget_add_css_class(button, a.style);
        gtk_actionable_set_action_name(GTK_ACTIONABLE(button), "question.answer");
        gtk_actionable_set_action_target(GTK_ACTIONABLE(button), "i", a.id);
        gtk_box_append(GTK_BOX(buttons), button);
        if (a.id == defaultId) gtk_window_set_default_widget(window, button);
    }
    if (parent) {
        gtk_window_set_transient_for(window, parent);
        gtk_window_set_title(window, gtk_window_get_title(parent));
    }
    g_signal_connect(window, "destroy", G_CALLBACK(questionGone), asked);
    gtk_window_present(window);
    // When no answer has the id defaultId there is no default button, and the focus is left to
    // GTK.
    if (GtkWidget* d = gtk_window_get_default_widget(window)) gtk_widget_grab_focus(d);
    // GTK holds its own reference to a toplevel window, so the question stays open without the
    // builder.
    g_object_unref(builder);
}

void chooseFile(GtkWindow* parent, const std::string& title, const std::string& accept, GtkFileFilter* filter,
                std::function<void(const std::string&)> done) {
    GtkFileChooserNative* dialog =
        gtk_file_chooser_native_new(title.c_str(), parent, GTK_FILE_CHOOSER_ACTION_OPEN, accept.c_str(), _("_Cancel"));
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), filter);
    // The caller's reference to filter is used up here; the chooser keeps one of its own.
    g_object_unref(filter);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
    g_signal_connect(dialog, "response", G_CALLBACK(fileResponse), new Chosen{std::move(done)});
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}
