// The league's state file: settings, calendar, table with head-to-head records and position histories,
// points averages, stages and team values. Every count and id read back is checked against the file and
// the database; a damaged file is reported and leaves the league as it was.
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "base/report.h"
#include "base/state_stream.h"
#include "code/comp/comp_stats.h"
#include "code/comp/cup_stage.h"
#include "code/comp/league.h"
#include "code/comp/league_stage.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"

namespace {

constexpr std::int32_t stage_limit = 64;
constexpr int game_limit = 4000;

bool valid_club(std::int32_t id) { return id == -1 || (id >= 0 && id < database_tables().clubs.count); }

}  // namespace

void LEAGUE::describe_calendar_and_table(STATE_STREAM& s)
{
    const bool reading = s.reading();
    const int m = std::max<int>(match_day_count, 0);  // a negative count has no rows, as written
    if (reading && m > 366) return s.fail("a match day count", m);
    // Writing, a calendar shorter than its count is filled with empty days.
    std::vector<LEAGUE_MATCH_DAY> days = reading ? std::vector<LEAGUE_MATCH_DAY>{} : match_days;
    days.resize(static_cast<std::size_t>(m));
    s.records(days, static_cast<std::size_t>(m), "the calendar");
    if (reading) match_days = std::move(days);

    auto marker = static_cast<std::int32_t>(points_averages.empty() ? 0 : 1);
    auto averages = static_cast<std::int16_t>(points_averages.size());
    s.value(marker);
    s.ranged(averages, std::int16_t{0}, std::numeric_limits<std::int16_t>::max(), "a points average count");
    if (reading) points_averages.clear();
    if (!reading || (marker != 0 && averages != 0))
        s.records(points_averages, static_cast<std::size_t>(averages), "the points averages");
    if (reading && s.ok())
        for (const POINTS_AVERAGE& average : points_averages)
            if (const std::int32_t team = average.team; !valid_club(team)) return s.fail("a points average's club", team);

    if (reading) {
        table.clear();
        if (team_count < 0 || team_count > 255) return s.fail("a team count", team_count);
    }
    const int n = std::max<int>(team_count, 0);
    if (n == 0 || !s.ok()) return;
    // Writing, rows past the table are empty; the handles of the arrays are not saved.
    std::vector<LEAGUE_TABLE_ROW> rows;
    if (!reading) {
        LEAGUE_TABLE_ROW none{};
        none.team = -1;
        rows.assign(static_cast<std::size_t>(n), none);
        std::copy_n(table.rows.begin(), std::min<std::size_t>(table.rows.size(), rows.size()), rows.begin());
    }
    for (LEAGUE_TABLE_ROW& row : rows) row.head_to_head = row.position_history = 0;
    s.records(rows, static_cast<std::size_t>(n), "the table");
    if (reading && s.ok()) {
        for (LEAGUE_TABLE_ROW& row : rows) {
            if (const std::int32_t team = row.team; !valid_club(team)) return s.fail("a table row's club", team);
            row.head_to_head = row.position_history = 0;
        }
        table.rows = rows;
    }

    auto head_to_head = static_cast<std::int32_t>(!reading && !table.empty() && table.head_to_head_of(table[0]) ? 1 : 0);
    s.value(head_to_head);
    for (std::size_t i = 0; head_to_head != 0 && i < rows.size() && s.ok(); ++i) {
        std::vector<HEAD_TO_HEAD_ENTRY> entries;
        if (!reading) {
            entries.assign(static_cast<std::size_t>(n - 1), HEAD_TO_HEAD_ENTRY{-1, 0, 0, 0, 0, 0, 0, 0});
            if (const auto* own = i < table.size() ? table.head_to_head_of(table[i]) : nullptr)
                std::copy_n(own->begin(), std::min(own->size(), entries.size()), entries.begin());
        }
        s.records(entries, static_cast<std::size_t>(n - 1), "a head-to-head record");
        if (!reading || !s.ok()) continue;
        for (const HEAD_TO_HEAD_ENTRY& entry : entries)
            if (const std::int32_t opponent = entry.opponent; !valid_club(opponent))
                return s.fail("a head-to-head opponent", opponent);
        table.head_to_head.push_back(std::move(entries));
        table.rows[i].head_to_head = static_cast<std::int32_t>(table.head_to_head.size());
    }

    auto histories = static_cast<std::int32_t>(!reading && !table.empty() && table.history_of(table[0]) ? 1 : 0);
    s.value(histories);
    if (histories == 0 || !s.ok()) return;
    if (reading) compute_games_per_team();
    const int g = reading ? games_per_team : std::max<int>(games_per_team, 0);
    if (reading && (g < 0 || g > game_limit)) return s.fail("a game count", g);
    for (std::size_t i = 0; i < rows.size() && s.ok(); ++i) {
        std::vector<std::uint8_t> history;
        if (!reading) {
            history.assign(static_cast<std::size_t>(g), 0);
            if (const auto* own = i < table.size() ? table.history_of(table[i]) : nullptr)
                std::copy_n(own->begin(), std::min(own->size(), history.size()), history.begin());
        }
        s.records(history, static_cast<std::size_t>(g), "a position history");
        if (!reading || !s.ok()) continue;
        table.histories.push_back(std::move(history));
        table.rows[i].position_history = static_cast<std::int32_t>(table.histories.size());
    }
}

