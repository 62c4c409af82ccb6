// The Brazilian national divisions' rows, and the shape the first and second share: settings, clubs, the
// title play-off, records, texts and outcome codes.
#include <algorithm>
#include <array>
#include <iterator>
#include <memory>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/cup_stage.h"
#include "code/comp/leagues/brazil.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/league_tools.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/services/club_records.h"
#include "code/services/service_slot.h"

namespace {

// The rows describe the three national divisions, and the first two share one set of rules: a
// single round robin followed by a four-club knock-out held as stage 0. When the table is done,
// next_stage calls create_playoff, which picks the clubs and opens the stage, while
// national_playoff_schedule supplies its rounds. The fate functions then turn table places and
// play-off results into records and texts. Wherever the two divisions differ, the test is whether
// the row has a division above it, so the rows' links also steer flags, prizes and fates.
constexpr std::int8_t bra_nat_league_league_Mo = 0, bra_nat_league_league_We = 2, bra_nat_league_league_Th = 3;
constexpr std::int8_t bra_nat_league_league_ev = 2;

// 27 dates, one for each match day of 28 clubs meeting once. The last is 2 December, just ahead of
// the play-off rounds, which are also set in December; a later league date would run into them.
constexpr const char* national_calendar =
    "5/8, 8/8 We ev [], 12/8, 15/8 We ev [], 19/8, 26/8, 29/8 We ev [], 2/9, 5/9 We ev [], 9/9, 16/9, 19/9 We ev [], "
    "23/9, 30/9, 3/10 We ev [], 7/10, 10/10 We ev [], 14/10, 21/10, 28/10, 4/11, 7/11 We ev [], 11/11, "
    "14/11 We ev [], 18/11, 25/11, 2/12 []";
// Level clubs are split by wins, then goal difference; the zeros fill the unused slots.
constexpr std::array<std::uint8_t, 4> national_tie_breaks = {tie_break_wins, tie_break_goal_difference, 0, 0};

// The title play-off's staff records, texts and outcome codes (the first division's four play-off places are its
// places up; its play-off's loser and a club out before the final stay safe).
bool top_division(const TABLE_LEAGUE& league) { return league.row().above == nullptr; }

// Stage -1 stands for the league table and stage 0 for the title play-off. The result is 0 on
// every path, so the effect lies in the club records and the changed row fates.
int national_staff_records(TABLE_LEAGUE& league, CLUB* team, int fate, int stage, std::uint8_t*, const FIXTURE*,
                           MATCH_STATS_BLOCK*)
{
    if (!team) return 0;
    const bool top = top_division(league);
    const CLUB_RECORD_CALLS& records = service<CLUB_RECORD_CALLS>();
    if (stage == -1) {
        // In the first division fate_top_6 marks the four play-off places, so it is recorded as a
        // qualification. In the second the first four are promoted outright and recorded as such.
        if (top && fate == fate_top_6) records.add_qualification(*team, league.record, 1052, 0, 40);
        else if (!top && fate == fate_promoted) records.add_promotion(*team, league.record, 100);
        else if (fate == fate_relegated) records.add_relegation(*team, league.record);
        return 0;
    }
    if (stage == 0) {
        LEAGUE_TABLE_ROW* row = league.find_table_row(team->id);
        // The play-off winner becomes champion whatever its table place, so a club that finished
        // fourth can have its row changed to champion. The title is recorded even when no row is
        // found.
        if (fate == 1) {
            if (row) row->fate = fate_champion;
            records.add_league_champions(*team, league.record);
        } else if (top && (fate == 2 || fate == 255 || fate == -1)) {
            // Replaces the play-off place with safe for the beaten finalist (2) and for clubs out
            // earlier (255 or -1). The second division is left out so that its promoted clubs keep
            // that fate after losing in the play-off.
            if (row) row->fate = fate_safe;
        }
    }
    return 0;
}

FATE_TEXT national_fate_text(const TABLE_LEAGUE& league, const FATE_ASK& ask)
{
    // Only the first division needs its own wording here; the second division's top four fall
    // through to the standard promotion text.
    if (ask.stage == -1 && top_division(league) && ask.fate == fate_top_6)
        return ask.full_text ? FATE_TEXT::club_and_name("{}<%s - Team Name(e.g.Flamengo)>{} have qualified for the "
                                                        "title play-off of the {}<%s - Competition Name(e.g.Brazilian "
                                                        "National First Division)>{}.")
                             : FATE_TEXT::club("{}<%s - Team Name(e.g.Flamengo)>{} reach title play-off");
    // Only the short form has its own wording for the final's winner and loser. The full text for
    // the same result comes from the standard set.
    if (ask.stage == 0 && !ask.full_text && (ask.fate == 1 || ask.fate == 2))
        return FATE_TEXT::club_and_name(ask.fate == 1 ? "{}<%s Team Name>{} win {}<%s - Competition>{}"
                                                      : "{}<%s Team Name>{} lose in {}<%s - Competition>{} final");
    return ask.stage == -1 || ask.stage == 0 ? FATE_TEXT::standard() : FATE_TEXT::none();
}

void national_outcome(TABLE_LEAGUE& league, CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                      std::uint8_t worst)
{
    title_places_outcome(league, team, stage, expected, best, worst, 4, 4);
}

// The first four play the title play-off (the league's one stage): table flags 8 in the first division, 2 in the
// second.
void national_rules(TABLE_LEAGUE& league)
{
    // Set to 4 for both divisions although the first division's row has up 0: there the four
    // places lead to the play-off, not to a higher division.
    league.promoted_count = 4;
    league.league_flags = top_division(league) ? 8 : 2;
    // The count and the vector are set together so that slot 0 exists when the play-off is opened.
    // With one stage, next_stage goes ahead only while last_stage is below 0.
    league.stage_count = 1;
    league.stages.resize(1);
}

// The first two of each group go on to the Second Round.
void third_division_rules(TABLE_LEAGUE& league)
{
    // This counts places per group table. The four clubs that really go up are decided in the
    // later rounds, through up_by_own_playoff in the row.
    league.promoted_count = 2;
    league.league_flags = 8;
    league.importance = 20;
}

// Declared ahead because national() below stores its address, while the definition needs the round
// helper that comes after the rows.
bool national_playoff_schedule(TABLE_LEAGUE& league, int stage, COMP_SCHEDULE& schedule);

constexpr FATE_RULES national_fates = {
    .staff_records = national_staff_records, .text = national_fate_text, .outcome = national_outcome};

// A single round robin of 28 clubs.
constexpr DIVISION_ROW national(const char* stem, const std::int32_t* record, const std::int32_t* above,
                                const std::int32_t* below, int up, std::int32_t tv_money,
                                std::unique_ptr<TABLE_LEAGUE> (*make)(const DIVISION_ROW&, std::int16_t, CLUB_COMP*))
{
    // Both rows come from this one initializer, so a change here reaches both divisions. Only the
    // stem, the record, the links, the places up, the TV money and the class to build are passed
    // in.
    return {.stem = stem, .record = record, .above = above, .below = below, .ruling_body = brazilian_national_body,
            .clubs = 28, .meetings = 1, .up = up, .down = 4, .tie_breaks = national_tie_breaks, .substitutes = 7,
            .tv_money = tv_money, .calendar_defaults = "Su pm [Sa pm 1, Sa pm 1]", .calendar = national_calendar,
            .separate_days = false, .winners = DIVISION_ROW::WINNERS::stage_records, .winners_stage = 0,
            .stage_schedule = national_playoff_schedule, .make = make, .season_rules = national_rules,
            .fates = &national_fates};
}

// clang-format off
const DIVISION_ROW bra_nat_league_league_rows[] = {
    national("bra_nat_first", &BRAZILIAN_NATIONAL_FIRST_DIVISION, nullptr, &BRAZILIAN_NATIONAL_SECOND_DIVISION, 0,
             150000, make_league<BRA_NAT_FIRST>),
    national("bra_nat_second", &BRAZILIAN_NATIONAL_SECOND_DIVISION, &BRAZILIAN_NATIONAL_FIRST_DIVISION,
             &BRAZILIAN_NATIONAL_THIRD_DIVISION, 4, 0, make_league<BRA_NATIONAL_LEAGUE>),
    // Eight groups of seven (the league plays the first): the first two of each go on to the later rounds,
    // whose four best go up; the last two of each group go down.
    {.stem = "bra_nat_third", .record = &BRAZILIAN_NATIONAL_THIRD_DIVISION, .above = &BRAZILIAN_NATIONAL_SECOND_DIVISION,
     .ruling_body = brazilian_regional_body, .clubs = BRA_NAT_THIRD::group_size, .up_by_own_playoff = 4, .down = 2,
     .tie_breaks = {tie_break_goal_difference, tie_break_goals_for, tie_break_head_to_head, 0}, .substitutes = 7,
     .winners = DIVISION_ROW::WINNERS::stage_records, .winners_stage = 10,
     .schedule = [](TABLE_LEAGUE& league, COMP_SCHEDULE& schedule) {
         // Stage -1 asks for the league's own calendar, so one function serves both the first
         // group's table and the later stages.
         return brazilian_third_division_schedule(league, -1, schedule);
     },
     .stage_schedule = brazilian_third_division_schedule, .make = make_league<BRA_NAT_THIRD>,
     .season_rules = third_division_rules,
     .fates = &brazilian_third_division_fates},
};
// clang-format on

// A round of the title play-off: in December, the first legs on Wednesday evenings, the larger seed at home.
void bra_nat_league_league_add_round(std::vector<CUP_ROUND>& out, std::int16_t code, int teams, int draw_day, int draw_weekday, int day,
               int gap, std::int32_t prize, std::int16_t season_year)
{
    // Only the semi-finals (code 130) bring in new clubs, all four at once. The final takes its
    // two from the semi-final winners, so it must add none.
    add_two_legged_round(out,
                         {.code = code, .teams = teams, .new_entrants = code == 130 ? 4 : 0, .fixed = true,
                          .draw_flags = cup_draw_larger_seed_at_home, .draw_day = draw_day, .draw_month = 12,
                          .draw_weekday = draw_weekday, .day = day, .month = 12, .weekday = bra_nat_league_league_We, .part_of_day = bra_nat_league_league_ev,
                          .gap = gap, .winner_prize = prize},
                         season_year);
}

// The title play-off (stage 0): semi-finals and final.
bool national_playoff_schedule(TABLE_LEAGUE& league, int stage, COMP_SCHEDULE& schedule)
{
    // Cleared before the stage test, so the caption is reset even when the function returns false.
    schedule.round_code = 0;
    if (stage != 0) return false;
    schedule.match_days_kind = false;
    // Emptied first because the rounds below are appended; a schedule that already held rounds
    // would otherwise keep them in front.
    schedule.rounds.clear();
    bra_nat_league_league_add_round(schedule.rounds, 130, 4, 3, bra_nat_league_league_Mo, 5, 3, 0, league.season_year);
    // Only the final pays a prize, 1000000 in the first division and 500000 in the second; the
    // semi-finals pass 0.
    bra_nat_league_league_add_round(schedule.rounds, 150, 2, 6, bra_nat_league_league_Th, 12, 7, top_division(league) ? 1000000 : 500000, league.season_year);
    return true;
}

}  // namespace

