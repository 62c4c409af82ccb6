// The German divisions: their rows, the first division's season change and the regional league's two groups.
#include "code/comp/leagues/germany.h"

#include <algorithm>
#include <iterator>

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/league_stage.h"
#include "code/comp/leagues/group_level.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/league_tools.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "code/services/matchday.h"
#include "code/services/service_slot.h"

namespace {

// Describes the German levels as rows of values and supplies the functions those rows call.
// Control enters at the first division's season change, which reads the finished tables, moves
// clubs between levels and then builds the new season from the top down. A club's place rests on
// two shared links: division names its level and other_division its regional group. The regional
// tables are filled from these links, so they must be settled before a season is renewed.
// GER_REGIONAL holds the North as its own table and the South as a stage it owns.
constexpr std::uint8_t german_ruling_body = 13;

// The first division's rounds 3 to 32 of every season (rounds 5 to 34 of the first season).
#define GERMAN_FIRST_MIDDLE_ROWS                                                                                   \
    "6/9 We ev [], 9/9, 16/9, 23/9, 30/9, 14/10, 21/10, 28/10, 4/11, 11/11, 18/11, 25/11, 2/12, 9/12, "            \
    "13/12 We ev [], 16/12, 27/1+1, 3/2+1, 10/2+1, 17/2+1, 24/2+1, 3/3+1, 10/3+1, 17/3+1, 31/3+1, 7/4+1, 14/4+1, " \
    "21/4+1"
// The four opening rows, the 28 shared ones and the two closing rows make the 34 rounds that 18
// clubs need. The normal calendar reaches the same 34 with two opening and four closing rows, so a
// row added to the shared part changes both.
constexpr const char* first_season_rows = "29/7, 5/8, 12/8, 19/8, " GERMAN_FIRST_MIDDLE_ROWS ", 28/4+1 [], 5/5+1 []";

constexpr std::int16_t germany_league_north_code = 1107;
constexpr std::int16_t south_code = 1110;
// The restructuring season's North of 19 clubs: four more rows. The one between 4 and 11 February is a
// Wednesday evening, so the calendar stays in date order.
constexpr const char* north_rows_19 =
    "30/7, 6/8, 13/8, 20/8, 23/8 We ev, 3/9, 10/9, 17/9, 24/9, 1/10, 8/10, 15/10, 18/10 We ev, 22/10, 29/10, 5/11, "
    "12/11, 19/11, 26/11, 3/12, 10/12, 28/1+1, 4/2+1, 7/2+1 We ev, 11/2+1, 14/2+1 We ev, 18/2+1, 25/2+1, 4/3+1, "
    "11/3+1, 18/3+1, 1/4+1, 8/4+1, 16/4+1 Mo ev, 22/4+1, 6/5+1, 13/5+1, 20/5+1";
// These are 34 rows, one for each round of a double round robin of 18 clubs (2 x 17). The count is
// passed separately in german_south_schedule, so the two must change together.
constexpr const char* south_rows =
    "30/7, 6/8, 13/8, 20/8, 27/8, 3/9, 10/9, 17/9, 24/9, 1/10, 8/10, 15/10, 22/10, 25/10 We ev, 29/10, 5/11, 12/11, "
    "19/11, 26/11, 3/12, 10/12, 18/2+1, 25/2+1, 4/3+1, 11/3+1, 18/3+1, 1/4+1, 8/4+1, 15/4+1, 22/4+1, 29/4+1, 6/5+1, "
    "13/5+1, 20/5+1";

CLUB* germany_league_club_at(std::int32_t id) { return database_tables().clubs.get(id); }
const CLUB_COMP* germany_league_comp_record(std::int32_t id) { return database_tables().comps.get(id); }
// Null when no league object plays the regional level, or when the object is of another type,
// since dynamic_cast passes null through. The callers take null to mean that the regional league
// is unplayed and choose another path or stop.
GER_REGIONAL* regional_object()
{
    LEAGUE* league = played_league(GERMAN_REGIONAL);
    return dynamic_cast<GER_REGIONAL*>(league);
}

void germany_league_mark_reserve_sides(LEAGUE& group)
{
    // The mark sits on the table row, not on the club, so it has to be set again for each newly
    // built group: set_teams does it for the North and create_south_group for the South. Rows
    // whose club is not found are passed over.
    for (LEAGUE_TABLE_ROW& row : group.table.rows)
        if (CLUB* club = database_tables().clubs.get(row.team); club && is_reserve_side(*club)) row.fate = fate_barred;
}

// The clubs of a group: beyond `wanted` each is reported and drops to the level below.
std::vector<std::int32_t> germany_league_group_clubs(std::int32_t regional, std::int32_t group, int wanted)
{
    std::vector<std::int32_t> ids;
    // Clubs are kept in the order division_clubs gives them. With 18 wanted and 20 linked to the
    // group, the last two are moved out. Too few clubs are not reported here; create_south_group
    // checks the size itself.
    for (CLUB* club : division_clubs(regional, -1, [group](const CLUB& c) { return c.other_division == group; })) {
        if (static_cast<int>(ids.size()) < wanted) {
            // The unary plus turns the id into a plain value, so push_back does not bind a
            // reference to the record's own field.
            ids.push_back(+club->id);
            continue;
        }
        debug_text("GER_REGIONAL: club %d is one too many for its group and drops a level", static_cast<int>(club->id));
        REPORT_ERROR();
        LEAGUE::move_club_to_other_level(club, database_tables().comps.get(A_LOWER_DIVISION));
        // The group link is cleared along with the level, or the club would go on carrying a group
        // it no longer plays in.
        club->other_division = no_link;
    }
    return ids;
}

// The first season has its own first and last rounds.
bool germany_league_first_schedule(TABLE_LEAGUE& first, COMP_SCHEDULE& schedule)
{
    // Only season 2001 departs from the row's calendar; it keeps the row's defaults and round
    // count and replaces just the list of dates.
    if (first.season_year != 2001) return first.row_schedule(schedule);
    return notation_schedule(schedule, first.season_year, first.row().calendar_defaults, first_season_rows,
                             first.row().match_days());
}

// In the restructuring season the clubs of the four former regional divisions join the regional league.
int germany_league_first_set_teams(TABLE_LEAGUE& first)
{
    if (first.season_year == german_regional_restructuring_season && GERMAN_REGIONAL >= 0) {
        const std::int32_t former[] = {GERMAN_REGIONAL_DIVISION_NORTH, GERMAN_REGIONAL_DIVISION_SOUTH,
                                       GERMAN_REGIONAL_DIVISION_WEST_SOUTHWEST, GERMAN_REGIONAL_DIVISION_EAST};
        for (CLUB& club : database_tables().clubs) {
            if (is_national_team(&club)) continue;
            for (const std::int32_t division : former)
                if (division >= 0 && club.division == division) {
                    // The old division is kept as the group link before the level is overwritten.
                    // For the former North and South this is already a valid group. Clubs from the
                    // West/Southwest and East carry a link that matches neither group until
                    // split_german_regional_groups replaces it.
                    club.other_division = division;
                    club.division = GERMAN_REGIONAL;
                }
        }
    }
    // The table is filled after the links have changed. In other seasons this is the whole method.
    return first.take_row_clubs();
}

// The first division's exchange with the second, and the second's with both regional groups.
void exchange_through_chain(TABLE_LEAGUE& first)
{
    LEAGUE* second = played_league(GERMAN_SECOND_DIVISION);
    // Each level's final positions are recorded before its clubs take part in an exchange. The
    // exchanges then run downwards, first with second and second with regional, and the chain
    // stops at the first level that has no league object.
    first.record_final_positions();
    if (!second) return;
    second->record_final_positions();
    LEAGUE::exchange_teams(first, *second, 1, 1, -1, -1);
    GER_REGIONAL* regional = regional_object();
    if (!regional) return;
    regional->record_final_positions();
    if (LEAGUE* south = regional->south()) south->record_final_positions();
    LEAGUE::exchange_teams(*second, *regional, 1, 1, -1, -1);
    // The second division is exchanged with each group separately, the North through the regional
    // object and the South through its stage, because each group has its own promoted and
    // relegated clubs.
    if (LEAGUE* south = regional->south()) LEAGUE::exchange_teams(*second, *south, 1, 1, -1, -1);
}

// A reserve side in the regional league goes down with its relegated first team.
void relegate_reserve_sides()
{
    LEAGUE* second = played_league(GERMAN_SECOND_DIVISION);
    GER_REGIONAL* regional = regional_object();
    if (!second || !regional) return;
    // Must run before exchange_through_chain, because it changes the fates that the exchange and
    // the refill work from. It starts from the second division's clubs and looks for a reserve
    // side of each in the regional league.
    for (const LEAGUE_TABLE_ROW& row : second->table.rows) {
        CLUB* parent = germany_league_club_at(row.team);
        if (!parent) continue;
        int is_parent = 0;
        CLUB* partner = get_affiliated_club(parent, &is_parent, 0);
        if (!partner || !is_parent || partner->division != regional->id()) continue;
        // The reserve side's row is in the table of the group its link names: the South stage for
        // the South link, otherwise the regional object's own table.
        LEAGUE* group = partner->other_division == german_south_group() ? regional->south()
                                                                        : static_cast<LEAGUE*>(regional);
        LEAGUE_TABLE_ROW* partner_row = group ? group->find_table_row(partner->id) : nullptr;
        if (!partner_row) {
            debug_text("relegate_reserve_sides: reserve side %d has no row", static_cast<int>(partner->id));
            REPORT_ERROR();
            continue;
        }
        // A reserve side is touched only if its first team goes down and it is not going down
        // already. The extra relegation comes on top of the group's normal number: with four down
        // in each group and one reserve side added, refill_regional_league counts nine places
        // instead of eight.
        if (row.fate != fate_relegated || partner_row->fate == fate_relegated) continue;
        partner_row->fate = fate_relegated;
        regional->add_forced_move_news(second->record, partner, parent, 1);
    }
}

// The regional groups refilled from the German clubs of the lower level (or of none).
void refill_regional_league()
{
    GER_REGIONAL* regional = regional_object();
    if (!regional) return;
    const std::int32_t lower = A_LOWER_DIVISION;
    std::vector<CLUB*> candidates;
    for (CLUB& club : database_tables().clubs) {
        // The search stops at 200 candidates, so clubs later in the table are then not considered.
        if (candidates.size() >= 200) break;
        if (is_national_team(&club) || club.nation != GERMANY) continue;
        // A club must be in the lower level or in no division at all. If there is no lower level
        // (a negative id), only clubs without a division remain.
        if (club.division != no_link && (lower < 0 || club.division != lower)) continue;
        int is_parent = 0;
        CLUB* partner = get_affiliated_club(&club, &is_parent, 0);
        // Clubs without a partner and first teams are eligible. A reserve side is eligible only if
        // its first team plays in some other division: one whose first team is in the second
        // division may come up, one whose first team is in the regional league or below may not.
        const bool eligible = !partner || is_parent ||
                              (partner->division != no_link && partner->division != regional->id() &&
                               partner->division != lower);
        if (eligible) candidates.push_back(&club);
    }
    // The places to fill are counted from the fates in both group tables rather than from a fixed
    // number, so reserve sides sent down with their first teams are included. This needs the old
    // tables, so it has to come before they are renewed.
    int relegated = 0;
    for (const LEAGUE* group : {static_cast<const LEAGUE*>(regional), static_cast<const LEAGUE*>(regional->south())})
        if (group)
            for (const LEAGUE_TABLE_ROW& row : group->table.rows) relegated += row.fate == fate_relegated ? 1 : 0;
    if (static_cast<int>(candidates.size()) < relegated) {
        debug_text("refill_regional_league: %d candidates for %d places", static_cast<int>(candidates.size()),
                   relegated);
        REPORT_ERROR();
    }
    LEAGUE* const groups[] = {regional, regional->south()};
    // A North of 19 clubs (the restructuring season) sends one more down than come up.
    const int shrink = regional->team_count == 19 ? 1 : 0;
    refill_from_unplayed_level(groups, regional->record, germany_league_comp_record(lower), std::move(candidates), relegated - shrink,
                               [](CLUB& club) { club.other_division = no_link; }, shrink);
}

// The regional league unplayed: the second division refilled from its clubs.
void germany_league_refill_second_division()
{
    LEAGUE* second = played_league(GERMAN_SECOND_DIVISION);
    const std::int32_t regional = GERMAN_REGIONAL;
    if (!second || regional < 0) return;
    // First teams and clubs without a partner qualify; reserve sides are left out, as they are
    // barred from promotion when the regional league is played.
    std::vector<CLUB*> candidates = division_clubs(regional, -1, [](const CLUB& club) {
        int is_parent = 0;
        const CLUB* partner = get_affiliated_club(const_cast<CLUB*>(&club), &is_parent, 0);
        return club.nation != no_link && (!partner || is_parent);
    });
    if (candidates.empty()) return;
    LEAGUE* const tables[] = {second};
    // Four clubs come up, matching the second division's four relegation places.
    refill_from_unplayed_level(tables, second->record, germany_league_comp_record(regional), std::move(candidates), 4);
}

// The chain's season change: the reserve sides relegated with their first teams, the exchanges, the bottom
// refilled from the clubs below it, the regional clubs divided into their groups, then every division's new
// season.
void germany_league_first_season_change(TABLE_LEAGUE& first)
{
    first.season_closed = 0;
    GER_REGIONAL* regional = regional_object();
    // The order matters: forced relegations first, then the exchanges that use them, then the
    // refill that counts them. Without a regional object the second division is refilled straight
    // from the clubs of the regional level.
    if (regional) relegate_reserve_sides();
    exchange_through_chain(first);
    if (regional) refill_regional_league();
    else germany_league_refill_second_division();
    // The groups are divided after the last move between levels and before the lower divisions
    // start, because GER_REGIONAL picks its clubs by the group link when it builds its tables.
    split_german_regional_groups();
    if (!first.renew_season()) return;
    if (LEAGUE* second = played_league(GERMAN_SECOND_DIVISION)) second->limit_club_status(1, fate_relegated, -3, 1);
    first.start_lower_divisions();
    first.finish_season_change();
}

// The outcome codes of a group's places in the level's places dealt to the two groups in turn (a group's place
// c counts as 2c - 1), the stage's alike.
void regional_outcome(TABLE_LEAGUE& league, CLUB* team, int, std::uint8_t expected, std::uint8_t best,
                      std::uint8_t worst)
{
    // The two groups share one ranking in which their places alternate, so place 1 becomes 1,
    // place 2 becomes 3 and place 18 becomes 35.
    const auto twice = [](std::uint8_t c) { return static_cast<std::uint8_t>(2 * c - 1); };
    league.set_team_outcome_codes(team, twice(expected), twice(best), twice(worst));
}

constexpr FATE_RULES regional_fates = {.outcome = regional_outcome};

// The North group's calendar: the row's, or 38 rounds in the season it has 19 clubs.
bool german_north_schedule(TABLE_LEAGUE& league, COMP_SCHEDULE& schedule)
{
    // The cast relies on this function being used only in the row whose maker builds a
    // GER_REGIONAL. An odd number of clubs leaves one idle in each round, so 19 clubs need 2 x 19
    // = 38 rounds, though each plays 36 matches.
    if (static_cast<const GER_REGIONAL&>(league).north_total() != 19) return league.row_schedule(schedule);
    notation_schedule(schedule, league.season_year, league.row().calendar_defaults, north_rows_19, 38,
                      league.row().calendar_caption);
    return true;
}

// The South group's calendar (stage 0).
bool german_south_schedule(TABLE_LEAGUE& league, int stage, COMP_SCHEDULE& schedule)
{
    // The South is the only stage. For another number the answer is false, which
    // create_south_group reports before it gives up.
    if (stage != 0) return false;
    notation_schedule(schedule, league.season_year, league.row().calendar_defaults, south_rows, 34, south_code);
    return true;
}

// The restructuring season relegates five.
void regional_season_rules(TABLE_LEAGUE& league)
{
    // This brings the North from 19 clubs back to 18. The South keeps its four, set in
    // create_south_group.
    if (league.season_year == german_regional_restructuring_season) league.relegated_count = 5;
}

// clang-format off
const DIVISION_ROW germany_league_rows[] = {
    {.stem = "ger_first", .record = &GERMAN_FIRST_DIVISION, .below = &GERMAN_SECOND_DIVISION,
     .ruling_body = german_ruling_body, .clubs = 18, .down = 3, .substitutes = 5, .merit_per_place = 200000,
     .tv_money = 5000000, .calendar_defaults = "Sa pm [Su pm 1, Su pm 1]",
     .calendar = "12/8, 19/8, " GERMAN_FIRST_MIDDLE_ROWS ", 28/4+1, 5/5+1, 12/5+1 [], 19/5+1 []",
     .schedule = germany_league_first_schedule, .season_change = germany_league_first_season_change, .set_teams = germany_league_first_set_teams},
    {.stem = "ger_second", .record = &GERMAN_SECOND_DIVISION, .above = &GERMAN_FIRST_DIVISION,
     .below = &GERMAN_REGIONAL, .below_with_lower_levels = true, .ruling_body = german_ruling_body, .clubs = 18,
     .up = 3, .down = 4, .substitutes = 5, .merit_per_place = 50000, .tv_money = 1300000,
     .calendar_defaults = "Su pm [Mo ev 1, Fr ev 1, Fr ev 1]",
     .calendar = "30/7, 6/8, 13/8, 20/8 [Fr ev 1, Fr ev 1], 6/9 We ev [], 10/9 [Mo ev 1], 17/9, 24/9, 1/10, 15/10, "
                 "22/10, 29/10, 5/11, 12/11, 19/11, 26/11, 3/12, 10/12 [Fr ev 1, Fr ev 1], 13/12 We ev [], 17/12 [], "
                 "28/1+1 [], 4/2+1, 11/2+1, 18/2+1, 25/2+1, 4/3+1, 11/3+1, 18/3+1, 1/4+1, 8/4+1, 15/4+1, 22/4+1, "
                 "29/4+1 [], 6/5+1 []"},
    {.stem = "ger_regional", .record = &GERMAN_REGIONAL, .above = &GERMAN_SECOND_DIVISION,
     .ruling_body = german_ruling_body, .clubs = 18, .groups = 2, .up = 2, .down = 4,
     .tie_breaks = {tie_break_goal_difference, tie_break_goals_for, 0, 0}, .substitutes = 5, .league_flags = 0x42,
     .planned_stages = 1, .calendar_caption = germany_league_north_code,
     .calendar = "30/7, 6/8, 13/8, 20/8, 3/9, 10/9, 17/9, 24/9, 1/10, 8/10, 15/10, 18/10 We ev, 22/10, 29/10, 5/11, "
                 "12/11, 19/11, 26/11, 3/12, 10/12, 28/1+1, 4/2+1, 11/2+1, 14/2+1 We ev, 18/2+1, 25/2+1, 11/3+1, "
                 "18/3+1, 1/4+1, 8/4+1, 22/4+1, 6/5+1, 13/5+1, 20/5+1",
     .schedule = german_north_schedule, .stage_schedule = german_south_schedule,
     .make = make_league<GER_REGIONAL>, .season_rules = regional_season_rules, .fates = &regional_fates},
};
// clang-format on
#undef GERMAN_FIRST_MIDDLE_ROWS

}  // namespace

