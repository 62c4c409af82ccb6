// The German first division: settings, calendar, clubs and the chain's season change.
#include "code/comp/leagues/ger_first.h"

#include <algorithm>
#include <iterator>

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/leagues/ger_regional.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"

namespace {

// Short names for days and day parts, so that the row tables below stay readable one match day at
// a time.
constexpr std::int8_t Sa = day_saturday, We = day_wednesday, pm = part_afternoon, ev = part_evening;
enum : std::int8_t { tv = 0, none = 1 };
constexpr CALENDAR_SLOT sunday_slots[] = {{day_sunday, pm, 1}, {day_sunday, pm, 1}};
// The list number in a row is a position in this array, so the order must follow the enum: tv (0)
// gives the two Sunday afternoon slots, none (1) an empty list. A new list needs an entry in both
// places.
const std::span<const CALENDAR_SLOT> slot_lists[] = {sunday_slots, {}};

// Saturday rows take the two Sunday slots unless told otherwise; the closing two rows of both
// tables pass none.
constexpr CALENDAR_ROW S(int d, int m, std::int8_t list = tv) { return season_row(d, m, Sa, pm, list); }
// Midweek rows are evening rounds with no extra slots.
constexpr CALENDAR_ROW W(int d, int m) { return season_row(d, m, We, ev, none); }

// Rows 3 to 32 of every season (rows 5-34 of 2001, rows 3-32 otherwise).
// clang-format off
#define GER_FIRST_MIDDLE_ROWS                                                                                    \
    W(6, 9), S(9, 9), S(16, 9), S(23, 9), S(30, 9), S(14, 10), S(21, 10), S(28, 10), S(4, 11), S(11, 11),         \
    S(18, 11), S(25, 11), S(2, 12), S(9, 12), W(13, 12), S(16, 12), S(27, 1), S(3, 2), S(10, 2), S(17, 2),         \
    S(24, 2), S(3, 3), S(10, 3), S(17, 3), S(31, 3), S(7, 4), S(14, 4), S(21, 4)
// Four opening dates, the 28 shared ones and two closing dates make 34. The other seasons start
// two rounds later and end two later (2 + 28 + 4), so the shared block sits at a different
// position in the two tables.
constexpr CALENDAR_ROW rows_2001[] = {
    S(29, 7), S(5, 8), S(12, 8), S(19, 8), GER_FIRST_MIDDLE_ROWS, S(28, 4, none), S(5, 5, none),
};
constexpr CALENDAR_ROW rows_other[] = {
    S(12, 8), S(19, 8), GER_FIRST_MIDDLE_ROWS, S(28, 4), S(5, 5), S(12, 5, none), S(19, 5, none),
};
#undef GER_FIRST_MIDDLE_ROWS
// clang-format on
static_assert(std::size(rows_2001) == GER_FIRST::match_days_total);
// 34 is two meetings with each of 17 opponents. create_schedule allots exactly that many days
// before filling them, so a row added or dropped by mistake must stop the build.
static_assert(std::size(rows_other) == GER_FIRST::match_days_total);

CLUB* club_at(std::int32_t id) { return database_tables().clubs.get(id); }
const CLUB_COMP* comp_record(std::int32_t id) { return database_tables().comps.get(id); }
// Null when the regional league is not being played. The season change uses that to decide whether
// the chain ends at the regional league or at the second division.
GER_REGIONAL* regional_object()
{
    LEAGUE* league = played_league(GERMAN_REGIONAL);
    return dynamic_cast<GER_REGIONAL*>(league);
}

}  // namespace

std::unique_ptr<COMP> construct_ger_first(std::int16_t season_year, CLUB_COMP* record)
{
    return std::make_unique<GER_FIRST>(season_year, record);
}

// The ruling body is set first so that it is in place while the season opens. Calling open_season
// from this constructor body, and not from a base class, lets virtual calls reach the overrides of
// this class.
GER_FIRST::GER_FIRST(std::int16_t year, CLUB_COMP* competition)
{
    ruling_body = german_ruling_body;
    open_season(year, competition);
}

