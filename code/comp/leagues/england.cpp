// The English divisions: their rows, the chain's season change and the play-off divisions' stage, records
// and news.
#include "code/comp/leagues/england.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_util.h"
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

constexpr std::uint8_t english_ruling_body = 9;

constexpr std::int32_t england_league_link_club = 2005;
// The holding division of English clubs outside the played levels, which the non-league cups leave out too.
constexpr const char* holding_division_name = "English Lower Division";

constexpr std::array<std::uint8_t, 4> english_tie_breaks = {tie_break_goal_difference, tie_break_goals_for,
                                                            tie_break_wins, 0};

// The top division's Christmas and New Year rows by the day of its Saturday nearest 16 December (13 to 19).
constexpr const char* top_christmas[] = {
    "26/12 ex [], 28/12 ex [], 1/1+1 ex ev [], 11/1+1 []",    "26/12 ex [], 28/12 ex [], 1/1+1 ex [], 11/1+1 []",
    "26/12 ex [], 28/12 ex [], 1/1+1 ex [], 11/1+1 []",       "26/12 ex [], 28/12 ex [], 1/1+1 ex [], 11/1+1 []",
    "26/12 ex ev [], 28/12 ex [], 1/1+1 ex [], 11/1+1 ev []", "26/12 ex ev [], 28/12 ex [], 1/1+1 ex ev [], 11/1+1 []",
    "26/12 ex [], 28/12 ex ev [], 1/1+1 ex [], 11/1+1 ev []",
};
// The play-off divisions' Christmas and New Year rows by the day of their Saturday nearest 16 December.
constexpr const char* playoff_christmas[] = {
    "20/12 ex, 27/12 ex, 30/12 ex ev, 3/1+1 ex",   "21/12 ex, 26/12 ex, 28/12 ex, 1/1+1 ex",
    "22/12 ex, 26/12 ex, 29/12 ex, 1/1+1 ex",      "23/12 ex, 26/12 ex, 30/12 ex, 1/1+1 ex",
    "21/12 ex ev, 26/12 ex, 31/12 ex, 4/1+1 ex ev", "22/12 ex ev, 26/12 ex, 28/12 ex ev, 1/1+1 ex",
    "26/12 ex, 28/12 ex ev, 2/1+1 ex, 5/1+1 ex ev",
};
// Four dates: with the 23 of calendar and the 19 of calendar_after in the second and third
// divisions' rows they make the 46 match days of 24 clubs meeting twice. A date dropped here
// leaves such a season one match day short.
constexpr const char* lower_christmas_fallback = "28/12 ex, 1/1+1 ex, 6/1+1, 13/1+1";
// The Conference's Christmas pair by the day of its Saturday nearest 19 December (16 to 22).
constexpr const char* conference_christmas[] = {
    "23/12 ex [], 26/12 ex []", "21/12 ex ev [], 26/12 ex []", "26/12 ex [], 29/12 ex ev []",
    "26/12 ex [], 28/12 ex ev []", "27/12 ex [], 30/12 ex ev []", "26/12 ex [], 28/12 ex []",
    "26/12 ex [], 29/12 ex []",
};

constexpr int england_league_Mo = 0, england_league_Th = 3, england_league_Sa = 5, england_league_Su = 6, england_league_pm = 1;
// clang-format off
constexpr PLAYOFF_ROUND first_rounds[] = {
    {130, 7, 5, england_league_Mo, 12, 5, england_league_Sa, england_league_pm, 0, 4, 2, 4, 0, 2, 0x204, 3, 4},
    {150, 17, 5, england_league_Th, 28, 5, england_league_Mo, england_league_pm, 4, 2, 1, 0, 0, 1, 3, 0, 0},
};
constexpr PLAYOFF_ROUND second_rounds[] = {
    {130, 7, 5, england_league_Mo, 12, 5, england_league_Sa, england_league_pm, 0, 4, 2, 4, 0, 2, 0x204, 3, 4},
    {150, 17, 5, england_league_Th, 27, 5, england_league_Su, england_league_pm, 4, 2, 1, 0, 0, 1, 3, 0, 0},
};
// The third division's last league date is 28 April, so its semi-final dates, 30 April and 5 May,
// can lie a week before those of the first and second divisions, whose calendars run to 5 and 6
// May.
constexpr PLAYOFF_ROUND third_rounds[] = {
    {130, 30, 4, england_league_Mo, 5, 5, england_league_Sa, england_league_pm, 0, 4, 2, 4, 0, 2, 0x204, 3, 4},
    {150, 10, 5, england_league_Th, 26, 5, england_league_Sa, england_league_pm, 4, 2, 1, 0, 0, 1, 3, 0, 0},
};
// clang-format on
const ENGLISH_PLAYOFF england_league_first_playoff = {{6, 3, 5, 4}, first_rounds, 3, {5877777, 4100000, 4100000}};
const ENGLISH_PLAYOFF second_playoff = {{6, 3, 5, 4}, second_rounds, 3, {}};
// Three clubs go up directly here, so the entrants are 4th to 7th and outcome_base is 4; the first
// and second divisions send up two and use 3rd to 6th with base 3. places, outcome_base and the
// row's up have to change together.
const ENGLISH_PLAYOFF third_playoff = {{7, 4, 6, 5}, third_rounds, 4, {}};

