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

    bool receive(std::int16_t& sender) override;
    std::int16_t apply_received(DISPLAY& display, std::int16_t slot) override;
    bool send_display(std::int16_t connection, DISPLAY& display) override;
    bool send_change(std::int16_t connection, const DISPLAY_CHANGE& change) override;
    bool send(std::int16_t connection, const std::uint8_t* data, std::size_t length) override;

    DISPLAY_PROTOCOL& protocol() { return protocol_; }
    NET_BUFFER& received() { return received_; }
    std::int16_t sender() const { return sender_; }

private:
    NETWORK& network_;
    DISPLAY_PROTOCOL protocol_;
    NET_BUFFER received_{net_message_limit};
    std::int16_t sender_ = 0;
};
