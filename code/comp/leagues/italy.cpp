// The Italian divisions' rows and the five Serie C groups: the play-off and play-out stages, their fates,
// texts and outcome codes.
#include "code/comp/leagues/italy.h"

#include <cstring>
#include <iterator>
#include <vector>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/club_strength.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/cup_stage.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/fix_man.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/league_tools.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/services/club_records.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"

namespace {

// Describes a chain of seven divisions as data rows and supplies the behaviour those rows name.
// The rows carry the calendars, the numbers of clubs going up and down, the knock-out stages and
// the fate callbacks. A SERIE_C_GROUP turns its finished table into two knock-out stages at once,
// and the group callbacks then write the results back into the fates of the table rows. The season
// in which a league is constructed takes a route of its own: a flag makes set_teams load a fixed
// fixture list, found by the row's index.
constexpr std::uint8_t italian_ruling_body = 17;

// The 34 entries are one match day each for 18 clubs playing home and away, 2 x 17; their number
// has to follow the number of clubs.
constexpr const char* serie_a_calendar =
    "27/8, 10/9, 17/9, 24/9, 1/10, 4/10 We ev [We pm 2, We pm 2], 15/10, 22/10, 29/10, 1/11 We ev [We pm 2, We pm 2], "
    "5/11, 19/11, 26/11, 3/12, 10/12, 17/12, 23/12 ex ev [], 7/1+1, 14/1+1, 21/1+1, 28/1+1, 4/2+1, 11/2+1, 18/2+1, "
    "25/2+1, 4/3+1, 11/3+1, 18/3+1 [], 1/4+1, 8/4+1, 14/4+1 Sa pm [], 22/4+1 [], 25/4+1 We ev [], 29/4+1 []";
// Home and away, 20 clubs need 2 x 19 = 38 match days, the number of entries listed.
constexpr const char* serie_b_calendar =
    "26/8, 9/9, 16/9, 23/9, 26/9 We ev [Tu ev 2, Tu ev 2], 30/9 [Sa am 2, Su am 2], 14/10, 21/10, "
    "28/10 [Fr ev 2, Sa am 2], 1/11 We ev [Tu ev 2, Tu ev 2], 4/11 [Sa am 2, Su am 2], 18/11, 25/11, 2/12, 9/12, "
    "16/12 [Fr ev 2, Sa am 2], 23/12 ex ev [], 26/12 ex pm [], 29/12 ex ev [], 20/1+1, 27/1+1 [], "
    "3/2+1 [Sa am 2, Su am 2], 10/2+1 [Sa am 2, Su am 2], 17/2+1, 24/2+1, 3/3+1 [Fr ev 2, Sa am 2], "
    "6/3+1 Tu ev [We ev 2], 10/3+1, 17/3+1, 31/3+1, 7/4+1, 16/4+1 Mo pm [Mo am 2, Mo ev 2], "
    "21/4+1 [Fr ev 2, Sa am 2], 24/4+1 Tu ev [], 28/4+1 [Sa am 2, Su am 2], 5/5+1 [], 12/5+1 [], 23/5+1 Th ev []";

// Every tied pair of Serie B plays: drawn on the Monday nearest 15 May, first legs on the Sunday nearest 21 May,
// the ties in the listed order.
const ITALIAN_TIE_RULES italy_league_serie_b_ties = {{15, 5, 1, 0, 21, 5, 1, 6, 1, 160, 2, 1, 2, 0, 2, 0x200, 3, 3}, true, false};

constexpr std::array<std::uint8_t, 4> top_tie_breaks = {tie_break_head_to_head, tie_break_goal_difference,
                                                         tie_break_goals_for, 0};

constexpr const char* italy_league_group_calendar =
    "5/9, 12/9, 19/9, 26/9, 3/10, 10/10, 17/10, 24/10, 31/10, 7/11, 14/11, 21/11, 28/11, 5/12, 12/12, 19/12, "
    "6/1+1 Th ev, 16/1+1, 23/1+1, 30/1+1, 13/2+1, 20/2+1, 27/2+1, 5/3+1, 12/3+1, 19/3+1, 26/3+1, 2/4+1, "
    "5/4+1 We ev, 9/4+1, 16/4+1, 23/4+1, 30/4+1, 7/5+1";

// Semi-finals drawn on the Monday nearest 8 May and played from the Sunday nearest 21 May, the final from the
// Sunday nearest 4 June; the play-out ties with the semi-finals.
constexpr ROUND_LAYOUT playoff_rounds[] = {
    {8, 5, 1, 0, 21, 5, 1, 6, 1, 130, 4, 2, 4, 0, 2, 0x800 | 0x200, 0x802, 7},
    {29, 5, 1, 0, 4, 6, 1, 6, 1, 150, 2, 1, 0, 0, 2, 0x800, 0x802, 7},
};
constexpr ROUND_LAYOUT playout_round = {8, 5, 1, 0, 21, 5, 1, 6, 1, 190, 4, 2, 4, 0, 2, 0x200, 0x800, 7};
constexpr std::int16_t italy_league_playoff_code = 160;
// The single play-out round is wrapped as a span of length 1. The stage numbers match the indexes
// that create_playoff_stages passes.
constexpr KNOCKOUT_STAGE serie_c_knockouts[] = {
    {.stage = 0, .rounds = playoff_rounds, .caption_code = italy_league_playoff_code},
    {.stage = 1, .rounds = {&playout_round, 1}},
};

// The play-off's places 5, 2, 4, 3 and the play-out's 17, 14, 16, 15 (1-based), seeded by their rows.
constexpr int playoff_places[] = {5, 2, 4, 3};
// With 18 clubs and the last one directly down, these are the four rows above it; group_outcome
// uses the same range, 14 to 17.
constexpr int playout_places[] = {17, 14, 16, 15};

// A group's play-off winner goes up, its play-out losers down; their headlines and outcome codes.
int group_staff_records(TABLE_LEAGUE& league, CLUB* team, int fate, int stage, std::uint8_t*, const FIXTURE* fixture,
                        MATCH_STATS_BLOCK*)
{
    if (!team) return 0;
    const CLUB_RECORD_CALLS& records = service<CLUB_RECORD_CALLS>();
    LEAGUE_TABLE_ROW* row = league.find_table_row(team->id);
    if (stage == -1) {
        switch (fate) {
        case fate_promoted: records.add_promotion(*team, league.record, 100); break;
        case fate_play_off: service<STAFF_RECORD_SERVICES>().add_qualification(*team, league.id(), 160, 130, 40); break;
        case fate_relegated: records.add_relegation(*team, league.record); break;
        case fate_champion: records.add_league_champions(*team, league.record); break;
        default: break;
        }
    } else if (stage == 0) {
        // The row takes its final fate here, and the promotion is recorded with 50 instead of the
        // 100 of a direct one.
        if (fate == 1) {
            records.add_promotion(*team, league.record, 50);
            if (row) row->fate = fate_promoted;
        } else if (fate == 2 || fate == 255) {
            // Without a fixture only the knocked-out record is left out; the club still gets its
            // final fate.
            if (fixture)
                service<STAFF_RECORD_SERVICES>().add_knocked_out(
                    *team, league.id(), italy_league_playoff_code, fixture->round_code,
                    static_cast<std::uint8_t>(compose_percent_step(30, 50, fixture->round_key, 2)));
            if (row) row->fate = fate_safe;
        }
    } else if (stage == 1) {
        if (fate == 1) {
            if (row) row->fate = fate_safe;
        } else if (fate == 2 || fate == 255) {
            records.add_relegation(*team, league.record);
            if (row) row->fate = fate_relegated;
        }
    }
    return 0;
}

FATE_TEXT group_fate_text(const TABLE_LEAGUE&, const FATE_ASK& ask)
{
    const char* pattern = nullptr;
    if (!ask.full_text && ask.stage == 0 && ask.fate == 1) pattern = playoff_winner_headline(false);
    else if (!ask.full_text && ask.stage == 1 && ask.fate == 255) pattern = "{}<%s - Team Name(e.g.Brighton)>{} relegated";
    // Any other question, or a club id the database does not know, falls back to the standard
    // text.
    if (!pattern || !database_tables().clubs.get(ask.team)) return FATE_TEXT::standard();
    return FATE_TEXT::club(pattern);
}

void group_outcome(TABLE_LEAGUE& league, CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                   std::uint8_t worst)
{
    std::uint8_t codes[3] = {expected, best, worst};
    if (stage == -1) {
        // A place inside a play-off range is still open, so the best code widens to the top of the
        // range and the worst to its bottom: best 4 and worst 6 become 2 and 6.
        if (codes[1] >= 2 && codes[1] <= 5) codes[1] = 2;
        else if (codes[1] >= 14 && codes[1] <= 17) codes[1] = 14;
        if (codes[2] >= 2 && codes[2] <= 5) codes[2] = 5;
        else if (codes[2] >= 14 && codes[2] <= 17) codes[2] = 17;
    } else if (stage == 0) {
        // Play-off places count from 1 behind the champion: 1 becomes 2nd and 4 becomes 5th.
        for (std::uint8_t& c : codes) c = static_cast<std::uint8_t>(c + 1);
    } else if (stage == 1) {
        if (codes[1] == 1) codes[1] = 14;
        else if (codes[1] == 2) codes[1] = 16;
    }
    league.set_team_outcome_codes(team, codes[0], codes[1], codes[2]);
}

constexpr FATE_RULES group_fates = {.staff_records = group_staff_records, .text = group_fate_text,
                                    .outcome = group_outcome};

// Whether the season's table may still need the tie play-off (the top divisions: pending until it is asked).
template <std::int32_t pending>
void italian_tie_playoff(TABLE_LEAGUE& league)
{
    // The value is a template argument so that each setting is a plain function of the league that
    // a row can name; the top divisions use 1 and the groups 0.
    league.tie_playoff_pending = pending;
}

// A group of 18: the champions and the play-off winner up, the play-out's two losers and the 18th down. The
// groups of a level follow one another in the chain.
constexpr DIVISION_ROW group(const char* stem, const std::int32_t* record, const std::int32_t* above,
                             const std::int32_t* below, bool below_with_lower_levels = false)
{
    // The 18 places divide into 1 up, 4 in the play-off, 8 safe, 4 in the play-out and 1 down.
    // same_level_as_above compares the addresses of the ids, not their values: the first group of
    // a level stands below Serie B or C1 group B and gets false, the other groups get true.
    return {.stem = stem, .record = record, .above = above, .below = below,
            .below_with_lower_levels = below_with_lower_levels, .ruling_body = italian_ruling_body, .clubs = 18,
            .up = 1, .up_playoff = 4, .up_by_own_playoff = 1, .down_playoff = 4, .down = 1,
            .tie_breaks = {tie_break_goal_difference, tie_break_goals_for, 0, 0}, .substitutes = 7,
            .league_flags = 3 | league_consecutive_rounds, .planned_stages = 2, .calendar = italy_league_group_calendar,
            .knockout_stages = serie_c_knockouts, .make = make_league<SERIE_C_GROUP>,
            .season_rules = italian_tie_playoff<0>, .down_by_own_playoff = 2,
            .same_level_as_above = above != &ITALIAN_SERIE_B && above != &ITALIAN_SERIE_C1_B, .fates = &group_fates};
}

// clang-format off
const DIVISION_ROW italy_league_rows[] = {
    {.stem = "ita_ser_a", .record = &ITALIAN_SERIE_A, .below = &ITALIAN_SERIE_B, .ruling_body = italian_ruling_body,
     .clubs = 18, .down = 4, .tie_breaks = top_tie_breaks, .substitutes = 5, .merit_per_place = 250000,
     .tv_money = 5000000, .league_flags = 3 | league_consecutive_rounds, .planned_stages = 1,
     .calendar_defaults = "Su pm [Su ev 2, Sa ev 2]", .calendar = serie_a_calendar, .make = make_league<ITA_SER_A>,
     .season_rules = italian_tie_playoff<1>, .fates = &italian_tie_fates},
    {.stem = "ita_ser_b", .record = &ITALIAN_SERIE_B, .above = &ITALIAN_SERIE_A, .below = &ITALIAN_SERIE_C1_A,
     .ruling_body = italian_ruling_body, .clubs = 20, .up = 4, .down = 4, .tie_breaks = top_tie_breaks,
     .substitutes = 5, .merit_per_place = 70000, .league_flags = 3 | league_consecutive_rounds, .planned_stages = 1,
     .calendar_defaults = "Sa pm [Fr ev 2, Su am 2]", .calendar = serie_b_calendar,
     .make = make_italian_division<italy_league_serie_b_ties>, .season_rules = italian_tie_playoff<1>, .fates = &italian_tie_fates},
    group("ita_ser_c1a", &ITALIAN_SERIE_C1_A, &ITALIAN_SERIE_B, &ITALIAN_SERIE_C1_B),
    group("ita_ser_c1b", &ITALIAN_SERIE_C1_B, &ITALIAN_SERIE_C1_A, &ITALIAN_SERIE_C2_A, true),
    group("ita_ser_c2a", &ITALIAN_SERIE_C2_A, &ITALIAN_SERIE_C1_B, &ITALIAN_SERIE_C2_B),
    group("ita_ser_c2b", &ITALIAN_SERIE_C2_B, &ITALIAN_SERIE_C2_A, &ITALIAN_SERIE_C2_C),
    group("ita_ser_c2c", &ITALIAN_SERIE_C2_C, &ITALIAN_SERIE_C2_B, nullptr),
};
// clang-format on

}  // namespace

