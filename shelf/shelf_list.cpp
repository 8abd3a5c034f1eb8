/*
 * Turns the room's fixed table into strings for the C++ programs, and checks and formats lines
 * going the other way. Bytes in memory and a file on disk differ only in how the TextFile is
 * opened; both then run through readEntries, so they are parsed alike.
 */
#include "shelf/shelf_list.h"

#include "platform/dos_path.h"

namespace {

std::optional<std::vector<ShelfEntry>> readEntries(TextFile* file, bool* goesOn) {
    AppEntry table[listSlots];
    EntryReport reports[listSlots];
    // readAppList leaves missing fields untouched, so the table is filled first: a last entry of
    // three tokens gets "*" as title and icon, with parts 3.
    for (AppEntry& entry : table) clearEntry(&entry);
    const int last = readAppList(file, table, listSlots, reports);
    // Only a full table, last index 40, can have tokens beyond it. listGoesOn consumes input, so
    // it must come after readAppList.
    if (goesOn) *goesOn = last == listSlots - 1 && listGoesOn(file);
    if (last < 0) return std::nullopt;
    std::vector<ShelfEntry> entries;
    for (int i = 0; i <= last; ++i) {
        const AppEntry& e = table[i];
        const EntryReport& r = reports[i];
        entries.push_back({e.folder,
                           e.programName,
                           e.password,
                           e.title,
                           e.iconFile,
                           r.firstLine,
                           r.lastLine,
                           r.parts,
                           {r.lengths[0], r.lengths[1], r.lengths[2], r.lengths[3], r.lengths[4]}});
    }
    return entries;
}

}  // namespace

std::string formatListLine(const std::string& folder, const std::string& program, const std::string& password,
                           const std::string& title, const std::string& icon) {
    return folder + ' ' + program + ' ' + password + ' ' + title + ' ' + icon + "\r\n";
}

// field is used as an index unchecked and must be 0 to 4. A title may have 19 bytes, since the
// twentieth of its array is the terminating zero.
std::string listTokenProblem(size_t field, const std::string& token) {
    const std::string name = std::string("the ") + listFieldNames[field];
    if (token.empty()) return name + " is empty";
    if (token.size() > listFieldLimits[field])
        return name + " " + token + " is longer than " + std::to_string(listFieldLimits[field]) +
               " bytes, all the room can hold";
    for (const char ch : token) {
        const auto b = static_cast<unsigned char>(ch);
        // White space would split the token in two, a zero would end its text early, and byte 26
        // would end the whole list for the reader.
        if (b == ' ' || b == '\t' || b == '\n' || b == '\v' || b == '\f' || b == '\r' || b == 0 || b == 26)
            return name + " holds white space or a control byte";
    }
    return {};
}

std::optional<std::vector<ShelfEntry>> parseShelfList(const std::string& bytes, bool* goesOn) {
    TextFile file;
    openTextBytes(&file, bytes.data(), bytes.size());
    return readEntries(&file, goesOn);
}

std::string listFilePath(const std::string& folder) {
    const std::string written = folder + "/" + listFileName;
    char found[4096];
    return resolveDosPath(written.c_str(), found, sizeof found) ? std::string(found) : written;
}

std::optional<std::vector<ShelfEntry>> readShelfList(const std::string& folder) {
    TextFile file;
    if (!openTextFile(&file, (folder + "/" + listFileName).c_str())) return std::nullopt;
    // The entries own copies of their text, so the file can be closed before they are returned.
    auto entries = readEntries(&file, nullptr);
    closeTextFile(&file);
    return entries;
}
