// sway's IPC socket ($SWAYSOCK), as swaymsg speaks it: commands, the
// window tree, and the stream of window events.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Runs each command in turn on one connection to SOCKET. False when the
// compositor could not be reached; a command it refuses (no window
// matched) still counts as sent.
bool runSwayCommands(const std::string& socket, const std::vector<std::string>& commands);

constexpr uint32_t swayGetTree = 4;
constexpr uint32_t swayWindowEvent = 0x80000003;

struct SwayMessage {
    uint32_t type;
    std::string payload;  // JSON
};

// A connection that gets every window event from now on; -1 when the
// compositor cannot be reached or refuses.
int subscribeToWindows(const std::string& socket);
// Sends a request on a connection; its reply comes as a message.
bool sendSwayMessage(int fd, uint32_t type, const std::string& payload);
// The next whole message on the connection; none when it is closed.
std::optional<SwayMessage> readSwayMessage(int fd);
