// The Brazilian state championships with a knock-out: settings, clubs, the knock-out stage, records, texts,
// prediction, outcome codes and the season restart.
#include "code/comp/leagues/brazil.h"

#include <algorithm>
#include <memory>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/club_strength.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/cup_stage.h"
#include "code/comp/fix_man.h"
#include "code/comp/leagues/league_tools.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/services/club_records.h"
#include "code/services/matchday.h"
#include "code/services/service_slot.h"

namespace {

// Runs a state championship from its division row: the season table decides who enters the
// knock-out, and the knock-out decides the title. The class methods move the season from stage to
// stage, while the free functions are callbacks, gathered in the two fate tables at the end, that
// record, describe and predict what becomes of a club. Stage -1 stands for the season table
// throughout. The methods share last_stage, stage_count and stages, which the season rules must
// size before a stage is put into them.
constexpr std::int8_t bra_reg_league_Mo = 0, bra_reg_league_Su = 6;
constexpr std::int8_t bra_reg_league_pm = 1;
constexpr std::int32_t bra_reg_league_link_comp = 2000;

CLUB* bra_reg_league_club_at(std::int32_t id) { return database_tables().clubs.get(id); }

// A championship's round: the first legs on Sunday afternoons.
void bra_reg_league_add_round(std::vector<CUP_ROUND>& rows, std::int16_t code, int teams, int new_entrants, bool fixed, int draw_day,
               int draw_month, int draw_weekday, int day, int month, std::int32_t winner, std::int32_t loser,
               std::int16_t season_year)
{
    add_two_legged_round(rows,
                         {.code = code, .teams = teams, .new_entrants = new_entrants, .fixed = fixed,
                          .second_rules = 2052, .draw_day = draw_day, .draw_month = draw_month,
                          .draw_weekday = draw_weekday, .day = day, .month = month, .weekday = bra_reg_league_Su, .part_of_day = bra_reg_league_pm,
                          .winner_prize = winner, .loser_prize = loser},
                         season_year);
}

// The stage index of the title's knock-out or final.
int knockout_stage_of(const TABLE_LEAGUE& league)
{
    // The cast is unchecked, so these callbacks may serve only rows whose make builds a
    // BRA_STATE_LEAGUE or a class derived from it.
    return static_cast<const BRA_STATE_LEAGUE&>(league).knockout_stage();
}

// Acts on the season table and the title's stage only. Title results also overwrite the fate in
// the club's season table row, so a beaten qualifier ends as safe there.
int state_staff_records(TABLE_LEAGUE& league, CLUB* team, int fate, int stage, std::uint8_t*, const FIXTURE* fixture,
                        MATCH_STATS_BLOCK*)
{
    if (!team) return 0;
    CLUB_COMP* record = league.record;
    const CLUB_RECORD_CALLS& records = service<CLUB_RECORD_CALLS>();
    if (stage == -1) {
        if (fate == fate_top_6) records.add_qualification(*team, record, 0, 130, 50);
        else if (fate == fate_relegated) records.add_relegation(*team, record);
        return 0;
    }
    if (stage != knockout_stage_of(league)) return 0;
    LEAGUE_TABLE_ROW* row = league.find_table_row(team->id);
    if (fate == 1) {
        records.add_league_champions(*team, record);
        if (row) row->fate = fate_champion;
    } else if (fate == 2 || fate == 255 || fate == -1) {
        // 255 and -1 are the same byte read unsigned and signed, so both count as going out.
        // Without a fixture, caption and round are recorded as 0.
        const int caption = fixture ? fixture->caption_code : 0;
        const int round = fixture ? fixture->round_code : 0;
        records.add_knocked_out(*team, record, caption, round);
        if (row) row->fate = fate_safe;
    }
    return 0;
}

void state_describe(TABLE_LEAGUE& league, std::int32_t team, int fate, int stage, std::int16_t round,
                    const FIXTURE* fixture, std::int16_t next_round, std::int32_t value, int performance, int full_text,
                    COMP_TEXT& text)
{
    CLUB_COMP* record = league.record;
    if (stage == -1 && fate == fate_top_6) {
        if (full_text)
            write_club_text(
                text,
                "{}<%s - Team Name(e.g.Falkirk)>{} have qualified for the {}<%s - Competition Name(e.g.First "
                "Division)>{} semi finals.",
                team, record);
        else
            write_club_text(text, "{}<%s - Team Name(e.g.Falkirk)>{} qualify for semi finals", team, nullptr);
        // The short form names the competition as well.
        if (!full_text && record) text.add_hot_word(record->name, bra_reg_league_link_comp, record->id);
        return;
    }
    if (stage == knockout_stage_of(league) && fate == 1 && !full_text) {
        write_club_text(
            text,
            "{}<%s - Team Name(e.g.Falkirk)>{} have won the {}<%s - Competition Name(e.g.First Division)>{} "
            "championship.",
            team, record);
        return;
    }
    // The qualified call bypasses virtual dispatch and goes straight to COMP. With two periods,
    // stages 0 and 1 match no test here and add no text.
    if (stage == -1 || stage == knockout_stage_of(league))
        league.COMP::describe_team_fate(team, fate, stage, round, fixture, next_round, value, performance, full_text,
                                        text);
}

void state_outcome(TABLE_LEAGUE& league, CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                   std::uint8_t worst)
{
    // Beaten quarter-finalists share fifth place and beaten semi-finalists third, so a worst table
    // place of 6 becomes 5 with eight qualifiers, and a worst place of 4 becomes 3 with four.
    const bool eight = league.row().up == 8;
    title_places_outcome(league, team, stage, expected, best, worst, eight ? 8 : 4, eight ? 5 : 3);
}

// With two periods: a period table settles no fate of its own, and the two places of the final count as first.
int period_staff_records(TABLE_LEAGUE& league, CLUB* team, int fate, int stage, std::uint8_t* addressee_kind,
                         const FIXTURE* fixture, MATCH_STATS_BLOCK* match_stats)
{
    if (stage == 0 || stage == 1) return -1;
    return state_staff_records(league, team, fate, stage, addressee_kind, fixture, match_stats);
}

void period_outcome(TABLE_LEAGUE& league, CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                    std::uint8_t worst)
{
    title_places_outcome(league, team, stage, expected, best, worst, 2, 2);
}

}  // namespace

