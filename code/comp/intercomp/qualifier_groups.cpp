// The qualifier base: the draw by reputation passes, the group calendar, the runners-up ranking, the close of the
// groups, the play-off round, entries into the finals, outcome values and the result list's block.
#include "code/comp/intercomp/qualifier_groups.h"

#include <algorithm>
#include <cstring>

#include "base/random.h"
#include "base/comp_text.h"
#include "base/report.h"
#include "code/comp/comp_news_text.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup.h"
#include "code/comp/intercomp/national_finals.h"
#include "code/comp/knockout_row.h"
#include "code/comp/national/national_teams.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"
#include "platform/little_endian.h"

using namespace cup_dates;

namespace intercomp {

namespace {

// Outcome values of a group place 1 to 6 (position and worst possible; best possible).
constexpr std::uint8_t group_place_value[] = {0, 1, 16, 19, 28, 37, 46};
// Differs from the table above at place 2 alone, 10 against 16; the place itself is the index, so
// entry 0 is a filler.
constexpr std::uint8_t group_best_value[] = {0, 1, 10, 19, 28, 37, 46};
// Ten days, because a group of five played home and away needs ten rounds with one side resting in
// each. The third field is the year offset from season_year. Keep the days in date order:
// rank_runners_up takes the first and last as the ends of its window.
constexpr GROUP_DAY qualifier_days[] = {
    {2, Sep, 0, Sa, afternoon},  {6, Sep, 0, We, evening},   {7, Oct, 0, Sa, afternoon}, {11, Oct, 0, We, evening},
    {24, Mar, 1, Sa, afternoon}, {28, Mar, 1, We, evening},  {6, Jun, 1, We, evening},   {2, Sep, 1, Sa, afternoon},
    {6, Sep, 1, We, evening},    {7, Oct, 1, Sa, afternoon}};
// Shared by the group settings, the knock-out row and the staff records, so that all of them name
// the same round.
constexpr std::int16_t qualifier_groups_playoff_round_code = 160;

// Groups of five, home and away, ties by goal difference, goals, head-to-head and away goals; the group winners
// qualify, the best runners-up play off.
constexpr eurocomp::CONTINENTAL_GROUP_ROW qualifier_row = {
    .stem = "qualifier",
    .settings = {.group_size = 5, .meetings = 2, .fixture_kind = 10,
                 .tie_breaks = {tie_break_goal_difference, tie_break_goals_for, tie_break_head_to_head,
                                tie_break_away_goals},
                 .league_flags = league_top_fate_7 | league_marks_safe, .qualification_code = qualifier_groups_playoff_round_code,
                 .substitutes = 7, .days = qualifier_days,
                 .places = {{group_place_value}, {group_best_value}, {group_place_value}}},
    .season_step = 4,
    .scope = comp_scope_national_teams,
};

// Order: points, goal difference, goals scored, away goals, then the lower group index, so two
// groups never tie. With equal points, 11-5 beats 10-4: both are +6, but 11 goals is more than 10.
bool better_runner_up(const RUNNER_UP& a, const RUNNER_UP& b)
{
    if (a.totals.points != b.totals.points) return a.totals.points > b.totals.points;
    const int da = a.totals.goals_for - a.totals.goals_against, db = b.totals.goals_for - b.totals.goals_against;
    if (da != db) return da > db;
    if (a.totals.goals_for != b.totals.goals_for) return a.totals.goals_for > b.totals.goals_for;
    if (a.away_goals != b.away_goals) return a.away_goals > b.away_goals;
    return a.group < b.group;
}

// Books one match as seen by the runner-up, whichever side of the fixture it was. A 2-1 away win
// adds three points, 2 goals for, 1 against and 2 away goals; at home the away goals stay as they
// are.
void add_result(RUNNER_UP& r, int scored, int conceded, bool away)
{
    TABLE_TOTALS& t = r.totals;
    ++t.played;
    t.goals_for = static_cast<std::int16_t>(t.goals_for + scored);
    t.goals_against = static_cast<std::int16_t>(t.goals_against + conceded);
    if (away) r.away_goals = static_cast<std::int16_t>(r.away_goals + scored);
    if (scored > conceded) ++t.won, t.points = static_cast<std::int16_t>(t.points + 3);
    else if (scored == conceded) ++t.drawn, t.points = static_cast<std::int16_t>(t.points + 1);
    else ++t.lost;
}

}  // namespace

// Adds up the sizes of the shape's real groups; set_format uses the sum as the pool size.
int QUALIFIER_FORMAT::places() const
{
    int n = 0;
    for (int g = 0; g < groups; ++g) n += sizes[static_cast<std::size_t>(g)];
    return n;
}

// Starts the search one year before the creation year, so a cycle begun the year before is still
// picked up. 1999 gives 1998 (8 years after 1990), while 2001 tries 2000 and 2001 and settles on
// 2002.
std::int16_t euro_qualifier_year(int creation_year)
{
    int year = creation_year - 1;
    while ((year - 1990) % 4 != 0) ++year;
    return static_cast<std::int16_t>(year);
}

// A game created in the year after a cycle's start joins that running cycle: 2001 gives 2000. 2002
// is too late for it and moves on to 2004.
std::int16_t wc_europe_year(int creation_year)
{
    int year = (creation_year - 2000) % 4 == 1 ? creation_year - 1 : creation_year;
    while ((year - 2000) % 4 != 0) ++year;
    return static_cast<std::int16_t>(year);
}

// Derives the settings that depend on the number of exempt sides. It runs when the qualifier opens
// and again at the draw, so the shape and the settings must change together here.
void QUALIFIER_GROUPS::set_format(int exempt)
{
    host_count = static_cast<std::int8_t>(exempt);
    shape = format_for(exempt);
    // One group more than the shape holds: group_size_of gives it no sides, and its stage, just
    // before the knock-out, is where directly qualified runners-up are reported.
    settings.groups = static_cast<std::int16_t>(shape.groups + 1);
    settings.pool_size = static_cast<std::int16_t>(shape.places());
    settings.knockout_entrants = shape.playoff;
}

// Stores the terms and the common row, but shapes no groups; open_qualifier sets a format before
// it opens the row.
QUALIFIER_GROUPS::QUALIFIER_GROUPS(const QUALIFIER_TERMS& terms) : CONTINENTAL_GROUP_CUP(qualifier_row), terms(terms) {}

// Does nothing without a push function. With no finals id the function is still called, with a
// null competition, so it has to accept one.
void QUALIFIER_GROUPS::push_to_finals(const CLUB& side)
{
    if (terms.push) terms.push(finals_id() >= 0 ? get_comp_object(finals_id()) : nullptr, side);
}

// One exempt side is a provisional figure that gives the settings usable values; select_entrants
// replaces it with the real number at the draw.
void QUALIFIER_GROUPS::open_qualifier(std::int16_t season, CLUB_COMP* competition)
{
    set_format(1);
    open_row(season, competition);
}

// The draw date of the current cycle; start_new_season compares today with it to recognise a cycle
// that has not been drawn yet.
DATE QUALIFIER_GROUPS::entry_date() const
{
    return DATE::DATE_from_dmy(terms.draw_day, terms.draw_month, static_cast<std::uint16_t>(season_year), Sa);
}

// Gives 0 outside the shape, which includes the extra group that set_format adds.
int QUALIFIER_GROUPS::group_size_of(int group) const
{
    if (group < 0 || group >= shape.groups) return 0;
    return shape.sizes[static_cast<std::size_t>(group)];
}

// Deals the sides, best first, one to each group with room per pass, so sides of similar standing
// are spread over different groups. With groups of 6, 5 and 5, the first five passes place 15
// sides and the sixth puts the last one into the group of 6.
std::vector<std::int32_t> QUALIFIER_GROUPS::draw_pool(const std::vector<std::int32_t>& sides) const
{
    const int groups = shape.groups;
    std::vector<std::vector<std::int32_t>> rows(static_cast<std::size_t>(groups));
    std::vector<int> order(static_cast<std::size_t>(groups));
    for (int g = 0; g < groups; ++g) order[static_cast<std::size_t>(g)] = g;
    std::size_t next = 0;
    // Six passes fill groups of up to six sides; a larger group would stay short.
    for (int pass = 0; pass < 6 && next < sides.size(); ++pass) {
        // Shuffles on from the order the previous pass left. Both indexes may be the same, which
        // leaves the order unchanged.
        for (int swap = 0; swap < 20; ++swap)
            std::swap(order[static_cast<std::size_t>(random_number(groups))], order[static_cast<std::size_t>(random_number(groups))]);
        for (int g : order) {
            if (next >= sides.size()) break;
            std::vector<std::int32_t>& row = rows[static_cast<std::size_t>(g)];
            // A full group is skipped without using up a side: next moves on only when a side is
            // placed, so nobody is lost or drawn twice.
            if (static_cast<int>(row.size()) < group_size_of(g)) row.push_back(sides[next++]);
        }
    }
    std::vector<std::int32_t> pool;
    // Joins the groups in index order, not in the shuffled order, so the sides of one group stand
    // together in the pool.
    for (const std::vector<std::int32_t>& row : rows) pool.insert(pool.end(), row.begin(), row.end());
    return pool;
}

// The candidates must be collected first, because the number of exempt sides decides the shape and
// with it how many may enter. Sorting comes before the cut and the draw, which both rely on
// best-first order.
std::vector<std::int32_t> QUALIFIER_GROUPS::select_entrants()
{
    std::vector<std::int32_t> candidates;
    set_format(exempt_sides(candidates));
    sort_sides_by_reputation(candidates.begin(), candidates.end());
    // A short field is reported but still drawn with the sides there are.
    if (static_cast<int>(candidates.size()) < shape.entered) {
        debug_text("%s %d: %d nations of %d to enter", record ? record->name : "qualifier", season_year,
                   static_cast<int>(candidates.size()), static_cast<int>(shape.entered));
        REPORT_ERROR();
    }
    // Cuts from the end of the sorted list, so the sides with the lowest reputation miss out.
    if (static_cast<int>(candidates.size()) > shape.entered) candidates.resize(static_cast<std::size_t>(shape.entered));
    return draw_pool(candidates);
}

std::vector<CUP_ROUND> QUALIFIER_GROUPS::knockout_rows()
{
    // Two sides to a tie: a play-off of eight gives four ties.
    const auto ties = static_cast<std::int16_t>(shape.playoff / 2);
    // The draw date lies after the last group day of 7 October in the same year, since the
    // entrants come from the finished tables.
    const KNOCKOUT_ROW rows[] = {
        {.draw = {11, Oct, 1, We}, .match = {11, Nov, 1, Sa}, .part_of_day = afternoon, .code = qualifier_groups_playoff_round_code,
         .first_rules = 3, .kind = 10, .teams = shape.playoff, .ties = ties, .new_entrants = shape.playoff, .legs = 2,
         .gap = 4, .winner_prize = 0}};
    return make_round_rows(rows, season_year);
}

// Keeps a copy of group results before the league handles the fixture, because rank_runners_up
// later needs single matches and not just table totals.
int QUALIFIER_GROUPS::process_fixture(FIXTURE& fixture, MATCH_STATS_BLOCK* match_stats)
{
    // Leaves out the extra group's stage and the knock-out, as well as home goal values of 250 and
    // above, which would spoil the goal sums.
    if (fixture.stage_index < knockout_index() - 1 && fixture.home_goals < 250) {
        FIXTURE copy = fixture;
        // The links are cleared in the copy alone; the fixture passed on to the league keeps its
        // own.
        copy.comp_link = copy.stadium_link = copy.home_link = copy.away_link = 0;
        result_list.push_back(copy);
    }
    return LEAGUE::process_fixture(fixture, match_stats);
}

// Compares the runners-up on their matches against the other top-four sides of their group. This
// evens out group sizes: a runner-up in a group of five and one in a group of six both count six
// matches. Everything is recomputed from the tables and result_list at each call.
std::vector<RUNNER_UP> QUALIFIER_GROUPS::rank_runners_up()
{
    std::vector<RUNNER_UP> out;
    if (match_days.empty()) return out;
    const DATE first = match_day_date(match_days.front(), season_year);
    // Extends the window past the last match day by the days the terms allow, so results played a
    // little late still count.
    const DATE last = match_day_date(match_days.back(), season_year).add_days(static_cast<std::int16_t>(terms.window_extra_days));
    for (int g = 0; g < shape.groups; ++g) {
        LEAGUE* league = group(g);
        // A group without a second row gives no runner-up, so the result can be shorter than the
        // number of groups.
        if (!league || league->table.size() < 2) continue;
        // Places missing in a small group stay -1, and in_top refuses negative ids, so these
        // fillers match no side.
        std::int32_t top[4] = {-1, -1, -1, -1};
        for (std::size_t row = 0; row < 4 && row < league->table.size(); ++row) top[row] = league->table[row].team;
        RUNNER_UP r;
        r.team = top[1];
        r.group = g;
        const auto in_top = [&](std::int32_t team) { return team >= 0 && std::find(top, top + 4, team) != top + 4; };
        for (const FIXTURE& f : result_list) {
            // Stage numbers run one behind group indexes: group 0, the cup's own, has stage -1.
            if (f.stage_index != g - 1 || !in_top(f.home_id) || !in_top(f.away_id)) continue;
            const DATE played = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(f.day), f.year);
            if (played < first || last < played) continue;
            // The scores are swapped for an away match so that the runner-up's goals come first.
            // Matches between two other top-four sides pass both tests and add nothing.
            if (f.home_id == r.team) add_result(r, f.home_goals, f.away_goals, false);
            else if (f.away_id == r.team) add_result(r, f.away_goals, f.home_goals, true);
        }
        out.push_back(r);
    }
    std::stable_sort(out.begin(), out.end(), better_runner_up);
    return out;
}