// A row's make is called with the row, the year and the record alone, so the play-off is bound as
// a template argument. Such a reference argument must name an object of static storage duration,
// which also keeps it alive for the division that refers to it.
template <const ENGLISH_PLAYOFF& playoff>
std::unique_ptr<TABLE_LEAGUE> make_playoff_division(const DIVISION_ROW& row, std::int16_t season_year,
                                                    CLUB_COMP* record)
{
    return std::make_unique<ENGLISH_PLAYOFF_DIVISION>(row, playoff, season_year, record);
}

// The play-off's places and its winner's promotion, its headline and the outcome codes of its places.
int playoff_staff_records(TABLE_LEAGUE& league, CLUB* team, int fate, int stage, std::uint8_t* addressee_kind,
                          const FIXTURE* fixture, MATCH_STATS_BLOCK* match_stats)
{
    if (!team) return 0;
    const STAFF_RECORD_SERVICES& staff = service<STAFF_RECORD_SERVICES>();
    // Stage -1 is the league table. A play-off place is recorded as qualification for round 130,
    // the semi-final; other fates go to LEAGUE's own version, and the qualified name keeps that
    // call from being dispatched to an override.
    if (stage == -1) {
        if (fate == fate_play_off) {
            staff.add_qualification(*team, league.id(), english_playoff_caption, 130, 30);
            return 0;
        }
        return league.LEAGUE::update_staff_records(team, fate, stage, addressee_kind, fixture, match_stats);
    }
    if (stage != 0) return 0;
    // From here fate is the result within the play-off, not a table fate: 0 leads on to round 150,
    // the final, 1 is the winner, 2 and 255 are losers. The row can be null, and then the
    // promotion is still recorded but no table fate is changed.
    LEAGUE_TABLE_ROW* row = league.find_table_row(team->id);
    switch (fate) {
    case 0: staff.add_qualification(*team, league.id(), english_playoff_caption, 150, 15); return 0;
    case 1:
        service<CLUB_RECORD_CALLS>().add_promotion(*team, league.record, 50);
        if (row) row->fate = fate_promoted;
        return 1;
    case 2:
    case 255:
        if (row) row->fate = fate_safe;
        return 0;
    default: return 0;
    }
}

FATE_TEXT playoff_fate_text(const TABLE_LEAGUE&, const FATE_ASK& ask)
{
    if (ask.stage == 0 && ask.fate == 1 && !ask.full_text && database_tables().clubs.get(ask.team))
        return FATE_TEXT::club(playoff_winner_headline(false));
    return FATE_TEXT::standard();
}

void playoff_outcome(TABLE_LEAGUE& league, CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                     std::uint8_t worst)
{
    if (!team) return;
    // The cast holds because playoff_fates is set only by english_playoff_row, and each row that
    // goes through it is made by make_playoff_division. A row with these fates but another make
    // would break it.
    const std::uint8_t b = static_cast<const ENGLISH_PLAYOFF_DIVISION&>(league).playoff().outcome_base;
    if (stage == -1) {
        // In the table stage the play-off places are one block, since a club in it can still
        // finish as winner or loser. With b = 3 the block is 3 to 6: best 5 becomes 3 and worst 4
        // becomes 6, while best 2 stays 2. expected is left alone.
        if (best >= b && best <= b + 3) best = b;
        if (worst >= b && worst <= b + 3) worst = static_cast<std::uint8_t>(b + 3);
    } else if (stage == 0) {
        // Play-off results 1 to 3 are moved to the places from b on: with b = 3 they become 3, 4
        // and 5, with b = 4 they become 4, 5 and 6. Codes outside 1 to 3, such as 0, pass
        // unchanged.
        const auto shift = [b](std::uint8_t code) {
            return code >= 1 && code <= 3 ? static_cast<std::uint8_t>(code + b - 1) : code;
        };
        expected = shift(expected);
        best = shift(best);
        worst = shift(worst);
    }
    league.set_team_outcome_codes(team, expected, best, worst);
}

