// The Argentine first division: its row, the two stage calendars, the stages, the double result entry and
// relegation by points average.
#include "code/comp/leagues/argentina.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/fix_man.h"
#include "code/comp/league_stage.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/league_tools.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"

namespace {

// Runs a 20-club season whose relegation is decided by points averages instead of table places.
// The constructor opens the league, builds the Closing Stage and a season table, then seeds the
// averages. Results pass through process_fixture, which enters each one in its own stage and again
// in the season table. The averages are refreshed from that season table, so it has to be built
// before they mean anything. At the end record_winners refreshes the averages, marks the last two
// entries as relegated and hands over to the base class, while the fate rules supply the matching
// text and outcome codes.
constexpr std::uint8_t argentine_ruling_body = 3;

// Link kinds given to add_hot_word together with a record id: this one opens a competition, the
// next a club.
constexpr std::int32_t argentina_league_link_comp = 2000;
constexpr std::int32_t argentina_league_link_club = 2005;

// clang-format off
constexpr POINTS_SEED argentina_league_seed[] = {
    {&RIVER_PLATE, 86, 38, 78, 38}, {&SAN_LORENZO_DE_ALMAGRO, 69, 38, 81, 38}, {&BOCA_JUNIORS, 74, 38, 71, 38},
    {&TALLERES_DE_CORDOBA, 58, 38, 61, 38}, {&VELEZ_SARSFIELD, 61, 38, 56, 38}, {&HURACAN, 0, 0, 55, 38},
    {&ROSARIO_CENTRAL, 66, 38, 41, 38}, {&COLON_DE_SANTA_FE, 55, 38, 49, 38},
    {&GIMNASIA_Y_ESGRIMA_DE_LA_PLATA, 49, 38, 55, 38}, {&INDEPENDIENTE, 61, 38, 42, 38},
    {&NEWELL_S_OLD_BOYS, 55, 38, 48, 38}, {&CHACARITA_JUNIORS, 45, 38, 56, 38}, {&UNION_DE_SANTA_FE, 50, 38, 46, 38},
    {&ESTUDIANTES_DE_LA_PLATA, 39, 38, 56, 38}, {&LANUS, 48, 38, 43, 38}, {&RACING_CLUB, 45, 38, 40, 38},
    {&ARGENTINOS_JUNIORS, 39, 38, 43, 38}, {&BELGRANO_DE_CORDOBA, 39, 38, 37, 38}, {&BANFIELD, 0, 0, 0, 0},
    {&NUEVA_CHICAGO, 0, 0, 0, 0},
};
// clang-format on

CLUB* argentina_league_club_at(std::int32_t id) { return database_tables().clubs.get(id); }

// The Closing Stage and the season table are the league's two stages.
void argentina_league_first_division_rules(TABLE_LEAGUE& league)
{
    league.scope = comp_scope_domestic;
    league.league_flags = 65;
    league.stage_count = 2;
    // New slots start out null, which is why process_fixture tests stages[1] before entering a
    // result there.
    league.stages.resize(2);
}

// The groups, the Second Promotion and the Third and Fourth Promotion are the league's stages.
void argentina_league_second_division_rules(TABLE_LEAGUE& league)
{
    league.league_flags = 3;
    // The count and the vector size come from the same constant and must stay equal.
    league.stage_count = ARG_SECOND::planned_stages;
    league.stages.resize(ARG_SECOND::planned_stages);
}

// clang-format off
const DIVISION_ROW argentina_league_rows[] = {
    // One meeting a stage: the Opening Stage's calendar is the league's, the Closing Stage's its stage 0's.
    // Nobody goes down by table place: the two worst points averages do, and two more can lose the second
    // division's Third and Fourth Promotion.
    {.stem = "arg_prm", .record = &ARGENTINE_PREMIER_DIVISION, .below = &ARGENTINE_SECOND_DIVISION,
     .ruling_body = argentine_ruling_body, .clubs = ARG_PRM::team_total, .meetings = 1, .substitutes = 5,
     .merit_per_place = 20000, .tv_money = 550000, .shortage = CLUB_SHORTAGE::fails,
     .calendar_defaults = "Su pm [Fr ev 1, Sa pm 1, Mo ev 1]", .calendar_caption = 1076,
     .calendar = "9/8, 16/8, 23/8, 30/8, 6/9, 13/9, 20/9, 27/9, 4/10, 11/10, 18/10, 25/10, 1/11, 8/11, 15/11, 22/11, "
                 "29/11, 6/12, 13/12 []",
     .stage_calendar = "31/1+1, 7/2+1, 10/2+1 We ev [], 14/2+1, 21/2+1, 28/2+1, 7/3+1, 14/3+1, 21/3+1, 28/3+1, "
                       "31/3+1 We ev [], 4/4+1, 7/4+1 We ev [], 11/4+1, 18/4+1, 25/4+1, 28/4+1 We ev [], 2/5+1, "
                       "9/5+1 []",
     .stage_caption = 1077, .make = make_league<ARG_PRM>, .season_rules = argentina_league_first_division_rules,
     .down_outside_table = 4, .down_playoff_outside_table = 2,
     .fates = &argentine_first_division_fates},
    // 25 clubs in a first phase whose champion goes up; the Second Promotion's winner goes up, and the Third and
    // Fourth Promotion meet the first division's clubs.
    {.stem = "arg_second", .record = &ARGENTINE_SECOND_DIVISION, .above = &ARGENTINE_PREMIER_DIVISION,
     .ruling_body = argentine_ruling_body, .clubs = ARG_SECOND::team_total, .meetings = 1, .up = 1, .substitutes = 5,
     .merit_per_place = 4000, .tv_money = 40000, .calendar_defaults = "Sa pm [Su pm 1]",
     .calendar = "7/8, 14/8, 21/8, 24/8 Tu ev [], 28/8, 4/9, 11/9, 14/9 Tu ev [], 18/9, 25/9, 29/9 Tu ev [], 2/10, "
                 "9/10, 12/10 Tu ev [], 16/10, 23/10, 26/10 Tu ev [], 30/10, 6/11, 13/11, 20/11, 27/11, 4/12, 11/12, "
                 "18/12",
     .stage_calendar = "2/2+1, 9/2+1, 12/2+1 Tu ev [], 16/2+1, 23/2+1, 2/3+1, 9/3+1, 12/3+1 Tu ev [], 16/3+1, "
                       "23/3+1, 30/3+1 [], 2/4+1 Tu ev [], 6/4+1, 13/4+1 []",
     .make = make_league<ARG_SECOND>, .season_rules = argentina_league_second_division_rules, .up_outside_table = 3,
     .up_playoff_outside_table = 2,
     .fates = &argentine_second_division_fates},
};
// clang-format on

}  // namespace

