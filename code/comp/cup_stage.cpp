#include "code/comp/cup_stage.h"

#include <algorithm>
#include <cstring>

#include "base/report.h"
#include "code/comp/cup_bytes.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"

CUP_STAGE::CUP_STAGE(const COMP& parent, std::span<const std::int32_t> clubs, const CLUB_COMP* stage_record,
                     std::span<const CUP_ROUND> rounds, std::int16_t season, std::int8_t index, std::uint8_t stage_scope,
                     std::int16_t stage_round_code, std::uint8_t stage_importance, int own_tree, int seed_by_index,
                     std::int32_t stage_prize_fund, const std::int8_t* seeds)
{
    record = const_cast<CLUB_COMP*>(stage_record);
    season_year = season;
    scope = stage_scope;
    stage_index = index;
    importance = stage_importance;
    round_count = static_cast<std::int16_t>(rounds.size());
    round_code = stage_round_code;
    prize_fund = stage_prize_fund;
    stage_count = -1;
    last_stage = -1;
    kind = comp_kind_cup;
    substitutes = parent.substitutes;
    substitutions = parent.substitutions;
    round_table.assign(rounds.begin(), rounds.end());
    team_count = static_cast<std::int16_t>(clubs.size());
    entrants.resize(clubs.size());
    for (std::size_t j = 0; j < clubs.size(); ++j) {
        entrants[j].team = clubs[j];
        entrants[j].place = 0;
        entrants[j].seed = seeds ? seeds[j] : seed_by_index ? static_cast<std::int8_t>(std::min<std::size_t>(j, 127)) : 0;
    }
    const int result = own_tree ? CUP_STAGE::map_fixture_tree() : CUP::map_fixture_tree();
    if (result < 0) REPORT_ERROR();
}

std::unique_ptr<CUP_STAGE> CUP_STAGE::make_for_load(int teams, int rounds, std::span<const std::int16_t> tie_counts)
{
    std::unique_ptr<CUP_STAGE> stage(new CUP_STAGE());
    stage->stage_count = -1;
    stage->last_stage = -1;
    stage->kind = comp_kind_cup;
    stage->team_count = static_cast<std::int16_t>(std::max(teams, 0));
    stage->round_count = static_cast<std::int16_t>(std::max(rounds, 0));
    stage->entrants.assign(static_cast<std::size_t>(std::max(teams, 0)), CUP_ENTRANT{-1, 0, 0});
    stage->round_table.assign(static_cast<std::size_t>(std::max(rounds, 0)), CUP_ROUND{});
    stage->tie_table.resize(static_cast<std::size_t>(std::max(rounds, 0)));
    for (std::size_t r = 0; r < stage->tie_table.size() && r < tie_counts.size(); ++r)
        stage->tie_table[r].assign(static_cast<std::size_t>(std::max<int>(tie_counts[r], 0)), CUP_TIE{});
    return stage;
}

int CUP_STAGE::map_fixture_tree() { return build_tree(true); }

bool CUP_STAGE::can_save() const
{
    if (round_table.empty() || entrants.empty() || tie_table.size() != round_table.size()) return false;
    return static_cast<std::size_t>(round_count) == round_table.size() &&
           static_cast<std::size_t>(team_count) == entrants.size();
}

void CUP_STAGE::save_stage(std::vector<std::uint8_t>& out)
{
    const bool whole = can_save();
    if (!whole) {
        debug_text("CUP_STAGE::save_stage: stage %d of competition %d has no tables", static_cast<int>(stage_index),
                   static_cast<int>(id()));
        REPORT_ERROR();
    }
    append_le(out, prize_fund);
    append_le(out, importance);
    append_le(out, substitutes);
    append_le(out, substitutions);
    append_le(out, all_rounds_played);
    append_le(out, static_cast<std::int16_t>(whole ? round_count : 0));
    append_le(out, static_cast<std::int16_t>(whole ? team_count : 0));
    append_le(out, season_year);
    append_le(out, current_round);
    append_le(out, draw_round);
    append_le(out, stage_index);
    append_le(out, scope);
    append_le(out, round_code);
    append_le(out, parent_id);
    append_le(out, next_id);
    if (!record) {
        debug_text("CUP_STAGE::save_stage: a stage without a competition record");
        REPORT_ERROR();
    }
    append_le(out, record ? record->id : static_cast<std::int32_t>(-1));
    if (!whole) return;
    append_cup_tables(out, round_table, entrants, tie_table);
}

int CUP_STAGE::load_stage(std::span<const std::uint8_t>& rest)
{
    BYTE_READER in(rest);
    const std::int32_t fund = in.get<std::int32_t>();
    const auto imp = in.get<std::uint8_t>();
    const auto subs = in.get<std::uint8_t>();
    const auto changes = in.get<std::uint8_t>();
    const auto played = in.get<std::uint8_t>();
    const auto rows = in.get<std::int16_t>();
    const auto teams = in.get<std::int16_t>();
    const auto season = in.get<std::int16_t>();
    const auto current = in.get<std::int8_t>();
    const auto drawn = in.get<std::int8_t>();
    const auto index = in.get<std::int8_t>();
    const auto stage_scope = in.get<std::uint8_t>();
    const auto code = in.get<std::int16_t>();
    const auto parent = in.get<std::int32_t>();
    const auto next = in.get<std::int32_t>();
    const auto comp_id = in.get<std::int32_t>();
    if (!in.ok || rows != static_cast<std::int16_t>(round_table.size()) || teams != static_cast<std::int16_t>(entrants.size()) ||
        current < 0 || current > rows || drawn < 0 || drawn > rows || index < 0 ||
        (comp_id != -1 && !database_tables().comps.get(comp_id))) {
        debug_text("CUP_STAGE::load_stage: a damaged stage record");
        REPORT_ERROR();
        return 0;
    }
    std::vector<CUP_ROUND> loaded_rows;
    std::vector<CUP_ENTRANT> loaded_entrants;
    std::vector<std::vector<CUP_TIE>> loaded_ties;
    std::vector<std::int16_t> tie_counts;
    for (const auto& row : tie_table) tie_counts.push_back(static_cast<std::int16_t>(row.size()));
    if (!read_cup_tables(in, rows, teams, tie_counts, loaded_rows, loaded_entrants, loaded_ties)) {
        debug_text("CUP_STAGE::load_stage: a damaged stage record");
        REPORT_ERROR();
        return 0;
    }
    rest = rest.subspan(in.pos);
    prize_fund = fund;
    importance = imp;
    substitutes = subs;
    substitutions = changes;
    all_rounds_played = played;
    season_year = season;
    current_round = current;
    draw_round = drawn;
    stage_index = index;
    scope = stage_scope;
    round_code = code;
    parent_id = parent;
    next_id = next;
    record = database_tables().comps.get(comp_id);
    round_table = std::move(loaded_rows);
    entrants = std::move(loaded_entrants);
    tie_table = std::move(loaded_ties);
    return 1;
}
