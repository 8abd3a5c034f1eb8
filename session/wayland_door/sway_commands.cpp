#include "session/wayland_door/sway_commands.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

constexpr char magic[] = {'i', '3', '-', 'i', 'p', 'c'};
constexpr uint32_t runCommand = 0;

bool sendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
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
        if (got <= 0) return false;
        data += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

// One message and its reply, which is read and let go: a refusal is no fault.
bool exchange(int fd, const std::string& command) {
    char header[sizeof magic + 8];
    std::memcpy(header, magic, sizeof magic);
    const auto length = static_cast<uint32_t>(command.size());
    std::memcpy(header + sizeof magic, &length, 4);
    std::memcpy(header + sizeof magic + 4, &runCommand, 4);
    if (!sendAll(fd, header, sizeof header) || !sendAll(fd, command.data(), command.size())) return false;
    if (!readAll(fd, header, sizeof header) || std::memcmp(header, magic, sizeof magic) != 0) return false;
    uint32_t replyLength = 0;
    std::memcpy(&replyLength, header + sizeof magic, 4);
    std::string reply(replyLength, '\0');
    return readAll(fd, reply.data(), reply.size());
}

}  // namespace

bool runSwayCommands(const std::string& socketPath, const std::vector<std::string>& commands) {
    sockaddr_un address{};
    if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool sent = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    for (const std::string& command : commands)
        if (sent) sent = exchange(fd, command);
    close(fd);
    return sent;
}