// The span views a static array, so it stays valid for the whole run. The two rows refer to each
// other through below and above.
std::span<const DIVISION_ROW> argentine_divisions() { return argentina_league_rows; }

std::span<const POINTS_SEED> ARG_PRM::seed_table() { return argentina_league_seed; }

// Builds the sentence even when a record is missing: the name becomes empty and the attribute
// falls back to 100. Links are added only for records that were found, since they need an id.
void describe_average_relegation(const COMP& league, std::int32_t team, COMP_TEXT& text)
{
    const CLUB* club = argentina_league_club_at(team);
    const char* club_name = club ? club->short_name : "";
    const char* comp_name = league.record ? league.record->name : "";
    char buffer[512];
    format_message(buffer, sizeof buffer,
                   "{}<%s - Club Name(e.g.Boca Juniors)>{} have been relegated from the {}<%s - Competition "
                   "Name(e.g.Argentine Premier Division)>{} as a result of their poor average of points over the "
                   "last three seasons.",
                   club ? club->short_name_attribute : 100, club ? club->short_name_attribute : 100,
                   league.record ? league.record->name_attribute : 100, league.record ? league.record->name_attribute : 100,
                   club_name, comp_name);
    // The text is set before the hot words, which refer to names inside it.
    text.set_text(buffer);
    if (club) text.add_hot_word(club_name, argentina_league_link_club, club->id);
    if (league.record) text.add_hot_word(comp_name, argentina_league_link_comp, league.record->id);
}

