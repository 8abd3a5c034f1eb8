// The room's own texts, written to standard output.
#pragma once

// The farewell is the start-up loop's as well: farewellText.
#include "shelf/room_contract.h"

extern const char vgaMissingText[];
extern const char mouseMissingText[];
extern const char waitPromptText[];
extern const char welcomeText[];
