// The room in the setup window: scaled by whole pixels when it fits, and a
// click on a slot's picture picks that slot at every scale.
#include <gtest/gtest.h>

#include "setup/window/preview.h"

namespace {

TEST(PreviewScale, WholeScalesWhenTheRoomFits) {
    const struct {
        int width, height;
        double scale;
    } cases[] = {
        {640, 480, 1},   {1279, 959, 1},
        {1280, 960, 2},  {1920, 1000, 2},  // maximised on 1920x1080, under a header bar
        {1920, 1440, 3}, {320, 240, 0.5},
    };
    for (const auto& c : cases) {
        const preview::Placement p = preview::placement(c.width, c.height);
        EXPECT_EQ(p.scale, c.scale) << c.width << "x" << c.height;
        // Centred, on whole pixels.
        EXPECT_EQ(p.left, std::floor((c.width - 640 * p.scale) / 2)) << c.width;
        EXPECT_EQ(p.top, std::floor((c.height - 480 * p.scale) / 2)) << c.height;
    }
}

TEST(PreviewScale, EverySlotsPictureMapsToItsSlotAtEveryScale) {
    for (const auto& size : {std::pair{640, 480}, std::pair{1000, 560}, std::pair{1920, 1000}, std::pair{1920, 1440},
                             std::pair{500, 400}}) {
        const preview::Placement p = preview::placement(size.first, size.second);
        for (int slot = 0; slot < editor::shelfPlaces; ++slot) {
            int x = 0, y = 0;
            editor::placePosition(slot, &x, &y);
            // The middle and the corners of its 32x32 picture, in widget points.
            for (const auto& at : {std::pair{16, 16}, std::pair{1, 1}, std::pair{30, 30}}) {
                const double wx = p.left + (x + at.first + 0.5) * p.scale;
                const double wy = p.top + (y + at.second + 0.5) * p.scale;
                EXPECT_EQ(preview::slotAt(p, wx, wy), slot) << "slot " << slot + 1 << " at scale " << p.scale;
            }
        }
        // Off the room altogether.
        EXPECT_EQ(preview::slotAt(p, p.left - 1, p.top - 1), -1);
    }
}

}  // namespace