std::span<const DIVISION_ROW> german_divisions() { return germany_league_rows; }

// Places clubs in three steps: by latitude, then by their present group, then wherever there is
// room. It then undoes opposite moves in pairs. It writes only other_division and builds no table.
// With fewer than 36 clubs, or a missing group id, it reports and leaves all links as they were.
void split_german_regional_groups()
{
    const std::int32_t north_group = german_north_group();
    const std::int32_t south_group = german_south_group();
    std::vector<CLUB*> clubs = division_clubs(GERMAN_REGIONAL, 2 * GER_REGIONAL::group_total);
    if (static_cast<int>(clubs.size()) < 2 * GER_REGIONAL::group_total || north_group < 0 || south_group < 0) {
        debug_text("split_german_regional_groups: %d regional clubs", static_cast<int>(clubs.size()));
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
    double north_threshold = 54.321;
    double south_threshold = 47.55;
    std::size_t done = 0;
    // Two limits close in from the ends of the country, so the most northern and most southern
    // clubs are placed first. At latitude 53.55 a club goes North in the fourth pass, when the
    // limit has fallen from 54.321 to 53.421. The limits cross after 12 steps; a club between them
    // is then tested for the North first. Once a group is full, its remaining clubs wait for the
    // other limit to reach them. The pass count ends the loop if places run out.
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
    // Clubs without a known city stay in their present group while it has room. This comes after
    // the latitude step, so located clubs have first claim on the places.
    for (std::size_t i = 0; i < n; ++i) {
        if (placed[i]) continue;
        if (clubs[i]->other_division == north_group && north < full) placed[i] = 1, ++north;
        else if (clubs[i]->other_division == south_group && south < full) placed[i] = 2, ++south;
    }
    // Those still unplaced, such as newcomers without a group link, fill the North up to 18 and
    // then the South.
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
    // A club sent from North to South and another sent from South to North cancel out, and both
    // return to their old groups. The group sizes stay the same and fewer clubs change group.
    // Moves without an opposite partner stand, for instance that of a newcomer with no earlier
    // group. Searching from i + 1 is enough, since a pair is found from its earlier member.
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

std::int32_t german_north_group() { return GERMAN_REGIONAL_DIVISION_NORTH; }
std::int32_t german_south_group() { return GERMAN_REGIONAL_DIVISION_SOUTH; }

GER_REGIONAL::GER_REGIONAL(const DIVISION_ROW& row, std::int16_t year, CLUB_COMP* competition) : TABLE_LEAGUE(row)
{
    // Called in this constructor's body, where virtual calls already reach the GER_REGIONAL
    // overrides. A loaded season, or one with an empty table, gets no South group here.
    open_season(year, competition);
    if (loaded || table.empty()) return;
    create_south_group(0);
    rank_teams();
}

int GER_REGIONAL::north_total() const
{
    return season_year == german_regional_restructuring_season ? group_total + 1 : group_total;
}

int GER_REGIONAL::set_teams()
{
    games_per_team = -1;
    // The North takes the clubs linked to its group, 18 or 19 by season. Reserve sides are marked
    // only once the table has been made, since the mark is kept in its rows.
    const std::vector<std::int32_t> ids = germany_league_group_clubs(id(), german_north_group(), north_total());
    const int made = take_clubs(ids, north_total());
    if (made) germany_league_mark_reserve_sides(*this);
    return made;
}

// The calendar and the clubs are checked before anything is stored, so a failure leaves the stages
// unchanged. On success the league owns the new group, and one already at that index is replaced.
bool GER_REGIONAL::create_south_group(int stage)
{
    COMP_SCHEDULE schedule;
    if (!create_schedule(stage, schedule)) {
        REPORT_ERROR();
        return false;
    }
    const std::vector<std::int32_t> ids = germany_league_group_clubs(id(), german_south_group(), group_total);
    if (static_cast<int>(ids.size()) < group_total) {
        debug_text("GER_REGIONAL::create_south_group: %d clubs", static_cast<int>(ids.size()));
        REPORT_ERROR();
        return false;
    }
    LEAGUE_STAGE_SETTINGS s = parent_stage_settings(*this, group_total, 2, stage, south_code);
    // The South has its own settings with two up and four down, as in the division row, so the
    // North's fifth relegation place in the restructuring season does not carry over.
    s.counts[0] = 2;
    s.counts[3] = 4;
    s.importance = importance;
    s.league_flags = league_flags;
    auto group = std::make_unique<LEAGUE_STAGE>(*this, s, ids, schedule.match_days);
    // Done before the group is moved into stages, because the local pointer is empty afterwards.
    germany_league_mark_reserve_sides(*group);
    if (stages.size() <= static_cast<std::size_t>(stage)) stages.resize(static_cast<std::size_t>(stage) + 1);
    stages[static_cast<std::size_t>(stage)] = std::move(group);
    last_stage = stage;
    return true;
}

void GER_REGIONAL::start_new_season()
{
    // The old South goes first, and south() has no group until create_south_group has run. Ranking
    // and the managers' review follow because they concern both groups.
    drop_stages();
    if (!renew_season()) return;
    create_south_group(0);
    rank_teams();
    // The boards of every group set their season's aims.
    review_team_managers();
    if (record) service<MATCH_DAY_CALLS>().replace_retired_officials(*record);
}

void GER_REGIONAL::get_team_list(std::vector<std::int32_t>& teams)
{
    teams.clear();
    // North clubs come first and South clubs after them; without a South group the list holds the
    // North alone.
    for (const LEAGUE_TABLE_ROW& row : table.rows) teams.push_back(+row.team);
    if (const LEAGUE* group = south())
        for (const LEAGUE_TABLE_ROW& row : group->table.rows) teams.push_back(+row.team);
}

void GER_REGIONAL::rank_teams()
{
    LEAGUE* const groups[] = {this, south()};
    rank_groups(stats, groups, 2);
}
