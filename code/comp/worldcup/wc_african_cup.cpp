// The World Cup's African section: a two-legged first round, groups home and away and, in two of its four
// forms, two-legged ties between the group winners. The form follows the African nations going to the finals
// without qualifying (hosts, holders): five African nations always reach the finals.
#include <algorithm>
#include <cstdio>
#include <string_view>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/comp_news_text.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup_stage.h"
#include "code/comp/cups/group_cup.h"
#include "code/comp/intercomp/national_finals.h"
#include "code/comp/intercomp/qualifier_groups.h"
#include "code/comp/knockout_row.h"
#include "code/comp/league_stage.h"
#include "code/comp/national/national_teams.h"
#include "code/comp/worldcup/wc_africa_oceania.h"
#include "code/comp/worldcup/wc_section_parts.h"
#include "code/comp/worldcup/world_cup.h"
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

namespace worldcup {

namespace {

constexpr const char* wc_african_cup_module = "wc_african_cup";
// Two more than the largest field (50), so the list ends in empty slots, and indexing up to
// nation_count stays inside the vector in every form.
constexpr std::size_t nation_slots = 52;
// Ties together the row in round_rows, the knocked-out record and the "First Round" caption; the
// three must carry the same code.
constexpr std::int16_t first_round_code = 10;
constexpr std::int16_t wc_african_cup_second_leg_rules = 3;  // extra time, then penalties, when the tie is level

// Logs the message and raises the report but does not stop the caller, so each call site has to
// return or carry on by itself.
void wc_african_cup_report(const char* what, int value = 0)
{
    debug_text("%s: %s (%d)", wc_african_cup_module, what, value);
    REPORT_ERROR();
}

// Stages 0 to 4 run on from 1031, so stage 3 gives 1034. The sixth group, which exists with two
// exempt nations alone, jumps to 1138. is_group_code has to accept exactly these values.
std::int16_t wc_african_cup_group_code(int stage) { return static_cast<std::int16_t>(stage == 5 ? 1138 : 1031 + stage); }
bool is_group_code(int code) { return (code >= 1031 && code <= 1035) || code == 1138; }

// An empty slot or an id without a club record yields -1, so sorting needs no null checks of its
// own.
std::int32_t reputation_of(std::int32_t side)
{
    const CLUB* club = side >= 0 ? club_at(side) : nullptr;
    return club ? club->reputation : -1;
}

// Best-reputed first, empty slots last.
void sort_slots(std::vector<std::int32_t>::iterator first, std::vector<std::int32_t>::iterator last)
{
    // Stable, so sides of equal reputation keep the order they came in. When just one of the two
    // is empty the real side goes first; two empty slots compare equal, which keeps the ordering
    // valid for the sort.
    std::stable_sort(first, last, [](std::int32_t a, std::int32_t b) {
        if ((a < 0) != (b < 0)) return b < 0;
        return reputation_of(a) > reputation_of(b);
    });
}

// The mapping of one outcome value; an unlisted value stays.
std::uint8_t map_value(std::uint8_t value, std::span<const std::pair<int, int>> table)
{
    // Returns at the first match, so a mapped value is not mapped again: with {2, 5} and {5, 17}
    // in one table, 2 becomes 5 and stays 5.
    for (const auto& [from, to] : table)
        if (value == from) return static_cast<std::uint8_t>(to);
    return value;
}

}  // namespace

WC_AFRICAN_CUP::WC_AFRICAN_CUP(std::int16_t creation_year, CLUB_COMP* competition)
{
    // season_year comes from the European section's year helper, not straight from creation_year.
    open_section(intercomp::wc_europe_year(creation_year), competition);
    // open_cycle empties the stages and resets last_stage, which would wipe the progress of a
    // section that was just loaded.
    if (loaded) return;
    open_cycle();
}

// Half of these sides, plus the bye in form 3, must fill the groups exactly: 50 gives 25 winners
// for 5 groups of 5, 48 gives 24 for 4 of 6 or 6 of 4, and 46 gives 23 which the bye makes 24.
int WC_AFRICAN_CUP::first_round_teams() const
{
    switch (exempt_count) {
    case 0: return 50;
    case 3: return 46;
    default: return 48;
    }
}

// The number of finals places follows from this: with no exempt nation five group winners qualify,
// with one four do; with two, six winners play three ties, and with three, four winners play two.
// Added to the exempt nations each form comes to five.
int WC_AFRICAN_CUP::group_count() const
{
    switch (exempt_count) {
    case 0: return 5;
    case 2: return 6;
    default: return 4;
    }
}

// Multiplied by group_count this is the number of sides create_groups deals out, 25 in form 0 and
// 24 in the others; change the two together with first_round_teams.
int WC_AFRICAN_CUP::group_size() const
{
    switch (exempt_count) {
    case 0: return 5;
    case 2: return 4;
    default: return 6;
    }
}

// The first round is stage -1 and is not counted. Forms 2 and 3 add one stage for the ties after
// their 6 or 4 groups; the others end with the groups.
int WC_AFRICAN_CUP::planned_stages() const { return exempt_count == 2 ? 7 : exempt_count == 3 ? 5 : group_count(); }

// The value -1 means that the form has no final round, but it is also the stage number of the
// first round. Callers must therefore deal with stage -1 before comparing a stage with this
// result.
int WC_AFRICAN_CUP::final_round_stage() const { return exempt_count == 2 ? 6 : exempt_count == 3 ? 4 : -1; }

// Relies on nations being sorted best first. Of the 47 sides in form 3, set_teams takes slots 46
// down to 1, so the front one is left standing and goes straight to the groups.
std::int32_t WC_AFRICAN_CUP::bye_side() const
{
    return exempt_count == 3 && !nations.empty() ? nations.front() : -1;
}

// Form 1 enters 48 sides and gives no bye: a 49th side would stand in no group.
bool WC_AFRICAN_CUP::select_nations()
{
    const EXEMPT_NATIONS exempt = exempt_nations(season_year, AFRICA, wc_african_cup_module);
    exempt_count = static_cast<std::int8_t>(std::clamp(exempt.count, 0, 3));
    // Gives 50, 48, 48 and 47 sides for 0 to 3 exempt nations. load_extra_from_disk checks the
    // saved count against the same formula, so the two must change together.
    nation_count = exempt_count == 1 ? 48 : 50 - exempt_count;
    nations.clear();
    for (std::int32_t side : intercomp::continent_sides(AFRICA)) {
        if (nations.size() >= nation_slots) break;
        if (!exempt.excludes(side)) nations.push_back(side);
    }
    // Too few sides empties the list and fails, but exempt_count and nation_count are set by then,
    // and close_unplayed still needs the form to plan its empty round.
    if (static_cast<std::int32_t>(nations.size()) < nation_count) {
        debug_text("%s %d: %d African sides of %d", wc_african_cup_module, season_year, static_cast<int>(nations.size()),
                   static_cast<int>(nation_count));
        nations.clear();
        return false;
    }
    // Sorting comes before the list is used by index: where the continent yields more than
    // nation_count sides, the lowest-reputed ones land past that index and are not entered.
    sort_slots(nations.begin(), nations.end());
    nations.resize(nation_slots, -1);
    return true;
}

// Returns -1 when the continent cannot fill the form and 1 once the entrants are set. Must run
// before open_cycle, which reads the form chosen here and closes the cycle if there are no
// entrants.
int WC_AFRICAN_CUP::set_teams()
{
    if (!select_nations()) return -1;
    entrant_total = static_cast<std::int16_t>(first_round_teams());
    clear_entrants(entrant_total);
    // The lowest-reputed first: the first half seeds 1, the rest 2; their slots are spent.
    for (int k = 0; k < entrant_total; ++k) {
        // Counts back from the last used slot. In form 0, k = 0 takes slot 49 and k = 49 takes
        // slot 0, so the whole list is spent; in form 3 the last one taken is slot 1. The emptied
        // slots are where create_groups puts the winners.
        std::int32_t& slot = nations[static_cast<std::size_t>(nation_count - 1 - k)];
        entrants[static_cast<std::size_t>(k)] = CUP_ENTRANT{slot, static_cast<std::int8_t>(k < entrant_total / 2 ? 1 : 2), 0};
        slot = -1;
    }
    return 1;
}

// The single first-round row, with two legs and half as many ties as sides, 23 for 46. Its match
// day, 24 March of season_year, is repeated in cycle_begun, and moving one without the other would
// misjudge whether a cycle has started.
std::vector<CUP_ROUND> WC_AFRICAN_CUP::round_rows()
{
    const auto teams = static_cast<std::int16_t>(first_round_teams());
    const KNOCKOUT_ROW rows[] = {
        {.draw = {18, Jan, 0, Fr}, .match = {24, Mar, 0, Sa}, .part_of_day = evening, .code = first_round_code,
         .first_rules = round_rule_seeded_draw, .replay_rules = wc_african_cup_second_leg_rules, .kind = 10, .teams = teams,
         .ties = static_cast<std::int16_t>(teams / 2), .new_entrants = teams, .legs = 2, .gap = 4, .winner_prize = 0}};
    return make_round_rows(rows, season_year);
}

bool WC_AFRICAN_CUP::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    // The first round is the cup's own table, so the base class supplies its schedule from
    // round_rows; the code below deals with the later stages.
    if (stage == -1) return NATIONAL_CUP::create_schedule(stage, schedule);
    if (stage >= 0 && stage < group_count()) {
        // Ten days serve groups of five and of six alike: six sides need ten rounds home and away,
        // and five also need ten because one side rests in each. The third number is the offset
        // from season_year.
        static constexpr GROUP_DAY ten_days[] = {
            {2, Sep, 0, Sa, afternoon}, {6, Sep, 0, We, evening},  {7, Oct, 0, Sa, afternoon}, {11, Oct, 0, Sa, afternoon},
            {11, Nov, 0, Sa, afternoon}, {15, Nov, 0, We, evening}, {2, Sep, 1, Sa, afternoon}, {6, Sep, 1, We, evening},
            {7, Oct, 1, Sa, afternoon}, {11, Oct, 1, We, evening}};
        // Groups of four meet home and away in six rounds, so form 2 leaves out four of the ten
        // days.
        static constexpr GROUP_DAY six_days[] = {{6, Sep, 0, We, evening},   {7, Oct, 0, Sa, afternoon},
                                                 {11, Nov, 0, Sa, afternoon}, {15, Nov, 0, We, evening},
                                                 {2, Sep, 1, Sa, afternoon},  {7, Oct, 1, Sa, afternoon}};
        schedule.match_days_kind = true;
        // The calendar must match group_size: two exempt nations mean four-side groups and six
        // days, and any other form uses ten.
        schedule.match_days = exempt_count == 2 ? group_calendar(six_days, season_year) : group_calendar(ten_days, season_year);
        schedule.round_code = wc_african_cup_group_code(stage);
        return true;
    }
    if (stage >= 0 && stage == final_round_stage()) {
        // The entrants are the group winners, one per group, so six make three ties and four make
        // two.
        const auto teams = static_cast<std::int16_t>(group_count());
        const KNOCKOUT_ROW rows[] = {
            {.draw = {16, Oct, 1, Mo}, .match = {11, Nov, 1, Sa}, .part_of_day = evening, .code = round_final,
             .replay_rules = wc_african_cup_second_leg_rules, .kind = 10, .teams = teams, .ties = static_cast<std::int16_t>(teams / 2),
             .new_entrants = teams, .legs = 2, .gap = 4, .winner_prize = 0}};
        schedule.match_days_kind = false;
        schedule.rounds = make_round_rows(rows, season_year);
        // The row itself carries round_final, so the schedule as a whole gets no group code.
        schedule.round_code = 0;
        return true;
    }
    return false;
}

