// Turning a click on a shelf into a chosen entry, asking for its password.
#pragma once

// 1-40: granted, the exit status; -1: nothing happens.
int selectEntry(int x, int rowBase, int lastIndex);
// 1 when the typed password matches the entry's stored one.
int askPassword(int index);
