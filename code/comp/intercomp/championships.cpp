// The continental championships without a qualifying competition: the African Nations Cup, the Asian Nations
// Cup, the Copa America and the Oceania Nations Cup. Each picks its own field on its draw evening (hosts first,
// then the continent's sides) and draws it into groups; the knock-out follows a fixed bracket or, for the Copa
// America, a random draw. The rows below hold what differs between them.
#include <algorithm>
#include <array>

#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp_util.h"
#include "code/comp/host_country.h"
#include "code/comp/intercomp/intercomp.h"
#include "code/comp/knockout_row.h"
#include "code/comp/league_table_row.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/nationality.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"

using namespace cup_dates;

namespace intercomp {

namespace {

// A bracket place of the best (0) or second-best (1) third-placed side.
constexpr std::int8_t best_third = -1;

// Picks the tournament a CHAMPIONSHIP object plays. Dates, slots, bracket, field and report name
// each switch on it, so a new value needs a case in all those switches; without one, most of them
// return an empty result.
enum class PICK : std::uint8_t { african, asian, copa, oceania, olympic, confed };

// Mixes a list by as many swaps of two random places as it holds sides.
void swap_at_random(std::vector<std::int32_t>& list)
{
    // Both places are drawn from the whole list, so a swap may hit the same place twice and change
    // nothing, and some sides may never move. An empty list skips the loop, so no number is drawn
    // from a range of zero.
    for (std::size_t i = 0; i < list.size(); ++i)
        std::swap(list[static_cast<std::size_t>(random_number(static_cast<std::int32_t>(list.size())))],
                  list[static_cast<std::size_t>(random_number(static_cast<std::int32_t>(list.size())))]);
}

// Group places 1-4 as whole-cup places for the outcome values 0, 1 and 2, where a tournament has its own.
constexpr std::uint8_t asian_places[3][5] = {{0, 1, 3, 5, 11}, {0, 1, 1, 1, 9}, {0, 5, 5, 9, 11}};
// Column 0 is a filler so that the group place indexes the row directly. A fourth-placed side gets
// 10 under every outcome value, while a third-placed one gets 9, 1 or 9.
constexpr std::uint8_t copa_places[3][5] = {{0, 5, 5, 9, 10}, {0, 1, 1, 1, 10}, {0, 5, 5, 9, 10}};
// Rows 0 and 1 are alike; only outcome value 2 differs, giving the group winner 2 instead of 1.
constexpr std::uint8_t confed_places[3][5] = {{0, 1, 3, 5, 7}, {0, 1, 3, 5, 7}, {0, 2, 3, 5, 7}};
// The last column stays 0 because the groups hold three sides and have no fourth place.
constexpr std::uint8_t championships_oceania_places[3][5] = {{0, 1, 3, 5, 0}, {0, 1, 1, 5, 0}, {0, 3, 3, 5, 0}};

// Single round robins of four, ties by goal difference, goals and wins; the top two go through. The tournament
// sets its own field and groups.
constexpr eurocomp::CONTINENTAL_GROUP_ROW championship_row = {
    .stem = "championship",
    .settings = {.fixture_kind = 10, .tie_breaks = {tie_break_goal_difference, tie_break_goals_for, tie_break_wins, 0},
                 .qualifiers = 2, .ruling_body = 0, .substitutes = 7,
                 .places = {{finals_group_places}, {finals_best_group_places}, {finals_group_places}}},
    .scope = comp_scope_national_teams,
};

// One class serves all six tournaments. The constructor fixes sizes, cycle and rules for the given
// PICK, and the overrides then answer for that tournament alone. select_entrants gives a flat
// list, one group after the other; group_days and group_slots date the group matches;
// knockout_entrants turns the group tables into the first knock-out round, whose dates come from
// knockout_rows and tie_slots. These tables have to agree with each other on group count, round
// order and season test.
class CHAMPIONSHIP : public NATIONAL_FINALS {
public:
    // The row passed to the base is the common starting point; each case then changes this
    // object's own settings and rules.
    CHAMPIONSHIP(PICK pick, std::int16_t creation_year, CLUB_COMP* competition)
        : NATIONAL_FINALS(championship_row), pick(pick)
    {
        rules.tells_national_teams = false;
        // The default suits tournaments whose knock-out opens with eight sides. The two with only
        // two groups replace it below, as their first round is the semi-finals.
        rules.group_headline = "{}<%s - Team Name(e.g.South Africa)>{} qualify for quarter finals";
        rules.winner_addressee = 0;
        // The first year tried, before it is moved on to the cycle. Only the African case keeps
        // this value: created in 2001 it starts from 2002, created in 2000 it tries 2001 and moves
        // on to 2002. The other cases overwrite it.
        int first = creation_year + 1;
        switch (pick) {
        case PICK::african:
            shape(16, 4, 1000, 1996, 2, {1, 2, 3, 4, 5, 5, 5, 5, 9, 9, 9, 9, 13, 13, 13, 13});
            break;
        case PICK::asian:
            // The cycle of the host table: 2004, 2008, ...
            shape(12, 3, 1055, 2004, 4, {1, 2, 3, 3, 5, 5, 5, 5, 9, 9, 11, 11});
            set_places(asian_places);
            first = creation_year;
            break;
        case PICK::copa:
            // Odd years; the tournament steps two years.
            shape(12, 3, 1055, 1997, 2, {1, 2, 3, 3, 5, 5, 5, 5, 9, 10, 10, 10});
            set_places(copa_places);
            first = creation_year;
            break;
        case PICK::olympic:
            shape(16, 4, 1000, 1996, 4, {1, 2, 3, 3, 5, 5, 5, 5, 9, 9, 9, 9, 13, 13, 13, 13});
            // A value other than zero replaces the base class's answer in history_places().
            rules.history_places = 3;
            first = creation_year;
            break;
        case PICK::confed:
            // Odd years, the first edition in the creation year itself when that is odd.
            shape(8, 2, 1000, 1997, 2, {1, 2, 3, 4, 5, 5, 5, 5});
            set_places(confed_places);
            // Puts head-to-head in front and moves goal difference and goals back one place, so
            // wins no longer count. The fourth entry keeps its 0 from championship_row.
            settings.tie_breaks[0] = tie_break_head_to_head;
            settings.tie_breaks[1] = tie_break_goal_difference;
            settings.tie_breaks[2] = tie_break_goals_for;
            rules.group_code = 130;
            rules.knockout_weight_from = 50;
            rules.knockout_weight_steps = 2;
            rules.winner_addressee = 4;
            rules.group_headline = "{}<%s - Team Name(e.g.South Africa)>{} qualify for semi-finals";
            first = creation_year;
            break;
        case PICK::oceania:
            shape(6, 2, 1000, 1996, 2, {1, 2, 3, 3, 5, 5});
            // Has to come after shape(), which sets four for every tournament. group_size_of()
            // must give the same number.
            settings.group_size = 3;
            set_places(championships_oceania_places);
            rules.group_code = 130;
            rules.knockout_weight_steps = 1;
            rules.group_headline = "{}<%s - Team Name(e.g.South Africa)>{} qualify for semi finals";
            // No edition before 2002, however early the creation year. From 2003 the even-year
            // cycle leads to 2004.
            first = std::max<int>(creation_year, 2002);
            break;
        }
        // Has to come last: season_on_cycle divides by the cycle that shape() stored. Since the
        // call is made from this constructor's body, any virtual function it reaches is already
        // this class's override and finds pick set.
        open_row(season_on_cycle(first), competition);
    }

