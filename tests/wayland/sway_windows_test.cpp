// The door's reading of sway's window tree and window events, from
// replies shaped as sway 1.7 sends them (cut to the members that matter).
#include <gtest/gtest.h>

#include "session/wayland_door/sway_windows.h"

namespace {

// The tree is walked depth first, with a container's nodes before its floating_nodes, so the views
// come out as 5, 8, 9. Container 7 has type "con" like a view but only holds others and has no
// pid, so it must not be counted.
TEST(SwayWindows, EveryViewOfTheTreeFloatingOnesToo) {
    const char* tree = R"({"id": 1, "type": "root", "nodes": [
        {"id": 3, "type": "output", "nodes": [
            {"id": 4, "type": "workspace", "nodes": [
                {"id": 5, "type": "con", "pid": 2201, "shell": "xwayland", "window": 4194326, "nodes": []},
                {"id": 7, "type": "con", "layout": "splith", "nodes": [
                    {"id": 8, "type": "con", "pid": 2300, "shell": "xdg_shell", "app_id": "funroom", "nodes": []}]}],
             "floating_nodes": [
                {"id": 9, "type": "floating_con", "pid": 2201, "shell": "xwayland", "window": 8388656}]}]}]})";
    const auto views = treeViews(tree);
    // Stops the test on a wrong count, since the indexing below would run past the end of a
    // shorter list.
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(views[0].id, 5);
    EXPECT_EQ(views[0].pid, 2201);
    EXPECT_EQ(views[0].xWindow, 4194326u);
    EXPECT_EQ(views[1].id, 8);
    EXPECT_EQ(views[1].xWindow, 0u);  // a Wayland client's
    EXPECT_EQ(views[2].id, 9);
    EXPECT_EQ(views[2].xWindow, 8388656u);
}

// A view's event needs a textual change and a container with a pid; the refused inputs each break
// one part of that or are not a whole JSON object.
TEST(SwayWindows, AWindowEventNamesItsChangeAndView) {
    const auto shown = windowEvent(R"({"change": "new", "container": {"id": 6, "type": "con", "pid": 20534,
        "shell": "xwayland", "window": 8388656, "window_properties": {"class": "Xmessage", "transient_for": null}}})");
    // The checks below dereference the result, so an empty one has to end the test here.
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->change, "new");
    EXPECT_EQ(shown->view.id, 6);
    EXPECT_EQ(shown->view.pid, 20534);
    EXPECT_EQ(shown->view.xWindow, 8388656u);
    // What is no view's event is none.
    for (const char* other : {R"({"change": "new", "container": {"id": 6, "type": "workspace"}})",
                              R"({"change": 3, "container": {"id": 6, "pid": 20}})", R"({"change": "new"})", "[1]",
                              "{\"change\": \"new\", \"cont", ""})
        EXPECT_FALSE(windowEvent(other)) << other;
}

// Only the JSON boolean true in a top-level object counts: the string "true", the same object
// inside an array, a missing member and unparsable text are all refused.
TEST(SwayWindows, SuccessOnlyWhenTheReplySaysSo) {
    EXPECT_TRUE(swaySucceeded(R"({"success": true})"));
    for (const char* reply : {R"({"success": false})", R"({"success": "true"})", R"([{"success": true}])", "{}", "x"})
        EXPECT_FALSE(swaySucceeded(reply)) << reply;
}

}  // namespace
