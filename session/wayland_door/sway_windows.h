// The windows ("views") in sway's replies and window events.
#pragma once
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

struct SwayView {
    long id;                // sway's container id
    pid_t pid;              // the process that made it
    unsigned long xWindow;  // its X window, through Xwayland; 0 for a Wayland client
};

// Every view in a window tree (GET_TREE's reply), floating ones too.
std::vector<SwayView> treeViews(const std::string& json);

struct SwayWindowEvent {
    std::string change;  // "new", "close", "focus", ...
    SwayView view;
};
std::optional<SwayWindowEvent> windowEvent(const std::string& json);

// Whether a reply says {"success": true}.
bool swaySucceeded(const std::string& json);
