// The cup's state file: the head that every competition writes (its name and the statistics marker), the
// concrete cup's block, the cup's settings, tables and stages, and the kept team values. A file is read whole
// and checked before anything is taken: a damaged file is reported and leaves the cup as it was, so that the
// concrete cup sets up a new season.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/report.h"
#include "base/state_stream.h"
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

// The cup's state file in the order of its bytes. Writing, it is filled from the cup; reading, it is filled
// from the bytes and the cup takes it only when all of it checked out.
struct CUP_IMAGE {
    COMP_STATE_HEAD head;
    std::int32_t prize_fund = 0;
    std::uint8_t options = 0;
    std::uint8_t importance = 0;
    std::uint8_t state_byte = 0;
    std::int32_t season_closed = 0;
    std::int32_t venue_stadium_id = -1;
    std::uint8_t substitutes = 0;
    std::uint8_t substitutions = 0;
    std::int32_t running = 0;
    std::uint8_t all_rounds_played = 0;
    std::int16_t rows = 0;
    std::int16_t teams = 0;
    std::int16_t season_year = 0;
    std::int8_t current_round = 0;
    std::int8_t draw_round = 0;
    std::uint8_t scope = 0;
    std::int16_t round_code = 0;
    std::int32_t parent_id = -1;
    std::int32_t next_id = -1;
    std::int32_t averages_marker = 0;  // 1 when points averages follow their count
    std::vector<POINTS_AVERAGE> points_averages;
    std::int32_t comp_id = -1;
    std::vector<CUP_ROUND> round_table;
    std::vector<CUP_ENTRANT> entrants;
    std::vector<std::vector<CUP_TIE>> tie_table;
    std::int32_t stage_count = 0;
    std::int32_t last_stage = -1;
    std::int8_t stage_index = 0;
    std::vector<std::unique_ptr<COMP>> stages;  // read
    std::int16_t team_value_count = 0;
    std::vector<TEAM_VALUE> team_values;
};

// The cup's fields from its prize fund to its next competition, in the order of their bytes, each beside the
// image's: `each(cup's field, image's field)`. Writing copies the cup's into the image (the round and entrant
// counts are then set from the tables), reading the other way; the stream reads and writes the image's.
template <class EACH>
void cup_fields(CUP& cup, CUP_IMAGE& c, EACH each)
{
    each(cup.prize_fund, c.prize_fund);
    each(cup.options, c.options);
    each(cup.importance, c.importance);
    each(cup.state_byte, c.state_byte);
    each(cup.season_closed, c.season_closed);
    each(cup.venue_stadium_id, c.venue_stadium_id);
    each(cup.substitutes, c.substitutes);
    each(cup.substitutions, c.substitutions);
    each(cup.running, c.running);
    each(cup.all_rounds_played, c.all_rounds_played);
    each(cup.round_count, c.rows);
    each(cup.team_count, c.teams);
    each(cup.season_year, c.season_year);
    each(cup.current_round, c.current_round);
    each(cup.draw_round, c.draw_round);
    each(cup.scope, c.scope);
    each(cup.round_code, c.round_code);
    each(cup.parent_id, c.parent_id);
    each(cup.next_id, c.next_id);
}

// The cup's tables, stage counts and team values beside the image's (not in the order of their bytes).
template <class EACH>
void cup_tables_and_stages(CUP& cup, CUP_IMAGE& c, EACH each)
{
    each(cup.points_averages, c.points_averages);
    each(cup.round_table, c.round_table);
    each(cup.entrants, c.entrants);
    each(cup.tie_table, c.tie_table);
    each(cup.stage_count, c.stage_count);
    each(cup.last_stage, c.last_stage);
    each(cup.stage_index, c.stage_index);
    each(cup.team_values, c.team_values);
    each(cup.team_value_count, c.team_value_count);
}

