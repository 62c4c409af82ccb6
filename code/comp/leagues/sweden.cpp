// The Swedish premier and first divisions: their rows, the play-off, the exchanges and the regrouping.
#include "code/comp/leagues/sweden.h"

#include <algorithm>

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup_entrant.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/group_level.h"
#include "code/comp/leagues/league_playoff.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"

namespace {

// Defines the three Swedish division rows and runs the season change across them. The rows name
// the league class to make and the fate functions to use; the first division's functions settle
// its play-off against a premier club by writing results into both tables. At season end the
// premier division drives the rest: clubs move between the first division and the level below,
// then, when the third level is played, between that level and the lower division, and lastly the
// third level's clubs are dealt into six regional groups. A club's division and other_division
// carry this state, the latter holding its regional group, so the exchanges must finish before the
// regrouping reads them.
constexpr std::uint8_t swedish_ruling_body = 28;

// The spring rows both divisions share, then each one's autumn.
#define SWEDISH_SPRING \
    "6/4, 13/4, 20/4, 27/4, 4/5, 11/5, 18/5, 2/6 Tu ev, 7/6, 15/6, 22/6, 29/6, 19/7, 2/8, 9/8, 16/8, 23/8, "

// The first division's play-off with the premier division's play-off club.
constexpr ROUND_LAYOUT swedish_first_playoff_round = {9, 11, 0, 0, 15, 11, 0, 6, 1, 160, 2, 1, 2, 0, 2, 0, 3, 7};
// The play-off is stage 0 of the first division, the same number next_stage builds and the fate
// functions below test for.
constexpr KNOCKOUT_STAGE swedish_first_playoff[] = {{.stage = 0, .rounds = {&swedish_first_playoff_round, 1}}};
constexpr std::array<std::uint8_t, 4> swedish_tie_breaks = {tie_break_goal_difference, tie_break_goals_for, 0, 0};

// The test for a negative division comes first so that a club without a division cannot match a
// group whose own id is negative.
bool sweden_league_is_regional(std::int32_t division)
{
    const std::vector<std::int32_t> groups = swedish_regional_groups();
    return division >= 0 && std::find(groups.begin(), groups.end(), division) != groups.end();
}

// Follows club to stadium to city; a break at either link counts as no city. The regrouping uses
// it to count the clubs it can place by geography.
bool has_city(const CLUB& club)
{
    const STADIUM* ground = database_tables().stadiums.get(club.stadium);
    return ground && database_tables().cities.get(ground->city);
}

// Folds two codes into one and leaves other values alone; a caller with a single code to change
// passes it twice.
std::uint8_t sweden_league_mapped(std::uint8_t value, std::uint8_t from_a, std::uint8_t from_b, std::uint8_t to)
{
    return value == from_a || value == from_b ? to : value;
}

// Declared ahead because the fate rules, and through them the rows, need the addresses of these
// three functions; the bodies stand at the end.
int sweden_league_first_division_staff_records(TABLE_LEAGUE& league, CLUB* team, int fate, int stage, std::uint8_t* addressee,
                                 const FIXTURE* fixture, MATCH_STATS_BLOCK* match_stats);
FATE_TEXT sweden_league_first_division_fate_text(const TABLE_LEAGUE& league, const FATE_ASK& ask);
void sweden_league_first_division_outcome(TABLE_LEAGUE& league, CLUB* team, int stage, std::uint8_t position, std::uint8_t best,
                            std::uint8_t worst);

// Attached to the first division's row alone; the other rows use the general handling or their own
// rules.
constexpr FATE_RULES sweden_league_first_division_fates = {.staff_records = sweden_league_first_division_staff_records,
                                             .text = sweden_league_first_division_fate_text,
                                             .outcome = sweden_league_first_division_outcome};

// clang-format off
const DIVISION_ROW sweden_league_rows[] = {
    {.stem = "swe_prm", .record = &SWEDISH_PREMIER_DIVISION, .below = &SWEDISH_FIRST_DIVISION,
     .ruling_body = swedish_ruling_body, .clubs = 14, .down_playoff = 1, .down = 2, .tie_breaks = swedish_tie_breaks,
     .substitutes = 5, .merit_per_place = 50000, .shortage = CLUB_SHORTAGE::drops_surplus,
     .surplus_level = &SWEDISH_FIRST_DIVISION,
     .calendar = SWEDISH_SPRING "30/8, 13/9, 20/9, 27/9, 4/10, 18/10, 25/10, 31/10 Sa, 8/11",
     .make = make_league<SWE_PRM>, .outcome_playoff = {.first = 11, .last = 12, .best_as = 10, .worst_as = 13}},
    {.stem = "swe_first", .record = &SWEDISH_FIRST_DIVISION, .above = &SWEDISH_PREMIER_DIVISION,
     .below = &SWEDISH_SECOND_DIVISION, .below_with_lower_levels = true, .ruling_body = swedish_ruling_body,
     .clubs = 16, .up = 2, .up_playoff = 1, .down = 3, .tie_breaks = swedish_tie_breaks, .substitutes = 5,
     .shortage = CLUB_SHORTAGE::drops_surplus, .surplus_level = &SWEDISH_SECOND_DIVISION_NORTH,
     .calendar = SWEDISH_SPRING "26/8 We ev, 30/8, 13/9, 16/9 We ev, 20/9, 27/9, 30/9 We ev, 4/10, 18/10, "
                                "21/10 We ev, 25/10, 31/10 Sa, 8/11",
     .knockout_stages = swedish_first_playoff, .make = make_league<SWE_FIRST>, .fates = &sweden_league_first_division_fates},
    // Six groups of twelve (the North group the division's own table, the others its stages 0-4): the six
    // group winners meet in a play-off that sends three up, the tenth-placed clubs play off against lower clubs.
    {.stem = "swe_second", .record = &SWEDISH_SECOND_DIVISION, .above = &SWEDISH_FIRST_DIVISION,
     .ruling_body = swedish_ruling_body, .clubs = SWE_SECOND::group_total, .groups = 6, .up_playoff = 1,
     .down_playoff = 1, .down = 2, .tie_breaks = {tie_break_goal_difference, tie_break_goals_for, 0, 0},
     .substitutes = 5, .make = make_league<SWE_SECOND>, .season_rules = grouped_level_rules,
     .level_up_by_own_playoff = 3, .fates = &swedish_third_level_fates},
};
// clang-format on
#undef SWEDISH_SPRING

}  // namespace