// Used for both ways into the finals: weight 100 from the groups, the weight of the terms from the
// play-offs. The record and the entry into the finals belong together.
void QUALIFIER_GROUPS::qualify(CLUB& side, std::uint8_t weight)
{
    service<STAFF_RECORD_SERVICES>().add_qualification(side, finals_id(), 0, 0, weight);
    push_to_finals(side);
}

// Closes the group stage. The ranked runners-up are split into direct qualifiers, play-off sides
// and perhaps one intercontinental side; then each table row gets its fate and its staff record.
// The group tables must be final by now. The seeds are left untouched.
void QUALIFIER_GROUPS::knockout_entrants(std::vector<std::int32_t>& clubs, std::vector<std::int8_t>&)
{
    clubs.clear();
    const std::vector<RUNNER_UP> ranked = rank_runners_up();
    const std::size_t direct = std::min<std::size_t>(static_cast<std::size_t>(shape.direct), ranked.size());
    std::vector<std::int32_t> qualified, playoff;
    for (std::size_t i = 0; i < direct; ++i) qualified.push_back(ranked[i].team);
    // With an intercontinental place one side more is taken and then drawn out again: for a
    // play-off of eight, nine runners-up are collected and eight remain.
    const std::size_t wanted = static_cast<std::size_t>(shape.playoff) + (shape.intercontinental ? 1 : 0);
    for (std::size_t i = direct; i < ranked.size() && playoff.size() < wanted; ++i) playoff.push_back(ranked[i].team);
    std::int32_t pick = -1;
    if (shape.intercontinental && !playoff.empty()) {
        // The drawn side is removed by moving the last one into its place, so the list is no
        // longer strictly in ranking order afterwards.
        const std::size_t drawn = static_cast<std::size_t>(random_number(static_cast<std::int32_t>(playoff.size())));
        pick = playoff[drawn];
        playoff[drawn] = playoff.back();
        playoff.pop_back();
    }
    const STAFF_RECORD_SERVICES& staff = service<STAFF_RECORD_SERVICES>();
    for (int g = 0; g < shape.groups; ++g) {
        LEAGUE* league = group(g);
        if (!league) continue;
        for (LEAGUE_TABLE_ROW& row : league->table.rows) {
            const std::int32_t team = row.team;
            CLUB* side = team >= 0 ? club_at(team) : nullptr;
            if (!side) continue;
            if (std::find(qualified.begin(), qualified.end(), team) != qualified.end()) {
                row.fate = fate_top_7;
                // Reported at the extra group's stage, which lies below the knock-out and so
                // counts as a group outcome in update_staff_records.
                report_team_fate(side, fate_top_7, knockout_index() - 1, nullptr, nullptr);
                // Stage -1 with three times place 1 books the runner-up like a group winner, not
                // with the values of second place.
                record_team_outcome(side, -1, 1, 1, 1);
            } else if (std::find(playoff.begin(), playoff.end(), std::int32_t{row.team}) != playoff.end()) {
                row.fate = fate_play_off;
                staff.add_qualification(*side, id(), 0, qualifier_groups_playoff_round_code, 30);
            } else if (row.team == pick) {
                row.fate = fate_play_off;
                // Falls back to this qualifier's own id when there is no Asian section to name.
                const std::int32_t asia = WORLD_CUP_ASIAN_QUALIFYING_SECTION;
                staff.add_qualification(*side, asia >= 0 ? asia : id(), 0, qualifier_groups_playoff_round_code, 30);
            } else if (row.fate != fate_top_7) {
                staff.add_failed_to_qualify(*side, id(), 1052, 100);
                if (national_teams) national_teams->release_nation(nation_of_side(*side));
            }
        }
    }
    // The intercontinental side is not handed over: it has a play-off fate in its table but no tie
    // here.
    clubs = playoff;
}

