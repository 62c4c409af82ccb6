// The Portuguese divisions: their rows, the chain's season change with the reserve-club rules, and the third
// level's three groups.
#include "code/comp/leagues/portugal.h"

#include <algorithm>

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_util.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/group_level.h"
#include "code/comp/leagues/spain.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/matchday.h"
#include "code/services/service_slot.h"

namespace {

constexpr std::uint8_t portuguese_ruling_body = 23;

// Applied in this order to clubs level on points in the top two divisions; the third level's row
// uses grouped_level_tie_breaks instead.
constexpr std::array<std::uint8_t, 4> portuguese_tie_breaks = {tie_break_head_to_head, tie_break_goal_difference,
                                                               tie_break_goals_for, tie_break_wins};
// The caption codes of the third level's groups: North, Central, South.
constexpr std::int16_t round_codes[3] = {1107, 1111, 1110};

// The second division: the third level joins the chain when a league object plays it or the nation plays its
// lower levels; a B club whose parent plays in the premier division can never take a promotion place.
void portugal_league_second_division_rules(TABLE_LEAGUE& league)
{
    link_grouped_level(league, PORTUGUESE_SECOND_DIVISION_B, played_league(PORTUGUESE_SECOND_DIVISION_B) != nullptr);
}
int portugal_league_second_division_clubs(TABLE_LEAGUE& league)
{
    return take_clubs_barring_b_clubs(league, PORTUGUESE_PREMIER_DIVISION);
}

// The outcome codes of a group's places in the level's places dealt to the three groups in blocks (a group's
// place c counts as 3c - 2); a later stage's as they are.
void portugal_league_third_level_outcome(TABLE_LEAGUE& league, CLUB* team, int stage, std::uint8_t position, std::uint8_t best,
                         std::uint8_t worst)
{
    // Stages -1, 0 and 1 are the three groups and fall through to the block numbering.
    if (stage >= 2) {
        league.set_team_outcome_codes(team, position, best, worst);
        return;
    }
    // Each group place stands for three places of the level: 1 becomes 1, 4 becomes 10 and 20
    // becomes 58, the start of the last block of three in 60.
    const auto block = [](std::uint8_t c) { return static_cast<std::uint8_t>(3 * c - 2); };
    league.set_team_outcome_codes(team, block(position), block(best), block(worst));
}

// Reaches the third level through the fates field of its row; the two upper rows do not set it.
constexpr FATE_RULES third_level_fates = {.outcome = portugal_league_third_level_outcome};

// clang-format off
const DIVISION_ROW portugal_league_rows[] = {
    {.stem = "por_prm", .record = &PORTUGUESE_PREMIER_DIVISION, .below = &PORTUGUESE_SECOND_DIVISION,
     .ruling_body = portuguese_ruling_body, .clubs = 18, .down = 3, .tie_breaks = portuguese_tie_breaks,
     .substitutes = 7, .merit_per_place = 100000, .tv_money = 1000000, .shortage = CLUB_SHORTAGE::drops_surplus,
     .surplus_level = &PORTUGUESE_SECOND_DIVISION, .calendar_defaults = "Su pm [Fr ev 1, Sa ev 1, Mo ev 1]",
     .calendar = "22/8, 29/8, 12/9, 19/9, 26/9, 3/10, 17/10, 24/10, 31/10, 7/11, 21/11, 28/11, 5/12, 12/12, 19/12, "
                 "2/1+1, 16/1+1, 23/1+1, 30/1+1, 6/2+1, 13/2+1, 20/2+1, 27/2+1, 4/3+1 Sa [Fr ev 1, Sa ev 1], 12/3+1, "
                 "19/3+1, 26/3+1, 2/4+1, 9/4+1, 16/4+1, 22/4+1 Sa [Fr ev 1, Sa ev 1], 30/4+1, 7/5+1, 14/5+1 []",
     .make = make_league<POR_PRM>},
    // The third level joins the chain when it is played.
    {.stem = "por_second", .record = &PORTUGUESE_SECOND_DIVISION, .above = &PORTUGUESE_PREMIER_DIVISION,
     .below = &PORTUGUESE_SECOND_DIVISION_B, .below_with_lower_levels = true, .ruling_body = portuguese_ruling_body,
     .clubs = 18, .up = 3, .down = 3, .tie_breaks = portuguese_tie_breaks, .substitutes = 7, .merit_per_place = 50000,
     .shortage = CLUB_SHORTAGE::drops_surplus, .surplus_level = &PORTUGUESE_SECOND_DIVISION_B_NORTH,
     .calendar_defaults = "Su pm [Su ev 1]",
     .calendar = "22/8, 29/8, 12/9, 19/9, 26/9, 2/10 Sa [], 17/10, 24/10, 31/10, 7/11, 21/11, 28/11, 5/12, 12/12, "
                 "19/12, 2/1+1, 16/1+1, 23/1+1, 30/1+1, 6/2+1, 13/2+1, 20/2+1, 27/2+1, 4/3+1 Sa [], 12/3+1, 19/3+1, "
                 "26/3+1, 2/4+1, 9/4+1, 16/4+1, 22/4+1 Sa [], 30/4+1 [], 7/5+1 [], 14/5+1 []",
     .season_rules = portugal_league_second_division_rules, .set_teams = portugal_league_second_division_clubs},
    {.stem = "por_second_b", .record = &PORTUGUESE_SECOND_DIVISION_B, .above = &PORTUGUESE_SECOND_DIVISION,
     .ruling_body = portuguese_ruling_body, .clubs = 20, .groups = 3, .up = 1, .down = 4,
     .tie_breaks = grouped_level_tie_breaks, .substitutes = 7, .calendar_caption = round_codes[0],
     .calendar = "29/8, 12/9, 26/9, 2/10 Sa, 17/10, 24/10, 31/10, 7/11, 21/11, 28/11, 4/12 Sa, 8/12 We ev, 12/12, "
                 "19/12, 2/1+1, 16/1+1, 23/1+1, 30/1+1, 6/2+1, 13/2+1, 20/2+1, 27/2+1, 4/3+1 Sa, 12/3+1, 19/3+1, "
                 "26/3+1, 2/4+1, 9/4+1, 16/4+1, 22/4+1 Sa, 30/4+1, 7/5+1, 10/5+1 We ev, 14/5+1, 20/5+1 Sa, 28/5+1, "
                 "4/6+1, 11/6+1",
     .make = make_league<POR_SECOND_B>, .fates = &third_level_fates},
};
// clang-format on

const std::int32_t* const regional_divisions[] = {
    &PORTUGUESE_SECOND_DIVISION_B_NORTH,
    &PORTUGUESE_SECOND_DIVISION_B_CENTRAL,
    &PORTUGUESE_SECOND_DIVISION_B_SOUTH,
};

// The table holds addresses, not values, so the ids are read afresh at each call. A negative id is
// skipped and cannot match a club whose division is negative.
bool portugal_league_is_regional(std::int32_t division)
{
    for (const std::int32_t* d : regional_divisions)
        if (*d >= 0 && *d == division) return true;
    return false;
}

// Null both when no league object plays the level and when the one that does is of another class.
// The season change below chooses its branch by this result.
POR_SECOND_B* portugal_league_third_level() { return dynamic_cast<POR_SECOND_B*>(played_league(PORTUGUESE_SECOND_DIVISION_B)); }

}  // namespace

