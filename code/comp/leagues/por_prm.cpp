// The Portuguese premier and second divisions: settings, calendars, clubs and the chain's season change.
#include "code/comp/leagues/por_prm.h"

#include <algorithm>

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_util.h"
#include "code/comp/leagues/group_level.h"
#include "code/comp/leagues/por_second_b.h"
#include "code/comp/leagues/spa_first.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"

namespace {

// Sets up the two highest Portuguese leagues and, from the premier division, moves clubs between
// the levels below. Whether the third level is played decides the path. If it is,
// promote_and_relegate settles the B clubs and exchanges with its groups, and the new season
// trades with the fourth level and redraws the groups by latitude. If not, the second division
// swaps its relegated clubs directly with the regional divisions. B clubs are checked along the
// way, because a club and its B club must not share one of these leagues.
constexpr const char* premier_rows =
    "22/8, 29/8, 12/9, 19/9, 26/9, 3/10, 17/10, 24/10, 31/10, 7/11, 21/11, 28/11, 5/12, 12/12, 19/12, 2/1+1, 16/1+1, "
    "23/1+1, 30/1+1, 6/2+1, 13/2+1, 20/2+1, 27/2+1, 4/3+1 Sa [Fr ev 1, Sa ev 1], 12/3+1, 19/3+1, 26/3+1, 2/4+1, "
    "9/4+1, 16/4+1, 22/4+1 Sa [Fr ev 1, Sa ev 1], 30/4+1, 7/5+1, 14/5+1 []";
// Thirty-four dates, as in the premier list; create_schedule passes the same number for both.
constexpr const char* second_rows =
    "22/8, 29/8, 12/9, 19/9, 26/9, 2/10 Sa [], 17/10, 24/10, 31/10, 7/11, 21/11, 28/11, 5/12, 12/12, 19/12, 2/1+1, "
    "16/1+1, 23/1+1, 30/1+1, 6/2+1, 13/2+1, 20/2+1, 27/2+1, 4/3+1 Sa [], 12/3+1, 19/3+1, 26/3+1, 2/4+1, 9/4+1, "
    "16/4+1, 22/4+1 Sa [], 30/4+1 [], 7/5+1 [], 14/5+1 []";

void set_portuguese_tie_breaks(LEAGUE& league)
{
    league.tie_breaks[0] = tie_break_head_to_head;
    league.tie_breaks[1] = tie_break_goal_difference;
    league.tie_breaks[2] = tie_break_goals_for;
    league.tie_breaks[3] = tie_break_wins;
}

const std::int32_t* const regional_divisions[] = {
    &PORTUGUESE_SECOND_DIVISION_B_NORTH,
    &PORTUGUESE_SECOND_DIVISION_B_CENTRAL,
    &PORTUGUESE_SECOND_DIVISION_B_SOUTH,
};

bool is_regional(std::int32_t division)
{
    // An absent division has index -1, as may a club without one, so a negative index is never
    // accepted as a match.
    for (const std::int32_t* d : regional_divisions)
        if (*d >= 0 && *d == division) return true;
    return false;
}

}  // namespace

POR_PRM::POR_PRM(std::int16_t year, CLUB_COMP* competition)
{
    ruling_body = portuguese_ruling_body;
    open_season(year, competition);
}

int POR_PRM::setup_rules()
{
    set_national_rules(2, 0, 0, 0, 3, -1, PORTUGUESE_SECOND_DIVISION, 7);
    set_portuguese_tie_breaks(*this);
    return take_calendar();
}

bool POR_PRM::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    // Stage -1 is the league's own table, the only one given a calendar here.
    if (stage != -1) return false;
    return notation_schedule(schedule, season_year, "Su pm [Fr ev 1, Sa ev 1, Mo ev 1]", premier_rows, 34);
}

int POR_PRM::set_teams() { return take_division(team_total, PORTUGUESE_SECOND_DIVISION, 100000, 1000000); }

