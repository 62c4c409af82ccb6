// The Japanese divisions: their rows and points, the first division's two stage tables, the final between their
// winners and the chain's season change.
#include "code/comp/leagues/japan.h"

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup_stage.h"
#include "code/comp/fix_man.h"
#include "code/comp/league_stage.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/league_tools.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/services/club_records.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"

namespace {

// Describes both Japanese divisions as table rows and runs the first division's split season on
// top of the shared table league. A league result is booked in the overall table and then
// forwarded by process_fixture to the half it was played in, whose stage table is made on first
// use. When a half is won, the fate functions below mark the winner and settle whether a final is
// needed: a double winner cuts stage_count from 3 to 2, while two different winners leave
// next_stage to open stage 2. That same count later tells record_winners where to find the
// champion.
constexpr std::uint8_t japanese_ruling_body = 19;

// Drawn on the Monday nearest 27 November, first leg on the Saturday nearest 2 December.
constexpr ROUND_LAYOUT japan_league_final_round = {27, 11, 0, 0, 2, 12, 0, 5, 1, 150, 2, 1, 2, 0, 2, 0, 3, 4};
// Picked by stage index: the first half's table takes 1081 and the second half's 1082.
constexpr std::int16_t stage_code[2] = {1081, 1082};
constexpr std::int32_t japan_league_link_competition = 2000;
constexpr std::int32_t japan_league_link_club = 2005;
// division_clubs finds nothing for a negative division, so a club given this value drops out of
// later lookups by division.
constexpr std::int32_t no_division = -1;

constexpr std::array<std::uint8_t, 4> japanese_tie_breaks = {tie_break_goal_difference, tie_break_goals_for,
                                                             tie_break_head_to_head, 0};

// The row's clubs in database order and its money; later clubs of the division lose it.
int japanese_clubs(TABLE_LEAGUE& league)
{
    const DIVISION_ROW& row = league.row();
    return league.take_clubs(japanese_division_clubs(league.id(), row.clubs), row.clubs, row.merit_per_place,
                             row.tv_money);
}

// Only the first division's row names this; the second division's row sets no season change of its
// own.
void japanese_season_change(TABLE_LEAGUE& top) { top.head_season_change(1); }

// clang-format off
const DIVISION_ROW japan_league_rows[] = {
    {.stem = "jap_j1", .record = &JAPANESE_J_LEAGUE_1, .below = &JAPANESE_J_LEAGUE_2,
     .ruling_body = japanese_ruling_body, .clubs = 16, .down = 2, .tie_breaks = japanese_tie_breaks, .substitutes = 5,
     .merit_per_place = 100000, .tv_money = 3000000, .calendar_defaults = "Sa pm []",
     .calendar = "11/3, 18/3, 25/3, 1/4, 5/4 We ev, 8/4, 15/4, 22/4, 29/4, 3/5 We ev, 6/5, 13/5, 17/5 We ev, 20/5, "
                 "27/5, 24/6, 1/7, 8/7, 15/7, 22/7, 26/7 We ev, 29/7, 5/8, 12/8, 19/8, 8/11 We ev, 11/11, 18/11, "
                 "23/11 Th ev, 26/11 Su",
     .season_change = japanese_season_change, .make = make_league<JAP_J1>, .set_teams = japanese_clubs,
     .fates = &japanese_first_division_fates},
    {.stem = "jap_j2", .record = &JAPANESE_J_LEAGUE_2, .above = &JAPANESE_J_LEAGUE_1,
     .ruling_body = japanese_ruling_body, .clubs = 12, .meetings = 4, .up = 2, .tie_breaks = japanese_tie_breaks,
     .substitutes = 5,
     .calendar = "12/3, 19/3, 26/3, 2/4, 9/4, 16/4, 23/4, 27/4 Th ev, 1/5, 3/5 We ev, 7/5, 14/5, 21/5, 27/5 Sa, "
                 "25/6, 2/7, 9/7, 15/7 Sa, 30/7, 2/8 We ev, 6/8, 13/8, 20/8, 23/8 We ev, 27/8, 3/9, 6/9 We ev, "
                 "10/9, 13/9 We ev, 17/9, 24/9, 1/10, 4/10 We ev, 7/10 Sa, 11/10 We ev, 15/10, 22/10, 29/10, "
                 "1/11 We ev, 5/11, 8/11 We ev, 12/11, 19/11, 26/11",
     .make = make_league<JAP_DIVISION>, .set_teams = japanese_clubs},
};
// clang-format on

}  // namespace

