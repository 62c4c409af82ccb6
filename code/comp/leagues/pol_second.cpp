// The Polish second division: settings, calendar, clubs and the play-off with the first division.
#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/cup_entrant.h"
#include "code/comp/cup_round.h"
#include "code/comp/leagues/league_playoff.h"
#include "code/comp/leagues/poland.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"

namespace {

// Ends the Polish second division's season with a play-off against the first division and writes
// the results back as fates. next_stage gathers two clubs from each side and opens the tie as
// stage 0; second_division_staff_records then updates whichever table holds the club. Both reach
// the upper clubs through this lookup of the first division's stage 1. It gives null when that
// league is not played or has not opened the stage, so its callers test the result.
LEAGUE* second_phase_of_first()
{
    LEAGUE* first = played_league(POLISH_FIRST_DIVISION);
    return first && first->last_stage >= 1 ? first->league_stage(1) : nullptr;
}

}  // namespace

POL_SECOND::POL_SECOND(const DIVISION_ROW& row, std::int16_t year, CLUB_COMP* competition) : TABLE_LEAGUE(row)
{
    open_season(year, competition);
}

void POL_SECOND::next_stage()
{
    if (!stage_left_to_open()) return;
    LEAGUE* first = played_league(POLISH_FIRST_DIVISION);
    LEAGUE* phase = second_phase_of_first();
    // The play-off waits for the first division's second phase to finish.
    if (first && first->stage_count > 1 && (!phase || !phase->is_completed(0, 1))) return;
    if (phase) phase->settle_positions();
    // Own clubs take slots 0 and 2 and the upper ones 1 and 3, each in table order: own A and B
    // with upper X and Y give A, X, B, Y.
    std::int32_t entrants[4] = {-1, -1, -1, -1};
    int own = 0, upper = 0;
    for (const LEAGUE_TABLE_ROW& row : table.rows)
        if (row.fate == fate_play_off && own < 2) entrants[2 * own++] = row.team;
    if (phase)
        for (const LEAGUE_TABLE_ROW& row : phase->table.rows)
            if (row.fate == fate_relegation_play_off && upper < 2) entrants[2 * upper++ + 1] = row.team;
    if (own == 2 && upper == 2 && build_playoff_stage_of(*this, entrants, 0)) return;
    // No play-off: the season closes on table order (reported once).
    debug_text("Polish second division: no play-off this season; the tables stand");
    REPORT_ERROR();
    stage_count = 0;
    // Clubs left on a play-off fate here would wait for a match that is not played, so both tables
    // put them back to safe.
    for (LEAGUE* league : {static_cast<LEAGUE*>(this), phase})
        if (league)
            for (LEAGUE_TABLE_ROW& row : league->table.rows)
                if (row.fate == fate_play_off || row.fate == fate_relegation_play_off) row.fate = fate_safe;
}

namespace {

FATE_TEXT second_division_fate_text(const TABLE_LEAGUE&, const FATE_ASK& ask)
{
    if (ask.full_text) return FATE_TEXT::standard();
    // An absent division has index -1, so the index is tested first; otherwise a value of -1 would
    // match it.
    const bool first_division = POLISH_FIRST_DIVISION >= 0 && ask.value == POLISH_FIRST_DIVISION;
    if (ask.stage == 0 && ask.fate == entrant_winner) return FATE_TEXT::club(playoff_winner_headline(first_division));
    if (first_division) return FATE_TEXT::club("{}<%s - Team Name(e.g.Falkirk)>{} relegated");
    return FATE_TEXT::standard();
}

int second_division_staff_records(TABLE_LEAGUE& league, CLUB* team, int fate, int stage, std::uint8_t* addressee,
                                  const FIXTURE* fixture, MATCH_STATS_BLOCK* match_stats)
{
    // The qualified call runs LEAGUE's own version directly, without virtual dispatch.
    if (stage != 0) return league.LEAGUE::update_staff_records(team, fate, stage, addressee, fixture, match_stats);
    if (!team) return 0;
    const bool won = fate == entrant_winner;
    // The same result means different things in the two tables. When a second-division club wins,
    // it is promoted here and its opponent, found in the phase table below, is relegated; when it
    // loses, both become safe. The return value is the id of the division whose row changed, or 0
    // when neither table has the club.
    if (LEAGUE_TABLE_ROW* row = league.find_table_row(team->id)) {
        row->fate = won ? fate_promoted : fate_safe;
        return league.id();
    }
    LEAGUE* phase = second_phase_of_first();
    LEAGUE_TABLE_ROW* row = phase ? phase->find_table_row(team->id) : nullptr;
    if (!row) return 0;
    row->fate = won ? fate_safe : fate_relegated;
    return phase->id();
}

}  // namespace

// The play-off with the first division: its winner goes up or stays up, its loser stays down or is relegated.
const FATE_RULES polish_second_division_fates = {.staff_records = second_division_staff_records,
                                                 .text = second_division_fate_text};
