// The league's state file: settings, calendar, table with head-to-head records and position histories,
// points averages, stages and team values. Every count and id read back is checked against the file and
// the database; a damaged file is reported and leaves the league as it was.
#include <algorithm>
#include <cstring>
#include <string>

#include "base/report.h"
#include "code/comp/comp_stats.h"
#include "code/comp/cup_stage.h"
#include "code/comp/league.h"
#include "code/comp/league_file_bytes.h"
#include "code/comp/league_stage.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"

using league_file::READER;
using league_file::put;

namespace {

constexpr std::int32_t stage_limit = 64;
constexpr int game_limit = 4000;

bool valid_club(std::int32_t id) { return id == -1 || (id >= 0 && id < database_tables().clubs.count); }

}  // namespace

void LEAGUE::write_calendar_and_table(std::vector<std::uint8_t>& out) const
{
    const int m = std::max<int>(match_day_count, 0);
    for (int d = 0; d < m; ++d) {
        LEAGUE_MATCH_DAY day{};
        if (static_cast<std::size_t>(d) < match_days.size()) day = match_days[static_cast<std::size_t>(d)];
        league_file::put_bytes(out, &day, sizeof day);
    }
    put(out, static_cast<std::int32_t>(points_averages.empty() ? 0 : 1));
    put(out, static_cast<std::int16_t>(points_averages.size()));
    league_file::put_bytes(out, points_averages.data(), points_averages.size() * sizeof(POINTS_AVERAGE));
    const int n = std::max<int>(team_count, 0);
    if (n == 0) return;
    const auto row_at = [&](int i) {
        LEAGUE_TABLE_ROW row{};
        row.team = -1;
        if (static_cast<std::size_t>(i) < table.size()) row = table[static_cast<std::size_t>(i)];
        return row;
    };
    for (int i = 0; i < n; ++i) {
        LEAGUE_TABLE_ROW row = row_at(i);
        row.head_to_head = 0;
        row.position_history = 0;
        league_file::put_bytes(out, &row, sizeof row);
    }
    const bool head_to_head = !table.empty() && table.head_to_head_of(table[0]);
    put(out, static_cast<std::int32_t>(head_to_head ? 1 : 0));
    if (head_to_head) {
        for (int i = 0; i < n; ++i) {
            const LEAGUE_TABLE_ROW row = row_at(i);
            const auto* entries = table.head_to_head_of(row);
            for (int k = 0; k < n - 1; ++k) {
                HEAD_TO_HEAD_ENTRY entry{-1, 0, 0, 0, 0, 0, 0, 0};
                if (entries && static_cast<std::size_t>(k) < entries->size()) entry = (*entries)[static_cast<std::size_t>(k)];
                league_file::put_bytes(out, &entry, sizeof entry);
            }
        }
    }
    const bool histories = !table.empty() && table.history_of(table[0]);
    put(out, static_cast<std::int32_t>(histories ? 1 : 0));
    if (histories) {
        const int g = std::max<int>(games_per_team, 0);
        for (int i = 0; i < n; ++i) {
            const auto* history = table.history_of(row_at(i));
            for (int k = 0; k < g; ++k)
                out.push_back(history && static_cast<std::size_t>(k) < history->size() ? (*history)[static_cast<std::size_t>(k)] : 0);
        }
    }
}

bool LEAGUE::read_calendar_and_table(std::span<const std::uint8_t>& rest)
{
    READER in{rest};
    const int m = std::max<int>(match_day_count, 0);  // a negative count has no rows, as written
    if (m > 366) return false;
    match_days.assign(static_cast<std::size_t>(m), LEAGUE_MATCH_DAY{});
    if (!in.bytes(match_days.data(), match_days.size() * sizeof(LEAGUE_MATCH_DAY))) return false;
    const std::int32_t marker = in.get<std::int32_t>();
    const std::int16_t p = in.get<std::int16_t>();
    if (!in.ok || p < 0) return false;
    points_averages.clear();
    if (marker != 0 && p != 0) {
        points_averages.resize(static_cast<std::size_t>(p));
        if (!in.bytes(points_averages.data(), points_averages.size() * sizeof(POINTS_AVERAGE))) return false;
        for (const POINTS_AVERAGE& average : points_averages)
            if (!valid_club(average.team)) return false;
    }
    table.clear();
    const int n = team_count;
    if (n < 0 || n > 255) return false;
    if (n == 0) return true;
    table.rows.resize(static_cast<std::size_t>(n));
    if (!in.bytes(table.rows.data(), table.rows.size() * sizeof(LEAGUE_TABLE_ROW))) return false;
    for (LEAGUE_TABLE_ROW& row : table.rows) {
        if (!valid_club(row.team)) return false;
        row.head_to_head = 0;
        row.position_history = 0;
    }
    const std::int32_t head_to_head = in.get<std::int32_t>();
    if (!in.ok) return false;
    if (head_to_head != 0) {
        for (LEAGUE_TABLE_ROW& row : table.rows) {
            std::vector<HEAD_TO_HEAD_ENTRY> entries(static_cast<std::size_t>(n - 1));
            if (!in.bytes(entries.data(), entries.size() * sizeof(HEAD_TO_HEAD_ENTRY))) return false;
            for (const HEAD_TO_HEAD_ENTRY& entry : entries)
                if (!valid_club(entry.opponent)) return false;
            table.head_to_head.push_back(std::move(entries));
            row.head_to_head = static_cast<std::int32_t>(table.head_to_head.size());
        }
    }
    const std::int32_t histories = in.get<std::int32_t>();
    if (!in.ok) return false;
    if (histories != 0) {
        compute_games_per_team();
        const int g = games_per_team;
        if (g < 0 || g > game_limit) return false;
        for (LEAGUE_TABLE_ROW& row : table.rows) {
            std::vector<std::uint8_t> history(static_cast<std::size_t>(g));
            if (!in.bytes(history.data(), history.size())) return false;
            table.histories.push_back(std::move(history));
            row.position_history = static_cast<std::int32_t>(table.histories.size());
        }
    }
    return true;
}

