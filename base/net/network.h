// NETWORK: the connections of a network game, numbered 1-16, over TCPIP. Every message travels as an int32
// little-endian length (1 to 49,999) and that many bytes. receive is one poll that never blocks: at most one
// joining PC accepted (when hosting), one discovery datagram handled, and at most one whole message handed
// out. A send that the socket does not take at once waits in the connection's bounded queue, which each poll
// and each later send flush; a peer that lets the queue overflow, or sends a length out of range, is dropped.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/net/frame_reader.h"
#include "base/net/game_list.h"
#include "base/net/tcpip.h"

class NET_BUFFER;

constexpr int network_connection_limit = 16;
constexpr std::int32_t frame_length_limit = 50000;   // lengths below this are carried
constexpr std::size_t send_queue_limit = 262144;     // bytes waiting for one connection

class NETWORK {
public:
    using CALLBACK = std::function<void(std::int16_t connection)>;

    // ok receives 1 when the network is usable (the loopback test passed and the datagram sockets opened).
    NETWORK(int& ok, CALLBACK joined, CALLBACK lost);
    ~NETWORK();
    NETWORK(const NETWORK&) = delete;
    NETWORK& operator=(const NETWORK&) = delete;

    // Hosts a game of that name (join 0) or joins one (join 1: the name of a listed game, or a dotted
    // address). Returns connected.
    int open_session(int join, const char* name);
    // 1 when the message was sent or queued; 0 for a bad length, a closed connection or a dropped peer.
    // Connection 0 on the hosting PC: every open connection (the last one's result).
    int send(const void* data, std::int32_t length, std::int16_t connection);
    // One poll: 1 when a whole message was copied into out, with its sender's connection.
    int receive(NET_BUFFER& out, std::int16_t& connection);
    // Connections 1-16: the socket closed (no callback); other values ignored.
    void close_connection(std::int16_t connection);
    // Connections 1-16: the socket closed and, on the hosting PC, the lost callback run.
    void drop_connection(std::int16_t connection);
    // The PC's addresses as "%d.%d.%d.%d" texts.
    std::vector<std::string> get_local_addresses();

    // Searching: ages the game list and broadcasts the request.
    void search_games();
    // A new search from an empty list.
    void clear_games() { games_.clear(); }
    const GAME_LIST& games() const { return games_; }

    int hosting() const { return hosting_; }
    int connected() const { return connected_; }
    bool connection_open(std::int16_t connection) const;
    std::size_t queued_bytes(std::int16_t connection) const;
    std::uint16_t port() const { return port_; }
    // The host's name and its game's name (entry 0 of the host's list).
    const char* game_name() const { return game_name_; }

private:
    struct CONNECTION {
        int socket = -1;  // index of TCPIP's connection sockets
        std::unique_ptr<FRAME_READER> reader;
        std::vector<std::uint8_t> queue;
        std::size_t queue_head = 0;
    };

    CONNECTION& connection(std::int16_t id) { return connections_[static_cast<std::size_t>(id - 1)]; }
    void attach(std::int16_t id, int socket);
    // Frees the connection; with notify (host) the lost callback runs.
    void drop(std::int16_t id, bool notify);
    void fail(std::int16_t id);
    // Sends what waits; false when the connection failed.
    bool flush(std::int16_t id);
    int send_one(const void* data, std::int32_t length, std::int16_t id);
    void handle_datagram();
    // Reads from one connection; 1 when a whole message is ready.
    int read_connection(std::int16_t id, NET_BUFFER& out);

    TCPIP tcpip_;
    std::array<CONNECTION, network_connection_limit> connections_;
    int connected_ = 0;
    int hosting_ = 0;
    CALLBACK joined_;
    CALLBACK lost_;
    GAME_LIST games_;
    char game_name_[game_name_size] = {};
    char host_name_[game_name_size] = {};
    std::uint16_t port_ = default_game_port;
};
