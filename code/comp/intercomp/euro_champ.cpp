// The European Championship finals: sixteen sides (hosts and qualified nations), seeded in January, drawn into
// four groups in February, quarter-finals, semi-finals and a final in June, every fourth year.
#include <algorithm>

#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/intercomp/intercomp.h"
#include "code/comp/knockout_row.h"
#include "code/comp/national/national_teams.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace intercomp {

namespace {

// Builds the field of sixteen, seeds it, draws the groups and supplies the tables of dates, slots
// and pairings. init_entrants() puts the hosts at the head of the entrant list, and
// euro_champ_push() adds further sides behind them. seed_entrants() completes and orders that list
// into seeding, which draw_groups() needs at full size before it places a side. The entrants and
// the seeding are state shared with SEEDED_FINALS, which also saves and reloads them.
constexpr int euro_champ_field_size = 16;
constexpr std::int8_t euro_champ_code_host = 1;

}  // namespace

// Turns an expected position into a round code of euro_rounds: 2 gives the final's 150, 3 and 4
// the semi-finals' 130, 5 to 8 the quarter-finals' 120. The negative results lie outside those
// codes.
std::int16_t euro_champ_score(int expected)
{
    if (expected <= 1) return -1;
    if (expected == 2) return 150;
    if (expected <= 4) return 130;
    if (expected <= 8) return 120;
    return -4;
}

// Rates a finish against the expectation. Expected 10th and finishing 3rd reads row 2, column 0
// and gives 3; expected 1st and finishing 12th gives -2. Rows split at 2 but columns at 4, so a
// semi-final already satisfies a side expected in the final.
std::int8_t euro_champ_band(int expected, int outcome)
{
    static constexpr std::int8_t table[3][3] = {{0, -1, -2}, {2, 0, -1}, {3, 2, 0}};
    const auto row = [](int v) { return v <= 2 ? 0 : v <= 8 ? 1 : 2; };
    const auto column = [](int v) { return v <= 4 ? 0 : v <= 8 ? 1 : 2; };
    return table[row(expected)][column(outcome)];
}

namespace {

constexpr GROUP_DAY euro_days[] = {{9, Jun, 0, Su, afternoon}, {15, Jun, 0, Sa, afternoon}, {19, Jun, 0, We, afternoon}};

constexpr std::int16_t euro_champ_bracket_rules = round_rule_fixed_pairing | 3;
// clang-format off
constexpr KNOCKOUT_ROW euro_rounds[] = {
    {.draw = {20, Jun, 0, Th}, .match = {22, Jun, 0, Sa}, .part_of_day = afternoon, .venue = 1, .code = 120,
     .first_rules = euro_champ_bracket_rules, .kind = 10, .teams = 8, .ties = 4, .new_entrants = 8, .winner_prize = 0},
    {.draw = {24, Jun, 0, Mo}, .match = {26, Jun, 0, We}, .part_of_day = afternoon, .venue = 1, .code = 130,
     .first_rules = euro_champ_bracket_rules, .kind = 10, .teams = 4, .ties = 2, .winner_prize = 0},
    {.draw = {27, Jun, 0, Th}, .match = {30, Jun, 0, Su}, .part_of_day = afternoon, .venue = 4, .code = 150,
     .first_rules = euro_champ_bracket_rules, .kind = 10, .teams = 2, .ties = 1, .winner_prize = 0},
};
// clang-format on

// Four groups of four, the top two into the quarter-finals; the draw on the Saturday nearest 10 February.
constexpr eurocomp::CONTINENTAL_GROUP_ROW euro_row = {
    .stem = "euro_champ",
    .settings = {.pool_size = euro_champ_field_size, .groups = 4, .fixture_kind = 10,
                 .tie_breaks = {tie_break_head_to_head, tie_break_goal_difference, tie_break_goals_for, 0},
                 .qualifiers = 2, .ranking_block = 4, .percent_steps = 3, .ruling_body = 0, .substitutes = 9,
                 .days = euro_days, .knockout = euro_rounds,
                 .places = {{finals_group_places}, {finals_best_group_places}, {finals_group_places}}},
    .entry = {10, Feb, 0, Sa},
    .scope = comp_scope_national_teams,
};

}  // namespace