// True from the day of the first legs onwards, that day included. Both open_cycle and rank_teams
// ask this, so a cycle that is closed for lateness is not ranked either.
bool WC_AFRICAN_CUP::cycle_begun() const
{
    return game_state().today >= DATE::DATE_from_dmy(24, Mar, static_cast<std::uint16_t>(season_year), Sa);
}

void WC_AFRICAN_CUP::open_cycle()
{
    // Depends on exempt_count, so the nations must have been selected first. The stages start as
    // empty pointers, and last_stage -1 makes next_stage begin with the groups.
    stage_count = planned_stages();
    last_stage = -1;
    stages.clear();
    stages.resize(static_cast<std::size_t>(stage_count));
    // A cycle whose first legs have passed (a game begun within it) is never half played.
    if (entrants.empty() || round_table.empty() || cycle_begun()) close_unplayed();
}

void WC_AFRICAN_CUP::close_unplayed()
{
    debug_text("%s %d: the cycle cannot be played (begun before the game, or no sides); it closes unplayed and waits for its finals", wc_african_cup_module, season_year);
    // The round stays in the state file without sides (every place unknown): no nation plays in a closed cycle.
    std::fill(nations.begin(), nations.end(), -1);
    // The round is planned at the form's full size although it holds no sides, which keeps its
    // shape the same as that of a played cycle.
    entrant_total = static_cast<std::int16_t>(first_round_teams());
    if (!plan_unentered_season()) wc_african_cup_report("the closed cycle's round cannot be planned", season_year);
    for (auto& stage : stages) stage.reset();
    // Standing at the last stage, with the rounds played and the season closed, leaves nothing for
    // next_stage to build until start_new_season opens another cycle.
    last_stage = stage_count - 1;
    all_rounds_played = 1;
    season_closed = 1;
}

