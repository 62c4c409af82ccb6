// The Polish cups.
#include <algorithm>

#include "code/comp/cups/cup_rows.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

// The Polish national cup: 52 clubs by last season's division. The second division's clubs placed 13th to
// 20th play the preliminary round; the rest of it and sixteen third-level clubs (those that changed division
// first, then the best-reputed of those that stayed, drawn at random) the first round; last season's first
// division joins in the round of 32, away to the lower club. Two-legged ties from the round of 16.
constexpr int before_top_division = 36;

int pol_cup_entry(TABLE_CUP& cup)
{
    std::vector<CLUB*> changed, stayed;
    for (std::int32_t c = 0; c < club_table_clubs(); ++c) {
        CLUB* club = club_at(c);
        if (!club || POLISH_LOWER_DIVISION < 0) continue;
        const std::int32_t last = club->last_division, now = club->division;
        if (last != POLISH_LOWER_DIVISION) continue;
        if (now >= 0 && now != last) {
            if (changed.size() < 70) changed.push_back(club);
        } else if (now == last && changed.size() + stayed.size() < 70) {
            stayed.push_back(club);
        }
    }
    shuffle_top(stayed, std::max(1, before_top_division - static_cast<int>(changed.size())));
    ENTRY_LIST list(cup.entrants, cup.entrant_total);
    const auto last_season = [&](std::int32_t division, int from, int to, std::int8_t seed) {
        for (std::int32_t c = 0; c < club_table_clubs() && !list.full(); ++c) {
            const CLUB* club = club_at(c);
            if (!club || division < 0 || club->last_division != division) continue;
            const int place = club->last_position;
            if (place >= from && place <= to) list.add(club, seed);
        }
    };
    last_season(POLISH_SECOND_DIVISION, 13, 20, 2);
    last_season(POLISH_SECOND_DIVISION, -128, 12, 2);
    for (CLUB* club : changed)
        if (list.size() < before_top_division) list.add(club, 3);
    for (CLUB* club : stayed)
        if (list.size() < before_top_division) list.add(club, 3);
    last_season(POLISH_FIRST_DIVISION, -128, 127, 1);
    return cup.close_list(list, 1);
}

// clang-format off
constexpr auto pol_cup_rounds = knockout_rounds({.legs = 2, .winner_prize = 0}, {
    {.draw = {2, Aug, 0, Fr}, .match = {9, Aug, 0, We}, .code = 230, .first_rules = 0x403, .teams = 8,
     .new_entrants = 8, .legs = 1},
    {.draw = {11, Aug, 0, Fr}, .match = {13, Sep, 0, We}, .code = 10, .first_rules = 3, .teams = 32,
     .new_entrants = 28, .legs = 1},
    {.draw = {15, Sep, 0, Fr}, .match = {23, Sep, 0, Sa}, .part_of_day = afternoon, .code = 100, .draw_flags = 8,
     .first_rules = 0x403, .teams = 32, .new_entrants = 16, .legs = 1},
    {.draw = {29, Sep, 0, Fr}, .match = {8, Nov, 0, We}, .second_replay_rules = 3, .teams = 16, .gap = 14},
    {.draw = {3, Mar, 1, Fr}, .match = {14, Mar, 1, We}, .replay_rules = 3, .teams = 8, .gap = 7},
    {.draw = {1, Apr, 1, Fr}, .match = {11, Apr, 1, We}, .replay_rules = 3, .kind = 6, .teams = 4, .gap = 7},
    {.draw = {19, Apr, 1, Th}, .match = {3, May, 1, Tu}, .venue = 4, .replay_rules = 3, .kind = 6, .teams = 2,
     .gap = 7, .winner_prize = 500000},
});
// clang-format on

// The Polish league cup: 64 clubs in six single-match rounds. The first division's clubs outside last season's
// top seven, the second division and the third level fill the places first (in that order), last season's top
// seven of the first division the last ones; every club plays from the first round.
bool top_seven(const CLUB& club)
{
    const std::int32_t last = club.last_division;
    const int place = club.last_position;
    return club_in_division(club, POLISH_FIRST_DIVISION) && last == POLISH_FIRST_DIVISION && place >= 1 && place < 8;
}

int pol_lge_cup_entry(TABLE_CUP& cup)
{
    std::vector<CLUB*> best = clubs_where(64, top_seven);
    // The earlier groups leave room for the top seven.
    ENTRY_LIST early(cup.entrants, cup.entrant_total - static_cast<int>(best.size()));
    for (std::int32_t c = 0; c < club_table_clubs() && !early.full(); ++c)
        if (const CLUB* club = club_at(c); club && club_in_division(*club, POLISH_FIRST_DIVISION) && !top_seven(*club))
            early.add(club, 0);
    early.add_division(POLISH_SECOND_DIVISION, 0);
    early.add_division(POLISH_LOWER_DIVISION, 0, cup.record ? cup.record->nation : -1);
    std::vector<CUP_ENTRANT> held = cup.entrants;
    ENTRY_LIST list(cup.entrants, cup.entrant_total);
    for (const CUP_ENTRANT& e : held) list.add(club_at(e.team), 0);
    list.add_clubs(best, 0);
    return cup.close_list(list);
}

// clang-format off
constexpr auto pol_lge_cup_rounds =
    knockout_rounds({.part_of_day = afternoon, .venue = 42, .first_rules = 1, .winner_prize = 0}, {
    {.draw = {1, Nov, 0, Mo}, .match = {5, Jan, 1, Su}, .first_rules = 3, .teams = 64, .new_entrants = 64},
    {.draw = {6, Jan, 1, Mo}, .match = {12, Jan, 1, Su}, .teams = 32},
    {.draw = {13, Jan, 1, Mo}, .match = {14, May, 1, Su}, .teams = 16},
    {.draw = {15, May, 1, Mo}, .match = {21, May, 1, Su}, .teams = 8},
    {.draw = {22, May, 1, Mo}, .match = {3, Jun, 1, Su}, .teams = 4},
    {.draw = {3, Jun, 1, Mo}, .match = {10, Jun, 1, Su}, .venue = 1024, .first_rules = 3, .kind = 6, .teams = 2,
     .winner_prize = 727000},
});
// clang-format on

const CUP_ROW poland_cup_rows_table[] = {
    {.stem = "pol_cup", .record = &POLISH_FA_CUP, .ruling_body = 31, .entrants = 52, .pot = 600000, .substitutes = 7,
     .rounds = pol_cup_rounds, .set_teams = pol_cup_entry},
    {.stem = "pol_lge_cup", .record = &POLISH_LEAGUE_CUP, .ruling_body = 31, .entrants = 64, .pot = 400000,
     .substitutes = 7, .rounds = pol_lge_cup_rounds, .set_teams = pol_lge_cup_entry},
};

}  // namespace

std::span<const CUP_ROW> poland_cup_rows() { return poland_cup_rows_table; }