void add_two_legged_round(std::vector<CUP_ROUND>& rows, const BRA_ROUND& round, std::int16_t season_year)
{
    CUP_ROUND row{};
    row.round_key = static_cast<std::int16_t>(rows.size());
    row.round_code = round.code;
    row.team_count = static_cast<std::int16_t>(round.teams);
    row.tie_count = static_cast<std::int16_t>(round.teams / 2);
    row.new_entrant_count = static_cast<std::int16_t>(round.new_entrants);
    row.legs = 2;
    row.days_to_replay = static_cast<std::uint8_t>(round.gap);
    row.draw_flags = round.draw_flags;
    row.first_match_rules = round.fixed ? round_rule_fixed_pairing : 0;
    row.second_match_rules = round.second_rules;
    row.fixture_kind = 8;
    row.winner_prize = round.winner_prize;
    row.loser_prize = round.loser_prize;
    for (CUP_TV_SLOT& slot : row.tv_slots) slot = CUP_TV_SLOT{0, -1, -1, -1};
    rows.push_back(row);
    // The span is made after push_back, which may move the rows to new memory; the date setters
    // find the new row by its index, so it has to be in place first.
    std::span<CUP_ROUND> span(rows);
    const int r = static_cast<int>(rows.size()) - 1;
    // BRA_ROUND counts months from 1 and the setters from 0, so a draw on 7/5 is passed as day 7,
    // month 4.
    set_round_draw_date(span, r, round.draw_day, round.draw_month - 1, 0, round.draw_weekday, season_year);
    set_round_match_date(span, r, round.day, round.month - 1, 0, round.weekday, round.part_of_day, season_year, 0);
}

