// The connections of a network game: framing, the send queues, accepting and connecting, and the
// discovery datagrams.
#include "base/net/network.h"

#include <cstdio>
#include <cstring>

#include "base/display/screen_manager.h"
#include "base/net/net_buffer.h"
#include "base/network_fault.h"
#include "base/report.h"
#include "platform/little_endian.h"

// Carries whole messages between a host and up to network_connection_limit PCs, and finds games by
// datagrams. send() puts a length before each message and queues it, flush() hands the socket what
// it will take, and receive() is the regular poll that accepts, answers datagrams, flushes and
// reads. Connections are numbered from 1, and a joining PC uses number 1 for its host. A
// connection that fails is closed through drop(), which tells the lost callback on a host. The
// constructor leaves ok at 1 only when the sockets start and the datagram socket opens.
NETWORK::NETWORK(int& ok, CALLBACK joined, CALLBACK lost)
    : tcpip_(network_connection_limit), joined_(std::move(joined)), lost_(std::move(lost)), port_(game_port())
{
    // A searching PC's datagram sockets take free ports: only a host binds the game port.
    ok = tcpip_.start() && tcpip_.open_udp(0) ? 1 : 0;
}

NETWORK::~NETWORK()
{
    // The goodbye has to go out before close_all() takes the sockets away; a PC that does not host
    // has nothing to announce.
    if (hosting_) {
        const auto leave = discovery_leave(host_name_);
        tcpip_.send_datagram(leave.data(), leave.size(), port_, nullptr, 0);
    }
    tcpip_.close_all();
}

bool NETWORK::connection_open(std::int16_t id) const
{
    // The range is tested first, as id - 1 indexes the array; a free place has a negative socket.
    return id >= 1 && id <= network_connection_limit && connections_[static_cast<std::size_t>(id - 1)].socket >= 0;
}

std::size_t NETWORK::queued_bytes(std::int16_t id) const
{
    if (!connection_open(id)) return 0;
    const CONNECTION& c = connections_[static_cast<std::size_t>(id - 1)];
    return c.queue.size() - c.queue_head;
}

void NETWORK::attach(std::int16_t id, int socket)
{
    CONNECTION& c = connection(id);
    // A fresh record drops any queued bytes, and the new reader starts at a length, so nothing of
    // an earlier peer's half-read frame reaches this one.
    c = CONNECTION{};
    c.socket = socket;
    c.reader = std::make_unique<FRAME_READER>();
}

void NETWORK::drop(std::int16_t id, bool notify)
{
    CONNECTION& c = connection(id);
    if (c.socket < 0) return;
    tcpip_.close_socket(c.socket);
    // The place is emptied before lost_ runs, so the callback finds the connection closed, and a
    // send to it from there returns 0 instead of dropping it a second time.
    c = CONNECTION{};
    if (!hosting_) connected_ = 0;
    if (notify && hosting_ && lost_) lost_(id);
}

void NETWORK::fail(std::int16_t id) { drop(id, true); }

int NETWORK::open_session(int join, const char* name)
{
    if (name == nullptr) name = "";
    if (join == 0) {
        hosting_ = 1;
        connected_ = tcpip_.listen(port_);
        std::snprintf(game_name_, sizeof game_name_, "%.49s", name);
        std::snprintf(host_name_, sizeof host_name_, "%.49s", platform::net_host_name().c_str());
        // The host answers requests on the game port; its announcement reaches PCs already searching.
        tcpip_.open_udp(port_);
        const auto answer = discovery_answer(host_name_, game_name_);
        tcpip_.send_datagram(answer.data(), answer.size(), port_, nullptr, 0);
        return connected_;
    }
    screen_manager().contacting = 1;
    std::uint32_t host = 0;
    bool known = false;
    // A listed game's name is tried first; any other name must itself be a dotted address.
    if (const GAME_ENTRY* game = games_.find(name); game != nullptr && parse_address(game->address, host)) {
        known = true;
        screen_manager().contacting = 0;
    }
    if (!known && !parse_address(name, host)) return connected_ = 0;
    hosting_ = 0;
    const int socket = tcpip_.connect(port_, host);
    if (socket < 0) return connected_ = 0;
    attach(1, socket);
    tcpip_.close_udp();
    return connected_ = 1;
}

void NETWORK::search_games()
{
    // Ageing comes before the request; the answers arrive later through receive() and set the
    // counts back to zero.
    games_.refresh();
    tcpip_.send_datagram(discovery_request(), discovery_request_length, port_, nullptr, 0);
}

void NETWORK::close_connection(std::int16_t id)
{
    if (id < 1 || id > network_connection_limit) return;
    // Closing on purpose does not call lost_, unlike drop_connection().
    drop(id, false);
}

void NETWORK::drop_connection(std::int16_t id)
{
    if (id < 1 || id > network_connection_limit) return;
    drop(id, true);
}

std::vector<std::string> NETWORK::get_local_addresses()
{
    std::vector<std::string> texts;
    tcpip_.find_interfaces();
    for (const platform::NET_INTERFACE& i : tcpip_.interfaces()) {
        char text[game_name_size];
        format_address(i.address, text);
        texts.emplace_back(text);
    }
    return texts;
}

bool NETWORK::flush(std::int16_t id)
{
    CONNECTION& c = connection(id);
    while (c.queue_head < c.queue.size()) {
        const long sent = tcpip_.send(c.socket, c.queue.data() + c.queue_head, c.queue.size() - c.queue_head);
        if (sent < 0) return false;
        // This counts as success: queue_head keeps the place, and receive() flushes again on its
        // next call.
        if (sent == 0) return true;  // the socket is full: the rest waits for the next poll
        c.queue_head += static_cast<std::size_t>(sent);
    }
    c.queue.clear();
    c.queue_head = 0;
    return true;
}