// The span points into a constant array with static storage, so it stays valid for the life of the
// program.
std::span<const DIVISION_ROW> swedish_divisions() { return sweden_league_rows; }

// Built afresh on each call from the current global ids. The order matters: the regrouping gives a
// club that fits two groups equally well to the earlier one, and its listing array indexes into
// this order.
std::vector<std::int32_t> swedish_regional_groups()
{
    return {SWEDISH_SECOND_DIVISION_NORTH,         SWEDISH_SECOND_DIVISION_SOUTH_GOTALAND,
            SWEDISH_SECOND_DIVISION_EAST_GOTALAND, SWEDISH_SECOND_DIVISION_WEST_GOTALAND,
            SWEDISH_SECOND_DIVISION_EAST_SVEALAND, SWEDISH_SECOND_DIVISION_WEST_SVEALAND};
}

// A restored season returns before any folding, as it already has its clubs' divisions; only a new
// season rewrites them. The folding must come before build_new, so that the leagues are built from
// the rewritten divisions.
SWE_PRM::SWE_PRM(const DIVISION_ROW& row, std::int16_t year, CLUB_COMP* competition) : TABLE_LEAGUE(row)
{
    if (restore_season(year, competition)) return;
    // The third level played: its clubs become clubs of one division, each keeping its region as its group.
    if (plays_lower_levels(competition) && SWEDISH_SECOND_DIVISION >= 0) {
        // This pass must run before the lower-division pass below. That one sweeps up Swedish
        // clubs outside the three played divisions, and would take the regional clubs too if they
        // had not yet been given the third level's id.
        for (CLUB* club : clubs_where([](const CLUB& c) { return sweden_league_is_regional(c.division); })) {
            // A club already listed under the level's own record keeps the group it names.
            if (club->division != SWEDISH_SECOND_DIVISION || !sweden_league_is_regional(club->other_division))
                club->other_division = club->division;
            club->division = SWEDISH_SECOND_DIVISION;
        }
        // Every other Swedish club with a division below the played levels plays in the lower division.
        if (SWEDISH_LOWER_DIVISION >= 0)
            for (CLUB* club : clubs_where([](const CLUB& c) {
                     return c.nation == SWEDEN && c.division >= 0 && c.division != SWEDISH_PREMIER_DIVISION &&
                            c.division != SWEDISH_FIRST_DIVISION && c.division != SWEDISH_SECOND_DIVISION;
                 }))
                club->division = SWEDISH_LOWER_DIVISION;
    }
    build_new();
}

