// The Scottish cup rows: the national cup, the challenge cup of the lower divisions and the league cup (its own
// class), and the league levels the cups choose their clubs from.
#include <algorithm>

#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp_util.h"
#include "code/comp/cups/cup_rows.h"
#include "code/comp/cups/sco_lge_cup.h"
#include "code/comp/cups/scottish_levels.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

SCOTTISH_LEVELS scottish_levels()
{
    return SCOTTISH_LEVELS{
        {SCOTTISH_PREMIER_DIVISION, SCOTTISH_FIRST_DIVISION, SCOTTISH_SECOND_DIVISION, SCOTTISH_THIRD_DIVISION}};
}

namespace {

bool plays_in_europe(const CLUB& club)
{
    const std::int32_t comp = club.continental_comp_id;
    return comp != -1 && (comp == EUROPEAN_CHAMPIONS_CUP || comp == UEFA_CUP);
}

std::int16_t entry_of(int year) { return year == 1999 ? 40 : 42; }

// The Scottish national cup: 50 clubs from below the league up to the premier division, replays up to the
// quarter-finals.
int sco_fa_cup_entry(TABLE_CUP& cup)
{
    const SCOTTISH_LEVELS lv = scottish_levels();
    const std::int32_t scotland = cup.record ? cup.record->nation : -1;
    ENTRY_LIST list(cup.entrants, cup.entrant_total);
    // Up to 8 clubs from below the league, then the third and second divisions up to 30 lower clubs in all.
    // With fewer than 8 clubs below the league, more league clubs take their places.
    std::vector<CLUB*> lower = clubs_where(30, [&](const CLUB& club) {
        const std::int32_t division = club.division;
        return club.nation == scotland && division >= 0 && lv.level_of(division) < 0;
    });
    shuffle_top(lower, 8);
    if (lower.size() > 8) lower.resize(8);
    add_clubs_where(lower, 30, [&](const CLUB& club) {
        return club_in_division(club, lv.level[3]) || club_in_division(club, lv.level[2]);
    });
    randomize_array(lower.data(), static_cast<std::int16_t>(lower.size()));
    list.add_clubs(lower, 0);
    list.add_division(lv.level[1], 0);
    const int placed = list.size();
    if (placed >= 10)
        for (int k = 0; k < 20; ++k)
            std::swap(cup.entrants[static_cast<std::size_t>(placed - 10 + random_number(10))],
                      cup.entrants[static_cast<std::size_t>(placed - 10 + random_number(10))]);
    list.add_division(lv.level[0], 0);
    return cup.close_list(list, 0, true);
}

// clang-format off
constexpr auto sco_fa_cup_rounds = knockout_rounds({.part_of_day = afternoon, .replay_rules = 3, .replays = 1}, {
    {.draw = {8, Nov, 0, Su}, .match = {5, Dec, 0, Sa}, .code = 20, .teams = 16, .new_entrants = 16,
     .winner_prize = 3000},
    {.draw = {6, Dec, 0, Su}, .match = {2, Jan, 1, Sa}, .teams = 20, .new_entrants = 12},
    {.draw = {3, Jan, 1, Su}, .match = {29, Jan, 1, Sa}, .teams = 32, .new_entrants = 22, .winner_prize = 6000},
    {.draw = {30, Jan, 1, Su}, .match = {19, Feb, 1, Sa}, .teams = 16, .winner_prize = 10000},
    {.draw = {20, Feb, 1, Su}, .match = {11, Mar, 1, Sa}, .kind = 6, .teams = 8, .winner_prize = 20000},
    {.draw = {12, Mar, 1, Su}, .match = {8, Apr, 1, Sa}, .venue = 4, .first_rules = 3, .replay_rules = 0, .kind = 6,
     .teams = 4, .replays = 0, .winner_prize = 70000},
    {.draw = {9, Apr, 1, Su}, .match = {27, May, 1, Sa}, .venue = 4, .first_rules = 3, .replay_rules = 0, .kind = 6,
     .teams = 2, .replays = 0, .winner_prize = 150000},
});
// clang-format on

// The Scottish challenge cup of the three lower league divisions: 30 clubs, the last two in club-table order
// entering in the second round.
int sco_chal_cup_entry(TABLE_CUP& cup)
{
    const SCOTTISH_LEVELS lv = scottish_levels();
    ENTRY_LIST list(cup.entrants, cup.entrant_total);
    for (std::int32_t c = 0; c < club_table_clubs() && !list.full(); ++c) {
        const CLUB* club = club_at(c);
        if (club && lv.level_of(club->division) >= 1) list.add(club, 0);
    }
    return cup.close_list(list, 0, true);
}

// clang-format off
constexpr auto sco_chal_cup_rounds = knockout_rounds({.first_rules = 3, .kind = 6}, {
    {.draw = {28, Jun, 0, Su}, .match = {10, Aug, 0, Tu}, .kind = 4, .teams = 28, .new_entrants = 28},
    {.draw = {12, Aug, 0, Th}, .match = {17, Aug, 0, Tu}, .kind = 4, .teams = 16, .new_entrants = 2},
    {.draw = {19, Aug, 0, Th}, .match = {24, Aug, 0, Tu}, .part_of_day = afternoon, .teams = 8},
    {.draw = {26, Aug, 0, Th}, .match = {31, Aug, 0, Tu}, .teams = 4},
    {.draw = {2, Sep, 0, Th}, .match = {14, Oct, 0, Su}, .part_of_day = afternoon, .venue = 40, .teams = 2},
});
// clang-format on

// clang-format off
const CUP_ROW scotland_cup_rows_table[] = {
    {.stem = "sco_fa_cup", .record = &SCOTTISH_CUP, .ruling_body = scottish_ruling_body_index, .entrants = 50,
     .pot = 1000000, .rounds = sco_fa_cup_rounds, .set_teams = sco_fa_cup_entry},
    {.stem = "sco_chal_cup", .record = &SCOTTISH_LEAGUE_CHALLENGE_CUP, .ruling_body = scottish_ruling_body_index,
     .entrants = 30, .pot = 200000, .rounds = sco_chal_cup_rounds, .set_teams = sco_chal_cup_entry},
    {.stem = "sco_lge_cup", .record = &SCOTTISH_LEAGUE_CUP, .ruling_body = scottish_ruling_body_index,
     .entrants = 42, .pot = 1000000, .make = make_cup_class<SCO_LGE_CUP>},
};
// clang-format on

}  // namespace

