// IPv4 sockets over the POSIX interface, with the loopback confinement of the environment.
#include "platform/sockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

constexpr int socket_buffer_bytes = 15000;

sockaddr_in to_sockaddr(NET_ADDRESS address)
{
    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_port = htons(address.port);
    in.sin_addr.s_addr = htonl(address.host);
    return in;
}

NET_ADDRESS from_sockaddr(const sockaddr_in& in) { return {ntohl(in.sin_addr.s_addr), ntohs(in.sin_port)}; }

bool make_non_blocking(int socket)
{
    const int flags = ::fcntl(socket, F_GETFL, 0);
    return flags >= 0 && ::fcntl(socket, F_SETFL, flags | O_NONBLOCK) == 0;
}

void set_option(int socket, int level, int name, int value)
{
    ::setsockopt(socket, level, name, &value, sizeof value);
}

// The stream options of the game's TCP sockets: address reuse, keep-alive, no linger, 15,000-byte buffers.
void set_stream_options(int socket)
{
    // Address reuse helps a bind only when it is set beforehand, so tcp_listen calls this function
    // ahead of bind_to.
    set_option(socket, SOL_SOCKET, SO_REUSEADDR, 1);
    set_option(socket, SOL_SOCKET, SO_KEEPALIVE, 1);
    linger off{};
    ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &off, sizeof off);
    set_option(socket, SOL_SOCKET, SO_SNDBUF, socket_buffer_bytes);
    set_option(socket, SOL_SOCKET, SO_RCVBUF, socket_buffer_bytes);
    set_option(socket, IPPROTO_TCP, TCP_NODELAY, 1);
}

bool bind_to(int socket, NET_ADDRESS address)
{
    const sockaddr_in in = to_sockaddr(address);
    return ::bind(socket, reinterpret_cast<const sockaddr*>(&in), sizeof in) == 0;
}

}  // namespace

// Reads the environment on each call, so a change to the variable applies from the next check on.
// The whole text must be a number in range: "2300" gives 2300, while "2300x" and "70000" give 0,
// which means no confinement.
std::uint16_t loopback_confinement_port()
{
    const char* value = std::getenv("TACTIVO_NET_LOOPBACK");
    if (value == nullptr || *value == 0) return 0;
    char* end = nullptr;
    const long port = std::strtol(value, &end, 10);
    if (*end != 0 || port < 1 || port > 65535) return 0;
    return static_cast<std::uint16_t>(port);
}

bool net_address_allowed(std::uint32_t host)
{
    return loopback_confinement_port() == 0 || host == loopback_host;
}

std::vector<NET_INTERFACE> net_interfaces()
{
    if (loopback_confinement_port() != 0) return {{loopback_host, loopback_host}};
    std::vector<NET_INTERFACE> found;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return found;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
        if ((entry->ifa_flags & IFF_UP) == 0 || (entry->ifa_flags & IFF_LOOPBACK) != 0) continue;
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        const std::uint32_t host = ntohl(address->sin_addr.s_addr);
        if (host == 0 || (host >> 24) == 127) continue;
        std::uint32_t mask = 0xFFFFFF00u;
        if (entry->ifa_netmask != nullptr)
            mask = ntohl(reinterpret_cast<const sockaddr_in*>(entry->ifa_netmask)->sin_addr.s_addr);
        // Keeps the network bits and sets every host bit: host 0xC0A80114 with mask 0xFFFFFF00
        // gives 0xC0A801FF.
        found.push_back({host, (host & mask) | ~mask});
    }
    ::freeifaddrs(list);
    return found;
}