// The order matters: set_first_season_fixtures uses a row's index to pick its fixture list, so a
// row added or moved needs the same change in italian_fixture_lists.
std::span<const DIVISION_ROW> italian_divisions() { return italy_league_rows; }

void set_first_season_fixtures(TABLE_LEAGUE& league)
{
    // The lists hold the dated fixtures of one season, so a league opened in another year is left
    // untouched here.
    if (league.season_year != first_list_season) return;
    for (std::size_t i = 0; i < std::size(italy_league_rows); ++i)
        if (std::strcmp(italy_league_rows[i].stem, league.row().stem) == 0)
            set_first_season_fixtures(league, italian_fixture_lists()[i]);
}

void ITALIAN_LEAGUE::open_first_season(std::int16_t season_year, CLUB_COMP* record)
{
    // set_teams reads the flag while the season opens; clearing it afterwards keeps later seasons
    // from loading the list again.
    first_build_ = true;
    open_season(season_year, record);
    first_build_ = false;
}

int ITALIAN_LEAGUE::set_teams()
{
    const int done = take_row_clubs();
    // The list names its clubs, so it can be matched only once the table holds them; a failed
    // take_row_clubs skips it.
    if (done && first_build_) set_first_season_fixtures(*this);
    return done;
}

// The season is opened in the body, when first_level_ is set and this class's own overrides are in
// force for virtual calls.
SERIE_C_GROUP::SERIE_C_GROUP(const DIVISION_ROW& row, std::int16_t year, CLUB_COMP* competition)
    : ITALIAN_LEAGUE(row), first_level_(row.record == &ITALIAN_SERIE_C1_A || row.record == &ITALIAN_SERIE_C1_B)
{
    open_first_season(year, competition);
}