constexpr FATE_RULES playoff_fates = {.staff_records = playoff_staff_records,
                                      .text = playoff_fate_text,
                                      .outcome = playoff_outcome};

CLUB* england_league_club_at(std::int32_t id) { return database_tables().clubs.get(id); }

std::int32_t english_holding_division()
{
    // The division is found by its name, not by a fixed id. The comparison stops at the size of
    // the name field, so a name that fills it needs no terminator; -1 is returned when no record
    // matches.
    for (const CLUB_COMP& comp : database_tables().comps)
        if (std::strncmp(comp.name, holding_division_name, sizeof comp.name) == 0) return comp.id;
    return -1;
}

// The Conference league when the nation's lower levels are played and it is built; null otherwise.
LEAGUE* conference_if_played(const LEAGUE& top)
{
    if (!plays_lower_levels(top.record)) return nullptr;
    return league_object(ENGLISH_CONFERENCE);
}

// The exchange across the chain, with the stadium test of the non-league champion.
void exchange_across_chain(LEAGUE& top, int mode)
{
    // Top to bottom, since the exchange below pairs neighbours. A missing division ends the method
    // before the first change, so no exchange is left half done along the chain.
    LEAGUE* chain[4] = {&top, league_object(ENGLISH_FIRST_DIVISION), league_object(ENGLISH_SECOND_DIVISION),
                        league_object(ENGLISH_THIRD_DIVISION)};
    for (LEAGUE* league : chain)
        if (!league) {
            debug_text("eng_prm: a division of the English chain is not built");
            REPORT_ERROR();
            return;
        }
    // All four tables are recorded before the first exchange starts to move clubs between them;
    // recording inside the exchange loop would take a lower division's positions after clubs had
    // already moved.
    for (LEAGUE* league : chain) league->record_final_positions();
    // Three passes for four leagues: top with first, first with second, second with third. The
    // step to the Conference is left out because it depends on the stadium test.
    for (int i = 0; i < 3; ++i) LEAGUE::exchange_teams(*chain[i], *chain[i + 1], 1, mode, -1, -1);
    LEAGUE* conference = conference_if_played(top);
    if (!conference) return;
    LEAGUE& third = *chain[3];
    conference->record_final_positions();
    // Row 0 is the champion once the positions are recorded. An empty table or an unknown id gives
    // null, which takes the same path as a failed stadium test but sends no news.
    CLUB* champion = conference->table.empty() ? nullptr : england_league_club_at(conference->table[0].team);
    if (champion && meets_stadium_requirement(*champion, third, 1)) {
        LEAGUE::exchange_teams(third, *conference, 1, mode, -1, -1);
        return;
    }
    // No club comes up on this path, so the third division's last club is marked safe instead of
    // relegated.
    if (!third.table.empty()) third.table[third.table.size() - 1].fate = fate_safe;
    if (champion) third.add_forced_move_news(conference->record, champion, nullptr, 2);
}

