// The cup's state file: the head that every competition writes (its name and the statistics marker), the
// concrete cup's block, the cup's settings, tables and stages, and the kept team values. A file is read whole
// and checked before anything is taken: a damaged file is reported and leaves the cup as it was, so that the
// concrete cup sets up a new season.
#include <algorithm>
#include <cstdlib>

#include "base/report.h"
#include "code/comp/comp_stats.h"
#include "code/comp/cup.h"
#include "code/comp/cup_bytes.h"
#include "code/comp/cup_stage.h"
#include "code/comp/league_stage.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"

namespace {

// Saves older than this keep one significant byte in the int32 fields season_closed and running.
constexpr std::int32_t cup_wide_flags_version = 253971;
constexpr int cup_max_stages = 64;
constexpr int cup_max_entrants = 4096;

}  // namespace

void CUP::save_to_disk(int flag) { save_cup_to_disk(flag); }

void CUP::save_cup_to_disk(int flag)
{
    if (!make_state_file_name(flag)) {
        if (!record) REPORT_ERROR();
        return;
    }
    if (round_table.empty() || entrants.empty() || tie_table.size() != round_table.size()) {
        debug_text("CUP::save_cup_to_disk: competition %d has no round table, entrants or ties", static_cast<int>(id()));
        REPORT_ERROR();
        state_save_failed = true;
        return;
    }
    const std::vector<std::uint8_t> bytes = write_state();
    if (!write_state_file(flag, bytes)) debug_text("CUP::save_cup_to_disk() - unable to open save file'%s'", state_file);
}

std::vector<std::uint8_t> CUP::write_state()
{
    std::vector<std::uint8_t> out;
    out.insert(out.end(), state_file, state_file + state_file_name_size);
    // The statistics block, written by the statistics object; a cup without one announces none.
    append_le(out, static_cast<std::int32_t>(stats ? 1 : 0));
    if (stats) stats->save(out);
    save_extra_to_disk(out);
    append_le(out, prize_fund);
    append_le(out, options);
    append_le(out, importance);
    append_le(out, state_byte);
    append_le(out, season_closed);
    append_le(out, venue_stadium_id);
    append_le(out, substitutes);
    append_le(out, substitutions);
    append_le(out, running);
    append_le(out, all_rounds_played);
    append_le(out, static_cast<std::int16_t>(round_table.size()));
    append_le(out, static_cast<std::int16_t>(entrants.size()));
    append_le(out, season_year);
    append_le(out, current_round);
    append_le(out, draw_round);
    append_le(out, scope);
    append_le(out, round_code);
    append_le(out, parent_id);
    append_le(out, next_id);
    append_le(out, static_cast<std::int32_t>(points_averages.empty() ? 0 : 1));
    append_le(out, static_cast<std::int16_t>(points_averages.size()));
    for (const POINTS_AVERAGE& p : points_averages) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&p);
        out.insert(out.end(), bytes, bytes + sizeof p);
    }
    if (!record) {
        debug_text("CUP::save_cup_to_disk: a cup without a competition record");
        REPORT_ERROR();
    }
    append_le(out, record ? record->id : static_cast<std::int32_t>(-1));
    append_cup_tables(out, round_table, entrants, tie_table);
    append_le(out, stage_count);
    append_le(out, last_stage);
    append_le(out, stage_index);
    for (int s = 0; s <= last_stage; ++s) {
        COMP* stage = static_cast<std::size_t>(s) < stages.size() ? stages[static_cast<std::size_t>(s)].get() : nullptr;
        if (const auto* league_stage = dynamic_cast<const LEAGUE_STAGE*>(stage)) {
            // A group stage: its sizes, then its record. One that cannot save writes a complete empty record,
            // so the file stays readable.
            append_le(out, static_cast<std::uint8_t>(comp_kind_league));
            std::vector<std::uint8_t> record_bytes;
            if (league_stage->save_stage(record_bytes)) {
                append_le(out, league_stage->team_count);
                append_le(out, league_stage->match_day_count);
            } else {
                record_bytes.clear();
                LEAGUE_STAGE::save_empty_stage(record_bytes);
                append_le(out, static_cast<std::int16_t>(0));
                append_le(out, static_cast<std::int16_t>(0));
            }
            out.insert(out.end(), record_bytes.begin(), record_bytes.end());
            continue;
        }
        auto* cup_stage = dynamic_cast<CUP_STAGE*>(stage);
        if (!cup_stage) {
            // A missing stage ends its block at once.
            append_le(out, static_cast<std::uint8_t>(0));
            continue;
        }
        append_le(out, static_cast<std::uint8_t>(comp_kind_cup));
        const bool whole = cup_stage->can_save();
        append_le(out, static_cast<std::int16_t>(whole ? cup_stage->entrants.size() : 0));
        append_le(out, static_cast<std::int16_t>(whole ? cup_stage->round_table.size() : 0));
        if (whole)
            for (const auto& row : cup_stage->tie_table) append_le(out, static_cast<std::int16_t>(row.size()));
        cup_stage->save_stage(out);
    }
    append_le(out, static_cast<std::int16_t>(team_values.size()));
    append_le(out, team_value_count);
    for (const TEAM_VALUE& v : team_values) {
        append_le(out, v.team);
        append_le(out, v.value);
    }
    return out;
}

