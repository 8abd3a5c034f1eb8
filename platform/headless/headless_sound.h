// The headless backend's sound card: a record of the sounds the room
// started and stopped, for the tests. A sound plays when its file is a
// regular file, and lasts headlessSoundSeconds of virtual time.
#pragma once

constexpr double headlessSoundSeconds = 1.0;

// One line per call, in order: "T start PATH" for a sound that plays,
// "T silent PATH" for one that cannot, "T stop"; T in virtual seconds
// with two decimals.
const char* headlessSoundLog();
// Empties the record; headlessReset calls it.
void headlessResetSounds();
