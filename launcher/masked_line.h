// A line of input shown as asterisks, for the password box.
#pragma once

// 1 when ended with Enter after at least one character (buffer then holds
// them, zero-terminated); 0 when given up (Esc, or Enter on an empty field).
int readMaskedLine(char* buffer, int row, int column, int maxLength);
