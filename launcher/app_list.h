// The application list: which programs the room offers, read once at start
// from QF_HAVEN.DAT in the current directory.
#pragma once

struct AppEntry {
    char firstText[100];
    char programName[13];
    char password[9];   // "*" = none; otherwise each byte has bit 7 set
    char fourthText[20];
    char iconFile[260];
};

constexpr int appSlots = 41;
extern AppEntry AppTable[appSlots];

// Sets all five fields of the slot to "*".
void clearAppEntry(int index);
// Reads the list; returns the index of the last entry read, or -1 when
// there is no list.
int loadAppList();
