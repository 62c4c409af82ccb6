// The rows of the twelve Brazilian state championships.
#include "code/comp/leagues/brazil.h"

#include <array>
#include <utility>

#include "code/comp/leagues/division_rows.h"
#include "code/database/names/index_global_names.h"

namespace {

// Turns one compact table of championships into two constant arrays at compile time: the division
// rows that the league classes are built from, and the regions that pair each championship with
// its second level. Both are expanded from the same table in the same order, so an index means the
// same championship in either. The number of qualifiers steers the rest: it selects the league
// class, the fate rules and the stage that holds the title, and the schedule callback reads it
// back from the row when the rounds are needed.
constexpr std::array<std::uint8_t, 4> state_tie_breaks = {tie_break_wins, tie_break_goal_difference, 0, 0};
// A calendar entry states only what differs from these defaults: 11/2 is a Sunday afternoon, 18/2
// ev a Sunday evening and 21/2 We ev a Wednesday evening.
constexpr const char* state_defaults = "Su pm [Sa pm 1, Sa pm 1]";
// The calendars several championships share.
constexpr const char* double_round_of_ten =
    "11/2, 18/2 ev, 21/2 We ev [], 25/2, 4/3, 11/3, 14/3 We ev [], 18/3, 25/3, 1/4, 8/4, 15/4, 22/4, 29/4, 6/5, 13/5, "
    "16/5 We ev [], 20/5 []";
// The argument is joined to its neighbours as adjacent string literals, so it must itself be a
// literal. It is the eleventh of 22 days, the last of the first period; 8/4 opens the second.
#define STATE_TWO_PERIODS(APRIL_4)                                                                                     \
    "11/2, 18/2 ev, 21/2 We ev [], 25/2, 4/3, 11/3, 14/3 We ev [], 18/3, 25/3, 1/4, " APRIL_4 ", 8/4, 15/4, 22/4, "     \
    "25/4 We ev [], 29/4, 6/5, 13/5, 16/5 We ev [], 20/5, 27/5, 3/6 []"

// What varies between the championships. Their clubs meet `meetings` times, then the best `qualifiers` play a
// knock-out for the title (with none the two halves of the season are period tables whose winners meet in a
// final).
struct STATE {
    const char* stem;
    // A pointer, because the address is a compile-time constant even where the id is not; the id
    // is read through it later.
    const std::int32_t* record;
    const std::int32_t* second_level;  // the state's second level, which exchanges clubs with it
    // Qualifiers must be 8, 4 or 0, the cases the knock-out code handles. With 0 the season needs
    // 22 match days, since each period table covers eleven: 12 clubs meeting twice.
    int clubs, meetings, qualifiers, relegated;
    std::int32_t winner_prize, loser_prize;
    // Needs one entry per match day: (clubs - 1) * meetings for an even number of clubs, clubs *
    // meetings for an odd one, as a club then rests each day. So 10 clubs meeting twice need 18
    // and 15 meeting once need 15. It must also end before the knock-out starts: 6/5 with eight
    // qualifiers, 20/5 with four, 3/6 with two periods.
    const char* calendar;
};

// The title's knock-out (stage 0), or the two period winners' final (stage 2).
bool state_knockout_schedule(TABLE_LEAGUE& league, int stage, COMP_SCHEDULE& schedule)
{
    const int qualifiers = league.row().up;
    schedule.round_code = 0;
    // Other stages, the season table and the period tables among them, are refused, with only
    // round_code set.
    if (stage != (qualifiers ? 0 : 2)) return false;
    schedule.match_days_kind = false;
    // No qualifiers in the row means two period winners, so the final alone is asked for with 2
    // entrants.
    schedule.rounds = state_knockout_rounds(qualifiers ? qualifiers : 2, league.row().winner_prize,
                                            league.row().loser_prize, league.season_year);
    return true;
}

// The choices made on qualifiers must agree: with 0 the title is decided in stage 2, and only
// BRA_PERIOD_LEAGUE with the period fates builds and understands that stage. The designated
// initialisers have to follow the order of the fields in DIVISION_ROW.
constexpr DIVISION_ROW state(const STATE& s)
{
    return {.stem = s.stem, .record = s.record, .ruling_body = brazilian_regional_body, .clubs = s.clubs,
            .meetings = s.meetings, .up = s.qualifiers, .down = s.relegated, .tie_breaks = state_tie_breaks,
            .substitutes = 7, .squad_numbers = false, .winner_prize = s.winner_prize, .loser_prize = s.loser_prize,
            .calendar_defaults = state_defaults, .calendar = s.calendar, .separate_days = false,
            .winners = DIVISION_ROW::WINNERS::stage_records, .winners_stage = s.qualifiers ? 0 : 2,
            .stage_schedule = state_knockout_schedule, .season_change = restart_state_season,
            .make = s.qualifiers ? make_league<BRA_STATE_LEAGUE> : make_league<BRA_PERIOD_LEAGUE>,
            .season_rules = state_season_rules, .set_teams = state_clubs,
            .fates = s.qualifiers ? &brazilian_state_fates : &brazilian_period_fates};
}

// clang-format off
constexpr STATE states[] = {
    {.stem = "bra_reg_bahia", .record = &BRAZILIAN_BAHIA_STATE_CHAMPIONSHIP,
     .second_level = &BRAZILIAN_BAHIA_LOWER_DIVISION, .clubs = 10, .meetings = 2,
     .qualifiers = 4, .relegated = 1, .winner_prize = 150000, .loser_prize = 100000,
     .calendar = double_round_of_ten},
    {.stem = "bra_reg_central", .record = &BRAZILIAN_CENTRAL_STATE_CHAMPIONSHIP,
     .second_level = &BRAZILIAN_CENTRAL_LOWER_DIVISION, .clubs = 15, .meetings = 1,
     .qualifiers = 8, .relegated = 3, .winner_prize = 250000, .loser_prize = 100000,
     .calendar = "11/2, 18/2 ev, 25/2, 4/3, 11/3, 18/3, 25/3, 1/4, 4/4 We ev [], 8/4, 15/4, 22/4, 25/4 We ev [], "
                 "29/4, 6/5"},
    {.stem = "bra_reg_gaucho", .record = &BRAZILIAN_GAUCHO_STATE_CHAMPIONSHIP,
     .second_level = &BRAZILIAN_GAUCHO_LOWER_DIVISION, .clubs = 17, .meetings = 1,
     .qualifiers = 4, .relegated = 2, .winner_prize = 250000, .loser_prize = 100000,
     .calendar = "11/2, 18/2 ev, 21/2 We ev [], 25/2, 4/3, 11/3, 18/3, 25/3, 1/4, 8/4, 15/4, 22/4, 25/4 [], 29/4, "
                 "6/5, 13/5, 20/5 []"},
    {.stem = "bra_reg_goias", .record = &BRAZILIAN_GOIAS_STATE_CHAMPIONSHIP,
     .second_level = &BRAZILIAN_GOIAS_LOWER_DIVISION, .clubs = 14, .meetings = 1,
     .qualifiers = 8, .relegated = 4, .winner_prize = 250000, .loser_prize = 100000,
     .calendar = "11/2, 18/2 ev, 25/2, 4/3, 11/3, 18/3, 25/3, 1/4, 8/4, 15/4, 22/4, 29/4, 6/5"},
    {.stem = "bra_reg_minas_gerais", .record = &BRAZILIAN_MINAS_GERAIS_STATE_CHAMPIONSHIP,
     .second_level = &BRAZILIAN_MINAS_GERAIS_LOWER_DIVISION, .clubs = 12,
     .meetings = 2, .qualifiers = 0, .relegated = 2, .winner_prize = 350000, .loser_prize = 100000,
     .calendar = STATE_TWO_PERIODS("4/4 We ev")},
    {.stem = "bra_reg_north", .record = &BRAZILIAN_NORTH_STATE_CHAMPIONSHIP,
     .second_level = &BRAZILIAN_NORTH_LOWER_DIVISION, .clubs = 10, .meetings = 2,
     .qualifiers = 4, .relegated = 2, .winner_prize = 350000, .loser_prize = 100000,
     .calendar = double_round_of_ten},
    {.stem = "bra_reg_northeast", .record = &BRAZILIAN_NORTHEAST_STATE_CHAMPIONSHIP,
     .second_level = &BRAZILIAN_NORTHEAST_LOWER_DIVISION, .clubs = 16, .meetings = 1,
     .qualifiers = 4, .relegated = 2, .winner_prize = 150000, .loser_prize = 100000,
     .calendar = "18/2 ev, 25/2, 4/3, 11/3, 18/3, 25/3, 1/4, 8/4, 15/4, 22/4, 25/4 We [], 29/4, 6/5, 13/5, "
                 "20/5 []"},
    {.stem = "bra_reg_parana", .record = &BRAZILIAN_PARANA_STATE_CHAMPIONSHIP,
     .second_level = &BRAZILIAN_PARANA_LOWER_DIVISION, .clubs = 12, .meetings = 2,
     .qualifiers = 0, .relegated = 4, .winner_prize = 175000, .loser_prize = 100000,
     .calendar = STATE_TWO_PERIODS("4/4 We ev [Tu pm 1, Tu pm 1]")},
    {.stem = "bra_reg_pern", .record = &BRAZILIAN_PERNAMBUCO_STATE_CHAMPIONSHIP,
     .second_level = &BRAZILIAN_PERNAMBUCO_LOWER_DIVISION, .clubs = 10, .meetings = 2,
     .qualifiers = 4, .relegated = 2, .winner_prize = 175000, .loser_prize = 100000,
     .calendar = double_round_of_ten},
    {.stem = "bra_reg_rio", .record = &BRAZILIAN_RIO_DE_JANEIRO_STATE_CHAMPIONSHIP,
     .second_level = &BRAZILIAN_RIO_DE_JANEIRO_LOWER_DIVISION, .clubs = 12, .meetings = 2,
     .qualifiers = 0, .relegated = 2, .winner_prize = 675000, .loser_prize = 250000,
     .calendar = STATE_TWO_PERIODS("4/4 We ev")},
    {.stem = "bra_reg_santa", .record = &BRAZILIAN_SANTA_CATARINA_STATE_CHAMPIONSHIP,
     .second_level = &BRAZILIAN_SANTA_CATARINA_LOWER_DIVISION, .clubs = 10, .meetings = 2,
     .qualifiers = 4, .relegated = 1, .winner_prize = 125000, .loser_prize = 50000,
     .calendar = double_round_of_ten},
    {.stem = "bra_reg_sp", .record = &BRAZILIAN_SAO_PAULO_STATE_CHAMPIONSHIP,
     .second_level = &BRAZILIAN_SAO_PAULO_LOWER_DIVISION, .clubs = 16, .meetings = 1,
     .qualifiers = 4, .relegated = 2, .winner_prize = 675000, .loser_prize = 175000,
     .calendar = "18/2 ev, 25/2, 4/3, 11/3, 18/3, 25/3, 1/4, 8/4, 15/4, 22/4, 25/4 [], 29/4, 6/5, 13/5, 20/5 []"},
};
// clang-format on
#undef STATE_TWO_PERIODS
// The arrays below are sized by the constant and not by the table, so without this check a
// thirteenth entry would be dropped in silence.
static_assert(std::size(states) == brazilian_state_count);

// The pack expands to state(states[0]), state(states[1]) and so on, filling the array in one
// constant expression.
template <std::size_t... i>
constexpr std::array<DIVISION_ROW, sizeof...(i)> state_rows(std::index_sequence<i...>)
{
    return {state(states[i])...};
}
template <std::size_t... i>
constexpr std::array<BRA_REGION, sizeof...(i)> state_regions(std::index_sequence<i...>)
{
    return {BRA_REGION{states[i].stem, states[i].record, states[i].second_level}...};
}

constexpr std::array<DIVISION_ROW, brazilian_state_count> bra_reg_states_league_rows =
    state_rows(std::make_index_sequence<brazilian_state_count>{});
constexpr std::array<BRA_REGION, brazilian_state_count> regions =
    state_regions(std::make_index_sequence<brazilian_state_count>{});

}  // namespace

// The rows are constants with static storage, so the span stays valid for the whole run and does
// not depend on start-up order.
std::span<const DIVISION_ROW> brazilian_state_divisions() { return bra_reg_states_league_rows; }

std::span<const BRA_REGION, brazilian_state_count> brazilian_regions() { return regions; }
