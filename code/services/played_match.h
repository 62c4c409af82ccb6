// What the match day hands the players' and the discipline modules after a played match: the fixture's
// facts and, for each side, the 20 player lines of its statistics block (11 starters, then 9 substitutes).
#pragma once

#include <algorithm>
#include <cstdint>

#include "base/date.h"
#include "code/services/comp_team_stats.h"

inline constexpr int played_match_lines = 20;
inline constexpr int played_match_starters = 11;
inline constexpr std::uint8_t played_minute_none = 255;

struct PLAYED_MATCH_LINE {
    std::int32_t person = -1;  // -1 an empty line
    std::int8_t goals = 0;
    std::int8_t conceded = 0;
    std::uint8_t penalties_taken = 0;
    std::uint8_t penalties_scored = 0;
    std::uint8_t shots = 0;
    std::uint8_t shots_on_target = 0;
    std::int8_t assists = 0;
    std::uint8_t dribbles = 0;
    std::uint8_t passes = 0;
    std::uint8_t passes_completed = 0;
    std::uint8_t tackles = 0;
    std::uint8_t yellow_cards = 0;
    std::uint8_t red_cards = 0;
    std::uint8_t offence_first = 0;   // offence codes of the first and second card (12 an assault on a referee)
    std::uint8_t offence_second = 0;
    std::uint8_t minute_off = played_minute_none;       // substituted
    std::uint8_t minute_on = played_minute_none;        // came on
    std::uint8_t minute_injured = played_minute_none;
    std::uint8_t minute_sent_off = played_minute_none;
    bool injured = false;                               // marked injured in the match
    std::int16_t end_condition = 10000;
    std::uint8_t rating = 0;                            // 1..10, 0 not rated
    std::uint8_t closing_flag = 0;
};

struct PLAYED_MATCH {
    std::int32_t fixture_comp = -1;   // competition id, -2 a made-up fixture of a simulated match
    std::int32_t home = -1;
    std::int32_t away = -1;
    DATE date;
    std::uint8_t home_side = 1;       // non-zero when the home club fields its senior side (the match then
                                      // counts as competitive for it)
    std::uint8_t away_side = 1;
    bool friendly = false;
    bool quick = false;               // the block was made in the quick mode
    std::uint8_t length = 90;         // match length in minutes
    std::int8_t man_of_the_match = -1;  // line index of the home side (0..19) or away (20..39), -1 none
    std::int32_t captain[2] = {-1, -1};  // each side's captain at the end of the match (person id), -1 none
    std::uint8_t goals[2] = {0, 0};
    PLAYED_MATCH_LINE lines[2][played_match_lines];
    // Each side's record of the match (home first), kept with the injuries it caused; none for a simulated
    // match.
    bool has_records = false;
    MATCH_RECORD records[2]{};

    std::int32_t club(int side) const { return side == 0 ? home : away; }
};

// Minutes a line's player was on the pitch.
inline int played_minutes(const PLAYED_MATCH& match, int line_index, const PLAYED_MATCH_LINE& line)
{
    const int exit = line.minute_sent_off != played_minute_none ? line.minute_sent_off
                     : line.minute_off != played_minute_none    ? line.minute_off
                                                                : match.length;
    if (line_index < played_match_starters) return match.quick ? 90 : exit;
    if (line.minute_on == played_minute_none) return 0;
    return std::max(0, exit - line.minute_on);
}