std::span<const DIVISION_ROW> japanese_divisions() { return japan_league_rows; }

// Goals decide first, then extra time, then the shoot-out, the later ones only where points_rules
// lets them count. A team that is not the home side is taken as the away side, so the caller must
// pass one of the two.
std::uint8_t japanese_points_for_result(const LEAGUE& league, std::int32_t team, const FIXTURE& fixture)
{
    const bool home = team == fixture.home_id;
    const int h = fixture.home_goals;
    const int a = fixture.away_goals;
    if (h != a) return (home ? h > a : a > h) ? league.win_points : 0;
    const int eh = fixture.home_goals_extra;
    const int ea = fixture.away_goals_extra;
    // With bit 2 set, 1-1 followed by 1-0 in extra time gives the home side 2 points and the away
    // side 0, whatever win_points holds.
    if ((league.points_rules & 2) && eh != ea) return (home ? eh > ea : ea > eh) ? 2 : 0;
    if (!(league.points_rules & (1 | 32))) return league.draw_points;
    const int ph = fixture.home_shootout;
    const int pa = fixture.away_shootout;
    // Equal shoot-out scores, as when none was taken, leave an ordinary draw. At 4-3 the home side
    // gets draw_points and the away side 0.
    if (ph == pa) return league.draw_points;
    return (home ? ph > pa : pa > ph) ? league.draw_points : 0;
}

// Writes to the database as well as reading it: with 17 clubs found for 16 places, the last one
// loses its division. A second call returns the same ids, since the surplus is gone by then.
std::vector<std::int32_t> japanese_division_clubs(std::int32_t division, int teams)
{
    std::vector<std::int32_t> ids;
    // The list is complete before the loop starts, so changing a club's division inside it cannot
    // upset the search.
    for (CLUB* club : division_clubs(division)) {
        if (static_cast<int>(ids.size()) < teams) ids.push_back(+club->id);
        else club->division = no_division;
    }
    return ids;
}

// Opens the season from its own body, where virtual calls reach no further than this class. JAP_J1
// therefore uses the protected constructor and runs its own opening steps, with its overrides in
// force.
JAP_DIVISION::JAP_DIVISION(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record) : TABLE_LEAGUE(row)
{
    open_season(season_year, record);
}

std::uint8_t JAP_DIVISION::points_for_result(std::int32_t team, const FIXTURE& fixture, const LEAGUE& counted)
{
    // Win points, draw points and rules are read from `counted`, the table being worked out, which
    // need not be this league's overall table.
    return japanese_points_for_result(counted, team, fixture);
}

JAP_J1::JAP_J1(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record) : JAP_DIVISION(row)
{
    // A restored season ends construction here; the steps below belong to a new one only.
    if (restore_season(season_year, record)) return;
    importance = 15;
    build_new();
}

int JAP_J1::setup_rules()
{
    apply_row();
    // Set after apply_row, so nothing the row writes can replace it.
    league_flags = league_top_fate_6;
    // Slots 0 and 1 are for the halves and slot 2 for the final.
    plan_stages(3);
    return take_calendar();
}

bool JAP_J1::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    // Only the final has a layout of its own here; the league calendar, asked for as stage -1, is
    // left to the base class.
    if (stage != 2) return TABLE_LEAGUE::create_schedule(stage, schedule);
    return one_round_schedule(schedule, japan_league_final_round, 0, season_year);
}

int JAP_J1::process_fixture(FIXTURE& fixture, MATCH_STATS_BLOCK* match_stats)
{
    LEAGUE::process_fixture(fixture, match_stats);
    // A fixture that already carries a stage index, such as a leg of the final, counts towards
    // neither half.
    if (fixture.stage_index != -1) return 1;
    // Sixteen clubs meeting twice make 30 match days: keys 0 to 14 fall in the first half and 15
    // to 29 in the second. The loop then makes whatever stage tables are still missing up to that
    // half.
    const int stage = fixture.round_key <= last_first_stage_day ? 0 : 1;
    while (last_stage < stage) create_stage(last_stage + 1);
    if (COMP* half = get_stage(stage)) pass_result_to_stage(*this, *half, fixture, match_stats, stage);
    return 1;
}