// Clubs between the lowest played level and the non-league levels.
void move_non_league_clubs(const LEAGUE& top)
{
    DATABASE_TABLES& tables = database_tables();
    LEAGUE* third = league_object(ENGLISH_THIRD_DIVISION);
    if (!third) return;
    LEAGUE* conference = conference_if_played(top);
    std::vector<CLUB*> list;
    const std::int32_t clubs = tables.clubs.count - tables.nation_club_count;
    if (conference) {
        // Clubs of the played divisions and of the holding division cannot come up from the
        // feeders. The list is built once, outside the loop, as english_holding_division searches
        // the competitions on each call.
        const std::int32_t excluded[] = {top.id(),           ENGLISH_FIRST_DIVISION, ENGLISH_SECOND_DIVISION,
                                         ENGLISH_THIRD_DIVISION, ENGLISH_CONFERENCE, english_holding_division()};
        for (std::int32_t c = 0; c < clubs; ++c) {
            CLUB* club = tables.clubs.get(c);
            if (!club || club->division == no_link || club->nation != ENGLAND) continue;
            if (std::find(std::begin(excluded), std::end(excluded), +club->division) != std::end(excluded)) continue;
            // Only the English feeder leagues: an English club playing in another nation's league stays there
            // (and no Conference club is sent down into that league in its place).
            const CLUB_COMP* feeder = tables.comps.get(club->division);
            if (!feeder || feeder->nation != ENGLAND) continue;
            list.push_back(club);
        }
        shuffle_top_entries(list.data(), static_cast<std::int16_t>(list.size()), 3);
        std::vector<std::int32_t> divisions;
        for (CLUB* club : list) {
            // At most one club comes up from each feeder and three in all. If the shuffled list
            // holds clubs of feeders A, A, B and C, the first, third and fourth go up; with clubs
            // from two feeders just two go up.
            if (divisions.size() == 3) break;
            // Kept before the move, because a relegated club is later sent to this old division in
            // exchange.
            const std::int32_t from = club->division;
            if (std::find(divisions.begin(), divisions.end(), from) != divisions.end()) continue;
            conference->move_club_to_league(club, conference->record, 1);
            divisions.push_back(from);
        }
        std::size_t sent = 0;
        // Relegated rows are paired with the feeders in table order: the first one goes to
        // divisions[0], the second to divisions[1]. The division test skips a club that has
        // already left the Conference.
        for (LEAGUE_TABLE_ROW& row : conference->table.rows) {
            if (sent == divisions.size()) break;
            if (row.fate != fate_relegated) continue;
            CLUB* club = england_league_club_at(row.team);
            if (club && club->division == conference->id())
                LEAGUE::move_club_to_other_level(club, tables.comps.get(divisions[sent]));
            ++sent;
        }
        // Relegated clubs beyond the feeder divisions found have nowhere to go: they stay.
        for (LEAGUE_TABLE_ROW& row : conference->table.rows)
            if (row.fate == fate_relegated && england_league_club_at(row.team) && england_league_club_at(row.team)->division == conference->id())
                row.fate = fate_safe;
        return;
    }
    const CLUB_COMP* level = tables.comps.get(ENGLISH_CONFERENCE);
    if (!level) {
        debug_text("eng_prm: no record for the level below the English third division");
        REPORT_ERROR();
        return;
    }
    for (std::int32_t c = 0; c < clubs; ++c)
        if (CLUB* club = tables.clubs.get(c); club && club->division == level->id) list.push_back(club);
    if (list.empty()) {
        debug_text("eng_prm: no club in the unplayed level below the English third division");
        REPORT_ERROR();
        return;
    }
    shuffle_top_entries(list.data(), static_cast<std::int16_t>(list.size()), 1);
    // One club is tried, with the same stadium test as a Conference champion. If it passes it goes
    // up and the clubs marked relegated go down to the unplayed level; if not, the last club of
    // the third division stays and the candidate is passed to the news.
    CLUB* candidate = list.front();
    if (meets_stadium_requirement(*candidate, *third, 1)) {
        third->move_club_to_league(candidate, third->record, 1);
        for (LEAGUE_TABLE_ROW& row : third->table.rows) {
            if (row.fate != fate_relegated) continue;
            if (CLUB* club = england_league_club_at(row.team); club && club->division == third->id())
                LEAGUE::move_club_to_other_level(club, level);
        }
        return;
    }
    if (!third->table.empty()) third->table[third->table.size() - 1].fate = fate_safe;
    third->add_forced_move_news(level, candidate, nullptr, 2);
}

void english_season_change(TABLE_LEAGUE& top)
{
    // Both club moves come before renew_season, so that the new season starts from the clubs' new
    // divisions. If renew_season fails, the method stops there: no status limits are applied, and
    // the lower divisions are not started.
    top.season_closed = 0;
    exchange_across_chain(top, 1);
    move_non_league_clubs(top);
    if (!top.renew_season()) return;
    if (LEAGUE* third = league_object(ENGLISH_THIRD_DIVISION)) third->limit_club_status(1, fate_relegated, -3, 1);
    if (LEAGUE* conference = conference_if_played(top)) conference->limit_club_status(2, fate_promoted, -3, 1);
    top.start_lower_divisions();
    top.finish_season_change();
}

