// The Turkish first and second divisions as rows, and the chain's season change.
#include "code/comp/leagues/turkey.h"

#include <algorithm>
#include <vector>

#include "base/report.h"
#include "code/comp/comp_util.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/group_level.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"

namespace {

constexpr std::uint8_t turkish_ruling_body = 37;

constexpr std::array<std::uint8_t, 4> turkish_tie_breaks = {tie_break_head_to_head, tie_break_goal_difference,
                                                            tie_break_goals_for, tie_break_wins};

const std::int32_t* const groups[] = {
    &TURKISH_2__DIVISION_CATEGORY_B_G1, &TURKISH_2__DIVISION_CATEGORY_B_G2, &TURKISH_2__DIVISION_CATEGORY_B_G3,
    &TURKISH_2__DIVISION_CATEGORY_B_G4, &TURKISH_2__DIVISION_CATEGORY_B_G5,
};

TUR_SECOND_B* turkey_league_third_level() { return dynamic_cast<TUR_SECOND_B*>(played_league(TURKISH_2__DIVISION_CATEGORY_B)); }

// The row's clubs and television money; the merit money is paid by the final places.
int clubs_paid_by_place(TABLE_LEAGUE& league)
{
    if (league.take_row_clubs() == 0) return 0;
    league.merit_mode = 2;
    return 1;
}

// The game starts from a database that lists the third level under its five groups: they become one level
// the first time the first division is filled (later seasons find nothing to fold).
int turkey_league_first_division_clubs(TABLE_LEAGUE& league)
{
    fold_third_level_groups();
    return clubs_paid_by_place(league);
}

// The second division links the third into the chain when a league object plays it, or as soon as one does.
void turkey_league_second_division_rules(TABLE_LEAGUE& league)
{
    if (!played_league(TURKISH_2__DIVISION_CATEGORY_B)) league.next_id = -1;
    league.lower_level = TURKISH_2__DIVISION_CATEGORY_B;
}

// With the third division played: its first-phase tables exchange with the second division, paired so that the
// second division keeps its 20 whatever the third division's play-offs gave.
void turkey_league_exchange_with_third_level()
{
    TUR_SECOND_B* third = turkey_league_third_level();
    LEAGUE* second = played_league(TURKISH_2__DIVISION_CATEGORY_A);
    if (!third || !second) return;
    if (second->next_id != third->id()) third->record_final_positions();
    for (LEAGUE* group : third->groups())
        if (group) LEAGUE::exchange_teams(*second, *group, 1, 1, -1, -1);
}

// With the third division played: when the lower level holds more than nine clubs, ten of them drawn at random
// come up and the third division's relegated go down (never more down than come up); with nine or fewer nobody
// moves.
void exchange_with_lower_level()
{
    TUR_SECOND_B* third = turkey_league_third_level();
    const CLUB_COMP* lower = database_tables().comps.get(TURKISH_LOWER_DIVISION);
    if (!third || !lower) return;
    std::vector<CLUB*> candidates =
        clubs_where([](const CLUB& c) { return c.nation >= 0 && c.division == TURKISH_LOWER_DIVISION; });
    if (candidates.size() <= 9) return;
    const std::vector<LEAGUE*> groups = third->groups();
    std::vector<CLUB*> down = group_clubs_with_fate(groups, fate_relegated, third->id());
    const std::size_t moving = std::min<std::size_t>(down.size(), 10);
    if (moving < down.size()) {
        debug_text("Turkish third division: %d relegated for ten places", static_cast<int>(down.size()));
        REPORT_ERROR();
        down.resize(moving);
    }
    shuffle_top_entries(candidates.data(), static_cast<std::int16_t>(std::min<std::size_t>(candidates.size(), 32000)),
                        static_cast<std::int16_t>(moving));
    for (CLUB* club : down) {
        LEAGUE::move_club_to_other_level(club, lower);
        club->other_division = no_link;
    }
    for (std::size_t i = 0; i < moving; ++i) {
        third->move_club_to_league(candidates[i], third->record, 1);
        candidates[i]->other_division = no_link;
    }
}

void turkish_season_change(TABLE_LEAGUE& top)
{
    top.head_season_change(1, [] {
        turkey_league_exchange_with_third_level();
        LEAGUE* second = played_league(TURKISH_2__DIVISION_CATEGORY_A);
        const CLUB_COMP* third = database_tables().comps.get(TURKISH_2__DIVISION_CATEGORY_B);
        if (turkey_league_third_level()) {
            exchange_with_lower_level();
        } else if (second && third) {
            // No league plays the third level: its best-reputed clubs come up for the relegated.
            LEAGUE* const tables[] = {second};
            refill_from_unplayed_level(tables, second->record, third, division_clubs(third->id), 3,
                                       [](CLUB& club) { club.other_division = no_link; });
        }
        assign_second_b_groups();
        if (second) second->limit_club_status(1, 3, -3, 1);
        if (LEAGUE* lower = turkey_league_third_level()) lower->limit_club_status(1, 3, -3, 1);
    });
}

// clang-format off
const DIVISION_ROW turkey_league_rows[] = {
    {.stem = "tur_first", .record = &TURKISH_PREMIER_DIVISION, .below = &TURKISH_2__DIVISION_CATEGORY_A,
     .ruling_body = turkish_ruling_body, .clubs = 18, .down = 3, .tie_breaks = turkish_tie_breaks, .substitutes = 9,
     .tv_money = 1000000, .shortage = CLUB_SHORTAGE::drops_surplus, .surplus_level = &TURKISH_2__DIVISION_CATEGORY_A,
     .calendar_defaults = "Su pm [Sa pm 1, Fr ev 1]",
     .calendar = "13/8, 20/8, 27/8, 10/9, 17/9, 24/9, 1/10 [Su pm 1, Fr ev 1], 15/10, 22/10, 29/10, "
                 "1/11 We ev [Th ev 1, Th ev 1], 5/11 [Sa pm 1, Sa ev 1], 19/11, 26/11, 3/12, 10/12 ev, 17/12, 21/1+1, "
                 "28/1+1, 4/2+1, 11/2+1, 18/2+1, 25/2+1, 4/3+1, 11/3+1, 18/3+1, 1/4+1, 8/4+1, 15/4+1, 22/4+1, 29/4+1, "
                 "6/5+1, 13/5+1 [], 20/5+1 []",
     .season_change = turkish_season_change, .set_teams = turkey_league_first_division_clubs},
    {.stem = "tur_second", .record = &TURKISH_2__DIVISION_CATEGORY_A, .above = &TURKISH_PREMIER_DIVISION,
     .below = &TURKISH_2__DIVISION_CATEGORY_B, .ruling_body = turkish_ruling_body, .clubs = 20, .up = 3, .down = 3,
     .tie_breaks = turkish_tie_breaks, .substitutes = 9, .tv_money = 100000, .shortage = CLUB_SHORTAGE::drops_surplus,
     .surplus_level = &TURKISH_2__DIVISION_CATEGORY_B,
     .calendar = "13/8, 20/8, 27/8, 3/9, 10/9, 17/9, 24/9, 1/10, 8/10, 15/10, 22/10, 29/10, 5/11, 12/11, 19/11, "
                 "26/11, 3/12, 10/12 ev, 17/12, 21/1+1, 28/1+1, 4/2+1, 11/2+1, 18/2+1, 25/2+1, 4/3+1, 11/3+1, "
                 "18/3+1, 25/3+1, 1/4+1, 8/4+1, 15/4+1, 22/4+1, 29/4+1, 6/5+1, 13/5+1, 20/5+1, 27/5+1",
     .season_rules = turkey_league_second_division_rules, .set_teams = clubs_paid_by_place},
    // Five groups of ten (group 1 the division's own table, the others its stages 0-3); their first two go on to
    // the promotion group, whose first three go up.
    {.stem = "tur_second_b", .record = &TURKISH_2__DIVISION_CATEGORY_B, .above = &TURKISH_2__DIVISION_CATEGORY_A,
     .ruling_body = turkish_ruling_body, .clubs = TUR_SECOND_B::group_total, .groups = 5, .up_playoff = 2,
     .tie_breaks = {tie_break_goal_difference, tie_break_goals_for, 0, 0}, .substitutes = 9, .squad_numbers = false,
     .make = make_league<TUR_SECOND_B>, .season_rules = promoting_level_rules, .level_up_by_own_playoff = 3,
     .fates = &turkish_second_b_fates},
};
// clang-format on

}  // namespace

std::span<const DIVISION_ROW> turkish_divisions() { return turkey_league_rows; }

int fold_third_level_groups()
{
    const std::int32_t third = TURKISH_2__DIVISION_CATEGORY_B;
    if (third < 0) return 0;
    int moved = 0;
    for (CLUB& club : database_tables().clubs) {
        if (is_national_team(&club)) continue;
        for (const std::int32_t* group : groups)
            if (*group >= 0 && club.division == *group) {
                club.other_division = *group;
                club.division = third;
                ++moved;
                break;
            }
    }
    return moved;
}

int assign_second_b_groups()
{
    std::vector<CLUB*> clubs = division_clubs(TURKISH_2__DIVISION_CATEGORY_B, 50);
    std::stable_sort(clubs.begin(), clubs.end(),
                     [](const CLUB* a, const CLUB* b) { return club_longitude(*a) < club_longitude(*b); });
    for (std::size_t i = 0; i < clubs.size(); ++i) clubs[i]->other_division = *groups[std::min<std::size_t>(i / 10, 4)];
    return static_cast<int>(clubs.size());
}