void cup_file_describe(STATE_STREAM& s, CUP_IMAGE& c, CUP& cup)
{
    describe_state_head(s, cup, c.head, cup.loaded_save_version, "damaged own bytes of the cup's class");
    cup_fields(cup, c, [&s](auto&, auto& field) { s.value(field); });
    s.value(c.averages_marker);
    auto average_count = static_cast<std::int16_t>(c.points_averages.size());
    s.value(average_count);
    if (c.averages_marker != 0 && average_count > 0)
        s.records(c.points_averages, static_cast<std::size_t>(average_count), "points averages");
    s.value(c.comp_id);
    if (s.reading() && s.ok()) {
        if (c.comp_id != -1 && !database_tables().comps.get(c.comp_id)) return s.fail("a competition id", c.comp_id);
        if (c.rows < 1 || c.teams < 0 || c.teams > cup_max_entrants) return s.fail("round or entrant counts", c.rows);
        if (c.current_round < 0 || c.current_round > c.rows || c.draw_round < 0 || c.draw_round > c.rows)
            return s.fail("a current or drawn round outside the rows", c.current_round);
    }
    cup_tables(s, c.round_table, c.entrants, c.tie_table, c.rows, c.teams, {}, 1);
    s.value(c.stage_count);
    s.value(c.last_stage);
    s.value(c.stage_index);
    if (!s.ok()) return;
    if (s.reading()) {
        if (c.stage_count < 0 || c.stage_count > cup_max_stages || c.last_stage < -1 || c.last_stage >= c.stage_count)
            return s.fail("stage counts", c.last_stage);
        c.stages.resize(static_cast<std::size_t>(c.stage_count));
    }
    describe_stage_blocks(s, s.writing() ? cup.stages : c.stages, c.last_stage, cup_max_entrants, nullptr);
    if (!s.ok()) return;
    auto capacity = static_cast<std::int16_t>(c.team_values.size());
    s.value(capacity);
    s.value(c.team_value_count);
    if (s.reading() && s.ok() && (capacity < 0 || c.team_value_count < 0 || c.team_value_count > capacity))
        return s.fail("team value counts", c.team_value_count);
    s.records(c.team_values, static_cast<std::size_t>(std::max<int>(capacity, 0)), "team values");
    if (s.reading() && s.ok())
        for (const TEAM_VALUE& v : c.team_values)
            if (const std::int32_t team = v.team; team != -1 && !database_tables().clubs.get(team))
                return s.fail("a club id among the team values", team);
    s.expect_end("bytes after the end");
}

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
    if (!record) {
        debug_text("CUP::save_cup_to_disk: a cup without a competition record");
        REPORT_ERROR();
    }
    CUP_IMAGE c;
    std::memcpy(c.head.name, state_file, sizeof c.head.name);
    c.head.has_stats = stats ? 1 : 0;
    cup_fields(*this, c, [](auto& field, auto& image) { image = field; });
    c.rows = static_cast<std::int16_t>(round_table.size());
    c.teams = static_cast<std::int16_t>(entrants.size());
    c.averages_marker = points_averages.empty() ? 0 : 1;
    c.comp_id = record ? record->id : static_cast<std::int32_t>(-1);
    cup_tables_and_stages(*this, c, [](auto& field, auto& image) { image = field; });
    STATE_STREAM out;
    cup_file_describe(out, c, *this);
    if (!out.ok()) {
        debug_text("CUP::save_cup_to_disk: %s", out.error().c_str());
        REPORT_ERROR();
    }
    return out.take();
}

int CUP::load_from_disk(int flag)
{
    std::vector<std::uint8_t> bytes;
    if (read_state_file(flag, bytes) != 1) return 0;
    return read_state(bytes);
}

int CUP::read_state(std::span<const std::uint8_t> bytes)
{
    STATE_STREAM in(bytes, "the cup's state file");
    CUP_IMAGE c;
    cup_file_describe(in, c, *this);
    if (!in.ok()) {
        debug_text("CUP::load_from_disk: competition %d: %s", static_cast<int>(id()), in.error().c_str());
        // The statistics reader has reported its own damage.
        if (!c.head.statistics_reported) REPORT_ERROR();
        restore_state_extra(*this, c.head);
        return 0;
    }
    // Older games kept one significant byte in the two flag words.
    if (std::abs(loaded_save_version) < cup_wide_flags_version) {
        c.season_closed = static_cast<std::uint8_t>(c.season_closed & 0xFF);
        c.running = static_cast<std::uint8_t>(c.running & 0xFF);
    }

    std::memcpy(state_file, c.head.name, sizeof c.head.name);
    state_file[state_file_name_size - 1] = '\0';
    cup_fields(*this, c, [](auto& field, auto& image) { field = image; });
    record = database_tables().comps.get(c.comp_id);
    cup_tables_and_stages(*this, c, [](auto& field, auto& image) { field = std::move(image); });
    stages = std::move(c.stages);
    // The statistics of the file replace the cup's; a file without any leaves the cup without.
    if (stats == own_stats.get()) stats = nullptr;
    own_stats = std::move(c.head.statistics);
    if (own_stats) {
        own_stats->owner = this;
        stats = own_stats.get();
    } else {
        stats = nullptr;
    }
    return 1;
}