void SERIE_C_GROUP::next_stage()
{
    if (!stage_left_to_open()) return;
    // Both stages are built on the step from -1 to 0; the step from 0 to 1 finds the play-out
    // already dealt with.
    const int was = last_stage;
    ++last_stage;
    if (was == -1) create_playoff_stages();
}

void SERIE_C_GROUP::create_playoff_stages()
{
    if (first_level_ && !table.empty()) enter_c1_super_champion(database_tables().clubs.get(table[0].team));
    // Turns 1-based places into club ids with their 0-based rows as seeds, kept in parallel: 5, 2,
    // 4, 3 gives the seeds 4, 1, 3, 2.
    const auto build = [&](int index, std::span<const int> places) {
        std::vector<std::int32_t> clubs;
        std::vector<std::int8_t> seeds;
        for (const int place : places) {
            if (place < 1 || static_cast<std::size_t>(place) > table.size()) {
                debug_text("competition %d: no club in place %d for its play-offs", static_cast<int>(id()), place);
                REPORT_ERROR();
                return false;
            }
            clubs.push_back(+table[static_cast<std::size_t>(place - 1)].team);
            seeds.push_back(static_cast<std::int8_t>(place - 1));
        }
        schedule_knockout_stage(index, clubs, -1, seeds.data());
        return true;
    };
    // Makes room for indexes 0 and 1 without cutting a longer list.
    if (stages.size() < 2) stages.resize(2);
    // A play-off that cannot be built leaves the play-out unbuilt too.
    if (!build(0, playoff_places)) return;
    build(1, playout_places);
}


void SERIE_C_GROUP::record_final_positions()
{
    if (!first_level_) {
        LEAGUE::record_final_positions();
        return;
    }
    // Runs first so that the places written below stand.
    LEAGUE::record_final_positions();
    const COMP* playoff = stage_at(*this, 0);
    if (!playoff) return;
    // The table's first club is the champion, so the play-off winner counts as 2nd, the entrant
    // placed second as 3rd and the others as 4th and 5th in the order of the entrant list.
    int next_place = 4;
    for (const CUP_ENTRANT& entrant : playoff->cup_entrants()) {
        CLUB* club = database_tables().clubs.get(entrant.team);
        // A club that has left this group is not touched, and it uses up none of the places from 4
        // on.
        if (!club || club->division != id()) continue;
        const int place = entrant.place == 1 ? 2 : entrant.place == 2 ? 3 : next_place++;
        club->last_division = id();
        club->last_position = static_cast<std::int8_t>(place);
    }
}
