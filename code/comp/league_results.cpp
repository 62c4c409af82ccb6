// A played league fixture: the result is added to both teams' totals and head-to-head records and to the
// competition's statistics. The table is not sorted here; the evening's daily update settles it.
#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_stats.h"
#include "code/comp/fix_man.h"
#include "code/comp/league.h"
#include "code/database/game_state.h"

// Either counts the fixture in this object's own table or, in a top-level league that receives a
// stage's fixture, hands it to that stage. Returns 1 once a result is counted and 0 when the
// fixture belongs elsewhere.
int LEAGUE::process_fixture(FIXTURE& fixture, MATCH_STATS_BLOCK* match_stats)
{
    last_result_date = game_state().today;
    const std::int8_t fixture_stage = fixture.stage_index;
    if (stage_index != -1 || fixture_stage == -1) {
        // A stage accepts only its own fixtures, while a table with stage_index -2 counts fixtures
        // of any stage.
        if (fixture_stage != stage_index && stage_index != -2) return 0;
        std::int16_t home_points = 0;
        std::int16_t away_points = 0;
        apply_result(fixture, table, team_count, 1, &home_points, &away_points);
        // Statistics belong to the competition registered under the id, so a stage writes to that
        // object and not to itself. A table with index -2 leaves them alone.
        if (stage_index != -2 && match_stats) {
            COMP* top = get_comp_object(id());
            if (top && top->stats) top->stats->record_match(&fixture, match_stats, home_points, away_points);
        }
        return 1;
    }
    // The stage number comes from the fixture, so it is checked against last_stage, the size of
    // the vector and an empty slot before it is used.
    if (fixture_stage >= 0 && fixture_stage <= last_stage && static_cast<std::size_t>(fixture_stage) < stages.size() &&
        stages[static_cast<std::size_t>(fixture_stage)])
        return stages[static_cast<std::size_t>(fixture_stage)]->process_fixture(fixture, match_stats);
    debug_text("LEAGUE::process_fixture: competition %d has no stage %d", static_cast<int>(id()), fixture_stage);
    REPORT_ERROR();
    REPORT_ERROR();
    return 0;
}

// Tries normal time first, then extra time if bit 2 is set, then the shoot-out if bit 1 or 32 is
// set. A shoot-out winner earns only the draw points and the loser none: 1-1 and 4-2 on penalties,
// with 1 point for a draw, gives 1 and 0. A match that nothing separates gives the draw points.
std::uint8_t LEAGUE::points_for_result(std::int32_t team, const FIXTURE& fixture, const LEAGUE& counted)
{
    const std::uint8_t win = counted.win_points, draw = counted.draw_points;
    const std::int16_t rules = counted.points_rules;
    const int h = fixture.home_goals;
    const int a = fixture.away_goals;
    if (h != a) {
        const bool won = (team == fixture.home_id && h > a) || (team == fixture.away_id && a > h);
        return won ? win : 0;
    }
    const int eh = fixture.home_goals_extra;
    const int ea = fixture.away_goals_extra;
    if ((rules & 2) && eh != ea) {
        const bool won = (team == fixture.home_id && eh > ea) || (team == fixture.away_id && ea > eh);
        return won ? win : 0;
    }
    const int ph = fixture.home_shootout;
    const int pa = fixture.away_shootout;
    if ((rules & (1 | 32)) && ph != pa) {
        const bool won = (team == fixture.home_id && ph > pa) || (team == fixture.away_id && pa > ph);
        return won ? draw : 0;
    }
    return draw;
}

