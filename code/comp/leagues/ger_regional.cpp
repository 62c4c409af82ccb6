// The German regional league: the North group as the league's table, the South group as its stage.
#include "code/comp/leagues/ger_regional.h"

#include <algorithm>
#include <iterator>

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/league_stage.h"
#include "code/comp/leagues/ger_first.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/matchday/officials_manager.h"

namespace {

constexpr std::int8_t Su = day_sunday, We = day_wednesday, Mo = day_monday;
constexpr std::int8_t pm = part_afternoon, ev = part_evening;
// A single empty list, which is why the row helpers below all pass 0: no match of a round gets a
// separate slot.
const std::span<const CALENDAR_SLOT> slot_lists[] = {{}};

constexpr CALENDAR_ROW S(int d, int m) { return season_row(d, m, Su, pm, 0); }
constexpr CALENDAR_ROW W(int d, int m) { return season_row(d, m, We, ev, 0); }
constexpr CALENDAR_ROW M(int d, int m) { return season_row(d, m, Mo, ev, 0); }

constexpr std::int16_t north_code = 1107;
constexpr std::int16_t south_code = 1110;

// clang-format off
constexpr CALENDAR_ROW north_rows[] = {
    S(30, 7), S(6, 8), S(13, 8), S(20, 8), S(3, 9), S(10, 9), S(17, 9), S(24, 9), S(1, 10), S(8, 10), S(15, 10),
    W(18, 10), S(22, 10), S(29, 10), S(5, 11), S(12, 11), S(19, 11), S(26, 11), S(3, 12), S(10, 12), S(28, 1),
    S(4, 2), S(11, 2), W(14, 2), S(18, 2), S(25, 2), S(11, 3), S(18, 3), S(1, 4), S(8, 4), S(22, 4), S(6, 5),
    S(13, 5), S(20, 5),
};
// The restructuring season's North of 19 clubs: four more rows. The one between 4 and 11 February is a
// Wednesday evening, so the calendar stays in date order.
constexpr CALENDAR_ROW north_rows_19[] = {
    S(30, 7), S(6, 8), S(13, 8), S(20, 8), W(23, 8), S(3, 9), S(10, 9), S(17, 9), S(24, 9), S(1, 10), S(8, 10),
    S(15, 10), W(18, 10), S(22, 10), S(29, 10), S(5, 11), S(12, 11), S(19, 11), S(26, 11), S(3, 12), S(10, 12),
    S(28, 1), S(4, 2), W(7, 2), S(11, 2), W(14, 2), S(18, 2), S(25, 2), S(4, 3), S(11, 3), S(18, 3), S(1, 4),
    S(8, 4), M(16, 4), S(22, 4), S(6, 5), S(13, 5), S(20, 5),
};
constexpr CALENDAR_ROW south_rows[] = {
    S(30, 7), S(6, 8), S(13, 8), S(20, 8), S(27, 8), S(3, 9), S(10, 9), S(17, 9), S(24, 9), S(1, 10), S(8, 10),
    S(15, 10), S(22, 10), W(25, 10), S(29, 10), S(5, 11), S(12, 11), S(19, 11), S(26, 11), S(3, 12), S(10, 12),
    S(18, 2), S(25, 2), S(4, 3), S(11, 3), S(18, 3), S(1, 4), S(8, 4), S(15, 4), S(22, 4), S(29, 4), S(6, 5),
    S(13, 5), S(20, 5),
};
// clang-format on
static_assert(std::size(north_rows) == 34 && std::size(north_rows_19) == 38 && std::size(south_rows) == 34);

// Bars reserve sides from promotion through the fate in their row, so it has to run after the
// group's table has been filled.
void mark_reserve_sides(LEAGUE& group)
{
    for (LEAGUE_TABLE_ROW& row : group.table.rows)
        if (CLUB* club = database_tables().clubs.get(row.team); club && is_reserve_side(*club)) row.fate = fate_barred;
}

// The clubs of a group: beyond `wanted` each is reported and drops to the level below.
std::vector<std::int32_t> group_clubs(std::int32_t regional, std::int32_t group, int wanted)
{
    std::vector<std::int32_t> ids;
    // The loop runs over a list built beforehand, so moving a club out of the division inside it
    // does not disturb the walk. Places go in list order, and the surplus is at the end.
    for (CLUB* club : division_clubs(regional, -1, [group](const CLUB& c) { return c.other_division == group; })) {
        if (static_cast<int>(ids.size()) < wanted) {
            // The unary plus yields a temporary value, so push_back does not bind a reference to
            // the record's field.
            ids.push_back(+club->id);
            continue;
        }
        debug_text("GER_REGIONAL: club %d is one too many for its group and drops a level", static_cast<int>(club->id));
        REPORT_ERROR();
        LEAGUE::move_club_to_other_level(club, database_tables().comps.get(A_LOWER_DIVISION));
        // Without clearing the link, the dropped club would still point to a group it no longer
        // plays in.
        club->other_division = no_link;
    }
    return ids;
}

}  // namespace