    // Gives the three match days of the group stage. Where a tournament has two calendars, the
    // choice made here must match the one in the slots and in knockout_rows, or the rounds would
    // no longer follow one another.
    std::vector<LEAGUE_MATCH_DAY> group_days() override
    {
        switch (pick) {
        case PICK::african: {
            // The even-year cycle meets this every second time: 2002 is played in January and
            // February, 2004 in June. knockout_rows makes the same test.
            if (in_world_cup_year()) {
                const GROUP_DAY days[] = {{20, Jan, 0, Su, afternoon}, {24, Jan, 0, Th, afternoon}, {28, Jan, 0, Mo, afternoon}};
                return group_calendar(days, season_year);
            }
            const GROUP_DAY days[] = {{8, Jun, 0, Su, afternoon}, {12, Jun, 0, Th, afternoon}, {16, Jun, 0, Mo, afternoon}};
            return group_calendar(days, season_year);
        }
        case PICK::asian: {
            const GROUP_DAY days[] = {{13, Jan, 0, Fr, afternoon}, {16, Jan, 0, Mo, afternoon}, {19, Jan, 0, Th, afternoon}};
            return group_calendar(days, season_year);
        }
        case PICK::copa: {
            const GROUP_DAY days[] = {{6, Jul, 0, Th, afternoon}, {10, Jul, 0, Mo, afternoon}, {13, Jul, 0, Th, afternoon}};
            return group_calendar(days, season_year);
        }
        case PICK::confed: {
            const GROUP_DAY days[] = {{29, Jul, 0, Sa, evening}, {1, Aug, 0, Tu, afternoon}, {4, Aug, 0, Fr, evening}};
            return group_calendar(days, season_year);
        }
        case PICK::olympic: {
            const GROUP_DAY days[] = {{13, Sep, 0, We, afternoon}, {16, Sep, 0, Sa, afternoon}, {19, Sep, 0, Tu, afternoon}};
            return group_calendar(days, season_year);
        }
        case PICK::oceania:
            // Editions of 2002, 2006 and so on are played in November, those of 2004 and 2008 in
            // June. group_slots, tie_slots and knockout_rows repeat this test, so all four have to
            // change together.
            if (season_year % 4 == 2) {
                const GROUP_DAY days[] = {{10, Nov, 0, Fr, afternoon}, {13, Nov, 0, Mo, afternoon}, {15, Nov, 0, We, afternoon}};
                return group_calendar(days, season_year);
            }
            const GROUP_DAY days[] = {{19, Jun, 0, Mo, afternoon}, {21, Jun, 0, We, afternoon}, {23, Jun, 0, Fr, afternoon}};
            return group_calendar(days, season_year);
        }
        return {};
    }

    // A group of four plays two matches on each of its three days, six in all; a group of three
    // plays one a day while the third side rests. group_slots returns lists of just these lengths,
    // six or three.
    int slots_per_day() const override { return pick == PICK::oceania ? 1 : 2; }