ARG_PRM::ARG_PRM(const DIVISION_ROW& row, std::int16_t year, CLUB_COMP* competition) : TABLE_LEAGUE(row)
{
    importance = 15;
    open_season(year, competition);
    // A fresh build goes on with the two stages and the seeded averages (a failed step left no statistics).
    if (loaded || !stats) return;
    // The order matters: the averages are seeded only once both stages exist, so a failed calendar
    // leaves them unseeded.
    if (make_stages()) seed_averages();
}

// Picks the calendar by stage: -1 is the Opening Stage, 0 the Closing Stage. Both use the row's
// default kick-off days and the same season year; only the dates and the caption differ.
bool ARG_PRM::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    schedule.round_code = 0;
    // Stage 1 is refused because the season table has no match days of its own.
    if (stage != -1 && stage != 0) return false;
    const bool opening = stage == -1;
    notation_schedule(schedule, row().calendar_defaults, opening ? row().calendar : row().stage_calendar,
                      opening ? row().calendar_caption : row().stage_caption, season_year);
    // 20 clubs meeting once need 19 match days. The check looks at the league's own count while
    // the Closing Stage is being prepared; a mismatch is reported, but the schedule is still
    // returned.
    if (stage == 0 && match_day_count != stage_days) {
        debug_text("arg_prm: the league has %d match days, not %d", match_day_count, stage_days);
        REPORT_ERROR();
    }
    return true;
}

// Builds both stages in local pointers and stores them at the end, so a refused calendar returns
// false with the league's stages untouched. Both take the clubs in the league table's current
// order.
bool ARG_PRM::make_stages()
{
    std::vector<std::int32_t> clubs;
    // The unary plus makes a temporary copy of the value, so push_back does not bind a reference
    // to the row's field.
    for (const LEAGUE_TABLE_ROW& row : table.rows) clubs.push_back(+row.team);
    LEAGUE_STAGE_SETTINGS s = league_stage_settings(*this, static_cast<int>(clubs.size()), 2, 0, 0);
    s.points_rules = points_rules;

    COMP_SCHEDULE closing;
    if (!create_schedule(0, closing)) return false;
    s.meetings = 1;
    s.stage_index = 0;
    s.round_code = closing.round_code;
    s.league_flags = league_flags;
    s.prize_fund = prize_fund;
    s.merit_mode = merit_mode;
    auto closing_stage = std::make_unique<LEAGUE_STAGE>(*this, s, clubs, closing.match_days);

    // The same settings object is reused, so everything that must differ from the Closing Stage is
    // reset here. Two meetings cover one in each half: 2 x 19 gives the 38 games of a full season.
    // Flags and prize fund are zeroed so the season table does not carry the Closing Stage's
    // values.
    s.meetings = 2;
    s.stage_index = 1;
    s.round_code = 0;
    s.league_flags = 0;
    s.prize_fund = 0;
    // The empty calendar means this stage schedules no matches; its rows are filled by the second
    // pass in process_fixture.
    auto season_table = std::make_unique<LEAGUE_STAGE>(*this, s, clubs, std::span<const LEAGUE_MATCH_DAY>{});

    stage_count = 2;
    stages.resize(2);
    stages[0] = std::move(closing_stage);
    stages[1] = std::move(season_table);
    // This also switches on the second entry in process_fixture, which requires last_stage to be
    // at least 1.
    last_stage = 1;
    return true;
}

bool ARG_PRM::seed_averages()
{
    return seed_points_averages(points_averages, team_total, argentina_league_seed, id(), season_year);
}

