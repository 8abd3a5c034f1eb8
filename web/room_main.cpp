// The room's entry in the page. main returns to the page the first time the
// room waits, so the status it ends with is handed over by an explicit end.
#include <emscripten.h>

#include <cstring>

#include "launcher/funroom.h"
#include "shelf/list_file.h"

// Hands the page one entry's program and title as bytes: the page decodes
// the title as the parent's tools show it.
EM_JS(void, webListEntry, (int index, const char* program, int programLength, const char* title, int titleLength), {
    if (Module.onListEntry)
        Module.onListEntry(index, HEAPU8.slice(program, program + programLength),
                           HEAPU8.slice(title, title + titleLength));
});

namespace {

// The page says what the session would start with the list read as the
// room and the session read it.
void handTheListToThePage() {
    static AppEntry table[listSlots];
    for (AppEntry& entry : table) clearEntry(&entry);
    TextFile file;
    if (!openTextFile(&file, listFileName)) return;
    const int last = readAppList(&file, table, listSlots, nullptr);
    closeTextFile(&file);
    for (int i = 0; i <= last; ++i)
        webListEntry(i, table[i].programName, static_cast<int>(std::strlen(table[i].programName)), table[i].title,
                     static_cast<int>(std::strlen(table[i].title)));
}

}  // namespace

int main() {
    handTheListToThePage();
    emscripten_force_exit(funroomMain());
}
