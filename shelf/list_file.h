// The shelf's list QF_HAVEN.DAT: one entry a line, five tokens an entry.
// Read here, the one way every program reads it: the room into its table,
// the session and qfsetup through shelf_list.h.
#pragma once
#include <cstddef>

#include "shelf/room_contract.h"
#include "shelf/text_file.h"

constexpr const char* listFileName = "QF_HAVEN.DAT";

// The record layout of the list, five fields in the order of a line. The room
// itself uses only programName, password and iconFile.
struct AppEntry {
    char folder[100];  // where the start-up loop runs the program
    char programName[13];
    char password[9];  // "*" = none; otherwise each byte has bit 7 set
    char title[20];    // the entry's name, as the setup tool shows it
    char iconFile[260];
};

// The room's table: entries 0-39 stand on the shelves, 40 lies beyond them.
constexpr int listSlots = shelfSlots + 1;

// What reading one entry found, for the tools that explain a list: the
// lines it began and ended on (from 1), how many of its five tokens were
// there, and each token's length before it was cut to its field.
struct EntryReport {
    int firstLine, lastLine;
    int parts;
    size_t lengths[5];
};

// Sets all five fields to "*".
void clearEntry(AppEntry* entry);

// Reads entries from file into table[0], table[1], ... up to slots of them:
// tokens are runs of bytes that are not white space, five to an entry, the
// lines not counted; a token longer than its field keeps its first size - 1
// bytes; an entry the file ends in keeps "*" in its missing fields only if
// they held it. reports: null, or slots of them. The index of the last entry
// read, or -1 when the file holds no token at all: such a file is no list,
// counted as an entry it would put an empty slot on the shelf.
int readAppList(TextFile* file, AppEntry* table, int slots, EntryReport* reports);

// 1 when a token follows where readAppList stopped: a list longer than the
// table. Reads on to find out.
int listGoesOn(TextFile* file);
