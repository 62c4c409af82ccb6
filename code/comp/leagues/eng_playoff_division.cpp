// The shared part of the lower professional English divisions: settings, calendar with its Christmas block,
// the play-off stage and what its outcomes do to the table, the records and the news.
#include "code/comp/leagues/eng_playoff_division.h"

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/leagues/eng_prm.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/services/club_records.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"

namespace {

// Runs a 24-club division from its league season through a four-club play-off, using the values
// that a concrete division hands in. Stage -1 stands for the league season and stage 0 for the
// play-off throughout. setup_rules prepares the league calendar and room for one further stage,
// and next_stage later builds the play-off from the final table. As play-off ties are decided,
// update_staff_records writes the outcome back into the league table, so that table holds the
// final fate of each entrant. describe_team_fate and record_team_outcome adapt the texts and
// outcome codes to the same two stages.
constexpr std::int8_t Sa = 5, ex = -1;
constexpr std::int8_t pm = 1, ev = 2;
// The holiday block is filled without slot lists, so its rows have no list to point to.
constexpr std::int8_t no_slots = -1;
constexpr std::int32_t link_club = 2005;

// clang-format off
// Rows 23-26 by key.
constexpr CALENDAR_ROW holiday_variants[] = {
    {20, 12, 0, ex, pm, no_slots}, {27, 12, 0, ex, pm, no_slots}, {30, 12, 0, ex, ev, no_slots}, {3, 1, 1, ex, pm, no_slots},
    {21, 12, 0, ex, pm, no_slots}, {26, 12, 0, ex, pm, no_slots}, {28, 12, 0, ex, pm, no_slots}, {1, 1, 1, ex, pm, no_slots},
    {22, 12, 0, ex, pm, no_slots}, {26, 12, 0, ex, pm, no_slots}, {29, 12, 0, ex, pm, no_slots}, {1, 1, 1, ex, pm, no_slots},
    {23, 12, 0, ex, pm, no_slots}, {26, 12, 0, ex, pm, no_slots}, {30, 12, 0, ex, pm, no_slots}, {1, 1, 1, ex, pm, no_slots},
    {21, 12, 0, ex, ev, no_slots}, {26, 12, 0, ex, pm, no_slots}, {31, 12, 0, ex, pm, no_slots}, {4, 1, 1, ex, ev, no_slots},
    {22, 12, 0, ex, ev, no_slots}, {26, 12, 0, ex, pm, no_slots}, {28, 12, 0, ex, ev, no_slots}, {1, 1, 1, ex, pm, no_slots},
    {26, 12, 0, ex, pm, no_slots}, {28, 12, 0, ex, ev, no_slots}, {2, 1, 1, ex, pm, no_slots}, {5, 1, 1, ex, ev, no_slots},
};
// clang-format on
static_assert(std::size(holiday_variants) == 28);

}  // namespace

// A const array at namespace scope is private to its source file by default; the extern
// declaration in the header is what lets the other divisions use this one.
const CALENDAR_ROW english_lower_holiday_fallback[4] = {
    {28, 12, 0, ex, pm, no_slots}, {1, 1, 1, ex, pm, no_slots}, {6, 1, 1, Sa, pm, no_slots}, {13, 1, 1, Sa, pm, no_slots},
};

void set_english_playoff_division_holiday_block(std::span<LEAGUE_MATCH_DAY> days, int key,
                                                std::span<const CALENDAR_ROW> fallback, std::int16_t season_year)
{
    // The table holds 28 rows, four for each key 0-6. Key 3, where the Christmas Saturday is 16
    // December, has the fourth group: 23, 26 and 30 December and 1 January.
    fill_holiday_block(days, ENGLISH_PLAYOFF_DIVISION::holiday_row, key, holiday_variants, fallback, season_year);
}

// Only the reference is kept, so the values must outlive the league. open_season is left to the
// concrete class because set_places is pure here and cannot be reached by a virtual call while
// this constructor runs.
ENGLISH_PLAYOFF_DIVISION::ENGLISH_PLAYOFF_DIVISION(const ENGLISH_DIVISION_VALUES& values) : values_(values)
{
    ruling_body = english_ruling_body;
}

int ENGLISH_PLAYOFF_DIVISION::setup_rules()
{
    round_count = 2;
    win_points = 3;
    draw_points = 1;
    fixture_kind = 2;
    points_rules = 0;
    tie_breaks[0] = tie_break_goal_difference;
    tie_breaks[1] = tie_break_goals_for;
    tie_breaks[2] = tie_break_wins;
    playoff_count = 4;
    relegation_playoff_count = 0;
    // The concrete division fills in the promoted and relegated counts and its neighbours in the
    // chain, which the shared settings leave open.
    set_places();
    options = 2;
    league_flags = 3;
    substitutes = 7;
    substitutions = 3;
    // One stage beyond the league season, the play-off, at index 0. next_stage uses this count as
    // its limit, and the resize only ever grows the list, so an existing entry is kept.
    stage_count = 1;
    if (stages.size() < 1) stages.resize(1);
    COMP_SCHEDULE schedule;
    // On failure the function returns before the move, leaving the current match days in place.
    if (!create_schedule(-1, schedule)) return 0;
    match_days = std::move(schedule.match_days);
    match_day_count = static_cast<std::int16_t>(match_days.size());
    round_code = schedule.round_code;
    return 1;
}

