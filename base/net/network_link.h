// NETWORK_LINK: the screen manager's network seam (SCREEN_NETWORK) over a NETWORK and the display protocol
// of the mirror display. It receives one message per poll, applies it to the slot's mirror, sends each
// slot's rebuilt page and every live change, and drops a PC whose message is bad.
#pragma once

#include <cstdint>
#include <memory>

#include "base/display/screen_manager.h"
#include "base/net/display_protocol.h"
#include "base/net/net_buffer.h"

class NETWORK;

class NETWORK_LINK : public SCREEN_NETWORK, public MESSAGE_PORT {
public:
    // hosting 1: the mirror is the host's and holds 16 slots' sent copies; 0: this PC shows a host's pages.
    NETWORK_LINK(NETWORK& network, DISPLAY& mirror, int hosting);
    // The network game's own link, which owns its network (the screen manager's start_server).
    NETWORK_LINK(std::unique_ptr<NETWORK> network, DISPLAY& mirror);
    ~NETWORK_LINK() override;

    bool receive(std::int16_t& sender) override;
    std::int16_t apply_received(DISPLAY& display, std::int16_t slot) override;
    bool send_display(std::int16_t connection, DISPLAY& display) override;
    bool send_change(std::int16_t connection, const DISPLAY_CHANGE& change) override;
    bool send(std::int16_t connection, const std::uint8_t* data, std::size_t length) override;
    int received_kind() const override;
    void close_connection(std::int16_t connection) override;
    int open_session(int join, const char* name) override;
    void allocate_sent_copies(int slots, int hosting) override;
    void free_sent_copies() override { protocol_.free_sent_copies(); }
    void forget_sent_copy(int slot) override { protocol_.forget_sent_copy(slot); }
    bool send_input(std::int16_t connection, std::int16_t chosen) override;
    bool request_resend(std::int16_t connection) override;
    void search_games() override;
    int game_count() const override;
    const char* game_name(int index) const override;
    int local_addresses(char (*addresses)[20], int limit) override;

    DISPLAY_PROTOCOL& protocol() { return protocol_; }
    NET_BUFFER& received() { return received_; }
    std::int16_t sender() const { return sender_; }

private:
    std::unique_ptr<NETWORK> owned_;
    NETWORK& network_;
    DISPLAY_PROTOCOL protocol_;
    NET_BUFFER received_{net_message_limit};
    std::int16_t sender_ = 0;
    bool joined_ = false;  // this PC joined a game, and its connection to the host has not failed yet
};

// The screen manager's network factory: a network whose joining and lost PCs reach the screen manager
// (player_joined, connection_lost); null when the network cannot be used.
std::unique_ptr<SCREEN_NETWORK> make_network_link();
