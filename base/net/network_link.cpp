// The screen manager's network seam over the transport and the display protocol.
#include "base/net/network_link.h"

#include <cstdio>
#include <cstring>

#include "base/display/display.h"
#include "base/net/network.h"

// A host keeps one sent copy for each player slot; a joined PC needs only the one for the page it
// shows.
NETWORK_LINK::NETWORK_LINK(NETWORK& network, DISPLAY& mirror, int hosting)
    : network_(network), protocol_(mirror, *this, hosting)
{
    protocol_.allocate_sent_copies(hosting ? player_slot_count : 1);
}

// Here owned_ is declared before network_ and so is set first, which is what lets network_ refer
// to *owned_. No sent copies are allocated; that waits for allocate_sent_copies, which also sets
// the hosting role that starts as 0 here.
NETWORK_LINK::NETWORK_LINK(std::unique_ptr<NETWORK> network, DISPLAY& mirror)
    : owned_(std::move(network)), network_(*owned_), protocol_(mirror, *this, 0)
{
}

// Defined here because the header only declares NETWORK, and deleting owned_ needs the complete
// type.
NETWORK_LINK::~NETWORK_LINK() = default;

std::unique_ptr<SCREEN_NETWORK> make_network_link()
{
    int ok = 0;
    auto network = std::make_unique<NETWORK>(
        ok, [](std::int16_t connection) { screen_manager().player_joined(connection); },
        [](std::int16_t connection) { screen_manager().connection_lost(connection); });
    if (!ok) return nullptr;
    return std::make_unique<NETWORK_LINK>(std::move(network), screen_manager().mirror_display());
}

int NETWORK_LINK::received_kind() const
{
    return received_.length() > 0 ? received_.data()[0] : -1;
}

void NETWORK_LINK::close_connection(std::int16_t connection) { network_.close_connection(connection); }

int NETWORK_LINK::open_session(int join, const char* name)
{
    const int connected = network_.open_session(join, name);
    // Set only by a successful join, so neither hosting nor a failed join makes receive report a
    // lost host.
    joined_ = join != 0 && connected != 0;
    return connected;
}

void NETWORK_LINK::allocate_sent_copies(int slots, int hosting)
{
    protocol_.set_hosting(hosting);
    protocol_.allocate_sent_copies(slots);
}

bool NETWORK_LINK::send_input(std::int16_t connection, std::int16_t chosen)
{
    return protocol_.send_input(connection, chosen) != 0;
}

bool NETWORK_LINK::request_resend(std::int16_t connection) { return protocol_.request_resend(connection) != 0; }

void NETWORK_LINK::search_games()
{
    network_.clear_games();
    network_.search_games();
}

int NETWORK_LINK::game_count() const { return network_.games().count(); }

const char* NETWORK_LINK::game_name(int index) const
{
    if (index < 0 || index >= network_.games().count()) return "";
    return network_.games().entry(index).name;
}

int NETWORK_LINK::local_addresses(char (*addresses)[20], int limit)
{
    int count = 0;
    for (const std::string& address : network_.get_local_addresses()) {
        if (count >= limit) break;
        // 19 characters and the terminator fill the 20 bytes; the longest dotted address has 15.
        std::snprintf(addresses[count++], 20, "%.19s", address.c_str());
    }
    return count;
}

bool NETWORK_LINK::receive(std::int16_t& sender)
{
    if (network_.receive(received_, sender)) {
        sender_ = sender;
        return true;
    }
    // A joined PC whose connection to the host failed is dropped as if the host had said so (message 4).
    if (joined_ && network_.connected() == 0) {
        // Cleared first, so the loss is reported by one poll and later polls return false.
        joined_ = false;
        received_.reset();
        received_.write_byte(4);
        sender = sender_ = 1;
        return true;
    }
    return false;
}

std::int16_t NETWORK_LINK::apply_received(DISPLAY& display, std::int16_t slot)
{
    // The result belongs to the message of the latest receive: received_ and sender_ are
    // overwritten by the next one. Only the mirror display has a protocol, so any other gives -1.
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
    // Looks for the slot whose first player sits on this connection; without one, slot stays -1
    // and is passed on so.
    for (int s = 0; s < player_slot_count && slot < 0; ++s)
        if (manager.slot_manager_count(s) > 0 && manager.player(s, 0).connection == connection)
            slot = static_cast<std::int16_t>(s);
    // The :: is needed because the member of the same name hides the free function.
    return ::send_display(protocol_, connection, slot) != 0;
}

bool NETWORK_LINK::send_change(std::int16_t connection, const DISPLAY_CHANGE& change)
{
    return protocol_.send_change(connection, change) != 0;
}

// The protocol's way out: it was given this object as its message port. The length limits are
// checked by NETWORK::send.
bool NETWORK_LINK::send(std::int16_t connection, const std::uint8_t* data, std::size_t length)
{
    return network_.send(data, static_cast<std::int32_t>(length), connection) != 0;
}
