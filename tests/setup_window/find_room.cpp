// find_room SHOT.png ROOM.png
// Looks for the 640x480 ROOM, scaled up by a whole factor of 1 to 3 with
// every pixel a square, inside the screenshot SHOT, and prints "X Y SCALE"
// of the first exact match. Status 1 and the closest try when there is none.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const {
        return &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
    }
};

bool load(const char* path, Image& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path)) {
        std::fprintf(stderr, "find_room: cannot read %s: %s\n", path, png.message);
        return false;
    }
    png.format = PNG_FORMAT_RGB;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) {
        std::fprintf(stderr, "find_room: cannot read %s: %s\n", path, png.message);
        return false;
    }
    return true;
}

bool same(const unsigned char* a, const unsigned char* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

// Pixels of the room that differ at this place; stops counting at limit.
long differing(const Image& shot, const Image& room, int ox, int oy, int scale, long limit) {
    long count = 0;
    for (int y = 0; y < room.height * scale; ++y)
        for (int x = 0; x < room.width * scale; ++x)
            if (!same(shot.at(ox + x, oy + y), room.at(x / scale, y / scale)) && ++count >= limit) return count;
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: find_room SHOT.png ROOM.png\n");
        return 2;
    }
    Image shot, room;
    if (!load(argv[1], shot) || !load(argv[2], room)) return 2;
    long best = -1;
    int bestX = 0, bestY = 0, bestScale = 0;
    for (int scale = 1; scale <= 3; ++scale)
        for (int oy = 0; oy + room.height * scale <= shot.height; ++oy)
            for (int ox = 0; ox + room.width * scale <= shot.width; ++ox) {
                // The room's top-left and centre pixels rule out nearly every place at once.
                if (!same(shot.at(ox, oy), room.at(0, 0)) ||
                    !same(shot.at(ox + room.width / 2 * scale, oy + room.height / 2 * scale),
                          room.at(room.width / 2, room.height / 2)))
                    continue;
                const long limit = best < 0 ? 1L << 40 : best;
                const long d = differing(shot, room, ox, oy, scale, limit);
                if (d == 0) {
                    std::printf("%d %d %d\n", ox, oy, scale);
                    return 0;
                }
                if (best < 0 || d < best) {
                    best = d;
                    bestX = ox, bestY = oy, bestScale = scale;
                }
            }
    if (best < 0)
        std::printf("no place in the screenshot even starts like the room\n");
    else
        std::printf("closest at %d,%d scale %d: %ld pixels differ\n", bestX, bestY, bestScale, best);
    return 1;
}
