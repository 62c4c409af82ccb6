// The knock-out play-off of a league: its round rows and the stage built from the final table.
#include "code/comp/leagues/league_playoff.h"

#include <vector>

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/cup.h"
#include "code/comp/cup_stage.h"
#include "code/comp/fix_man.h"
#include "code/comp/league.h"

void fill_playoff_rounds(std::span<CUP_ROUND> table, std::span<const PLAYOFF_ROUND> rounds, std::int16_t season_year)
{
    for (std::size_t r = 0; r < rounds.size() && r < table.size(); ++r) {
        const PLAYOFF_ROUND& p = rounds[r];
        const int row = static_cast<int>(r);
        CUP_ROUND& out = table[r];
        out = CUP_ROUND{};
        set_round_draw_date(table, row, p.draw_day, p.draw_month - 1, 1, p.draw_weekday, season_year);
        set_round_match_date(table, row, p.match_day, p.match_month - 1, 1, p.match_weekday, p.part_of_day, season_year,
                             p.venue);
        out.round_code = p.round_code;
        out.round_key = static_cast<std::int16_t>(r);
        out.draw_flags = 0;
        out.first_match_rules = p.draw_flags;
        out.second_match_rules = p.rule_word;
        out.third_match_rules = 0;
        out.fixture_kind = 5;
        out.team_count = p.teams;
        out.tie_count = p.ties;
        out.new_entrant_count = p.entering;
        out.first_new_entrant = p.first_entering;
        out.replays_allowed = 0;
        out.legs = p.legs;
        out.days_to_replay = static_cast<std::uint8_t>(p.last_byte);
        for (CUP_TV_SLOT& slot : out.tv_slots) slot = CUP_TV_SLOT{0, -1, -1, -1};
        out.loser_place = 0;
        out.appearance_money = 0;
        out.winner_prize = 0;
        out.loser_prize = 0;
    }
}

bool build_playoff_stage(LEAGUE& league, std::span<const int> places, int index, std::uint8_t importance)
{
    std::vector<std::int32_t> clubs;
    for (const int place : places) {
        if (place < 1 || static_cast<std::size_t>(place) > league.table.size()) {
            debug_text("competition %d: no club in place %d for its play-off", static_cast<int>(league.id()), place);
            REPORT_ERROR();
            return false;
        }
        clubs.push_back(+league.table[static_cast<std::size_t>(place - 1)].team);
    }
    return build_playoff_stage_of(league, clubs, index, importance);
}

bool build_playoff_stage_of(LEAGUE& league, std::span<const std::int32_t> clubs, int index, std::uint8_t importance)
{
    COMP_SCHEDULE schedule;
    if (!league.create_schedule(index, schedule) || schedule.rounds.empty()) {
        debug_text("competition %d: no rounds for stage %d", static_cast<int>(league.id()), index);
        REPORT_ERROR();
        return false;
    }
    auto stage = std::make_unique<CUP_STAGE>(league, clubs, league.record, schedule.rounds, league.season_year,
                                             static_cast<std::int8_t>(index), std::uint8_t{1}, schedule.round_code,
                                             importance, 0, 0, 0, nullptr);
    CUP_STAGE* raw = stage.get();
    if (league.stages.size() <= static_cast<std::size_t>(index)) league.stages.resize(static_cast<std::size_t>(index) + 1);
    league.stages[static_cast<std::size_t>(index)] = std::move(stage);
    if (league.last_stage < index) league.last_stage = index;
    raw->schedule_round(0);
    return true;
}

bool place_decider_winner(LEAGUE& league, std::int32_t winner, const FIXTURE* fixture)
{
    const int r = league.find_row_index(winner);
    if (r < 0) return false;
    LEAGUE_TABLE& table = league.table;
    const std::size_t row = static_cast<std::size_t>(r);
    const auto opponent = [&](std::size_t other) {
        if (other >= table.size()) return false;
        const std::int32_t t = table[other].team;
        if (fixture) return t == fixture->home_id || t == fixture->away_id;
        return table[other].fate == fate_play_off && table[other].overall.points == table[row].overall.points;
    };
    std::size_t upper = row;
    if (row > 0 && opponent(row - 1)) {
        std::swap(table.rows[row - 1], table.rows[row]);
        upper = row - 1;
    } else if (!opponent(row + 1)) {
        return false;
    }
    for (std::size_t k = upper; k <= upper + 1; ++k) {
        table[k].head_to_head_score = static_cast<std::uint8_t>(k);
        table[k].fate = fate_open;
    }
    return true;
}

bool deciders_open(const LEAGUE& league)
{
    for (const LEAGUE_TABLE_ROW& row : league.table.rows)
        if (row.fate == fate_play_off) return true;
    return false;
}