// Moves on in steps of four years. From 2000 with today in 2009 it tries 2004 and 2008 and settles
// on 2012. A cycle in today's own year is accepted here; if its first legs have passed, open_cycle
// closes it.
void WC_AFRICAN_CUP::start_new_season()
{
    for (auto& stage : stages) stage.reset();
    stages.clear();
    last_stage = -1;
    // The next cycle after the one just finished that has not begun yet.
    int year = season_year + 4;
    while (year < game_state().today.year) year += 4;
    clear_season();
    // Must be set before build_season, because choosing the nations and dating the round both read
    // season_year; open_cycle comes last since it needs the entrants that the build made.
    season_year = static_cast<std::int16_t>(year);
    running = 1;
    build_season(true);
    open_cycle();
}

// Advances the section by what last_stage says: -1 builds all groups in one go, and the last group
// leads to the ties in forms 2 and 3. In forms 0 and 1 the last group is also the last stage, so
// the first test stops there.
void WC_AFRICAN_CUP::next_stage()
{
    if (last_stage >= stage_count - 1) {
        wc_african_cup_report("next_stage asked at the last stage", last_stage);
        return;
    }
    if (last_stage == -1) return create_groups();
    if (last_stage == group_count() - 1 && final_round_stage() >= 0) return create_final_round();
    ++last_stage;
}

