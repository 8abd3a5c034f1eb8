// The room's own texts, written to standard output.
#pragma once

extern const char vgaMissingText[];
extern const char mouseMissingText[];
extern const char waitPromptText[];
extern const char farewellText[];
extern const char welcomeText[];
