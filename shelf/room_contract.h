// What the room and the start-up loop agree on, in one place: the room's exit
// statuses, its goodbye, the shelf's size, the screen. The room, funhaven,
// qfsetup and the web page (web/room_contract_js.cpp) take it from here.
#pragma once
#include "platform/screen.h"

// The shelves hold 4 x 10 entries; the list's first entry stands top left.
constexpr int shelfSlots = 40;

// The room ends with a status naming the entry chosen, 40 for the first.
constexpr int choiceStatus(int index) { return shelfSlots - index; }
constexpr bool isChoiceStatus(int status) { return status >= 1 && status <= shelfSlots; }
// The index of the entry a choice's status names.
constexpr int entryIndex(int status) { return shelfSlots - status; }

// Nobody moved the pointer for two minutes: the clown, then the room again.
constexpr int idleStatus = 41;

// The grown-ups' way out: an entry with this program is never run; the room
// prints the farewell once its screen is closed (after that choice, or a
// declined welcome) and funhaven then ends.
constexpr char wayOutProgram[] = "COMMAND.COM";
constexpr char farewellText[] = "\nThank you for using Quillabee's Funhaven.\n";

// The room's screen is platform/screen.h's: screenWidth x screenHeight.
