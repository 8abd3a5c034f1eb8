// Feeds any bytes to the icon loader as an icon file, paints the result and
// checks both: every byte a pixel, column by column, the end of the file and
// every byte outside "a"-"p" white.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "launcher/shelf_icons.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "tests/fuzz/fuzz_folder.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzfolder::make("ICON.ICO");
    headlessReset();
    check(setVideoMode(graphicsMode) != 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzfolder::writeInput(data, size);
    loadIcon(fuzzfolder::file);
    // Painted at the right and bottom edges, so a slip off the screen shows.
    paintIcon(608, 448);

    std::vector<uint8_t> text(size);
    const size_t length = fuzzfolder::textModeBytes(data, size, text.data());
    for (int c = 0; c < 32; ++c) {
        for (int r = 0; r < 32; ++r) {
            const size_t i = static_cast<size_t>(c * 32 + r);
            const int value = i < length ? text[i] - 97 : -98;
            check(iconBuffer[c][r] == value);
            check(getPixel(608 + c, 448 + r) == (value >= 0 && value <= 15 ? value : 15));
        }
    }
    return 0;
}
