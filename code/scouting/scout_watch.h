// A scout's judgement of one person, made when he watches him play or assesses him on a report request, and
// the watch news (5006) that tells a human club of the judgements of one evening or one fixture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "code/comp/comp_records.h"
#include "code/services/comp_team_stats.h"

inline constexpr std::int32_t scout_watch_news = 5006;
// A watch news item names at most this many scouts.
inline constexpr int watch_news_scouts = 3;

// The kinds of an assessment: an assignment's own watch, a requested person, a player spotted in a match.
inline constexpr int assess_own_watch = 0;
inline constexpr int assess_requested = 1;
inline constexpr int assess_spotted = 2;

#pragma pack(push, 1)
struct SCOUT_WATCH_REPORT {
    MATCH_RECORD match;               // the watched match, from the side of the person's club
    STAFF_NAME_RECORD person;
    STAFF_NAME_RECORD scout;
    std::uint8_t slot;                // the scout search that reported
    std::int32_t club;                // the human club that receives the news
    std::int32_t permit_obtainable;   // with permit case 1: whether he would be granted one
    std::uint8_t permit_case;         // 1 needs a permit, 2 holds a passport that spares him one, else 0
    std::uint8_t age;
    std::int16_t positions;
    std::uint8_t current_grade;
    std::uint8_t future_grade;
    std::int32_t watched;             // 1 watched in a fixture, 0 over recent weeks
    std::int32_t reserve;             // 1 when that fixture was a reserve match
    std::int8_t kind;                 // -1 no report, 1 watched, 2 spotted
};
#pragma pack(pop)
static_assert(sizeof(SCOUT_WATCH_REPORT) == 103);
static_assert(offsetof(SCOUT_WATCH_REPORT, person) == 31 && offsetof(SCOUT_WATCH_REPORT, scout) == 55);
static_assert(offsetof(SCOUT_WATCH_REPORT, slot) == 79 && offsetof(SCOUT_WATCH_REPORT, club) == 80);
static_assert(offsetof(SCOUT_WATCH_REPORT, permit_case) == 88 && offsetof(SCOUT_WATCH_REPORT, positions) == 90);
static_assert(offsetof(SCOUT_WATCH_REPORT, watched) == 94 && offsetof(SCOUT_WATCH_REPORT, kind) == 102);

// The order of the watch news: reports of kind -1 first, then by person, receiving club, current grade and
// future grade, all ascending. Negative, 0 or positive.
int compare_watch_reports(const SCOUT_WATCH_REPORT& a, const SCOUT_WATCH_REPORT& b);
