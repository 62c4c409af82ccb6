// The Belgian divisions' rows and the season change of the Belgian chain.
#include "code/comp/leagues/belgium.h"

#include <algorithm>
#include <array>

#include "code/comp/comp_schedule.h"
#include "code/comp/cup_entrant.h"
#include "code/comp/leagues/division_rows.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"

namespace {

// The three division rows hand the shared table-league code their club counts, calendars and
// hooks, and the season change hook on the first division's row moves clubs through the whole
// chain. That hook first exchanges clubs between neighbouring divisions, then trades with the
// fourth level, then splits the third division by map position, and last renews the seasons. The
// exchanges read the finished tables, their fates and the relegation play-off, so they have to run
// before stages are dropped and seasons restarted. The remaining functions supply stage calendars
// and reset state at a season's start.
constexpr std::uint8_t belgian_ruling_body = 4;

// The 34 entries match 18 clubs meeting home and away (17 x 2), and BEL_SECOND's three periods
// cover match days 0-33. Adding or dropping a date breaks both counts.
constexpr const char* second_calendar =
    "23/8 We ev, 30/8 We ev, 3/9, 10/9, 17/9, 24/9, 1/10, 8/10, 15/10, 22/10, 29/10, 12/11, 19/11, 26/11, 3/12, "
    "10/12, 17/12, 7/1+1, 14/1+1, 21/1+1, 28/1+1, 4/2+1, 11/2+1, 18/2+1, 25/2+1, 4/3+1, 11/3+1, 18/3+1, 25/3+1, "
    "8/4+1, 15/4+1, 22/4+1, 29/4+1, 6/5+1";
// The two groups' one calendar.
constexpr const char* third_calendar =
    "3/9, 10/9, 17/9, 24/9, 1/10, 8/10, 15/10, 22/10, 29/10, 12/11, 19/11, 26/11, 3/12, 10/12, 17/12, 7/1+1, 14/1+1, "
    "21/1+1, 28/1+1, 4/2+1, 18/2+1, 25/2+1, 4/3+1, 18/3+1, 25/3+1, 8/4+1, 15/4+1, 22/4+1, 29/4+1, 6/5+1";
// Again 34 dates for 18 clubs. An entry without its own weekday takes the one in the row's
// calendar_defaults, Saturday evening; the Wednesday and Sunday entries name theirs.
constexpr const char* first_calendar =
    "12/8, 19/8, 26/8 [], 6/9 We [], 9/9 [], 16/9, 23/9, 30/9, 14/10 [], 21/10 [], 28/10, 11/11, 18/11 [], 25/11, "
    "2/12, 9/12, 16/12, 20/12 We [], 20/1+1, 27/1+1, 3/2+1, 10/2+1, 17/2+1, 3/3+1, 10/3+1, 17/3+1, 31/3+1, 7/4+1, "
    "14/4+1, 21/4+1, 28/4+1, 5/5+1 [], 13/5+1 Su [], 20/5+1 Su []";

// Draws on the Monday nearest the day, matches on the Sunday evening given.
// {draw d, m, off, wd, match d, m, off, wd, part, code, teams, ties, enter, from, legs, draw flags, rule, last, venue}
constexpr ROUND_LAYOUT belgian_title_final[] = {{7, 5, 1, 0, 13, 5, 1, 6, 2, 150, 2, 1, 2, 0, 2, 0, 3, 4}};
// Seven entrants in all. Six start in three ties, the three winners are joined by one more (enter
// 1, from 6) to make four, and the two winners of those ties meet in a single match.
constexpr ROUND_LAYOUT belgian_promotion_rounds[] = {
    {7, 5, 1, 0, 13, 5, 1, 6, 2, 120, 6, 3, 6, 0, 2, 0, 3, 4},
    {14, 5, 1, 0, 20, 5, 1, 6, 2, 130, 4, 2, 1, 6, 2, 0, 3, 4},
    {21, 5, 1, 0, 31, 5, 1, 2, 2, 150, 2, 1, 0, 0, 1, 3, 0, 0, 40},
};
// Twelve clubs play six ties, then two more entrants (enter 2, from 12) join the six winners to
// make eight, then four. The last round still has two ties, so the play-off ends with two winners
// and no final.
constexpr ROUND_LAYOUT belgian_relegation_rounds[] = {
    {7, 5, 1, 0, 13, 5, 1, 6, 2, 10, 12, 6, 12, 0, 1, 3, 0, 0},
    {14, 5, 1, 0, 20, 5, 1, 6, 2, 120, 8, 4, 2, 12, 1, 0x403, 0, 0},
    {21, 5, 1, 0, 27, 5, 1, 6, 2, 130, 4, 2, 0, 0, 1, 0x403, 0, 0},
};
// The stage numbers are indexes into the league's stages. The row's winners_stage relies on 7
// being the title final, and exchange_with_fourth_level reads stages[9] for the relegation
// play-off, so renumbering here means changing those too.
constexpr KNOCKOUT_STAGE belgian_third_knockouts[] = {
    {.stage = 7, .rounds = belgian_title_final},
    {.stage = 8, .rounds = belgian_promotion_rounds, .caption_code = bel_promotion_playoff_code},
    {.stage = 9, .rounds = belgian_relegation_rounds, .caption_code = bel_relegation_playoff_code},
};

CLUB* belgium_league_club_at(std::int32_t id) { return database_tables().clubs.get(id); }

// The second division's play-off group (stage 3).
bool belgian_second_playoff_schedule(TABLE_LEAGUE& league, int stage, COMP_SCHEDULE& schedule)
{
    // The period tables in stages 0-2 have no calendar, so they get false. The play-off group has
    // six dates because four clubs meeting twice need 3 x 2 match days.
    if (stage != 3) return false;
    notation_schedule(schedule, "Su ev []", "13/5+1, 17/5+1 Th, 20/5+1, 24/5+1 Th, 27/5+1, 31/5+1 Th",
                      belgian_playoff_code, league.season_year);
    return true;
}

// Group B plays the groups' one calendar under its own caption.
bool belgian_group_b_schedule(TABLE_LEAGUE& league, int stage, COMP_SCHEDULE& schedule)
{
    // The stage test comes first, so for other stages the schedule is left untouched. The caption
    // is set after row_schedule has filled the schedule, because the row's own caption is Group
    // A's.
    if (stage != 0 || !league.row_schedule(schedule)) return false;
    schedule.round_code = bel_group_b_code;
    return true;
}

// The second map coordinate of a club's ground's city; false when the club has no ground or city.
bool second_coordinate(std::int32_t club_id, double& y)
{
    DATABASE_TABLES& tables = database_tables();
    const CLUB* club = tables.clubs.get(club_id);
    const STADIUM* ground = club ? tables.stadiums.get(club->stadium) : nullptr;
    const CITY* city = ground ? tables.cities.get(ground->city) : nullptr;
    // On failure y keeps the caller's value, so the result has to be tested before y is used.
    if (!city) return false;
    y = city->position_y;
    return true;
}

}  // namespace