namespace {

// What the league's state file holds besides the league's own fields, in the order of its bytes.
struct LEAGUE_FILE_EXTRAS {
    COMP_STATE_HEAD head;
    std::int32_t comp_id = -1;
    std::int8_t merit_paid = -1;  // -1: a file written before the flag was kept
};

// The league's state file: written from `league`, or read into the fresh league `league`; `self` is the
// league whose file it is (its statistics and its class's own bytes).
void describe_state(STATE_STREAM& s, LEAGUE& league, LEAGUE& self, LEAGUE_FILE_EXTRAS& x, std::int32_t game_version)
{
    describe_state_head(s, self, x.head, game_version, "damaged own bytes of the league's class");
    s.value(league.required_capacity);
    s.value(league.required_seats);
    s.value(league.merit_mode);
    s.value(league.prize_fund);
    s.value(league.completed);
    s.value(league.last_update_date);
    s.value(league.games_per_team);
    s.value(league.options);
    s.value(league.importance);
    s.value(league.state_byte);
    s.value(league.season_closed);
    s.value(league.venue_stadium_id);
    s.value(league.substitutes);
    s.value(league.substitutions);
    s.value(league.aux_word_a);
    s.value(league.aux_word_b);
    s.value(league.running);
    s.value(league.dormant);
    s.value(league.round_count);
    s.value(league.team_count);
    s.value(league.season_year);
    s.value(league.kind);
    s.value(league.scope);
    s.value(league.round_code);
    s.value(x.comp_id);
    s.value(league.match_day_count);
    s.value(league.win_points);
    s.value(league.draw_points);
    s.value(league.fixture_kind);
    s.value(league.tie_breaks);
    s.value(league.promoted_count);
    s.value(league.playoff_count);
    s.value(league.relegation_playoff_count);
    s.value(league.relegated_count);
    s.value(league.league_flags);
    s.value(league.fixture_tag);
    s.value(league.points_rules);
    s.value(league.parent_id);
    s.value(league.next_id);
    s.value(league.tie_playoff_pending);
    if (s.reading() && s.ok()) {
        const std::int32_t comps = database_tables().comps.count;
        // The league's own record: the file's name and its writing need it.
        if (x.comp_id < 0 || x.comp_id >= comps) return s.fail("bad competition id", x.comp_id);
        if (league.parent_id < -1 || league.parent_id >= comps || league.next_id < -1 || league.next_id >= comps)
            return s.fail("bad chain", league.parent_id);
        if (league.team_count > 0 && league.team_count > database_tables().clubs.count)
            return s.fail("more teams than clubs", league.team_count);
        if (league.games_per_team < -1 || league.games_per_team > game_limit)
            return s.fail("bad game count", league.games_per_team);
        league.record = database_tables().comps.get(x.comp_id);
    }
    league.describe_calendar_and_table(s);
    s.value(league.stage_count);
    s.value(league.last_stage);
    s.value(league.stage_index);
    if (!s.ok()) return;
    if (s.reading()) {
        if (league.stage_count < 0 || league.stage_count > stage_limit || league.last_stage < -1 ||
            league.last_stage >= std::max<std::int32_t>(league.stage_count, 0))
            return s.fail("bad stage counts", league.last_stage);
        league.stages.resize(static_cast<std::size_t>(league.stage_count));
    }
    describe_stage_blocks(s, league.stages, league.last_stage, 255, &self);
    auto capacity = static_cast<std::int16_t>(league.team_values.size());
    s.value(capacity);
    s.value(league.team_value_count);
    if (s.reading() && s.ok() && (capacity < 0 || league.team_value_count < 0 || league.team_value_count > capacity))
        return s.fail("bad team values", league.team_value_count);
    s.records(league.team_values, static_cast<std::size_t>(std::max<int>(capacity, 0)), "team values");
    if (s.reading() && s.ok())
        for (const TEAM_VALUE& v : league.team_values)
            if (const std::int32_t team = v.team; !valid_club(team)) return s.fail("damaged team values", team);
    // Whether the season's merit money is paid: a league may pay it on a later evening than its last game's.
    if (!s.reading()) x.merit_paid = league.merit_paid ? 1 : 0;
    if (!s.reading() || s.left() > 0) s.value(x.merit_paid);
    if (s.reading() && s.ok() && (x.merit_paid < -1 || x.merit_paid > 1)) return s.fail("bad merit flag", x.merit_paid);
    s.expect_end("bytes after the end");
}

}  // namespace

