// A team's line in a competition's statistics for the current season, as the competitions keep it and store
// it byte for byte in their state files (118 bytes). Other subsystems read it through COMPETITION_SERVICES.
// Beside it, one side's record of a played match, which the injuries and the played-match fan-out carry.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/date.h"

#pragma pack(push, 1)

// A date as a run keeps it (DATE's bytes in a packed field), converted to and from DATE by value.
struct RUN_DATE {
    std::int16_t day;
    std::uint16_t year;
    std::int32_t leap_year;

    operator DATE() const
    {
        DATE date;
        date.day = day;
        date.year = year;
        date.leap = leap_year;
        return date;
    }
    RUN_DATE& operator=(const DATE& date)
    {
        day = date.day;
        year = date.year;
        leap_year = date.leap;
        return *this;
    }
};
static_assert(sizeof(RUN_DATE) == 8);

// A run of results: its length and the dates of its first and last game.
struct RUN_RECORD {
    std::int32_t length;
    RUN_DATE start;
    RUN_DATE end;
};
static_assert(sizeof(RUN_RECORD) == 20);

// One side's view of a played match.
struct MATCH_RECORD {
    RUN_DATE date;
    std::int32_t comp_id;
    std::int16_t stage_code;
    std::int16_t round_code;
    std::int8_t venue;  // 1 home, 2 away, 3 neutral
    std::int32_t club_id;
    std::int32_t opponent_id;
    std::int8_t goals_for;
    std::int8_t goals_against;
    std::int32_t stats_slot;  // the match statistics slot, -1 none
};
static_assert(sizeof(MATCH_RECORD) == 31);
static_assert(offsetof(MATCH_RECORD, comp_id) == 8 && offsetof(MATCH_RECORD, venue) == 16);
static_assert(offsetof(MATCH_RECORD, goals_for) == 25 && offsetof(MATCH_RECORD, stats_slot) == 27);

struct COMP_TEAM_STATS {
    std::int32_t club_id;
    std::uint8_t games;             // games played in the competition this season
    std::uint8_t home_games;
    std::int32_t home_attendance;   // sum over the home games
    std::int8_t form[5];            // result codes of the last five games, newest first (0 none)
    std::int8_t home_form[5];
    std::int8_t away_form[5];
    RUN_RECORD winning_run;
    RUN_RECORD losing_run;
    RUN_RECORD unbeaten_run;
    RUN_RECORD winless_run;
    std::uint8_t goals;
    std::uint8_t conceded;
    std::uint8_t penalties;
    std::uint8_t penalties_second;
    std::uint8_t corner_goals;
    std::uint8_t indirect_free_kick_goals;
    std::uint8_t direct_free_kick_goals;
    std::uint8_t yellow_cards;
    std::uint8_t red_cards;
    std::uint8_t position;          // the rank the competition gives the team (1 = first)
    std::uint8_t outcome[3];        // expected, best and worst final place as the competition last recorded them
};
static_assert(sizeof(COMP_TEAM_STATS) == 118);
static_assert(offsetof(COMP_TEAM_STATS, home_attendance) == 6 && offsetof(COMP_TEAM_STATS, form) == 10);
static_assert(offsetof(COMP_TEAM_STATS, winning_run) == 25 && offsetof(COMP_TEAM_STATS, winless_run) == 85);
static_assert(offsetof(COMP_TEAM_STATS, goals) == 105 && offsetof(COMP_TEAM_STATS, yellow_cards) == 112);
static_assert(offsetof(COMP_TEAM_STATS, position) == 114 && offsetof(COMP_TEAM_STATS, outcome) == 115);

#pragma pack(pop)
