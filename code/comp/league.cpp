// The league model: construction, table rows, the calendar builders and the small operations.
#include "code/comp/league.h"

#include <algorithm>
#include <cstring>

#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"

// Keeps a league's table, its calendar of match days and the basic questions asked of both. Each
// table row refers to its head-to-head list and position history by a handle, which is a position
// in the table's own vectors plus one, so 0 means none. make_table sets the team count and then
// fills the rows in order; the last row completes the opponent lists. Match days are stored as a
// day of the year and an offset from the season year, and must be in date order for match_day_of
// to find them.
std::vector<HEAD_TO_HEAD_ENTRY>* LEAGUE_TABLE::head_to_head_of(const LEAGUE_TABLE_ROW& row)
{
    const std::int32_t handle = row.head_to_head;
    if (handle <= 0 || static_cast<std::size_t>(handle) > head_to_head.size()) return nullptr;
    return &head_to_head[static_cast<std::size_t>(handle - 1)];
}
const std::vector<HEAD_TO_HEAD_ENTRY>* LEAGUE_TABLE::head_to_head_of(const LEAGUE_TABLE_ROW& row) const
{
    // The cast only reuses the lookup above, which changes nothing in the table.
    return const_cast<LEAGUE_TABLE*>(this)->head_to_head_of(row);
}
std::vector<std::uint8_t>* LEAGUE_TABLE::history_of(const LEAGUE_TABLE_ROW& row)
{
    // Works like the head-to-head handle: 1 is the first history, and 0, a negative or a too large
    // number gives null.
    const std::int32_t handle = row.position_history;
    if (handle <= 0 || static_cast<std::size_t>(handle) > histories.size()) return nullptr;
    return &histories[static_cast<std::size_t>(handle - 1)];
}
const std::vector<std::uint8_t>* LEAGUE_TABLE::history_of(const LEAGUE_TABLE_ROW& row) const
{
    return const_cast<LEAGUE_TABLE*>(this)->history_of(row);
}
int LEAGUE_TABLE::head_to_head_index(const LEAGUE_TABLE_ROW& row, std::int32_t opponent) const
{
    const auto* entries = head_to_head_of(row);
    // Unfilled entries carry opponent -1, so a negative id must be refused or it would match one
    // of them.
    if (!entries || opponent < 0) return -1;
    for (std::size_t k = 0; k < entries->size(); ++k)
        if ((*entries)[k].opponent == opponent) return static_cast<int>(k);
    return -1;
}
// All three go together, because the handles in the rows are positions in the other two.
void LEAGUE_TABLE::clear()
{
    rows.clear();
    head_to_head.clear();
    histories.clear();
}

// league_stage relies on this kind when it casts a stage to LEAGUE.
LEAGUE::LEAGUE() { kind = comp_kind_league; }

LEAGUE::~LEAGUE() = default;

// Copies the settings, calendar and table of another league. The stages are not touched, and the
// lists at the end are emptied instead of copied.
void LEAGUE::copy_from(const LEAGUE& source)
{
    record = source.record;
    parent_id = source.parent_id;
    next_id = source.next_id;
    venue_stadium_id = source.venue_stadium_id;
    prize_fund = source.prize_fund;
    round_code = source.round_code;
    round_count = source.round_count;
    team_count = source.team_count;
    season_year = source.season_year;
    scope = source.scope;
    kind = source.kind;
    stage_index = source.stage_index;
    running = source.running;
    substitutes = source.substitutes;
    substitutions = source.substitutions;
    state_byte = source.state_byte;
    season_closed = source.season_closed;
    ruling_body = source.ruling_body;
    importance = source.importance;
    options = source.options;
    compare_hook = source.compare_hook;
    table_order_hook = source.table_order_hook;
    games_per_team = source.games_per_team;
    match_day_count = source.match_day_count;
    points_rules = source.points_rules;
    table_view = source.table_view;
    // The row handles are positions and not pointers, so they stay right in the copied table.
    table = source.table;
    dormant = source.dormant;
    aux_word_a = source.aux_word_a;
    aux_word_b = source.aux_word_b;
    match_days = source.match_days;
    promoted_count = source.promoted_count;
    playoff_count = source.playoff_count;
    relegation_playoff_count = source.relegation_playoff_count;
    relegated_count = source.relegated_count;
    win_points = source.win_points;
    draw_points = source.draw_points;
    fixture_kind = source.fixture_kind;
    std::memcpy(tie_breaks, source.tie_breaks, sizeof tie_breaks);
    last_result_date = source.last_result_date;
    last_update_date = source.last_update_date;
    league_flags = source.league_flags;
    fixture_tag = source.fixture_tag;
    completed = source.completed;
    merit_mode = source.merit_mode;
    required_capacity = source.required_capacity;
    required_seats = source.required_seats;
    tie_playoff_pending = source.tie_playoff_pending;
    merit_paid = source.merit_paid;
    points_averages.clear();
    preset_fixtures.clear();
    team_values.clear();
    // Kept in step with team_values, which has just been emptied.
    team_value_count = 0;
}

