#include "setup/core/i18n.h"

#include <unistd.h>

#include <clocale>
#include <cstdarg>
#include <string>

#include "shelf/program_path.h"

namespace qfsetup {

void startTranslations() {
    static bool started = false;
    if (started) return;
    started = true;
    setlocale(LC_ALL, "");
    // Numbers in files and on the command line stay as the room reads them.
    setlocale(LC_NUMERIC, "C");
    std::string folder = FUNHAVEN_LOCALEDIR;
    if (const std::string bin = ownFolder(); !bin.empty()) {
        gchar* beside = g_build_filename(bin.c_str(), "..", "share", "locale", nullptr);
        if (g_file_test(beside, G_FILE_TEST_IS_DIR)) folder = beside;
        g_free(beside);
    }
    bindtextdomain(GETTEXT_PACKAGE, folder.c_str());
    bind_textdomain_codeset(GETTEXT_PACKAGE, "UTF-8");
    // ngettext has no domain of its own: without this, plurals stay English.
    textdomain(GETTEXT_PACKAGE);
}

}  // namespace qfsetup

std::string printed(const char* format, ...) {
    va_list args;
    va_start(args, format);
    gchar* text = g_strdup_vprintf(format, args);
    va_end(args);
    std::string out = text;
    g_free(text);
    return out;
}