// Turns the first round into groups. The winners go back into the slots set_teams emptied, the
// list is sorted again, and the sides are dealt out by index. In form 3 the bye already holds slot
// 0, and 23 winners join it.
void WC_AFRICAN_CUP::create_groups()
{
    // The first round's winners take the empty slots, then everybody is sorted by reputation.
    std::size_t at = 0;
    for (const CUP_ENTRANT& e : entrants) {
        if (e.place != entrant_winner || e.team < 0) continue;
        while (at < static_cast<std::size_t>(nation_count) && nations[at] >= 0) ++at;
        // Stops rather than write past the form's field, since slots from nation_count on take no
        // part in the groups.
        if (at >= static_cast<std::size_t>(nation_count)) break;
        nations[at] = e.team;
    }
    // Brings the 24 or 25 surviving sides to the front and the empty slots behind them, which the
    // index sum below depends on.
    sort_slots(nations.begin(), nations.begin() + nation_count);
    const int groups = group_count(), size = group_size();
    // With at most one exempt nation a group winner is already at the finals (top_7); otherwise it
    // has a tie still to play (top_6). The staff records, the news and the captions tell the cases
    // apart by this fate.
    const std::int16_t top_fate = exempt_count <= 1 ? league_top_fate_7 : league_top_fate_6;
    SECTION_GROUP stage{.places = 1, .flags = static_cast<std::int16_t>(top_fate | league_marks_safe)};
    for (int g = 0; g < groups; ++g) {
        std::vector<std::int32_t> sides;
        for (int k = 0; k < size; ++k) {
            // Deals by pots of equal strength: with 5 groups, group 0 gets sorted places 0, 5, 10,
            // 15 and 20, so the five best sides end up in five different groups.
            const std::int32_t side = nations[static_cast<std::size_t>(g + k * groups)];
            if (side >= 0) sides.push_back(side);
        }
        COMP_SCHEDULE calendar;
        // One side alone has no opponent. The stage stays empty but last_stage still moves on, so
        // the section goes ahead and create_final_round enters -1 for that group.
        if (sides.size() < 2 || !create_schedule(g, calendar)) {
            wc_african_cup_report("a group cannot be built", g);
            last_stage = g;
            continue;
        }
        stage.stage = g;
        stages[static_cast<std::size_t>(g)] = make_section_group(*this, stage, sides, calendar);
        last_stage = g;
    }
}