// The three divisions below the premier division: 24 clubs, four play-off places whose own play-off (the one
// stage) sends one club up, the English tie-breaks, seven substitutes, Saturday afternoons with no broadcast
// slots, and the play-off divisions' Christmas rows from day 13 of the month.
constexpr DIVISION_ROW english_playoff_row(DIVISION_ROW row)
{
    // The row comes in by value, gets the shared fields and goes back. What is set here overrides
    // what a table entry gave for the same field, so an entry can choose its own up, down, money
    // and dates but not, for example, its number of clubs.
    row.ruling_body = english_ruling_body;
    row.clubs = 24;
    row.up_playoff = 4;
    row.up_by_own_playoff = 1;
    row.tie_breaks = english_tie_breaks;
    row.substitutes = 7;
    row.shortage = CLUB_SHORTAGE::fails;
    row.league_flags = 3;
    row.planned_stages = 1;
    // Fills in what a calendar date leaves out: 5/8 is a Saturday afternoon without broadcast
    // slots, while 23/8 We ev names its own day and time.
    row.calendar_defaults = "Sa pm []";
    // The day that belongs to the first of the seven variants. A key Saturday on the 16th takes
    // index 16 - 13 = 3, the variant with 23/12, 26/12, 30/12 and 1/1.
    row.holiday_first_day = 13;
    row.holiday_variants = playoff_christmas;
    row.separate_days = false;
    row.fates = &playoff_fates;
    return row;
}