std::vector<std::uint8_t> LEAGUE::write_state(int flag)
{
    make_state_file_name(flag);
    LEAGUE_FILE_EXTRAS x;
    // The name, its unused bytes 0 so that the file does not depend on an earlier name.
    std::memcpy(x.head.name, state_file, strnlen(state_file, sizeof x.head.name - 1));
    x.head.has_stats = stats ? 1 : 0;
    if (!record) {
        debug_text("LEAGUE::save_to_disk: a league without a competition record");
        REPORT_ERROR();
    }
    x.comp_id = record ? record->id : -1;
    STATE_STREAM out;
    describe_state(out, *this, *this, x, league_state_version);
    if (!out.ok()) {
        debug_text("LEAGUE::save_to_disk: %s", out.error().c_str());
        REPORT_ERROR();
    }
    return out.take();
}

int LEAGUE::read_state(std::span<const std::uint8_t> bytes, std::int32_t game_version)
{
    LEAGUE parsed;
    // The state file does not hold the ruling body: the league keeps the one its constructor gave it.
    parsed.ruling_body = ruling_body;
    LEAGUE_FILE_EXTRAS x;
    STATE_STREAM in(bytes);
    describe_state(in, parsed, *this, x, game_version);
    if (!in.ok()) {
        // A refusal names the member (the file name its head holds), the part refused and its byte.
        std::string member(x.head.name, strnlen(x.head.name, sizeof x.head.name));
        for (char& c : member)
            if (static_cast<unsigned char>(c) < 32) c = '?';
        debug_text("LEAGUE::load_from_disk: competition %d, member \"%s\": %s", static_cast<int>(id()), member.c_str(),
                   in.error().c_str());
        REPORT_ERROR();
        restore_state_extra(*this, x.head);
        return 0;
    }
    // Older games kept one significant byte in the two flag words.
    if ((game_version < 0 ? -game_version : game_version) < league_full_int_version) {
        parsed.season_closed = static_cast<std::int8_t>(parsed.season_closed & 0xFF);
        parsed.running = static_cast<std::int8_t>(parsed.running & 0xFF);
    }

    // Everything read: the league takes the state.
    auto averages = std::move(parsed.points_averages);
    auto values = std::move(parsed.team_values);
    auto stage_list = std::move(parsed.stages);
    copy_from(parsed);
    points_averages = std::move(averages);
    team_values = std::move(values);
    team_value_count = parsed.team_value_count;
    stage_count = parsed.stage_count;
    last_stage = parsed.last_stage;
    stages = std::move(stage_list);
    own_stats = std::move(x.head.statistics);
    stats = own_stats.get();
    if (own_stats) own_stats->owner = this;
    compare_hook = nullptr;
    table_order_hook = nullptr;
    table_view = 0;
    last_result_date = DATE();
    preset_fixtures.clear();
    // A file without the merit flag: a league whose games are all played is taken to have paid.
    bool all_played = !table.empty();
    for (const LEAGUE_TABLE_ROW& row : table.rows) all_played = all_played && row.overall.played >= games_per_team;
    merit_paid = x.merit_paid >= 0 ? x.merit_paid : completed || (all_played && !tie_playoff_pending) ? 1 : 0;
    return 1;
}

void LEAGUE::save_to_disk(int flag)
{
    if (flag == 0 && running == 0) return;
    const std::vector<std::uint8_t> bytes = write_state(flag);
    write_state_file(flag, bytes);
}

int LEAGUE::load_from_disk(int flag)
{
    std::vector<std::uint8_t> bytes;
    if (read_state_file(flag, bytes) != 1) return 0;
    return read_state(bytes);
}
