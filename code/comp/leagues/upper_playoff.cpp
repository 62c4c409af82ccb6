// The play-off of a first division against the division above it.
#include "code/comp/leagues/upper_playoff.h"

#include <memory>
#include <vector>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/cup_stage.h"
#include "code/comp/leagues/league_tools.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/services/club_records.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"

namespace {

// Joins a division to its parent by one extra knockout tie. next_stage waits for the parent
// league, settles that league's table, then has create_play_off pick one club from each table by
// the fate in its row and start stage 0. The functions in upper_playoff_fates take the result from
// there: the staff records write the new fates back into the two tables, while the text and
// outcome functions tell an upper club from an own one. The fates are the shared state, so both
// tables must be settled before the clubs are picked.
constexpr std::int16_t playoff_round_code = 160;

// The club of the last row of the table with the fate, -1 none.
std::int32_t last_with_fate(const LEAGUE& league, std::uint8_t fate)
{
    // The loop runs on after a match, so if rows 3 and 4 both have the fate, the club of row 4 is
    // returned.
    std::int32_t found = -1;
    for (const LEAGUE_TABLE_ROW& row : league.table.rows)
        if (row.fate == fate) found = row.team;
    return found;
}

}  // namespace

LEAGUE* UPPER_PLAYOFF_DIVISION::upper_league() const
{
    return played_league(parent_id);
}

bool UPPER_PLAYOFF_DIVISION::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage != 0) return TABLE_LEAGUE::create_schedule(stage, schedule);
    return one_round_schedule(schedule, playoff_rules_.round, 0, season_year);
}

void UPPER_PLAYOFF_DIVISION::next_stage()
{
    if (!stage_left_to_open()) return;
    LEAGUE* upper = upper_league();
    if (upper) {
        // Nothing has been changed yet at this return, last_stage included, so the same call can
        // be repeated until the upper table is complete.
        if (!upper->is_completed(0, 1)) return;  // asked again tomorrow
        upper->settle_positions();
    }
    // The stage counts as opened before the tie is built: last_stage goes from -1 to 0 even if
    // create_play_off finds no pair, and a later call does not try again.
    const int was = last_stage;
    ++last_stage;
    if (was == -1) create_play_off();
}

void UPPER_PLAYOFF_DIVISION::create_play_off()
{
    const std::int32_t own = last_with_fate(*this, fate_play_off);
    if (own < 0) {
        debug_text("competition %d: no club in its play-off place", static_cast<int>(id()));
        REPORT_ERROR();
        return;
    }
    const LEAGUE* upper = upper_league();
    // An unplayed upper division and an upper table without a play-off club both end as -1 and
    // take the same quiet exit.
    const std::int32_t above = upper ? last_with_fate(*upper, fate_relegation_play_off) : -1;
    if (above < 0) return;
    COMP_SCHEDULE schedule;
    if (!create_schedule(0, schedule) || schedule.rounds.empty()) {
        REPORT_ERROR();
        return;
    }
    const std::int32_t clubs[2] = {own, above};
    plan_stages(1);
    start_knockout_stage(0, clubs, schedule.rounds, schedule.round_code);
}