std::string net_host_name()
{
    char name[256] = {};
    // The last byte of the zeroed buffer is kept out of the call, so a name cut to fit still ends
    // in a zero.
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

int tcp_listen(NET_ADDRESS address, int backlog)
{
    if (!net_address_allowed(address.host)) return -1;
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return -1;
    set_stream_options(s);
    if (!bind_to(s, address) || ::listen(s, backlog) != 0 || !make_non_blocking(s)) {
        ::close(s);
        return -1;
    }
    return s;
}

int tcp_accept(int listener)
{
    if (listener < 0) return -1;
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const int s = ::accept4(listener, reinterpret_cast<sockaddr*>(&from), &length, SOCK_CLOEXEC);
    if (s < 0) return -1;
    // The peer's address is known only after the accept, so a refused one is closed here. The
    // non-blocking mode is set separately because Linux does not pass it on from the listener.
    if (!net_address_allowed(from_sockaddr(from).host) || !make_non_blocking(s)) {
        ::close(s);
        return -1;
    }
    set_stream_options(s);
    return s;
}

int tcp_connect(NET_ADDRESS address, int timeout_milliseconds)
{
    if (!net_address_allowed(address.host) || address.port == 0) return -1;
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return -1;
    set_stream_options(s);
    if (!make_non_blocking(s)) {
        ::close(s);
        return -1;
    }
    const sockaddr_in in = to_sockaddr(address);
    if (::connect(s, reinterpret_cast<const sockaddr*>(&in), sizeof in) != 0) {
        // On a non-blocking socket EINPROGRESS means the handshake is under way; the socket turns
        // writable when it has ended, well or badly.
        if (errno != EINPROGRESS) {
            ::close(s);
            return -1;
        }
        pollfd waiting{s, POLLOUT, 0};
        int error = 0;
        socklen_t length = sizeof error;
        // Writable alone does not mean connected: a refused connection also wakes the poll, and
        // only SO_ERROR tells the two apart. A poll result of 0 is the time-out.
        if (::poll(&waiting, 1, timeout_milliseconds) != 1 ||
            ::getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
            ::close(s);
            return -1;
        }
    }
    return s;
}

// May take fewer bytes than asked, in which case the caller has to send the rest later.
long tcp_send(int socket, const void* data, std::size_t length)
{
    if (socket < 0) return net_closed;
    // MSG_NOSIGNAL turns a write to a closed connection into an error; without it SIGPIPE would by
    // default end the process.
    const ssize_t sent = ::send(socket, data, length, MSG_NOSIGNAL);
    if (sent >= 0) return static_cast<long>(sent);
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return net_would_block;
    return net_closed;
}

long tcp_receive(int socket, void* buffer, std::size_t size)
{
    if (socket < 0) return net_closed;
    const ssize_t got = ::recv(socket, buffer, size, 0);
    if (got > 0) return static_cast<long>(got);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return net_would_block;
    // A result of 0 from recv is the peer's orderly end of the stream, so it becomes net_closed
    // and not net_would_block, which is itself 0.
    return net_closed;
}

int udp_open(NET_ADDRESS address)
{
    if (!net_address_allowed(address.host)) return -1;
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0) return -1;
    set_option(s, SOL_SOCKET, SO_BROADCAST, 1);
    set_option(s, SOL_SOCKET, SO_REUSEADDR, 1);
    if (!bind_to(s, address) || !make_non_blocking(s)) {
        ::close(s);
        return -1;
    }
    return s;
}

long udp_send(int socket, const void* data, std::size_t length, NET_ADDRESS to)
{
    if (socket < 0 || !net_address_allowed(to.host)) return -1;
    const sockaddr_in in = to_sockaddr(to);
    const ssize_t sent = ::sendto(socket, data, length, 0, reinterpret_cast<const sockaddr*>(&in), sizeof in);
    return sent < 0 ? -1 : static_cast<long>(sent);
}

long udp_receive(int socket, void* buffer, std::size_t size, NET_ADDRESS& from)
{
    if (socket < 0) return 0;
    sockaddr_in in{};
    socklen_t length = sizeof in;
    const ssize_t got = ::recvfrom(socket, buffer, size, 0, reinterpret_cast<sockaddr*>(&in), &length);
    if (got <= 0) return 0;
    // The sender is stored before the check, so from changes even when a refused datagram is
    // dropped and 0 returned.
    from = from_sockaddr(in);
    if (!net_address_allowed(from.host)) return 0;
    return static_cast<long>(got);
}

// After a bind to port 0 this gives the port the system picked.
NET_ADDRESS socket_address(int socket)
{
    sockaddr_in in{};
    socklen_t length = sizeof in;
    if (socket < 0 || ::getsockname(socket, reinterpret_cast<sockaddr*>(&in), &length) != 0) return {};
    return from_sockaddr(in);
}

void close_socket(int socket)
{
    // The -1 of a failed open may be passed here and is ignored.
    if (socket >= 0) ::close(socket);
}

}  // namespace platform
