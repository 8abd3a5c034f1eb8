# Lines of equal length in, the same letters transposed out (line k of the
# output is character k of every input line).
{ line[NR] = $0; if (length($0) > width) width = length($0) }
END {
    for (c = 1; c <= width; c++) {
        out = ""
        for (r = 1; r <= NR; r++) out = out substr(line[r], c, 1)
        print out
    }
}