// Searches the given table, or the league's own when null. The league's team_count limits the
// search in both cases, so rows beyond it are not found.
int LEAGUE::find_row_index(std::int32_t team, const LEAGUE_TABLE* rows) const
{
    const LEAGUE_TABLE& t = rows ? *rows : table;
    if (team < 0) return -1;
    const std::size_t n = std::min<std::size_t>(t.size(), team_count > 0 ? static_cast<std::size_t>(team_count) : 0);
    for (std::size_t i = 0; i < n; ++i)
        if (t[i].team == team) return static_cast<int>(i);
    return -1;
}

// The pointer leads into the row vector and is lost as soon as the table is resized or cleared.
LEAGUE_TABLE_ROW* LEAGUE::find_table_row(std::int32_t team, LEAGUE_TABLE* rows)
{
    LEAGUE_TABLE& t = rows ? *rows : table;
    const int index = find_row_index(team, &t);
    return index < 0 ? nullptr : &t[static_cast<std::size_t>(index)];
}

std::span<const LEAGUE_TABLE_ROW> LEAGUE::table_rows() const
{
    // The smaller of the two counts is used, so a team_count above the stored rows cannot stretch
    // the view and a negative one gives an empty view. The view ends with the next resize of the
    // table.
    const std::size_t n = std::min<std::size_t>(table.size(), team_count > 0 ? static_cast<std::size_t>(team_count) : 0);
    return {table.rows.data(), n};
}

int LEAGUE::has_team(const CLUB* team)
{
    if (!team) return 0;
    // Looks through all stored rows, without the team_count limit that find_row_index applies.
    for (const LEAGUE_TABLE_ROW& row : table.rows)
        if (row.team == team->id) return 1;
    return 0;
}

void LEAGUE::get_team_list(std::vector<std::int32_t>& teams)
{
    teams.clear();
    for (const LEAGUE_TABLE_ROW& row : table.rows) teams.push_back(std::int32_t{row.team});
}

bool LEAGUE::uses_head_to_head() const
{
    for (std::uint8_t code : tie_breaks) {
        // A zero ends the list of tie-breaks; a head-to-head code after it does not count.
        if (code == 0) return false;
        if (code == tie_break_head_to_head) return true;
    }
    return false;
}

void LEAGUE::compute_games_per_team()
{
    // -1 marks the number as not yet worked out; any other value is kept, so a preset number
    // survives.
    if (games_per_team != -1 || team_count <= 0) return;
    // More than 50 teams is reported, but the number is still worked out.
    if (team_count > 50) {
        debug_text("LEAGUE: %d teams in competition %d", team_count, static_cast<int>(id()));
        REPORT_ERROR();
    }
    // Each team meets every other once a round: 20 teams and 2 rounds give 19 * 2 = 38 games.
    games_per_team = static_cast<std::int16_t>((team_count - 1) * round_count);
}

// Fills one row and creates its lists. team_count, round_count and tie_breaks must be set
// beforehand, as they decide the size of the lists and whether they exist. Rows should be filled
// in rising order with the last one at the end.
void LEAGUE::init_table_row(int index, std::int32_t team, std::uint8_t reserve_side, LEAGUE_TABLE* rows)
{
    LEAGUE_TABLE& t = rows ? *rows : table;
    if (index < 0) return;
    if (t.size() <= static_cast<std::size_t>(index)) t.rows.resize(static_cast<std::size_t>(index) + 1);
    // This changes the club record itself, not just the row: a professional_status of 3 becomes 2
    // on entering a table.
    if (CLUB* club = database_tables().clubs.get(team); club && club->professional_status == 3)
        club->professional_status = 2;
    // Must come before the history is created, since its length is games_per_team.
    compute_games_per_team();

    LEAGUE_TABLE_ROW row{};
    row.team = team;
    // Starts as the row's index, so every row begins with a different value.
    row.head_to_head_score = static_cast<std::uint8_t>(index);
    row.reserve_side = static_cast<std::int8_t>(reserve_side);
    row.fate = fate_open;
    // Nothing is decided at the start, so any place from first to last is still possible.
    row.best_position = 1;
    row.worst_position = static_cast<std::uint8_t>(team_count);
    if (round_count > 0) {
        t.histories.emplace_back(static_cast<std::size_t>(std::max<int>(games_per_team, 0)), std::uint8_t{0});
        // The size after the append is the new history's position plus one, so the first history
        // gets 1 and 0 stays free for none.
        row.position_history = static_cast<std::int32_t>(t.histories.size());
    }
    if (uses_head_to_head()) {
        // One entry for each opponent, 19 in a league of 20, with opponent -1 until the last row
        // is filled.
        t.head_to_head.emplace_back(static_cast<std::size_t>(std::max(team_count - 1, 0)), HEAD_TO_HEAD_ENTRY{-1, 0, 0, 0, 0, 0, 0, 0});
        row.head_to_head = static_cast<std::int32_t>(t.head_to_head.size());
    }
    // Stored before the step below, which reads the teams and handles from the table.
    t[static_cast<std::size_t>(index)] = row;

    // Opponents can only be entered once all the teams are known, so this waits for the last row.
    if (index == team_count - 1 && t.head_to_head_of(row)) {
        for (std::size_t i = 0; i < t.size() && i < static_cast<std::size_t>(team_count); ++i) {
            auto* entries = t.head_to_head_of(t[i]);
            if (!entries) continue;
            std::size_t k = 0;
            // k moves on only when an opponent is written, which skips the row's own team: in a
            // league of 4, row 1 gets the teams of rows 0, 2 and 3.
            for (std::size_t j = 0; j < static_cast<std::size_t>(team_count) && k < entries->size(); ++j)
                if (j != i) (*entries)[k++].opponent = t[j].team;
        }
    }
}