// Returns 0 without moving a club when the first division is not played or the North record is
// absent. Otherwise equal numbers go each way, so both sides keep their size.
int SWE_PRM::exchange_with_regional_divisions()
{
    LEAGUE* first = played_league(SWEDISH_FIRST_DIVISION);
    const CLUB_COMP* north = database_tables().comps.get(SWEDISH_SECOND_DIVISION_NORTH);
    if (!first || !north) return 0;
    std::vector<CLUB*> candidates =
        clubs_where([](const CLUB& club) { return club.nation != no_link && sweden_league_is_regional(club.division); });
    if (candidates.size() > 72) candidates.resize(72);
    std::vector<CLUB*> down;
    // Collected in table order. A club must still carry the first division's id as well as the
    // relegated fate, so one that has already moved is not moved again.
    for (const LEAGUE_TABLE_ROW& row : first->table.rows)
        if (CLUB* club = database_tables().clubs.get(row.team);
            club && row.fate == fate_relegated && club->division == SWEDISH_FIRST_DIVISION)
            down.push_back(club);
    // The smallest of three limits: with 70 candidates but only 2 relegated clubs, 2 are
    // exchanged, not 3.
    const int moving = std::min<int>({3, static_cast<int>(candidates.size()), static_cast<int>(down.size())});
    if (moving <= 0) return 0;
    // Only the first three entries need to be random, since at most three candidates are taken
    // from the front.
    shuffle_top_entries(candidates.data(), static_cast<std::int16_t>(candidates.size()), 3);
    const CLUB_COMP* first_record = first->record;
    for (int i = 0; i < moving; ++i) {
        // The first division's clubs leave the table first: a regional club may share the North record.
        LEAGUE::move_club_to_other_level(down[static_cast<std::size_t>(i)], north);
    }
    for (int i = 0; i < moving; ++i) move_club_to_league(candidates[static_cast<std::size_t>(i)], first_record, 1);
    return moving;
}

// Scores fall in steps around each group's area, and the regrouping compares them with a falling
// threshold. A city at latitude 58.5 and longitude 15.5 scores 100 for East Gotaland, 80 for West
// Gotaland, 50 for North, 40 for South Gotaland and 0 for both Svealand groups.
int SWE_PRM::group_affinity(const CLUB& club, std::int32_t group)
{
    const STADIUM* ground = database_tables().stadiums.get(club.stadium);
    const CITY* city = ground ? database_tables().cities.get(ground->city) : nullptr;
    // Tested before the group id, so a club without a city gets the same 20 for every group and
    // geography favours none of them.
    if (!city) return 20;
    const double lat = city->position_y;
    const double lon = city->position_x;
    if (group < 0) return 0;
    // South Gotaland is judged by latitude alone, and the tests run from south to north, so the
    // first match is the highest score: 55.6 gives 70, 58 gives 40.
    if (group == SWEDISH_SECOND_DIVISION_SOUTH_GOTALAND) {
        if (lat < 54) return 100;
        if (lat < 55) return 80;
        if (lat < 56) return 70;
        if (lat < 57) return 60;
        if (lat < 59) return 40;
        return 0;
    }
    // The mirror of South Gotaland, from north to south. Between 58 and 59 both groups score, 50
    // here against 40 there, so such a city leans north.
    if (group == SWEDISH_SECOND_DIVISION_NORTH) {
        if (lat > 62) return 100;
        if (lat > 61) return 90;
        if (lat > 60) return 70;
        if (lat > 58) return 50;
        return 0;
    }
    // The remaining groups use an inner box worth 100 inside a wider one worth 80. The bounds are
    // strict, so a city exactly on an edge falls outside that box.
    if (group == SWEDISH_SECOND_DIVISION_EAST_GOTALAND) {
        if (lat > 57 && lat < 59 && lon > 14 && lon < 17) return 100;
        if (lat > 56 && lat < 60 && lon > 13 && lon < 18) return 80;
        return 0;
    }
    if (group == SWEDISH_SECOND_DIVISION_WEST_GOTALAND) {
        if (lat > 58 && lat < 58.5 && lon < 15) return 100;
        if (lat > 57.5 && lat < 59 && lon < 16) return 80;
        return 0;
    }
    if (group == SWEDISH_SECOND_DIVISION_EAST_SVEALAND) {
        if (lat > 57 && lat < 59 && lon > 17) return 100;
        if (lat > 56 && lat < 60 && lon > 16) return 80;
        return 0;
    }
    if (group == SWEDISH_SECOND_DIVISION_WEST_SVEALAND) {
        if (lat > 59.3 && lat < 59.7 && lon > 14 && lon < 17) return 100;
        if (lat > 59 && lat < 60 && lon > 13 && lon < 18) return 80;
        return 0;
    }
    return 0;
}