// Sorts both stage tables in place before reading their first rows. On false the leaders are not
// filled, so the result must be tested; one club may fill both entries, which create_final_stage
// takes as a double win.
bool stage_leaders(LEAGUE& league, int first, int second, std::int32_t (&leaders)[2])
{
    LEAGUE* a = league.league_stage(first);
    LEAGUE* b = league.league_stage(second);
    if (!a || !b || a->table.empty() || b->table.empty()) return false;
    a->sort_table();
    b->sort_table();
    leaders[0] = a->table[0].team;
    leaders[1] = b->table[0].team;
    return true;
}

void title_places_outcome(TABLE_LEAGUE& league, CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                          std::uint8_t worst, int places, std::uint8_t worst_as)
{
    // Places inside the title group are still open while the table is played. With places 4 and
    // worst_as 3, a best of 3 becomes 1 and a worst of 4 becomes 3, while a worst of 5 stays.
    if (stage == -1) {
        if (best <= places) best = 1;
        if (worst <= places) worst = worst_as;
    }
    league.row_team_outcome(team, stage, expected, best, worst);
}

std::vector<CUP_ROUND> state_knockout_rounds(int qualifiers, std::int32_t winner, std::int32_t loser,
                                             std::int16_t season_year)
{
    // Only the first round takes new entrants. Eight qualifiers give rounds 120, 130 and 150, four
    // give 130 and 150, and two give 150 alone; the prizes go with the final only.
    std::vector<CUP_ROUND> rows;
    if (qualifiers == 8) {
        bra_reg_league_add_round(rows, 120, 8, 8, true, 7, 5, bra_reg_league_Mo, 13, 5, 0, 0, season_year);
        bra_reg_league_add_round(rows, 130, 4, 0, true, 21, 5, bra_reg_league_Mo, 27, 5, 0, 0, season_year);
    } else if (qualifiers == 4) {
        bra_reg_league_add_round(rows, 130, 4, 4, true, 21, 5, bra_reg_league_Su, 27, 5, 0, 0, season_year);
    }
    // The final: drawn at random after a knock-out; the two period winners meet as they stand.
    bra_reg_league_add_round(rows, 150, 2, qualifiers == 2 ? 2 : 0, qualifiers == 2, 4, 6, bra_reg_league_Mo, 10, 6, winner, loser, season_year);
    return rows;
}

BRA_STATE_LEAGUE::BRA_STATE_LEAGUE(const DIVISION_ROW& row, std::int16_t year, CLUB_COMP* competition)
    : TABLE_LEAGUE(row)
{
    importance = 15;
    // While this constructor runs the object is not yet a BRA_PERIOD_LEAGUE, so virtual calls made
    // by open_season cannot reach that class's overrides.
    open_season(year, competition);
}

void BRA_STATE_LEAGUE::give_up_stages()
{
    debug_text("%s: a stage could not be built; the season ends after stage %d", row().stem,
               static_cast<int>(last_stage));
    REPORT_ERROR();
    // Makes the test at the top of next_stage hold: with no stage built, last_stage is -1 and the
    // count becomes 0, so a further call is reported and builds nothing.
    stage_count = last_stage + 1;
}

void BRA_STATE_LEAGUE::next_stage()
{
    if (last_stage >= stage_count - 1) {
        debug_text("%s: asked for a stage after its last", row().stem);
        REPORT_ERROR();
        return;
    }
    if (last_stage == -1) {
        if (!create_knockout_stage()) give_up_stages();
        return;
    }
    ++last_stage;
}