int POR_PRM::exchange_with_regional_divisions()
{
    LEAGUE* second = played_league(PORTUGUESE_SECOND_DIVISION);
    // Clubs going down all join the North division, while those coming up are drawn from all
    // three.
    const CLUB_COMP* north = database_tables().comps.get(PORTUGUESE_SECOND_DIVISION_B_NORTH);
    if (!second || !north) return 0;
    std::vector<CLUB*> candidates = clubs_where(
        [](const CLUB& club) { return is_regional(club.division) && PORTUGAL >= 0 && club.nation == PORTUGAL; });
    // A B club whose parent has just come down joins the relegated.
    for (LEAGUE_TABLE_ROW& row : second->table.rows) {
        CLUB* club = database_tables().clubs.get(row.team);
        bool parent = false;
        // The parent flag separates the two clubs of a pair, so only the B club is marked. The new
        // fate must be set before the relegated clubs are collected below.
        if (club && club->division == PORTUGUESE_SECOND_DIVISION &&
            partner_division(*club, &parent) == PORTUGUESE_SECOND_DIVISION && !parent)
            row.fate = fate_relegated;
    }
    std::vector<CLUB*> down;
    for (const LEAGUE_TABLE_ROW& row : second->table.rows)
        if (CLUB* club = database_tables().clubs.get(row.team);
            club && row.fate == fate_relegated && club->division == PORTUGUESE_SECOND_DIVISION)
            down.push_back(club);
    // Counted first: a forced B club always goes; otherwise only as many as can come up.
    const int moving = std::min<int>(static_cast<int>(down.size()), static_cast<int>(candidates.size()));
    if (moving > 0)
        shuffle_top_entries(candidates.data(), static_cast<std::int16_t>(candidates.size()),
                            static_cast<std::int16_t>(moving));
    // Each step sends one club down and brings one up, so the division keeps its size. With four
    // relegated and three candidates, three pairs move, taken in table order.
    for (int i = 0; i < moving; ++i) {
        LEAGUE::move_club_to_other_level(down[static_cast<std::size_t>(i)], north);
        second->move_club_to_league(candidates[static_cast<std::size_t>(i)], second->record, 1);
    }
    return moving;
}

namespace {

// Gives null when the third level is not played, which callers use to choose between the two kinds
// of season change.
POR_SECOND_B* third_level() { return dynamic_cast<POR_SECOND_B*>(played_league(PORTUGUESE_SECOND_DIVISION_B)); }

}  // namespace

// Needs both lower leagues, because the three levels are settled in one call. The lambda tells
// that call which group a third-level club belongs to.
void POR_PRM::apply_b_club_rules()
{
    LEAGUE* second = played_league(PORTUGUESE_SECOND_DIVISION);
    POR_SECOND_B* third = third_level();
    if (!second || !third) return;
    const std::array<LEAGUE*, 3> groups = third->groups();
    settle_reserve_clubs(*this, *second, third->id(), groups, [third](const CLUB& club) { return third->group_of(club); });
}

void POR_PRM::promote_and_relegate(int mode)
{
    POR_SECOND_B* third = third_level();
    LEAGUE* second = played_league(PORTUGUESE_SECOND_DIVISION);
    // The B clubs are settled first, while clubs still stand in the divisions they played in; the
    // exchanges below then work from the result.
    if (third && second) apply_b_club_rules();
    // The chain walk reaches the third level's North group when it is played.
    NATIONAL_LEAGUE::promote_and_relegate(mode);
    if (!third || !second) return;
    // North is the third level's own table, so its stages 0 and 1 are the other two groups. Each
    // records its positions before it trades clubs with the second division.
    for (int i = 0; i < 2; ++i)
        if (LEAGUE* group = third->league_stage(i)) {
            group->record_final_positions();
            LEAGUE::exchange_teams(*second, *group, 1, mode, -1, -1);
        }
}

