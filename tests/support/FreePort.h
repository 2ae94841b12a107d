#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace kestrel::test {

// A loopback port of `socketType` (SOCK_STREAM, SOCK_DGRAM) that nobody holds now: the system's
// pick, or `wanted` when it is free; released at once. 0 when none could be had.
inline std::uint16_t FreeLoopbackPort(int socketType, std::uint16_t wanted = 0) {
    const int fd = socket(AF_INET, socketType, 0);
    if (fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(wanted);
    socklen_t size = sizeof address;
    std::uint16_t port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

inline std::uint16_t FreeTcpPort() { return FreeLoopbackPort(SOCK_STREAM); }
inline std::uint16_t FreeUdpPort(std::uint16_t wanted = 0) { return FreeLoopbackPort(SOCK_DGRAM, wanted); }

}  // namespace kestrel::test