void JAP_J1::create_stage(int index)
{
    // The stage takes its clubs from the overall table, which must be filled first. last_stage
    // moves on even after a failure, because the loop in process_fixture would otherwise never
    // end.
    if (index < 0 || index > 1 || table.empty()) {
        REPORT_ERROR();
        last_stage = index;
        return;
    }
    // Fifteen games a team: one against each of the other 15 clubs in each half.
    LEAGUE_STAGE_SETTINGS s = results_stage_settings(*this, index, stage_code[index], league_top_fate_6, 15);
    s.counts[0] = 1;
    if (stages.size() < 3) stages.resize(3);
    stages[static_cast<std::size_t>(index)] = make_results_stage(*this, s);
    last_stage = index;
}

void JAP_J1::next_stage()
{
    // After a double win stage_count is 2 and last_stage 1, so this check refuses and no final is
    // made.
    if (!stage_left_to_open()) return;
    const int was = last_stage;
    ++last_stage;
    if (was == 1) create_final();
}

// Takes the top row of each stage table, so both must be in final order. It does not compare the
// two winners; a double winner has to be caught earlier, when the second stage is decided.
void JAP_J1::create_final()
{
    const LEAGUE* first = league_stage(0);
    const LEAGUE* second = league_stage(1);
    if (!first || !second || first->table.empty() || second->table.empty()) {
        debug_text("JAP_J1: no stage winners for the final");
        REPORT_ERROR();
        return;
    }
    const std::int32_t clubs[2] = {first->table[0].team, second->table[0].team};
    schedule_knockout_stage(2, clubs);
}

void JAP_J1::declare_champions(CLUB& club)
{
    // The champion need not lead the overall table, since the final decides. The mark replaces the
    // stage winner's fate written earlier, and a table without the club is passed over.
    if (LEAGUE_TABLE_ROW* row = find_table_row(club.id)) row->fate = fate_champion;
    for (int s = 0; s < 2; ++s)
        if (LEAGUE* half = league_stage(s))
            if (LEAGUE_TABLE_ROW* row = half->find_table_row(club.id)) row->fate = fate_champion;
    service<CLUB_RECORD_CALLS>().add_league_champions(club, record);
}


void JAP_J1::record_winners()
{
    // A count other than 2 means a final was planned, and that stage records its own winner and
    // loser. A count of 2 means one club won both halves, so the history entry is put together
    // from the stage tables.
    if (stage_count != 2) {
        if (COMP* final_stage = stage_at(*this, 2)) final_stage->record_winners();
        return;
    }
    const LEAGUE* first = league_stage(0);
    const LEAGUE* second = league_stage(1);
    if (!first || first->table.empty()) return;
    const LEAGUE* runner_table = first;
    // The runner-up is the better of the two second-placed clubs by points: 30 in the first half
    // against 33 in the second picks the second. Equal points keep the first half's club.
    if (second && second->table.size() > 1 && first->table.size() > 1 &&
        second->table[1].overall.points > first->table[1].overall.points)
        runner_table = second;
    const CLUB* champion = database_tables().clubs.get(first->table[0].team);
    const CLUB* runner_up = runner_table->table.size() > 1 ? database_tables().clubs.get(runner_table->table[1].team) : nullptr;
    add_comp_history_entry(*this, champion, runner_up, nullptr, nullptr);
}