    // Lists a group's slots day by day, so with two matches a day slots 0 and 1 belong to the
    // first day, 2 and 3 to the second, 4 and 5 to the third. A group number out of range gets an
    // empty list.
    std::vector<FINALS_SLOT> group_slots(int group) const override
    {
        // Two slots a day on three match days, the two of a day on one weekday.
        const auto pairs = [](std::array<std::int8_t, 3> weekdays, std::array<std::uint8_t, 6> parts,
                              std::array<std::int32_t, 6> venues) {
            // The halved index gives both slots of a day the same weekday: k = 2 and k = 3 both
            // read weekdays[1].
            std::vector<FINALS_SLOT> out;
            for (std::size_t k = 0; k < 6; ++k) out.push_back({weekdays[k / 2], parts[k], venues[k]});
            return out;
        };
        constexpr std::uint8_t aft = afternoon, eve = evening;
        switch (pick) {
        // Written out in full because pairs() cannot express it: some match days spread over two
        // weekdays, such as Saturday and Sunday for the first group's opening matches.
        case PICK::african: {
            // clang-format off
            static const std::vector<FINALS_SLOT> rows[4] = {
                {{Sa, aft, 0x0004}, {Su, aft, 0x0040}, {We, aft, 0x0004}, {We, eve, 0x0040}, {Su, aft, 0x0004}, {Su, aft, 0x0040}},
                {{Mo, aft, 0x0004}, {Mo, eve, 0x0040}, {Th, aft, 0x0004}, {Th, eve, 0x0040}, {Mo, aft, 0x0004}, {Mo, aft, 0x0040}},
                {{Su, aft, 0x0080}, {Su, eve, 0x0080}, {We, eve, 0x0080}, {Th, eve, 0x0080}, {Mo, eve, 0x0080}, {Mo, eve, 0x0040}},
                {{Mo, eve, 0x0080}, {Tu, eve, 0x0080}, {Fr, aft, 0x0080}, {Fr, eve, 0x0080}, {Tu, aft, 0x0040}, {Tu, aft, 0x0080}},
            };
            // clang-format on
            return group >= 0 && group < 4 ? rows[group] : std::vector<FINALS_SLOT>{};
        }
        case PICK::asian: {
            // Each group plays one weekday later than the group before it. The second group's
            // Friday, Monday and Thursday are the weekdays that group_days names.
            static constexpr std::array<std::array<std::int8_t, 3>, 3> weekdays = {{{Th, Su, We}, {Fr, Mo, Th}, {Sa, Tu, Fr}}};
            if (group < 0 || group >= 3) return {};
            // The last two entries are both evening, so the two closing matches of a group share a
            // part of the day, at different venues.
            return pairs(weekdays[static_cast<std::size_t>(group)], {aft, eve, aft, eve, eve, eve},
                         {0x0004, 0x0040, 0x0004, 0x0040, 0x0004, 0x0040});
        }
        // Also written out in full, since the first group opens on a Wednesday and a Thursday,
        // which pairs() would force on to one weekday.
        case PICK::copa: {
            // clang-format off
            static const std::vector<FINALS_SLOT> rows[3] = {
                {{We, eve, 0x0004}, {Th, eve, 0x0080}, {Su, aft, 0x0100}, {Su, eve, 0x0040}, {We, aft, 0x0004}, {We, eve, 0x0080}},
                {{Fr, aft, 0x0040}, {Fr, eve, 0x0100}, {Mo, aft, 0x0004}, {Mo, eve, 0x0080}, {Th, aft, 0x0040}, {Th, eve, 0x0100}},
                {{Sa, aft, 0x0080}, {Sa, eve, 0x0004}, {Tu, aft, 0x0100}, {Tu, eve, 0x0040}, {Fr, aft, 0x0004}, {Fr, eve, 0x0080}},
            };
            // clang-format on
            return group >= 0 && group < 3 ? rows[group] : std::vector<FINALS_SLOT>{};
        }
        case PICK::olympic: {
            // The first two groups share their weekdays and the last two play a day later, so two
            // groups are in action on the same day.
            static constexpr std::array<std::array<std::int8_t, 3>, 4> weekdays = {
                {{We, Sa, Tu}, {We, Sa, Tu}, {Th, Su, We}, {Th, Su, We}}};
            // The two groups that share a day have different venue pairs: 4 and 128 beside 64 and
            // 256. Changing one row alone could put two matches at one venue on the same
            // afternoon. The values are those the other cases write in hexadecimal, such as 0x0040
            // for 64.
            static constexpr std::array<std::array<std::int32_t, 2>, 4> venues = {{{4, 128}, {64, 256}, {64, 256}, {4, 128}}};
            if (group < 0 || group >= 4) return {};
            const auto [first, second] = venues[static_cast<std::size_t>(group)];
            return pairs(weekdays[static_cast<std::size_t>(group)], {aft, aft, aft, aft, aft, aft},
                         {first, second, first, second, first, second});
        }
        case PICK::confed:
            // The two groups use the same two venues but have no weekday in common: Sunday,
            // Tuesday and Thursday here, Saturday, Wednesday and Friday for the other group.
            if (group == 0) return pairs({Su, Tu, Th}, {aft, eve, aft, eve, aft, eve}, {4, 64, 4, 64, 4, 64});
            if (group == 1) return pairs({Sa, We, Fr}, {aft, eve, aft, eve, aft, eve}, {64, 4, 64, 4, 4, 64});
            return {};
        case PICK::oceania: {
            // One match a day: group 1's in the afternoon, group 2's in the evening.
            const bool november = season_year % 4 == 2;
            // The weekdays follow the days in group_days for the same half of the cycle, so both
            // have to change together.
            const std::array<std::int8_t, 3> weekdays = november ? std::array<std::int8_t, 3>{Fr, Mo, We}
                                                                 : std::array<std::int8_t, 3>{Mo, We, Fr};
            if (group < 0 || group >= 2) return {};
            std::vector<FINALS_SLOT> out;
            // Adding the group number to the day swaps the venues between the groups: the first
            // group goes 0x0004, 0x0040, 0x0004 and the second 0x0040, 0x0004, 0x0040. On no day
            // are both groups at the same venue.
            for (std::size_t d = 0; d < 3; ++d)
                out.push_back({weekdays[d], group == 0 ? aft : eve, (d + static_cast<std::size_t>(group)) % 2 == 0 ? 0x0004 : 0x0040});
            return out;
        }
        }
        return {};
    }

    // The row number is the round's position in knockout_rows, not its code. A list that is not
    // empty has one slot for each tie of that round: four for eight teams, two for four.
    std::vector<FINALS_SLOT> tie_slots(int row) const override
    {
        // Only rounds whose ties are dated by their own slots; the Asian Cup's semi-finals play on the round's
        // date.
        switch (pick) {
        case PICK::african:
            if (row == 0) return {{Fr, evening, 0x0080}, {Sa, afternoon, 0x0004}, {Sa, evening, 0x0040}, {Su, afternoon, 0x0040}};
            if (row == 1) return {{We, afternoon, 0x0004}, {We, evening, 0x0080}};
            return {};
        case PICK::asian:
            if (row == 0) return {{Mo, evening, 0x0040}, {Mo, afternoon, 0x0004}, {Tu, evening, 0x0040}, {Tu, afternoon, 0x0004}};
            return {};
        case PICK::copa:
            if (row == 0) return {{Su, evening, 0x0004}, {Su, afternoon, 0x0040}, {Mo, afternoon, 0x0100}, {Mo, evening, 0x0080}};
            if (row == 1) return {{We, afternoon, 0x0040}, {We, evening, 0x0004}};
            return {};
        case PICK::olympic:
            if (row == 0) return {{Sa, evening, 256}, {Sa, evening, 128}, {Sa, evening, 64}, {Sa, evening, 4}};
            if (row == 1) return {{We, evening, 64}, {We, afternoon, 4}};
            return {};
        case PICK::confed:
            if (row == 0) return {{Su, afternoon, 64}, {Su, afternoon, 4}};
            return {};
        case PICK::oceania:
            if (row == 0) {
                // The same weekday as the match date of that round in knockout_rows: Friday 17
                // November or Sunday 25 June.
                const std::int8_t weekday = season_year % 4 == 2 ? Fr : Su;
                return {{weekday, evening, 0x0040}, {weekday, afternoon, 0x0004}};
            }
            return {};
        }
        return {};
    }

