// The sockets of network play, over the platform's IPv4 sockets.
#include "base/net/tcpip.h"

#include "base/report.h"

std::uint16_t game_port()
{
    const std::uint16_t confined = platform::loopback_confinement_port();
    return confined != 0 ? confined : default_game_port;
}

// An entry of -1 marks a free place. The two arrays must be filled by hand, since their initial 0
// would count as an open socket.
TCPIP::TCPIP(std::int16_t backlog) : backlog_(backlog), connections_(static_cast<std::size_t>(backlog), -1)
{
    udp_.fill(-1);
    listeners_.fill(-1);
}

TCPIP::~TCPIP() { close_all(); }

int TCPIP::start() { return loopback_test(); }

int TCPIP::loopback_test()
{
    // Port 0 lets the system choose a free port, which is then read back for the client. Nothing
    // accepts the connection: the listener's backlog is enough for it to complete.
    const int listener = platform::tcp_listen({platform::loopback_host, 0}, 1);
    if (listener < 0) return 0;
    const platform::NET_ADDRESS bound = platform::socket_address(listener);
    const int client = platform::tcp_connect({platform::loopback_host, bound.port}, connect_timeout_milliseconds);
    const int ok = client >= 0 ? 1 : 0;
    platform::close_socket(client);
    platform::close_socket(listener);
    return ok;
}

int TCPIP::find_interfaces()
{
    interfaces_ = platform::net_interfaces();
    // udp_ and listeners_ have this fixed size and are indexed by interface number, so a longer
    // table would run past their ends.
    if (interfaces_.size() > static_cast<std::size_t>(tcpip_interface_limit)) interfaces_.resize(tcpip_interface_limit);
    return static_cast<int>(interfaces_.size());
}

int TCPIP::listen(std::uint16_t port)
{
    // The old listeners are closed before the table is read again, which frees the port for a
    // repeated call and keeps listeners_[i] matched to interfaces_[i].
    for (int& s : listeners_) {
        platform::close_socket(s);
        s = -1;
    }
    find_interfaces();
    int listening = 0;
    for (std::size_t i = 0; i < interfaces_.size(); ++i) {
        listeners_[i] = platform::tcp_listen({interfaces_[i].address, port}, backlog_);
        if (listeners_[i] >= 0) listening = 1;
    }
    return listening;
}

int TCPIP::connect(std::uint16_t port, std::uint32_t host)
{
    // Takes the first free index. A full table returns -1 without trying to connect, and a failed
    // attempt is not repeated at another index.
    for (int i = 0; i < backlog_; ++i) {
        if (connections_[static_cast<std::size_t>(i)] >= 0) continue;
        const int s = platform::tcp_connect({host, port}, connect_timeout_milliseconds);
        if (s < 0) return -1;
        connections_[static_cast<std::size_t>(i)] = s;
        return i;
    }
    return -1;
}

int TCPIP::accept()
{
    for (int listener : listeners_) {
        if (listener < 0) continue;
        const int s = platform::tcp_accept(listener);
        if (s < 0) continue;
        for (int i = 0; i < backlog_; ++i) {
            if (connections_[static_cast<std::size_t>(i)] < 0) {
                connections_[static_cast<std::size_t>(i)] = s;
                return i;
            }
        }
        // All indexes are taken, so the accepted socket has no owner and is closed at once instead
        // of leaving the joining PC connected to nothing.
        platform::close_socket(s);
        return -1;
    }
    return -1;
}

long TCPIP::send(int index, const void* data, std::size_t length)
{
    if (!open(index) || data == nullptr || length < 1) return -1;
    const long sent = platform::tcp_send(connections_[static_cast<std::size_t>(index)], data, length);
    // The index is freed here, so after -2 the caller has nothing left to close, and a later
    // connect or accept may hand out the same index.
    if (sent == platform::net_closed) {
        close_socket(index);
        return -2;
    }
    return sent;
}

long TCPIP::recv(int index, void* buffer, std::size_t size)
{
    if (!open(index) || buffer == nullptr || size == 0) return -1;
    const long got = platform::tcp_receive(connections_[static_cast<std::size_t>(index)], buffer, size);
    if (got == platform::net_closed) {
        close_socket(index);
        return -2;
    }
    return got;
}

void TCPIP::close_socket(int index)
{
    if (index < 0 || index >= backlog_) return;
    // A reference, so that the -1 below lands in the table and open() turns false.
    int& s = connections_[static_cast<std::size_t>(index)];
    platform::close_socket(s);
    s = -1;
}

int TCPIP::open_udp(std::uint16_t port)
{
    close_udp();
    find_interfaces();
    // The game port is bound to every address at once: a socket bound to one interface's address is not
    // given the broadcasts sent to that interface's network.
    if (port != 0 && platform::loopback_confinement_port() == 0) {
        // Address 0 stands for every local address. The socket takes entry 0 and the others stay
        // -1, which send_datagram allows for.
        udp_[0] = platform::udp_open({0, port});
        return udp_[0] >= 0 ? 1 : 0;
    }
    int bound = 0;
    for (std::size_t i = 0; i < interfaces_.size(); ++i) {
        udp_[i] = platform::udp_open({interfaces_[i].address, port});
        if (udp_[i] >= 0) bound = 1;
    }
    return bound;
}

void TCPIP::close_udp()
{
    for (int& s : udp_) {
        platform::close_socket(s);
        s = -1;
    }
}

long TCPIP::send_datagram(const void* data, std::size_t length, std::uint16_t port, const platform::NET_ADDRESS* to,
                          int socket)
{
    if (to != nullptr) {
        if (socket < 0 || socket >= tcpip_interface_limit) return -1;
        return platform::udp_send(udp_[static_cast<std::size_t>(socket)], data, length, *to);
    }
    long sent = 0;
    for (std::size_t i = 0; i < interfaces_.size(); ++i) {
        // An interface without a socket of its own borrows entry 0. With the game port bound once
        // and three interfaces, all three broadcasts leave from udp_[0], each to its own network.
        const int from = udp_[i] >= 0 ? udp_[i] : udp_[0];
        if (from >= 0) sent = platform::udp_send(from, data, length, {interfaces_[i].broadcast, port});
    }
    return sent;
}

long TCPIP::receive_datagram(void* buffer, std::size_t size, platform::NET_ADDRESS& from, int& socket)
{
    for (int i = 0; i < tcpip_interface_limit; ++i) {
        if (udp_[static_cast<std::size_t>(i)] < 0) continue;
        const long got = platform::udp_receive(udp_[static_cast<std::size_t>(i)], buffer, size, from);
        // Sockets with nothing, an error or an empty datagram are passed over. The index goes back
        // to the caller so that a reply can leave from the same socket.
        if (got > 0) {
            socket = i;
            return got;
        }
    }
    return 0;
}

// Every entry ends at -1, so the object can listen or connect again afterwards.
void TCPIP::close_all()
{
    for (int i = 0; i < backlog_; ++i) close_socket(i);
    close_udp();
    for (int& s : listeners_) {
        platform::close_socket(s);
        s = -1;
    }
}
