#include "code/comp/league_stage.h"

#include <algorithm>
#include <memory>

#include "base/blob_list.h"
#include "base/report.h"
#include "code/comp/fix_man.h"
#include "code/comp/league_file_bytes.h"
#include "code/database/game_state.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"

using league_file::put;
using league_file::READER;

namespace {

// One match day dated today, its slots unset.
LEAGUE_MATCH_DAY day_of_today(std::int16_t season_year)
{
    const DATE today = game_state().today;
    LEAGUE_MATCH_DAY day{};
    day.day = today.day;
    day.year_offset = static_cast<std::int16_t>(today.year - season_year);
    day.part_of_day = 0;
    for (MATCH_DAY_SLOT& slot : day.slots) slot = MATCH_DAY_SLOT{0, -1, -1, slot_kind_end};
    return day;
}

}  // namespace

LEAGUE_STAGE::LEAGUE_STAGE(const COMP& parent, const LEAGUE_STAGE_SETTINGS& s, std::span<const std::int32_t> teams,
                           std::span<const LEAGUE_MATCH_DAY> calendar)
{
    team_count = s.team_count;
    round_count = s.meetings;
    record = const_cast<CLUB_COMP*>(s.record);
    match_day_count = static_cast<std::int16_t>(calendar.size());
    win_points = s.win_points;
    draw_points = s.draw_points;
    fixture_kind = s.fixture_kind;
    std::copy(s.tie_breaks, s.tie_breaks + 4, tie_breaks);
    promoted_count = s.counts[0];
    playoff_count = s.counts[1];
    relegation_playoff_count = s.counts[2];
    relegated_count = s.counts[3];
    season_year = s.season_year;
    stage_index = s.stage_index;
    round_code = s.round_code;
    importance = s.importance;
    scope = s.scope;
    points_rules = s.points_rules;
    league_flags = s.league_flags;
    games_per_team = s.games_per_team;
    prize_fund = s.prize_fund;
    merit_mode = s.merit_mode;
    parent_id = -1;
    next_id = -1;
    stage_count = -1;
    last_stage = -1;
    kind = comp_kind_league;
    substitutes = parent.substitutes;
    substitutions = parent.substitutions;
    match_days.assign(calendar.begin(), calendar.end());
    table.rows.resize(static_cast<std::size_t>(std::max<int>(team_count, 0)));
    for (int i = 0; i < team_count; ++i)
        init_table_row(i, static_cast<std::size_t>(i) < teams.size() ? teams[static_cast<std::size_t>(i)] : -1, 0);
    if (!calendar.empty()) {
        if (create_fixtures()) sort_table();
        else REPORT_ERROR();
    } else {
        match_days.assign(1, day_of_today(season_year));
        match_day_count = 1;
        sort_table();
    }
}

std::unique_ptr<LEAGUE_STAGE> LEAGUE_STAGE::make_for_load(int n, int m)
{
    std::unique_ptr<LEAGUE_STAGE> stage(new LEAGUE_STAGE());
    stage->table.rows.resize(static_cast<std::size_t>(std::max(n, 0)));
    if (m > 0) stage->match_days.resize(static_cast<std::size_t>(m));
    else stage->match_days.assign(1, day_of_today(stage->season_year));
    return stage;
}

void LEAGUE_STAGE::save_empty_stage(std::vector<std::uint8_t>& out)
{
    LEAGUE_STAGE empty;
    empty.stage_count = -1;
    empty.last_stage = -1;
    empty.team_count = 0;
    empty.match_day_count = 0;
    empty.match_days.clear();
    std::vector<std::uint8_t> bytes;
    // The record of a stage with no teams and no match days.
    put(out, empty.merit_mode);
    put(out, empty.prize_fund);
    put(out, empty.completed);
    put(out, empty.games_per_team);
    put(out, empty.importance);
    put(out, empty.substitutes);
    put(out, empty.substitutions);
    put(out, empty.round_count);
    put(out, empty.team_count);
    put(out, empty.season_year);
    put(out, empty.kind);
    put(out, empty.scope);
    put(out, empty.round_code);
    put(out, std::int32_t{-1});
    put(out, empty.match_day_count);
    put(out, empty.win_points);
    put(out, empty.draw_points);
    put(out, empty.fixture_kind);
    league_file::put_bytes(out, empty.tie_breaks, 4);
    const std::uint8_t counts[4] = {0, 0, 0, 0};
    league_file::put_bytes(out, counts, 4);
    put(out, empty.league_flags);
    put(out, empty.fixture_tag);
    put(out, empty.points_rules);
    put(out, empty.parent_id);
    put(out, empty.next_id);
    put(out, empty.stage_index);
    empty.write_calendar_and_table(out);
}

