// Build-time tool: reads a PSF1 8x16 console font on standard input and
// writes a C++ table of 256 glyphs indexed by Latin-1 byte value, found
// through the font's Unicode table. Bytes the font cannot show get '?'.
#include <cstdio>
#include <cstdlib>

int main() {
    static unsigned char data[1 << 20];
    const size_t size = fread(data, 1, sizeof data, stdin);
    if (size < 4 || data[0] != 0x36 || data[1] != 0x04 || data[3] != 16) {
        fprintf(stderr, "fontgen: not a PSF1 font with 8x16 glyphs\n");
        return 1;
    }
    const unsigned mode = data[2];
    const size_t glyphCount = (mode & 1) ? 512 : 256;
    const size_t glyphBytes = 16;
    const size_t tableStart = 4 + glyphCount * glyphBytes;
    if (!(mode & 2) || size < tableStart) {
        fprintf(stderr, "fontgen: the font has no Unicode table\n");
        return 1;
    }
    const unsigned questionMark = '?';
    long glyphOf[256];
    for (long& g : glyphOf) g = -1;
    size_t at = tableStart;
    for (size_t glyph = 0; glyph < glyphCount && at + 1 < size; ++glyph) {
        int inSequence = 0;
        while (at + 1 < size) {
            const unsigned code = data[at] | (static_cast<unsigned>(data[at + 1]) << 8);
            at += 2;
            if (code == 0xFFFF) break;
            if (code == 0xFFFE) {
                inSequence = 1;
                continue;
            }
            if (!inSequence && code < 256 && glyphOf[code] < 0) glyphOf[code] = static_cast<long>(glyph);
        }
    }
    if (glyphOf[questionMark] < 0) {
        fprintf(stderr, "fontgen: the font has no '?'\n");
        return 1;
    }
    printf("// Generated from a packaged console font; do not edit.\n");
    printf("static const unsigned char fontGlyphs[256][16] = {\n");
    for (int ch = 0; ch < 256; ++ch) {
        long glyph = glyphOf[ch];
        if (ch < 32 || (ch >= 127 && ch < 160)) glyph = -1;
        const bool blank = ch == ' ';
        if (glyph < 0 && !blank) glyph = glyphOf[questionMark];
        printf("    {");
        for (size_t row = 0; row < glyphBytes; ++row) {
            const unsigned bits = blank ? 0u : data[4 + static_cast<size_t>(glyph) * glyphBytes + row];
            printf("0x%02X%s", bits, row + 1 < glyphBytes ? "," : "");
        }
        printf("},\n");
    }
    printf("};\n");
    return 0;
}
