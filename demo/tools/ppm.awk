# Pictures of 32 rows of 32 letters a-p, one after another, in; a plain PPM
# with them laid out `cols` to a row, 1 pixel apart on grey, out.
# Any other letter shows as white, as in the room.
BEGIN {
    split("0 0 0|0 0 170|0 170 0|0 170 170|170 0 0|170 0 170|170 85 0|170 170 170|" \
          "85 85 85|85 85 255|85 255 85|85 255 255|255 85 85|255 85 255|255 255 85|255 255 255",
          rgb, "|")
    letters = "abcdefghijklmnop"
}
{ row[NR - 1] = $0 }
END {
    if (count == 0) count = int((NR + 31) / 32)
    if (cols == 0) cols = 10
    lines = int((count + cols - 1) / cols)
    gap = cols > 1 ? 1 : 0
    w = cols * 32 + (cols + 1) * gap
    h = lines * 32 + (lines + 1) * gap
    print "P3"; print w, h; print 255
    for (y = 0; y < h; y++) {
        for (x = 0; x < w; x++) {
            px = "128 128 128"
            cx = x - gap; cy = y - gap
            if (cx >= 0 && cy >= 0 && cx % (32 + gap) < 32 && cy % (32 + gap) < 32) {
                n = int(cy / (32 + gap)) * cols + int(cx / (32 + gap))
                if (n < count) {
                    i = index(letters, substr(row[n * 32 + cy % (32 + gap)], cx % (32 + gap) + 1, 1))
                    px = i ? rgb[i] : rgb[16]
                }
            }
            print px
        }
    }
}