// Works on local lists and writes the groups back only at the end. With fewer than 71 clubs it
// returns before changing a club, leaving the old groups in place.
bool SWE_PRM::regroup_third_level()
{
    const std::int32_t level = SWEDISH_SECOND_DIVISION;
    std::vector<CLUB*> clubs = division_clubs(level, 72);
    if (clubs.size() < 71) {
        debug_text("Swedish third level: %d clubs for its 72 places", static_cast<int>(clubs.size()));
        REPORT_ERROR();
        return false;
    }
    if (clubs.size() == 71) {
        // One club of the lower division is pulled up to fill the 72nd place.
        const std::vector<CLUB*> lower = division_clubs(SWEDISH_LOWER_DIVISION, 1);
        if (!lower.empty()) {
            CLUB* club = lower.front();
            // The division left behind is noted before it is overwritten; swapping these two lines
            // would record the new level as the last one.
            club->last_division = club->division;
            club->division = level;
            // A provisional group. It serves as the club's old group below, so it counts in the
            // room check and in the swaps like that of any other club.
            club->other_division = SWEDISH_SECOND_DIVISION_SOUTH_GOTALAND;
            clubs.push_back(club);
        }
    }
    const std::vector<std::int32_t> order = swedish_regional_groups();
    // Counts the clubs geography can place. Once that many are placed the threshold loop stops,
    // leaving clubs without a city to the rule that prefers their old group.
    int with_city = 0;
    for (const CLUB* club : clubs) with_city += has_city(*club) ? 1 : 0;
    std::vector<int> group_of(clubs.size(), -1);
    std::vector<int> filled(order.size(), 0);
    int placed = 0;
    const int places = static_cast<int>(order.size()) * 12;
    // Best fits are settled first across all clubs, then the threshold drops by 10. A club scoring
    // 100 for East Gotaland and 80 for West Gotaland goes to the first if it has room at 100; if
    // that is full, it waits for the 80 pass. The stop conditions are checked between passes, so a
    // pass that reaches 20 may also place clubs without a city.
    for (int threshold = 100;
         threshold >= -10 && placed < with_city && placed < places && placed < static_cast<int>(clubs.size());
         threshold -= 10)
        for (std::size_t c = 0; c < clubs.size(); ++c) {
            if (group_of[c] >= 0) continue;
            // Takes the first group with room that reaches the threshold, not the highest scorer;
            // the falling threshold is what keeps a better fit from being passed over while that
            // group has room.
            for (std::size_t g = 0; g < order.size(); ++g)
                if (filled[g] < 12 && group_affinity(*clubs[c], order[g]) >= threshold) {
                    group_of[c] = static_cast<int>(g);
                    ++filled[g];
                    ++placed;
                    break;
                }
        }
    // The rest: to their own group when it has room, then to the first with room.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t c = 0; c < clubs.size(); ++c) {
            if (group_of[c] >= 0) continue;
            for (std::size_t g = 0; g < order.size(); ++g)
                if (filled[g] < 12 && (pass == 1 || clubs[c]->other_division == order[g])) {
                    group_of[c] = static_cast<int>(g);
                    ++filled[g];
                    break;
                }
        }
    // Listed group by group (North, South Gotaland, East Svealand, West Svealand, East Gotaland, West Gotaland).
    struct PLACED {
        // Old and new group are held side by side because the swaps below compare both, and
        // other_division must keep the old one until all are settled.
        CLUB* club;
        std::int32_t old_group;
        std::int32_t new_group;
    };
    // Indexes into swedish_regional_groups. The listing order decides which clubs are paired first
    // when several could cancel the same move.
    const int listing[] = {0, 1, 4, 5, 2, 3};
    std::vector<PLACED> list;
    for (const int g : listing)
        for (std::size_t c = 0; c < clubs.size(); ++c)
            if (group_of[c] == g)
                list.push_back({clubs[c], clubs[c]->other_division, order[static_cast<std::size_t>(g)]});
    // False once a move has been undone, which keeps a club from being used in a second swap or
    // ring.
    const auto away = [](const PLACED& p) { return p.new_group != p.old_group; };
    // Two clubs placed into each other's old groups both stay where they were.
    for (std::size_t a = 0; a < list.size(); ++a) {
        if (!away(list[a])) continue;
        // Undoing a pair leaves group sizes alone: with one club going North to East Gotaland and
        // another the reverse, each group loses one and regains one. A club whose old group is
        // none of the six finds no partner, since new groups are always among the six.
        for (std::size_t b = a + 1; b < list.size(); ++b)
            if (list[b].new_group == list[a].old_group && list[b].old_group == list[a].new_group) {
                list[a].new_group = list[a].old_group;
                list[b].new_group = list[b].old_group;
                break;
            }
    }
    // So do three clubs whose moves form a ring.
    for (std::size_t p = 0; p < list.size(); ++p) {
        if (!away(list[p])) continue;
        bool rotated = false;
        // Looks for a club leaving the group that p enters, then for a third that closes the ring:
        // p North to South Gotaland, q South Gotaland to East Gotaland, r East Gotaland to North.
        // If no r fits, the next q is tried. Undoing all three again keeps every group's size.
        for (std::size_t q = 0; q < list.size() && !rotated; ++q) {
            if (q == p || !away(list[q]) || list[q].old_group != list[p].new_group) continue;
            for (std::size_t r = 0; r < list.size(); ++r) {
                if (r == p || r == q || !away(list[r])) continue;
                if (list[r].old_group == list[q].new_group && list[r].new_group == list[p].old_group) {
                    list[p].new_group = list[p].old_group;
                    list[q].new_group = list[q].old_group;
                    list[r].new_group = list[r].old_group;
                    rotated = true;
                    break;
                }
            }
        }
    }
    for (const PLACED& p : list) p.club->other_division = p.new_group;
    return true;
}

