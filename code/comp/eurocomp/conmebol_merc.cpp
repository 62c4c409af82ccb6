// The South American Copa Mercosur: the twenty clubs of the seeding's fixed list play five groups of four home
// and away from late July; the five group winners and the three best runners-up play two-legged quarter-finals
// and semi-finals and a single-match final at a fixed venue early in December. The cup starts its own new
// season on 1 June and enters its clubs on the evening of 15 June.
//
// The cup object is group 1, stages 0-3 are groups 2-5 and stage 4 the knock-out.
#include "base/report.h"
#include "code/comp/comp_util.h"
#include "code/comp/conmebol_seeding.h"
#include "code/comp/eurocomp/continental_group_cup.h"
#include "code/comp/eurocomp/european_cups.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace eurocomp {

namespace {

// The clubs of the fixed list in club-table order (at most 20), shuffled: the shuffled order is the draw.
std::vector<std::int32_t> mercosur_entrant_places()
{
    std::vector<std::int32_t> list;
    for (std::int32_t c = 0; c < club_table_clubs() && list.size() < static_cast<std::size_t>(mercosur_entrants); ++c)
        if (const CLUB* club = club_at(c); club && !is_national_team(club) && CONMEBOL_SEEDING::is_mercosur_club(club))
            list.push_back(c);
    if (list.size() < static_cast<std::size_t>(mercosur_entrants))
        fill_from_region(list, mercosur_entrants, conmebol_region_nation, "conmebol_merc");
    if (list.size() == static_cast<std::size_t>(mercosur_entrants))
        randomize_array(list.data(), static_cast<std::int16_t>(list.size()));
    return list;
}

constexpr GROUP_DAY merc_days[] = {{29, Jul, 0, We, evening}, {19, Aug, 0, We, evening}, {2, Sep, 0, We, evening},
                                   {16, Sep, 0, We, evening}, {30, Sep, 0, We, evening}, {14, Oct, 0, We, evening}};

// Second legs three days after the first; the final alone pays, its runner-up nothing.
// clang-format off
constexpr KNOCKOUT_ROW merc_rounds[] = {
    {.draw = {15, Oct, 0, Th}, .match = {28, Oct, 0, We}, .code = 120, .replay_rules = 1, .kind = 8, .teams = 8,
     .ties = 4, .new_entrants = 8, .legs = 2, .gap = 3, .winner_prize = 0},
    {.draw = {5, Nov, 0, Th}, .match = {11, Nov, 0, We}, .code = 130, .replay_rules = 1, .kind = 8, .teams = 4,
     .ties = 2, .legs = 2, .gap = 3, .winner_prize = 0},
    {.draw = {19, Nov, 0, Th}, .match = {2, Dec, 0, We}, .venue = 4, .code = 150, .first_rules = 3, .kind = 8,
     .teams = 2, .ties = 1, .winner_prize = 2000000, .loser_prize = 0},
};
// clang-format on

// Group places 1-4 as whole-cup places: the outcome values 0 and 2, and 1.
constexpr std::uint8_t merc_places[] = {0, 5, 11, 11, 16};
constexpr std::uint8_t merc_best_places[] = {0, 1, 1, 11, 16};

// The five group winners, group 1 first, then the three best runners-up go through; the quarter-finals are
// drawn at random.
constexpr CONTINENTAL_GROUP_ROW merc_row = {
    .stem = "conmebol_merc",
    .settings = {.pool_size = mercosur_entrants, .groups = 5, .meetings = 2, .fixture_kind = 7,
                 .tie_breaks = {tie_break_goal_difference, tie_break_goals_for, tie_break_wins, 0},
                 .ranking_block = 5, .percent_steps = 2, .prize_pot = 2000000,
                 .ruling_body = conmebol_ruling_body_index, .substitutes = 7, .days = merc_days,
                 .knockout = merc_rounds, .places = {{merc_places}, {merc_best_places}, {merc_places}}},
    .qualified_headline = "{}<%s - Team Name(e.g.Ajax)>{} through to quarter finals",
    .runners_up = 3,
    .entry = {15, Jun},
    .own_new_season = {1, Jun},
    .entrants = mercosur_entrant_places,
};

}  // namespace

std::vector<CUP_ROUND> mercosur_knockout_rows(int season_year) { return make_round_rows(merc_rounds, season_year); }

}  // namespace eurocomp

std::unique_ptr<COMP> construct_conmebol_merc(std::int16_t year, CLUB_COMP* record)
{
    return eurocomp::construct_group_row_cup(eurocomp::merc_row, year, record);
}