// Updates the home half of the home team's row and the away half of the away team's, then rebuilds
// the overall totals and the head-to-head entries. A nonzero final_flag also writes extra-time and
// shoot-out outcomes into the fixture. Either points pointer may be null.
void LEAGUE::apply_result(FIXTURE& fixture, LEAGUE_TABLE& rows, int count, int final_flag, std::int16_t* home_points,
                          std::int16_t* away_points)
{
    // The competition registered under this id decides how a result scores (a concrete league may replace the
    // rule); the points and the extra-time and shoot-out rules it scores with are this table's own.
    LEAGUE* rule = this;
    if (COMP* registered = get_comp_object(id()); registered && registered->kind == comp_kind_league)
        rule = static_cast<LEAGUE*>(registered);

    const int home_index = find_row_index(fixture.home_id, &rows);
    const int away_index = find_row_index(fixture.away_id, &rows);
    // A team not found, or found beyond count, becomes null and is skipped, while its opponent's
    // result still counts.
    LEAGUE_TABLE_ROW* home = home_index >= 0 && home_index < count ? &rows[static_cast<std::size_t>(home_index)] : nullptr;
    LEAGUE_TABLE_ROW* away = away_index >= 0 && away_index < count ? &rows[static_cast<std::size_t>(away_index)] : nullptr;

    const int h = fixture.home_goals;
    const int a = fixture.away_goals;
    // Once extra time is played, its score replaces the normal one in the goal totals and is not
    // added to it: 1-1 followed by an extra-time score of 2-1 counts as 2 and 1.
    const bool extra = fixture.home_goals_extra != unplayed_goals;
    const int goals_home = extra ? fixture.home_goals_extra : h;
    const int goals_away = extra ? fixture.away_goals_extra : a;
    if (home) {
        ++home->home.played;
        home->home.goals_for = static_cast<std::int16_t>(home->home.goals_for + goals_home);
        home->home.goals_against = static_cast<std::int16_t>(home->home.goals_against + goals_away);
    }
    if (away) {
        ++away->away.played;
        away->away.goals_for = static_cast<std::int16_t>(away->away.goals_for + goals_away);
        away->away.goals_against = static_cast<std::int16_t>(away->away.goals_against + goals_home);
    }

    const auto home_wins = [&] {
        if (home) {
            ++home->home.won;
            home->home.points = static_cast<std::int16_t>(home->home.points + rule->points_for_result(fixture.home_id, fixture, *this));
        }
        if (away) ++away->away.lost;
    };
    const auto away_wins = [&] {
        if (home) ++home->home.lost;
        if (away) {
            ++away->away.won;
            away->away.points = static_cast<std::int16_t>(away->away.points + rule->points_for_result(fixture.away_id, fixture, *this));
        }
    };
    // The fixture's rules choose the won, drawn and lost columns, while points_for_result reads
    // the table's points_rules. Both need bit 2 for an extra-time win to bring win points as well
    // as a win.
    const std::int16_t rules = fixture.result_rules;
    if (h > a) {
        home_wins();
    } else if (a > h) {
        away_wins();
    } else if ((rules & 2) && fixture.home_goals_extra != fixture.away_goals_extra) {
        if (fixture.home_goals_extra > fixture.away_goals_extra) {
            home_wins();
            if (final_flag) fixture.home_outcome = 3;
        } else {
            away_wins();
            if (final_flag) fixture.away_outcome = 3;
        }
    } else if ((rules & (32 | 1)) && fixture.home_shootout != fixture.away_shootout) {
        // A shoot-out win is booked as a draw for the winner and a defeat for the loser, in line
        // with the points. Bit 32 takes precedence over bit 1 for the outcome code.
        const std::int8_t outcome = (rules & 32) ? 5 : 4;
        if (fixture.home_shootout > fixture.away_shootout) {
            if (home) {
                ++home->home.drawn;
                home->home.points = static_cast<std::int16_t>(home->home.points + rule->points_for_result(fixture.home_id, fixture, *this));
            }
            if (away) ++away->away.lost;
            if (final_flag) fixture.home_outcome = outcome;
        } else {
            if (away) {
                ++away->away.drawn;
                away->away.points = static_cast<std::int16_t>(away->away.points + rule->points_for_result(fixture.away_id, fixture, *this));
            }
            if (home) ++home->home.lost;
            if (final_flag) fixture.away_outcome = outcome;
        }
    } else if (!(rules & (32 | 1))) {
        if (home) {
            ++home->home.drawn;
            home->home.points = static_cast<std::int16_t>(home->home.points + draw_points);
        }
        if (away) {
            ++away->away.drawn;
            away->away.points = static_cast<std::int16_t>(away->away.points + draw_points);
        }
    }

    // The overall totals are derived from the two halves, so a result must be added to a half and
    // not to overall, where the next rebuild would lose it.
    if (home) add_totals(home->overall, home->home, home->away);
    if (away) add_totals(away->overall, away->home, away->away);
    // These are the teams' overall points after the match, not the points won in it; a team
    // without a row reports 0.
    if (home_points) *home_points = home ? home->overall.points : 0;
    if (away_points) *away_points = away ? away->overall.points : 0;

    // The first row shows whether this table keeps head-to-head records. They use the normal-time
    // goals, so a 1-1 match won in extra time is entered as a draw for both teams.
    if (!rows.empty() && rows.head_to_head_of(rows[0])) {
        const int home_entry = home ? rows.head_to_head_index(*home, fixture.away_id) : -1;
        const int away_entry = away ? rows.head_to_head_index(*away, fixture.home_id) : -1;
        update_head_to_head(rows, home ? home_index : -1, home_entry, h, a);
        update_head_to_head(rows, away ? away_index : -1, away_entry, a, h);
    }
}

// Adds one match to a single team's entry against one opponent, so apply_result calls it once for
// each side with the goals reversed. A negative or out-of-range index means there is no entry to
// update and is ignored. Points come straight from win_points and draw_points, without
// points_for_result.
void LEAGUE::update_head_to_head(LEAGUE_TABLE& rows, int row, int entry, int goals_for, int goals_against)
{
    if (row < 0 || entry < 0 || static_cast<std::size_t>(row) >= rows.size()) return;
    auto* entries = rows.head_to_head_of(rows[static_cast<std::size_t>(row)]);
    if (!entries || static_cast<std::size_t>(entry) >= entries->size()) return;
    HEAD_TO_HEAD_ENTRY& e = (*entries)[static_cast<std::size_t>(entry)];
    ++e.played;
    if (goals_for > goals_against) {
        ++e.won;
        e.points = static_cast<std::int16_t>(e.points + win_points);
    } else if (goals_for == goals_against) {
        ++e.drawn;
        e.points = static_cast<std::int16_t>(e.points + draw_points);
    } else {
        ++e.lost;
    }
    e.goals_for = static_cast<std::int16_t>(e.goals_for + goals_for);
    e.goals_against = static_cast<std::int16_t>(e.goals_against + goals_against);
}