// Stages below the knock-out are group outcomes, judged by the table fates; from there on, fate 1
// is a play-off winner and 2 a loser. Winners enter the finals, losers release their nation.
int QUALIFIER_GROUPS::update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind,
                                           const FIXTURE* fixture, MATCH_STATS_BLOCK*)
{
    if (!team) return 0;
    const auto f = static_cast<std::uint8_t>(fate);
    if (stage < knockout_index()) {
        if (f == fate_top_7) {
            qualify(*team, 100);
            if (national_teams) national_teams->queue_qualified_news(team->id, finals_id());
            return -1;
        }
        // Play-off sides need no further record here, because knockout_entrants has already
        // written it.
        return f == fate_play_off || f == fate_safe ? -1 : 0;
    }
    if (fate == 1) {
        qualify(*team, terms.playoff_weight);
        // Either the news is queued through the national teams and -1 is returned, or the
        // addressee kind is set for the caller and 0 is returned.
        if (terms.playoff_news_queued) {
            if (national_teams) national_teams->queue_qualified_news(team->id, finals_id());
            return -1;
        }
        if (addressee_kind) *addressee_kind = 3;
        return 0;
    }
    if (fate == 2) {
        // Without a fixture the play-off code stands in for the round in which the side went out.
        service<STAFF_RECORD_SERVICES>().add_knocked_out(*team, id(), fixture ? fixture->round_code : qualifier_groups_playoff_round_code,
                                                         qualifier_groups_playoff_round_code, terms.playoff_weight);
        if (national_teams) national_teams->release_nation(nation_of_side(*team));
    }
    return 0;
}

