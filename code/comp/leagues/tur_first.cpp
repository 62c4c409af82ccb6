// The Turkish first division: settings, calendar, clubs and the chain's season change.
#include "code/comp/leagues/tur_first.h"

#include <algorithm>

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_util.h"
#include "code/comp/leagues/group_level.h"
#include "code/comp/leagues/tur_second_b.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"

namespace {

// Runs the Turkish first and second divisions as plain league tables and ties them to the levels
// below. Each division sets its rules and calendar and then fills itself with clubs. The first
// division also settles who moves between levels at the season change and afterwards deals the
// third level's clubs into groups again. A third-level club carries its level in division and its
// group in other_division; the folding, the exchange and the regrouping all work on that pair.
constexpr const char* defaults = "Su pm [Sa pm 1, Fr ev 1]";
// Eighteen clubs meeting home and away need 2 x 17 = 34 rows, the count create_schedule passes
// along with this text, so a date added or removed here must be matched there.
constexpr const char* rows =
    "13/8, 20/8, 27/8, 10/9, 17/9, 24/9, 1/10 [Su pm 1, Fr ev 1], 15/10, 22/10, 29/10, 1/11 We ev [Th ev 1, Th ev 1], "
    "5/11 [Sa pm 1, Sa ev 1], 19/11, 26/11, 3/12, 10/12 ev, 17/12, 21/1+1, 28/1+1, 4/2+1, 11/2+1, 18/2+1, 25/2+1, "
    "4/3+1, 11/3+1, 18/3+1, 1/4+1, 8/4+1, 15/4+1, 22/4+1, 29/4+1, 6/5+1, 13/5+1 [], 20/5+1 []";

// Pointers to the ids rather than copies, so each use reads the current value. The order matters:
// assign_second_b_groups fills the first entry with the westernmost clubs.
const std::int32_t* const groups[] = {
    &TURKISH_2__DIVISION_CATEGORY_B_G1, &TURKISH_2__DIVISION_CATEGORY_B_G2, &TURKISH_2__DIVISION_CATEGORY_B_G3,
    &TURKISH_2__DIVISION_CATEGORY_B_G4, &TURKISH_2__DIVISION_CATEGORY_B_G5,
};

}  // namespace

TUR_FIRST::TUR_FIRST(std::int16_t year, CLUB_COMP* competition)
{
    ruling_body = turkish_ruling_body;
    open_season(year, competition);
}

int TUR_FIRST::setup_rules()
{
    set_national_rules(2, 0, 0, 0, 3, -1, TURKISH_2__DIVISION_CATEGORY_A, 9);
    tie_breaks[0] = tie_break_head_to_head;
    tie_breaks[1] = tie_break_goal_difference;
    tie_breaks[2] = tie_break_goals_for;
    tie_breaks[3] = tie_break_wins;
    return take_calendar();
}

bool TUR_FIRST::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage != -1) return false;
    return notation_schedule(schedule, season_year, defaults, rows, 34);
}

// Safe to repeat: a folded club has the third level as its division and no longer matches a group
// id, so a second run returns 0. Without a third-level record nothing is touched, as the clubs
// would otherwise get a negative division.
int TUR_FIRST::fold_third_level_groups()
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

// The sort is stable, so clubs with equal longitude stay in the order division_clubs gave them and
// the grouping is repeatable.
int TUR_FIRST::assign_second_b_groups()
{
    std::vector<CLUB*> clubs = division_clubs(TURKISH_2__DIVISION_CATEGORY_B, 50);
    std::stable_sort(clubs.begin(), clubs.end(),
                     [](const CLUB* a, const CLUB* b) { return club_longitude(*a) < club_longitude(*b); });
    // Places 0 to 9 go to the first group, 10 to 19 to the second, and so on; the cap at 4 keeps
    // the index inside the table. With 43 clubs the last group gets only three.
    for (std::size_t i = 0; i < clubs.size(); ++i) clubs[i]->other_division = *groups[std::min<std::size_t>(i / 10, 4)];
    return static_cast<int>(clubs.size());
}

int TUR_FIRST::set_teams()
{
    // The game starts from a database that lists the third level under its five groups: they become one
    // level the first time the division is filled (later seasons find nothing to fold).
    fold_third_level_groups();
    if (take_division(team_total, TURKISH_2__DIVISION_CATEGORY_A, 0, 1000000) == 0) return 0;
    merit_mode = 2;
    return 1;
}

namespace {

// Null both when no league plays the third level and when the league playing it is of another
// class, so callers test the result before using it.
TUR_SECOND_B* third_level() { return dynamic_cast<TUR_SECOND_B*>(played_league(TURKISH_2__DIVISION_CATEGORY_B)); }

}  // namespace