std::span<const DIVISION_ROW> brazilian_national_divisions() { return bra_nat_league_league_rows; }

// Leaves the season unopened for derived classes. During a base constructor virtual calls reach
// only the base versions, so BRA_NAT_FIRST calls open_season in its own constructor body.
BRA_NATIONAL_LEAGUE::BRA_NATIONAL_LEAGUE(const DIVISION_ROW& row) : TABLE_LEAGUE(row)
{
    importance = 10;
}

// For building this class directly, as the second division's row does. A derived class that used
// it and also opened its season would open it twice.
BRA_NATIONAL_LEAGUE::BRA_NATIONAL_LEAGUE(const DIVISION_ROW& row, std::int16_t year, CLUB_COMP* competition)
    : BRA_NATIONAL_LEAGUE(row)
{
    open_season(year, competition);
}

int BRA_NATIONAL_LEAGUE::set_teams()
{
    // Returns 0 when the division's 28 clubs cannot be taken, and no TV money is paid in that
    // case.
    if (!take_division_clubs(row().clubs)) return 0;
    // The second division's row has 0 here, so only the first division pays out.
    if (row().tv_money > 0) pay_tv_money(row().tv_money, nullptr);
    return 1;
}

// Works from the current table order, so the table must be final when it is called. If the table
// has fewer than four rows it returns false before a stage is opened.
bool BRA_NATIONAL_LEAGUE::create_playoff()
{
    // Neighbours in this list meet in the semi-finals, giving 1 v 4 and 2 v 3, so the order
    // matters.
    static constexpr int positions[] = {1, 4, 2, 3};
    std::vector<std::int32_t> clubs;
    std::vector<std::int8_t> seeds;
    for (int p : positions) {
        if (static_cast<std::size_t>(p - 1) >= table.size()) return false;
        // The unary plus makes a plain value, so push_back does not bind a reference to the row's
        // field.
        clubs.push_back(+table[static_cast<std::size_t>(p - 1)].team);
        // Seeds count from 0, so the list becomes 0, 3, 1, 2. With the larger seed at home in the
        // first leg, the fourth-placed club hosts the leaders first.
        seeds.push_back(static_cast<std::int8_t>(p - 1));
    }
    // The seeds go in as a bare pointer without a length, so they must stay parallel to clubs, one
    // for each entrant.
    return open_knockout_stage(*this, 0, clubs, 20, 0, seeds.data());
}

void BRA_NATIONAL_LEAGUE::next_stage()
{
    // With one stage the limit is 0: last_stage -1 passes, and a second request at 0 is reported
    // and leaves the league unchanged.
    if (last_stage >= stage_count - 1) {
        debug_text("Brazilian national division %d: asked for a stage after its last", static_cast<int>(id()));
        REPORT_ERROR();
        return;
    }
    if (!create_playoff()) {
        // No play-off: the season ends with the table, and no title winner is recorded.
        debug_text("Brazilian national division %d: the play-off could not be built", static_cast<int>(id()));
        REPORT_ERROR();
        // Cuts the plan back to the stages already reached. From last_stage -1 the count becomes
        // 0, so the league no longer expects a play-off, and another call would stop at the check
        // above.
        stage_count = last_stage + 1;
    }
}