EURO_CHAMP::EURO_CHAMP(std::int16_t creation_year, CLUB_COMP* competition) : SEEDED_FINALS(euro_row)
{
    // The rules must be set before open_finals(), which derives the season from cycle_base and
    // cycle: creation in 2001 gives 2004. A loaded object skips init_entrants(), which would
    // overwrite its entrants.
    rules.cycle_base = 1992;
    rules.cycle = 4;
    rules.third_and_fourth_share = true;
    rules.winner_addressee = 3;
    open_finals(creation_year, competition);
    if (!loaded) init_entrants();
}

void EURO_CHAMP::init_entrants()
{
    entrants.assign(euro_champ_field_size, FINALS_ENTRY{});
    entrant_count = 0;
    // Only the day of the year is kept; seeding_date() joins it to season_year and
    // seeding_year_offset again.
    seeding_day = DATE::DATE_from_dmy(10, Jan, static_cast<std::uint16_t>(season_year), Sa).day;
    seeding_year_offset = 0;
    std::int32_t first = -1, second = -1;
    if (hosts_of(id(), season_year, first, second) <= 0) {
        debug_text("euro_champ %d: no host", season_year);
        REPORT_ERROR();
    }
    for (std::int32_t host : {first, second})
        if (host >= 0 && !is_entered(host)) entrants[static_cast<std::size_t>(entrant_count++)] = FINALS_ENTRY{host, euro_champ_code_host};
    // These fill places 2 to 15 without being counted in entrant_count, so is_entered() does not
    // see them and push() overwrites them. Pointers let each call read the ids as they stand then.
    static std::int32_t* const defaults[] = {&ITALY,   &FINLAND, &SPAIN,   &SCOTLAND, &ROMANIA, &GERMANY, &FRANCE,
                                             &WALES,   &ENGLAND, &DENMARK, &AUSTRIA,  &CROATIA, &BULGARIA, &NORWAY};
    for (int p = 2; p < euro_champ_field_size; ++p)
        if (p >= entrant_count) entrants[static_cast<std::size_t>(p)] = FINALS_ENTRY{side_of_nation(*defaults[p - 2]), 0};
}

void EURO_CHAMP::seed_entrants()
{
    // A field the qualifying did not fill is completed from Europe's best-reputed sides.
    if (entrant_count < euro_champ_field_size) complete_entrants(continent_sides(EUROPE));
    std::vector<std::int32_t> order;
    for (int i = 0; i < entrant_count; ++i) order.push_back(entrants[static_cast<std::size_t>(i)].side);
    sort_sides_by_reputation(order.begin(), order.end());
    std::int32_t first = -1, second = -1;
    hosts_of(id(), season_year, first, second);
    const std::int32_t holders = holders_of(record);
    // The hosts head the list and the holders follow them; every one found keeps his place.
    int fixed = 0;
    for (std::int32_t side : {first, second, holders}) {
        const auto at = std::find(order.begin() + fixed, order.end(), side);
        if (side < 0 || at == order.end()) continue;
        // The rotation moves the side to place fixed and keeps the order of those it passes.
        // Searching from fixed onwards means that holders who are also hosts are not placed twice.
        std::rotate(order.begin() + fixed, at, at + 1);
        ++fixed;
    }
    sort_sides_by_reputation(order.begin() + fixed, order.end());
    seeding.assign(euro_champ_field_size, FINALS_ENTRY{});
    // p / 4 is the pot: place 5 is in pot 1 and place 15 in pot 3, the highest code the loader
    // accepts.
    for (std::size_t p = 0; p < order.size() && p < seeding.size(); ++p)
        seeding[p] = FINALS_ENTRY{order[p], static_cast<std::int8_t>(p / 4)};
}

std::vector<std::int32_t> EURO_CHAMP::draw_groups()
{
    if (seeding.size() != euro_champ_field_size) return {};
    std::vector<std::int32_t> drawn(euro_champ_field_size, -1);
    int counters[4] = {};
    for (int g = 0; g < 4; ++g) {
        drawn[static_cast<std::size_t>(g * 4)] = seeding[static_cast<std::size_t>(g)].side;
        counters[g] = 1;
    }
    // Each group gets one side from each pot. For k = 9 the limit is 3, so a group already holding
    // three is redrawn. Four sides share four groups, so one is still open at each draw and the
    // inner loop can end.
    for (int k = 4; k < euro_champ_field_size; ++k) {
        const int limit = k / 4 + 1;
        int g = 0;
        do g = random_number(4);
        while (counters[g] >= limit);
        drawn[static_cast<std::size_t>(g * 4 + counters[g]++)] = seeding[static_cast<std::size_t>(k)].side;
    }
    if (std::find(drawn.begin(), drawn.end(), -1) != drawn.end()) return {};
    return drawn;
}