int CUP::load_from_disk(int flag)
{
    std::vector<std::uint8_t> bytes;
    if (read_state_file(flag, bytes) != 1) return 0;
    return read_state(bytes);
}

int CUP::read_state(std::span<const std::uint8_t> bytes)
{
    auto refuse = [&](const char* what) {
        debug_text("CUP::load_from_disk: %s in the state file of competition %d", what, static_cast<int>(id()));
        REPORT_ERROR();
        return 0;
    };
    BYTE_READER in(bytes);
    char name[state_file_name_size];
    if (!in.take(name, sizeof name)) return refuse("no file name");
    const auto has_stats = in.get<std::int32_t>();
    if (!in.ok) return refuse("no statistics marker");
    std::span<const std::uint8_t> rest = bytes.subspan(in.pos);
    std::size_t before = rest.size();
    std::unique_ptr<COMP_STATS> statistics;
    if (has_stats != 0) {
        statistics = std::make_unique<COMP_STATS>(this);
        if (!statistics->load(rest, loaded_save_version)) {
            // The statistics reader has reported the damage.
            debug_text("CUP::load_from_disk: damaged statistics in the state file of competition %d", static_cast<int>(id()));
            return 0;
        }
        in.pos += before - rest.size();
        before = rest.size();
    }
    if (load_extra_from_disk(rest) < 0) return refuse("damaged own bytes of the cup's class");
    in.pos += before - rest.size();

    const bool narrow = std::abs(loaded_save_version) < cup_wide_flags_version;
    auto flag_word = [&]() -> std::int32_t {
        const auto word = in.get<std::int32_t>();
        return narrow ? static_cast<std::uint8_t>(word & 0xFF) : word;
    };
    const auto fund = in.get<std::int32_t>();
    const auto opts = in.get<std::uint8_t>();
    const auto imp = in.get<std::uint8_t>();
    const auto state = in.get<std::uint8_t>();
    const std::int32_t closed = flag_word();
    const auto venue = in.get<std::int32_t>();
    const auto subs = in.get<std::uint8_t>();
    const auto changes = in.get<std::uint8_t>();
    const std::int32_t run = flag_word();
    const auto played = in.get<std::uint8_t>();
    const auto rows = in.get<std::int16_t>();
    const auto teams = in.get<std::int16_t>();
    const auto season = in.get<std::int16_t>();
    const auto current = in.get<std::int8_t>();
    const auto drawn = in.get<std::int8_t>();
    const auto comp_scope = in.get<std::uint8_t>();
    const auto code = in.get<std::int16_t>();
    const auto parent = in.get<std::int32_t>();
    const auto next = in.get<std::int32_t>();
    const auto marker = in.get<std::int32_t>();
    const auto average_count = in.get<std::int16_t>();
    if (!in.ok) return refuse("a short head");
    std::vector<POINTS_AVERAGE> averages;
    if (marker != 0 && average_count > 0) {
        if (static_cast<std::size_t>(average_count) * sizeof(POINTS_AVERAGE) > in.left()) return refuse("short points averages");
        averages.resize(static_cast<std::size_t>(average_count));
        for (POINTS_AVERAGE& p : averages) in.take(&p, sizeof p);
    }
    const auto comp_id = in.get<std::int32_t>();
    if (!in.ok || (comp_id != -1 && !database_tables().comps.get(comp_id))) return refuse("a bad competition id");
    if (rows < 1 || teams < 0 || teams > cup_max_entrants || current < 0 || current > rows || drawn < 0 || drawn > rows)
        return refuse("bad round or entrant counts");
    std::vector<CUP_ROUND> loaded_rows;
    std::vector<CUP_ENTRANT> loaded_entrants;
    std::vector<std::vector<CUP_TIE>> loaded_ties;
    if (!read_cup_tables(in, rows, teams, {}, loaded_rows, loaded_entrants, loaded_ties, 1)) return refuse("damaged tables");
    const auto planned = in.get<std::int32_t>();
    const auto last = in.get<std::int32_t>();
    const auto index = in.get<std::int8_t>();
    if (!in.ok || planned < 0 || planned > cup_max_stages || last < -1 || last >= planned)
        return refuse("bad stage counts");
    std::vector<std::unique_ptr<COMP>> loaded_stages(static_cast<std::size_t>(planned));
    for (int s = 0; s <= last; ++s) {
        const auto stage_kind = in.get<std::uint8_t>();
        if (!in.ok) return refuse("a short stage block");
        if (stage_kind == comp_kind_league) {
            const auto stage_teams = in.get<std::int16_t>();
            const auto stage_days = in.get<std::int16_t>();
            if (!in.ok || stage_teams < 0 || stage_teams > 255 || stage_days < 0 || stage_days > 366)
                return refuse("bad group stage counts");
            std::unique_ptr<LEAGUE_STAGE> group = LEAGUE_STAGE::make_for_load(stage_teams, stage_days);
            std::span<const std::uint8_t> stage_bytes = bytes.subspan(in.pos);
            const std::size_t stage_before = stage_bytes.size();
            if (!group->load_stage(stage_bytes)) return refuse("a damaged group stage record");
            if (group->team_count != stage_teams || group->match_day_count != std::max<int>(stage_days, 0))
                return refuse("group stage sizes that differ from its head");
            in.pos += stage_before - stage_bytes.size();
            loaded_stages[static_cast<std::size_t>(s)] = std::move(group);
            continue;
        }
        if (stage_kind != comp_kind_cup) continue;
        const auto stage_teams = in.get<std::int16_t>();
        const auto stage_rows = in.get<std::int16_t>();
        if (!in.ok || stage_teams < 0 || stage_teams > cup_max_entrants || stage_rows < 0 || stage_rows > 127)
            return refuse("bad stage counts");
        std::vector<std::int16_t> tie_counts(static_cast<std::size_t>(stage_rows));
        for (std::int16_t& count : tie_counts) {
            count = in.get<std::int16_t>();
            if (count < 0 || count > cup_max_ties) return refuse("a bad stage tie count");
        }
        if (!in.ok) return refuse("a short stage block");
        std::unique_ptr<CUP_STAGE> stage = CUP_STAGE::make_for_load(stage_teams, stage_rows, tie_counts);
        std::span<const std::uint8_t> stage_bytes = bytes.subspan(in.pos);
        const std::size_t stage_before = stage_bytes.size();
        if (!stage->load_stage(stage_bytes)) return refuse("a damaged stage record");
        in.pos += stage_before - stage_bytes.size();
        loaded_stages[static_cast<std::size_t>(s)] = std::move(stage);
    }
    const auto capacity = in.get<std::int16_t>();
    const auto value_count = in.get<std::int16_t>();
    if (!in.ok || capacity < 0 || value_count < 0 || value_count > capacity) return refuse("bad team value counts");
    std::vector<TEAM_VALUE> values(static_cast<std::size_t>(capacity));
    for (TEAM_VALUE& v : values) {
        v.team = in.get<std::int32_t>();
        v.value = in.get<std::int16_t>();
        if (v.team != -1 && !database_tables().clubs.get(v.team)) return refuse("a bad club id among the team values");
    }
    if (!in.ok) return refuse("short team values");
    if (in.left() != 0) return refuse("bytes after the end");

    std::memcpy(state_file, name, sizeof name);
    state_file[state_file_name_size - 1] = '\0';
    prize_fund = fund;
    options = opts;
    importance = imp;
    state_byte = state;
    season_closed = closed;
    venue_stadium_id = venue;
    substitutes = subs;
    substitutions = changes;
    running = run;
    all_rounds_played = played;
    round_count = rows;
    team_count = teams;
    season_year = season;
    current_round = current;
    draw_round = drawn;
    scope = comp_scope;
    round_code = code;
    parent_id = parent;
    next_id = next;
    points_averages = std::move(averages);
    record = database_tables().comps.get(comp_id);
    round_table = std::move(loaded_rows);
    entrants = std::move(loaded_entrants);
    tie_table = std::move(loaded_ties);
    stage_count = planned;
    last_stage = last;
    stage_index = index;
    stages = std::move(loaded_stages);
    team_values = std::move(values);
    team_value_count = value_count;
    // The statistics of the file replace the cup's; a file without any leaves the cup without.
    if (stats == own_stats.get()) stats = nullptr;
    own_stats = std::move(statistics);
    if (own_stats) {
        own_stats->owner = this;
        stats = own_stats.get();
    } else {
        stats = nullptr;
    }
    return 1;
}