namespace {

int upper_playoff_staff_records(TABLE_LEAGUE& league, CLUB* team, int fate, int stage, std::uint8_t* addressee_kind,
                                const FIXTURE* fixture, MATCH_STATS_BLOCK* match_stats)
{
    (void)addressee_kind;
    (void)fixture;
    (void)match_stats;
    if (!team) return 0;
    const CLUB_RECORD_CALLS& records = service<CLUB_RECORD_CALLS>();
    if (stage == -1) {
        switch (fate) {
        case fate_promoted: records.add_promotion(*team, league.record, 100); break;
        case fate_play_off:
            service<STAFF_RECORD_SERVICES>().add_qualification(*team, league.id(), 0, playoff_round_code, 40);
            break;
        case fate_relegated: records.add_relegation(*team, league.record); break;
        case fate_champion: records.add_league_champions(*team, league.record); break;
        default: break;
        }
        return 0;
    }
    if (stage != 0) return 0;
    // The side is told by the club's present division, so the result has to be handled before the
    // season change moves the club.
    if (team->division == league.id()) {
        LEAGUE_TABLE_ROW* row = league.find_table_row(team->id);
        if (!row) return 0;
        if (fate == 1) {
            records.add_promotion(*team, league.record, 50);
            row->fate = fate_promoted;
        } else {
            // The row still held the play-off fate; leaving it there would let last_with_fate find
            // this club again.
            row->fate = fate_safe;
        }
        return league.id();
    }
    // The cast holds because the league's row names upper_playoff_fates; such a row must make an
    // UPPER_PLAYOFF_DIVISION.
    LEAGUE* upper = static_cast<const UPPER_PLAYOFF_DIVISION&>(league).upper_league();
    LEAGUE_TABLE_ROW* row = upper ? upper->find_table_row(team->id) : nullptr;
    if (!row) return 0;
    if (fate == 1) {
        row->fate = fate_safe;
    } else {
        records.add_relegation(*team, upper->record);
        row->fate = fate_relegated;
    }
    return upper->id();
}

FATE_TEXT upper_playoff_text(const TABLE_LEAGUE& league, const FATE_ASK& ask)
{
    // The full text is the competition's own (the deciding match's); the play-off's headlines are the division's.
    if (ask.full_text || !database_tables().clubs.get(ask.team)) return FATE_TEXT::standard();
    const bool upper_club = ask.stage == 0 && league.parent_id >= 0 && ask.value == league.parent_id;
    if (ask.fate == 1 && ask.stage == 0) return FATE_TEXT::club(playoff_winner_headline(upper_club));
    // Winners of both sides have returned above, so this is the upper club that lost; an own club
    // that lost gets the standard text.
    if (upper_club) return FATE_TEXT::club("{}<%s - Team Name(e.g.Falkirk)>{} relegated");
    return FATE_TEXT::standard();
}

void upper_playoff_outcome(TABLE_LEAGUE& league, CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                           std::uint8_t worst)
{
    if (!team) return;
    const auto& division = static_cast<const UPPER_PLAYOFF_DIVISION&>(league);
    const UPPER_PLAYOFF_RULES& rules = division.playoff_rules();
    if (stage == -1) {
        const std::uint8_t p = rules.playoff_place;
        // With a play-off place of 3, a best of 3 becomes 2 and a worst of 3 becomes 4, while an
        // expected 3 stays. The place must be at least 1 for the subtraction to hold.
        if (best == p) best = static_cast<std::uint8_t>(p - 1);
        if (worst == p) worst = static_cast<std::uint8_t>(p + 1);
        league.set_team_outcome_codes(team, expected, best, worst);
        return;
    }
    if (stage != 0) {
        league.set_team_outcome_codes(team, expected, best, worst);
        return;
    }
    if (team->division == league.id()) {
        // The tie's codes 1 and 2 become 2 and 4 for a club of this division.
        league.set_team_outcome_codes(team, static_cast<std::uint8_t>(2 * expected), static_cast<std::uint8_t>(2 * best),
                                     static_cast<std::uint8_t>(2 * worst));
        return;
    }
    LEAGUE* upper = division.upper_league();
    if (!upper) return;
    // Codes other than 1 and 2 pass unchanged. The result goes to the upper league's object, where
    // the club has its row.
    const auto place = [&rules](std::uint8_t c) -> std::uint8_t {
        return c == 1 ? rules.upper_winner_code : c == 2 ? rules.upper_loser_code : c;
    };
    upper->set_team_outcome_codes(team, place(expected), place(best), place(worst));
}

}  // namespace

const FATE_RULES upper_playoff_fates = {.staff_records = upper_playoff_staff_records,
                                        .text = upper_playoff_text,
                                        .outcome = upper_playoff_outcome};

UPPER_PLAYOFF_DIVISION::UPPER_PLAYOFF_DIVISION(const DIVISION_ROW& row, const UPPER_PLAYOFF_RULES& rules,
                                               std::int16_t season_year, CLUB_COMP* record)
    : TABLE_LEAGUE(row), playoff_rules_(rules)
{
    // Called in the body, after playoff_rules_ is bound, so any virtual call it makes reaches this
    // class's overrides with the rules in place. The rules are held by reference and must outlive
    // the division.
    open_season(season_year, record);
}

// The row's settings and calendar (no calendar reads the stage plan), then one stage place for the play-off.
int UPPER_PLAYOFF_DIVISION::setup_rules()
{
    const int made = TABLE_LEAGUE::setup_rules();
    plan_stages(1);
    return made;
}