// The three relegated here must match the three promoted in GER_SECOND::setup_rules, or the two
// tables would change size. The rules are set before take_calendar, whose result is returned.
int GER_FIRST::setup_rules()
{
    set_common_rules();
    tie_breaks[0] = tie_break_goal_difference;
    tie_breaks[1] = tie_break_goals_for;
    tie_breaks[2] = tie_break_wins;
    tie_breaks[3] = 0;
    promoted_count = 0;
    playoff_count = 0;
    relegation_playoff_count = 0;
    relegated_count = 3;
    parent_id = -1;
    next_id = GERMAN_SECOND_DIVISION;
    return take_calendar();
}

bool GER_FIRST::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    // The division has no stages, so the league's own calendar (-1) is the one request it answers.
    if (stage != -1) return false;
    schedule.match_days_kind = true;
    schedule.round_code = 0;
    schedule.match_days.assign(match_days_total, LEAGUE_MATCH_DAY{});
    // The span is taken after assign, because assign may move the vector's storage. The days must
    // be filled with dates before separate_match_days can work on them.
    std::span<LEAGUE_MATCH_DAY> days(schedule.match_days);
    if (season_year == 2001) fill_calendar(days, rows_2001, slot_lists, season_year);
    else fill_calendar(days, rows_other, slot_lists, season_year);
    separate_match_days(days, season_year);
    return true;
}

int GER_FIRST::set_teams()
{
    // Folds the four former divisions into the regional league. Running it again changes nothing,
    // since a moved club no longer carries a former division. Divisions or a regional league
    // absent from the database (negative ids) are passed over.
    if (season_year == german_regional_restructuring_season && GERMAN_REGIONAL >= 0) {
        const std::int32_t former[] = {GERMAN_REGIONAL_DIVISION_NORTH, GERMAN_REGIONAL_DIVISION_SOUTH,
                                       GERMAN_REGIONAL_DIVISION_WEST_SOUTHWEST, GERMAN_REGIONAL_DIVISION_EAST};
        for (CLUB& club : database_tables().clubs) {
            if (is_national_team(&club)) continue;
            for (const std::int32_t division : former)
                if (division >= 0 && club.division == division) {
                    // The old division must be saved before it is overwritten:
                    // split_regional_groups later reads this link as the club's previous group.
                    club.other_division = division;
                    club.division = GERMAN_REGIONAL;
                }
        }
    }
    return fill_table(team_total, 200000, 5000000);
}

// The order matters: promotion and refilling settle which clubs are in the regional division, then
// the split gives them their groups, and after that the lower divisions start. When the season
// cannot be renewed, the lower divisions are not started.
void GER_FIRST::start_new_season()
{
    season_closed = 0;
    GER_REGIONAL* regional = regional_object();
    // Comes before the exchanges and the refill because it adds relegated rows, which
    // refill_regional_league counts to know how many clubs must come up.
    if (regional) relegate_reserve_sides();
    promote_and_relegate(1);
    if (regional) refill_regional_league();
    else refill_second_division();
    // Needed even when the regional league is not played, since clubs still belong to that
    // division and keep a group link.
    split_regional_groups();
    if (!renew_season()) return;
    if (LEAGUE* second = played_league(GERMAN_SECOND_DIVISION)) second->limit_club_status(1, fate_relegated, -3, 1);
    start_lower_divisions();
    finish_season_change();
}

// The mode is ignored. Final positions of a table are recorded before the first exchange that
// touches it. Without a played regional league the work stops after the top two divisions, and
// refill_second_division replaces the clubs going down.
void GER_FIRST::promote_and_relegate(int)
{
    LEAGUE* second = played_league(GERMAN_SECOND_DIVISION);
    record_final_positions();
    if (!second) return;
    second->record_final_positions();
    exchange_teams(*this, *second, 1, 1, -1, -1);
    GER_REGIONAL* regional = regional_object();
    if (!regional) return;
    regional->record_final_positions();
    if (LEAGUE* south = regional->south()) south->record_final_positions();
    exchange_teams(*second, *regional, 1, 1, -1, -1);
    // North and South are separate tables, so the second division exchanges with them in turn; two
    // promoted from each group balance its four relegated clubs.
    if (LEAGUE* south = regional->south()) exchange_teams(*second, *south, 1, 1, -1, -1);
}

