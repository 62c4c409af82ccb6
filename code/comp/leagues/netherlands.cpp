// The Dutch divisions: their rows and the chain's season change; the first division's period tables,
// play-off groups and what their outcomes do.
#include "code/comp/leagues/netherlands.h"

#include <algorithm>
#include <iterator>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/fix_man.h"
#include "code/comp/league_stage.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/league_tools.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/club_records.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"

namespace {

// Runs the two Dutch divisions, described by rows of data, and the first division's promotion
// play-offs. League results of the first division are also passed to one of four period tables,
// stages 0 to 3, whose winners earn play-off places. Once the premier division is complete, six
// first-division clubs and two premier clubs form two groups, stages 4 and 5. What happens in a
// group is written back as fates in both divisions' tables, which therefore must still hold the
// season's clubs. The period_decided flags carry progress through the periods and are saved with
// the league.
constexpr std::uint8_t dutch_ruling_body = 15;

constexpr std::array<std::uint8_t, 4> dutch_tie_breaks = {tie_break_goal_difference, tie_break_goals_for, 0, 0};

// The 34 rows of both divisions, Saturday evenings with the division's Saturday slots; the Wednesday rows take
// the slots given (WEDNESDAY_SLOTS), the two Sunday rows in May none.
#define DUTCH_ROWS(WEDNESDAY_SLOTS)                                                                      \
    "14/8, 21/8, 28/8, 11/9, 15/9 We " WEDNESDAY_SLOTS ", 18/9, 25/9, 29/9 We " WEDNESDAY_SLOTS          \
    ", 2/10, "                                                                                           \
    "13/10 We " WEDNESDAY_SLOTS                                                                          \
    ", 16/10, 23/10, 30/10, 6/11, 20/11, 27/11, 4/12, 11/12, 18/12, 5/2+1, 12/2+1, "                     \
    "19/2+1, 26/2+1, 4/3+1, 11/3+1, 18/3+1, 25/3+1, 1/4+1, 8/4+1, 15/4+1, 22/4+1, 29/4+1, 7/5+1 Su [], " \
    "14/5+1 Su []"
// Adjacent string literals join into one notation text, so the argument lands after each "We". The
// premier division's Wednesdays thus get a Tuesday evening slot and the first division's get an
// empty list, which replaces the default slots. The 34 rows fit 18 clubs meeting twice: 17
// opponents times 2.
constexpr const char* premier_rows = DUTCH_ROWS("[Tu ev 1]");
constexpr const char* first_rows = DUTCH_ROWS("[]");
#undef DUTCH_ROWS

// The play-off groups' six rows: Wednesday and Saturday evenings from 17 May to 3 June.
constexpr const char* group_defaults = "Sa ev []";
constexpr const char* netherlands_league_group_rows = "17/5+1 We, 20/5+1, 24/5+1 We, 27/5+1, 31/5+1 We, 3/6+1";
// Indexed by stage minus first_group, so stage 4 takes 1048 and stage 5 takes 1049.
constexpr std::int16_t group_code[2] = {1048, 1049};
constexpr std::int16_t netherlands_league_period_code = 1081;
// The games of each period add up to the 34 match days and must agree with the limits in
// period_of: 8, 8 + 8 = 16 and 16 + 10 = 26.
constexpr int netherlands_league_period_games[4] = {8, 8, 10, 8};
constexpr int first_group = 4;
constexpr int group_stages = 6;
constexpr std::int32_t netherlands_league_link_competition = 2000;
constexpr std::int32_t netherlands_league_link_club = 2005;

bool is_group(int stage) { return stage == 4 || stage == 5; }

LEAGUE* premier() { return played_league(DUTCH_PREMIER_DIVISION); }

void dutch_season_change(TABLE_LEAGUE& top)
{
    // Clubs are exchanged before the stages are dropped and the season renewed. The first
    // division's club status limit is applied between the top division's renewal and the start of
    // the lower divisions; a failed renewal skips both.
    top.promote_and_relegate(1);
    top.drop_stages();
    if (!top.renew_season()) return;
    if (LEAGUE* first = played_league(DUTCH_EERSTE_DIVISIE)) first->limit_club_status(1, fate_relegated, -3, 1);
    top.start_lower_divisions();
    top.finish_season_change();
}

// No period is decided at the start of a season.
void clear_dutch_periods(TABLE_LEAGUE& league)
{
    // The cast holds because the row that names this function as its season rules also makes its
    // league as a HOL_FIRST.
    HOL_FIRST& first = static_cast<HOL_FIRST&>(league);
    std::fill(std::begin(first.period_decided), std::end(first.period_decided), 0);
}

// clang-format off
const DIVISION_ROW netherlands_league_rows[] = {
    {.stem = "hol_prm", .record = &DUTCH_PREMIER_DIVISION, .below = &DUTCH_EERSTE_DIVISIE,
     .ruling_body = dutch_ruling_body, .clubs = 18, .down_playoff = 2, .down = 1, .tie_breaks = dutch_tie_breaks,
     .substitutes = 7, .merit_per_place = 50000, .tv_money = 1000000, .calendar_defaults = "Sa ev [Fr ev 1, Su ev 1]",
     .calendar = premier_rows, .season_change = dutch_season_change,
     .outcome_playoff = {.first = 16, .last = 17, .best_as = 15, .worst_as = 18}},
    // Nobody goes down: the level below is not played.
    {.stem = "hol_first", .record = &DUTCH_EERSTE_DIVISIE, .above = &DUTCH_PREMIER_DIVISION,
     .ruling_body = dutch_ruling_body, .clubs = 18, .up = 1, .up_playoff = 2, .tie_breaks = dutch_tie_breaks,
     .substitutes = 7, .planned_stages = group_stages, .calendar_defaults = "Sa ev [Mo ev 1]", .calendar = first_rows,
     .make = make_league<HOL_FIRST>, .season_rules = clear_dutch_periods, .fates = &dutch_first_division_fates},
};
// clang-format on

}  // namespace

