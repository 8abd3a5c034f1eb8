// Turning a click on a shelf into a chosen entry, asking for its password.
#pragma once

struct Selection {
    int status;    // 1-40: granted, the exit status; -1: nothing happens
    int farewell;  // 1: the granted entry is the command shell, the parent's way out
};

Selection selectEntry(int x, int rowBase, int lastIndex);
// 1 when the typed password matches the entry's stored one.
int askPassword(int index);

// The typed-text buffer and its copy with bit 7 set, kept for one
// askPassword call and all zero outside it.
struct PasswordCopies {
    char typed[9];
    char marked[9];
};
const PasswordCopies& passwordCopies();
