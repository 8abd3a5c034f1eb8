// The application list: which programs the room offers, read once at start
// from QF_HAVEN.DAT in the current directory.
#pragma once

// The record layout of the list, five fields in the order of a line. The room
// itself uses only programName, password and iconFile.
struct AppEntry {
    char folder[100];  // where the start-up loop runs the program
    char programName[13];
    char password[9];  // "*" = none; otherwise each byte has bit 7 set
    char title[20];    // the entry's name, as the setup tool shows it
    char iconFile[260];
};

constexpr int appSlots = 41;
extern AppEntry AppTable[appSlots];

// Sets all five fields of the slot to "*".
void clearAppEntry(int index);
// Reads the list; returns the index of the last entry read, or -1 when
// there is no list.
int loadAppList();