std::vector<std::uint8_t> LEAGUE::write_state(int flag)
{
    std::vector<std::uint8_t> out;
    make_state_file_name(flag);
    // The name, its unused bytes 0 so that the file does not depend on an earlier name.
    char name[state_file_name_size] = {};
    std::memcpy(name, state_file, strnlen(state_file, sizeof name - 1));
    league_file::put_bytes(out, name, sizeof name);
    put(out, static_cast<std::int32_t>(stats ? 1 : 0));
    if (stats) stats->save(out);
    save_extra_to_disk(out);
    put(out, required_capacity);
    put(out, required_seats);
    put(out, merit_mode);
    put(out, prize_fund);
    put(out, completed);
    league_file::put_date(out, last_update_date);
    put(out, games_per_team);
    put(out, options);
    put(out, importance);
    put(out, state_byte);
    put(out, season_closed);
    put(out, venue_stadium_id);
    put(out, substitutes);
    put(out, substitutions);
    put(out, aux_word_a);
    put(out, aux_word_b);
    put(out, running);
    put(out, dormant);
    put(out, round_count);
    put(out, team_count);
    put(out, season_year);
    put(out, kind);
    put(out, scope);
    put(out, round_code);
    if (!record) {
        debug_text("LEAGUE::save_to_disk: a league without a competition record");
        REPORT_ERROR();
    }
    put(out, static_cast<std::int32_t>(record ? record->id : -1));
    put(out, match_day_count);
    put(out, win_points);
    put(out, draw_points);
    put(out, fixture_kind);
    league_file::put_bytes(out, tie_breaks, 4);
    const std::uint8_t counts[4] = {promoted_count, playoff_count, relegation_playoff_count, relegated_count};
    league_file::put_bytes(out, counts, 4);
    put(out, league_flags);
    put(out, fixture_tag);
    put(out, points_rules);
    put(out, parent_id);
    put(out, next_id);
    put(out, tie_playoff_pending);
    write_calendar_and_table(out);
    put(out, stage_count);
    put(out, last_stage);
    put(out, stage_index);
    for (int s = 0; s <= last_stage; ++s) {
        const COMP* stage = static_cast<std::size_t>(s) < stages.size() ? stages[static_cast<std::size_t>(s)].get() : nullptr;
        const auto* league = stage && stage->kind == comp_kind_league ? dynamic_cast<const LEAGUE_STAGE*>(stage) : nullptr;
        if (auto* knockout = stage && stage->kind == comp_kind_cup ? dynamic_cast<CUP_STAGE*>(stages[static_cast<std::size_t>(s)].get()) : nullptr) {
            // A knock-out stage (a play-off): its sizes and tie counts, then its record.
            out.push_back(comp_kind_cup);
            const bool whole = knockout->can_save();
            put(out, static_cast<std::int16_t>(whole ? knockout->entrants.size() : 0));
            put(out, static_cast<std::int16_t>(whole ? knockout->round_table.size() : 0));
            if (whole)
                for (const auto& row : knockout->tie_table) put(out, static_cast<std::int16_t>(row.size()));
            knockout->save_stage(out);
            continue;
        }
        if (!league) {
            // A stage this file cannot hold: its block is the one byte that ends it.
            debug_text("LEAGUE::save_to_disk: stage %d of competition %d cannot be saved", s, static_cast<int>(id()));
            REPORT_ERROR();
            out.push_back(0);
            continue;
        }
        out.push_back(2);
        std::vector<std::uint8_t> record_bytes;
        if (league->save_stage(record_bytes)) {
            put(out, league->team_count);
            put(out, league->match_day_count);
        } else {
            record_bytes.clear();
            LEAGUE_STAGE::save_empty_stage(record_bytes);
            put(out, std::int16_t{0});
            put(out, std::int16_t{0});
        }
        out.insert(out.end(), record_bytes.begin(), record_bytes.end());
    }
    put(out, static_cast<std::int16_t>(team_values.size()));
    put(out, team_value_count);
    for (const TEAM_VALUE& value : team_values) {
        put(out, value.team);
        put(out, value.value);
    }
    return out;
}