// The ids of two former divisions serve as group marks in a club's other_division, while its
// division is the regional league itself.
std::int32_t german_north_group() { return GERMAN_REGIONAL_DIVISION_NORTH; }
std::int32_t german_south_group() { return GERMAN_REGIONAL_DIVISION_SOUTH; }

std::unique_ptr<COMP> construct_ger_regional(std::int16_t season_year, CLUB_COMP* record)
{
    return std::make_unique<GER_REGIONAL>(season_year, record);
}

// Opening the season fills the North alone. The South group follows for a new league with clubs; a
// loaded league, or one whose table stayed empty, is left as it is. Ranking comes last because it
// reads both groups.
GER_REGIONAL::GER_REGIONAL(std::int16_t year, CLUB_COMP* competition)
{
    ruling_body = german_ruling_body;
    open_season(year, competition);
    if (loaded || table.empty()) return;
    create_south_group(0);
    rank_teams();
}

// Decides the size of the North's table and its calendar: 19 in season 2000, otherwise 18. The
// calendar rows must fit: 18 clubs need 2 * 17 = 34 match days, while 19 need 2 * 19 = 38, as one
// club rests in each round.
int GER_REGIONAL::north_total() const
{
    return season_year == german_regional_restructuring_season ? group_total + 1 : group_total;
}

int GER_REGIONAL::setup_rules()
{
    set_common_rules();
    tie_breaks[0] = tie_break_goal_difference;
    tie_breaks[1] = tie_break_goals_for;
    tie_breaks[2] = 0;
    tie_breaks[3] = 0;
    promoted_count = 2;
    playoff_count = 0;
    relegation_playoff_count = 0;
    // The extra relegated club brings the North of 19 back to 18 for the next season, together
    // with the smaller refill in GER_FIRST::refill_regional_league. The two must be changed
    // together.
    relegated_count = season_year == german_regional_restructuring_season ? 5 : 4;
    parent_id = GERMAN_SECOND_DIVISION;
    // The level below is not played, so the chain ends here; GER_FIRST draws its clubs directly
    // from the database.
    next_id = -1;
    league_flags = 0x42;
    stage_count = 1;
    // Makes an empty place for the South group without disturbing one already there. Until
    // create_south_group fills it, south() gives null.
    if (stages.size() < 1) stages.resize(1);
    return take_calendar();
}

// Stage -1 is the North's calendar and stage 0 the South's; other stages are refused. The North's
// rows depend on the season, the South's do not.
bool GER_REGIONAL::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage != -1 && stage != 0) return false;
    std::span<const CALENDAR_ROW> rows = stage == 0 ? std::span<const CALENDAR_ROW>(south_rows)
                                         : north_total() == 19 ? std::span<const CALENDAR_ROW>(north_rows_19)
                                                               : std::span<const CALENDAR_ROW>(north_rows);
    schedule.match_days_kind = true;
    schedule.round_code = stage == 0 ? south_code : north_code;
    schedule.match_days.assign(rows.size(), LEAGUE_MATCH_DAY{});
    std::span<LEAGUE_MATCH_DAY> days(schedule.match_days);
    fill_calendar(days, rows, slot_lists, season_year);
    separate_match_days(days, season_year);
    return true;
}

// Takes the North's clubs alone. Clubs beyond the group's size have already been sent down by
// group_clubs, so this call can change club records as well as the table.
int GER_REGIONAL::set_teams()
{
    games_per_team = -1;
    const std::vector<std::int32_t> ids = group_clubs(id(), german_north_group(), north_total());
    const int made = take_clubs(ids, north_total());
    if (made) mark_reserve_sides(*this);
    return made;
}