// Both lists are gathered in full before a club moves, because the selection reads divisions and
// fates that the moves would change. Returns 0 if the third level is not played or the lower
// division has no record.
int SWE_PRM::exchange_with_third_level()
{
    SWE_SECOND* third = dynamic_cast<SWE_SECOND*>(played_league(SWEDISH_SECOND_DIVISION));
    const CLUB_COMP* lower = database_tables().comps.get(SWEDISH_LOWER_DIVISION);
    if (!third || !lower) return 0;
    const CLUB_COMP* level = third->record;
    // Up: the lower-division clubs that won their play-off tie, then the twelve drawn with the play-off.
    std::vector<CLUB*> up;
    // Checks the stage number, the array size and the pointer, since the season can end without
    // the relegation play-off having been built.
    const bool playoff_built = third->last_stage >= 6 && third->stages.size() > 6 && third->stages[6];
    if (playoff_built)
        for (const CUP_ENTRANT& entrant : third->stages[6]->cup_entrants())
            if (CLUB* club = database_tables().clubs.get(entrant.team);
                club && entrant.place == entrant_winner && club->division != level->id)
                up.push_back(club);
    // A drawn number counts only if its club is still in the lower division, which passes over
    // empty entries and clubs that have moved since the draw.
    for (const std::int32_t number : third->promoted_club_numbers)
        if (CLUB* club = number >= 0 ? database_tables().clubs.get(number) : nullptr;
            club && club->division == SWEDISH_LOWER_DIVISION)
            up.push_back(club);
    // Cleared once used, because these numbers are saved with the league and would otherwise bring
    // the same clubs up at a later season change.
    third->promoted_club_numbers.fill(-1);
    const std::vector<LEAGUE*> groups = third->groups();
    std::vector<CLUB*> down = group_clubs_with_fate(groups, fate_relegated, level->id);
    if (!playoff_built) {
        // No play-off this season: as many lower-division clubs as go down are drawn to come up.
        std::vector<CLUB*> candidates =
            clubs_where([](const CLUB& c) { return c.nation == SWEDEN && c.division == SWEDISH_LOWER_DIVISION; });
        // Shuffles only as many places as there are clubs to replace, within the first 400
        // candidates.
        shuffle_top_entries(candidates.data(), static_cast<std::int16_t>(std::min<std::size_t>(candidates.size(), 400)),
                            static_cast<std::int16_t>(std::min(candidates.size(), down.size())));
        // Tops up to the relegated count rather than adding that many, so clubs already in the
        // list are counted: with 12 relegated and 2 listed, 10 more are taken.
        for (std::size_t i = 0; i < candidates.size() && up.size() < down.size(); ++i) up.push_back(candidates[i]);
    }
    // Only as many go down as come up, so the level keeps its 72.
    if (down.size() > up.size()) {
        debug_text("Swedish third level: %d clubs came up for %d relegated", static_cast<int>(up.size()),
                   static_cast<int>(down.size()));
        REPORT_ERROR();
        // Drops the clubs at the end of the list; they keep their place in the third level.
        down.resize(up.size());
    }
    for (CLUB* club : down) {
        LEAGUE::move_club_to_other_level(club, lower);
        // Clears the regional group, which has no meaning in the lower division.
        club->other_division = no_link;
    }
    for (CLUB* club : up) {
        third->move_club_to_league(club, level, 1);
        // The regional group is left empty here for regroup_third_level, which runs later in the
        // same season change and picks one by geography.
        club->other_division = no_link;
    }
    return static_cast<int>(up.size());
}

