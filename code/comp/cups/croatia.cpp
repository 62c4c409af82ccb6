// The Croatian cups.
#include "base/random.h"
#include "code/comp/cups/cup_rows.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

// The Croatian national cup: the 32 clubs of the second division's two groups play the preliminary round, the
// 16 of the first division join in the first round; two-legged semi-finals.
int cro_cup_entry(TABLE_CUP& cup)
{
    // The second division's groups hold the first 32 places, the first division the last 16: neither
    // spills into the other's places, and the array never takes more than its 48.
    ENTRY_LIST lower(cup.entrants, 32);
    for (std::int32_t c = 0; c < club_table_clubs() && !lower.full(); ++c) {
        const CLUB* club = club_at(c);
        if (club && club_in_any(*club, {CROATIAN_A2_A_DIVISION, CROATIAN_A2_B_DIVISION}))
            lower.add(club, static_cast<std::int8_t>(random_number(50)));
    }
    const std::vector<CUP_ENTRANT> second = cup.entrants;
    std::vector<CLUB*> top = collect_division(CROATIAN_A1_DIVISION, 16);
    ENTRY_LIST list(cup.entrants, cup.entrant_total);
    for (const CUP_ENTRANT& e : second) list.add(club_at(e.team), e.seed);
    const int lower_found = list.size();
    if (lower_found < 32) {
        // The nation's best clubs outside the first division make up the preliminary round.
        for (CLUB* club : nation_clubs_not_entered(cup.record ? cup.record->nation : -1, cup.entrants)) {
            if (list.size() >= 32) break;
            if (!club_in_division(*club, CROATIAN_A1_DIVISION)) list.add(club, 0);
        }
        cup.note_short_list(lower_found, list.size() - lower_found);
    }
    cup.entrants.resize(32, CUP_ENTRANT{-1, 0, 0});
    for (CLUB* club : top) cup.entrants.push_back(CUP_ENTRANT{club->id, 0, 0});
    const bool full = lower_found == 32 && top.size() == 16;
    if (top.size() < 16) {
        std::vector<CLUB*> spare = nation_clubs_not_entered(cup.record ? cup.record->nation : -1, cup.entrants);
        for (std::size_t k = 0; k < spare.size() && cup.entrants.size() < 48; ++k)
            cup.entrants.push_back(CUP_ENTRANT{spare[k]->id, 0, 0});
    }
    cup.entrants.resize(48, CUP_ENTRANT{-1, 0, 0});
    return full ? 1 : 0;
}

// clang-format off
constexpr auto cro_cup_rounds = knockout_rounds({.first_rules = 1}, {
    {.draw = {16, Jul, 0, Fr}, .match = {15, Aug, 0, Su}, .part_of_day = afternoon, .code = 230, .teams = 32,
     .new_entrants = 32},
    {.draw = {20, Aug, 0, Fr}, .match = {22, Sep, 0, We}, .code = 10, .teams = 32, .new_entrants = 16},
    {.draw = {24, Sep, 0, Fr}, .match = {27, Oct, 0, We}, .teams = 16},
    {.draw = {29, Oct, 0, Fr}, .match = {7, Nov, 0, We}, .first_rules = 3, .teams = 8, .gap = 14},
    {.draw = {23, Nov, 0, Fr}, .match = {20, Mar, 1, We}, .first_rules = 0, .replay_rules = 3, .teams = 4, .legs = 2,
     .gap = 14},
    {.draw = {4, Apr, 1, Th}, .match = {24, May, 1, We}, .first_rules = 3, .kind = 6, .teams = 2, .gap = 7},
});
// clang-format on

const CUP_ROW croatia_cup_rows_table[] = {
    {.stem = "cro_cup", .record = &CROATIAN_CUP, .ruling_body = 33, .entrants = 48, .pot = 100000, .substitutes = 7,
     .rounds = cro_cup_rounds, .set_teams = cro_cup_entry},
};

}  // namespace

std::span<const CUP_ROW> croatia_cup_rows() { return croatia_cup_rows_table; }