// The base class handles the chain first. The third level's final positions are then recorded
// before its groups exchange clubs, because that recording skips a club whose division is no
// longer the third level.
void TUR_FIRST::promote_and_relegate(int mode)
{
    NATIONAL_LEAGUE::promote_and_relegate(mode);
    TUR_SECOND_B* third = third_level();
    LEAGUE* second = played_league(TURKISH_2__DIVISION_CATEGORY_A);
    if (!third || !second) return;
    // Paired, so that the second division keeps its 20 whatever the third division's play-offs gave.
    if (second->next_id != third->id()) third->record_final_positions();
    for (LEAGUE* group : third->groups())
        if (group) LEAGUE::exchange_teams(*second, *group, 1, mode, -1, -1);
}

// Moves equal numbers both ways, so the third level keeps its size: seven relegated clubs bring
// seven up. It relies on the relegated fate that the later stages wrote into the first-phase group
// tables.
int TUR_FIRST::exchange_with_lower_level()
{
    TUR_SECOND_B* third = third_level();
    const CLUB_COMP* lower = database_tables().comps.get(TURKISH_LOWER_DIVISION);
    if (!third || !lower) return 0;
    std::vector<CLUB*> candidates =
        clubs_where([](const CLUB& c) { return c.nation >= 0 && c.division == TURKISH_LOWER_DIVISION; });
    // At least ten candidates must remain, since up to ten are taken from the front of the list
    // below without another size check.
    if (candidates.size() <= 9) return 0;
    const std::array<LEAGUE*, 5> groups = third->groups();
    std::vector<CLUB*> down = group_clubs_with_fate(groups, fate_relegated, third->id());
    const std::size_t moving = std::min<std::size_t>(down.size(), 10);
    if (moving < down.size()) {
        debug_text("Turkish third division: %d relegated for ten places", static_cast<int>(down.size()));
        REPORT_ERROR();
        down.resize(moving);
    }
    // Only the first entries need to be random, as only those come up. The cap of 32000 keeps the
    // size within a 16-bit signed count.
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
    return static_cast<int>(moving);
}

// Order matters in the callback: clubs change level first, with their group link cleared, and only
// then are the groups dealt out, so newcomers get a group too.
void TUR_FIRST::start_new_season()
{
    head_season_change(1, [this] {
        LEAGUE* second = played_league(TURKISH_2__DIVISION_CATEGORY_A);
        const CLUB_COMP* third = database_tables().comps.get(TURKISH_2__DIVISION_CATEGORY_B);
        if (third_level()) {
            exchange_with_lower_level();
        } else if (second && third) {
            // No league plays the third level: its best-reputed clubs come up for the relegated.
            LEAGUE* const tables[] = {second};
            refill_from_unplayed_level(tables, second->record, third, division_clubs(third->id), 3,
                                       [](CLUB& club) { club.other_division = no_link; });
        }
        assign_second_b_groups();
        if (second) second->limit_club_status(1, 3, -3, 1);
        if (LEAGUE* lower = third_level()) lower->limit_club_status(1, 3, -3, 1);
    });
}

TUR_SECOND::TUR_SECOND(std::int16_t year, CLUB_COMP* competition)
{
    ruling_body = turkish_ruling_body;
    open_season(year, competition);
}

int TUR_SECOND::setup_rules()
{
    // With no league playing the third level the link below is -1, but lower_level still names
    // that level, so the second division knows it in both cases.
    const std::int32_t below = played_league(TURKISH_2__DIVISION_CATEGORY_B) ? TURKISH_2__DIVISION_CATEGORY_B : -1;
    set_national_rules(2, 3, 0, 0, 3, TURKISH_PREMIER_DIVISION, below, 9);
    lower_level = TURKISH_2__DIVISION_CATEGORY_B;
    tie_breaks[0] = tie_break_head_to_head;
    tie_breaks[1] = tie_break_goal_difference;
    tie_breaks[2] = tie_break_goals_for;
    tie_breaks[3] = tie_break_wins;
    return take_calendar();
}

bool TUR_SECOND::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage != -1) return false;
    // Twenty clubs meeting home and away need 2 x 19 = 38 rows, which is the count passed at the
    // end.
    return notation_schedule(schedule, season_year, "Su pm []",
                             "13/8, 20/8, 27/8, 3/9, 10/9, 17/9, 24/9, 1/10, 8/10, 15/10, 22/10, 29/10, 5/11, 12/11, "
                             "19/11, 26/11, 3/12, 10/12 ev, 17/12, 21/1+1, 28/1+1, 4/2+1, 11/2+1, 18/2+1, 25/2+1, "
                             "4/3+1, 11/3+1, 18/3+1, 25/3+1, 1/4+1, 8/4+1, 15/4+1, 22/4+1, 29/4+1, 6/5+1, 13/5+1, "
                             "20/5+1, 27/5+1",
                             38);
}

int TUR_SECOND::set_teams()
{
    if (take_division(team_total, TURKISH_2__DIVISION_CATEGORY_B, 0, 100000) == 0) return 0;
    merit_mode = 2;
    return 1;
}