// Picks one of three sources: the shared group text, the cup result text or a headline built here.
// Paths that return early without composing anything leave the text as it came in.
void QUALIFIER_GROUPS::describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round,
                                          const FIXTURE* fixture, std::int16_t next_round, std::int32_t value,
                                          int performance, int full_text, COMP_TEXT& text)
{
    (void)next_round, (void)value;
    const auto f = static_cast<std::uint8_t>(fate);
    const char* line = nullptr;
    if (stage < knockout_index()) {
        if (f != fate_top_7 && f != fate_safe) return;
        // Only the headline of a qualified side is written below; full texts and safe sides go to
        // the shared group text.
        if (full_text != 0 || f != fate_top_7)
            return compose_group_qualification_text(team, round, record, f == fate_top_7 ? 7 : -2, full_text, text);
        line = "{}<%s - Team Name (e.g. Scotland)>{} qualify for {}<%s - European Championships Name>{}";
    } else if (full_text != 0) {
        // Full knock-out text is written for round code 164 alone; other rounds get none.
        if (fixture && fixture->round_code == 164) compose_cup_result_text(team, *fixture, performance, fate, 0, text);
        return;
    } else {
        line = fate == 1 ? terms.playoff_winner_headline
                         : "{}<%s - Team Name (e.g. Scotland)>{} out of {}<%s - European Championships Name>{}";
    }
    const news_text::NAME side = news_text::club_short(news_text::club(team));
    const news_text::NAME finals = news_text::comp_short(get_qualification_target());
    // All four grammar arguments come before the two names, so a headline supplied by the terms
    // must have the same slots: the side first, then the finals.
    news_text::set(text, line, side.grammar, side.grammar, finals.grammar, finals.grammar, side.text, finals.text);
    text.add_hot_word(side.text, link_club, team);
    text.add_hot_word(finals.text, link_competition, finals_id());
}

