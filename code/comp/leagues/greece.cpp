// The Greek divisions: the premier division (14 clubs, two relegated) heads the chain above the second division
// (14 clubs, two promoted, two relegated to the third level, which no league object plays). The premier
// division's season change exchanges clubs with the second division and refills that from the third level.
// Both play their rounds in calendar order and answer a relegation group's calendar as stage 0, but build no
// stage.
#include "code/comp/leagues/division_rows.h"

#include <vector>

#include "code/comp/leagues/league_family.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"

namespace {

constexpr std::uint8_t greek_ruling_body = 32;

// The three Sundays of the relegation group.
constexpr const char* greece_league_relegation_group = "13/5+1 Su, 20/5+1 Su, 27/5+1 Su";
constexpr std::int16_t relegation_group_code = 1100;

// The second division's relegated clubs go to the third level and as many of its clubs come up.
void greece_league_refill_second_division()
{
    LEAGUE* second = played_league(GREEK_SECOND_DIVISION);
    if (!second) return;
    std::vector<CLUB*> candidates = division_clubs(GREEK_LOWER_DIVISION);
    if (candidates.size() < 2) return;
    LEAGUE* const tables[] = {second};
    refill_from_unplayed_level(tables, second->record, database_tables().comps.get(GREEK_LOWER_DIVISION),
                               std::move(candidates), 2);
}

void greek_season_change(TABLE_LEAGUE& top)
{
    top.season_closed = 0;
    top.promote_and_relegate(0);
    greece_league_refill_second_division();
    top.drop_stages();
    if (!top.renew_season()) return;
    top.start_lower_divisions();
    top.finish_season_change();
}

// clang-format off
const DIVISION_ROW greece_league_rows[] = {
    {.stem = "gre_prm", .record = &GREEK_PREMIER_DIVISION, .below = &GREEK_SECOND_DIVISION,
     .ruling_body = greek_ruling_body, .clubs = 14, .down = 2, .substitutes = 5, .merit_per_place = 100000,
     .tv_money = 500000, .consecutive_rounds = true, .recount_games = true,
     .calendar = "17/9, 24/9, 1/10, 15/10, 22/10, 29/10, 5/11, 12/11, 19/11, 26/11, 3/12, 10/12, 17/12, 28/1+1, "
                 "4/2+1, 11/2+1, 18/2+1, 25/2+1, 4/3+1, 11/3+1, 18/3+1, 1/4+1, 8/4+1, 22/4+1, 29/4+1, 6/5+1",
     .stage_calendar = greece_league_relegation_group, .stage_caption = relegation_group_code,
     .season_change = greek_season_change},
    // Its calendar has four rows more than its rounds: they carry no fixtures.
    {.stem = "gre_second", .record = &GREEK_SECOND_DIVISION, .above = &GREEK_PREMIER_DIVISION,
     .ruling_body = greek_ruling_body, .clubs = 14, .up = 2, .down = 2, .substitutes = 5,
     .merit_per_place = 100000, .tv_money = 500000, .consecutive_rounds = true, .recount_games = true,
     .calendar_defaults = "Sa pm []", .calendar_days = 30,
     .calendar = "16/9, 23/9, 30/9, 7/10, 14/10, 21/10, 28/10, 4/11, 11/11, 18/11, 25/11, 2/12, 9/12, 16/12, 6/1+1, "
                 "13/1+1, 20/1+1, 27/1+1, 3/2+1, 10/2+1, 17/2+1, 24/2+1, 3/3+1, 10/3+1, 17/3+1, 24/3+1, 31/3+1, "
                 "7/4+1, 21/4+1, 28/4+1",
     .stage_calendar = greece_league_relegation_group, .stage_caption = relegation_group_code},
};
// clang-format on

}  // namespace

std::span<const DIVISION_ROW> greek_divisions() { return greece_league_rows; }
