// Australia's league: its row, the play-off phase and the final, the history entry, staff records, outcome
// codes and match rules.
#include "code/comp/leagues/australia.h"

#include "base/report.h"
#include "code/comp/comp_news_text.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup_entrant.h"
#include "code/comp/cup_stage.h"
#include "code/comp/fix_man.h"
#include "code/comp/league_stage.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/league_tools.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/services/club_records.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"

namespace {

// Plays a season in three steps: a 13-club table, a play-off league of its first six and a final
// between the first two of that. The shared last_stage value tells next_stage which step to build,
// moving from -1 to 0 to 1, and each step takes its clubs from the table before it. The champion
// is therefore read from the final, while the league leader is kept separately for the history.
// Texts, staff records and outcome codes all branch on the same stage numbers.
constexpr std::uint8_t australian_ruling_body = 34;

// The final: drawn on the Monday nearest 1 July, played on the Saturday nearest 7 July in the afternoon.
constexpr ROUND_LAYOUT australia_league_final_round = {1, 7, 1, 0, 7, 7, 1, 5, 1, aus_final_code, 2, 1, 2, 0, 1, 3, 0, 0, 0, 0, 12000, 5000};
// The stage number must agree with the index build_final passes to create_schedule and
// start_knockout_stage. The span covers the single round above.
constexpr KNOCKOUT_STAGE australian_final[] = {{.stage = 1, .rounds = {&australia_league_final_round, 1}, .caption_code = aus_final_code}};

// Ids are resolved to club records here; callers pass the pointer on without reading through it.
CLUB* australia_league_club_at(std::int32_t id) { return database_tables().clubs.get(id); }

// Declared early because the fate rules below take its address and the division row in turn points
// at those rules.
int league_staff_records(TABLE_LEAGUE& league, CLUB* team, int fate, int stage, std::uint8_t*, const FIXTURE*,
                         MATCH_STATS_BLOCK*);
void australia_league_league_outcome(TABLE_LEAGUE& league, CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                    std::uint8_t worst);

// The league phase's and the play-off phase's places and the final's winner.
constexpr FATE_RULES australia_league_league_fates = {.staff_records = league_staff_records, .outcome = australia_league_league_outcome};

// clang-format off
const DIVISION_ROW australia_league_rows[] = {
    // The league phase has a row for each of the 39 rounds; the Wednesday rows between the Saturdays carry the
    // rounds beyond the first 24.
    {.stem = "aus_nsl", .record = &AUSTRALIAN_NATIONAL_SOCCER_LEAGUE, .ruling_body = australian_ruling_body,
     .clubs = 13, .meetings = 3, .up = AUS_NSL::playoff_teams,
     .tie_breaks = {tie_break_goal_difference, tie_break_goals_for, tie_break_head_to_head, 0}, .substitutes = 4,
     .shortage = CLUB_SHORTAGE::fails, .league_flags = league_top_fate_6 | league_marks_safe, .merit_mode = 2,
     .planned_stages = 2, .calendar_defaults = "Sa pm []", .calendar_caption = aus_league_phase_code,
     .calendar = "5/10, 9/10 We ev, 12/10, 19/10, 23/10 We ev, 26/10, 30/10 We ev, 2/11, 6/11 We ev, 9/11, "
                 "16/11 We ev, 23/11, 27/11 We ev, 30/11, 4/12 We ev, 7/12, 11/12 We ev, 14/12, 21/12, 28/12, 4/1+1, "
                 "8/1+1 We ev, 11/1+1, 15/1+1 We ev, 18/1+1, 22/1+1 We ev, 25/1+1, 29/1+1 We ev, 1/2+1, 5/2+1 We ev, "
                 "8/2+1, 15/2+1, 19/2+1 We ev, 22/2+1, 26/2+1 We ev, 1/3+1, 5/3+1 We ev, 8/3+1, 15/3+1",
     .separate_days = false,
     .stage_calendar = "29/3+1, 5/4+1, 12/4+1, 17/4+1, 24/4+1, 1/6+1, 8/6+1, 15/6+1, 22/6+1, 29/6+1",
     .stage_caption = aus_playoff_phase_code, .knockout_stages = australian_final, .make = make_league<AUS_NSL>,
     .fates = &australia_league_league_fates},
};
// clang-format on

}  // namespace