    // Builds the rounds from the first knock-out round onwards. The last two rows both hold two
    // teams, and code 150 stands before 140 although it is never played earlier: 9 February
    // against 8 February in a January edition of the African cup. tie_slots counts rows in this
    // order, so rows must not be sorted by date.
    std::vector<CUP_ROUND> knockout_rows() override
    {
        // The fixed pairing flag makes a round follow the order of bracket(). Rows given a plain 1
        // or 3 lack it; for a round of two teams that makes no difference to who meets whom, as
        // only one tie is possible.
        constexpr std::int16_t bracket_rules = round_rule_fixed_pairing | 3;
        std::vector<KNOCKOUT_ROW> rows;
        const auto row = [&](CUP_DAY draw, CUP_DAY match, std::uint8_t part, std::int32_t venue, std::int16_t code,
                             std::int16_t rules_word, std::int16_t teams) {
            // The number of ties follows from the teams, so 8 teams give 4 ties. The kind is the
            // same 10 that championship_row sets for the group fixtures.
            KNOCKOUT_ROW r{.draw = draw, .match = match, .part_of_day = part, .venue = venue, .code = code,
                           .first_rules = rules_word, .kind = 10, .teams = teams,
                           .ties = static_cast<std::int16_t>(teams / 2), .winner_prize = 0};
            // Only the first row brings sides in from the groups; later rounds are filled by the
            // rounds before them. The test must therefore stand before push_back.
            if (rows.empty()) r.new_entrants = teams;
            rows.push_back(r);
        };
        switch (pick) {
        case PICK::african:
            if (in_world_cup_year()) {
                row({31, Jan, 0, Th}, {2, Feb, 0, Sa}, afternoon, 1, 120, bracket_rules, 8);
                row({4, Feb, 0, Mo}, {6, Feb, 0, We}, afternoon, 1, 130, bracket_rules, 4);
                row({7, Feb, 0, Th}, {9, Feb, 0, Sa}, afternoon, 4, 150, bracket_rules, 2);
                row({7, Feb, 0, Th}, {8, Feb, 0, Fr}, evening, 0x0040, 140, bracket_rules, 2);
                break;
            }
            row({18, Jun, 0, We}, {21, Jun, 0, Sa}, afternoon, 1, 120, bracket_rules, 8);
            row({23, Jun, 0, Mo}, {25, Jun, 0, We}, afternoon, 1, 130, bracket_rules, 4);
            row({26, Jun, 0, Th}, {28, Jun, 0, Sa}, afternoon, 4, 150, bracket_rules, 2);
            row({26, Jun, 0, Th}, {27, Jun, 0, Fr}, evening, 0x0040, 140, bracket_rules, 2);
            break;
        case PICK::asian:
            row({21, Jan, 0, Sa}, {23, Jan, 0, Mo}, afternoon, 1, 120, bracket_rules, 8);
            // From here on the Asian rows carry no fixed pairing flag, so only the quarter-finals
            // are tied to the bracket.
            row({25, Jan, 0, We}, {26, Jan, 0, Th}, evening, 1, 130, 3, 4);
            row({27, Jan, 0, Fr}, {29, Jan, 0, Su}, evening, 4, 150, 3, 2);
            row({27, Jan, 0, Fr}, {29, Jan, 0, Su}, afternoon, 0x0040, 140, 3, 2);
            break;
        case PICK::copa:
            // The Copa America has no fixed pairing in any row; knockout_entrants has already
            // mixed the eight sides.
            row({15, Jul, 0, Sa}, {16, Jul, 0, Su}, afternoon, 1, 120, 1, 8);
            row({18, Jul, 0, Tu}, {19, Jul, 0, We}, afternoon, 1, 130, 1, 4);
            row({20, Jul, 0, Th}, {23, Jul, 0, Su}, afternoon, 4, 150, 3, 2);
            row({20, Jul, 0, Th}, {22, Jul, 0, Sa}, afternoon, 0x0080, 140, 1, 2);
            break;
        case PICK::confed:
            row({5, Aug, 0, Sa}, {6, Aug, 0, Su}, afternoon, 1, 130, bracket_rules, 4);
            row({7, Aug, 0, Mo}, {9, Aug, 0, We}, afternoon, 4, 150, 3, 2);
            row({7, Aug, 0, Mo}, {8, Aug, 0, Tu}, afternoon, 64, 140, 3, 2);
            break;
        case PICK::olympic:
            row({21, Sep, 0, Th}, {23, Sep, 0, Sa}, afternoon, 0, 120, bracket_rules, 8);
            row({24, Sep, 0, Su}, {26, Sep, 0, Tu}, afternoon, 0, 130, bracket_rules, 4);
            row({28, Sep, 0, Th}, {30, Sep, 0, Sa}, afternoon, 4, 150, 3, 2);
            row({28, Sep, 0, Th}, {29, Sep, 0, Fr}, afternoon, 64, 140, 3, 2);
            break;
        case PICK::oceania:
            if (season_year % 4 == 2) {
                row({16, Nov, 0, Th}, {17, Nov, 0, Fr}, afternoon, 1, 130, bracket_rules, 4);
                row({18, Nov, 0, Sa}, {19, Nov, 0, Su}, evening, 4, 150, 3, 2);
                row({18, Nov, 0, Sa}, {19, Nov, 0, Su}, afternoon, 0x0040, 140, 3, 2);
                break;
            }
            row({24, Jun, 0, Sa}, {25, Jun, 0, Su}, afternoon, 1, 130, bracket_rules, 4);
            row({26, Jun, 0, Mo}, {28, Jun, 0, We}, evening, 4, 150, 3, 2);
            row({26, Jun, 0, Mo}, {28, Jun, 0, We}, afternoon, 0x0040, 140, 3, 2);
            break;
        }
        return make_round_rows(rows, season_year);
    }

