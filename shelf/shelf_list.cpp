#include "shelf/shelf_list.h"

namespace {

std::optional<std::vector<ShelfEntry>> readEntries(TextFile* file, bool* goesOn) {
    AppEntry table[listSlots];
    EntryReport reports[listSlots];
    for (AppEntry& entry : table) clearEntry(&entry);
    const int last = readAppList(file, table, listSlots, reports);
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

std::optional<std::vector<ShelfEntry>> parseShelfList(const std::string& bytes, bool* goesOn) {
    TextFile file;
    openTextBytes(&file, bytes.data(), bytes.size());
    return readEntries(&file, goesOn);
}

std::optional<std::vector<ShelfEntry>> readShelfList(const std::string& folder) {
    TextFile file;
    if (!openTextFile(&file, (folder + "/" + listFileName).c_str())) return std::nullopt;
    auto entries = readEntries(&file, nullptr);
    closeTextFile(&file);
    return entries;
}
