#include "shelf/door_files.h"

std::string doorOffFileFor(const std::string& program) {
    const size_t slash = program.rfind('/');
    const size_t dot = program.rfind('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    return program.substr(0, hasExtension ? dot : program.size()) + ".NODOOR";
}