std::span<const DIVISION_ROW> portuguese_divisions() { return portugal_league_rows; }

POR_PRM::POR_PRM(const DIVISION_ROW& row, std::int16_t year, CLUB_COMP* competition) : TABLE_LEAGUE(row)
{
    open_season(year, competition);
}

// Works in three steps: marks extra B clubs as relegated, collects the clubs to go down, then
// swaps them one for one with drawn regional clubs. The one-for-one swap keeps the second division
// at its size.
int POR_PRM::exchange_with_regional_divisions()
{
    LEAGUE* second = played_league(PORTUGUESE_SECOND_DIVISION);
    const CLUB_COMP* north = database_tables().comps.get(PORTUGUESE_SECOND_DIVISION_B_NORTH);
    // Without a second-division table or a North record there is nowhere to take clubs from or
    // send them, so nothing moves.
    if (!second || !north) return 0;
    std::vector<CLUB*> candidates = clubs_where(
        [](const CLUB& club) { return portugal_league_is_regional(club.division) && PORTUGAL >= 0 && club.nation == PORTUGAL; });
    // A B club whose parent has just come down joins the relegated.
    for (LEAGUE_TABLE_ROW& row : second->table.rows) {
        // Tests the club's present division, not just its row: the table still lists clubs the
        // chain has already moved away. The parent flag leaves the parent side unmarked, so only
        // its B club is forced down.
        CLUB* club = database_tables().clubs.get(row.team);
        bool parent = false;
        if (club && club->division == PORTUGUESE_SECOND_DIVISION &&
            partner_division(*club, &parent) == PORTUGUESE_SECOND_DIVISION && !parent)
            row.fate = fate_relegated;
    }
    // Filled after the marking above, so the forced B clubs are counted too. The division test
    // leaves out clubs that have already gone elsewhere.
    std::vector<CLUB*> down;
    for (const LEAGUE_TABLE_ROW& row : second->table.rows)
        if (CLUB* club = database_tables().clubs.get(row.team);
            club && row.fate == fate_relegated && club->division == PORTUGUESE_SECOND_DIVISION)
            down.push_back(club);
    // Counted first: a forced B club always goes; otherwise only as many as can come up.
    const int moving = std::min<int>(static_cast<int>(down.size()), static_cast<int>(candidates.size()));
    // Only the first entries are drawn, as many as will be used; the loop below reads no further.
    // With 3 clubs to go down and 40 candidates, 3 are drawn.
    if (moving > 0)
        shuffle_top_entries(candidates.data(), static_cast<std::int16_t>(candidates.size()),
                            static_cast<std::int16_t>(moving));
    for (int i = 0; i < moving; ++i) {
        // Every relegated club goes to the North division whatever its region, while the clubs
        // coming up may be from any of the three.
        LEAGUE::move_club_to_other_level(down[static_cast<std::size_t>(i)], north);
        second->move_club_to_league(candidates[static_cast<std::size_t>(i)], second->record, 1);
    }
    return moving;
}

