// The page a child's session shows instead of the room when the shelf has
// nothing the child may run: it tells the grown-up who set the machine up
// whose shelf it is, why it is empty and what to do, and it leaves only
// through a deliberate act (the log-out button held down for two seconds).
#pragma once

// How long the log-out button must be held, in seconds.
constexpr double logOutHoldSeconds = 2.0;

// Shows the page over the room for the account LOGIN; REASON says why the
// shelf shows nothing (a short sentence, wrapped to fit). Returns the exit
// status: 0. On the log-out act the farewell text follows the screen, as on
// the room's own way out; a quit request ends the page without it.
int grownupsPageMain(const char* login, const char* reason);