void SWE_PRM::start_new_season()
{
    // The work inside depends on what is played. With both the third level and the first division
    // present, the full exchange runs; otherwise the regional one does, and it does nothing itself
    // if the first division is missing.
    head_season_change(1, [&] {
        LEAGUE* first = played_league(SWEDISH_FIRST_DIVISION);
        SWE_SECOND* third = dynamic_cast<SWE_SECOND*>(played_league(SWEDISH_SECOND_DIVISION));
        if (third && first) {
            // The chain walk has exchanged the first division with the North group; now the other five.
            for (int i = 0; i < 5; ++i)
                if (LEAGUE* group = third->league_stage(i)) LEAGUE::exchange_teams(*first, *group, 1, 1, -1, -1);
            exchange_with_third_level();
        } else {
            exchange_with_regional_divisions();
        }
        limit_club_status(1, 3, -3, 1);
        // Must follow the exchanges: it deals out the clubs the third level has now, including
        // those that have just come up without a group.
        if (third) regroup_third_level();
    });
}

// The slot for the play-off stage is made before build_new for a new season; a restored one
// returns first and keeps the stages it loaded.
SWE_FIRST::SWE_FIRST(const DIVISION_ROW& row, std::int16_t year, CLUB_COMP* competition) : TABLE_LEAGUE(row)
{
    if (restore_season(year, competition)) return;
    stage_count = 1;
    stages.resize(1);
    build_new();
}

// The lower level and stage count are set after apply_row, so these values hold over whatever the
// row supplies. The calendar comes last and its result is returned.
int SWE_FIRST::setup_rules()
{
    apply_row();
    lower_level = SWEDISH_SECOND_DIVISION;
    stage_count = 1;
    return take_calendar();
}