void POR_PRM::promote_and_relegate(int mode)
{
    // The third level's first group is the North.
    POR_SECOND_B* third = portugal_league_third_level();
    // With the third level played, its object runs the exchanges, since the second division then
    // trades with three group tables instead of one; otherwise the ordinary chain is enough.
    if (third) third->head_exchanges(*this, played_league(PORTUGUESE_SECOND_DIVISION), mode);
    else TABLE_LEAGUE::promote_and_relegate(mode);
}

// Reads the fates left in the finished group tables, so it has to run before those tables are
// rebuilt for the next season.
int POR_PRM::exchange_with_fourth_level()
{
    POR_SECOND_B* third = portugal_league_third_level();
    const CLUB_COMP* fourth = database_tables().comps.get(PORTUGUESE_THIRD_DIVISION);
    if (!third || !fourth) return 0;
    std::vector<CLUB*> candidates = clubs_where([](const CLUB& c) {
        // The sign test stops a club without a division from matching a level whose id is
        // negative.
        return c.nation == PORTUGAL && c.division >= 0 &&
               (c.division == PORTUGUESE_THIRD_DIVISION || c.division == A_LOWER_DIVISION);
    });
    const std::vector<LEAGUE*> groups = third->groups();
    // Four go down from each of three groups, so a full level gives 12 clubs.
    std::vector<CLUB*> down = group_clubs_with_fate(groups, fate_relegated, third->id());
    // Cuts the relegated list to the number of candidates: with 12 to go down and 9 available, 9
    // move and 3 stay. The cut also keeps the span taken below within the candidates, as first()
    // requires.
    if (down.size() > candidates.size()) {
        debug_text("Portuguese fourth level: %d clubs for %d places", static_cast<int>(candidates.size()),
                   static_cast<int>(down.size()));
        REPORT_ERROR();
        down.resize(candidates.size());
    }
    if (down.empty()) return 0;
    // The count is passed as a 16-bit number, which ends at 32767; the cap at 32000 keeps the
    // conversion in range.
    shuffle_top_entries(candidates.data(), static_cast<std::int16_t>(std::min<std::size_t>(candidates.size(), 32000)),
                        static_cast<std::int16_t>(down.size()));
    // Takes exactly the drawn clubs at the front of the list, one for each club going down.
    third->exchange_with_level_below(down, std::span(candidates).first(down.size()), fourth);
    return static_cast<int>(down.size());
}

