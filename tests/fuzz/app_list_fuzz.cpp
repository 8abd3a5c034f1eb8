// Feeds any bytes to the list loader as QF_HAVEN.DAT and checks the table
// against a plain model of the format: tokens split at white space, five
// to an entry, each cut to its field, at most 41 entries.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "launcher/app_list.h"
#include "tests/fuzz/fuzz_folder.h"

namespace {

struct Token {
    size_t start, length;
};

bool isWhite(uint8_t b) { return b == ' ' || b == '\t' || b == '\n' || b == '\v' || b == '\f' || b == '\r'; }

void check(bool ok) {
    if (!ok) std::abort();
}

void checkField(const char* field, size_t size, const uint8_t* text, const Token* token) {
    // Always terminated inside the field.
    check(std::memchr(field, 0, size) != nullptr);
    if (!token) {
        check(std::strcmp(field, "*") == 0);
        return;
    }
    // A NUL byte inside a token is kept as it is and ends the text early.
    const size_t kept = token->length < size - 1 ? token->length : size - 1;
    check(std::memcmp(field, text + token->start, kept) == 0);
    check(field[kept] == '\0');
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzfolder::make("QF_HAVEN.DAT");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzfolder::writeInput(data, size);
    for (int i = 0; i < appSlots; ++i) clearAppEntry(i);
    // The list is read from the current folder.
    const int last = fuzzfolder::loadInFolder(loadAppList);

    std::vector<uint8_t> text(size);
    const size_t length = fuzzfolder::textModeBytes(data, size, text.data());
    std::vector<Token> tokens;
    for (size_t i = 0; i < length;) {
        if (isWhite(text[i])) {
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < length && !isWhite(text[i])) ++i;
        tokens.push_back(Token{start, i - start});
    }
    const size_t entries = (tokens.size() + 4) / 5;
    const int expected = tokens.empty() ? -1 : static_cast<int>(entries < appSlots ? entries : appSlots) - 1;
    check(last == expected);

    for (int n = 0; n < appSlots; ++n) {
        const AppEntry& e = AppTable[n];
        const char* fields[5] = {e.folder, e.programName, e.password, e.title, e.iconFile};
        const size_t sizes[5] = {sizeof e.folder, sizeof e.programName, sizeof e.password, sizeof e.title,
                                 sizeof e.iconFile};
        for (size_t f = 0; f < 5; ++f) {
            const size_t k = static_cast<size_t>(n) * 5 + f;
            checkField(fields[f], sizes[f], text.data(), k < tokens.size() ? &tokens[k] : nullptr);
        }
    }
    return 0;
}
