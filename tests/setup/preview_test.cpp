// The preview of a shelf in memory: what the child would see once saved.
#include "setup/preview/preview.h"

#include <gtest/gtest.h>

#include "setup/core/shelf_edit.h"
#include "tests/setup/setup_fixture.h"

namespace {

int at(const qfsetup::PreviewFrame& frame, int x, int y) { return frame.pixels[static_cast<size_t>(y * 640 + x)]; }

// The helper of the build tree: this test is no program beside it.
qfsetup::PreviewOptions built() {
    qfsetup::PreviewOptions options;
    options.helper = QFSETUP_PREVIEW;
    return options;
}

TEST(Preview, ShowsUnsavedChangesAsTheRoomWould) {
    qfsetup::Shelf shelf;
    shelf.folder = fixture::scratch("preview");
    qfsetup::NewEntry red = fixture::program({"sh"}, "Red");
    red.icon.emplace();
    red.icon->pixels.fill(4);
    qfsetup::NewEntry blue = fixture::program({"sh"}, "Blue");
    blue.icon.emplace();
    blue.icon->pixels.fill(1);
    ASSERT_EQ(qfsetup::addEntry(shelf, red).why(), "");
    ASSERT_EQ(qfsetup::addEntry(shelf, blue).why(), "");
    ASSERT_EQ(qfsetup::moveEntry(shelf, 2, 1).why(), "");
    const qfsetup::Result<qfsetup::PreviewFrame> drawn = qfsetup::renderPreview(shelf, built());
    ASSERT_TRUE(drawn) << drawn.why();
    const qfsetup::PreviewFrame& frame = *drawn;
    // Slot 1 (top shelf from x 48) blue, slot 2 red; nothing was written.
    EXPECT_EQ(at(frame, 48, 134), 1);
    EXPECT_EQ(at(frame, 79, 165), 1);
    EXPECT_EQ(at(frame, 81, 134), 4);
    EXPECT_FALSE(fixture::exists(shelf.folder + "/QF_HAVEN.DAT"));

    // An empty shelf: the welcome text, as the child would see it, unless
    // the room is asked for.
    qfsetup::Shelf empty;
    empty.folder = shelf.folder;
    const qfsetup::Result<qfsetup::PreviewFrame> welcome = qfsetup::renderPreview(empty, built());
    ASSERT_TRUE(welcome) << welcome.why();
    qfsetup::PreviewOptions options = built();
    options.roomWhenEmpty = true;
    const qfsetup::Result<qfsetup::PreviewFrame> room = qfsetup::renderPreview(empty, options);
    ASSERT_TRUE(room) << room.why();
    EXPECT_NE(welcome->pixels, room->pixels);
    EXPECT_EQ(at(*room, 48, 134), at(frame, 48, 133));  // the empty shelf board
    options.clock = "25:99";
    const qfsetup::Result<qfsetup::PreviewFrame> wrongClock = qfsetup::renderPreview(shelf, options);
    EXPECT_FALSE(wrongClock);
    EXPECT_EQ(wrongClock.why(), "the preview's clock time 25:99 is not HH:MM");
}

}  // namespace