// The Scottish league cup: the clubs of the four league divisions (40 in season 1999, 42 later) seeded by last
// season's positions; the clubs of the two main continental club cups enter late, once the season's
// continental places are known. Until then the season stands with its places empty, as many as its round
// table takes, so that a state file saved before the clubs are chosen reads back.
//
// The pot is the row's, not in the state file: a restored cup needs it as much for its next season.
SCO_LGE_CUP::SCO_LGE_CUP(const CUP_ROW& row, std::int16_t year, CLUB_COMP* record) : LATE_ENTRY_CUP(row, "SCO_LGE_CUP")
{
    open_late_entry_season(year, record);
}

int SCO_LGE_CUP::places_of(std::int16_t year) const { return entry_of(year); }

int SCO_LGE_CUP::set_teams()
{
    const SCOTTISH_LEVELS lv = scottish_levels();
    entrant_total = entry_of(season_year);
    late_entrants = 0;
    ENTRY_LIST list(entrants, entrant_total);
    const int offsets[4] = {20, 40, 60, 80};
    for (int level = 3; level >= 0; --level)
        for (CLUB* club : collect_division(lv.level[level], 1000)) {
            if (plays_in_europe(*club)) continue;
            int key = club->last_position + offsets[level];
            if (level == 1 && lv.level_of(club->last_division) == 0) key = 40;
            list.add(club, static_cast<std::int8_t>(std::clamp(key, 0, 127)));
        }
    for (int level = 0; level < 4; ++level)
        for (CLUB* club : collect_division(lv.level[level], 1000))
            if (plays_in_europe(*club) && list.add(club, 0)) ++late_entrants;
    int late = late_entrants;
    const int found = list.size();
    // A short list takes the nation's best clubs not yet in before the late block.
    if (found < entrant_total) {
        const std::vector<CLUB*> candidates = nation_clubs_not_entered(record ? record->nation : -1, entrants);
        std::vector<CUP_ENTRANT> late_block(entrants.end() - late, entrants.end());
        entrants.resize(static_cast<std::size_t>(found - late));
        std::vector<CUP_ENTRANT> extra;
        ENTRY_LIST more(extra, entrant_total - found);
        more.add_clubs(candidates, 100);
        note_short_list(found, more.size());
        entrants.insert(entrants.end(), extra.begin(), extra.end());
        entrants.insert(entrants.end(), late_block.begin(), late_block.end());
    }
    const int placed = static_cast<int>(entrants.size());
    std::stable_sort(entrants.begin(), entrants.begin() + (placed - late), [](const CUP_ENTRANT& a, const CUP_ENTRANT& b) {
        if (a.seed != b.seed) return a.seed > b.seed;
        return compare_clubs_by_reputation_ascending(club_at(a.team), club_at(b.team)) < 0;
    });
    while (late >= 8) {
        const int first = placed - late;
        int best = -1, best_value = 20000;
        for (int e = first; e < placed; ++e) {
            const CLUB* club = club_at(entrants[static_cast<std::size_t>(e)].team);
            const CLUB_COMP* comp = club ? comp_record(club->continental_comp_id) : nullptr;
            if (comp && comp->reputation < best_value) {
                best_value = comp->reputation;
                best = e;
            }
        }
        if (best < 0) {
            debug_text("SCO_LGE_CUP: no late entrant with a ranked continental competition");
            break;
        }
        std::swap(entrants[static_cast<std::size_t>(first)], entrants[static_cast<std::size_t>(best)]);
        --late;
    }
    late_entrants = static_cast<std::int8_t>(std::min(late, 12));
    const bool full = placed == entrant_total;
    entrants.resize(static_cast<std::size_t>(entrant_total), CUP_ENTRANT{-1, 100, 0});
    return full ? 1 : 0;
}