std::span<const DIVISION_ROW> dutch_divisions() { return netherlands_league_rows; }

HOL_FIRST::HOL_FIRST(const DIVISION_ROW& row, std::int16_t year, CLUB_COMP* competition) : TABLE_LEAGUE(row)
{
    // In this body the object is already a HOL_FIRST, so a virtual call made while the season
    // opens reaches the overrides below.
    open_season(year, competition);
}

// Match days count from 0: days 0 to 7 give period 0, 8 to 15 period 1, 16 to 25 period 2, and
// later ones period 3.
int HOL_FIRST::period_of(int match_day) { return match_day < 8 ? 0 : match_day < 16 ? 1 : match_day < 26 ? 2 : 3; }

bool HOL_FIRST::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage == -1) return row_schedule(schedule);
    // The period stages have no calendar of their own, since they are fed by the league's matches;
    // asking for one gives false.
    if (!is_group(stage)) return false;
    notation_schedule(schedule, group_defaults, netherlands_league_group_rows, group_code[stage - first_group], season_year);
    return true;
}

void HOL_FIRST::start_new_season()
{
    drop_stages();
    // The six places are made in advance because create_playoff_groups assigns stages 4 and 5 by
    // index without resizing.
    stages.resize(group_stages);
    if (!renew_season()) return;
    finish_season_change();
}

int HOL_FIRST::process_fixture(FIXTURE& fixture, MATCH_STATS_BLOCK* match_stats)
{
    const int done = LEAGUE::process_fixture(fixture, match_stats);
    // Group matches end here; the period tables take league matches alone.
    if (fixture.stage_index != -1) return 1;
    // The period follows the fixture's round key, not the day it is played, so a late match of
    // round 5 still counts in period 0. The first result of a new period builds its table: round
    // key 8 with last_stage 0 creates stage 1. Skipped periods are built in order too.
    const int period = period_of(fixture.round_key);
    while (last_stage < period) create_period_stage(last_stage + 1);
    COMP* table_of_period = get_stage(period);
    if (!table_of_period) return done;
    pass_result_to_stage(*this, *table_of_period, fixture, match_stats, period);
    return 1;
}

void HOL_FIRST::create_period_stage(int period)
{
    if (period < 0 || period > 3) {
        REPORT_ERROR();
        return;
    }
    // The caption code runs on from the base, so periods 0 to 3 take 1081 to 1084.
    LEAGUE_STAGE_SETTINGS s = results_stage_settings(*this, period, static_cast<std::int16_t>(netherlands_league_period_code + period),
                                                     0x22, static_cast<std::int16_t>(netherlands_league_period_games[period]));
    // Gives the table one play-off place; settle_positions looks for the club holding it.
    s.counts[1] = 1;
    std::unique_ptr<COMP> made = make_results_stage(*this, s);
    auto* stage = static_cast<LEAGUE*>(made.get());
    // A club that already has a play-off place in the league table is marked safe from the start,
    // so that it does not take a second place from another club.
    for (LEAGUE_TABLE_ROW& row : stage->table.rows)
        if (const LEAGUE_TABLE_ROW* own = find_table_row(row.team); own && own->fate == fate_play_off)
            row.fate = fate_safe;
    if (stages.size() < 6) stages.resize(6);
    stages[static_cast<std::size_t>(period)] = std::move(made);
    last_stage = period;
}