// clang-format off
const DIVISION_ROW england_league_rows[] = {
    {.stem = "eng_prm", .record = &ENGLISH_PREMIER_DIVISION, .below = &ENGLISH_FIRST_DIVISION,
     .ruling_body = english_ruling_body, .clubs = 20, .down = 3, .tie_breaks = english_tie_breaks, .substitutes = 7,
     .merit_per_place = 250000, .tv_money = 12000000, .tv_money_before_2000 = 5000000, .required_capacity = 10000,
     .required_seats = 10000, .shortage = CLUB_SHORTAGE::fails,
     .calendar_defaults = "Sa pm [Sa am 2, Sa ev 2, Su pm 2]",
     .calendar = "12/8 [], 19/8 [Su pm 2], 26/8, 9/9 [Su pm 2], 16/9, 23/9, 30/9, 14/10 [Su pm 2], 21/10, 28/10, "
                 "4/11, 18/11, 25/11, 29/11 We ev [We am 2, We pm 2, We ev 2], 2/12, 9/12, 16/12, 23/12 We",
     .holiday_key_row = 16, .holiday_first_day = 13, .holiday_variants = top_christmas,
     .holiday_fallback = "26/12 ex [], 28/12 ex [], 1/1+1 ex [], 13/1+1 ev []",
     .calendar_after = "20/1+1, 24/1+1 We ev [We am 2, We pm 2, We ev 2], 3/2+1, 10/2+1, 17/2+1, 24/2+1, 3/3+1, "
                       "10/3+1, 17/3+1, 31/3+1, 7/4+1 [], 14/4+1 [], 21/4+1, 28/4+1, 5/5+1, 13/5+1 Su []",
     .separate_days = false, .season_change = english_season_change},
    english_playoff_row({.stem = "eng_first", .record = &ENGLISH_FIRST_DIVISION, .above = &ENGLISH_PREMIER_DIVISION,
     .below = &ENGLISH_SECOND_DIVISION, .up = 2, .down = 3, .merit_per_place = 70000, .tv_money_before_2000 = 1000000,
     .calendar = "5/8, 12/8, 19/8 [Fr ev 2, Sa am 2], 23/8 We ev, 26/8 [Sa am 2], 9/9 [Fr ev 2, Su pm 2], 16/9, "
                 "23/9 [Fr ev 2, Su pm 2], 30/9 [Fr ev 2, Sa am 2], 4/10 We ev [Tu ev 2, Tu ev 2], "
                 "14/10 [Fr ev 2, Su pm 2], 21/10 [Sa am 2], 25/10 We ev [Tu ev 2, Tu ev 2], 28/10 [Fr ev 2], "
                 "4/11 [Sa am 2, Sa ev 2], 18/11 [Fr ev 2, Su pm 2], 26/11 [Sa am 2], 29/11 We ev [Tu ev 2, Tu ev 2], "
                 "2/12 [Fr ev 2], 9/12 [Fr ev 2], 13/12 We ev [Tu ev 2], 16/12 [Fr ev 2, Su pm 2], 23/12 We [Fr ev 2]",
     .holiday_key_row = 21, .holiday_fallback = "26/12 ex, 28/12 ex, 1/1+1 ex, 13/1+1",
     .calendar_after = "20/1+1 [Fr ev 2, Sa am 2], 27/1+1 [Fr ev 2, Sa am 2], 3/2+1 [Fr ev 2, Su pm 2], "
                       "10/2+1 [Fr ev 2, Sa am 2], 14/2+1 We ev [Tu ev 2, Tu ev 2], 17/2+1 [Sa am 2], "
                       "24/2+1 [Fr ev 2, Sa am 2], 28/2+1 We ev [Tu ev 2, Tu ev 2], 3/3+1, 10/3+1, "
                       "17/3+1 [Fr ev 2, Sa am 2], 21/3+1 We ev [Tu ev 2], 31/3+1 [Sa am 2], 7/4+1 [Fr ev 2, Sa am 2], "
                       "13/4+1 Fr ev [Fr ev 2], 16/4+1 Mo ev, 21/4+1 [Fr ev 2], 28/4+1 [Fr ev 2], 5/5+1 am",
     .make = make_playoff_division<england_league_first_playoff>}),
    english_playoff_row({.stem = "eng_second", .record = &ENGLISH_SECOND_DIVISION, .above = &ENGLISH_FIRST_DIVISION,
     .below = &ENGLISH_THIRD_DIVISION, .up = 2, .down = 4, .merit_per_place = 20000, .tv_money = 2500000,
     .tv_money_before_2000 = 300000,
     .calendar = "5/8, 12/8, 19/8, 23/8 Mo ev, 26/8, 2/9, 9/9, 16/9, 20/9 We ev, 23/9, 30/9, 7/10, 14/10, 21/10, "
                 "25/10 We ev, 28/10, 4/11, 18/11, 25/11, 9/12, 16/12, 23/12 We, 26/12 ex",
     .holiday_key_row = 20, .holiday_fallback = lower_christmas_fallback,
     .calendar_after = "20/1+1, 27/1+1, 31/1+1 We ev, 3/2+1, 10/2+1, 14/2+1 We ev, 17/2+1, 24/2+1, 3/3+1, 10/3+1, "
                       "17/3+1, 24/3+1, 31/3+1, 7/4+1, 13/4+1 Fr, 16/4+1 Mo, 21/4+1, 28/4+1, 6/5+1 Su",
     .make = make_playoff_division<second_playoff>}),
    english_playoff_row({.stem = "eng_third", .record = &ENGLISH_THIRD_DIVISION, .above = &ENGLISH_SECOND_DIVISION,
     .below = &ENGLISH_CONFERENCE, .below_with_lower_levels = true, .up = 3, .down = 2, .down_without_below = 1,
     .merit_per_place = 10000, .tv_money = 1000000, .tv_money_before_2000 = 200000, .required_capacity = 6000,
     .required_seats = 1000,
     .calendar = "5/8, 12/8, 19/8, 21/8 Mo ev, 26/8, 2/9, 9/9, 16/9, 19/9 Tu ev, 23/9, 30/9, 7/10, 14/10, 21/10, "
                 "24/10 Tu ev, 28/10, 4/11, 18/11, 25/11, 9/12, 16/12, 23/12 We, 26/12 ex",
     .holiday_key_row = 20, .holiday_fallback = lower_christmas_fallback,
     .calendar_after = "20/1+1, 27/1+1, 30/1+1 Tu ev, 3/2+1, 10/2+1, 14/2+1 Tu ev, 17/2+1, 24/2+1, 3/3+1, 10/3+1, "
                       "17/3+1, 20/3+1 Tu ev, 24/3+1, 31/3+1, 7/4+1, 13/4+1 Fr, 16/4+1 Mo, 21/4+1, 28/4+1",
     .make = make_playoff_division<third_playoff>}),
    {.stem = "eng_conf", .record = &ENGLISH_CONFERENCE, .above = &ENGLISH_THIRD_DIVISION,
     .ruling_body = english_ruling_body, .clubs = 22, .up = 2, .down = 3, .tie_breaks = english_tie_breaks,
     .substitutes = 5, .merit_per_place = 5000, .tv_money = 100000, .required_capacity = 1000, .required_seats = 600,
     .shortage = CLUB_SHORTAGE::fails, .calendar_defaults = "Sa pm [Sa am 2]",
     .calendar = "15/8, 18/8 Tu ev [], 22/8, 26/8 We [], 29/8, 31/8 Mo ev [], 5/9, 8/9 Tu ev [], 12/9, 19/9, "
                 "22/9 Tu ev [], 26/9, 3/10, 10/10, 24/10, 7/11, 14/11, 28/11, 5/12, 12/12, 19/12",
     .holiday_key_row = 20, .holiday_first_day = 16, .holiday_variants = conference_christmas,
     .holiday_fallback = "26/12 [], 28/12 Mo ev []",
     .calendar_after = "2/1+1, 9/1+1, 16/1+1, 23/1+1, 30/1+1, 6/2+1, 13/2+1, 20/2+1, 27/2+1, 6/3+1, 9/3+1 Tu ev [], "
                       "13/3+1, 20/3+1, 27/3+1, 3/4+1, 5/4+1 Mo ev [], 10/4+1, 24/4+1 [], 1/5+1 []",
     .separate_days = false},
};
// clang-format on

}  // namespace