std::span<const DIVISION_ROW> australian_divisions() { return australia_league_rows; }

// The importance is set before the season is opened. No stages are built here; they follow one at
// a time from next_stage.
AUS_NSL::AUS_NSL(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record) : TABLE_LEAGUE(row)
{
    importance = 10;
    open_season(season_year, record);
}

// Returns 0 without touching the merit mode when the division cannot supply its clubs.
int AUS_NSL::set_teams()
{
    if (take_division_clubs(team_total) == 0) return 0;
    merit_mode = 2;
    return 1;
}

// Each call builds exactly one step, chosen by the last one started. A call after the final has
// been started only reports an error.
void AUS_NSL::next_stage()
{
    if (last_stage == -1) build_playoff_phase();
    else if (last_stage == 0) build_final();
    else {
        debug_text("AUS_NSL::next_stage: every stage is built");
        REPORT_ERROR();
    }
}

void AUS_NSL::build_playoff_phase()
{
    // Advanced before anything can fail, so a refused calendar is not tried again: the next call
    // goes on to build_final, which finds no play-off stage and reports that.
    last_stage = 0;
    std::vector<std::int32_t> entrants;
    // Places count from 1, so this collects places 1 to 6 in table order.
    for (int place = 1; place <= playoff_teams; ++place) entrants.push_back(club_in_place(*this, place));
    COMP_SCHEDULE schedule;
    if (!create_schedule(0, schedule)) {
        REPORT_ERROR();
        return;
    }
    // The same order of tie-breaks as the division row gives the league phase.
    const std::uint8_t playoff_ties[4] = {tie_break_goal_difference, tie_break_goals_for, tie_break_head_to_head, 0};
    LEAGUE_STAGE_SETTINGS s = group_stage_settings(*this, playoff_teams, 1, 0, schedule.round_code, 2, playoff_ties);
    // Two places count here, matching the two finalists build_final takes from this table.
    s.counts[0] = 2;
    s.importance = 10;
    s.league_flags = static_cast<std::int16_t>(league_top_fate_6 | league_marks_safe);
    // Grows the vector only when needed, leaving the final's slot null until build_final fills it.
    if (stages.size() < 2) stages.resize(2);
    stages[0] = std::make_unique<LEAGUE_STAGE>(*this, s, entrants, schedule.match_days);
    static_cast<LEAGUE*>(stages[0].get())->add_group_fixtures_news();
}

// Takes the first two of the play-off table, so it must run after that stage has been played. As
// with the play-off phase, last_stage moves first and a failure is not retried.
void AUS_NSL::build_final()
{
    last_stage = 1;
    const LEAGUE* playoff = league_stage(0);
    if (!playoff) {
        // The play-off phase was never built: there is no final to play.
        debug_text("aus_nsl: no play-off phase, no final");
        REPORT_ERROR();
        return;
    }
    const std::int32_t finalists[2] = {club_in_place(*playoff, 1), club_in_place(*playoff, 2)};
    COMP_SCHEDULE schedule;
    if (!create_schedule(1, schedule)) {
        REPORT_ERROR();
        return;
    }
    if (stages.size() < 2) stages.resize(2);
    start_knockout_stage(1, finalists, schedule.rounds, schedule.round_code);
}

// Looks for the winner and runner-up among the final's entrants. If the final was not built both
// stay null, and the history entry is still added with the league leader alone. The leader comes
// from the first row of the 13-club table, so it can be a different club from the champion.
void AUS_NSL::record_winners()
{
    CLUB* winner = nullptr;
    CLUB* runner_up = nullptr;
    if (const COMP* final = stage_at(*this, 1))
        for (const CUP_ENTRANT& e : final->cup_entrants()) {
            if (e.place == entrant_winner) winner = australia_league_club_at(e.team);
            if (e.place == entrant_runner_up) runner_up = australia_league_club_at(e.team);
        }
    CLUB* league_leader = table.empty() ? nullptr : australia_league_club_at(table[0].team);
    add_comp_history_entry(*this, winner, runner_up, league_leader, nullptr);
}


// Matches the three clubs record_winners hands to the history: winner, runner-up and league
// leader.
std::uint8_t AUS_NSL::history_places() { return 3; }