// Translates places into outcome values by stage. In the groups a second place becomes 16, 10 and
// 16 for expected, best and worst; in the play-offs a winner gets the value of the terms and a
// loser 16. The extra group's stage passes values through unchanged.
void QUALIFIER_GROUPS::record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                                           std::uint8_t worst)
{
    std::uint8_t values[3] = {expected, best, worst};
    for (int i = 0; i < 3; ++i) {
        if (stage < knockout_index() - 1) {
            // A mapping of 0 means no entry, and the place is kept as it is.
            if (const std::uint8_t mapped = group_outcome_place(i, values[i]); mapped != 0) values[i] = mapped;
        } else if (stage == knockout_index()) {
            if (values[i] == 1) values[i] = terms.playoff_winner_place;
            else if (values[i] == 2) values[i] = 16;
        }
    }
    set_team_outcome_codes(team, values[0], values[1], values[2]);
}

// Needs the drawn pool and does nothing without it. The old competitions of the continent are
// cleared before the loop, since clearing afterwards would wipe the entries it makes.
void QUALIFIER_GROUPS::rank_teams()
{
    std::vector<std::int32_t> field;
    if (!pool_by_reputation(field)) return;
    if (national_teams && EUROPE >= 0) national_teams->clear_continent_competitions(EUROPE, terms.european ? 1 : 0);
    const std::span<const SEEDING_BAND> bands = seeding_bands();
    for (std::size_t i = 0; i < field.size(); ++i) {
        const CLUB* side = club_at(field[i]);
        if (!side) continue;
        // The first band that reaches the index wins, so bands must be listed by rising
        // last_index. With bands ending at 8 and 17, index 8 falls into the first and 9 into the
        // second; a side past the last band gets no position.
        for (const SEEDING_BAND& band : bands)
            if (i <= band.last_index) {
                stats->set_team_position(side, band.position);
                break;
            }
        if (national_teams) national_teams->set_current_competition(nation_of_side(*side), id());
    }
}

