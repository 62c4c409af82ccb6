// The CONCACAF Merconorte Cup: sixteen clubs of Mexico (4), Colombia (5), Peru (3), Bolivia (2) and the United
// States (2) drawn on the evening of 1 August into four groups of four, home and away from September to
// mid-November; the four group winners play drawn two-legged semi-finals late in November and a single-match
// final at a club's own ground early in December. No round pays prize money.
//
// The cup object is group 1, stages 0-2 are groups 2-4 and stage 3 the knock-out.
#include <algorithm>
#include <span>

#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_util.h"
#include "code/comp/cups/cup_shape.h"
#include "code/comp/eurocomp/continental_group_cup.h"
#include "code/comp/eurocomp/european_cups.h"
#include "code/comp/knockout_row.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"

using namespace cup_dates;

namespace eurocomp {

namespace {

constexpr std::int16_t merconorte_entrants = 16;

// The buckets of the draw in the order a club is tried against them, their room and the clubs each enters.
enum MERC_BUCKET { from_mexico, from_colombia, from_peru, from_united_states, from_bolivia, merc_bucket_total };
constexpr std::size_t con_merc_cup_bucket_room[merc_bucket_total] = {30, 30, 30, 12, 30};
constexpr int bucket_wanted[merc_bucket_total] = {4, 5, 3, 2, 2};

bool con_merc_cup_fits(int bucket, const CLUB& club, const NATION&)
{
    switch (bucket) {
    case from_mexico: return is_named(club.nation, MEXICO);
    case from_colombia: return is_named(club.nation, COLOMBIA);
    case from_peru: return is_named(club.nation, PERU);
    case from_united_states: return !is_named(club.nation, BOLIVIA) && is_named(club.division, AMERICAN_MAJOR_LEAGUE);
    case from_bolivia: return is_named(club.nation, BOLIVIA);
    default: return false;
    }
}

// The nations a short list is filled from.
bool merconorte_region(const NATION& nation)
{
    for (const std::int32_t n : {MEXICO, COLOMBIA, PERU, BOLIVIA, UNITED_STATES})
        if (is_named(nation.id, n)) return true;
    return false;
}

constexpr GROUP_DAY merconorte_days[] = {{9, Sep, 0, We, evening},  {23, Sep, 0, We, evening}, {7, Oct, 0, We, evening},
                                        {21, Oct, 0, We, evening}, {4, Nov, 0, We, evening},  {18, Nov, 0, We, evening}};

// Level semi-finals are decided after the second leg (away goals, extra time, penalties); the final is
// played at a club's own ground.
// clang-format off
constexpr KNOCKOUT_ROW merconorte_rounds[] = {
    {.draw = {19, Nov, 0, Th}, .match = {25, Nov, 0, We}, .code = 130, .replay_rules = 3, .kind = 8, .teams = 4,
     .ties = 2, .new_entrants = 4, .legs = 2, .gap = 7, .winner_prize = 0},
    {.draw = {3, Dec, 0, Th}, .match = {9, Dec, 0, We}, .code = 150, .first_rules = 3, .kind = 8, .teams = 2,
     .ties = 1, .winner_prize = 0, .loser_prize = 0},
};
// clang-format on

// Group places 1-4 as whole-cup places: the outcome values 0 and 1, and 2.
constexpr std::uint8_t merconorte_places[] = {0, 1, 5, 9, 13};
constexpr std::uint8_t merconorte_worst_places[] = {0, 3, 5, 9, 13};

// The four group winners go through in group order; the semi-finals are drawn at random.
constexpr CONTINENTAL_GROUP_ROW merconorte_row = {
    .stem = "con_merc_cup",
    .settings = {.pool_size = merconorte_entrants, .groups = 4, .meetings = 2, .fixture_kind = 7,
                 .tie_breaks = {tie_break_goal_difference, tie_break_goals_for, tie_break_wins, 0},
                 .ranking_block = 4, .qualification_code = 130, .percent_steps = 2, .prize_pot = 2000000,
                 .knockout_entrants = 4, .days = merconorte_days, .knockout = merconorte_rounds,
                 .places = {{merconorte_places}, {merconorte_places}, {merconorte_worst_places}}},
    .qualified_headline = "{}<%s - Team Name(e.g.Ajax)>{} through to semi finals",
    .entry = {1, Aug},
    .entrants = merconorte_entrant_places,
};

}  // namespace

std::vector<std::int32_t> merconorte_entrant_places()
{
    std::vector<std::vector<CLUB*>> buckets = sort_into_buckets(con_merc_cup_bucket_room, con_merc_cup_fits, false);
    shuffle_bucket_leaders(buckets, bucket_wanted);
    std::vector<std::int32_t> places(static_cast<std::size_t>(merconorte_entrants), -1);
    // Places 2-5 Mexico, 6-10 Colombia, 11-13 Peru, 14-15 Bolivia.
    const auto put = [&](int bucket, std::size_t first) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(bucket_wanted[bucket]) && i < buckets[bucket].size(); ++i)
            places[first + i] = buckets[bucket][i]->id;
    };
    put(from_mexico, 2);
    put(from_colombia, 6);
    put(from_peru, 11);
    put(from_bolivia, 14);
    place_united_states_clubs(places, buckets[from_united_states]);
    // Gaps take the region's best-reputed clubs not yet in the list; the shuffled list is the group draw.
    std::vector<std::int32_t> list = entrants_from_places(places, merconorte_entrants, merconorte_region, "con_merc_cup");
    if (list.size() == static_cast<std::size_t>(merconorte_entrants))
        randomize_array(list.data(), static_cast<std::int16_t>(list.size()));
    return list;
}

void place_united_states_clubs(std::vector<std::int32_t>& places, std::span<CLUB* const> league_clubs)
{
    DATABASE_TABLES& t = database_tables();
    places[0] = places[1] = -1;
    if (US_OPEN_CUP >= 0 && get_comp_object(US_OPEN_CUP)) {
        const CLUB_COMP* league = AMERICAN_MAJOR_LEAGUE >= 0 ? t.comps.get(AMERICAN_MAJOR_LEAGUE) : nullptr;
        const CLUB* champion = league ? get_comp_history_team(league, 0) : nullptr;
        const CLUB* cup_winner = get_comp_history_team(t.comps.get(US_OPEN_CUP), 0);
        if (champion && champion == cup_winner) champion = get_comp_history_team(league, 1);
        places[0] = champion ? std::int32_t{champion->id} : -1;
        places[1] = cup_winner ? std::int32_t{cup_winner->id} : -1;
    }
    // Without the cup, or for a winner the history does not know: the list's first clubs not entered.
    for (std::size_t p = 0; p < 2; ++p)
        for (const CLUB* club : league_clubs) {
            if (places[p] >= 0) break;
            const std::int32_t id = club->id;
            if (std::find(places.begin(), places.end(), id) == places.end()) places[p] = id;
        }
}

std::vector<CUP_ROUND> merconorte_knockout_rows(int season_year)
{
    return make_round_rows(merconorte_rounds, season_year);
}

}  // namespace eurocomp

std::unique_ptr<COMP> construct_con_merc_cup(std::int16_t year, CLUB_COMP* record)
{
    return eurocomp::construct_group_row_cup(eurocomp::merconorte_row, year, record);
}
