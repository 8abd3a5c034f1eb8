// The parent's language for the setup window and qfsetup's messages.
#pragma once
#include <glib/gi18n-lib.h>

namespace qfsetup {
// Binds the message catalogue: beside the program first (an unpacked or
// build-tree copy), else where the package installs it.
void startTranslations();
}  // namespace qfsetup
