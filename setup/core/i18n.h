// The parent's language for the setup window and qfsetup's messages.
#pragma once
#include <glib/gi18n-lib.h>

#include <string>

namespace qfsetup {
// Binds the message catalogue: beside the program first (an unpacked or
// build-tree copy), else where the package installs it.
void startTranslations();
}  // namespace qfsetup

// g_strdup_printf's text as a std::string, for translated formats.
std::string printed(const char* format, ...) G_GNUC_PRINTF(1, 2);
