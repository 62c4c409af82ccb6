// IPv4 sockets for network play: TCP listening, accepting and connecting, UDP datagrams, and the PC's
// network interfaces. Every socket used for traffic is non-blocking; nothing here waits except a connect,
// and that only up to its time-out.
//
// Loopback confinement: when the environment variable TACTIVO_NET_LOOPBACK holds a port number (1-65535),
// the game uses that port as its game port, the only interface is the loopback address 127.0.0.1, and every
// bind, connect and datagram to any other address is refused here. The tests and the two-process test run
// this way, so nothing leaves the machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// An IPv4 address and port, both in host order (127.0.0.1 is 0x7F000001).
struct NET_ADDRESS {
    std::uint32_t host = 0;
    std::uint16_t port = 0;
    bool operator==(const NET_ADDRESS&) const = default;
};

constexpr std::uint32_t loopback_host = 0x7F000001;

// One network interface: its address and its directed broadcast address (every host bit of the mask set).
struct NET_INTERFACE {
    std::uint32_t address = 0;
    std::uint32_t broadcast = 0;
};

// The loopback confinement of the environment: 0 when off, else the game port it names.
std::uint16_t loopback_confinement_port();
// 1 when the address may be used under the confinement (always 1 when it is off).
bool net_address_allowed(std::uint32_t host);

// The PC's IPv4 interfaces from the system's list, the loopback interface left out. Under the confinement
// the one entry 127.0.0.1 (its own broadcast address).
std::vector<NET_INTERFACE> net_interfaces();

// The system's name of this PC ("" when it has none).
std::string net_host_name();

// TCP. Every call answers -1 on failure (a refused address included).
// A listening socket bound to the address (port 0: a free port), non-blocking, with address reuse.
int tcp_listen(NET_ADDRESS address, int backlog);
// A pending connection of a listening socket, made non-blocking; -1 when none waits.
int tcp_accept(int listener);
// Connects within the time-out and gives a non-blocking socket; -1 when refused or timed out.
int tcp_connect(NET_ADDRESS address, int timeout_milliseconds);

// The results of a send or a receive on a non-blocking socket.
constexpr long net_would_block = 0;
constexpr long net_closed = -2;
// Bytes taken (0 when the socket would block), or net_closed when the peer is gone or the socket failed.
long tcp_send(int socket, const void* data, std::size_t length);
// Bytes received (0 when nothing waits), or net_closed when the peer closed or the socket failed.
long tcp_receive(int socket, void* buffer, std::size_t size);

// UDP: a non-blocking datagram socket bound to the address (port 0: a free port), broadcasts allowed.
int udp_open(NET_ADDRESS address);
// Bytes sent, or -1 (a refused destination included).
long udp_send(int socket, const void* data, std::size_t length, NET_ADDRESS to);
// One waiting datagram: its length and its sender; 0 when none waits.
long udp_receive(int socket, void* buffer, std::size_t size, NET_ADDRESS& from);

// The address a socket is bound to (port 0 when unknown).
NET_ADDRESS socket_address(int socket);
void close_socket(int socket);

}  // namespace platform