bool ENGLISH_PLAYOFF_DIVISION::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage == -1) {
        std::span<LEAGUE_MATCH_DAY> days = start_league_calendar(schedule, match_days_total);
        fill_calendar(days, values_.calendar, values_.slot_lists, season_year);
        // Needs the calendar already filled, as it reads the date given to the Christmas
        // Saturday's row. That Saturday lies between 13 and 19 December, so the key runs from 0 to
        // 6; the 19th gives 19 - 13 = 6.
        const int key = match_day_of_month(days, values_.christmas_saturday_row, season_year) - 13;
        set_english_playoff_division_holiday_block(days, key, values_.holiday_fallback, season_year);
        return true;
    }
    if (stage != 0) return false;
    // The play-off is described by cup rounds, not match days, and assign discards any rounds
    // already in the schedule before the new ones are filled in.
    schedule.match_days_kind = false;
    schedule.round_code = english_playoff_caption;
    schedule.rounds.assign(values_.playoff_rounds.size(), CUP_ROUND{});
    fill_playoff_rounds(schedule.rounds, values_.playoff_rounds, season_year);
    return true;
}

void ENGLISH_PLAYOFF_DIVISION::next_stage()
{
    // With the stage_count of 1 from setup_rules the limit is 0: a last_stage of -1 passes and
    // goes on to build the play-off, while 0 means it is there already and a second one is
    // refused.
    if (last_stage >= stage_count - 1) {
        debug_text("competition %d: its play-off exists already", static_cast<int>(id()));
        REPORT_ERROR();
        return;
    }
    if (last_stage != -1) {
        ++last_stage;
        return;
    }
    build_playoff_stage(*this, values_.playoff_places, 0, 20);
}

// The meaning of fate depends on the stage. In the league season only a play-off place is handled
// here and other fates go to LEAGUE; in the play-off the numbers are results of a tie. The return
// value is 1 for a promotion won in the play-off, and 0 for its other results and for a null team.
int ENGLISH_PLAYOFF_DIVISION::update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind,
                                                   const FIXTURE* fixture, MATCH_STATS_BLOCK* match_stats)
{
    if (!team) return 0;
    const STAFF_RECORD_SERVICES& staff = service<STAFF_RECORD_SERVICES>();
    if (stage == -1) {
        if (fate == fate_play_off) {
            staff.add_qualification(*team, id(), english_playoff_caption, 130, 30);
            return 0;
        }
        return LEAGUE::update_staff_records(team, fate, stage, addressee_kind, fixture, match_stats);
    }
    if (stage != 0) return 0;
    // Looked up in the league table, even for a play-off result, and may be null; the club's
    // records are still updated in that case.
    LEAGUE_TABLE_ROW* row = find_table_row(team->id);
    switch (fate) {
    case 0: staff.add_qualification(*team, id(), english_playoff_caption, 150, 15); return 0;
    case 1:
        service<CLUB_RECORD_CALLS>().add_promotion(*team, record, 50);
        if (row) row->fate = fate_promoted;
        return 1;
    case 2:
    case 255:
        // A beaten entrant stays in the division, so its row is marked safe in place of the fate
        // it had.
        if (row) row->fate = fate_safe;
        return 0;
    default: return 0;
    }
}

void ENGLISH_PLAYOFF_DIVISION::describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round,
                                                  const FIXTURE* fixture, std::int16_t next_round, std::int32_t value,
                                                  int performance, int full_text, COMP_TEXT& text)
{
    const CLUB* club = database_tables().clubs.get(team);
    // Only the short text for a play-off winner is written here. A full text, another fate or
    // stage, or an unknown club falls through to LEAGUE.
    if (stage == 0 && fate == 1 && !full_text && club) {
        char buffer[512];
        const int attribute = club->short_name_attribute;
        format_message(buffer, sizeof buffer, "{}<%s - Team Name(e.g.Brighton)>{} win promotion", attribute, attribute,
                       club->short_name);
        text.set_text(buffer);
        text.add_hot_word(club->short_name, link_club, club->id);
        return;
    }
    LEAGUE::describe_team_fate(team, fate, stage, round, fixture, next_round, value, performance, full_text, text);
}

void ENGLISH_PLAYOFF_DIVISION::record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                                                   std::uint8_t worst)
{
    if (!team) return;
    const std::uint8_t b = values_.outcome_base;
    if (stage == -1) {
        // The four codes from b to b + 3 are treated as one band, so the best outcome widens to
        // its top and the worst to its bottom. With b = 3, a best of 5 becomes 3 and a worst of 4
        // becomes 6.
        if (best >= b && best <= b + 3) best = b;
        if (worst >= b && worst <= b + 3) worst = static_cast<std::uint8_t>(b + 3);
    } else if (stage == 0) {
        const auto shift = [b](std::uint8_t code) {
            // Moves play-off codes 1-3 to the place where the division's band starts: with b = 3
            // they become 3, 4 and 5, with b = 4 they become 4, 5 and 6. Other codes pass
            // unchanged.
            return code >= 1 && code <= 3 ? static_cast<std::uint8_t>(code + b - 1) : code;
        };
        expected = shift(expected);
        best = shift(best);
        worst = shift(worst);
    }
    set_team_outcome_codes(team, expected, best, worst);
}