// Builds the South as a stage that borrows the North's points, tie-breaks, flags and record, so
// the league's rules must be set up first. On failure it returns before touching the stages, and
// south() keeps what it gave before.
bool GER_REGIONAL::create_south_group(int stage)
{
    COMP_SCHEDULE schedule;
    if (!create_schedule(stage, schedule)) {
        REPORT_ERROR();
        return false;
    }
    const std::vector<std::int32_t> ids = group_clubs(id(), german_south_group(), group_total);
    // Too many clubs cannot occur here, since group_clubs cuts the list at 18; a shortage is what
    // remains to be checked.
    if (static_cast<int>(ids.size()) < group_total) {
        debug_text("GER_REGIONAL::create_south_group: %d clubs", static_cast<int>(ids.size()));
        REPORT_ERROR();
        return false;
    }
    LEAGUE_STAGE_SETTINGS s;
    s.team_count = group_total;
    s.meetings = 2;
    s.record = record;
    s.win_points = win_points;
    s.draw_points = draw_points;
    s.fixture_kind = fixture_kind;
    std::copy(std::begin(tie_breaks), std::end(tie_breaks), s.tie_breaks);
    // The same order as in setup_rules: promoted, play-off, relegation play-off, relegated. The
    // South relegates four in season 2000 too, as the additional club is in the North.
    s.counts[0] = 2;
    s.counts[1] = 0;
    s.counts[2] = 0;
    s.counts[3] = 4;
    s.season_year = season_year;
    s.stage_index = static_cast<std::int8_t>(stage);
    s.round_code = south_code;
    s.importance = importance;
    s.league_flags = league_flags;
    s.games_per_team = -1;
    s.prize_fund = 0;
    s.merit_mode = 2;
    auto group = std::make_unique<LEAGUE_STAGE>(*this, s, ids, schedule.match_days);
    // The new group has its own table, so the marking done in set_teams does not cover it.
    mark_reserve_sides(*group);
    if (stages.size() <= static_cast<std::size_t>(stage)) stages.resize(static_cast<std::size_t>(stage) + 1);
    stages[static_cast<std::size_t>(stage)] = std::move(group);
    last_stage = stage;
    return true;
}

// The old South group is dropped before the renewal, so last season's table cannot be taken for
// the new one. The clubs' group links must already be settled, which
// GER_FIRST::split_regional_groups does earlier in the season change.
void GER_REGIONAL::start_new_season()
{
    drop_stages();
    if (!renew_season()) return;
    create_south_group(0);
    rank_teams();
    // The regional clubs' managers are not reviewed.
    if (OFFICIALS_MANAGER* officials = get_officials_manager()) officials->replace_retired_officials(record);
}

// Lists the North's clubs first, then the South's if that group exists. Callers get both groups as
// one league.
void GER_REGIONAL::get_team_list(std::vector<std::int32_t>& teams)
{
    teams.clear();
    for (const LEAGUE_TABLE_ROW& row : table.rows) teams.push_back(+row.team);
    if (const LEAGUE* group = south())
        for (const LEAGUE_TABLE_ROW& row : group->table.rows) teams.push_back(+row.team);
}

// Ranks each group by reputation on its own, giving its clubs 1, 3, 5 and so on: the best of the
// North and the best of the South both get 1, and the 18th of a group gets 35. Clubs of equal
// reputation keep their table order.
void GER_REGIONAL::rank_teams()
{
    if (!stats) {
        REPORT_ERROR();
        return;
    }
    for (const LEAGUE* group : {static_cast<const LEAGUE*>(this), static_cast<const LEAGUE*>(south())}) {
        if (!group) continue;
        std::vector<CLUB*> clubs;
        for (const LEAGUE_TABLE_ROW& row : group->table.rows)
            if (CLUB* club = database_tables().clubs.get(row.team)) clubs.push_back(club);
        std::stable_sort(clubs.begin(), clubs.end(), [](const CLUB* a, const CLUB* b) { return a->reputation > b->reputation; });
        for (std::size_t i = 0; i < clubs.size(); ++i)
            stats->set_team_position(clubs[i], static_cast<std::uint8_t>(2 * i + 1));
    }
}

// Puts places within a group on the same scale as rank_teams: 1 stays 1, 5 becomes 9 and 18
// becomes 35. The two formulas have to agree, one counting from 0 and the other from 1.
void GER_REGIONAL::record_team_outcome(CLUB* team, int, std::uint8_t expected, std::uint8_t best, std::uint8_t worst)
{
    const auto twice = [](std::uint8_t c) { return static_cast<std::uint8_t>(2 * c - 1); };
    set_team_outcome_codes(team, twice(expected), twice(best), twice(worst));
}