// -2 for a side whose expected position means qualifying, -3 for others, including a side without
// stats or with position 0, which counts as not set.
std::int16_t QUALIFIER_GROUPS::get_qualifier_score(const CLUB* team)
{
    const COMP_TEAM_STATS* s = stats && team ? stats->find_team_stats(team->id) : nullptr;
    return s && s->position != 0 && s->position < terms.qualified_below ? -2 : -3;
}

// Compares expectation with outcome: 1 for qualifying unexpectedly, -1 for missing out against
// expectation, 0 when both agree. An outcome of 0 counts as not qualified, so an expected side
// reads -1 until its outcome is set.
std::int8_t QUALIFIER_GROUPS::get_qualifier_band(const CLUB* team)
{
    const COMP_TEAM_STATS* s = stats && team ? stats->find_team_stats(team->id) : nullptr;
    if (!s) return 0;
    const bool expected = s->position != 0 && s->position < terms.qualified_below;
    const bool made_it = s->outcome[0] != 0 && s->outcome[0] < terms.qualified_below;
    if (expected) return made_it ? 0 : -1;
    return made_it ? 1 : 0;
}

// Null when there is no finals id or no competition object for it.
const CLUB_COMP* QUALIFIER_GROUPS::get_qualification_target()
{
    COMP* finals = finals_id() >= 0 ? get_comp_object(finals_id()) : nullptr;
    return finals ? finals->record : nullptr;
}

// Writes the play-off winners back into their group tables, where knockout_entrants had left them
// with the play-off fate.
void QUALIFIER_GROUPS::mark_playoff_winners()
{
    // Set before the knock-out is looked up, so the work counts as done even if there is none.
    playoffs_marked = 1;
    CUP* playoffs = knockout();
    if (!playoffs) return;
    for (const CUP_ENTRANT& e : playoffs->cup_entrants()) {
        if (e.place != 1 || e.team < 0) continue;
        for (int g = 0; g < shape.groups; ++g)
            if (LEAGUE* league = group(g))
                for (LEAGUE_TABLE_ROW& row : league->table.rows)
                    if (row.team == e.team) row.fate = fate_top_7;
    }
}

// The flag keeps the marking to once per cycle. Releasing comes last and covers the nations still
// held by this qualifier.
void QUALIFIER_GROUPS::record_winners()
{
    if (playoffs_marked == 0) mark_playoff_winners();
    if (national_teams) national_teams->release_comp_teams(id());
}