std::vector<CUP_ROUND> SCO_LGE_CUP::round_rows()
{
    const bool early = season_year == 1999;
    const int y = std::clamp<int>(late_entrants, 0, 12);
    const int total = entry_of(season_year);
    const auto i16 = [](int v) { return static_cast<std::int16_t>(v); };
    const int first_teams = early ? 16 + 2 * y : 20 + 2 * y;
    // clang-format off
    const auto rows = knockout_rounds({.first_rules = 3}, {
        {.draw = {10, Jul, 0, Su}, .match = {31, Jul, 0, Sa}, .part_of_day = afternoon, .teams = i16(first_teams),
         .new_entrants = i16(first_teams), .winner_prize = 0},
        {.draw = {1, Aug, 0, Su}, .match = {17, Aug, 0, Tu}, .first_rules = 0x403, .teams = i16(32 - 2 * y),
         .new_entrants = i16((early ? 24 : 22) - 3 * y), .first_new = i16(first_teams), .winner_prize = 0},
        {.draw = {19, Aug, 0, Th}, .match = {22, Sep, 0, We}, .teams = 16, .new_entrants = i16(y),
         .first_new = i16(total - y)},
        {.draw = {23, Sep, 0, Th}, .match = {1, Dec, 0, We}, .kind = 6, .teams = 8},
        {.draw = {2, Dec, 0, Th}, .match = {16, Feb, 1, We}, .venue = 40, .kind = 6, .teams = 4},
        {.draw = {17, Feb, 1, Th}, .match = {19, Mar, 1, Su}, .part_of_day = afternoon, .venue = 4, .kind = 6,
         .teams = 2},
    });
    // clang-format on
    return make_round_rows(rows, season_year);
}

std::span<const CUP_ROW> scotland_cup_rows() { return scotland_cup_rows_table; }