int LEAGUE::read_state(std::span<const std::uint8_t> bytes, std::int32_t game_version)
{
    const std::int32_t version = game_version < 0 ? -game_version : game_version;
    LEAGUE parsed;
    // The state file does not hold the ruling body: the league keeps the one its constructor gave it.
    parsed.ruling_body = ruling_body;
    std::span<const std::uint8_t> rest = bytes;
    READER in{rest};
    // A refusal names the member (the file name its head holds) and the offset of the part refused.
    char name[state_file_name_size] = {};
    std::size_t part = 0;
    const auto start_part = [&] { part = bytes.size() - rest.size(); };
    const auto fail = [&](const char* what) {
        std::string member(name, strnlen(name, sizeof name));
        for (char& c : member)
            if (static_cast<unsigned char>(c) < 32) c = '?';
        debug_text("LEAGUE::load_from_disk: competition %d, member \"%s\": %s at offset %zu", static_cast<int>(id()),
                   member.c_str(), what, part);
        REPORT_ERROR();
        return 0;
    };
    if (!in.bytes(name, sizeof name)) return fail("short head");
    start_part();
    const std::int32_t has_stats = in.get<std::int32_t>();
    if (!in.ok) return fail("short head");
    std::unique_ptr<COMP_STATS> statistics;
    if (has_stats != 0) {
        start_part();
        statistics = std::make_unique<COMP_STATS>(this);
        if (!statistics->load(rest, game_version)) return fail("damaged statistics");
    }
    start_part();
    if (load_extra_from_disk(rest) < 0) return fail("damaged own bytes of the league's class");
    start_part();
    const auto get_int = [&] {
        if (version >= league_full_int_version) return in.get<std::int32_t>();
        const std::int32_t raw = in.get<std::int32_t>();
        return static_cast<std::int32_t>(static_cast<std::int8_t>(raw & 0xFF));
    };
    parsed.required_capacity = in.get<std::int16_t>();
    parsed.required_seats = in.get<std::int16_t>();
    parsed.merit_mode = in.get<std::uint8_t>();
    parsed.prize_fund = in.get<std::int32_t>();
    parsed.completed = in.get<std::int32_t>();
    parsed.last_update_date = league_file::get_date(in);
    parsed.games_per_team = in.get<std::int16_t>();
    parsed.options = in.get<std::uint8_t>();
    parsed.importance = in.get<std::uint8_t>();
    parsed.state_byte = in.get<std::uint8_t>();
    parsed.season_closed = get_int();
    parsed.venue_stadium_id = in.get<std::int32_t>();
    parsed.substitutes = in.get<std::uint8_t>();
    parsed.substitutions = in.get<std::uint8_t>();
    parsed.aux_word_a = in.get<std::int16_t>();
    parsed.aux_word_b = in.get<std::int16_t>();
    parsed.running = get_int();
    parsed.dormant = in.get<std::uint8_t>();
    parsed.round_count = in.get<std::int16_t>();
    parsed.team_count = in.get<std::int16_t>();
    parsed.season_year = in.get<std::int16_t>();
    parsed.kind = in.get<std::uint8_t>();
    parsed.scope = in.get<std::uint8_t>();
    parsed.round_code = in.get<std::int16_t>();
    const std::int32_t comp_id = in.get<std::int32_t>();
    parsed.match_day_count = in.get<std::int16_t>();
    parsed.win_points = in.get<std::uint8_t>();
    parsed.draw_points = in.get<std::uint8_t>();
    parsed.fixture_kind = in.get<std::uint8_t>();
    in.bytes(parsed.tie_breaks, 4);
    std::uint8_t counts[4] = {};
    in.bytes(counts, 4);
    parsed.league_flags = in.get<std::int16_t>();
    parsed.fixture_tag = in.get<std::int16_t>();
    parsed.points_rules = in.get<std::int16_t>();
    parsed.parent_id = in.get<std::int32_t>();
    parsed.next_id = in.get<std::int32_t>();
    parsed.tie_playoff_pending = in.get<std::int32_t>();
    if (!in.ok) return fail("short settings");
    const std::int32_t comps = database_tables().comps.count;
    // The league's own record: the file's name and its writing need it.
    if (comp_id < 0 || comp_id >= comps) return fail("bad competition id");
    if (parsed.parent_id < -1 || parsed.parent_id >= comps || parsed.next_id < -1 || parsed.next_id >= comps)
        return fail("bad chain");
    parsed.record = database_tables().comps.get(comp_id);
    parsed.promoted_count = counts[0];
    parsed.playoff_count = counts[1];
    parsed.relegation_playoff_count = counts[2];
    parsed.relegated_count = counts[3];
    if (parsed.team_count > 0 && parsed.team_count > database_tables().clubs.count) return fail("more teams than clubs");
    if (parsed.games_per_team < -1 || parsed.games_per_team > game_limit) return fail("bad game count");
    start_part();
    if (!parsed.read_calendar_and_table(rest)) return fail("damaged calendar or table");
    start_part();
    parsed.stage_count = in.get<std::int32_t>();
    parsed.last_stage = in.get<std::int32_t>();
    parsed.stage_index = in.get<std::int8_t>();
    if (!in.ok) return fail("short stage head");
    if (parsed.stage_count < 0 || parsed.stage_count > stage_limit || parsed.last_stage < -1 ||
        parsed.last_stage >= std::max<std::int32_t>(parsed.stage_count, 0))
        return fail("bad stage counts");
    if (parsed.stage_count > 0) parsed.stages.resize(static_cast<std::size_t>(parsed.stage_count));
    for (int s = 0; s <= parsed.last_stage; ++s) {
        start_part();
        const std::uint8_t stage_kind = in.get<std::uint8_t>();
        if (!in.ok) return fail("short stage block");
        if (stage_kind == comp_kind_cup) {
            const std::int16_t teams = in.get<std::int16_t>();
            const std::int16_t rows = in.get<std::int16_t>();
            if (!in.ok || teams < 0 || teams > 255 || rows < 0 || rows > 127) return fail("bad knock-out stage size");
            std::vector<std::int16_t> tie_counts(static_cast<std::size_t>(rows));
            for (std::int16_t& count : tie_counts) {
                count = in.get<std::int16_t>();
                if (!in.ok || count < 0 || count > cup_max_ties) return fail("bad knock-out stage tie count");
            }
            std::unique_ptr<CUP_STAGE> knockout = CUP_STAGE::make_for_load(teams, rows, tie_counts);
            if (!knockout->load_stage(rest)) return fail("damaged knock-out stage");
            parsed.stages[static_cast<std::size_t>(s)] = std::move(knockout);
            continue;
        }
        if (stage_kind != comp_kind_league) continue;
        const std::int16_t n = in.get<std::int16_t>();
        const std::int16_t m = in.get<std::int16_t>();
        if (!in.ok || n < 0 || n > 255 || m < 0 || m > 366) return fail("bad stage size");
        std::unique_ptr<LEAGUE_STAGE> stage = LEAGUE_STAGE::make_for_load(n, m);
        if (!stage->load_stage(rest)) return fail("damaged stage");
        if (stage->team_count != n || stage->match_day_count != std::max<int>(m, 0)) return fail("stage sizes differ");
        parsed.stages[static_cast<std::size_t>(s)] = std::move(stage);
    }
    start_part();
    const std::int16_t capacity = in.get<std::int16_t>();
    const std::int16_t used = in.get<std::int16_t>();
    if (!in.ok || capacity < 0 || used < 0 || used > capacity) return fail("bad team values");
    for (int k = 0; k < capacity; ++k) {
        TEAM_VALUE value{};
        value.team = in.get<std::int32_t>();
        value.value = in.get<std::int16_t>();
        if (!in.ok || !valid_club(value.team)) return fail("damaged team values");
        parsed.team_values.push_back(value);
    }
    parsed.team_value_count = used;
    start_part();
    if (!rest.empty()) return fail("bytes after the end");

    // Everything read: the league takes the state.
    auto averages = std::move(parsed.points_averages);
    auto values = std::move(parsed.team_values);
    auto stage_list = std::move(parsed.stages);
    copy_from(parsed);
    points_averages = std::move(averages);
    team_values = std::move(values);
    team_value_count = used;
    stage_count = parsed.stage_count;
    last_stage = parsed.last_stage;
    stages = std::move(stage_list);
    own_stats = std::move(statistics);
    stats = own_stats.get();
    if (own_stats) own_stats->owner = this;
    compare_hook = nullptr;
    table_order_hook = nullptr;
    table_view = 0;
    last_result_date = DATE();
    preset_fixtures.clear();
    // The merit money is paid on the evening the last game is played, before any save: a league whose games
    // are all played has paid.
    bool all_played = !table.empty();
    for (const LEAGUE_TABLE_ROW& row : table.rows) all_played = all_played && row.overall.played >= games_per_team;
    merit_paid = completed || (all_played && !tie_playoff_pending) ? 1 : 0;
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
