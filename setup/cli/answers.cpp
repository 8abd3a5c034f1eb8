/*
 * Words the refusals and picks the exit status for each. toSlot takes a 0 from slotNumber to mean
 * that the text names no slot, and then leaves 0 in slot.
 */
#include "setup/cli/answers.h"

#include "setup/core/failure.h"
#include "setup/core/i18n.h"
#include "shelf/file_names.h"

namespace qfsetup {

int fail(const std::string& message, int status) {
    report(message);
    return status;
}

int usage(const std::string& command, const std::string& message) {
    report(message, command.empty() ? std::string(_("Try qfsetup --help."))
                                    : printed(_("Try qfsetup %s --help."), command.c_str()));
    return wrongUse;
}

bool toSlot(const std::string& text, int& slot) {
    slot = slotNumber(text);
    return slot != 0;
}

}  // namespace qfsetup
