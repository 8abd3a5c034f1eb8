// The application list: which programs the room offers, read once at start
// from QF_HAVEN.DAT in the current directory.
#pragma once

#include "shelf/list_file.h"

constexpr int appSlots = listSlots;
extern AppEntry AppTable[appSlots];

// Sets all five fields of the slot to "*".
void clearAppEntry(int index);
// Reads the list; returns the index of the last entry read, or -1 when
// there is no list.
int loadAppList();