int NETWORK::send_one(const void* data, std::int32_t length, std::int16_t id)
{
    if (!connection_open(id)) return 0;
    CONNECTION& c = connection(id);
    const std::size_t waiting = c.queue.size() - c.queue_head;
    // The limit covers unsent bytes plus the 4 length bytes and the new message, so a peer that
    // stops reading cannot make the queue grow without end.
    if (waiting + 4 + static_cast<std::size_t>(length) > send_queue_limit) {
        if (hosting_) report_network_fault("Connection %d does not read its messages: dropped", id);
        else debug_text("NETWORK::send() - connection %d does not read its messages: dropped", id);
        fail(id);
        return 0;
    }
    // Bytes already sent are cut off before appending; otherwise a queue that never runs quite
    // empty would keep them all.
    if (c.queue_head != 0) {
        c.queue.erase(c.queue.begin(), c.queue.begin() + static_cast<std::ptrdiff_t>(c.queue_head));
        c.queue_head = 0;
    }
    std::uint8_t header[4];
    store_le(header, length);
    // Length and body are queued as one run, so a send that stops in the middle of a frame goes on
    // at the right byte. A message of 300 bytes starts with 2C 01 00 00.
    c.queue.insert(c.queue.end(), header, header + 4);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    c.queue.insert(c.queue.end(), bytes, bytes + length);
    if (!flush(id)) {
        fail(id);
        return 0;
    }
    // The message is queued or handed to the socket, which does not mean that it has arrived.
    return 1;
}

int NETWORK::send(const void* data, std::int32_t length, std::int16_t id)
{
    if (length <= 0) {
        REPORT_ERROR();
        return 0;
    }
    // The same bound at which FRAME_READER refuses a length, so a longer message would cost the
    // connection at the other end.
    if (length >= frame_length_limit || data == nullptr) return 0;
    // For a joining PC, 0 and 1 both mean the host.
    if (!hosting_) return id == 0 || id == 1 ? send_one(data, length, 1) : 0;
    if (id != 0) return id >= 1 && id <= network_connection_limit ? send_one(data, length, id) : 0;
    int result = 0;
    // On a host, id 0 goes to every open connection; with none open the result stays 0.
    for (std::int16_t c = 1; c <= network_connection_limit; ++c)
        if (connection_open(c)) result = send_one(data, length, c);
    return result;
}

void NETWORK::handle_datagram()
{
    std::uint8_t datagram[discovery_datagram_limit];
    platform::NET_ADDRESS from;
    int socket = -1;
    const long length = tcpip_.receive_datagram(datagram, sizeof datagram, from, socket);
    if (length <= 0) return;
    // A host reacts to requests alone, while a searching PC passes whatever arrives to its game
    // list.
    if (hosting_) {
        if (is_discovery_request(datagram, static_cast<std::size_t>(length))) {
            const auto answer = discovery_answer(host_name_, game_name_);
            tcpip_.send_datagram(answer.data(), answer.size(), port_, &from, socket);
        }
        return;
    }
    char sender[game_name_size];
    format_address(from.host, sender);
    games_.note_datagram(sender, datagram, static_cast<std::size_t>(length));
}

int NETWORK::read_connection(std::int16_t id, NET_BUFFER& out)
{
    CONNECTION& c = connection(id);
    for (;;) {
        FRAME_READER& reader = *c.reader;
        const long got = tcpip_.recv(c.socket, reader.next_bytes(), reader.wanted());
        if (got < 0) {
            fail(id);
            return 0;
        }
        // Nothing more is waiting. A frame read in part stays in the reader and is continued by a
        // later call.
        if (got == 0) return 0;
        const FRAME_STATE state = reader.took(static_cast<std::size_t>(got));
        if (state == FRAME_STATE::bad_length) {
            if (hosting_) {
                report_network_fault("Connection %d sent a frame of %d bytes: dropped", id, reader.refused_length());
            } else {
                debug_text("NETWORK::receive() - connection %d sent a frame length of %d: dropped", id,
                           reader.refused_length());
                REPORT_ERROR();
            }
            fail(id);
            return 0;
        }
        if (state == FRAME_STATE::message) {
            // Copied out because the reader uses its body again for the next frame. A message too
            // long for out still returns 1, with out empty and marked failed.
            out.assign(reader.message(), reader.message_length());
            return 1;
        }
    }
}

int NETWORK::receive(NET_BUFFER& out, std::int16_t& connection_id)
{
    if (hosting_) {
        for (std::int16_t id = 1; id <= network_connection_limit; ++id) {
            // Looks for the first free place and accepts at most one PC per call; with every place
            // taken, accept() is not called.
            if (connection_open(id)) continue;
            const int socket = tcpip_.accept();
            if (socket >= 0) {
                attach(id, socket);
                // Called after attach(), so the callback can already send to the new connection.
                if (joined_) joined_(id);
            }
            break;
        }
    }
    handle_datagram();
    // Sends on what a full socket held back earlier, so queues drain even when no new message is
    // sent, as long as receive() is called regularly.
    for (std::int16_t id = 1; id <= network_connection_limit; ++id)
        if (connection_open(id) && !flush(id)) fail(id);
    // Hands out one message per call, from the lowest numbered connection that has one whole, so a
    // caller repeats until 0; connection_id is left untouched then.
    for (std::int16_t id = 1; id <= network_connection_limit; ++id) {
        if (!connection_open(id)) continue;
        if (read_connection(id, out)) {
            connection_id = id;
            return 1;
        }
    }
    return 0;
}
