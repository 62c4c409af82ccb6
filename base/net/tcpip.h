// TCPIP: the sockets of network play. One TCP connection socket per remote PC (16 at most), one UDP
// socket and one listening TCP socket per network interface (20 at most each), and the table of the PC's
// interfaces with their broadcast addresses. Every socket used for traffic is non-blocking.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sockets.h"

constexpr int tcpip_interface_limit = 20;
constexpr std::uint16_t default_game_port = 6667;
constexpr int connect_timeout_milliseconds = 5000;

// The game's TCP and UDP port: 6667, or the port of the loopback confinement.
std::uint16_t game_port();

class TCPIP {
public:
    explicit TCPIP(std::int16_t backlog);
    ~TCPIP();
    TCPIP(const TCPIP&) = delete;
    TCPIP& operator=(const TCPIP&) = delete;

    // The loopback test (a listener on a free loopback port and a connection to it): 1 when usable.
    int start();
    int loopback_test();
    // Listening sockets on every interface at the port: 1 when at least one listens.
    int listen(std::uint16_t port);
    // A connection to host:port within the time-out: its index, or -1.
    int connect(std::uint16_t port, std::uint32_t host);
    // A pending connection of the first listening socket that has one: its index (-1: none, or no free
    // index, when it is closed).
    int accept();
    // Bytes taken (0: would block), -2 when the socket failed (it is closed), -1 for a bad call.
    long send(int index, const void* data, std::size_t length);
    // Bytes received (0: nothing waits), -2 when the peer closed or the socket failed (it is closed), -1 for a
    // bad call.
    long recv(int index, void* buffer, std::size_t size);
    void close_socket(int index);
    bool open(int index) const { return index >= 0 && index < backlog_ && connections_[static_cast<std::size_t>(index)] >= 0; }

    // UDP sockets on every interface at the port (0: free ports), or for the game port one socket on every
    // address (one interface's under the loopback confinement): 1 when at least one is bound.
    int open_udp(std::uint16_t port);
    void close_udp();
    // To the address from the given socket, or (no address) from every socket to its interface's broadcast
    // address at the port. The bytes sent (the last socket's without an address).
    long send_datagram(const void* data, std::size_t length, std::uint16_t port, const platform::NET_ADDRESS* to,
                       int socket);
    // The first UDP socket with a datagram: its length, sender and socket; 0 when none waits.
    long receive_datagram(void* buffer, std::size_t size, platform::NET_ADDRESS& from, int& socket);

    void close_all();
    int find_interfaces();
    const std::vector<platform::NET_INTERFACE>& interfaces() const { return interfaces_; }

private:
    std::int16_t backlog_;
    std::vector<int> connections_;
    std::vector<platform::NET_INTERFACE> interfaces_;
    std::array<int, tcpip_interface_limit> udp_{};
    std::array<int, tcpip_interface_limit> listeners_{};
};
