/*
 * Tests how a club's strength is put together from reputation, money and squad, and how clubs,
 * honours and fixtures are put in order. Both fixtures build on the same competition world: one
 * adds the finance services, the other adds rows to the competition history. The strength tests
 * set a club's fields directly and compare exact sums, so most numbers can be worked out by hand.
 * The ordering tests start from a mixed order and compare the whole result, and error reports are
 * counted where bad input is part of the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/blob_list.h"
#include "code/comp/club_strength.h"
#include "code/comp/fix_man.h"
#include "code/finance/finance.h"
#include "code/finance/finance_provider.h"
#include "code/match/selection_score.h"
#include "code/services/service_slot.h"
#include "tests/comp/comp_world.h"
#include "tests/comp/stage_comps.h"

namespace comp_test {
namespace {

// Adds the finance services to the world. A test chooses for itself whether the finances exist by
// calling create_finance.
class CLUB_STRENGTH : public COMP_WORLD {
protected:
    void TearDown() override
    {
        // The finances go before the world whose clubs they serve. Tests that never created them
        // pass through here too.
        destroy_finance();
        COMP_WORLD::TearDown();
    }
    const FINANCE_PROVIDER finances;
    // The slot keeps the address of the member above, so it has to be declared after it: members
    // are destroyed in reverse order and the slot lets go first.
    SCOPED_SERVICE<FINANCE_SERVICES> finance_slot{&finances};
};

TEST_F(CLUB_STRENGTH, percent_steps)
{
    struct CASE {
        int from, to, step, steps, expected;
        bool reported;
    };
    // The result is the rise above the starting value, (to - from) * step / (steps - 1): from 40
    // to 100 in 3 steps, step 1 gives 60 * 1 / 2 = 30. A single step would divide by zero, and the
    // average is expected instead, (40 + 100) / 2 = 70.
    const CASE cases[] = {
        {40, 100, 0, 3, 0, false},  {40, 100, 1, 3, 30, false}, {40, 100, 2, 3, 60, false},
        {1, 80, 0, 2, 0, false},    {1, 80, 1, 2, 79, false},   {75, 100, 0, 2, 0, false},
        {75, 100, 1, 2, 25, false}, {75, 100, 2, 2, 50, false}, {40, 100, 0, 1, 70, false},
        {50, 100, 2, 5, 25, false}, {60, 100, 3, 5, 30, false},
        {80, 100, 6, 2, 100, true},  // 120
        {50, 100, 4, 2, 0, true},    // 200, whose low byte is negative
    };
    for (const CASE& c : cases) {
        // Cleared for each case, so that the count below is 0 or 1 for this call alone.
        reports.clear();
        EXPECT_EQ(compose_percent_step(static_cast<std::int8_t>(c.from), static_cast<std::int8_t>(c.to),
                                       static_cast<std::int16_t>(c.step), static_cast<std::int16_t>(c.steps)),
                  c.expected)
            << c.from << " " << c.to << " " << c.step << " of " << c.steps;
        EXPECT_EQ(reports.error_count(), c.reported ? 1u : 0u) << c.from << " " << c.step;
    }
}

TEST_F(CLUB_STRENGTH, money_and_reputation_before_and_after_the_finances_exist)
{
    CLUB* side = club(0);
    side->reputation = 5000;
    side->cash = 4'000'000;
    // Reputation counts 16 times, 5000 * 16 = 80,000, and the cash of 4,000,000 adds 10,000.
    EXPECT_EQ(get_club_strength(side), 90'000);

    FINANCE* finance = create_finance();
    ASSERT_NE(finance, nullptr);
    // Once the finances exist, the balance replaces the cash, and 3,000,000 / 300 again gives
    // 10,000. The cash is left as it was, so a mix of the two would show.
    finance->get_club_finance(side)->balance = 3'000'000;
    EXPECT_EQ(get_club_strength(side), 90'000);
    // -3,000,299 / 300 is about -10,000.997; rounding down would give -10,001 and fail the check.
    finance->get_club_finance(side)->balance = -3'000'299;  // truncated toward zero
    EXPECT_EQ(get_club_strength(side), 80'000 - 10'000);
}

TEST_F(CLUB_STRENGTH, squad_term_counts_the_players_picked)
{
    CLUB* side = club(0);
    side->reputation = 100;
    side->cash = 0;
    DATABASE_TABLES& tables = database_tables();
    // A squad member without a player record is no candidate.
    side->squad[0] = 1;
    // Only the reputation counts here, 100 * 16 = 1600, which is the base for the sums below.
    EXPECT_EQ(get_club_strength(side), 1600);
    test_support::allocate_with_ids(tables.players, 1);
    STAFF& person = tables.staff[1];
    person.player = 0;
    person.club = 0;
    const std::int32_t strength = get_club_strength(side);
    bool matched = false;
    // The test doesn't fix which position the player is picked for, so the rating of any one of
    // the squad positions is accepted.
    for (std::int16_t code : strength_squad_positions)
        if (strength == 1600 + get_player_position_rating(&person, static_cast<std::uint16_t>(code), 0x840, side, -1, nullptr))
            matched = true;
    EXPECT_TRUE(matched) << strength;
    // A rating of zero would satisfy the loop without the player counting at all; this rules that
    // out.
    EXPECT_NE(strength, 1600);
}

TEST_F(CLUB_STRENGTH, strength_sort_puts_empty_entries_between_positive_and_negative)
{
    FINANCE* finance = create_finance();
    ASSERT_NE(finance, nullptr);
    // With reputation at 0, these are worth 1,000, -100,000, 10,000 and 0. A null entry ranks like
    // a strength of zero, so both end up after 1,000 and before -100,000. Club 3 is not in the
    // sorted list.
    const std::int64_t balances[4] = {300'000, -30'000'000, 3'000'000, 0};
    for (int i = 0; i < 4; ++i) {
        club(i)->reputation = 0;
        finance->get_club_finance(club(i))->balance = balances[i];
    }
    std::vector<CLUB*> clubs = {club(0), nullptr, club(1), club(2), nullptr};
    sort_clubs_by_strength(clubs);
    EXPECT_EQ(clubs, (std::vector<CLUB*>{club(2), club(0), nullptr, nullptr, club(1)}));
}

class CLUB_HONOURS : public COMP_WORLD {
protected:
    void add_row(std::int32_t comp, int year, std::int32_t winner, std::int32_t second, std::int32_t third,
                 std::int32_t host = no_link)
    {
        auto& table = database_tables().comp_history;
        ASSERT_TRUE(database_tables().add_comp_history_rows(1));
        // Taken after the table has grown, when the new row is the last one.
        COMP_HISTORY_ENTRY& row = table[table.size() - 1];
        row.comp = comp;
        row.year = static_cast<std::int16_t>(year);
        row.winners = winner;
        row.runners_up = second;
        row.third_place = third;
        row.hosts = host;
    }
    static std::vector<std::pair<int, int>> listed(const std::vector<COMP_HISTORY_ENTRY>& rows)
    {
        std::vector<std::pair<int, int>> out;
        for (const COMP_HISTORY_ENTRY& row : rows) out.emplace_back(static_cast<int>(row.comp), static_cast<int>(row.year));
        return out;
    }
};

TEST_F(CLUB_HONOURS, world_continental_cup_and_league_honours_in_order)
{
    // Comp 0 is a league of clubs (its table's first club plays in it); comp 2 is England's cup.
    STAGE_COMP league(0, comp_kind_league);
    league.add_row(0);
    test_support::register_comps({&league});
    add_row(0, 1998, 1, 2, 3);
    add_row(2, 1996, 1, 4, no_link);
    add_row(0, 1997, 2, 1, 3);
    add_row(9, 1990, 24, 25, 1);
    add_row(8, 1999, 1, 9, 10);
    add_row(0, 1995, 1, 3, 2);
    add_row(3, 1995, 8, 9, 10);
    add_row(1, 2000, 4, 5, 6, 1);  // a host only: not an honour
    // A row without a competition is skipped, although club 1 fills its first three places.
    add_row(no_link, 1994, 1, 1, 1);
    std::vector<COMP_HISTORY_ENTRY> honours;
    // Six rows name club 1 in the first three places. Competition 0 comes last, with its wins by
    // year, 1995 and 1998, before the second place of 1997.
    EXPECT_EQ(collect_club_honours(club(1), nullptr, honours), 6);
    EXPECT_EQ(listed(honours),
              (std::vector<std::pair<int, int>>{{9, 1990}, {8, 1999}, {2, 1996}, {0, 1995}, {0, 1998}, {0, 1997}}));

    // The second club's places count as the club's own.
    EXPECT_EQ(collect_club_honours(club(26), club(24), honours), 1);
    EXPECT_EQ(collect_club_honours(club(26), nullptr, honours), 0);
    // The call before left one row here, so the list is emptied each time and not added to.
    EXPECT_TRUE(honours.empty());

    // Among national competitions the more reputed comes first.
    comp_record(3)->reputation = 50;
    comp_record(2)->reputation = 40;
    // Club 1's six rows and club 9's second place in competition 3 make seven; the 1999 row of
    // competition 8 names both clubs.
    EXPECT_EQ(collect_club_honours(club(9), club(1), honours), 7);  // a row with both clubs counts once
    EXPECT_EQ(listed(honours).at(2), (std::pair<int, int>{3, 1995}));
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(CLUB_HONOURS, fixtures_in_screen_order)
{
    // The names run against the ids, so the last two fixtures, equal but for the home club, show
    // that the name decides: club 2 comes before club 1.
    test_support::set_text(club(1)->short_name, "Bravo");
    test_support::set_text(club(2)->short_name, "Alpha");
    const auto make = [](int stage, int code, int key, int round, std::int32_t home) {
        FIXTURE f = make_fixture(0, home, 5, 100, 2001, 2);
        f.stage_index = static_cast<std::int8_t>(stage);
        f.caption_code = static_cast<std::int16_t>(code);
        f.round_key = static_cast<std::int16_t>(key);
        f.round_code = static_cast<std::int16_t>(round);
        return f;
    };
    const FIXTURE sorted[] = {
        make(-1, 0, 0, 0, 3),    make(0, 1055, 0, 0, 3), make(0, 1056, 0, 0, 3), make(0, 1056, 1, 10, 3),
        make(0, 1056, 1, 13, 3), make(0, 1056, 1, 14, 2), make(0, 1056, 1, 14, 1),
    };
    BLOB_LIST list;
    // Added in a mixed order, so the list matches the table above only if the sort really moves
    // the nodes.
    for (int i : {5, 3, 6, 0, 2, 4, 1}) list.add(&sorted[i], sizeof(FIXTURE));
    EXPECT_EQ(sort_fixture_list(&list), 1);
    ASSERT_EQ(list.count, 7);
    int index = 0;
    for (BLOB_NODE* node = list.head; node; node = node->next, ++index)
        EXPECT_EQ(std::memcmp(node->item(), &sorted[index], sizeof(FIXTURE)), 0) << index;

    BLOB_LIST empty;
    EXPECT_EQ(sort_fixture_list(&empty), 0);
    EXPECT_EQ(sort_fixture_list(nullptr), 0);
    // The empty list and the null pointer each return 0 and leave one report.
    EXPECT_EQ(reports.error_count(), 2u);
}

TEST_F(CLUB_HONOURS, clubs_by_last_division)
{
    // Competitions 0 and 3 are equal in reputation, yet their clubs stay grouped by competition:
    // club 8 in position 9 is not placed among clubs 3 and 2.
    comp_record(0)->reputation = 80;
    comp_record(3)->reputation = 80;
    comp_record(1)->reputation = 60;
    const auto set = [](std::int32_t id, std::int32_t division, int position) {
        club(id)->last_division = division;
        club(id)->last_position = static_cast<std::int8_t>(position);
    };
    set(0, no_link, 1);
    set(1, 1, 1);
    set(2, 0, 5);
    set(3, 0, 2);
    set(8, 3, 9);
    set(9, no_link, 0);
    std::vector<CLUB*> clubs = {club(0), club(1), club(2), club(3), club(8), club(9)};
    // The comparison returns a signed number, and std::sort needs a strict "comes before", so
    // equal clubs have to give false.
    std::sort(clubs.begin(), clubs.end(),
              [](const CLUB* a, const CLUB* b) { return compare_clubs_by_last_division(a, b) < 0; });
    // Clubs without a last division come at the end, even club 0 with position 1, and club 9's
    // position 0 doesn't put it ahead of club 0.
    EXPECT_EQ(clubs, (std::vector<CLUB*>{club(8), club(3), club(2), club(1), club(0), club(9)}));
}

}  // namespace
}  // namespace comp_test