// Pairs the group winners in the last stage of forms 2 and 3. A group that is absent or has an
// empty table adds -1, so the list keeps one place per group.
void WC_AFRICAN_CUP::create_final_round()
{
    const int stage = final_round_stage();
    last_stage = stage;
    std::vector<std::int32_t> winners;
    for (int g = 0; g < group_count(); ++g) {
        auto* group = dynamic_cast<LEAGUE*>(stages[static_cast<std::size_t>(g)].get());
        if (group && !group->table.empty()) {
            // Row 0 is read as the winner, so the table has to be in final order first. The unary
            // plus below passes a plain value instead of a reference to the table's field.
            group->sort_table();
            winners.push_back(+group->table[0].team);
        } else {
            winners.push_back(-1);
        }
    }
    COMP_SCHEDULE rounds;
    if (!create_schedule(stage, rounds)) return wc_african_cup_report("no final round table", stage);
    // The stage has one round, so scheduling round 0 sets up all of its ties.
    place_section_knockout(*this, stage, winners, rounds, 0, 20)->schedule_round(0);
}

void WC_AFRICAN_CUP::record_winners()
{
    if (national_teams) national_teams->release_comp_teams(id());
}

// A cycle that closes unplayed takes no nation and ranks nobody.
void WC_AFRICAN_CUP::rank_teams()
{
    if (cycle_begun()) return;
    if (!stats) return wc_african_cup_report("no statistics to rank in");
    // The continent's old entries are wiped before the loop below assigns this competition; done
    // afterwards, it would undo the new assignments.
    if (national_teams && AFRICA >= 0) national_teams->clear_continent_competitions(AFRICA, 0);
    std::vector<std::int32_t> field;
    // Neither list is enough alone: set_teams moves sides out of nations into entrants, while the
    // bye stays in nations. After create_groups the winners stand in both, hence the search before
    // adding.
    for (std::int32_t side : nations) if (side >= 0) field.push_back(side);
    for (const CUP_ENTRANT& e : entrants) if (e.team >= 0 && std::find(field.begin(), field.end(), std::int32_t{e.team}) == field.end()) field.push_back(std::int32_t{e.team});
    sort_slots(field.begin(), field.end());
    // Bands of the sorted field: {last index, position}.
    static constexpr std::pair<int, int> form_0[] = {{4, 1}, {9, 6}, {14, 11}, {19, 16}, {24, 21}, {255, 26}};
    static constexpr std::pair<int, int> form_1[] = {{3, 1}, {7, 5}, {11, 9}, {15, 13}, {19, 17}, {23, 21}, {255, 25}};
    static constexpr std::pair<int, int> form_2[] = {{2, 1}, {5, 4}, {11, 7}, {17, 13}, {23, 19}, {255, 25}};
    static constexpr std::pair<int, int> form_3[] = {{1, 1}, {3, 3}, {7, 5}, {11, 9}, {15, 13}, {19, 17}, {23, 21}, {255, 25}};
    const std::span<const std::pair<int, int>> bands = exempt_count == 0 ? std::span<const std::pair<int, int>>(form_0)
                                                    : exempt_count == 1 ? std::span<const std::pair<int, int>>(form_1)
                                                    : exempt_count == 2 ? std::span<const std::pair<int, int>>(form_2)
                                                                        : std::span<const std::pair<int, int>>(form_3);
    for (std::size_t i = 0; i < field.size(); ++i) {
        const CLUB* side = club_at(field[i]);
        if (!side) continue;
        // The bands ascend, so the first one whose last index reaches i is the right one; without
        // the break a later band would overwrite it.
        for (const auto& [last, position] : bands)
            if (static_cast<int>(i) <= last) {
                stats->set_team_position(side, static_cast<std::uint8_t>(position));
                break;
            }
        if (national_teams) national_teams->set_current_competition(nation_of_side(*side), id());
    }
}

