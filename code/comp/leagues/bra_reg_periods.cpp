// The Brazilian state championships with two periods: every result also goes to its period's table, the
// two period winners meet in a final, and a club that wins both periods is champion without one.
#include <memory>

#include "base/report.h"
#include "code/comp/club_strength.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/cup_stage.h"
#include "code/comp/fix_man.h"
#include "code/comp/league_stage.h"
#include "code/comp/leagues/brazil.h"
#include "code/comp/leagues/league_tools.h"
#include "code/database/records/database_tables.h"
#include "code/services/finance.h"
#include "code/services/service_slot.h"

namespace {

constexpr int period_days = 11;

CLUB* bra_reg_periods_club_at(std::int32_t id) { return database_tables().clubs.get(id); }

}  // namespace

BRA_PERIOD_LEAGUE::BRA_PERIOD_LEAGUE(const DIVISION_ROW& row, std::int16_t year, CLUB_COMP* competition)
    : BRA_STATE_LEAGUE(row, year, competition)
{
}

int BRA_PERIOD_LEAGUE::process_fixture(FIXTURE& fixture, MATCH_STATS_BLOCK* match_stats)
{
    LEAGUE::process_fixture(fixture, match_stats);
    if (fixture.stage_index != -1) return 1;
    const int period = fixture.round_key >= period_days ? 1 : 0;
    // Both period tables before a second-period result; a table that cannot be made stops the building.
    while (last_stage < period)
        if (!create_period_stage(last_stage + 1)) break;
    LEAGUE* table_of_period = last_stage >= period ? league_stage(period) : nullptr;
    if (!table_of_period) return 1;
    fixture.stage_index = static_cast<std::int8_t>(period);
    COMP_STATS* kept = stats;
    stats = nullptr;
    table_of_period->process_fixture(fixture, match_stats);
    stats = kept;
    fixture.stage_index = -1;
    return 1;
}

bool BRA_PERIOD_LEAGUE::create_period_stage(int period)
{
    if (period < 0 || period > 1 || stages.size() < 3) {
        REPORT_ERROR();
        return false;
    }
    std::vector<std::int32_t> clubs;
    for (const LEAGUE_TABLE_ROW& row : table.rows) clubs.push_back(+row.team);
    LEAGUE_STAGE_SETTINGS s =
        group_stage_settings(*this, static_cast<int>(clubs.size()), 1, period, static_cast<std::int16_t>(1081 + period), 2);
    s.counts[0] = 1;
    s.importance = 0;
    s.league_flags = 8;
    s.games_per_team = period_days;
    stages[static_cast<std::size_t>(period)] =
        std::make_unique<LEAGUE_STAGE>(*this, s, clubs, std::span<const LEAGUE_MATCH_DAY>{});
    last_stage = period;
    return true;
}

void BRA_PERIOD_LEAGUE::next_stage()
{
    if (last_stage >= stage_count - 1) {
        debug_text("%s: asked for a stage after its last", row().stem);
        REPORT_ERROR();
        return;
    }
    // Both period tables exist by the time the season table is complete, unless one could not be made.
    if (last_stage < 1 || !create_final_stage()) give_up_stages();
}

bool BRA_PERIOD_LEAGUE::create_final_stage()
{
    std::int32_t leaders[2];
    if (!stage_leaders(*this, 0, 1, leaders)) return false;
    const std::int32_t a = leaders[0];
    const std::int32_t b = leaders[1];
    if (a == b) {
        stage_count = 2;
        for (LEAGUE* t : {league_stage(0), league_stage(1), static_cast<LEAGUE*>(this)})
            if (LEAGUE_TABLE_ROW* row = t->find_table_row(a)) row->fate = fate_champion;
        return true;
    }
    const std::int32_t clubs[2] = {a, b};
    const std::int8_t seeds[2] = {0, 1};
    return open_knockout_stage(*this, 2, clubs, 20, 0, seeds);
}

void BRA_PERIOD_LEAGUE::record_winners()
{
    if (last_stage == 2) {
        TABLE_LEAGUE::record_winners();
        return;
    }
    // A double winner: the season table's first three, and the final's prizes to its first two.
    const LEAGUE* first = league_stage(0);
    const LEAGUE* second = league_stage(1);
    if (!first || !second || first->table.empty() || second->table.empty() ||
        first->table[0].team != second->table[0].team)
        return;
    LEAGUE::record_winners();
    const FINANCE_SERVICES& finances = service<FINANCE_SERVICES>();
    for (std::size_t place = 0; place < 2 && place < table.size(); ++place) {
        CLUB* club = bra_reg_periods_club_at(table[place].team);
        if (!club) continue;
        const std::int32_t amount = place == 0 ? row().winner_prize : row().loser_prize;
        finances.add_prize_money(*club, amount);
        add_prize_money_news(club, amount, static_cast<int>(place) + 1, 0, nullptr, -2);
    }
}