// Periods are decided strictly in order and at most one per call. If the earliest open period has
// no certain winner yet, the method returns and a later call tries again, even when a later
// period's table already exists.
void HOL_FIRST::settle_positions()
{
    LEAGUE::settle_positions();
    int period = 0;
    while (period < 4 && period_decided[period]) ++period;
    if (period == 4 || period > last_stage) return;
    LEAGUE* period_table = league_stage(period);
    if (!period_table) return;
    std::int32_t winner = -1;
    for (const LEAGUE_TABLE_ROW& row : period_table->table.rows)
        if (row.fate == fate_play_off) {
            winner = row.team;
            break;
        }
    if (winner < 0) return;
    CLUB* club = database_tables().clubs.get(winner);
    LEAGUE_TABLE_ROW* own = find_table_row(winner);
    // A champion or promoted club keeps its better fate and gets no play-off place, yet the period
    // still counts as decided. create_playoff_groups fills the place left over from the league
    // table.
    if (own && own->fate != fate_promoted && own->fate != fate_champion) {
        own->fate = fate_play_off;
        add_period_winner_news(club, period + 1);
        record_team_outcome(club, stage_index, 2, 2, 7);
    }
    // Tables built before this decision still have the winner in contention, which happens when a
    // late match keeps an earlier period open. Tables built afterwards get the same treatment in
    // create_period_stage.
    for (int later = period + 1; later <= last_stage && later < 4; ++later)
        if (LEAGUE* t = league_stage(later))
            if (LEAGUE_TABLE_ROW* row = t->find_table_row(winner)) row->fate = fate_safe;
    period_decided[period] = 1;
}

void HOL_FIRST::add_period_winner_news(const CLUB* club, int period)
{
    NEWS* news = get_news();
    if (!news || !club) return;
    NEWS_ITEM item(18);
    item.set_field(0, club->id);
    // The period is sent counted from 1, as settle_positions passes period + 1.
    item.set_field(1, period);
    item.set_field(2, id());
    news->send_to_division_managers(&item, record);
}

void HOL_FIRST::next_stage()
{
    if (last_stage >= 5) {
        REPORT_ERROR();
        return;
    }
    LEAGUE* top = premier();
    // The groups need the two premier clubs in the relegation play-off places, so nothing moves on
    // until that division is complete. Its positions are then settled so that those fates are in
    // its table before they are read.
    if (top && !top->is_completed(0, 0)) return;
    if (top) top->settle_positions();
    if (last_stage == 3)
        create_playoff_groups();
    else
        ++last_stage;
}

void HOL_FIRST::create_playoff_groups()
{
    int places = 0;
    for (const LEAGUE_TABLE_ROW& row : table.rows) places += row.fate == fate_play_off ? 1 : 0;
    // Fills the play-off places up to six with the best clubs whose fate is still open, in table
    // order: if three period winners hold places, the first three open clubs join them.
    for (LEAGUE_TABLE_ROW& row : table.rows) {
        if (places >= 6) break;
        if (row.fate != fate_open) continue;
        row.fate = fate_play_off;
        ++places;
        CLUB* club = database_tables().clubs.get(row.team);
        report_team_fate(club, fate_play_off, stage_index, nullptr, nullptr);
        record_team_outcome(club, stage_index, 2, 2, 7);
    }
    // Both lists are in table order, not in the order the places were won: q[0] is the best placed
    // first-division qualifier and p[0] the better placed premier club.
    std::vector<std::int32_t> q;
    for (const LEAGUE_TABLE_ROW& row : table.rows)
        if (row.fate == fate_play_off && q.size() < 6) q.push_back(+row.team);
    std::vector<std::int32_t> p;
    if (const LEAGUE* top = premier())
        for (const LEAGUE_TABLE_ROW& row : top->table.rows)
            if (row.fate == fate_relegation_play_off && p.size() < 2) p.push_back(+row.team);
    relegated_count = 0;
    // Without six and two clubs no group is made and last_stage is left as it was; the group lists
    // below index up to q[5] and p[1].
    if (q.size() < 6 || p.size() < 2) {
        debug_text("HOL_FIRST::create_playoff_groups: %zu first-division and %zu premier-division clubs", q.size(),
                   p.size());
        REPORT_ERROR();
        return;
    }
    // The lower premier club meets the second to fourth qualifiers; the higher one meets the
    // first, fifth and sixth.
    const std::int32_t groups[2][4] = {{p[1], q[1], q[2], q[3]}, {q[4], q[5], p[0], q[0]}};
    for (int g = 0; g < 2; ++g) {
        const int stage = first_group + g;
        COMP_SCHEDULE schedule;
        create_schedule(stage, schedule);
        // Four clubs meeting twice need 3 x 2 = 6 match days, the number of rows in the group
        // calendar.
        LEAGUE_STAGE_SETTINGS s = parent_stage_settings(*this, 4, 2, stage, group_code[g]);
        const std::uint8_t group_ties[4] = {tie_break_head_to_head, tie_break_goal_difference, tie_break_goals_for, 0};
        // Replaces the tie-breaks taken over from the league: in a group the matches between level
        // clubs count before goal difference.
        std::copy(std::begin(group_ties), std::end(group_ties), s.tie_breaks);
        // Only the winner goes up: the others are out of contention once they cannot catch it.
        s.counts[0] = 1;
        s.league_flags = 0x22;
        stages[static_cast<std::size_t>(stage)] =
            std::make_unique<LEAGUE_STAGE>(*this, s, std::span<const std::int32_t>(groups[g]), schedule.match_days);
    }
    // Both groups are opened together, so the last stage jumps from the periods straight to 5.
    last_stage = 5;
}