int POR_PRM::exchange_with_fourth_level()
{
    POR_SECOND_B* third = third_level();
    const CLUB_COMP* fourth = database_tables().comps.get(PORTUGUESE_THIRD_DIVISION);
    if (!third || !fourth) return 0;
    std::vector<CLUB*> candidates = clubs_where([](const CLUB& c) {
        return c.nation == PORTUGAL && c.division >= 0 &&
               (c.division == PORTUGUESE_THIRD_DIVISION || c.division == A_LOWER_DIVISION);
    });
    const std::array<LEAGUE*, 3> groups = third->groups();
    std::vector<CLUB*> down = group_clubs_with_fate(groups, fate_relegated, third->id());
    // Every club going down needs one coming up. When candidates run short the list is cut to
    // their number, and the clubs at its end stay.
    if (down.size() > candidates.size()) {
        debug_text("Portuguese fourth level: %d clubs for %d places", static_cast<int>(candidates.size()),
                   static_cast<int>(down.size()));
        REPORT_ERROR();
        down.resize(candidates.size());
    }
    if (down.empty()) return 0;
    // The count is passed as a 16-bit number, which ends at 32767, so it is capped before the
    // cast.
    shuffle_top_entries(candidates.data(), static_cast<std::int16_t>(std::min<std::size_t>(candidates.size(), 32000)),
                        static_cast<std::int16_t>(down.size()));
    for (CLUB* club : down) {
        LEAGUE::move_club_to_other_level(club, fourth);
        // other_division holds a club's third-level group, so it is cleared on leaving. Newcomers
        // are cleared too and get their group from regroup_third_level.
        club->other_division = no_link;
    }
    for (std::size_t i = 0; i < down.size(); ++i) {
        third->move_club_to_league(candidates[i], third->record, 1);
        candidates[i]->other_division = no_link;
    }
    return static_cast<int>(down.size());
}

int POR_PRM::regroup_third_level()
{
    const std::array<std::int32_t, 3> divisions = portuguese_third_level_groups();
    std::vector<CLUB*> clubs = clubs_where([&](const CLUB& c) {
        // The test for a negative division keeps clubs without one from matching an index of -1.
        return c.division >= 0 && (c.division == PORTUGUESE_SECOND_DIVISION_B ||
                                   std::find(divisions.begin(), divisions.end(), +c.division) != divisions.end());
    });
    // Three groups of twenty make sixty places. Clubs beyond that are cut before the sort, so they
    // keep the link they had.
    if (clubs.size() > 60) clubs.resize(60);
    std::stable_sort(clubs.begin(), clubs.end(),
                     [](const CLUB* a, const CLUB* b) { return club_latitude(*a) < club_latitude(*b); });
    // The sort puts the lowest latitude first, so clubs 0-19 take the last group, 20-39 the middle
    // one and the rest the first. Forty-five clubs split into 20, 20 and 5.
    for (std::size_t i = 0; i < clubs.size(); ++i) clubs[i]->other_division = divisions[i < 20 ? 2 : i < 40 ? 1 : 0];
    return static_cast<int>(clubs.size());
}

void POR_PRM::start_new_season()
{
    head_season_change(1, [&] {
        if (third_level()) {
            // The exchange comes before the regrouping, so that the newcomers are placed in groups
            // with the others.
            exchange_with_fourth_level();
            regroup_third_level();
        } else {
            exchange_with_regional_divisions();
        }
    });
}

POR_SECOND::POR_SECOND(std::int16_t year, CLUB_COMP* competition)
{
    ruling_body = portuguese_ruling_body;
    open_season(year, competition);
}

int POR_SECOND::setup_rules()
{
    // The third level counts as played when its league exists or when the record says lower levels
    // are played, so it can be recognised before its league object is there.
    const bool third_played = played_league(PORTUGUESE_SECOND_DIVISION_B) ||
                              (PORTUGUESE_SECOND_DIVISION_B >= 0 && plays_lower_levels(record));
    const std::int32_t below = third_played ? PORTUGUESE_SECOND_DIVISION_B : -1;
    set_national_rules(2, 3, 0, 0, 3, PORTUGUESE_PREMIER_DIVISION, below, 7);
    // lower_level names the third level in both cases, unlike below, which is -1 when that level
    // is not played.
    lower_level = PORTUGUESE_SECOND_DIVISION_B;
    set_portuguese_tie_breaks(*this);
    return take_calendar();
}

bool POR_SECOND::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage != -1) return false;
    return notation_schedule(schedule, season_year, "Su pm [Su ev 1]", second_rows, 34);
}

int POR_SECOND::set_teams()
{
    // The table must be filled before its rows can be marked, and a result of 0 is handed straight
    // back.
    if (take_division(team_total, PORTUGUESE_SECOND_DIVISION_B_NORTH, 50000) == 0) return 0;
    // A B club whose parent plays in the premier division can never take a promotion place.
    for (LEAGUE_TABLE_ROW& row : table.rows) {
        CLUB* club = database_tables().clubs.get(row.team);
        bool parent = false;
        // Only the B club is barred; a club that is itself the parent keeps its fate.
        if (club && partner_division(*club, &parent) == PORTUGUESE_PREMIER_DIVISION && !parent) row.fate = fate_barred;
    }
    return 1;
}