// Translates places within one stage into positions across the whole section, for the expected,
// best and worst outcome. Any value a table does not list goes through unchanged.
void WC_AFRICAN_CUP::record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best, std::uint8_t worst)
{
    std::uint8_t v[3] = {expected, best, worst};
    using MAP = std::pair<int, int>;
    if (stage == -1) {
        // A first-round winner is sure of a group, so its expected and worst outcome are a last
        // group place: 19 in form 2 with four-side groups, 21 otherwise. Its best stays 1, while a
        // loser gets 25 throughout.
        const int won = exempt_count == 2 ? 19 : 21;
        const MAP outer[] = {{1, won}, {2, 25}};
        const MAP middle[] = {{2, 25}};
        v[0] = map_value(v[0], outer);
        v[1] = map_value(v[1], middle);
        v[2] = map_value(v[2], outer);
    } else if (stage >= 0 && stage < group_count()) {
        // Five group winners fill positions 1 to 5, so a runner-up starts at 6, a third at 11 and
        // so on in steps of the group count.
        static constexpr MAP form_0[] = {{1, 1}, {2, 6}, {3, 11}, {4, 16}, {5, 21}};
        static constexpr MAP form_1[] = {{1, 1}, {2, 5}, {3, 9}, {4, 13}, {5, 17}, {6, 21}};
        static constexpr MAP form_2[] = {{1, 1}, {2, 7}, {3, 13}, {4, 19}};
        // A group winner in form 2 still has a tie to play. If it loses, it ranks behind the three
        // tie winners, so its worst position is 4 instead of 1.
        static constexpr MAP form_2_worst[] = {{1, 4}, {2, 7}, {3, 13}, {4, 19}};
        // Form 3 has two ties, so a losing group winner ranks 3. That is used for the expected and
        // worst values, while the best keeps 1.
        static constexpr MAP form_3[] = {{1, 3}, {2, 5}, {3, 9}, {4, 13}, {5, 17}, {6, 21}};
        static constexpr MAP form_3_best[] = {{1, 1}, {2, 5}, {3, 9}, {4, 13}, {5, 17}, {6, 21}};
        switch (exempt_count) {
        case 0: for (auto& x : v) x = map_value(x, form_0); break;
        case 2:
            v[0] = map_value(v[0], form_2), v[1] = map_value(v[1], form_2), v[2] = map_value(v[2], form_2_worst);
            break;
        case 3:
            v[0] = map_value(v[0], form_3), v[1] = map_value(v[1], form_3_best), v[2] = map_value(v[2], form_3);
            break;
        default: for (auto& x : v) x = map_value(x, form_1); break;
        }
    } else if (stage == final_round_stage()) {
        if (exempt_count == 2) {
            // Losers rank right after the winners: three ties put them at 4, and the two ties of
            // form 3 put them at 3.
            static constexpr MAP all[] = {{1, 1}, {2, 4}};
            for (auto& x : v) x = map_value(x, all);
        } else {
            static constexpr MAP first[] = {{1, 1}, {2, 3}};
            static constexpr MAP other[] = {{2, 3}};
            v[0] = map_value(v[0], first), v[1] = map_value(v[1], other), v[2] = map_value(v[2], other);
        }
    }
    set_team_outcome_codes(team, v[0], v[1], v[2]);
}

