// Byte-level reading and writing of the statistics of one played match (the match day's 3,450-byte
// MATCH_STATS_BLOCK: team blocks from byte 287, 1,573 bytes each; player lines 113 bytes into a team block,
// 73 bytes each). The competitions read the block through this view so they need not see the match day's
// record; reading an object's bytes through unsigned char is always allowed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/little_endian.h"

struct MATCH_STATS_BLOCK;

inline constexpr int match_player_lines = 20;
// The block's size, for those that keep one without seeing the match day's record.
inline constexpr std::size_t match_stats_block_bytes = 3450;

namespace match_stats_bytes {

inline constexpr std::size_t team_block(int side) { return 287 + 1573 * static_cast<std::size_t>(side); }
inline constexpr std::size_t player_line(int side, int line)
{
    return 400 + 1573 * static_cast<std::size_t>(side) + 73 * static_cast<std::size_t>(line);
}
// The goal and incident list: 50 entries of 4 bytes (side, player line, kind, minute); side 255 ends it.
inline constexpr std::size_t events = 87;
inline constexpr int event_count = 50;

}  // namespace match_stats_bytes

class MATCH_STATS_VIEW {
public:
    explicit MATCH_STATS_VIEW(const MATCH_STATS_BLOCK& block) : bytes(reinterpret_cast<const std::uint8_t*>(&block)) {}

    std::int32_t home_id() const { return load_le<std::int32_t>(bytes); }
    std::int32_t attendance() const { return load_le<std::int32_t>(bytes + 52); }
    std::int32_t man_of_the_match() const { return load_le<std::int32_t>(bytes + 60); }
    std::uint8_t detail_flag() const { return bytes[76]; }
    std::int16_t match_length() const { return load_le<std::int16_t>(bytes + 77); }
    std::int16_t totals_marker() const { return load_le<std::int16_t>(bytes + 304); }
    // A byte of a team block (offsets 3-7 set pieces, 15 yellow and 16 red cards).
    std::uint8_t team_byte(int side, std::size_t offset) const { return bytes[match_stats_bytes::team_block(side) + offset]; }
    // The position code of a slot 0..10 of a side's formation in the match.
    std::int16_t position(int side, int slot) const
    {
        return load_le<std::int16_t>(bytes + match_stats_bytes::team_block(side) + 53 + 2 * static_cast<std::size_t>(slot));
    }
    const std::uint8_t* line(int side, int line) const { return bytes + match_stats_bytes::player_line(side, line); }
    std::int32_t line_staff(int side, int row) const { return load_le<std::int32_t>(line(side, row)); }
    std::int32_t line_player(int side, int row) const { return load_le<std::int32_t>(line(side, row) + 4); }
    std::uint8_t line_byte(int side, int row, std::size_t offset) const { return line(side, row)[offset]; }
    std::int8_t line_minute(int side, int row, std::size_t offset) const
    {
        return static_cast<std::int8_t>(line(side, row)[offset]);
    }

private:
    const std::uint8_t* bytes;
};

// Writes the same bytes: the match day's own code and tests that build a block by hand.
class MATCH_STATS_EDITOR {
public:
    explicit MATCH_STATS_EDITOR(MATCH_STATS_BLOCK& block) : bytes(reinterpret_cast<std::uint8_t*>(&block)) {}

    void set_line(int side, int line, std::int32_t staff, std::int32_t player)
    {
        store_le(bytes + match_stats_bytes::player_line(side, line), staff);
        store_le(bytes + match_stats_bytes::player_line(side, line) + 4, player);
    }
    void set_line_byte(int side, int line, std::size_t offset, std::uint8_t value)
    {
        bytes[match_stats_bytes::player_line(side, line) + offset] = value;
    }
    void set_team_byte(int side, std::size_t offset, std::uint8_t value) { bytes[match_stats_bytes::team_block(side) + offset] = value; }
    std::uint8_t* raw() const { return bytes; }

private:
    std::uint8_t* bytes;
};