    // The bracket's places; a best third-placed side that goes through counts as qualified from its group.
    void knockout_entrants(std::vector<std::int32_t>& clubs, std::vector<std::int8_t>&) override
    {
        // The list is built afresh, with one entry for each bracket place and in bracket order.
        clubs.clear();
        // Three groups with two qualifiers each give six sides, so two third-placed ones make up
        // the eight. Four groups give eight and two groups give four without any.
        const int thirds = pick == PICK::asian || pick == PICK::copa ? 2 : 0;
        // Rows count from 0, so row 2 is third place.
        const std::vector<std::int32_t> best = thirds ? best_of_row(2, thirds) : std::vector<std::int32_t>{};
        for (const BRACKET_PLACE& p : bracket()) {
            if (p.group != best_third) {
                clubs.push_back(group_club(p.group, p.row));
                continue;
            }
            // For a best_third place, row is the rank among the third-placed sides rather than a
            // table row. If there are too few of them, -1 is still pushed, so that the later sides
            // keep their bracket places.
            const std::int32_t side = static_cast<std::size_t>(p.row) < best.size() ? best[static_cast<std::size_t>(p.row)] : -1;
            clubs.push_back(side);
            // Finds the group the side came from by looking at third place in each table. An
            // unfilled place (-1) skips the search.
            for (int g = 0; g < settings.groups && side >= 0; ++g) {
                LEAGUE* league = group(g);
                if (!league || group_club(g, 2) != side) continue;
                // The group had two promoted places; raising that to three and marking table row 2
                // makes the table agree with the side's progress.
                league->promoted_count = 3;
                league->table[2].fate = fate_top_6;
                report_team_fate(club_at(side), fate_top_6, g - 1, nullptr, nullptr);
            }
        }
        // The Copa America's worst third-placed side is out: each of its three outcome codes is third place.
        // The quarter-finals are drawn from the eight.
        if (pick == PICK::copa) {
            // Now ranks the third-placed sides of all three groups, so the last one is the side
            // left over. The size test makes sure there are more than the two that go through;
            // otherwise the last would be a qualifier.
            const std::vector<std::int32_t> thirds_ranked = best_of_row(2, settings.groups);
            if (thirds_ranked.size() > static_cast<std::size_t>(thirds))
                if (CLUB* worst = club_at(thirds_ranked.back())) record_team_outcome(worst, -1, 3, 3, 3);
        }
        // Mixed only when all the places are filled. With a gap of -1 the list stays in bracket
        // order.
        if (pick == PICK::copa && std::find(clubs.begin(), clubs.end(), -1) == clubs.end())
            randomize_array(clubs.data(), static_cast<std::int16_t>(clubs.size()));
    }

protected:
    // The date lies before the group stage of the same edition. For the African cup that means
    // October of the year before: 5 October 2001 for the 2002 edition, and likewise 5 October 2003
    // for the one of June 2004.
    DATE entry_date() const override
    {
        switch (pick) {
        case PICK::african: return DATE::DATE_from_dmy(5, Oct, static_cast<std::uint16_t>(season_year - 1), Sa);
        case PICK::asian: return DATE::DATE_from_dmy(1, Jan, static_cast<std::uint16_t>(season_year));
        case PICK::copa: return DATE::DATE_from_dmy(20, Mar, static_cast<std::uint16_t>(season_year), Sa);
        case PICK::confed: return DATE::DATE_from_dmy(20, Feb, static_cast<std::uint16_t>(season_year), Sa);
        case PICK::olympic: return DATE::DATE_from_dmy(20, Mar, static_cast<std::uint16_t>(season_year), Sa);
        case PICK::oceania: return DATE::DATE_from_dmy(5, Mar, static_cast<std::uint16_t>(season_year), Sa);
        }
        return {};
    }

    // Groups and rows count from 0, so {1, 1} is the runner-up of the second group. The arrays
    // have to be static, because the returned span only points at them. Each has as many places as
    // settings.knockout_entrants.
    std::span<const BRACKET_PLACE> bracket() const override
    {
        // The two qualifiers of a group stand in opposite halves: the first group's winner is in
        // the first place and its runner-up in the last.
        static constexpr BRACKET_PLACE african[] = {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {2, 1}, {3, 0}, {1, 0}, {0, 1}};
        static constexpr BRACKET_PLACE asian[] = {{0, 0}, {best_third, 0}, {1, 0}, {best_third, 1},
                                                  {2, 0}, {0, 1},          {1, 1}, {2, 1}};
        // The order here carries no weight while all the places are filled, since the list is
        // mixed afterwards. It only has to name the right eight places.
        static constexpr BRACKET_PLACE copa[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {best_third, 0}, {best_third, 1}};
        static constexpr BRACKET_PLACE oceania[] = {{0, 0}, {1, 1}, {0, 1}, {1, 0}};
        static constexpr BRACKET_PLACE confed[] = {{0, 1}, {1, 0}, {0, 0}, {1, 1}};
        static constexpr BRACKET_PLACE olympic[] = {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {0, 1}, {1, 0}, {2, 1}, {3, 0}};
        switch (pick) {
        case PICK::african: return african;
        case PICK::asian: return asian;
        case PICK::copa: return copa;
        case PICK::oceania: return oceania;
        case PICK::olympic: return olympic;
        case PICK::confed: return confed;
        }
        return {};
    }

    // The field in group order; empty (with a report) when the continent has too few sides.
    std::vector<std::int32_t> select_entrants() override
    {
        switch (pick) {
        // A refused field reaches pots_drawn as an empty list, fails its size test there and comes
        // out empty again.
        case PICK::african: return pots_drawn(pick_african(), 4, 4);
        // Four pots of three make three groups of four.
        case PICK::asian: return pots_drawn(pick_asian(), 4, 3);
        case PICK::copa: return pick_copa();
        case PICK::oceania: return pick_oceania();
        case PICK::olympic: return pick_olympic();
        case PICK::confed: return pick_confed();
        }
        return {};
    }

private:
    // Set only after the base constructor has finished, so the overrides can rely on it from this
    // class's constructor body onwards.
    PICK pick;

    // Sets what depends on the size of the tournament. The positions list holds one final position
    // per side, with equal numbers for sides that share one, such as 3, 3 for two sides that are
    // not ranked against each other.
    void shape(std::int16_t size, std::int16_t groups, std::int16_t first_group_code, std::int16_t base,
               std::int16_t cycle, std::initializer_list<std::uint8_t> positions)
    {
        settings.pool_size = size;
        settings.groups = groups;
        settings.group_size = 4;
        settings.first_group_code = first_group_code;
        // Two groups send 4 sides on; three or four groups send 8.
        settings.knockout_entrants = static_cast<std::int16_t>(std::max(4, groups == 2 ? 4 : 8));
        rules.cycle_base = base;
        rules.cycle = cycle;
        // Copies as many entries as the list holds and checks no bound, so rules.positions must
        // have room for the longest list, which is 16.
        std::copy(positions.begin(), positions.end(), rules.positions);
    }
    // Takes the table by reference to its full size, so one with other dimensions does not
    // compile.
    void set_places(const std::uint8_t (&places)[3][5])
    {
        for (int v = 0; v < 3; ++v) settings.places[v] = GROUP_PLACES{.at = places[v]};
    }
    // Moves the year forward to the next one on the cycle, or keeps it if it is already there.
    // Adding the cycle before the second remainder handles years before the base: with base 2004
    // and cycle 4, 2001 gives -3, then 1, and the loop goes on to 2004.
    std::int16_t season_on_cycle(int year) const
    {
        while (((year - rules.cycle_base) % rules.cycle + rules.cycle) % rules.cycle != 0) ++year;
        return static_cast<std::int16_t>(year);
    }
    bool in_world_cup_year() const { return (season_year - 1994) % 4 == 0; }
    const char* module() const
    {
        switch (pick) {
        case PICK::african: return "african_nations";
        case PICK::asian: return "asia_nations";
        case PICK::copa: return "goldcup";
        case PICK::oceania: return "oceania_nations";
        case PICK::olympic: return "olympics";
        case PICK::confed: return "fifa_confed";
        }
        return "";
    }
    // The common way out when a field cannot be filled: it writes a report and returns an empty
    // list, which the pick functions hand straight on.
    std::vector<std::int32_t> refuse(std::size_t found)
    {
        debug_text("%s %d: %d sides to pick from, %d wanted", module(), season_year, static_cast<int>(found),
                   static_cast<int>(settings.pool_size));
        REPORT_ERROR();
        return {};
    }
    // Returns none, one or two sides. Both start at -1 for no host, and a second host equal to the
    // first is dropped.
    std::vector<std::int32_t> hosts() const
    {
        std::int32_t first = -1, second = -1;
        hosts_of(id(), season_year, first, second);
        std::vector<std::int32_t> out;
        for (std::int32_t h : {first, second})
            if (h >= 0 && std::find(out.begin(), out.end(), h) == out.end()) out.push_back(h);
        return out;
    }
    // The continent's sides that are not in `listed`, in the nations' order.
    static std::vector<std::int32_t> others(std::int32_t continent, const std::vector<std::int32_t>& listed)
    {
        std::vector<std::int32_t> out;
        for (std::int32_t s : continent_sides(continent))
            if (std::find(listed.begin(), listed.end(), s) == listed.end()) out.push_back(s);
        return out;
    }