// Writes a staff record for what the fate means at this stage and releases a side that is out. A
// place at the finals is handed to enter_world_cup, whose result is returned; other paths return
// 0.
int WC_AFRICAN_CUP::update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind,
                                         const FIXTURE* fixture, MATCH_STATS_BLOCK*)
{
    if (!team) return 0;
    const STAFF_RECORD_SERVICES& staff = service<STAFF_RECORD_SERVICES>();
    // Knockout fates are compared signed because -1 counts as going out; group fates are compared
    // as unsigned bytes further down.
    const auto f = static_cast<std::int8_t>(fate);
    const std::int16_t played = fixture ? static_cast<std::int16_t>(round_index_base(fixture->round_code)) : 0;
    if (stage == -1) {
        if (f == 0 || f == 1) staff.add_qualification(*team, id(), 0, 20, 25);
        else if (f == 2 || f == -1) staff.add_knocked_out(*team, id(), played, first_round_code, 25), release_side(*team);
        return 0;
    }
    if (stage >= 0 && stage < group_count()) {
        const auto u = static_cast<std::uint8_t>(fate);
        // Reached in forms 0 and 1, whose groups carry the top_7 flag; a top_6 winner instead gets
        // a qualification record for the final round.
        if (u == fate_top_7) return enter_world_cup(*team, addressee_kind);
        if (u == fate_top_6) staff.add_qualification(*team, id(), 0, round_final, 45);
        else if (u == fate_safe) staff.add_failed_to_qualify(*team, id(), 20, 45), release_side(*team);
        return 0;
    }
    if (stage == final_round_stage()) {
        if (f == 1) return enter_world_cup(*team, addressee_kind, 55);
        if (f == 2 || f == -1) staff.add_knocked_out(*team, id(), played, round_final, 100), release_side(*team);
    }
    return 0;
}

// With full_text 0 it writes a short line of its own for a qualified or knocked-out side. Full
// texts, and group fates other than the two qualifying ones, go to the shared composers, which
// also get the table record or the fixture.
void WC_AFRICAN_CUP::describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round,
                                        const FIXTURE* fixture, std::int16_t next_round, std::int32_t value,
                                        int performance, int full_text, COMP_TEXT& text)
{
    (void)next_round, (void)value;
    const auto u = static_cast<std::uint8_t>(fate);
    const char* line = nullptr;
    if (stage >= 0 && stage < group_count()) {
        if (full_text == 0 && u == fate_top_6) line = "{}<%s - Team Name (e.g. Scotland)>{} qualify for Final";
        else if (full_text == 0 && u == fate_top_7)
            line = "{}<%s - Team Name (e.g. Scotland)>{} qualify for {}<%s - World Cup>{}";
        else return compose_group_qualification_text(team, round, record, fate, full_text, text);
    } else if (stage == -1 || stage == final_round_stage()) {
        if (full_text != 0) {
            if (fixture) compose_cup_result_text(team, *fixture, performance, fate, 0, text);
            return;
        }
        const bool won = fate == 1 || fate == 0;
        if (stage == -1)
            line = won ? "{}<%s - Team Name (e.g. South Africa)>{} qualify for 2nd round in qualifiers"
                       : "{}<%s - Team Name (e.g. South Africa)>{} knocked out in 1st round qualifier";
        else
            line = won ? "{}<%s - Team Name (e.g. South Africa)>{} qualify for {}<%s - World Cup>{}"
                       : "{}<%s - Team Name (e.g. South Africa)>{} knocked out of {}<%s - World Cup>{}";
    } else {
        return;
    }
    // From here line is set, because the branches that found no text of their own have returned.
    const news_text::NAME side = news_text::club_short(news_text::club(team));
    const news_text::NAME finals = news_text::comp_short(get_qualification_target());
    news_text::set(text, line, side.grammar, side.grammar, finals.grammar, finals.grammar, side.text, finals.text);
    text.add_hot_word(side.text, link_club, team);
    // The competition link is added when the chosen line names the World Cup, so a first-round
    // line links the club alone.
    if (std::string_view(line).find("World Cup>") != std::string_view::npos)
        text.add_hot_word(finals.text, link_competition, FIFA_WORLD_CUP);
}