void LEAGUE::make_table(std::span<const std::int32_t> clubs, std::uint8_t reserve_side)
{
    // Comes first because it sets team_count to 0; the new count is set after it.
    free_table();
    team_count = static_cast<std::int16_t>(clubs.size());
    // Forces the games to be worked out again for the new number of teams when the first row is
    // filled.
    games_per_team = -1;
    table.rows.resize(clubs.size());
    for (std::size_t i = 0; i < clubs.size(); ++i) init_table_row(static_cast<int>(i), clubs[i], reserve_side);
}

void LEAGUE::free_table(LEAGUE_TABLE* rows)
{
    LEAGUE_TABLE& t = rows ? *rows : table;
    if (t.empty() && team_count <= 0) return;
    t.clear();
    // Freeing a table other than the league's own leaves the league's team count alone.
    if (&t == &table) team_count = 0;
}

LEAGUE_TABLE LEAGUE::copy_table() const
{
    if (table.empty() || team_count <= 0) return {};
    // A count above 50 is only reported; the table is copied all the same.
    if (team_count > 50) {
        debug_text("LEAGUE::copy_table: %d teams", team_count);
        REPORT_ERROR();
    }
    return table;
}

// Looks up both clubs by short name among the league's own rows. The comparison is exact, and a
// name that is null or not found leaves its side at -1.
void LEAGUE::set_named_fixture(PRESET_FIXTURE& element, const LEAGUE& league, int day_of_month, int month, int year,
                               const char* home_name, const char* away_name)
{
    element.date = DATE::DATE_from_dmy(static_cast<std::int16_t>(day_of_month), static_cast<std::int8_t>(month),
                                       static_cast<std::uint16_t>(year), -1);
    element.home_id = -1;
    element.away_id = -1;
    std::int32_t home = -1;
    std::int32_t away = -1;
    for (const LEAGUE_TABLE_ROW& row : league.table.rows) {
        const CLUB* club = database_tables().clubs.get(row.team);
        if (!club) continue;
        // One byte longer than the field and zeroed, so that a short name filling the whole field
        // still ends in a zero for strcmp.
        char name[sizeof club->short_name + 1] = {};
        std::memcpy(name, club->short_name, sizeof club->short_name);
        // A club can fill only one side in a pass, and the first club that matches a name is kept.
        if (home < 0 && home_name && std::strcmp(name, home_name) == 0) home = club->id;
        else if (away < 0 && away_name && std::strcmp(name, away_name) == 0) away = club->id;
        if (home >= 0 && away >= 0) break;
    }
    element.home_id = home;
    element.away_id = away;
}

void set_match_day(std::span<LEAGUE_MATCH_DAY> days, int index, int day_of_month, int month, int year_offset,
                   int weekday, int part_of_day, std::int16_t season_year, std::int32_t venue)
{
    if (index < 0 || static_cast<std::size_t>(index) >= days.size()) {
        debug_text("set_match_day: row %d of %zu", index, days.size());
        REPORT_ERROR();
        return;
    }
    const DATE date = DATE::DATE_from_dmy(static_cast<std::int16_t>(day_of_month), static_cast<std::int8_t>(month),
                                          static_cast<std::uint16_t>(season_year + year_offset),
                                          static_cast<std::int16_t>(weekday));
    LEAGUE_MATCH_DAY& row = days[static_cast<std::size_t>(index)];
    row.day = date.day;
    // Taken from the finished date and not from the argument, as a move to the weekday can cross
    // the new year: a day in late December of 2001 moved into January 2002 gets offset 1 in season
    // 2001.
    row.year_offset = static_cast<std::int16_t>(date.year - season_year);
    row.part_of_day = static_cast<std::uint8_t>(part_of_day);
    row.venue = venue;
}