std::span<const DIVISION_ROW> english_divisions() { return england_league_rows; }

// Only a reference to playoff is kept, so the object passed must outlive the division. It is bound
// before the body runs, so the overrides below can already read it if open_season calls them.
ENGLISH_PLAYOFF_DIVISION::ENGLISH_PLAYOFF_DIVISION(const DIVISION_ROW& row, const ENGLISH_PLAYOFF& playoff,
                                                   std::int16_t year, CLUB_COMP* competition)
    : TABLE_LEAGUE(row), playoff_(playoff)
{
    open_season(year, competition);
}

bool ENGLISH_PLAYOFF_DIVISION::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage == -1) return TABLE_LEAGUE::create_schedule(stage, schedule);
    if (stage != 0) return false;
    schedule.match_days_kind = false;
    schedule.round_code = english_playoff_caption;
    // The vector is sized first, one entry for each PLAYOFF_ROUND, for fill_playoff_rounds to
    // fill; assign also drops rounds the caller's schedule held before.
    schedule.rounds.assign(playoff_.rounds.size(), CUP_ROUND{});
    fill_playoff_rounds(schedule.rounds, playoff_.rounds, season_year);
    return true;
}

int ENGLISH_PLAYOFF_DIVISION::set_teams()
{
    if (take_row_clubs() == 0) return 0;
    const std::int32_t* money = playoff_.tv_by_former_division;
    // Up to 1999, or when the three sums are all 0, nothing more is paid here and the call still
    // succeeds.
    if (game_year() <= 1999 || std::all_of(money, money + 3, [](std::int32_t m) { return m == 0; })) return 1;
    // From 2000 on the first division pays 5877777 to clubs that were in the division above and
    // 4100000 to those from this one or the one below. The indexes 0, 1 and 2 of money go with
    // parent_id, the division's own record and next_id, in that order.
    const auto& comps = database_tables().comps;
    // A club whose last division is none of these gets nothing; a missing record pays nobody.
    if (const CLUB_COMP* above = comps.get(parent_id)) pay_tv_money(money[0], above);
    if (record) pay_tv_money(money[1], record);
    if (const CLUB_COMP* below = comps.get(next_id)) pay_tv_money(money[2], below);
    return 1;
}

void ENGLISH_PLAYOFF_DIVISION::next_stage()
{
    // last_stage is -1 until a stage is opened. With stage_count 1 the test -1 >= 0 fails and the
    // play-off is built as stage 0; once last_stage is 0, another call is reported and changes
    // nothing.
    if (last_stage >= stage_count - 1) {
        debug_text("competition %d: its play-off exists already", static_cast<int>(id()));
        REPORT_ERROR();
        return;
    }
    if (last_stage != -1) {
        ++last_stage;
        return;
    }
    build_playoff_stage(*this, playoff_.places, 0, 20);
}

