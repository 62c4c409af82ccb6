// The knock-out play-off of a league: its round rows and the stage built from the final table.
#include "code/comp/leagues/league_playoff.h"

#include <vector>

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/cup.h"
#include "code/comp/cup_stage.h"
#include "code/comp/fix_man.h"
#include "code/comp/league.h"
#include "code/comp/leagues/league_tools.h"

// Converts compact play-off rounds into cup rounds, builds a knock-out stage from a league's clubs
// and settles deciders between neighbouring table rows. build_playoff_stage turns table places
// into club ids and hands them to build_playoff_stage_of, which asks the league for the stage's
// rounds, stores the new stage in league.stages and schedules its first round. The clubs are read
// from the table's present order, so the table must be final by then. The play-off fate marks rows
// with an open decider: place_decider_winner clears it and deciders_open looks for what is left.
void fill_playoff_rounds(std::span<CUP_ROUND> table, std::span<const PLAYOFF_ROUND> rounds, std::int16_t season_year)
{
    // The shorter span ends the loop; table rows past the last round keep their content.
    for (std::size_t r = 0; r < rounds.size() && r < table.size(); ++r) {
        // A play-off round is a knock-out round whose dates are written in the season's second year.
        const PLAYOFF_ROUND& p = rounds[r];
        const ROUND_LAYOUT layout = {.draw_day = p.draw_day, .draw_month = p.draw_month, .draw_offset = 1,
                                     .draw_weekday = p.draw_weekday, .match_day = p.match_day,
                                     .match_month = p.match_month, .match_offset = 1, .match_weekday = p.match_weekday,
                                     .part_of_day = p.part_of_day, .round_code = p.round_code, .teams = p.teams,
                                     .ties = p.ties, .new_entrants = p.entering, .first_new_entrant = p.first_entering,
                                     .legs = p.legs, .draw_flags = p.draw_flags, .rule_word = p.rule_word,
                                     .last_byte = p.last_byte, .venue = p.venue};
        table[r] = make_round(layout, static_cast<int>(r), season_year);
    }
}

bool build_playoff_stage(LEAGUE& league, std::span<const int> places, int index, std::uint8_t importance)
{
    std::vector<std::int32_t> clubs;
    for (const int place : places) {
        // Places count from 1 and rows from 0, so place 3 reads row 2. One place out of range ends
        // the build before a stage exists.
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
    // A failure here leaves the league's stages as they were.
    if (!league.create_schedule(index, schedule) || schedule.rounds.empty()) {
        debug_text("competition %d: no rounds for stage %d", static_cast<int>(league.id()), index);
        REPORT_ERROR();
        return false;
    }
    auto stage = std::make_unique<CUP_STAGE>(league, clubs, league.record, schedule.rounds, league.season_year,
                                             static_cast<std::int8_t>(index), std::uint8_t{1}, schedule.round_code,
                                             importance, 0, 0, 0, nullptr);
    // The unique_ptr is moved into the league below, so the plain pointer is kept for the
    // scheduling call.
    CUP_STAGE* raw = stage.get();
    if (league.stages.size() <= static_cast<std::size_t>(index)) league.stages.resize(static_cast<std::size_t>(index) + 1);
    league.stages[static_cast<std::size_t>(index)] = std::move(stage);
    // Only ever raised here, so rebuilding an earlier stage does not hide a later one from
    // stage_at.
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
    // The bounds check lets the caller ask for row + 1 even when the winner is last in the table.
    const auto opponent = [&](std::size_t other) {
        if (other >= table.size()) return false;
        const std::int32_t t = table[other].team;
        if (fixture) return t == fixture->home_id || t == fixture->away_id;
        return table[other].fate == fate_play_off && table[other].overall.points == table[row].overall.points;
    };
    std::size_t upper = row;
    // The row above is tried first, as only then must rows change places. A winner in row 2 with
    // its opponent in row 1 is swapped up and upper becomes 1; with the opponent in row 3 nothing
    // moves and upper stays 2.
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