void set_match_day_slot(std::span<LEAGUE_MATCH_DAY> days, int index, int slot, int weekday, int part_of_day, int kind,
                        std::int32_t value)
{
    // A wrong row or slot is reported and nothing is written, whereas the value checks that follow
    // only report and the values are still stored. -1 passes each of those checks.
    if (index < 0 || static_cast<std::size_t>(index) >= days.size() || slot < 0 || slot >= match_day_slot_count) {
        debug_text("set_match_day_slot: row %d slot %d", index, slot);
        REPORT_ERROR();
        return;
    }
    if (weekday < -1 || weekday > 6) REPORT_ERROR();
    if (part_of_day < -1 || part_of_day > 2) REPORT_ERROR();
    if (kind < -1 || kind > 4) REPORT_ERROR();
    MATCH_DAY_SLOT& s = days[static_cast<std::size_t>(index)].slots[slot];
    s.value = value;
    s.weekday = static_cast<std::int8_t>(weekday);
    s.part_of_day = static_cast<std::int8_t>(part_of_day);
    s.kind = static_cast<std::int8_t>(kind);
}

// The reverse of set_match_day: offset 1 in season 2001 gives a date in 2002.
DATE match_day_date(const LEAGUE_MATCH_DAY& day, std::int16_t season_year)
{
    return DATE::DATE_from_day_of_year(day.day, static_cast<std::uint16_t>(season_year + day.year_offset));
}

// Orders by year offset and then by day. Part of day and venue are left out, so two rows on the
// same date compare as equal.
int compare_match_day_dates(const LEAGUE_MATCH_DAY& a, const LEAGUE_MATCH_DAY& b)
{
    if (a.year_offset != b.year_offset) return a.year_offset < b.year_offset ? -1 : 1;
    if (a.day != b.day) return a.day < b.day ? -1 : 1;
    return 0;
}

int LEAGUE::match_day_of(const DATE& date) const
{
    LEAGUE_MATCH_DAY key{};
    key.day = date.day;
    key.year_offset = static_cast<std::int16_t>(date.year - season_year);
    // Only the first match_day_count rows are searched; a negative count is taken as none.
    const std::size_t n = std::min<std::size_t>(match_days.size(), static_cast<std::size_t>(std::max<int>(match_day_count, 0)));
    const auto begin = match_days.begin();
    const auto end = begin + static_cast<std::ptrdiff_t>(n);
    // A binary search, so those rows must be sorted by compare_match_day_dates. If several share
    // the date, the first is found.
    const auto it = std::lower_bound(begin, end, key, [](const LEAGUE_MATCH_DAY& a, const LEAGUE_MATCH_DAY& b) {
        return compare_match_day_dates(a, b) < 0;
    });
    // lower_bound stops at the first row not earlier than the date, which may be a later day, so
    // equality has to be tested.
    if (it == end || compare_match_day_dates(*it, key) != 0) return -1;
    return static_cast<int>(it - begin);
}

// A promoted_count alone is not enough: the league_promotes flag must be set too.
int LEAGUE::has_promotion_places() { return promoted_count != 0 && (league_flags & league_promotes) ? 1 : 0; }
int LEAGUE::has_relegation_places() { return relegated_count != 0 ? 1 : 0; }
// LEAGUE itself stores no fixture slots: reading gives 255 whatever the argument, and setting does
// nothing.
std::uint8_t LEAGUE::get_fixture_slot(std::int32_t) { return 255; }
void LEAGUE::set_fixture_slot(std::int32_t, std::uint8_t) {}

LEAGUE* LEAGUE::league_stage(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= stages.size()) return nullptr;
    COMP* stage = stages[static_cast<std::size_t>(index)].get();
    // The kind is tested before the cast, so a stage of another kind gives null, as does an empty
    // place.
    return stage && stage->kind == comp_kind_league ? static_cast<LEAGUE*>(stage) : nullptr;
}

// A competition must supply its own version of this and of the two methods below; these only write
// the competition's id to the debug text and report an error.
void LEAGUE::start_new_season()
{
    debug_text("LEAGUE::start_new_season: competition %d has no season of its own", static_cast<int>(id()));
    REPORT_ERROR();
}

int LEAGUE::setup_rules()
{
    debug_text("LEAGUE::setup_rules: competition %d has no rules of its own", static_cast<int>(id()));
    REPORT_ERROR();
    // Tells the caller that no rules were set.
    return -1;
}

bool LEAGUE::create_schedule(int, COMP_SCHEDULE&)
{
    debug_text("LEAGUE::create_schedule: competition %d has no calendar of its own", static_cast<int>(id()));
    REPORT_ERROR();
    // The schedule passed in is left as it was.
    return false;
}