// Changes only other_division, the group a club will play in; division is left as it is. The new
// groups take effect when the group tables are next built.
int POR_PRM::regroup_third_level()
{
    const std::vector<std::int32_t> divisions = portuguese_third_level_groups();
    std::vector<CLUB*> clubs = clubs_where([&](const CLUB& c) {
        return c.division >= 0 && (c.division == PORTUGUESE_SECOND_DIVISION_B ||
                                   std::find(divisions.begin(), divisions.end(), +c.division) != divisions.end());
    });
    // Three groups of 20 hold 60 clubs; any beyond that in list order keep the group they had.
    if (clubs.size() > 60) clubs.resize(60);
    // Stable, so clubs on the same latitude keep their list order and the split comes out the same
    // each time.
    std::stable_sort(clubs.begin(), clubs.end(),
                     [](const CLUB* a, const CLUB* b) { return club_latitude(*a) < club_latitude(*b); });
    // The sort runs from south to north while the ids run North, Central, South, so the indexes go
    // backwards: clubs 0 to 19 take entry 2, 20 to 39 entry 1 and the rest entry 0. With 55 clubs
    // the North group gets 15.
    for (std::size_t i = 0; i < clubs.size(); ++i) clubs[i]->other_division = divisions[i < 20 ? 2 : i < 40 ? 1 : 0];
    return static_cast<int>(clubs.size());
}

void POR_PRM::start_new_season()
{
    head_season_change(1, [&] {
        if (portugal_league_third_level()) {
            // Must precede the regrouping, which picks clubs by division: those just come up need
            // a group, and those gone down must not take a place in one.
            exchange_with_fourth_level();
            regroup_third_level();
        } else {
            exchange_with_regional_divisions();
        }
    });
}

// The order is part of the contract: entry 0 is the league's own table, entry i + 1 is stage i,
// and regroup_third_level counts on South being last.
std::vector<std::int32_t> portuguese_third_level_groups()
{
    return {PORTUGUESE_SECOND_DIVISION_B_NORTH, PORTUGUESE_SECOND_DIVISION_B_CENTRAL,
            PORTUGUESE_SECOND_DIVISION_B_SOUTH};
}

POR_SECOND_B::POR_SECOND_B(const DIVISION_ROW& row, std::int16_t year, CLUB_COMP* competition)
    : GROUPED_LEVEL(row, portuguese_third_level_groups, 2)
{
    // A restored season returns at once, so the relabelling below runs only when a season is built
    // from the database.
    if (restore_season(year, competition)) return;
    stage_count = 2;
    stages.resize(2);
    // The first season of a game: the database's regional divisions become the level's groups, each club
    // keeping its region as its group (the level's record may be the North division's own).
    const std::vector<std::int32_t> divisions = portuguese_third_level_groups();
    if (record)
        for (CLUB* club : clubs_where([&](const CLUB& c) {
                 return c.division >= 0 &&
                        std::find(divisions.begin(), divisions.end(), +c.division) != divisions.end();
             })) {
            // A club already listed under the level's own record keeps the group it names.
            const bool grouped =
                std::find(divisions.begin(), divisions.end(), +club->other_division) != divisions.end();
            // Reads the old division, so it must stay ahead of the assignment below. A club listed
            // under Central gets Central as its group; one already under the level's record keeps
            // a valid group and otherwise takes the record's own id.
            if (club->division != record->id || !grouped) club->other_division = club->division;
            club->division = record->id;
        }
    // The groups are filled from other_division's regions, so they are built only after the
    // relabelling, and only if the league itself could be built.
    if (build_new()) build_groups();
}

bool POR_SECOND_B::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    // Stage -1 is the North table. Adding 1 turns the accepted range -1 to 1 into the indexes 0 to
    // 2 of round_codes, so any other stage is refused before the lookup.
    if (stage < -1 || stage > 1) return false;
    return notation_schedule(schedule, season_year, row().calendar_defaults, row().calendar, row().match_days(),
                             round_codes[static_cast<std::size_t>(stage + 1)]);
}

bool POR_SECOND_B::create_group(int i)
{
    if (i < 0 || i > 1) return false;
    // Stage i uses code i + 1, as code 0 belongs to the North table; a null stage from the builder
    // is passed on as false.
    return build_group(i, round_codes[static_cast<std::size_t>(i + 1)]) != nullptr;
}

