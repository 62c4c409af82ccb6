// The top Belgian division: settings, calendar, clubs and the season change of the Belgian chain.
#include "code/comp/leagues/bel_first.h"

#include <algorithm>

#include "code/comp/comp_schedule.h"
#include "code/comp/cup_entrant.h"
#include "code/comp/leagues/bel_third.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"

namespace {

constexpr const char* defaults = "Sa ev [Fr ev 1]";
// 34 dates, one for each match day: 18 clubs that meet twice play 2 x 17 = 34 rounds, so the
// number of dates has to follow the number of clubs and round_count. The +1 puts the dates from
// January on into the second calendar year of the season.
constexpr const char* calendar =
    "12/8, 19/8, 26/8 [], 6/9 We [], 9/9 [], 16/9, 23/9, 30/9, 14/10 [], 21/10 [], 28/10, 11/11, 18/11 [], 25/11, "
    "2/12, 9/12, 16/12, 20/12 We [], 20/1+1, 27/1+1, 3/2+1, 10/2+1, 17/2+1, 3/3+1, 10/3+1, 17/3+1, 31/3+1, 7/4+1, "
    "14/4+1, 21/4+1, 28/4+1, 5/5+1 [], 13/5+1 Su [], 20/5+1 Su []";

CLUB* club_at(std::int32_t id) { return database_tables().clubs.get(id); }

// The second map coordinate of a club's ground's city; false when the club has no ground or city.
bool second_coordinate(std::int32_t club_id, double& y)
{
    // Each lookup depends on the one before, so a missing club, ground or city ends in a null
    // city. y is then left as the caller set it.
    DATABASE_TABLES& tables = database_tables();
    const CLUB* club = tables.clubs.get(club_id);
    const STADIUM* ground = club ? tables.stadiums.get(club->stadium) : nullptr;
    const CITY* city = ground ? tables.cities.get(ground->city) : nullptr;
    if (!city) return false;
    y = city->position_y;
    return true;
}

}  // namespace

// The coordinates are fetched once per club before the sort, so the comparison itself never goes
// to the database.
void sort_by_second_coordinate(std::vector<std::int32_t>& clubs)
{
    struct KEYED {
        std::int32_t club;
        bool placed;
        double y;
    };
    std::vector<KEYED> keyed;
    for (std::int32_t c : clubs) {
        KEYED k{c, false, 0.0};
        k.placed = second_coordinate(c, k.y);
        keyed.push_back(k);
    }
    // Two clubs without a city compare as equal, which keeps their incoming order and leaves their
    // meaningless y unread. Clubs at 40, none and 10 come out as 10, 40, none.
    std::stable_sort(keyed.begin(), keyed.end(), [](const KEYED& a, const KEYED& b) {
        if (a.placed != b.placed) return a.placed;
        return a.placed && a.y < b.y;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) clubs[i] = keyed[i].club;
}

// Only the group mark in other_division changes here; the clubs must already have their new
// division, because that is how they are picked. A shortfall falls on Group B: 30 clubs give 16
// and 14.
void split_belgian_third_division()
{
    std::vector<std::int32_t> clubs = clubs_in_division(BELGIAN_THIRD_DIVISION, 32);
    sort_by_second_coordinate(clubs);
    for (std::size_t i = 0; i < clubs.size(); ++i)
        if (CLUB* club = club_at(clubs[i])) club->other_division = i < 16 ? BELGIAN_THIRD_DIVISION_A : BELGIAN_THIRD_DIVISION_B;
}

bel_first::bel_first(std::int16_t year, CLUB_COMP* competition)
{
    substitutes = 7;
    substitutions = 3;
    ruling_body = belgian_ruling_body;
    // A restored season already has its teams and fixtures, so building a new one is skipped. The
    // settings above apply to both cases.
    if (restore_season(year, competition)) return;
    build_new();
}

int bel_first::setup_rules()
{
    round_count = 2;
    win_points = 3;
    draw_points = 1;
    fixture_kind = 2;
    points_rules = 0;
    tie_breaks[0] = tie_break_wins;
    tie_breaks[1] = tie_break_goal_difference;
    tie_breaks[2] = tie_break_goals_for;
    tie_breaks[3] = 0;
    // Nobody goes up from here, in line with parent_id -1 below; the only neighbour in the chain
    // is the second division in next_id.
    promoted_count = 0;
    playoff_count = 0;
    relegation_playoff_count = 0;
    relegated_count = 2;
    parent_id = -1;
    next_id = BELGIAN_SECOND_DIVISION;
    options = 2;
    league_flags = static_cast<std::int16_t>(league_consecutive_rounds | 3);
    return take_calendar(*this) ? 1 : 0;
}

bool bel_first::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    // Stage -1 is the league itself, and it is the only one with a calendar here. For another
    // stage the schedule stays untouched.
    if (stage != -1) return false;
    notation_schedule(schedule, defaults, calendar, 0, season_year);
    return true;
}