namespace {

int japan_league_first_division_staff_records(TABLE_LEAGUE& league, CLUB* team, int fate, int stage, std::uint8_t* addressee_kind,
                                 const FIXTURE*, MATCH_STATS_BLOCK*)
{
    if (!team) return 0;
    // The cast holds because only the first division's row names these fates, and that row builds
    // a JAP_J1.
    JAP_J1& j1 = static_cast<JAP_J1&>(league);
    const STAFF_RECORD_SERVICES& staff = service<STAFF_RECORD_SERVICES>();
    const auto deliver = [&] {
        if (addressee_kind) *addressee_kind = 1;
    };
    if (stage == 0 && fate == fate_top_6) {
        staff.add_qualification(*team, j1.id(), 0, 150, 40);
        deliver();
        if (LEAGUE_TABLE_ROW* row = j1.find_table_row(team->id)) row->fate = fate_top_6;
        return 0;
    }
    if (stage == 1) {
        const LEAGUE* first = j1.league_stage(0);
        // The stage 1 club is compared with the first stage's winner. The 1 returned for a double
        // win and the 2 for a place in the final match the values that the text function tells
        // apart.
        if (first && !first->table.empty() && first->table[0].team == team->id) {
            j1.declare_champions(*team);
            // Removes the final from the plan and sends record_winners to the stage tables.
            j1.stage_count = 2;
            deliver();
            return 1;
        }
        staff.add_qualification(*team, j1.id(), 0, 150, 40);
        deliver();
        if (LEAGUE_TABLE_ROW* row = j1.find_table_row(team->id)) row->fate = static_cast<std::uint8_t>(fate);
        return 2;
    }
    if (stage == 2) {
        // In the final, fate 1 is the winner and fate 2 the loser; for the loser addressee_kind is
        // left as it was.
        if (fate == 1) {
            j1.declare_champions(*team);
            deliver();
        } else if (fate == 2) {
            staff.add_knocked_out(*team, j1.id(), 0, 150, 80);
        }
        return 0;
    }
    return 0;
}

FATE_TEXT japan_league_first_division_fate_text(const TABLE_LEAGUE& league, const FATE_ASK& ask)
{
    // Overall-table news and the long text of the final use the standard wording, so the stage 2
    // branch further down only supplies short texts.
    if (ask.stage == -1 || (ask.stage == 2 && ask.full_text)) return FATE_TEXT::standard();
    // The texts name the club and the league, so without either there is nothing to write.
    if (!database_tables().clubs.get(ask.team) || !league.record) return FATE_TEXT::none();
    if (ask.stage == 0 && ask.fate == fate_top_6)
        return ask.full_text ? FATE_TEXT::club_and_short_name("{}<%s - Club Name(e.g.Grampus Eight)>{} have won the first "
                                                              "stage of the {}<%s - League Name(e.g.Japanese J-League)>{}.")
                             : FATE_TEXT::club("{}<%s - Club Name(e.g.Grampus Eight)>{} win first stage");
    if (ask.stage == 1 && ask.fate == fate_top_6 && ask.value == 1)
        return FATE_TEXT::club_and_short_name(
            ask.full_text ? "{}<%s - Club Name(e.g.Grampus Eight)>{} have won the "
                            "{}<%s - League Name(e.g.Japanese J-League)>{} by finishing top of both stages."
                          : "{}<%s - Club Name(e.g.Grampus Eight)>{} win {}<%s - League Name(e.g.Japanese J-League)>{}");
    if (ask.stage == 1 && ask.fate == fate_top_6 && ask.value == 2)
        return ask.full_text ? FATE_TEXT::club_and_short_name(
                                   "{}<%s - Club Name(e.g.Grampus Eight)>{} have qualified for the final of the "
                                   "{}<%s - League Name(e.g.Japanese J-League)>{} having won the second stage of the "
                                   "competition.")
                             : FATE_TEXT::club("{}<%s - Club Name(e.g.Grampus Eight)>{} win second stage");
    if (ask.stage == 2)
        return FATE_TEXT::club_and_short_name(
            ask.fate == 1 ? "{}<%s - Club Name(e.g.Grampus Eight)>{} win {}<%s - League Name(e.g.Japanese J-League)>{}"
                          : "{}<%s - Club Name(e.g.Grampus Eight)>{} lose "
                            "{}<%s - League Name(e.g.Japanese J-League)>{} final");
    return FATE_TEXT::none();
}

void japan_league_first_division_outcome(TABLE_LEAGUE& league, CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                            std::uint8_t worst)
{
    if (team) playoff_places_outcome(league, team, stage, expected, best, worst, 5);
}

}  // namespace

// The first stage's winner, the second stage's winner or the champions of both, and the final.
const FATE_RULES japanese_first_division_fates = {.staff_records = japan_league_first_division_staff_records,
                                                  .text = japan_league_first_division_fate_text,
                                                  .outcome = japan_league_first_division_outcome};