// Does nothing until the premier division is settled, because one of the two entrants comes from
// its table.
void SWE_FIRST::next_stage()
{
    LEAGUE* premier = nullptr;
    if (!upper_division_settled(SWEDISH_PREMIER_DIVISION, premier)) return;
    // The first division's club is entrant 0 and the premier club entrant 1. Each starts at -1, so
    // a table without a play-off place, or a premier division that is not played, leads to the
    // close below.
    std::int32_t entrants[2] = {-1, -1};
    for (const LEAGUE_TABLE_ROW& row : table.rows)
        if (row.fate == fate_play_off) {
            entrants[0] = row.team;
            break;
        }
    if (premier)
        for (const LEAGUE_TABLE_ROW& row : premier->table.rows)
            if (row.fate == fate_relegation_play_off) {
                entrants[1] = row.team;
                break;
            }
    if (entrants[0] < 0 || entrants[1] < 0 || !build_playoff_stage_of(*this, entrants, 0)) {
        // No play-off: the season closes on table order (reported once).
        close_without_upper_playoff(premier, "Swedish first division");
    }
}

namespace {

// The first division's play-off: its winner goes up (this division's id), its loser stays; the premier club
// stays when it wins and is relegated when it loses (the premier division's id).
int sweden_league_first_division_staff_records(TABLE_LEAGUE& league, CLUB* team, int fate, int stage, std::uint8_t* addressee,
                                 const FIXTURE* fixture, MATCH_STATS_BLOCK* match_stats)
{
    // Other stages are handed to the general league version by its qualified name.
    if (stage != 0) return league.LEAGUE::update_staff_records(team, fate, stage, addressee, fixture, match_stats);
    if (!team) return 0;
    const bool won = fate == entrant_winner;
    // The division tells which side the club came from, as clubs have not yet changed division
    // when the tie is decided. The same win therefore means promotion for one and safety for the
    // other.
    if (team->division == league.id()) {
        LEAGUE_TABLE_ROW* row = league.find_table_row(team->id);
        if (!row) return 0;
        row->fate = won ? fate_promoted : fate_safe;
        return league.id();
    }
    LEAGUE* premier = played_league(SWEDISH_PREMIER_DIVISION);
    LEAGUE_TABLE_ROW* row = premier ? premier->find_table_row(team->id) : nullptr;
    if (!row) return 0;
    // Written into the premier division's own table, where its season change looks for relegated
    // clubs; this league's table has no row for the club.
    row->fate = won ? fate_safe : fate_relegated;
    return premier->id();
}

FATE_TEXT sweden_league_first_division_fate_text(const TABLE_LEAGUE&, const FATE_ASK& ask)
{
    if (ask.full_text || ask.stage != 0) return FATE_TEXT::standard();
    // The id is checked as non-negative first, so that an unset value of -1 does not match a
    // premier division that is absent.
    const bool premier = SWEDISH_PREMIER_DIVISION >= 0 && ask.value == SWEDISH_PREMIER_DIVISION;
    if (ask.fate == entrant_winner) return FATE_TEXT::club(playoff_winner_headline(premier));
    if (premier) return FATE_TEXT::club("{}<%s - Team Name(e.g.Brighton)>{} relegated");
    return FATE_TEXT::standard();
}

void sweden_league_first_division_outcome(TABLE_LEAGUE& league, CLUB* team, int stage, std::uint8_t position, std::uint8_t best,
                            std::uint8_t worst)
{
    if (stage == -1) {
        // A best of 3 is stored as 1, because third place can still go up through the play-off; 1
        // is also the code a play-off winner gets below. Other values pass unchanged.
        league.row_team_outcome(team, stage, position, sweden_league_mapped(best, 3, 3, 1), worst);
        return;
    }
    if (stage == 0 && team && team->division == SWEDISH_PREMIER_DIVISION) {
        if (LEAGUE* premier = played_league(SWEDISH_PREMIER_DIVISION)) {
            // Turns a tie result into premier division places: the winner's 1 becomes 10, the
            // loser's 2 becomes 13, matching the best and worst that the premier row gives its
            // play-off places.
            const auto code = [](std::uint8_t c) { return static_cast<std::uint8_t>(c == 1 ? 10 : c == 2 ? 13 : c); };
            premier->set_team_outcome_codes(team, code(position), code(best), code(worst));
        }
        return;
    }
    if (stage == 0) {
        // The first division's side of the same tie: the winner's 1 stays 1 and the loser's 2
        // becomes 3, the place it held in the table.
        const auto code = [](std::uint8_t c) { return static_cast<std::uint8_t>(2 * c - 1); };
        league.set_team_outcome_codes(team, code(position), code(best), code(worst));
        return;
    }
    league.row_team_outcome(team, stage, position, best, worst);
}

}  // namespace
