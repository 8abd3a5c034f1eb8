/*
 * Fills the cells in the file's own order, column by column, until a read fails.
 */
#include "shelf/icon_file.h"

int readIconCells(TextFile* file, int16_t cells[iconSide][iconSide]) {
    for (int c = 0; c < iconSide; ++c) {
        for (int r = 0; r < iconSide; ++r) {
            cells[c][r] = static_cast<int16_t>(readTextByte(file) - 'a');
            if (file->failed) return 0;
        }
    }
    return 1;
}
