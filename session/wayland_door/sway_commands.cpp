/*
 * Speaks sway's IPC over a Unix stream socket, where each message is a fixed header followed by
 * its payload. Commands run on a connection that is opened and closed within one call. A
 * subscription instead hands its open connection to the caller, who then reads events from it with
 * readSwayMessage and must close it.
 */
#include "session/wayland_door/sway_commands.h"

#include "session/wayland_door/sway_windows.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr char magic[] = {'i', '3', '-', 'i', 'p', 'c'};
constexpr uint32_t runCommand = 0;
constexpr uint32_t subscribe = 2;

bool sendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        // MSG_NOSIGNAL turns a compositor that has gone into a failed send; a plain send would
        // raise SIGPIPE, which by default ends the process.
        const ssize_t sent = send(fd, data, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        data += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

bool readAll(int fd, char* data, size_t size) {
    while (size > 0) {
        const ssize_t got = read(fd, data, size);
        if (got < 0 && errno == EINTR) continue;
        // Zero means the other end closed, so a message cut short fails as a whole.
        if (got <= 0) return false;
        data += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

int connectTo(const std::string& socketPath) {
    sockaddr_un address{};
    // The path needs room for its terminating zero, which the copy below includes: where sun_path
    // has 108 bytes, 107 is the longest path taken.
    if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path) return -1;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
    close(fd);
    return -1;
}

}  // namespace

bool sendSwayMessage(int fd, uint32_t type, const std::string& payload) {
    // Six bytes of magic, then length and type, four bytes each in the machine's own byte order.
    // The subscription's payload ["window"] has 10 bytes, so 14 + 10 = 24 go out.
    char header[sizeof magic + 8];
    std::memcpy(header, magic, sizeof magic);
    const auto length = static_cast<uint32_t>(payload.size());
    std::memcpy(header + sizeof magic, &length, 4);
    std::memcpy(header + sizeof magic + 4, &type, 4);
    return sendAll(fd, header, sizeof header) && sendAll(fd, payload.data(), payload.size());
}

std::optional<SwayMessage> readSwayMessage(int fd) {
    char header[sizeof magic + 8];
    if (!readAll(fd, header, sizeof header) || std::memcmp(header, magic, sizeof magic) != 0) return std::nullopt;
    uint32_t length = 0;
    SwayMessage message{};
    std::memcpy(&length, header + sizeof magic, 4);
    std::memcpy(&message.type, header + sizeof magic + 4, 4);
    message.payload.resize(length);
    if (!readAll(fd, message.payload.data(), length)) return std::nullopt;
    return message;
}

bool runSwayCommands(const std::string& socketPath, const std::vector<std::string>& commands) {
    const int fd = connectTo(socketPath);
    if (fd < 0) return false;
    // Turns false at the first failed exchange, and the remaining commands are skipped. With no
    // commands, connecting is enough for true.
    bool sent = true;
    // Each reply is read and let go: a refusal is no fault.
    for (const std::string& command : commands)
        if (sent) sent = sendSwayMessage(fd, runCommand, command) && readSwayMessage(fd);
    close(fd);
    return sent;
}

int subscribeToWindows(const std::string& socketPath) {
    const int fd = connectTo(socketPath);
    if (fd < 0) return -1;
    if (sendSwayMessage(fd, subscribe, "[\"window\"]")) {
        const auto reply = readSwayMessage(fd);
        // Only an accepted subscription leaves the connection open; every other outcome closes it
        // below.
        if (reply && reply->type == subscribe && swaySucceeded(reply->payload)) return fd;
    }
    close(fd);
    return -1;
}
