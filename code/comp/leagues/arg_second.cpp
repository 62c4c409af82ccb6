// The Argentine second division: settings, calendars and cup rounds, clubs, prediction, outcome codes and
// the rebuild of a new season.
#include "code/comp/leagues/argentina.h"

#include <algorithm>
#include <iterator>

#include "base/report.h"
#include "code/comp/club_strength.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/cup.h"
#include "code/comp/leagues/league_tools.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"

namespace {

// Supplies what the league needs when a season or one of its phases begins. The constructor opens
// the season and seeds the points averages of a league that was not loaded; set_teams fills the
// table from the database, and rank_teams turns club strength into predicted positions.
// create_schedule answers for the first phase (-1), the groups (0 to 2) and the cup stages (3 to
// 5), whose rounds it lists through add_round in playing order.
constexpr std::int8_t arg_second_league_We = 2, arg_second_league_Sa = 5, arg_second_league_Su = 6;
constexpr std::int8_t pm = 1, ev = 2;


// clang-format off
constexpr POINTS_SEED seed[] = {
    {&INSTITUTO_DE_CORDOBA, 0, 0, 71, 32}, {&QUILMES, 63, 34, 50, 26}, {&LOS_ANDES, 63, 34, 0, 0},
    {&ALMAGRO, 62, 34, 0, 0}, {&ARSENAL_DE_SARANDI, 55, 34, 44, 26},
    {&GIMNASIA_Y_ESGRIMA_DE_CONCEPCION_DEL_URUGUAY, 47, 30, 55, 32}, {&SAN_MARTIN_DE_MENDOZA, 50, 30, 51, 32},
    {&SAN_MARTIN_DE_SAN_JUAN, 49, 30, 50, 32}, {&GIMNASIA_Y_ESGRIMA_DE_JUJUY, 0, 0, 50, 32},
    {&ATLETICO_RAFAELA, 51, 30, 45, 32}, {&ALMIRANTE_BROWN_DE_ARRECIFES, 40, 30, 50, 32},
    {&RACING_DE_CORDOBA, 38, 30, 52, 32}, {&JUVENTUD_ANTONIANA_DE_SALTA, 46, 30, 43, 32},
    {&GODOY_CRUZ_DE_MENDOZA, 43, 30, 44, 32}, {&DEFENSA_Y_JUSTICIA, 52, 34, 29, 24},
    {&VILLA_MITRE_DE_BAHIA_BLANCA, 41, 30, 43, 32}, {&PLATENSE, 45, 34, 33, 24},
    {&INDEPENDIENTE_RIVADAVIA_DE_MENDOZA, 45, 30, 35, 32}, {&TIGRE, 45, 34, 26, 24}, {&EL_PORVENIR, 50, 34, 20, 24},
    {&CENTRAL_CORDOBA_DE_ROSARIO, 38, 34, 31, 24}, {&OLIMPO_DE_BAHIA_BLANCA, 41, 30, 32, 32},
    {&ATLETICO_TUCUMAN, 29, 30, 43, 32}, {&DEFENSORES_DE_BELGRANO, 0, 0, 0, 0}, {&HURACAN_DE_TRES_ARROYOS, 0, 0, 0, 0},
};
// clang-format on

// The predicted positions of the clubs ordered by strength.
constexpr std::uint8_t bands[ARG_SECOND::team_total] = {1,  2,  2,  2,  4,  6,  6,  8,  8,  8,  11, 11, 11,
                                                         14, 14, 14, 17, 17, 17, 20, 20, 20, 23, 23, 23};

CUP_ROUND blank_round(int index)
{
    // The index becomes the round's key; add_round passes the list's size before the push, so the
    // keys run 0, 1, 2 in the order of its calls.
    CUP_ROUND row{};
    row.round_key = static_cast<std::int16_t>(index);
    row.part_of_day = pm;
    row.fixture_kind = 8;
    for (CUP_TV_SLOT& slot : row.tv_slots) slot = CUP_TV_SLOT{0, -1, -1, -1};
    return row;
}

// One two-legged round: dates in the season's second year (month 1-12), second leg `gap` days later.
void add_round(std::vector<CUP_ROUND>& rows, std::int16_t code, int teams, int new_entrants, bool fixed,
               int draw_day, int draw_month, int draw_weekday, int day, int month, int weekday, int part, int gap,
               std::int16_t season_year)
{
    CUP_ROUND row = blank_round(static_cast<int>(rows.size()));
    row.round_code = code;
    row.team_count = static_cast<std::int16_t>(teams);
    row.tie_count = static_cast<std::int16_t>(teams / 2);
    row.new_entrant_count = static_cast<std::int16_t>(new_entrants);
    row.legs = 2;
    row.days_to_replay = static_cast<std::uint8_t>(gap);
    row.first_match_rules = fixed ? round_rule_fixed_pairing : 0;
    // The row goes in before its dates are set because both setters work on the list through a
    // span and an index. The span has to be made after push_back, which may reallocate the rows.
    rows.push_back(row);
    std::span<CUP_ROUND> span(rows);
    const int r = static_cast<int>(rows.size()) - 1;
    // The setters are given months counted from 0, so April comes in as 4 and is passed on as 3.
    set_round_draw_date(span, r, draw_day, draw_month - 1, 1, draw_weekday, season_year);
    set_round_match_date(span, r, day, month - 1, 1, weekday, part, season_year, 0);
}

}  // namespace