// When a second division club goes down, its reserve side in the regional league is marked
// relegated too, so that the two do not meet in one division. With four marked rows in each group,
// one such reserve side raises the count in refill_regional_league from 8 to 9.
void GER_FIRST::relegate_reserve_sides()
{
    LEAGUE* second = played_league(GERMAN_SECOND_DIVISION);
    GER_REGIONAL* regional = regional_object();
    if (!second || !regional) return;
    for (const LEAGUE_TABLE_ROW& row : second->table.rows) {
        CLUB* parent = club_at(row.team);
        if (!parent) continue;
        int is_parent = 0;
        CLUB* partner = get_affiliated_club(parent, &is_parent, 0);
        // Skips clubs without a partner, clubs that are themselves the reserve side, and partners
        // outside the regional league.
        if (!partner || !is_parent || partner->division != regional->id()) continue;
        LEAGUE* group = partner->other_division == german_south_group() ? regional->south()
                                                                        : static_cast<LEAGUE*>(regional);
        LEAGUE_TABLE_ROW* partner_row = group ? group->find_table_row(partner->id) : nullptr;
        if (!partner_row) {
            debug_text("GER_FIRST::relegate_reserve_sides: reserve side %d has no row", static_cast<int>(partner->id));
            REPORT_ERROR();
            continue;
        }
        // A reserve side already going down is left alone, so no forced move is announced for it.
        if (row.fate != fate_relegated || partner_row->fate == fate_relegated) continue;
        partner_row->fate = fate_relegated;
        regional->add_forced_move_news(second->record, partner, parent, 1);
    }
}

// Replaces the clubs leaving the bottom of both groups with German clubs from the level below or
// without a division. At most 200 candidates are gathered, in database order.
void GER_FIRST::refill_regional_league()
{
    GER_REGIONAL* regional = regional_object();
    if (!regional) return;
    const std::int32_t lower = A_LOWER_DIVISION;
    std::vector<CLUB*> candidates;
    for (CLUB& club : database_tables().clubs) {
        if (candidates.size() >= 200) break;
        if (is_national_team(&club) || club.nation != GERMANY) continue;
        // Without a lower division in the database, clubs with no division are the sole source.
        if (club.division != no_link && (lower < 0 || club.division != lower)) continue;
        int is_parent = 0;
        CLUB* partner = get_affiliated_club(&club, &is_parent, 0);
        // A reserve side may come up if its parent has a division that is neither the regional
        // league nor the level below. Otherwise parent and reserve could end up in the same
        // division, or the reserve above its parent.
        const bool eligible = !partner || is_parent ||
                              (partner->division != no_link && partner->division != regional->id() &&
                               partner->division != lower);
        if (eligible) candidates.push_back(&club);
    }
    int relegated = 0;
    for (const LEAGUE* group : {static_cast<const LEAGUE*>(regional), static_cast<const LEAGUE*>(regional->south())})
        if (group)
            for (const LEAGUE_TABLE_ROW& row : group->table.rows) relegated += row.fate == fate_relegated ? 1 : 0;
    // A shortage is reported, yet the refill still runs with the candidates there are.
    if (static_cast<int>(candidates.size()) < relegated) {
        debug_text("GER_FIRST::refill_regional_league: %d candidates for %d places", static_cast<int>(candidates.size()),
                   relegated);
        REPORT_ERROR();
    }
    LEAGUE* const groups[] = {regional, regional->south()};
    // A North of 19 clubs (the restructuring season) sends one more down than come up.
    const int shrink = regional->team_count == 19 ? 1 : 0;
    refill_from_unplayed_level(groups, regional->record, comp_record(lower), std::move(candidates), relegated - shrink,
                               [](CLUB& club) { club.other_division = no_link; }, shrink);
}