void QUALIFIER_GROUPS::start_new_season()
{
    // A cycle still waiting for its draw is the next one already (a game created between two finals, or a second
    // restart): it stays as it is. Otherwise the next cycle after the one just finished that has not begun yet.
    if (!season_built && game_state().today < entry_date()) return;
    // From season 2000 with today in 2006, the year goes from 2004 to 2008, skipping a cycle that
    // would lie in the past.
    int year = season_year + 4;
    while (year < game_state().today.year) year += 4;
    // Stored one cycle short, because the base call below moves the season on by the row's step of
    // 4.
    season_year = static_cast<std::int16_t>(year - 4);
    // Old results must go, or the list would keep growing from cycle to cycle.
    result_list.clear();
    playoffs_marked = 0;
    CONTINENTAL_GROUP_CUP::start_new_season();
}

// Reports a bad block and empties the remaining data, so that nothing after it is read from a
// wrong position. The -1 is the failure value for a loader to return.
int QUALIFIER_GROUPS::refuse(std::span<const std::uint8_t>& rest, const char* what)
{
    debug_text("%s: %s", record ? record->name : "qualifier", what);
    REPORT_ERROR();
    rest = {};
    return -1;
}

// Writes an int32 count and then the raw bytes of each fixture. The format therefore follows the
// memory layout of FIXTURE: changing that struct changes the saved block.
void QUALIFIER_GROUPS::append_results(std::vector<std::uint8_t>& out) const
{
    append_le(out, static_cast<std::int32_t>(result_list.size()));
    for (const FIXTURE& f : result_list) {
        FIXTURE copy = f;
        copy.comp_link = copy.stadium_link = copy.home_link = copy.away_link = 0;
        std::uint8_t bytes[sizeof(FIXTURE)];
        std::memcpy(bytes, &copy, sizeof bytes);
        out.insert(out.end(), bytes, bytes + sizeof bytes);
    }
}

// Reads what append_results wrote. Results go into a local list first, so a refused block leaves
// result_list as it was.
bool QUALIFIER_GROUPS::read_results(std::span<const std::uint8_t>& rest)
{
    if (rest.size() < 4) return refuse(rest, "short result list"), false;
    const std::int32_t count = load_le<std::int32_t>(rest.data());
    // The count is checked before it is used for a size or an allocation.
    if (count < 0 || count > qualifier_result_limit) return refuse(rest, "bad result count"), false;
    if (rest.size() < 4 + sizeof(FIXTURE) * static_cast<std::size_t>(count)) return refuse(rest, "short result list"), false;
    const std::int32_t clubs = database_tables().clubs.count;
    std::vector<FIXTURE> list(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        FIXTURE f;
        std::memcpy(&f, rest.data() + 4 + sizeof(FIXTURE) * static_cast<std::size_t>(i), sizeof f);
        const std::int32_t comp = f.comp_id, home = f.home_id, away = f.away_id, stadium = f.stadium_id;
        // A result must belong to this competition and name two clubs inside the table, since the
        // ids are used later; a stadium of -1 is accepted.
        if (comp != id() || home < 0 || home >= clubs || away < 0 || away >= clubs || stadium < -1)
            return refuse(rest, "a result outside the tables"), false;
        f.comp_link = f.stadium_link = f.home_link = f.away_link = 0;
        list[static_cast<std::size_t>(i)] = f;
    }
    // Moves past exactly this block, so the next reader starts at its own data.
    rest = rest.subspan(4 + sizeof(FIXTURE) * static_cast<std::size_t>(count));
    result_list = std::move(list);
    return true;
}

// Worked out anew at each call: the highest-ranked runner-up that is not among the play-off
// entrants. -1 when the section is no such qualifier, its format has no intercontinental place or
// there is no knock-out yet.
std::int32_t get_intercontinental_team(COMP* section)
{
    auto* europe = dynamic_cast<QUALIFIER_GROUPS*>(section);
    if (!europe || !europe->format().intercontinental) return -1;
    CUP* playoffs = europe->knockout();
    if (!playoffs) return -1;
    const std::span<const CUP_ENTRANT> entrants = playoffs->cup_entrants();
    for (const RUNNER_UP& r : europe->rank_runners_up()) {
        const bool entered = std::any_of(entrants.begin(), entrants.end(), [&](const CUP_ENTRANT& e) { return e.team == r.team; });
        if (!entered && r.team >= 0) return r.team;
    }
    return -1;
}

}  // namespace intercomp
