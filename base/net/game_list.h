// Game discovery: the request, answer and leave datagrams, and the list of games found (at most 9, sorted
// by name). A hosting PC answers a request with its host name and game name; a leaving host says goodbye.
// The list keys games by the sender's dotted address (no reverse look-up), keeps the first answer of each
// PC, and forgets a game that has not answered for a few refreshes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

constexpr int game_list_limit = 9;
constexpr int game_name_size = 50;          // 49 characters and the zero
constexpr int game_refreshes_unanswered = 3;  // a game silent for this many refreshes leaves the list
constexpr std::size_t discovery_request_length = 20;
constexpr std::size_t discovery_answer_length = 119;
constexpr std::size_t discovery_datagram_limit = 2000;

struct GAME_ENTRY {
    char name[game_name_size] = {};
    char address[game_name_size] = {};
    int silent_refreshes = 0;
};

// 1 when the datagram is exactly the request text with its terminating zero.
bool is_discovery_request(const std::uint8_t* data, std::size_t length);
// The request datagram.
const std::uint8_t* discovery_request();
// The answer (and announcement) and the leave datagrams of a host: tag, host name and game name in their
// fixed 50-byte fields, each cut to 49 characters.
std::array<std::uint8_t, discovery_answer_length> discovery_answer(const char* host_name, const char* game_name);
std::array<std::uint8_t, discovery_answer_length> discovery_leave(const char* host_name);

class GAME_LIST {
public:
    void clear() { count_ = 0; }
    // A new search: every listed game counts one more refresh without an answer, and a game silent for
    // game_refreshes_unanswered refreshes leaves the list.
    void refresh();
    // A datagram from the sender (dotted address): an answer adds its game (the tenth and a second from the
    // same address are not added; the latter counts as an answer), a leave removes the sender's game.
    // Anything else changes nothing. True when the list changed.
    bool note_datagram(const char* sender, const std::uint8_t* data, std::size_t length);

    int count() const { return count_; }
    const GAME_ENTRY& entry(int index) const { return entries_[static_cast<std::size_t>(index)]; }
    // The listed game of that name, or null.
    const GAME_ENTRY* find(const char* name) const;

private:
    void remove(int index);
    int find_address(const char* address) const;

    std::array<GAME_ENTRY, game_list_limit> entries_{};
    int count_ = 0;
};

// The dotted text of an IPv4 address in host order ("%d.%d.%d.%d"), and back; false when the text is not
// four numbers 0-255.
void format_address(std::uint32_t host, char (&text)[game_name_size]);
bool parse_address(const char* text, std::uint32_t& host);