// Used when the regional league is not played: its clubs have no table to be promoted from, so
// replacements are picked from the whole division. Reserve sides are left out by the filter.
void GER_FIRST::refill_second_division()
{
    LEAGUE* second = played_league(GERMAN_SECOND_DIVISION);
    const std::int32_t regional = GERMAN_REGIONAL;
    if (!second || regional < 0) return;
    std::vector<CLUB*> candidates = division_clubs(regional, -1, [](const CLUB& club) {
        int is_parent = 0;
        const CLUB* partner = get_affiliated_club(const_cast<CLUB*>(&club), &is_parent, 0);
        return club.nation != no_link && (!partner || is_parent);
    });
    if (candidates.empty()) return;
    LEAGUE* const tables[] = {second};
    // The 4 must equal relegated_count in GER_SECOND::setup_rules.
    refill_from_unplayed_level(tables, second->record, comp_record(regional), std::move(candidates), 4);
}

// Divides the regional clubs into two groups of 18 by latitude, then by previous group, then by
// free places. Too few clubs or a missing group id is reported and leaves the links as they were.
void GER_FIRST::split_regional_groups()
{
    const std::int32_t north_group = german_north_group();
    const std::int32_t south_group = german_south_group();
    std::vector<CLUB*> clubs = division_clubs(GERMAN_REGIONAL, 2 * GER_REGIONAL::group_total);
    if (static_cast<int>(clubs.size()) < 2 * GER_REGIONAL::group_total || north_group < 0 || south_group < 0) {
        debug_text("GER_FIRST::split_regional_groups: %d regional clubs", static_cast<int>(clubs.size()));
        REPORT_ERROR();
        return;
    }
    const std::size_t n = clubs.size();
    std::vector<int> placed(n, 0);  // 0 unplaced, 1 North, 2 South
    std::vector<double> latitudes(n, 0.0);
    std::vector<bool> located(n, false);
    std::size_t located_count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        bool has_city = false;
        latitudes[i] = club_latitude(*clubs[i], has_city);
        located[i] = has_city;
        located_count += has_city ? 1 : 0;
    }
    int north = 0;
    int south = 0;
    const int full = GER_REGIONAL::group_total;
    // The two limits close in on each other, so the most northerly and southerly clubs are placed
    // first and the middle last. A club at 52.5 goes North on the eighth pass, when the limit is
    // 54.321 - 7 * 0.3 = 52.221. If the North is full, it waits until the southern limit reaches
    // 47.55 + 18 * 0.278 = 52.554.
    double north_threshold = 54.321;
    double south_threshold = 47.55;
    std::size_t done = 0;
    // Counts located clubs alone, as the others are skipped here and would keep the loop running.
    // The pass limit ends it if a latitude never meets either test.
    for (int pass = 0; done < located_count && pass < 1000; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            if (!located[i] || placed[i]) continue;
            if (latitudes[i] > north_threshold && north < full) {
                placed[i] = 1;
                ++north;
                ++done;
            } else if (latitudes[i] < south_threshold && south < full) {
                placed[i] = 2;
                ++south;
                ++done;
            }
        }
        north_threshold -= 0.3;
        south_threshold += 0.278;
    }
    // Clubs without a known city stay in their previous group while it has room.
    for (std::size_t i = 0; i < n; ++i) {
        if (placed[i]) continue;
        if (clubs[i]->other_division == north_group && north < full) placed[i] = 1, ++north;
        else if (clubs[i]->other_division == south_group && south < full) placed[i] = 2, ++south;
    }
    // The rest fill the North first and then the South.
    for (std::size_t i = 0; i < n; ++i) {
        if (placed[i]) continue;
        if (north < full) placed[i] = 1, ++north;
        else placed[i] = 2, ++south;
    }
    std::vector<std::int32_t> previous(n);
    for (std::size_t i = 0; i < n; ++i) {
        previous[i] = clubs[i]->other_division;
        clubs[i]->other_division = placed[i] == 1 ? north_group : south_group;
    }
    // Undoes needless swaps: if one club moved North to South and a later one South to North, both
    // go back and the group sizes stay the same. With three moves one way and one the other, two
    // moves remain. A club that had neither group before keeps its new one.
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t now = clubs[i]->other_division;
        if (now == previous[i]) continue;
        for (std::size_t j = i + 1; j < n; ++j) {
            const std::int32_t other_now = clubs[j]->other_division;
            if (other_now == previous[j] || previous[j] != now || other_now != previous[i]) continue;
            clubs[i]->other_division = previous[i];
            clubs[j]->other_division = previous[j];
            break;
        }
    }
}
