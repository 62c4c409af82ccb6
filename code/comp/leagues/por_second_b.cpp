// The Portuguese third level: three regional groups.
#include "code/comp/leagues/por_second_b.h"

#include <algorithm>

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/leagues/group_level.h"
#include "code/comp/leagues/por_prm.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/matchday.h"
#include "code/services/service_slot.h"

namespace {

// Holds 38 dates, one for each round 20 clubs need to meet home and away (2 x 19). create_schedule
// passes the same count, so a date added or dropped here must be matched there.
constexpr const char* group_rows =
    "29/8, 12/9, 26/9, 2/10 Sa, 17/10, 24/10, 31/10, 7/11, 21/11, 28/11, 4/12 Sa, 8/12 We ev, 12/12, 19/12, 2/1+1, "
    "16/1+1, 23/1+1, 30/1+1, 6/2+1, 13/2+1, 20/2+1, 27/2+1, 4/3+1 Sa, 12/3+1, 19/3+1, 26/3+1, 2/4+1, 9/4+1, 16/4+1, "
    "22/4+1 Sa, 30/4+1, 7/5+1, 10/5+1 We ev, 14/5+1, 20/5+1 Sa, 28/5+1, 4/6+1, 11/6+1";
// Indexed by stage + 1, because the league's own table counts as stage -1: North takes 1107, stage
// 0 takes 1111 and stage 1 takes 1110.
constexpr std::int16_t round_codes[3] = {1107, 1111, 1110};

}  // namespace

// Callers rely on the order: entry 0 is the league's own table, entry i + 1 is stage i, and
// group_of pairs these ids with groups() by index.
std::array<std::int32_t, 3> portuguese_third_level_groups()
{
    return {PORTUGUESE_SECOND_DIVISION_B_NORTH, PORTUGUESE_SECOND_DIVISION_B_CENTRAL, PORTUGUESE_SECOND_DIVISION_B_SOUTH};
}

POR_SECOND_B::POR_SECOND_B(std::int16_t year, CLUB_COMP* competition)
{
    ruling_body = portuguese_ruling_body;
    // A restored season leaves here, before the relabelling below can touch the clubs' divisions.
    if (restore_season(year, competition)) return;
    stage_count = 2;
    stages.resize(2);
    // The first season of a game: the database's regional divisions become the level's groups, each club
    // keeping its region as its group (the level's record may be the North division's own).
    const std::array<std::int32_t, 3> divisions = portuguese_third_level_groups();
    if (record)
        for (CLUB* club : clubs_where([&](const CLUB& c) {
                 return c.division >= 0 && std::find(divisions.begin(), divisions.end(), +c.division) != divisions.end();
             })) {
            // A club already listed under the level's own record keeps the group it names.
            const bool grouped = std::find(divisions.begin(), divisions.end(), +club->other_division) != divisions.end();
            // Has to come before the next line, which overwrites the region still held in
            // division. If the record is the North division's own, a club listed there that names
            // Central stays Central, while one listed under South gets South as its group.
            if (club->division != record->id || !grouped) club->other_division = club->division;
            club->division = record->id;
        }
    if (build_new()) {
        // Stops at the first failure, so South is not built when Central could not be.
        for (int i = 0; i < 2; ++i)
            if (!create_group(i)) break;
        rank_teams();
    }
}

int POR_SECOND_B::setup_rules()
{
    set_national_rules(2, 1, 0, 0, 4, PORTUGUESE_SECOND_DIVISION, -1, 7);
    tie_breaks[0] = tie_break_head_to_head;
    tie_breaks[1] = tie_break_goal_difference;
    tie_breaks[2] = tie_break_goals_for;
    tie_breaks[3] = 0;
    stage_count = 2;
    // Only grows the list, so stages already there survive; create_group writes by index and needs
    // both entries to exist.
    if (stages.size() < 2) stages.resize(2);
    return take_calendar();
}

bool POR_SECOND_B::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage < -1 || stage > 1) return false;
    return notation_schedule(schedule, season_year, "Su pm []", group_rows, 38,
                             round_codes[static_cast<std::size_t>(stage + 1)]);
}

int POR_SECOND_B::set_teams()
{
    const std::array<std::int32_t, 3> divisions = portuguese_third_level_groups();
    const std::vector<std::int32_t> ids = group_division_clubs(id(), divisions[0], group_total, true);
    // A short North group fails the whole setup with 0, whereas a short Central or South group
    // only leaves its stage unbuilt.
    if (static_cast<int>(ids.size()) < group_total) {
        debug_text("Portuguese third level: %d clubs for the North group", static_cast<int>(ids.size()));
        REPORT_ERROR();
        return 0;
    }
    return take_clubs(ids, group_total);
}

bool POR_SECOND_B::create_group(int i)
{
    if (i < 0 || i > 1) return false;
    COMP_SCHEDULE schedule;
    if (!create_schedule(i, schedule)) return false;
    const std::vector<std::int32_t> ids =
        group_division_clubs(id(), portuguese_third_level_groups()[static_cast<std::size_t>(i + 1)], group_total, false);
    if (static_cast<int>(ids.size()) < group_total) {
        debug_text("Portuguese third level: %d clubs for group %d, which is not played", static_cast<int>(ids.size()), i);
        REPORT_ERROR();
        return false;
    }
    stages[static_cast<std::size_t>(i)] =
        make_group_stage(*this, i, round_codes[static_cast<std::size_t>(i + 1)], ids, schedule.match_days);
    // Set only once the stage is stored, so a failed build leaves the previous value.
    last_stage = i;
    return true;
}

std::array<LEAGUE*, 3> POR_SECOND_B::groups() const
{
    // The league object is itself the North table, hence the cast from this const method.
    return {const_cast<POR_SECOND_B*>(this), league_stage(0), league_stage(1)};
}

LEAGUE* POR_SECOND_B::group_of(const CLUB& club) const
{
    const std::array<std::int32_t, 3> divisions = portuguese_third_level_groups();
    const std::array<LEAGUE*, 3> tables = groups();
    // The sign test keeps a negative division id from matching a club whose other_division is
    // negative too.
    for (std::size_t g = 0; g < divisions.size(); ++g)
        if (divisions[g] >= 0 && club.other_division == divisions[g]) return tables[g];
    return nullptr;
}

void POR_SECOND_B::rank_teams()
{
    const std::array<LEAGUE*, 3> tables = groups();
    rank_groups(stats, tables, 3);
}

void POR_SECOND_B::record_team_outcome(CLUB* team, int stage, std::uint8_t position, std::uint8_t best,
                                       std::uint8_t worst)
{
    if (stage >= 2) {
        set_team_outcome_codes(team, position, best, worst);
        return;
    }
    // Interleaves the three groups over 60 places: a group's 1st counts as 1, its 2nd as 4 and its
    // 20th as 58.
    const auto block = [](std::uint8_t c) { return static_cast<std::uint8_t>(3 * c - 2); };
    set_team_outcome_codes(team, block(position), block(best), block(worst));
}

void POR_SECOND_B::get_team_list(std::vector<std::int32_t>& teams)
{
    teams.clear();
    for (const LEAGUE* group : groups())
        if (group)
            for (const LEAGUE_TABLE_ROW& row : group->table.rows) teams.push_back(+row.team);
}

void POR_SECOND_B::start_new_season()
{
    // The old groups go first; if the renewal then fails, the method returns without building new
    // ones.
    drop_stages();
    if (!renew_season()) return;
    for (int i = 0; i < 2; ++i)
        if (!create_group(i)) break;
    rank_teams();
    if (record) service<MATCH_DAY_CALLS>().replace_retired_officials(*record);
}