// Packs two numbers into one byte: named substitutes in the low four bits, permitted substitutions
// in the high four. With 4 named and 3 permitted the byte is 0x34; in the later stages 5 are
// named, giving 0x35. Neither number may exceed 15, as the masks drop higher bits.
void AUS_NSL::apply_match_rules(FIXTURE& fixture)
{
    const std::uint8_t named = fixture.stage_index == -1 ? substitutes : 5;
    fixture.match_rules = static_cast<std::uint8_t>((named & 0x0F) | ((substitutions & 0x0F) << 4));
}

// Writes text only for going through from the first two stages or for the final; in other cases
// the caller's text is left as it was.
void AUS_NSL::describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                                 std::int16_t next_round, std::int32_t value, int performance, int full_text,
                                 COMP_TEXT& text)
{
    (void)value;
    if (stage == -1 || stage == 0) {
        if (fate != fate_top_6) return;
        if (full_text)
            compose_group_qualification_text(team, round, record, fate, 1, text);
        else
            write_club_text(text,
                            stage == -1 ? "{}<%s - Team Name(e.g.Ajax)>{} through to playoff phase"
                                        : "{}<%s - Team Name(e.g.Ajax)>{} through to final",
                            team, nullptr);
        return;
    }
    // The final is described from its match, so without a fixture there is nothing to write.
    if (stage != 1 || !fixture) return;
    if (full_text)
        compose_cup_result_text(team, *fixture, performance, fate, next_round, text);
    else
        compose_cup_result_headline(team, *fixture, fate, text);
}

namespace {

// Adds entries to the club's records by stage and fate. Safe clubs return -1 in the first two
// stages, unlike the 0 of the other cases, so keep the two values apart when changing a branch.
int league_staff_records(TABLE_LEAGUE& league, CLUB* team, int fate, int stage, std::uint8_t*, const FIXTURE*,
                         MATCH_STATS_BLOCK*)
{
    if (!team) return 0;
    const CLUB_RECORD_CALLS& records = service<CLUB_RECORD_CALLS>();
    const STAFF_RECORD_SERVICES& staff = service<STAFF_RECORD_SERVICES>();
    switch (stage) {
    case -1:
        // The phase reached goes in the third argument here, while the play-off stage below passes
        // the final's code in the fourth.
        if (fate == fate_top_6) staff.add_qualification(*team, league.id(), aus_playoff_phase_code, 0, 40);
        if (fate == fate_safe) return -1;
        return 0;
    case 0:
        if (fate == fate_top_6) staff.add_qualification(*team, league.id(), 0, aus_final_code, 40);
        if (fate == fate_safe) {
            // A club left behind in the play-off phase gets an entry for missing out; one that is
            // safe in the league phase gets none.
            staff.add_failed_to_qualify(*team, league.id(), aus_playoff_phase_code, 40);
            return -1;
        }
        return 0;
    case 1:
        // In the final the fate holds a cup entrant value, so it is compared with entrant_winner
        // and not with the league fates.
        if (fate == entrant_winner) records.add_league_champions(*team, league.record);
        return 0;
    default: return 0;
    }
}

void australia_league_league_outcome(TABLE_LEAGUE& league, CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                    std::uint8_t worst)
{
    // The league phase: places 1 and 2 read as 1, 3 as 9; the play-off phase: 1 and 2 as 1 (3 for the second
    // code), 3 as 5, 4 as 7.
    const auto map = [stage](std::uint8_t v, bool second) -> std::uint8_t {
        if (stage == -1) {
            if (v == 1 || v == 2) return second ? 7 : 1;
            if (v == 3) return 9;
        } else if (stage == 0) {
            if (v == 1 || v == 2) return second ? 3 : 1;
            if (v == 3) return 5;
            if (v == 4) return 7;
        }
        return v;
    };
    // Only the worst code uses the second mapping. In the league phase 2, 1, 2 becomes 1, 1, 7; in
    // the play-off phase it becomes 1, 1, 3. Places not listed, and all codes of the final, pass
    // unchanged.
    league.set_team_outcome_codes(team, map(expected, false), map(best, false), map(worst, true));
}

}  // namespace