// Enters a result twice. A match of stage -1 or 0 first goes through the base class as it is, then
// again with its stage index set to 1, which adds it to the season table.
int ARG_PRM::process_fixture(FIXTURE& fixture, MATCH_STATS_BLOCK* match_stats)
{
    LEAGUE::process_fixture(fixture, match_stats);
    const std::int8_t played_in = fixture.stage_index;
    if (last_stage >= 1 && stages.size() > 1 && stages[1]) {
        COMP_STATS* kept = stats;
        // With the statistics detached, the second pass has no statistics object to write to, so
        // the match is not counted there twice. The pointer and the fixture's stage index must
        // both be restored before returning.
        stats = nullptr;
        fixture.stage_index = 1;
        LEAGUE::process_fixture(fixture, match_stats);
        fixture.stage_index = played_in;
        stats = kept;
    }
    return 1;
}

// Reads the season table because the league's own table holds only the Opening Stage. Without that
// table the entries are still finished, from the figures they already have. Leaving clubs are
// cleared only at the season's end, so record_winners can still find them.
void ARG_PRM::update_points_average(int season_end)
{
    if (const LEAGUE* season = league_stage(1)) take_season_figures(points_averages, season->table, false);
    finish_points_averages(points_averages, season_end != 0);
    if (season_end) clear_leaving_entries(points_averages, *this, false);
}

void ARG_PRM::record_winners()
{
    // The averages must be up to date before the last two entries are read; zero keeps all entries
    // in place.
    update_points_average(0);
    const std::size_t n = points_averages.size();
    // Walks from second-worst to worst. With 20 entries k = 2 reads index 18 and k = 1 reads index
    // 19. The size test keeps the unsigned subtraction from wrapping.
    for (std::size_t k = 2; k >= 1 && n >= k; --k) {
        const std::int32_t team = points_averages[n - k].team;
        CLUB* club = argentina_league_club_at(team);
        if (!club) {
            debug_text("arg_prm: a free entry at average place %d", static_cast<int>(n - k + 1));
            REPORT_ERROR();
            continue;
        }
        // The codes are the final places, 19 and 20. They are recorded under stage -2, outside the
        // range that the outcome function below caps at 18.
        const std::uint8_t code = k == 2 ? 19 : 20;
        // Stage -1 with the relegated fate is the combination first_division_describe turns into
        // the points average text.
        report_team_fate(club, fate_relegated, -1, nullptr, nullptr);
        record_team_outcome(club, -2, code, code, code);
        // The club has a row in up to three tables, and each must show the same fate. This happens
        // before the base class records its winners, so it works on rows already marked.
        for (LEAGUE* rows : {static_cast<LEAGUE*>(this), league_stage(0), league_stage(1)})
            if (rows)
                if (LEAGUE_TABLE_ROW* row = rows->find_table_row(team)) row->fate = fate_relegated;
    }
    LEAGUE::record_winners();
    if (LEAGUE* closing = league_stage(0)) closing->record_winners();
}

namespace {

void first_division_describe(TABLE_LEAGUE& league, std::int32_t team, int fate, int stage, std::int16_t round,
                             const FIXTURE* fixture, std::int16_t next_round, std::int32_t value, int performance,
                             int full_text, COMP_TEXT& text)
{
    // Only the full text is special; a short headline for the same fate goes through the general
    // description.
    if (fate == fate_relegated && stage == -1 && full_text) {
        describe_average_relegation(league, team, text);
        return;
    }
    // Naming the class bypasses virtual dispatch, so the general version runs whatever the
    // league's own type overrides.
    league.COMP::describe_team_fate(team, fate, stage, round, fixture, next_round, value, performance, full_text, text);
}

// Caps the codes of the three stages at 18, so a club placed 20th in a table is passed on as 18.
// That leaves 19 and 20 to the clubs relegated by average; other stage numbers pass unchanged.
void argentina_league_first_division_outcome(TABLE_LEAGUE& league, CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                            std::uint8_t worst)
{
    if (stage >= -1 && stage <= 1) {
        expected = std::min<std::uint8_t>(expected, 18);
        best = std::min<std::uint8_t>(best, 18);
        worst = std::min<std::uint8_t>(worst, 18);
    }
    league.row_team_outcome(team, stage, expected, best, worst);
}

}  // namespace

// The relegation by average's text; the codes of the stages and the season table kept within the 18 places.
const FATE_RULES argentine_first_division_fates = {.outcome = argentina_league_first_division_outcome,
                                                   .describe = first_division_describe};
