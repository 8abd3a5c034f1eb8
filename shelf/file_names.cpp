/*
 * Builds the names that belong to a list entry and takes them apart again. ownFolder, ownProgram
 * and ownIconFile take the id as it is; the way back, through idIn, gives an id only when it is
 * valid.
 */
#include "shelf/file_names.h"

#include <algorithm>
#include <cstring>

#include "shelf/list_file.h"
#include "shelf/room_contract.h"

namespace {

// The valid id in "<prefix>ID<suffix>", or empty.
std::string idIn(const std::string& text, const std::string& prefix, const std::string& suffix) {
    // Leaves at least one byte for the id and keeps the compare and substr calls below within the
    // text.
    if (text.size() <= prefix.size() + suffix.size()) return {};
    if (text.compare(0, prefix.size(), prefix) != 0) return {};
    if (text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0) return {};
    std::string id = text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
    if (id.size() > 8) return {};
    for (char c : id)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return {};
    return id;
}

}  // namespace

int soundFileOf(const char* iconFile, char* out, int size) {
    const char* const wav = ".WAV";
    int length = static_cast<int>(std::strlen(iconFile));
    int stem = length;
    for (int i = length - 1; i >= 0; --i) {
        if (iconFile[i] == '/' || iconFile[i] == '\\') break;
        if (iconFile[i] == '.') {
            stem = i;
            break;
        }
    }
    // The stem, .WAV and the zero byte need stem + 5 bytes: with size 14 a stem of 9 fits, one of
    // 10 does not.
    if (stem + 4 >= size) return 0;
    std::memcpy(out, iconFile, static_cast<size_t>(stem));
    std::memcpy(out + stem, wav, 5);
    return 1;
}

std::string soundFileFor(const std::string& iconFile) {
    // Enough for the longest icon field without an extension: 259 characters, .WAV and the zero
    // byte make 264.
    char name[sizeof AppEntry::iconFile + 4];
    // A zero byte inside the string would end the name early in c_str(), so it gives no name.
    if (iconFile.find('\0') != std::string::npos || !soundFileOf(iconFile.c_str(), name, sizeof name)) return {};
    std::string path = name;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string ownFolder(const std::string& id) { return "APPS/" + id; }
std::string ownProgram(const std::string& id) { return id + ".RUN"; }
std::string ownIconFile(const std::string& id) { return "ICONS/" + id + ".ICO"; }
std::string ownIconId(const std::string& iconFile) { return idIn(iconFile, "ICONS/", ".ICO"); }

std::string ownProgramId(const std::string& folder, const std::string& program) {
    const std::string id = idIn(program, "", ".RUN");
    return !id.empty() && folder == ownFolder(id) ? id : std::string();
}

int slotNumber(const std::string& text) {
    // No slot number is longer, and stoi cannot overflow.
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
    const int slot = std::stoi(text);
    return slot >= 1 && slot <= shelfSlots ? slot : 0;
}