bool LEAGUE_STAGE::save_stage(std::vector<std::uint8_t>& out) const
{
    if (match_days.empty() || (table.empty() && team_count > 0)) {
        debug_text("LEAGUE_STAGE::save_stage: stage %d has no calendar or no table", stage_index);
        REPORT_ERROR();
        return false;
    }
    put(out, merit_mode);
    put(out, prize_fund);
    put(out, completed);
    put(out, games_per_team);
    put(out, importance);
    put(out, substitutes);
    put(out, substitutions);
    put(out, round_count);
    put(out, team_count);
    put(out, season_year);
    put(out, kind);
    put(out, scope);
    put(out, round_code);
    if (!record) {
        debug_text("LEAGUE_STAGE::save_stage: stage %d has no competition record", stage_index);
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
    put(out, stage_index);
    write_calendar_and_table(out);
    return true;
}

int LEAGUE_STAGE::load_stage(std::span<const std::uint8_t>& rest)
{
    READER in{rest};
    merit_mode = in.get<std::uint8_t>();
    prize_fund = in.get<std::int32_t>();
    completed = in.get<std::int32_t>();
    games_per_team = in.get<std::int16_t>();
    importance = in.get<std::uint8_t>();
    substitutes = in.get<std::uint8_t>();
    substitutions = in.get<std::uint8_t>();
    round_count = in.get<std::int16_t>();
    team_count = in.get<std::int16_t>();
    season_year = in.get<std::int16_t>();
    kind = in.get<std::uint8_t>();
    scope = in.get<std::uint8_t>();
    round_code = in.get<std::int16_t>();
    const std::int32_t comp_id = in.get<std::int32_t>();
    match_day_count = in.get<std::int16_t>();
    win_points = in.get<std::uint8_t>();
    draw_points = in.get<std::uint8_t>();
    fixture_kind = in.get<std::uint8_t>();
    in.bytes(tie_breaks, 4);
    std::uint8_t counts[4] = {};
    in.bytes(counts, 4);
    league_flags = in.get<std::int16_t>();
    fixture_tag = in.get<std::int16_t>();
    points_rules = in.get<std::int16_t>();
    parent_id = in.get<std::int32_t>();
    next_id = in.get<std::int32_t>();
    stage_index = in.get<std::int8_t>();
    const std::int32_t comps = database_tables().comps.count;
    if (!in.ok || comp_id < -1 || comp_id >= comps || kind != comp_kind_league || games_per_team < -1) {
        debug_text("LEAGUE_STAGE::load_stage: a damaged stage record");
        REPORT_ERROR();
        return 0;
    }
    record = comp_id == -1 ? nullptr : database_tables().comps.get(comp_id);
    promoted_count = counts[0];
    playoff_count = counts[1];
    relegation_playoff_count = counts[2];
    relegated_count = counts[3];
    if (!read_calendar_and_table(rest)) {
        debug_text("LEAGUE_STAGE::load_stage: a damaged calendar or table");
        REPORT_ERROR();
        return 0;
    }
    return 1;
}

SUB_LEAGUE::SUB_LEAGUE(std::span<const std::int32_t> clubs, std::int16_t first_round, std::int16_t last_round,
                       const DATE& from, const DATE* to, std::int32_t comp_index, std::uint8_t win,
                       std::uint8_t draw, const std::uint8_t codes[4], int search_key, BLOB_LIST* list)
{
    win_points = win;
    draw_points = draw;
    if (codes) std::copy(codes, codes + 4, tie_breaks);
    stage_count = 0;
    last_stage = -1;
    stage_index = -2;
    round_count = 0;
    completed = 1;
    merit_paid = 1;
    record = comp_index >= 0 && comp_index < database_tables().comps.count ? database_tables().comps.get(comp_index) : nullptr;
    team_count = static_cast<std::int16_t>(clubs.size());
    table.rows.resize(clubs.size());
    for (std::size_t i = 0; i < clubs.size(); ++i) init_table_row(static_cast<int>(i), clubs[i], 0);
    add_played_fixtures(first_round, last_round, from, to, comp_index, search_key, list);
    sort_table();
}

int SUB_LEAGUE::add_played_fixtures(std::int16_t first_round, std::int16_t last_round, const DATE& from, const DATE* to,
                                    std::int32_t comp_index, int search_key, BLOB_LIST* list)
{
    BLOB_LIST own;
    if (!list) {
        list = &own;
        if (fixture_manager) {
            int year = from.year;
            int day = from.day;
            int part = 0;
            fixture_manager->search_fixtures(year, day, part, 1, comp_index, first_round, first_round == -1 ? -1 : last_round,
                                             -1, -1, 0, list, 1, search_key);
        }
    }
    for (BLOB_NODE* node = list->head; node; node = node->next) {
        FIXTURE fixture = *static_cast<const FIXTURE*>(node->item());
        if (to && fixture_date(fixture) > *to) continue;
        if (fixture.home_goals == unplayed_goals) continue;
        if (find_row_index(fixture.home_id) >= 0 && find_row_index(fixture.away_id) >= 0) process_fixture(fixture, nullptr);
    }
    return 1;
}