int bel_first::set_teams()
{
    // Without its 18 clubs the division stops here, before any prize or television money is worked
    // out.
    if (take_division_clubs(18) == 0) return 0;
    prize_fund = total_merit_money(20000);
    merit_mode = 1;
    pay_tv_money(50000, nullptr);
    return 1;
}

// Final positions are recorded for all the tables before the first club moves, as an exchange
// changes who belongs where. The second division then trades with this one and with each group of
// the third in turn.
void bel_first::promote_and_relegate(int)
{
    LEAGUE* second = league_object(BELGIAN_SECOND_DIVISION);
    auto* third = dynamic_cast<bel_third*>(league_object(BELGIAN_THIRD_DIVISION));
    LEAGUE* group_b = third ? third->group_b() : nullptr;
    record_final_positions();
    if (second) second->record_final_positions();
    if (third) third->record_final_positions();
    if (group_b) group_b->record_final_positions();
    // Every exchange has the second division on one side, so without it the positions are all that
    // gets recorded.
    if (!second) return;
    exchange_teams(*this, *second, 1, 1, -1, -1);
    if (third) exchange_teams(*second, *third, 1, 1, -1, -1);
    if (group_b) exchange_teams(*second, *group_b, 1, 1, -1, -1);
}

// Works in three steps on last season's results: play-off winners come up, relegated rows go down,
// and the four clubs drawn for direct promotion come up. It needs the third division's stages and
// tables as they ended.
void bel_first::exchange_with_fourth_level()
{
    auto* third = dynamic_cast<bel_third*>(league_object(BELGIAN_THIRD_DIVISION));
    if (!third) return;
    DATABASE_TABLES& tables = database_tables();
    // The relegation play-off's winners from the fourth level (none when the play-off was not built).
    if (third->last_stage >= 9 && third->stages.size() > 9)
        if (const COMP* playoff = third->stages[9].get())
            for (const CUP_ENTRANT& e : playoff->cup_entrants()) {
                CLUB* club = club_at(e.team);
                // A third-division club that won the play-off has kept its place and needs no
                // move.
                if (e.place != entrant_winner || !club || club->division == third->id()) continue;
                third->move_club_to_league(club, third->record, club->manager == no_link ? 1 : 0);
            }
    const auto relegate_group = [&](const LEAGUE* group, std::int32_t level) {
        if (!group) return;
        // The row's fate decides, so clubs sent down by the table and by the lost play-off are
        // handled alike.
        for (const LEAGUE_TABLE_ROW& row : group->table.rows)
            if (row.fate == fate_relegated) LEAGUE::move_club_to_other_level(club_at(row.team), tables.comps.get(level));
    };
    relegate_group(third, BELGIAN_FOURTH_DIVISION_A);
    relegate_group(third->group_b(), BELGIAN_FOURTH_DIVISION_B);
    for (std::int32_t& id : third->direct_promotion) {
        if (CLUB* club = club_at(id)) third->move_club_to_league(club, third->record, club->manager == no_link ? 1 : 0);
        // Emptying the slot keeps a later season change from promoting the same club again.
        id = -1;
    }
}

// The order matters. Clubs move while the old tables and play-offs still exist, the split follows
// once the third division has its final membership, and only then are stages dropped and the three
// divisions restarted from the top down.
void bel_first::start_new_season()
{
    season_closed = 0;
    promote_and_relegate(1);
    exchange_with_fourth_level();
    split_belgian_third_division();
    limit_club_status(1, fate_relegated, -3, 1);
    LEAGUE* second = league_object(BELGIAN_SECOND_DIVISION);
    if (second) second->limit_club_status(2, -3, fate_relegated, 0);
    drop_stages();
    // When this division can't be renewed, the two below are not started either.
    if (!renew_season()) return;
    if (second) second->start_new_season();
    if (LEAGUE* third = league_object(BELGIAN_THIRD_DIVISION)) third->start_new_season();
    finish_season_change();
}