// Marks a club that did not win its group: a first-division club simply stays, while a premier
// club goes down. The test for fate_relegated makes repeated calls harmless, since the relegation
// is entered in the club's records just once whether this or the group's own settling comes first.
void HOL_FIRST::fail_group(CLUB* club)
{
    if (!club) return;
    if (club->division == id()) {
        if (LEAGUE_TABLE_ROW* row = find_table_row(club->id); row && row->fate != fate_promoted) row->fate = fate_safe;
        return;
    }
    LEAGUE* top = premier();
    if (!top || club->division != top->id()) return;
    LEAGUE_TABLE_ROW* row = top->find_table_row(club->id);
    if (!row || row->fate == fate_relegated) return;
    service<CLUB_RECORD_CALLS>().add_relegation(*club, record);
    row->fate = fate_relegated;
}



int HOL_FIRST::load_extra_from_disk(std::span<const std::uint8_t>& rest)
{
    if (rest.size() < 4) {
        REPORT_ERROR();
        return 0;
    }
    // Each flag is checked before any is stored, so a bad byte leaves the league's flags unchanged
    // and the input not advanced.
    for (int p = 0; p < 4; ++p) {
        if (rest[static_cast<std::size_t>(p)] > 1) {
            debug_text("HOL_FIRST: period flag %d is %d", p, static_cast<int>(rest[static_cast<std::size_t>(p)]));
            REPORT_ERROR();
            return 0;
        }
    }
    for (int p = 0; p < 4; ++p) period_decided[p] = rest[static_cast<std::size_t>(p)];
    // Moves past the four bytes so that whatever reads next starts at its own data;
    // save_extra_to_disk writes one byte per flag in the same order.
    rest = rest.subspan(4);
    return 1;
}

void HOL_FIRST::save_extra_to_disk(std::vector<std::uint8_t>& out)
{
    out.insert(out.end(), std::begin(period_decided), std::end(period_decided));
}

