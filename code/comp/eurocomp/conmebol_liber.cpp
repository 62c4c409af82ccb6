// The South American Copa Libertadores: the 32 clubs the South American seeding marks play eight groups of four
// home and away from late February; the winners and runners-up of the groups meet in a knock-out of sixteen
// (two-legged rounds, a single-match final at a fixed venue in mid-June).
//
// The cup object is group 1, stages 0-6 are groups 2-8 and stage 7 the knock-out. A new season waits, without
// clubs, until its entry evening (15 January).
#include <algorithm>

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_util.h"
#include "code/comp/conmebol_seeding.h"
#include "code/comp/eurocomp/continental_group_cup.h"
#include "code/comp/eurocomp/european_cups.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"

using namespace cup_dates;

namespace eurocomp {

namespace {

constexpr GROUP_DAY liber_days[] = {{25, Feb, 0, We, evening}, {4, Mar, 0, We, evening},  {11, Mar, 0, We, evening},
                                    {18, Mar, 0, We, evening}, {25, Mar, 0, We, evening}, {1, Apr, 0, We, evening}};

// Two-legged ties level on aggregate go through on away goals, then to a deciding match; the final goes
// to extra time and penalties at its fixed venue. Only the final pays.
// clang-format off
constexpr KNOCKOUT_ROW liber_rounds[] = {
    {.draw = {2, Apr, 0, Th}, .match = {15, Apr, 0, We}, .code = 110, .replay_rules = 1, .kind = 7, .teams = 16,
     .ties = 8, .new_entrants = 16, .legs = 2, .gap = 14, .winner_prize = 0},
    {.draw = {30, Apr, 0, Th}, .match = {20, May, 0, We}, .code = 120, .replay_rules = 1, .kind = 8, .teams = 8,
     .ties = 4, .legs = 2, .gap = 7, .winner_prize = 0},
    {.draw = {28, May, 0, Th}, .match = {3, Jun, 0, We}, .code = 130, .replay_rules = 1, .kind = 8, .teams = 4,
     .ties = 2, .legs = 2, .gap = 7, .winner_prize = 0},
    {.draw = {11, Jun, 0, Th}, .match = {17, Jun, 0, We}, .venue = 4, .code = 150, .first_rules = 3, .kind = 8,
     .teams = 2, .ties = 1, .winner_prize = 2000000, .loser_prize = 800000},
};
// clang-format on

// Group places 1-4 as whole-cup places: the outcome values 0 and 1, and 2.
constexpr std::uint8_t liber_places[] = {0, 17, 17, 17, 25};
constexpr std::uint8_t liber_best_places[] = {0, 9, 9, 17, 25};

// Each group's winner then runner-up, group 1 first, go through; the round of 16 is drawn at random.
constexpr CONTINENTAL_GROUP_ROW liber_row = {
    .stem = "conmebol_liber",
    .settings = {.pool_size = libertadores_entrants, .groups = 8, .meetings = 2, .fixture_kind = 7,
                 .tie_breaks = {tie_break_goal_difference, tie_break_goals_for, tie_break_wins, 0}, .qualifiers = 2,
                 .qualification_code = 20, .percent_steps = 4, .prize_pot = 2000000,
                 .ruling_body = conmebol_ruling_body_index, .substitutes = 7, .knockout_entrants = 16,
                 .days = liber_days, .knockout = liber_rounds,
                 .places = {{liber_places}, {liber_places}, {liber_best_places}}},
    .qualified_headline = "{}<%s - Team Name(e.g.Ajax)>{} through to second round",
    .runners_up = -1,
    .entry = {15, Jan},
};

class CONMEBOL_LIBER : public CONTINENTAL_GROUP_CUP {
public:
    // No seeding here: the cup is also built when a game is loaded, and a seeding run then (a loaded game inside
    // a season across the new year) would enter the clubs days before the straight game does. A new game's entry
    // is asked for by its set-up once the competitions exist.
    CONMEBOL_LIBER(std::int16_t year, CLUB_COMP* competition) : CONTINENTAL_GROUP_CUP(liber_row)
    {
        open_row(year, competition);
    }

    void start_new_season() override
    {
        if (conmebol_seeding) conmebol_seeding->update(0);
        CONTINENTAL_GROUP_CUP::start_new_season();
    }

protected:
    // The seeding's marked clubs, shuffled: the shuffled order is the group draw.
    std::vector<std::int32_t> select_entrants() override
    {
        if (conmebol_seeding) conmebol_seeding->update(0);
        std::vector<std::int32_t> list = select_libertadores_entrants(id());
        if (list.size() == static_cast<std::size_t>(libertadores_entrants))
            randomize_array(list.data(), static_cast<std::int16_t>(list.size()));
        return list;
    }
};

}  // namespace

std::vector<CUP_ROUND> libertadores_knockout_rows(int season_year)
{
    return make_round_rows(liber_rounds, season_year);
}

std::vector<std::int32_t> select_libertadores_entrants(std::int32_t comp_id)
{
    std::vector<std::int32_t> out;
    if (comp_id < 0) return out;
    for (std::int32_t c = 0; c < club_table_clubs() && out.size() < static_cast<std::size_t>(libertadores_entrants); ++c)
        if (const CLUB* club = club_at(c); club && club->continental_comp_id == comp_id) out.push_back(c);
    // A short list takes real clubs only: the region's best-reputed clubs not yet entered fill the gaps.
    if (out.size() < static_cast<std::size_t>(libertadores_entrants))
        fill_from_region(out, libertadores_entrants, conmebol_region_nation, "conmebol_liber");
    return out;
}

}  // namespace eurocomp

std::unique_ptr<COMP> construct_conmebol_liber(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<eurocomp::CONMEBOL_LIBER>(year, record);
}