    // Hosts first, then the best-reputed of up to 50 African sides.
    std::vector<std::int32_t> pick_african()
    {
        // The hosts stay at the front through the whole function. As pots_drawn cuts the first pot
        // from the first four places, they always land in it.
        std::vector<std::int32_t> list = hosts();
        const std::size_t fixed = list.size();
        // The limit applies in the nations' order, before any sorting, so a side beyond it is
        // passed over however good its reputation.
        for (std::int32_t s : others(AFRICA, list))
            if (list.size() < 50) list.push_back(s);
        // Must come before the resize, which would otherwise pad a short list with zeros that look
        // like side numbers.
        if (list.size() < 16) return refuse(list.size());
        sort_sides_by_reputation(list.begin() + static_cast<std::ptrdiff_t>(fixed), list.end());
        list.resize(16);
        return list;
    }
    // Hosts, then a random choice among the best-reputed Asian sides (three times as many as wanted), the whole
    // list sorted by reputation.
    std::vector<std::int32_t> pick_asian()
    {
        std::vector<std::int32_t> list = hosts();
        std::vector<std::int32_t> rest = others(ASIA, list);
        if (rest.size() > 100) rest.resize(100);
        // Counts the other sides alone, without the hosts. At least 12 of them means that the
        // number wanted below is always available.
        if (rest.size() < 12) return refuse(rest.size());
        const std::size_t wanted = 12 - list.size();
        sort_sides_by_reputation(rest.begin(), rest.end());
        // With one host 11 sides are wanted, so the best 33 stay in the draw, or all of them if
        // there are fewer.
        rest.resize(std::min(rest.size(), 3 * wanted));
        swap_at_random(rest);
        list.insert(list.end(), rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(wanted));
        // Unlike in the African field, the hosts are sorted along with the rest and may fall into
        // any pot.
        sort_sides_by_reputation(list.begin(), list.end());
        return list;
    }
    // Pots of `pot_size` from the sorted list; each group takes one side of each pot at random.
    std::vector<std::int32_t> pots_drawn(const std::vector<std::int32_t>& list, int pots, int pot_size)
    {
        // The size must match exactly, since the places below are worked out from pots and pot
        // size without further checks.
        if (list.size() != static_cast<std::size_t>(pots * pot_size)) return {};
        const int groups = pot_size;
        std::vector<bool> taken(list.size(), false);
        std::vector<std::int32_t> out(list.size(), -1);
        for (int g = 0; g < groups; ++g)
            for (int p = 0; p < pots; ++p) {
                int place = 0;
                // Pot p covers pot_size places from pot_size * p on: with pots of three, the third
                // pot is places 6 to 8. The loop always ends, because there are as many groups as
                // places in a pot, so at least one is still free for the current group.
                do place = random_number(pot_size) + pot_size * p;
                while (taken[static_cast<std::size_t>(place)]);
                taken[static_cast<std::size_t>(place)] = true;
                // The result is laid out group by group, so the second group's side from the third
                // pot goes to place 4 + 2 = 6. The 4 is the number of pots, which both callers
                // pass.
                out[static_cast<std::size_t>(4 * g + p)] = list[static_cast<std::size_t>(place)];
            }
        return out;
    }
    // The 2001 twelve, else hosts, South America, Mexico and Canada (Japan in 1999); the best three head the
    // groups, places 0, 3, 6, 9 forming group A.
    std::vector<std::int32_t> pick_copa()
    {
        std::vector<std::int32_t> list;
        if (season_year == 2001) {
            // This order is already the seeding: it is not sorted, and the dealing below puts
            // Colombia, Chile, Ecuador and Venezuela together. A nation without a side leaves the
            // list short and the field is refused.
            for (std::int32_t nation : {COLOMBIA, BRAZIL, COSTA_RICA, CHILE, MEXICO, HONDURAS, ECUADOR, PERU, URUGUAY,
                                        VENEZUELA, PARAGUAY, BOLIVIA})
                if (const std::int32_t s = side_of_nation(nation); s >= 0) list.push_back(s);
        } else {
            list = hosts();
            const std::int32_t guest = season_year == 1999 ? JAPAN : CANADA;
            // The nations are taken in table order until there are twelve, so reputation has no
            // say in who gets in, only in the seeding afterwards.
            for (const NATION& nation : database_tables().nations.counted()) {
                if (list.size() >= 12) break;
                const bool eligible = (nation.continent >= 0 && nation.continent == SOUTH_AMERICA) ||
                                      nation.id == MEXICO || nation.id == guest;
                const std::int32_t s = eligible ? side_of_nation(nation.id) : -1;
                if (s >= 0 && std::find(list.begin(), list.end(), s) == list.end()) list.push_back(s);
            }
            if (list.size() == 12) sort_sides_by_reputation(list.begin(), list.end());
        }
        if (list.size() != 12) return refuse(list.size());
        std::vector<std::int32_t> out;
        // Takes every third side, so group 0 gets places 0, 3, 6, 9, group 1 gets 1, 4, 7, 10 and
        // group 2 gets 2, 5, 8, 11.
        for (int g = 0; g < 3; ++g)
            for (int i = 0; i < 4; ++i) out.push_back(list[static_cast<std::size_t>(g + 3 * i)]);
        return out;
    }
    // Australia and New Zealand apart, each with a Melanesian and a Polynesian side drawn from the best six.
    std::vector<std::int32_t> pick_oceania()
    {
        std::vector<std::int32_t> melanesian, polynesian;
        for (const NATION& nation : database_tables().nations.counted()) {
            if (nation.continent < 0 || nation.continent != OCEANIA || nation.id == AUSTRALIA || nation.id == NEW_ZEALAND) continue;
            const std::int32_t s = side_of_nation(nation.id);
            if (s < 0) continue;
            // A nation that counts as Melanesian is never tried as Polynesian, even when the first
            // list is full; one that is neither is passed over.
            if (is_melanesian_nation(&nation)) {
                if (melanesian.size() < 10) melanesian.push_back(s);
            } else if (is_polynesian_nation(&nation) && polynesian.size() < 10) {
                polynesian.push_back(s);
            }
        }
        const std::int32_t australia = side_of_nation(AUSTRALIA), new_zealand = side_of_nation(NEW_ZEALAND);
        // Two sides are needed from each list, one per group. The number reported is the length of
        // the shorter list.
        if (melanesian.size() < 2 || polynesian.size() < 2 || australia < 0 || new_zealand < 0)
            return refuse(std::min(melanesian.size(), polynesian.size()));
        std::vector<std::int32_t> out(6, -1);
        // Places 0 to 2 are the first group and 3 to 5 the second, so this draw decides which
        // group each of the two sides heads.
        const bool australia_first = random_number(2) == 1;
        out[0] = australia_first ? australia : new_zealand;
        out[3] = australia_first ? new_zealand : australia;
        // After sorting, cutting to six and mixing, the first two entries of each list are the
        // ones that take part.
        for (std::vector<std::int32_t>* list : {&melanesian, &polynesian}) {
            sort_sides_by_reputation(list->begin(), list->end());
            if (list->size() > 6) list->resize(6);
            swap_at_random(*list);
        }
        // A second draw decides which of the two goes to which group. Slot 1 fills places 1 and 4,
        // slot 2 fills places 2 and 5, so each group gets one side from each list.
        const auto place = [&](const std::vector<std::int32_t>& list, int slot) {
            const bool first_first = random_number(2) == 1;
            out[static_cast<std::size_t>(slot)] = list[first_first ? 0 : 1];
            out[static_cast<std::size_t>(slot + 3)] = list[first_first ? 1 : 0];
        };
        place(melanesian, 1);
        place(polynesian, 2);
        return out;
    }

