// The statistics of one played match as the match day hands them to the competitions: a fixed block of
// 3,450 bytes (team blocks and player lines at fixed offsets). Header only; the match day fills it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/little_endian.h"

inline constexpr std::size_t match_stats_block_size = 3450;
inline constexpr int match_player_lines = 20;

struct MATCH_STATS_BLOCK {
    std::uint8_t bytes[match_stats_block_size] = {};

    static constexpr std::size_t team_block(int side) { return 287 + 1573 * static_cast<std::size_t>(side); }
    static constexpr std::size_t player_line(int side, int line)
    {
        return 400 + 1573 * static_cast<std::size_t>(side) + 73 * static_cast<std::size_t>(line);
    }

    std::int32_t attendance() const { return load_le<std::int32_t>(bytes + 52); }
    std::int32_t man_of_the_match() const { return load_le<std::int32_t>(bytes + 60); }
    std::uint8_t detail_flag() const { return bytes[76]; }
    std::int16_t match_length() const { return load_le<std::int16_t>(bytes + 77); }
    std::int16_t totals_marker() const { return load_le<std::int16_t>(bytes + 304); }
    // A byte of a team block (offsets 3-7 set pieces, 15 yellow and 16 red cards).
    std::uint8_t team_byte(int side, std::size_t offset) const { return bytes[team_block(side) + offset]; }
    std::int32_t line_staff(int side, int line) const { return load_le<std::int32_t>(bytes + player_line(side, line)); }
    std::int32_t line_player(int side, int line) const { return load_le<std::int32_t>(bytes + player_line(side, line) + 4); }
    std::uint8_t line_byte(int side, int line, std::size_t offset) const { return bytes[player_line(side, line) + offset]; }
    std::int8_t line_minute(int side, int line, std::size_t offset) const
    {
        return static_cast<std::int8_t>(bytes[player_line(side, line) + offset]);
    }

    void set_line(int side, int line, std::int32_t staff, std::int32_t player)
    {
        store_le(bytes + player_line(side, line), staff);
        store_le(bytes + player_line(side, line) + 4, player);
    }
    void set_line_byte(int side, int line, std::size_t offset, std::uint8_t value) { bytes[player_line(side, line) + offset] = value; }
    void set_team_byte(int side, std::size_t offset, std::uint8_t value) { bytes[team_block(side) + offset] = value; }
};
static_assert(sizeof(MATCH_STATS_BLOCK) == match_stats_block_size);