// Chooses the caption from the round code first and then from kind, which tells a qualified side
// from a plain heading. A code that fits no branch adds no text.
void WC_AFRICAN_CUP::get_stage_caption(char* buffer, int length, std::int16_t code, std::int16_t round, int kind,
                                       const CLUB* team)
{
    SECTION_CAPTION caption;
    if (!caption.open(buffer, length, team, wc_african_cup_module)) return;
    const int group = round_group_code(code);
    if (code == round_final) {
        if (kind == 1) caption.qualified("Qualified {}<%s - Ignore>For World Cup");
        else caption.say("Final");
    } else if (is_group_code(group)) {
        if (kind == fate_top_7) caption.qualified("Qualified {}<%s - Ignore>For World Cup");
        else if (kind == fate_top_6) caption.qualified("Qualified {}<%s - Ignore>For Final");
        else caption.say("Second Round");
    } else if (round == first_round_code || code == first_round_code) {
        caption.say("First Round");
    }
}

// Gives null while the World Cup has no valid index, so the table is not asked for a negative
// entry.
const CLUB_COMP* WC_AFRICAN_CUP::get_qualification_target()
{
    return FIFA_WORLD_CUP >= 0 ? database_tables().comps.get(FIFA_WORLD_CUP) : nullptr;
}

int WC_AFRICAN_CUP::load_extra_from_disk(std::span<const std::uint8_t>& rest)
{
    // Every cycle enters its form's full field (a closed one as unknown places).
    const auto full_field = [](int exempt, std::int32_t count) { return count == (exempt == 1 ? 48 : 50 - exempt); };
    SECTION_NATIONS block;
    // A block that is refused returns before any member changes; the assignments below run on a
    // complete block.
    if (!read_section_nations(rest, wc_african_cup_module, full_field, block)) return -1;
    exempt_count = block.exempt;
    nation_count = static_cast<std::int32_t>(block.sides.size());
    nations = std::move(block.sides);
    // The save holds nation_count places and no spare slots, so the list is padded back to 52 as
    // select_nations leaves it.
    nations.resize(std::max<std::size_t>(nations.size(), nation_slots), -1);
    return 1;
}

void WC_AFRICAN_CUP::save_extra_to_disk(std::vector<std::uint8_t>& out)
{
    // Writes exactly nation_count places, unknown ones as -1, because loading accepts a form's
    // full field and nothing shorter. Spare slots beyond the count are dropped.
    std::vector<std::int32_t> entered(nations.begin(), nations.begin() + std::min<std::ptrdiff_t>(nation_count, static_cast<std::ptrdiff_t>(nations.size())));
    entered.resize(static_cast<std::size_t>(std::max<std::int32_t>(nation_count, 0)), -1);
    append_section_nations(out, exempt_count, entered);
}

}  // namespace worldcup

std::unique_ptr<COMP> construct_wc_african_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<worldcup::WC_AFRICAN_CUP>(year, record);
}