    // The second national sides: hosts first, then by reputation within continental quotas (Europe 5, Africa
    // 3, North America 2, South America 2, Asia 3, Oceania 1); 2000's field is fixed. Dealt into the groups
    // so that each group mixes the continents.
    std::vector<std::int32_t> pick_olympic()
    {
        // Gives -1 both for a negative nation and for a nation without an under-21 side, so
        // callers need only one test.
        const auto second_side = [](std::int32_t nation) {
            const CLUB* s = nation >= 0 ? get_national_under_21_team(database_tables().nations.get(nation)) : nullptr;
            return s ? s->id : -1;
        };
        std::vector<std::int32_t> list;
        if (season_year == 2000) {
            for (std::int32_t nation : {AUSTRALIA, ITALY, NIGERIA, HONDURAS, UNITED_STATES, CZECH_REPUBLIC, CAMEROON, KUWAIT,
                                        SOUTH_AFRICA, JAPAN, BRAZIL, SLOVAKIA, CHILE, MOROCCO, SOUTH_KOREA, SPAIN})
                list.push_back(second_side(nation));
            // Every nation adds an entry, so a gap shows up as -1 and not in the size. One gap
            // refuses the whole field. A full list is returned as it stands, already in group
            // order and without the dealing below.
            if (std::find(list.begin(), list.end(), -1) != list.end()) return refuse(16);
            return list;
        }
        std::int32_t host_nations[2] = {-1, -1};
        const int hosts = host_country ? host_country->get_hosts(id(), season_year, &host_nations[0], &host_nations[1], 1) : 0;
        // Entries beyond the number of hosts returned are reset, so they are not taken for
        // nations.
        if (hosts < 1) host_nations[0] = -1;
        if (hosts < 2) host_nations[1] = -1;
        std::vector<std::int32_t> candidates;
        for (std::int32_t h : host_nations)
            if (const std::int32_t s = second_side(h); s >= 0 && std::find(candidates.begin(), candidates.end(), s) == candidates.end())
                candidates.push_back(s);
        const std::size_t hosts_listed = candidates.size();
        for (const NATION& nation : database_tables().nations.counted()) {
            // The hosts are left out here because they are already listed. This also means that a
            // host among the nations named below still takes part, since the loop above applies no
            // such filter.
            const bool left_out = nation.id == host_nations[0] || nation.id == host_nations[1] || nation.zone == 6 ||
                                  nation.id == SCOTLAND || nation.id == ENGLAND || nation.id == WALES ||
                                  nation.id == REPUBLIC_OF_IRELAND || nation.id == NORTHERN_IRELAND || nation.id == NORWAY ||
                                  nation.id == SWEDEN;
            if (const std::int32_t s = left_out ? -1 : second_side(nation.id); s >= 0) candidates.push_back(s);
        }
        // Only the first listed host keeps its place at the front; a second one is sorted among
        // the others.
        if (candidates.size() > 1) sort_sides_by_reputation(candidates.begin() + (hosts_listed > 0 ? 1 : 0), candidates.end());
        // The numbers are running totals, not shares: Europe fills up to 5, Africa up to 8, which
        // makes 3, and so on to 16. If Europe supplies only 4, Africa may fill 4 places.
        const std::pair<std::int32_t, std::size_t> quotas[] = {{EUROPE, 5},         {AFRICA, 8}, {NORTH_AMERICA, 10},
                                                               {SOUTH_AMERICA, 12}, {ASIA, 15},  {OCEANIA, 16}};
        for (const auto& [continent, bound] : quotas)
            for (std::int32_t s : candidates) {
                // The first host leads the candidates, so it is the first to be taken from its own
                // continent.
                if (list.size() >= bound) break;
                const NATION* nation = database_tables().nations.get(club_at(s)->nation);
                if (nation && continent >= 0 && nation->continent == continent &&
                    std::find(list.begin(), list.end(), s) == list.end())
                    list.push_back(s);
            }
        // A short field (a continent without its quota) is completed from the best sides left.
        if (list.size() < 16) complete_field(list, 16, candidates, module());
        if (list.size() < 16) return refuse(list.size());
        // With full quotas places 0-4 are Europe, 5-7 Africa, 8-9 North America, 10-11 South
        // America, 12-14 Asia and 15 Oceania. The first group, 0, 5, 9, 13, thus has one side each
        // from Europe, Africa, North America and Asia; the last, 3, 8, 12, 4, has two from Europe.
        static constexpr int deal[16] = {0, 5, 9, 13, 1, 6, 10, 14, 2, 7, 11, 15, 3, 8, 12, 4};
        std::vector<std::int32_t> out;
        for (int i : deal) out.push_back(list[static_cast<std::size_t>(i)]);
        return out;
    }