std::vector<std::int32_t> BRA_STATE_LEAGUE::knockout_entrants(std::vector<std::int8_t>& seeds) const
{
    // Neighbours in the list form a tie, as the first round has fixed pairings. The seeds are
    // these places counted from 0, so four qualifiers give 0, 3, 1, 2. The table is read as it
    // stands and must already be in order.
    static constexpr int four[] = {1, 4, 2, 3};
    static constexpr int eight[] = {1, 8, 3, 6, 7, 2, 5, 4};
    const std::span<const int> positions = qualifiers() == 8 ? std::span<const int>(eight) : four;
    std::vector<std::int32_t> clubs;
    seeds.clear();
    for (int p : positions) {
        if (static_cast<std::size_t>(p - 1) >= table.size()) break;
        clubs.push_back(+table[static_cast<std::size_t>(p - 1)].team);
        seeds.push_back(static_cast<std::int8_t>(p - 1));
    }
    return clubs;
}

bool BRA_STATE_LEAGUE::create_knockout_stage()
{
    std::vector<std::int8_t> seeds;
    const std::vector<std::int32_t> clubs = knockout_entrants(seeds);
    // A table with too few rows gives a short list; the false makes next_stage end the season.
    if (static_cast<int>(clubs.size()) != qualifiers()) return false;
    return open_knockout_stage(*this, 0, clubs, 20, 0, seeds.data());
}

void BRA_STATE_LEAGUE::rank_teams()
{
    if (!can_rank_clubs(*this, row().stem)) return;
    std::vector<CLUB*> clubs;
    for (const LEAGUE_TABLE_ROW& row : table.rows) clubs.push_back(bra_reg_league_club_at(row.team));
    sort_clubs_by_strength(std::span<CLUB*>(clubs));
    for (std::size_t i = 0; i < clubs.size(); ++i) {
        // Places the knock-out rounds do not separate are shared: eight qualifiers give 1, 2, 3,
        // 3, 5, 5, 5, 5, 9 and so on, four give 1, 2, 3, 3, 5, 6.
        int position = static_cast<int>(i) + 1;
        if (qualifiers() == 8 && i >= 4 && i < 8) position = 5;
        else if (qualifiers() != 0 && i == 3) position = 3;
        if (clubs[i]) stats->set_team_position(clubs[i], static_cast<std::uint8_t>(position));
    }
}

void state_season_rules(TABLE_LEAGUE& league)
{
    league.league_flags = 8;
    // Must agree with planned_stage_count, which is protected and out of reach here. It also
    // restores the full number after give_up_stages or a double winner has lowered it.
    league.stage_count = league.row().up ? 1 : 3;
    league.stages.resize(static_cast<std::size_t>(league.stage_count));
}

int state_clubs(TABLE_LEAGUE& league)
{
    const int wanted = league.row().clubs;
    std::vector<std::int32_t> clubs;
    const std::int32_t own = league.id();
    for (const CLUB& club : database_tables().clubs) {
        // The search stops at the wanted number, so further clubs with the same link are left out
        // and the result is still 1. Too few clubs still make a table, but return 0.
        if (static_cast<int>(clubs.size()) == wanted) break;
        // Without the test for -1, a league with that id would take in any club whose
        // other_division is -1.
        if (own != -1 && club.other_division == own) clubs.push_back(+club.id);
    }
    league.make_table(clubs);
    return static_cast<int>(clubs.size()) == wanted ? 1 : 0;
}

void restart_state_season(TABLE_LEAGUE& league)
{
    league.drop_stages();
    if (!league.renew_season()) return;
    if (league.record) service<MATCH_DAY_CALLS>().replace_retired_officials(*league.record);
}

// The table's qualifiers, the title and the knock-out's losers; the texts of the qualifiers and the title.
const FATE_RULES brazilian_state_fates = {
    .staff_records = state_staff_records, .outcome = state_outcome, .describe = state_describe};
// The texts are shared because state_describe asks the league for its title stage, which is 2
// here.
const FATE_RULES brazilian_period_fates = {
    .staff_records = period_staff_records, .outcome = period_outcome, .describe = state_describe};