namespace {

int netherlands_league_first_division_staff_records(TABLE_LEAGUE& league, CLUB* team, int fate, int stage, std::uint8_t* addressee_kind,
                                 const FIXTURE* fixture, MATCH_STATS_BLOCK* match_stats)
{
    if (!team) return 0;
    HOL_FIRST& first = static_cast<HOL_FIRST&>(league);
    const CLUB_RECORD_CALLS& records = service<CLUB_RECORD_CALLS>();
    const STAFF_RECORD_SERVICES& staff = service<STAFF_RECORD_SERVICES>();
    if (is_group(stage)) {
        LEAGUE* top = premier();
        int result = 0;
        // Within a group fate_promoted means winning it. For a first-division club that is a
        // promotion, entered with 50 against 100 for going up directly; for a premier club it
        // means staying up, so its row becomes safe.
        if (team->division == first.id()) {
            LEAGUE_TABLE_ROW* row = first.find_table_row(team->id);
            if (fate == fate_promoted) {
                records.add_promotion(*team, first.record, 50);
                if (row) row->fate = fate_promoted;
                result = first.id();
            } else if (fate == fate_safe) {
                if (row) row->fate = fate_safe;
                return -1;
            }
        } else if (top && team->division == top->id()) {
            LEAGUE_TABLE_ROW* row = top->find_table_row(team->id);
            if (fate == fate_promoted) {
                if (row) row->fate = fate_safe;
                result = top->id();
            } else if (fate == fate_safe) {
                // The club may already have been marked by fail_group when another club won the
                // group, so its relegation is entered only if the row does not show it yet.
                if (row && row->fate != fate_relegated) {
                    records.add_relegation(*team, first.record);
                    row->fate = fate_relegated;
                }
                return top->id();
            }
        }
        // A group has one winner: once it is certain, the others of the group have failed to win it, whether
        // or not the group's own settling has marked them yet.
        if (fate == fate_promoted)
            if (const LEAGUE* g = first.league_stage(stage))
                for (const LEAGUE_TABLE_ROW& other : g->table.rows)
                    if (other.team != team->id) first.fail_group(database_tables().clubs.get(other.team));
        return result;
    }
    if (stage == -1) {
        switch (fate) {
        case fate_promoted: records.add_promotion(*team, first.record, 100); return 0;
        case fate_play_off: staff.add_qualification(*team, first.id(), 0, 160, 40); return 0;
        case fate_relegated: records.add_relegation(*team, first.record); return 0;
        case fate_champion: records.add_league_champions(*team, first.record); return 0;
        // The qualified call runs LEAGUE's own version directly and cannot come back here through
        // an override.
        default: return first.LEAGUE::update_staff_records(team, fate, stage, addressee_kind, fixture, match_stats);
        }
    }
    // Winning a period is entered as the same qualification as a play-off place in the league
    // table.
    if (stage >= 0 && stage <= 3 && fate == fate_play_off) staff.add_qualification(*team, first.id(), 0, 160, 40);
    return -1;
}

FATE_TEXT netherlands_league_first_division_fate_text(const TABLE_LEAGUE& league, const FATE_ASK& ask)
{
    if (!is_group(ask.stage)) return FATE_TEXT::standard();
    // In a group, just winning it or failing to win it has a text; other fates, an unknown club or
    // a league without a record give none.
    if (!database_tables().clubs.get(ask.team) || !league.record || (ask.fate != fate_promoted && ask.fate != fate_safe))
        return FATE_TEXT::none();
    if (!ask.full_text)
        return FATE_TEXT::club(ask.fate != fate_promoted ? "{}<%s Team Name>{} relegated"
                               : ask.value == league.id()       ? "{}<%s Team Name>{} win promotion"
                                                         : "{}<%s Team Name>{} avoid relegation");
    // The value separates the two kinds of winner: this league's id means a first-division club
    // that goes up, another value a premier club that has merely won its group.
    return FATE_TEXT::club_and_short_name(
        ask.fate != fate_promoted ? "{}<%s Team Name>{} have failed to win their {}<%s - First Division>{} playoff group"
        : ask.value == league.id()       ? "{}<%s Team Name>{} have won promotion through the {}<%s - First Division>{} playoffs"
                                  : "{}<%s Team Name>{} have won their {}<%s - First Division>{} playoff group");
}

void netherlands_league_first_division_outcome(TABLE_LEAGUE& league, CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                            std::uint8_t worst)
{
    if (!team) return;
    if (is_group(stage)) {
        LEAGUE* top = premier();
        if (top && team->division == top->id()) {
            // Turns a group place into a premier table place: the winner counts as 15th, just
            // clear of the play-off places, and second to fourth as 18th, relegated. Codes 2, 1
            // and 4 for expected, best and worst become 18, 15 and 18; codes outside 1 to 4 pass
            // unchanged.
            const auto place = [](std::uint8_t c) -> std::uint8_t { return c == 1 ? 15 : c >= 2 && c <= 4 ? 18 : c; };
            top->set_team_outcome_codes(team, place(expected), place(best), place(worst));
            return;
        }
        // For a first-division club group places move down by one, so 1 to 4 become 2 to 5 and a
        // group winner ranks behind the champion.
        league.set_team_outcome_codes(team, static_cast<std::uint8_t>(expected + 1),
                                      static_cast<std::uint8_t>(best + 1), static_cast<std::uint8_t>(worst + 1));
        return;
    }
    // Places 2 to 7 stand for the six play-off clubs, matching the 2, 2, 7 recorded when a club
    // gets its place.
    playoff_places_outcome(league, team, stage, expected, best, worst, 7);
}

}  // namespace

// The play-off groups' winners and losers in both divisions, the periods' play-off places.
const FATE_RULES dutch_first_division_fates = {.staff_records = netherlands_league_first_division_staff_records,
                                               .text = netherlands_league_first_division_fate_text,
                                               .outcome = netherlands_league_first_division_outcome};
