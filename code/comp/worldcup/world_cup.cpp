// The World Cup finals: entrants (holders, hosts, defaults, the 2002 field), seeding into pots, the draw
// (fixed in 2002), the calendar, the knock-out bracket, expectation score and band, and the restart of the
// qualifying sections.
#include "code/comp/worldcup/world_cup.h"

#include <algorithm>
#include <array>

#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/knockout_row.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"

using namespace cup_dates;
using intercomp::BRACKET_PLACE;
using intercomp::FINALS_ENTRY;
using intercomp::side_of_nation;

namespace worldcup {

namespace {

// Builds and runs the finals tournament as a specialisation of SEEDED_FINALS. The constructor sets
// the rules and, unless a saved state was loaded, init_entrants fills the field; world_cup_push
// adds further sides. seed_entrants then orders the field and writes the seeding list, which
// draw_groups turns into eight groups of four, so seeding has to come before the draw. The
// exception is 2002, where seeding is skipped and the draw replaces the whole field from a table.
// Both steps share entrants, entrant_count and seeding. The slot and bracket methods supply the
// match days, grounds and pairings, and the score and band methods rate a side against its
// expected position.
constexpr int world_cup_field_size = 32;
// This year switches three methods together: init_entrants adds sides by name, seed_entrants does
// nothing, and draw_groups ignores the seeding list. Changing it in one place only would leave the
// draw without a seeding list.
constexpr int world_cup_fixed_draw_year = 2002;

// The code of the seeding list's pots and of the entrant byte after seeding.
constexpr std::int8_t world_cup_code_host = 1, code_holders = 2, code_seeded = 3, code_qualified = 6;

// The 2002 groups, A to H, in draw order.
const std::array<std::int32_t*, world_cup_field_size>& world_cup_fixed_draw()
{
    // The rows hold addresses of the nation ids, not their values, so an id assigned after this
    // table is built is still read correctly at the draw. Four consecutive rows make a group:
    // indices 12 to 15, South Korea to Portugal, are group D.
    static const std::array<std::int32_t*, world_cup_field_size> rows = {
        &FRANCE, &SENEGAL, &URUGUAY, &DENMARK,              &SPAIN, &SLOVENIA, &PARAGUAY, &SOUTH_AFRICA,
        &BRAZIL, &TURKEY, &CHINA, &COSTA_RICA,              &SOUTH_KOREA, &POLAND, &UNITED_STATES, &PORTUGAL,
        &GERMANY, &SAUDI_ARABIA, &REPUBLIC_OF_IRELAND, &CAMEROON, &ARGENTINA, &NIGERIA, &ENGLAND, &SWEDEN,
        &ITALY, &ECUADOR, &CROATIA, &MEXICO,                &JAPAN, &BELGIUM, &RUSSIA, &TUNISIA};
    return rows;
}

// Returns the pot by continent: 1 to 3 for a known grouping, -1 for a continent outside those
// listed, and -2 when the side, its nation or its continent is missing. seed_entrants reports -2
// as an error but passes over -1 silently.
std::int32_t pot_of(const CLUB* side)
{
    const NATION* nation = side ? database_tables().nations.get(side->nation) : nullptr;
    if (!nation || nation->continent < 0) return -2;
    const std::int32_t c = nation->continent;
    if (c == EUROPE) return 1;
    if (c == ASIA || c == OCEANIA || c == SOUTH_AMERICA) return 2;
    if (c == AFRICA || c == NORTH_AMERICA) return 3;
    return -1;
}

}  // namespace

// Steps by expected position, where a lower number is a stronger side. The top expectation is not
// the top score: 1 gives -1, while 2 gives 150, 3 gives 130 and 17 gives -4.
std::int16_t world_cup_score(int expected)
{
    if (expected <= 1) return -1;
    if (expected == 2) return 150;
    if (expected <= 4) return 130;
    if (expected <= 8) return 120;
    if (expected <= 16) return 20;
    return -4;
}

// Positive means better than expected, negative worse. Expected position 10 falls in row 2 and
// outcome 4 in column 0, giving 3; expected 2 with outcome 20 gives -3.
std::int8_t world_cup_band(int expected, int outcome)
{
    static constexpr std::int8_t table[4][4] = {{0, -1, -2, -3}, {2, 0, -1, -2}, {3, 2, 0, -1}, {3, 3, 2, 0}};
    // The first limit differs between the two scales: 2 for expectation, 4 for outcome. A side
    // expected third that ends with outcome 3 is therefore in row 1, column 0, and gets 2 rather
    // than 0.
    const auto row = [](int v) { return v <= 2 ? 0 : v <= 8 ? 1 : v <= 16 ? 2 : 3; };
    const auto column = [](int v) { return v <= 4 ? 0 : v <= 8 ? 1 : v <= 16 ? 2 : 3; };
    return table[row(expected)][column(outcome)];
}

namespace {

constexpr GROUP_DAY world_cup_days[] = {{12, Jun, 0, Fr, afternoon}, {19, Jun, 0, Fr, afternoon}, {24, Jun, 0, We, afternoon}};

// Single matches decided on the day, the pairings following the bracket; no prize money. The ties of the
// first three rounds move to their own slots (tie_slots).
constexpr std::int16_t world_cup_bracket_rules = round_rule_fixed_pairing | 3;
// clang-format off
constexpr KNOCKOUT_ROW world_cup_rounds[] = {
    {.draw = {26, Jun, 0, Fr}, .match = {30, Jun, 0, Tu}, .part_of_day = afternoon, .venue = 1, .code = 110,
     .first_rules = world_cup_bracket_rules, .kind = 10, .teams = 16, .ties = 8, .new_entrants = 16, .winner_prize = 0},
    {.draw = {1, Jul, 0, We}, .match = {4, Jul, 0, Sa}, .part_of_day = afternoon, .venue = 1, .code = 120,
     .first_rules = world_cup_bracket_rules, .kind = 10, .teams = 8, .ties = 4, .winner_prize = 0},
    {.draw = {5, Jul, 0, Su}, .match = {8, Jul, 0, We}, .part_of_day = evening, .venue = 1, .code = 130,
     .first_rules = world_cup_bracket_rules, .kind = 10, .teams = 4, .ties = 2, .winner_prize = 0},
    {.draw = {9, Jul, 0, Th}, .match = {12, Jul, 0, Su}, .part_of_day = afternoon, .venue = 4, .code = 150,
     .first_rules = 3, .kind = 10, .teams = 2, .ties = 1, .winner_prize = 0},
    {.draw = {9, Jul, 0, Th}, .match = {11, Jul, 0, Sa}, .part_of_day = afternoon, .venue = 0x0080, .code = 140,
     .first_rules = 3, .kind = 10, .teams = 2, .ties = 1, .winner_prize = 0},
};
// clang-format on

// Group places 1-4 as whole-cup places: for the outcome values 0 and 2, and for 1.
constexpr std::uint8_t world_cup_places[] = {0, 9, 9, 17, 25};
constexpr std::uint8_t world_cup_best_places[] = {0, 1, 1, 17, 25};

// Eight groups of four, the top two into the last sixteen; the draw on 27 December of the year before.
constexpr eurocomp::CONTINENTAL_GROUP_ROW world_cup_row = {
    .stem = "world_cup",
    .settings = {.pool_size = world_cup_field_size, .groups = 8, .fixture_kind = 10,
                 .tie_breaks = {tie_break_head_to_head, tie_break_goal_difference, tie_break_goals_for, 0},
                 .qualifiers = 2, .first_group_code = 1055, .qualification_code = 20, .ruling_body = 0,
                 .substitutes = 7, .knockout_entrants = 16, .days = world_cup_days, .knockout = world_cup_rounds,
                 .places = {{world_cup_places}, {world_cup_best_places}, {world_cup_places}}},
    .entry = {27, Dec, -1},
    .scope = comp_scope_national_teams,
};

}  // namespace

WORLD_CUP::WORLD_CUP(std::int16_t creation_year, CLUB_COMP* competition) : SEEDED_FINALS(world_cup_row)
{
    // Finals years are counted from the base in steps of the cycle: 1994, 1998, 2002 and so on.
    rules.cycle_base = 1994;
    rules.cycle = 4;
    rules.group_code = 20;
    rules.group_weight = 30;
    rules.knockout_weight_from = 50;
    rules.knockout_weight_steps = 5;
    rules.winner_addressee = 4;
    // A starting value only. init_entrants works the day out again from season_year when it runs.
    seeding_day = DATE::DATE_from_dmy(15, Dec, 2001).day;
    seeding_year_offset = -1;
    open_finals(creation_year, competition);
    // A loaded competition keeps its entrants; filling them here would wipe the sides already
    // entered. The virtual call made inside the constructor runs this class's version.
    if (!loaded) init_entrants();
}

void WORLD_CUP::init_entrants()
{
    entrants.assign(world_cup_field_size, FINALS_ENTRY{});
    entrant_count = 0;
    seeding_day = DATE::DATE_from_dmy(15, Dec, static_cast<std::uint16_t>(season_year - 1)).day;
    seeding_year_offset = -1;
    const std::int32_t holders = intercomp::holders_of(record);
    entrants[0] = FINALS_ENTRY{holders, code_holders};
    entrant_count = 1;
    std::int32_t first = -1, second = -1;
    const int hosts = intercomp::hosts_of(id(), season_year, first, second);
    if (hosts <= 0) {
        // Iceland and Hungary stand in for the hosts; holders of the same nation stand once.
        for (std::int32_t nation : {ICELAND, HUNGARY})
            if (const std::int32_t stand_in = side_of_nation(nation); stand_in != holders)
                entrants[static_cast<std::size_t>(entrant_count++)] = FINALS_ENTRY{stand_in, 0};
    } else {
        // A host is written first and counted only if it is not also the holders. When the first
        // host holds the cup, entrant_count stays at 1 and the second host overwrites slot 1, so
        // no nation is counted twice.
        for (std::int32_t host : {first, second}) {
            if (host < 0) continue;
            entrants[static_cast<std::size_t>(entrant_count)] = FINALS_ENTRY{host, world_cup_code_host};
            if (host != holders) ++entrant_count;
        }
        // With a single host slot 2 would stay blank, because the defaults start at slot 3. This
        // entry is not counted either.
        if (hosts == 1) entrants[2] = FINALS_ENTRY{side_of_nation(CHINA), 0};
    }
    static std::int32_t* const defaults[] = {
        &ITALY, &SPAIN, &ARGENTINA, &ROMANIA, &HOLLAND, &NIGERIA, &SOUTH_AFRICA, &CAMEROON, &TUNISIA, &MOROCCO,
        &MEXICO, &JAMAICA, &UNITED_STATES, &ENGLAND, &SCOTLAND, &DENMARK, &BULGARIA, &YUGOSLAVIA, &NORWAY,
        &BELGIUM, &CROATIA, &AUSTRIA, &COLOMBIA, &PARAGUAY, &CHILE, &SOUTH_KOREA, &JAPAN, &SAUDI_ARABIA, &IRAN};
    // The list has 29 nations, exactly the slots 3 to 31, so p - 3 stays within it. Changing the
    // field size or the list means changing both.
    for (int p = 3; p < world_cup_field_size; ++p)
        if (p >= entrant_count) entrants[static_cast<std::size_t>(p)] = FINALS_ENTRY{side_of_nation(*defaults[p - 3]), 0};
    // What follows enters sides for 2002 only. They stand until draw_groups replaces the whole
    // field with the fixed one.
    if (season_year != world_cup_fixed_draw_year) return;
    const auto enter = [&](std::int32_t nation) {
        if (const CLUB* side = club_at(side_of_nation(nation))) push(*side);
    };
    enter(COSTA_RICA);
    // Costa Rica is joined by two of three nations. The first draw gives the United States and
    // Honduras one chance in three, and the second splits the remaining two thirds evenly, so the
    // three pairs are equally likely.
    const int pair = random_number(3);
    if (pair == 0) {
        enter(UNITED_STATES), enter(HONDURAS);
    } else if (random_number(2) == 0) {
        enter(UNITED_STATES), enter(MEXICO);
    } else {
        enter(HONDURAS), enter(MEXICO);
    }
    for (std::int32_t nation : {CAMEROON, NIGERIA, SENEGAL, TUNISIA, SOUTH_AFRICA}) enter(nation);
}

// Orders the field so that positions 0 to 7 are the seeds and the rest follow by pot, then leaves
// the result in both entrants and seeding. draw_groups reads seeding by position, so the order
// matters as much as the codes.
void WORLD_CUP::seed_entrants()
{
    if (season_year == world_cup_fixed_draw_year) return;  // the 2002 draw is fixed: no pots
    entrants.resize(world_cup_field_size);
    if (entrant_count < world_cup_field_size) complete_entrants(intercomp::continent_sides(-1));
    const auto begin = entrants.begin();
    const auto end = begin + entrant_count;
    const auto by_reputation = [](const FINALS_ENTRY& a, const FINALS_ENTRY& b) {
        return compare_clubs_by_reputation(a.side >= 0 ? club_at(a.side) : nullptr, b.side >= 0 ? club_at(b.side) : nullptr) < 0;
    };
    // Only the counted part is sorted. A missing side is passed to the comparison as a null club.
    std::stable_sort(begin, end, by_reputation);
    std::int32_t first = -1, second = -1;
    intercomp::hosts_of(id(), season_year, first, second);
    const std::int32_t holders = intercomp::holders_of(record);
    bool holders_moved = false, first_moved = false, second_moved = false;
    for (int p = 0; p < entrant_count; ++p) {
        const auto at = [&](int i) -> FINALS_ENTRY& { return entrants[static_cast<std::size_t>(i)]; };
        // The three tests run in this order on the same position, and each sees what the previous
        // swap brought there. If moving the holders to slot 0 brings the first host to p, the next
        // test catches it at once.
        if (holders >= 0 && at(p).side == holders) std::swap(at(p), at(0)), holders_moved = true;
        if (first >= 0 && at(p).side == first) std::swap(at(p), at(1)), first_moved = true;
        if (second >= 0 && at(p).side == second) std::swap(at(p), at(2)), second_moved = true;
    }
    // Number of leading entries the second sort must leave alone: 3 when holders and two hosts are
    // all different sides, 2 when the second host coincides with another of them, 1 when the first
    // host is the holders.
    int fixed = second_moved ? 3 : first_moved ? 2 : holders_moved ? 1 : 0;
    if (second >= 0 && (second == first || second == holders)) fixed = 2;
    if (first >= 0 && first == holders) fixed = 1;
    // The swaps dropped displaced sides at arbitrary positions, so the rest is put back in
    // reputation order. Holders and hosts kept in front fall within the first eight and become
    // seeds whatever their reputation.
    std::stable_sort(begin + fixed, end, by_reputation);
    seeding.assign(world_cup_field_size, FINALS_ENTRY{});
    for (int p = 0; p < entrant_count; ++p) {
        FINALS_ENTRY& e = entrants[static_cast<std::size_t>(p)];
        seeding[static_cast<std::size_t>(p)].side = e.side;
        // The two lists use different codes for the same side. A seed gets 0 in seeding and 3 in
        // entrants; a pot 2 side gets 2 in seeding and 11 in entrants.
        if (p < 8) {
            seeding[static_cast<std::size_t>(p)].code = 0;
            e.code = code_seeded;
            continue;
        }
        const std::int32_t pot = pot_of(e.side >= 0 ? club_at(e.side) : nullptr);
        if (pot == -2) {
            debug_text("world_cup: a seeded side without a nation or continent");
            REPORT_ERROR();
            continue;
        }
        if (pot < 0) continue;
        seeding[static_cast<std::size_t>(p)].code = static_cast<std::int8_t>(pot);
        e.code = static_cast<std::int8_t>(9 + pot);
    }
    const auto by_code = [](const FINALS_ENTRY& a, const FINALS_ENTRY& b) { return a.code < b.code; };
    // Sorting starts at index 8 so the seeds keep their places. Stability keeps reputation order
    // within a pot: with 12 pot 1 sides, they take positions 8 to 19 and pot 2 starts at 20.
    std::stable_sort(entrants.begin() + 8, entrants.end(), by_code);
    std::stable_sort(seeding.begin() + 8, seeding.end(), by_code);
}

// Returns 32 sides in which group g occupies indices g * 4 to g * 4 + 3, or an empty vector when
// no complete draw can be made.
std::vector<std::int32_t> WORLD_CUP::draw_groups()
{
    std::vector<std::int32_t> groups(world_cup_field_size, -1);
    if (season_year == world_cup_fixed_draw_year) {
        entrant_count = world_cup_field_size;
        entrants.assign(world_cup_field_size, FINALS_ENTRY{});
        for (int i = 0; i < world_cup_field_size; ++i) {
            const std::int32_t nation = *world_cup_fixed_draw()[static_cast<std::size_t>(i)];
            groups[static_cast<std::size_t>(i)] = side_of_nation(nation);
            // The fixed field never passes through seed_entrants, so its entrant codes are set
            // here.
            const std::int8_t code = nation == FRANCE ? code_holders : (nation == SOUTH_KOREA || nation == JAPAN) ? world_cup_code_host : code_qualified;
            entrants[static_cast<std::size_t>(i)] = FINALS_ENTRY{groups[static_cast<std::size_t>(i)], code};
        }
        if (std::find(groups.begin(), groups.end(), -1) != groups.end()) {
            debug_text("world_cup: the database lacks a nation of the 2002 draw");
            return {};
        }
        return groups;
    }
    // The list has full size only after seed_entrants has run for an ordinary year.
    if (seeding.size() != world_cup_field_size) return {};
    int counters[8] = {};
    std::vector<std::int32_t> drawn(8 * 4, -1);
    bool taken[8] = {};
    // Seeding entry 0 always heads the first group and entry 1 the third. The other six groups
    // draw from entries 2 to 7; six entries for six groups means the retry loop always finds a
    // free one.
    for (int slot = 0; slot < 8; ++slot) {
        int entry = slot == 0 ? 0 : slot == 2 ? 1 : -1;
        if (entry < 0) {
            do entry = random_number(6) + 2;
            while (taken[entry]);
        }
        taken[entry] = true;
        drawn[static_cast<std::size_t>(slot * 4)] = seeding[static_cast<std::size_t>(entry)].side;
        counters[slot] = 1;
    }
    for (int k = 8; k < world_cup_field_size; ++k) {
        // Sides are dealt in batches of eight, one to each group. For k = 8 to 15 the limit is 2,
        // so a group holding its seed accepts one more and is then full until k = 16. Batches go
        // by position, not by pot code, so a pot larger than eight runs over into the next batch.
        const int limit = k / 8 + 1;
        int g = 0;
        do g = random_number(8);
        while (counters[g] >= limit);
        drawn[static_cast<std::size_t>(g * 4 + counters[g]++)] = seeding[static_cast<std::size_t>(k)].side;
    }
    // A single unfilled place voids the whole draw.
    if (std::find(drawn.begin(), drawn.end(), -1) != drawn.end()) return {};
    return drawn;
}

// A section with a negative id or no competition object is skipped. The finals restart last,
// through the base class.
void WORLD_CUP::start_new_season()
{
    // The six qualifying sections start their next round, CONCACAF, Oceania, Asia, South America, Africa, Europe.
    for (std::int32_t section : {WORLD_CUP_CONCACAF_QUALIFYING_SECTION, WORLD_CUP_OCEANIA_QUALIFYING_SECTION,
                                 WORLD_CUP_ASIAN_QUALIFYING_SECTION, WORLD_CUP_SOUTH_AMERICAN_QUALIFYING_SECTION,
                                 WORLD_CUP_AFRICAN_QUALIFYING_SECTION, WORLD_CUP_EUROPEAN_QUALIFYING_SECTION})
        if (COMP* comp = section >= 0 ? get_comp_object(section) : nullptr) comp->start_new_season();
    SEEDED_FINALS::start_new_season();
}

// Reports a short field, then raises the count to 32 so that ranking covers the full field,
// including slots that were never counted as entered. The call names NATIONAL_FINALS directly,
// bypassing any version in SEEDED_FINALS.
void WORLD_CUP::rank_teams()
{
    if (entrant_count < world_cup_field_size) {
        debug_text("world_cup %d: %d sides entered when the field is ranked", season_year, entrant_count);
        REPORT_ERROR();
        entrant_count = world_cup_field_size;
    }
    NATIONAL_FINALS::rank_teams();
}

std::int16_t WORLD_CUP::get_qualifier_score(const CLUB* team)
{
    const COMP_TEAM_STATS* s = stats && team ? stats->find_team_stats(team->id) : nullptr;
    // A side without statistics is treated as expected last, at 32, and scores -4.
    return world_cup_score(s ? s->position : 32);
}

std::int8_t WORLD_CUP::get_qualifier_band(const CLUB* team)
{
    const COMP_TEAM_STATS* s = stats && team ? stats->find_team_stats(team->id) : nullptr;
    // Without statistics there is nothing to compare, so the band is the neutral 0.
    if (!s) return 0;
    return world_cup_band(s->position, s->outcome[0]);
}

std::vector<intercomp::FINALS_SLOT> WORLD_CUP::group_slots(int group) const
{
    // Each group's two matches of a match day on their own days and grounds of the hosts.
    // clang-format off
    static constexpr intercomp::FINALS_SLOT slots[8][6] = {
        {{We, afternoon, 0x0004}, {We, evening, 0x4000}, {Tu, afternoon, 0x1000}, {Tu, evening, 0x0400}, {Tu, evening, 0x0040}, {Tu, evening, 0x2000}},
        {{Th, afternoon, 0x1000}, {Th, evening, 0x0800}, {We, afternoon, 0x2000}, {We, evening, 0x4000}, {Tu, afternoon, 0x0004}, {Tu, afternoon, 0x0400}},
        {{Fr, afternoon, 0x0200}, {Fr, evening, 0x0040}, {Th, evening, 0x0800}, {Th, afternoon, 0x0004}, {We, afternoon, 0x0100}, {We, afternoon, 0x1000}},
        {{Fr, afternoon, 0x4000}, {Sa, afternoon, 0x0400}, {Sa, afternoon, 0x2000}, {Sa, evening, 0x0080}, {We, evening, 0x0200}, {We, evening, 0x0800}},
        {{Sa, afternoon, 0x0100}, {Sa, evening, 0x0004}, {Sa, afternoon, 0x1000}, {Sa, evening, 0x0040}, {Th, afternoon, 0x2000}, {Th, afternoon, 0x0080}},
        {{Su, afternoon, 0x2000}, {Mo, evening, 0x0080}, {Su, afternoon, 0x0200}, {Su, evening, 0x0100}, {Th, evening, 0x4000}, {Th, evening, 0x0400}},
        {{Mo, afternoon, 0x0040}, {Mo, evening, 0x0100}, {Mo, afternoon, 0x4000}, {Mo, evening, 0x0800}, {Fr, evening, 0x0004}, {Fr, evening, 0x0200}},
        {{Su, afternoon, 0x0800}, {Su, evening, 0x0200}, {Sa, afternoon, 0x0400}, {Su, afternoon, 0x0080}, {Fr, afternoon, 0x1000}, {Fr, afternoon, 0x0100}},
    };
    // clang-format on
    if (group < 0 || group >= 8) return {};
    // The row holds six slots, two for each of the three match days. A group outside 0 to 7 gets
    // an empty list.
    return {std::begin(slots[group]), std::end(slots[group])};
}

std::vector<intercomp::FINALS_SLOT> WORLD_CUP::tie_slots(int row) const
{
    // The row is the index into world_cup_rounds, and the slot counts 8, 4 and 2 match the ties of
    // those rounds. The final and third-place match get no slots and keep the day and venue of
    // their own rows.
    switch (row) {
    case 0:
        return {{Sa, afternoon, 0x0040}, {Sa, evening, 0x0080}, {Su, evening, 0x0200}, {Su, afternoon, 0x0004},
                {Mo, evening, 0x4000},   {Mo, afternoon, 0x0800}, {Tu, evening, 0x1000}, {Tu, afternoon, 0x2000}};
    case 1: return {{Fr, evening, 0x0004}, {Fr, afternoon, 0x0400}, {Sa, evening, 0x0040}, {Sa, afternoon, 0x0100}};
    case 2: return {{Tu, evening, 0x0040}, {We, evening, 0x0004}};
    default: return {};
    }
}

std::span<const BRACKET_PLACE> WORLD_CUP::bracket() const
{
    // Each entry is a group and a place within it, both from 0, and neighbours meet: {0, 0}, {1,
    // 1} is the winner of group A against the runner-up of group B. The two qualifiers of any
    // group stand in opposite halves of the list, which keeps them apart in the early rounds.
    static constexpr BRACKET_PLACE places[] = {{0, 0}, {1, 1}, {3, 0}, {2, 1}, {4, 0}, {5, 1}, {7, 0}, {6, 1},
                                               {1, 0}, {0, 1}, {2, 0}, {3, 1}, {5, 0}, {4, 1}, {6, 0}, {7, 1}};
    return places;
}

}  // namespace worldcup

// The cast yields null for a null pointer or another kind of competition, and both cases return
// false without touching anything.
bool world_cup_push(COMP* finals, const CLUB& side)
{
    auto* cup = dynamic_cast<worldcup::WORLD_CUP*>(finals);
    return cup && cup->push(side);
}

// The caller owns the returned object, whose entrants are already filled or loaded by the
// constructor.
std::unique_ptr<COMP> construct_world_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<worldcup::WORLD_CUP>(year, record);
}