    // A random nation's senior side not in the list, drawn again while it is (a report names the gap).
    std::int32_t random_side(const std::vector<std::int32_t>& list, const char* what)
    {
        debug_text("fifa_confed %d: no %s; a random nation takes the place", season_year, what);
        REPORT_ERROR();
        const std::vector<std::int32_t> all = continent_sides(-1);
        // Guards the loop below: with more sides than listed ones at least one is free, so the
        // drawing comes to an end.
        if (all.size() <= list.size()) return -1;
        std::int32_t s = -1;
        do s = all[static_cast<std::size_t>(random_number(static_cast<std::int32_t>(all.size())))];
        while (std::find(list.begin(), list.end(), s) != list.end());
        return s;
    }
    // The championship's last winner, else runner-up, else third not in the list; else the first of the
    // standing names not in it.
    static std::int32_t pick_champion(std::int32_t comp, const std::vector<std::int32_t>& list)
    {
        const auto in = [&](std::int32_t s) { return std::find(list.begin(), list.end(), s) != list.end(); };
        const CLUB_COMP* record = comp >= 0 ? database_tables().comps.get(comp) : nullptr;
        // Without a record the loop is skipped, and at the first place without a side it stops;
        // both lead to the standing names.
        for (std::int8_t place = 0; place < 3 && record; ++place) {
            const CLUB* s = get_comp_history_team(record, place);
            if (!s) break;
            if (!in(s->id)) return s->id;
        }
        for (std::int32_t nation : {BRAZIL, ITALY, SPAIN, ARGENTINA, UNITED_STATES, AUSTRALIA, FRANCE, GERMANY})
            if (const std::int32_t s = side_of_nation(nation); s >= 0 && !in(s)) return s;
        // The caller's add() ignores -1, so the field stays short and is refused by the size test.
        return -1;
    }
    // Hosts, holders, the continental champions and a North or Central American side; the best-reputed eight
    // alternate between the groups.
    std::vector<std::int32_t> pick_confed()
    {
        std::vector<std::int32_t> list;
        // Drops -1 and sides already listed without a report. The check for eight at the end is
        // what catches a gap.
        const auto add = [&](std::int32_t s) {
            if (s >= 0 && std::find(list.begin(), list.end(), s) == list.end()) list.push_back(s);
        };
        std::int32_t first = -1, second = -1;
        hosts_of(id(), season_year, first, second);
        add(first >= 0 ? first : random_side(list, "host"));
        std::int32_t holders = -1;
        // Takes the last winner of this cup; if that is the host, the runner-up takes the place
        // instead.
        if (const CLUB* w = get_comp_history_team(record, 0)) holders = w->id;
        if (holders >= 0 && holders == first)
            if (const CLUB* r = get_comp_history_team(record, 1)) holders = r->id;
        // Looks at the whole list again, because a randomly drawn host may also be the holder, and
        // the runner-up may be listed too.
        add(holders >= 0 && std::find(list.begin(), list.end(), holders) == list.end() ? holders : random_side(list, "holder"));
        // The order of these calls matters: each choice sees the sides already in. If the European
        // champions are already listed as holders, their championship's runner-up comes in.
        add(pick_champion(EUROPEAN_FOOTBALL_CHAMPIONSHIP, list));
        const std::int32_t canada = side_of_nation(CANADA);
        // Before 2002 Canada has this place unless it is already in; otherwise one of the four
        // nations below is drawn from those not yet listed.
        if (season_year < 2002 && canada >= 0 && std::find(list.begin(), list.end(), canada) == list.end()) {
            add(canada);
        } else {
            std::vector<std::int32_t> north;
            for (std::int32_t nation : {UNITED_STATES, CANADA, MEXICO, JAMAICA})
                if (const std::int32_t s = side_of_nation(nation); s >= 0 && std::find(list.begin(), list.end(), s) == list.end())
                    north.push_back(s);
            if (!north.empty()) add(north[static_cast<std::size_t>(random_number(static_cast<std::int32_t>(north.size())))]);
        }
        // Host, holder, European champion and the North or Central American side make four; these
        // four championships bring the field to eight.
        for (std::int32_t comp : {COPA_AMERICA, AFRICAN_CUP_OF_NATIONS, OCEANIA_NATIONS_CUP, ASIAN_CUP}) add(pick_champion(comp, list));
        if (list.size() != 8) return refuse(list.size());
        sort_sides_by_reputation(list.begin(), list.end());
        // Dealing the sorted list by turns puts the best two sides into different groups: 0, 2, 4,
        // 6 form the first and 1, 3, 5, 7 the second.
        return {list[0], list[2], list[4], list[6], list[1], list[3], list[5], list[7]};
    }

public:
    // Zero in the rules means that no number of its own was set, and the base class answers. Among
    // the cases here the Olympic one sets 3.
    std::uint8_t history_places() override
    {
        return rules.history_places != 0 ? rules.history_places : NATIONAL_FINALS::history_places();
    }
    int group_size_of(int) const override { return pick == PICK::oceania ? 3 : 4; }
};

}  // namespace

}  // namespace intercomp

// CHAMPIONSHIP sits in an unnamed namespace, so other source files can create one only through
// these functions. The caller owns the object. The year is the creation year, not the first
// season: 2001 opens with 2002.
std::unique_ptr<COMP> construct_african_nations(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<intercomp::CHAMPIONSHIP>(intercomp::PICK::african, year, record);
}

// Created in 2001, the first edition is 2004, the next year on the four-year cycle.
std::unique_ptr<COMP> construct_asia_nations(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<intercomp::CHAMPIONSHIP>(intercomp::PICK::asian, year, record);
}

// Plays in odd years, so creation in 2002 leads to 2003.
std::unique_ptr<COMP> construct_copa_america(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<intercomp::CHAMPIONSHIP>(intercomp::PICK::copa, year, record);
}

std::unique_ptr<COMP> construct_fifa_confed(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<intercomp::CHAMPIONSHIP>(intercomp::PICK::confed, year, record);
}

// Starts in the creation year if that is on the four-year cycle from 1996; 2001 leads to 2004.
std::unique_ptr<COMP> construct_olympics(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<intercomp::CHAMPIONSHIP>(intercomp::PICK::olympic, year, record);
}

std::unique_ptr<COMP> construct_oceania_nations(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<intercomp::CHAMPIONSHIP>(intercomp::PICK::oceania, year, record);
}