void EURO_CHAMP::start_new_season()
{
    if (COMP* qualifying = EUROPEAN_CHAMPIONSHIP_QUALIFYING >= 0 ? get_comp_object(EUROPEAN_CHAMPIONSHIP_QUALIFYING) : nullptr)
        qualifying->start_new_season();
    SEEDED_FINALS::start_new_season();
}

void EURO_CHAMP::rank_teams()
{
    // Clearing comes first, because the base call then sets the competition of the nations in the
    // field.
    if (national_teams && EUROPE >= 0) national_teams->clear_continent_competitions(EUROPE, 1);
    NATIONAL_FINALS::rank_teams();
}

std::int16_t EURO_CHAMP::get_qualifier_score(const CLUB* team)
{
    const COMP_TEAM_STATS* s = stats && team ? stats->find_team_stats(team->id) : nullptr;
    // A side without statistics is scored as position 16, which gives -4.
    return euro_champ_score(s ? s->position : euro_champ_field_size);
}

std::int8_t EURO_CHAMP::get_qualifier_band(const CLUB* team)
{
    const COMP_TEAM_STATS* s = stats && team ? stats->find_team_stats(team->id) : nullptr;
    return s ? euro_champ_band(s->position, s->outcome[0]) : 0;
}

// Each row holds a group's six matches, two for each date in euro_days. create_schedule() deals
// them out in this order, so moving an entry can change its match day.
std::vector<FINALS_SLOT> EURO_CHAMP::group_slots(int group) const
{
    // clang-format off
    static constexpr FINALS_SLOT slots[4][6] = {
        {{Sa, evening, 0x0004}, {Mo, evening, 0x0080}, {Th, evening, 0x0004}, {Sa, afternoon, 0x0080}, {Tu, afternoon, 0x0004}, {Tu, afternoon, 0x0080}},
        {{Su, afternoon, 0x0040}, {Mo, afternoon, 0x1000}, {Th, afternoon, 0x0040}, {Sa, evening, 0x1000}, {Tu, evening, 0x1000}, {Tu, evening, 0x0040}},
        {{Su, evening, 0x0100}, {Tu, afternoon, 0x0400}, {Fr, afternoon, 0x0100}, {Su, afternoon, 0x0400}, {We, evening, 0x0400}, {We, evening, 0x0100}},
        {{Su, afternoon, 0x0200}, {Tu, evening, 0x0800}, {Fr, evening, 0x0200}, {Su, evening, 0x0800}, {We, afternoon, 0x0200}, {We, afternoon, 0x0800}},
    };
    // clang-format on
    if (group < 0 || group >= 4) return {};
    return {std::begin(slots[group]), std::end(slots[group])};
}

// The final, row 2, gets an empty list, so create_schedule() leaves that round as euro_rounds sets
// it.
std::vector<FINALS_SLOT> EURO_CHAMP::tie_slots(int row) const
{
    switch (row) {
    case 0: return {{Sa, afternoon, 0x0040}, {Sa, evening, 0x0004}, {Su, evening, 0x0080}, {Su, afternoon, 0x0100}};
    case 1: return {{We, evening, 0x0040}, {We, afternoon, 0x0080}};
    default: return {};
    }
}

// Taken two by two, the places pair a group's first with another's second: {1, 0} and {0, 1} are
// the top of group 1 and the runner-up of group 0. Each qualifier must appear once. The array is
// static because the span only points to it.
std::span<const BRACKET_PLACE> EURO_CHAMP::bracket() const
{
    static constexpr BRACKET_PLACE places[] = {{1, 0}, {0, 1}, {2, 0}, {3, 1}, {0, 0}, {1, 1}, {3, 0}, {2, 1}};
    return places;
}

}  // namespace intercomp

bool euro_champ_push(COMP* finals, const CLUB& side)
{
    auto* cup = dynamic_cast<intercomp::EURO_CHAMP*>(finals);
    return cup && cup->push(side);
}

std::unique_ptr<COMP> construct_euro_champ(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<intercomp::EURO_CHAMP>(year, record);
}
