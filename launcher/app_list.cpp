/*
 * Holds the shared table of entries and fills it from the list file, passing on the reader's last
 * index.
 */
#include "launcher/app_list.h"

#include "platform/dos.h"

AppEntry AppTable[appSlots];

void clearAppEntry(int index) { clearEntry(&AppTable[index]); }

int loadAppList() {
    installCriticalErrorHandler();
    TextFile file;
    if (!openTextFile(&file, listFileName)) return -1;
    const int last = readAppList(&file, AppTable, appSlots, nullptr);
    closeTextFile(&file);
    return last;
}