std::span<const POINTS_SEED> ARG_SECOND::seed_table() { return seed; }

ARG_SECOND::ARG_SECOND(const DIVISION_ROW& row, std::int16_t year, CLUB_COMP* competition) : TABLE_LEAGUE(row)
{
    importance = 15;
    open_season(year, competition);
    // Seeding is kept to a league that was not loaded, since it would put the seed figures over
    // averages already restored.
    if (!loaded && stats) seed_averages();
}

bool ARG_SECOND::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    schedule.round_code = 0;
    // The first phase has a calendar of its own; the three groups share the stage calendar and
    // differ in the code passed, 1000 to 1002.
    if (stage == -1 || (stage >= 0 && stage <= 2)) {
        const bool first = stage == -1;
        notation_schedule(schedule, row().calendar_defaults, first ? row().calendar : row().stage_calendar,
                          first ? 0 : static_cast<std::int16_t>(1000 + stage), season_year);
        return true;
    }
    if (stage < 3 || stage > 5) return false;
    schedule.match_days_kind = false;
    // Gives 1114 for the Second Promotion and 1115 or 1116 for the play-offs.
    // make_promotion_playoffs passes the last two as literals, so both places must change
    // together.
    schedule.round_code = static_cast<std::int16_t>(1111 + stage);
    schedule.rounds.clear();
    if (stage == 3) {
        // Eight clubs enter at once and halve to four and two; only the first round has fixed
        // pairings. Each draw is dated after the previous second leg: a first leg on 20 April with
        // a gap of 3 gives 23 April, and the next draw is on the 24th. A longer gap would run into
        // that draw.
        add_round(schedule.rounds, 120, 8, 8, true, 14, 4, arg_second_league_Su, 20, 4, arg_second_league_Sa, pm, 3, season_year);
        add_round(schedule.rounds, 130, 4, 0, false, 24, 4, arg_second_league_We, 27, 4, arg_second_league_Sa, pm, 3, season_year);
        add_round(schedule.rounds, 150, 2, 0, false, 1, 5, arg_second_league_We, 4, 5, arg_second_league_Sa, pm, 4, season_year);
    } else {
        add_round(schedule.rounds, 0, 2, 2, true, 12, 5, arg_second_league_Su, 15, 5, arg_second_league_We, ev, 4, season_year);
    }
    return true;
}

int ARG_SECOND::set_teams()
{
    std::vector<std::int32_t> clubs;
    const std::int32_t own = id();
    for (const CLUB& club : database_tables().clubs) {
        if (static_cast<int>(clubs.size()) == team_total) break;
        // The test of the league's own id keeps an id of -1 from matching clubs whose division is
        // also -1.
        if (own != -1 && club.division == own && club.other_division != no_link) clubs.push_back(+club.id);
    }
    make_table(clubs);
    // The table is made even from a short list, but the season money is paid only for a full one.
    if (static_cast<int>(clubs.size()) < team_total) return 0;
    pay_season_money(row().merit_per_place, row_tv_money());
    return 1;
}

bool ARG_SECOND::seed_averages()
{
    return seed_points_averages(points_averages, team_total, seed, id(), season_year);
}

void ARG_SECOND::rank_teams()
{
    if (!can_rank_clubs(*this, "arg_second")) return;
    std::vector<CLUB*> clubs;
    for (const LEAGUE_TABLE_ROW& row : table.rows) clubs.push_back(database_tables().clubs.get(row.team));
    sort_clubs_by_strength(std::span<CLUB*>(clubs));
    // Clubs of like strength share a prediction: the strongest gets 1, the next three get 2 and
    // the fifth gets 4. An entry without a club is skipped but still uses up its band.
    for (std::size_t i = 0; i < clubs.size() && i < std::size(bands); ++i)
        if (clubs[i]) stats->set_team_position(clubs[i], bands[i]);
}
