// The screen manager's network seam over the transport and the display protocol.
#include "base/net/network_link.h"

#include "base/display/display.h"
#include "base/net/network.h"

NETWORK_LINK::NETWORK_LINK(NETWORK& network, DISPLAY& mirror, int hosting)
    : network_(network), protocol_(mirror, *this, hosting)
{
    protocol_.allocate_sent_copies(hosting ? player_slot_count : 1);
}

bool NETWORK_LINK::receive(std::int16_t& sender)
{
    if (!network_.receive(received_, sender)) return false;
    sender_ = sender;
    return true;
}

std::int16_t NETWORK_LINK::apply_received(DISPLAY& display, std::int16_t slot)
{
    if (&display != &protocol_.display()) return -1;
    const std::int16_t result = protocol_.apply_message(sender_, slot, received_);
    if (protocol_.bad() && protocol_.hosting()) network_.drop_connection(sender_);
    return result;
}

bool NETWORK_LINK::send_display(std::int16_t connection, DISPLAY& display)
{
    if (&display != &protocol_.display() || !network_.connection_open(connection)) return false;
    std::int16_t slot = -1;
    const SCREEN_MANAGER& manager = screen_manager();
    for (int s = 0; s < player_slot_count && slot < 0; ++s)
        if (manager.slot_manager_count(s) > 0 && manager.player(s, 0).connection == connection)
            slot = static_cast<std::int16_t>(s);
    return ::send_display(protocol_, connection, slot) != 0;
}

bool NETWORK_LINK::send_change(std::int16_t connection, const DISPLAY_CHANGE& change)
{
    return protocol_.send_change(connection, change) != 0;
}

bool NETWORK_LINK::send(std::int16_t connection, const std::uint8_t* data, std::size_t length)
{
    return network_.send(data, static_cast<std::int32_t>(length), connection) != 0;
}