void sort_by_second_coordinate(std::vector<std::int32_t>& clubs)
{
    struct KEYED {
        std::int32_t club;
        // Kept beside y because an unplaced club still holds 0.0 there, which by itself would sort
        // like a real coordinate.
        bool placed;
        double y;
    };
    std::vector<KEYED> keyed;
    for (std::int32_t c : clubs) {
        KEYED k{c, false, 0.0};
        k.placed = second_coordinate(c, k.y);
        keyed.push_back(k);
    }
    // The coordinates are looked up once per club beforehand, so comparisons need no table
    // lookups. The stable sort is what keeps the incoming order among equal clubs.
    std::stable_sort(keyed.begin(), keyed.end(), [](const KEYED& a, const KEYED& b) {
        // A placed club goes before an unplaced one. Two unplaced clubs compare as equal both
        // ways, which keeps the ordering valid for the sort. Coordinates 5, none, 3 come out as 3,
        // 5, none.
        if (a.placed != b.placed) return a.placed;
        return a.placed && a.y < b.y;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) clubs[i] = keyed[i].club;
}

// Membership is read from the clubs' current division, so this must follow every move into or out
// of the third division. Group A is filled first: 32 clubs give 16 and 16, while 30 would give 16
// and 14.
void split_belgian_third_division()
{
    std::vector<std::int32_t> clubs = clubs_in_division(BELGIAN_THIRD_DIVISION, 32);
    sort_by_second_coordinate(clubs);
    for (std::size_t i = 0; i < clubs.size(); ++i)
        if (CLUB* club = belgium_league_club_at(clubs[i])) club->other_division = i < 16 ? BELGIAN_THIRD_DIVISION_A : BELGIAN_THIRD_DIVISION_B;
}

namespace {

// Final positions are recorded for all four tables before the first exchange, while the clubs
// still belong to the divisions they played in. Group A needs no separate handling because the
// third division object is itself that group's table.
void promote_and_relegate(TABLE_LEAGUE& first)
{
    LEAGUE* second = league_object(BELGIAN_SECOND_DIVISION);
    auto* third = dynamic_cast<BEL_THIRD*>(league_object(BELGIAN_THIRD_DIVISION));
    LEAGUE* group_b = third ? third->group_b() : nullptr;
    first.record_final_positions();
    if (second) second->record_final_positions();
    if (third) third->record_final_positions();
    if (group_b) group_b->record_final_positions();
    // Each exchange below has the second division on one side, so without it there is nothing to
    // swap. The positions are already recorded by then.
    if (!second) return;
    LEAGUE::exchange_teams(first, *second, 1, 1, -1, -1);
    if (third) LEAGUE::exchange_teams(*second, *third, 1, 1, -1, -1);
    if (group_b) LEAGUE::exchange_teams(*second, *group_b, 1, 1, -1, -1);
}

// Three moves happen in turn: play-off winners come up, relegated clubs go down, and the directly
// promoted clubs come up. It needs last season's tables and play-off, so it has to run before the
// third division starts anew.
void exchange_with_fourth_level()
{
    auto* third = dynamic_cast<BEL_THIRD*>(league_object(BELGIAN_THIRD_DIVISION));
    if (!third) return;
    DATABASE_TABLES& tables = database_tables();
    // The relegation play-off's winners from the fourth level (none when the play-off was not built).
    if (third->last_stage >= 9 && third->stages.size() > 9)
        if (const COMP* playoff = third->stages[9].get())
            for (const CUP_ENTRANT& e : playoff->cup_entrants()) {
                CLUB* club = belgium_league_club_at(e.team);
                // A winner that is already in the third division has kept its place through the
                // play-off and needs no move.
                if (e.place != entrant_winner || !club || club->division == third->id()) continue;
                third->move_club_to_league(club, third->record, club->manager == no_link ? 1 : 0);
            }
    // Relegation follows the fate stored in each table row, not the position, and a group that was
    // not built is skipped.
    const auto relegate_group = [&](const LEAGUE* group, std::int32_t level) {
        if (!group) return;
        for (const LEAGUE_TABLE_ROW& row : group->table.rows)
            if (row.fate == fate_relegated) LEAGUE::move_club_to_other_level(belgium_league_club_at(row.team), tables.comps.get(level));
    };
    relegate_group(third, BELGIAN_FOURTH_DIVISION_A);
    relegate_group(third->group_b(), BELGIAN_FOURTH_DIVISION_B);
    // Taken by reference so that each slot can be cleared to -1 after use; otherwise the same
    // clubs would be promoted again at the next change. An unfilled slot also holds -1 and is
    // passed over by the null test.
    for (std::int32_t& id : third->direct_promotion) {
        if (CLUB* club = belgium_league_club_at(id)) third->move_club_to_league(club, third->record, club->manager == no_link ? 1 : 0);
        id = -1;
    }
}

void belgium_league_first_season_change(TABLE_LEAGUE& first)
{
    first.season_closed = 0;
    promote_and_relegate(first);
    exchange_with_fourth_level();
    // Runs after both exchanges so that the clubs that have just arrived are given a group and
    // those that left are not counted.
    split_belgian_third_division();
    first.limit_club_status(1, fate_relegated, -3, 1);
    LEAGUE* second = league_object(BELGIAN_SECOND_DIVISION);
    if (second) second->limit_club_status(2, -3, fate_relegated, 0);
    first.drop_stages();
    // If the first division cannot renew, the lower divisions are not restarted and the change is
    // not finished, although the club moves above have already been made.
    if (!first.renew_season()) return;
    if (second) second->start_new_season();
    if (LEAGUE* third = league_object(BELGIAN_THIRD_DIVISION)) third->start_new_season();
    first.finish_season_change();
}

// Rounds in calendar order, table flags 3.
void belgian_table_flags(TABLE_LEAGUE& league)
{
    // Assigns the whole field, replacing earlier flags. The value equals the one the two lower
    // divisions set directly in their rows.
    league.league_flags = static_cast<std::int16_t>(league_consecutive_rounds | 3);
}

constexpr std::array<std::uint8_t, 4> belgian_tie_breaks = {tie_break_wins, tie_break_goal_difference,
                                                             tie_break_goals_for, 0};

// No period table has been made at the start of a season.
template <class DIVISION>
void clear_belgian_periods(TABLE_LEAGUE& league)
{
    // The cast is unchecked, so DIVISION must be the class that the same row's make builds. The
    // loop follows that class's array: three flags for BEL_SECOND, six for BEL_THIRD.
    for (std::uint8_t& flag : static_cast<DIVISION&>(league).period_flags) flag = 0;
}

// clang-format off
const DIVISION_ROW belgium_league_rows[] = {
    {.stem = "bel_first", .record = &BELGIAN_FIRST_DIVISION, .below = &BELGIAN_SECOND_DIVISION,
     .ruling_body = belgian_ruling_body, .clubs = 18, .down = 2, .tie_breaks = belgian_tie_breaks, .substitutes = 7,
     .merit_per_place = 20000, .tv_money = 50000, .shortage = CLUB_SHORTAGE::fails,
     .calendar_defaults = "Sa ev [Fr ev 1]", .calendar = first_calendar, .separate_days = false,
     .season_change = belgium_league_first_season_change, .season_rules = belgian_table_flags},
    // The champions go up, and the winner of the play-off group of the period winners.
    {.stem = "bel_second", .record = &BELGIAN_SECOND_DIVISION, .above = &BELGIAN_FIRST_DIVISION,
     .below = &BELGIAN_THIRD_DIVISION, .ruling_body = belgian_ruling_body, .clubs = 18, .up = 1,
     .up_by_own_playoff = 1, .down_playoff = 1, .down = 2, .tie_breaks = belgian_tie_breaks, .substitutes = 4,
     .merit_per_place = 10000, .tv_money = 40000, .shortage = CLUB_SHORTAGE::fails,
     .league_flags = league_consecutive_rounds | 3, .planned_stages = 4, .calendar = second_calendar,
     .separate_days = false, .stage_schedule = belgian_second_playoff_schedule, .make = make_league<BEL_SECOND>,
     .season_rules = clear_belgian_periods<BEL_SECOND>, .fates = &belgian_second_division_fates},
    // Two groups, each with its champions up; the second division's play-off club meets third-level clubs.
    {.stem = "bel_third", .record = &BELGIAN_THIRD_DIVISION, .above = &BELGIAN_SECOND_DIVISION,
     .ruling_body = belgian_ruling_body, .clubs = 16, .groups = 2, .up = 1, .down_playoff = 1,
     .down = 2, .tie_breaks = belgian_tie_breaks, .substitutes = 4, .league_flags = league_consecutive_rounds | 3,
     .merit_mode = 2, .planned_stages = bel_third_stages, .calendar_caption = bel_group_a_code,
     .calendar = third_calendar, .separate_days = false,
     .knockout_stages = belgian_third_knockouts, .winners = DIVISION_ROW::WINNERS::stage_final, .winners_stage = 7,
     .stage_schedule = belgian_group_b_schedule, .make = make_league<BEL_THIRD>,
     .season_rules = clear_belgian_periods<BEL_THIRD>, .shares_playoff_above = true,
     .fates = &belgian_third_division_fates},
};
// clang-format on

}  // namespace

// The rows have static storage, so the span stays valid for the whole run.
std::span<const DIVISION_ROW> belgian_divisions() { return belgium_league_rows; }
