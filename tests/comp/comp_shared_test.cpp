/*
 * Checks the helpers that competitions share: the venue of a fixture, shuffles, sort orders, the
 * history table, the copying of a fixture into news fields, the splitting of round codes and the
 * club league test. Each test writes what it needs straight into the world's clubs, stadiums and
 * history rows, or registers small competition objects, then calls a helper and compares the
 * answer with values worked out by hand. Random helpers are judged by which entries end up where,
 * not by an exact order. Refused input is recognised by the error counter in reports, which the
 * tests read right after the offending call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "code/comp/comp_util.h"
#include "code/comp/fix_man.h"
#include "code/news/news_item.h"
#include "tests/comp/comp_world.h"
#include "tests/comp/stage_comps.h"

namespace comp_test {
namespace {

class COMP_SHARED : public COMP_WORLD {
protected:
    static FIXTURE fixture(std::int32_t home, std::int32_t away, std::int32_t stadium)
    {
        // Value-initialised, so whatever the caller does not pass is zero; the venue cases differ
        // only in the two sides and the stadium.
        FIXTURE f{};
        f.home_id = home;
        f.away_id = away;
        f.stadium_id = stadium;
        return f;
    }
    // Takes pairs of club id and reputation; clubs not named keep the reputation they had.
    static void set_reputations(std::initializer_list<std::pair<std::int32_t, int>> values)
    {
        for (const auto& [id, reputation] : values) club(id)->reputation = static_cast<std::int16_t>(reputation);
    }
};

// For club sides the ground decides the venue, for national sides the nation in which the
// stadium's city lies. Each fixture is mostly asked about twice, once for each side, because a
// neutral venue must be neutral for both while otherwise one side is at home and the other away.
TEST_F(COMP_SHARED, venue_of_each_club)
{
    // Clubs 0 and 1 share club 0's ground; club 2 plays at its own; national sides 24 (England), 25
    // (Scotland); stadium 16 lies in Argentina, stadium 3 has no city.
    club(1)->stadium = 0;
    // Without a city there is no nation to compare with England, so the last case must come out
    // neutral rather than as a home match.
    database_tables().stadiums[3].city = no_link;
    // A fixture with stadium -1 falls back on the home club's own ground. Taking club 5's ground
    // away makes 5 against 2 neutral, while 2 against 5 still has club 2's ground to be played on.
    club(5)->stadium = no_link;
    struct CASE {
        FIXTURE f;
        std::int32_t club;
        std::uint8_t venue;
    };
    const CASE cases[] = {
        {fixture(5, 2, -1), 5, venue_neutral},  // no stadium, and the home club has none
        {fixture(5, 2, -1), 2, venue_neutral},
        {fixture(2, 5, -1), 2, venue_home},     // no stadium, the home club has one
        {fixture(2, 5, -1), 5, venue_away},
        {fixture(0, 1, 0), 0, venue_home},      // a shared ground: the visitors are away although it is theirs
        {fixture(0, 1, 0), 1, venue_away},
        {fixture(1, 0, 0), 1, venue_home},
        {fixture(1, 0, 0), 0, venue_away},
        {fixture(2, 4, 2), 2, venue_home},
        {fixture(2, 4, 2), 4, venue_away},
        {fixture(2, 4, 7), 2, venue_neutral},   // a third club's ground
        {fixture(24, 25, 0), 24, venue_home},   // England's side in England
        {fixture(24, 25, 0), 25, venue_away},
        {fixture(24, 25, 16), 24, venue_neutral},  // in a third nation
        {fixture(24, 25, 16), 25, venue_neutral},
        {fixture(24, 25, 3), 24, venue_neutral},   // a stadium without a city
    };
    // The unary plus turns each field into a plain temporary number, so the message prints numbers
    // and binds no reference to the field itself.
    for (const CASE& c : cases)
        EXPECT_EQ(get_fixture_venue(club(c.club), c.f), c.venue)
            << +c.f.home_id << "-" << +c.f.away_id << " at " << +c.f.stadium_id << " for " << c.club;
}

// The returned number is three times the count of entries: 0 for none, 3 for one and 18 for six.
// With none or one there is nothing to exchange, and the single entry must survive in its place.
TEST_F(COMP_SHARED, randomize_array_of_none_and_of_one)
{
    // C++ has no arrays of length zero, so the array holds one null entry and the count of 0 is
    // what says it is empty.
    CLUB* none[1] = {nullptr};
    EXPECT_EQ(randomize_array(none, 0), 0);
    CLUB* one[1] = {club(3)};
    EXPECT_EQ(randomize_array(one, 1), 3);
    EXPECT_EQ(one[0], club(3));
    int values[6] = {0, 1, 2, 3, 4, 5};
    EXPECT_EQ(randomize_array(values, 6), 18);
    // The order is random, so only the contents are compared: a set equal to 0 to 5 shows that no
    // value was lost or doubled.
    EXPECT_EQ(std::set<int>(values, values + 6), (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(COMP_SHARED, shuffle_top_entries_shuffles_the_best_three_times_wanted)
{
    // Clubs 0-9 with reputations 100 .. 1000: the best is club 9.
    for (int i = 0; i < 10; ++i) club(i)->reputation = static_cast<std::int16_t>(100 * (i + 1));
    bool bottom_reached_front = false;
    // Forty fixed seeds make the test repeatable and still give the full shuffle many chances to
    // bring a low club forward. An even shuffle of ten leaves exactly clubs 4 to 9 in the first
    // six places only once in 210 arrangements.
    for (int run = 0; run < 40; ++run) {
        seed_random_numbers(100 + run);
        std::vector<CLUB*> two;
        std::vector<CLUB*> four;
        for (int i = 0; i < 10; ++i) two.push_back(club(i));
        // Copied before the first shuffle, so both calls start from the same list in id order.
        four = two;
        shuffle_top_entries(two.data(), 10, 2);
        // Only the best six are shuffled; the other four stay in reputation order behind them.
        std::set<std::int32_t> front;
        for (int i = 0; i < 6; ++i) front.insert(+two[static_cast<std::size_t>(i)]->id);
        EXPECT_EQ(front, (std::set<std::int32_t>{4, 5, 6, 7, 8, 9}));
        // Place 6 holds club 3 with reputation 400 and place 9 holds club 0 with 100, which shows
        // that the list was sorted best first before its front was shuffled.
        for (int i = 6; i < 10; ++i) EXPECT_EQ(+two[static_cast<std::size_t>(i)]->id, 9 - i);

        shuffle_top_entries(four.data(), 10, 4);
        // Ten different pointers in ten places mean that the shuffle only exchanged entries.
        std::set<CLUB*> all(four.begin(), four.end());
        EXPECT_EQ(all.size(), 10u);
        // Clubs 0 to 3 are the four weakest; with two wanted they could never get into the first
        // six places.
        for (int i = 0; i < 6; ++i)
            if (four[static_cast<std::size_t>(i)]->id < 4) bottom_reached_front = true;
    }
    EXPECT_TRUE(bottom_reached_front) << "3 x 4 exceeds 10, so all ten entries take part";
    EXPECT_EQ(reports.error_count(), 0u);
}

// Both a count smaller than the number wanted and a negative count are reported as errors, one for
// each call, and leave the array alone.
TEST_F(COMP_SHARED, shuffle_top_entries_refuses_a_count_below_wanted)
{
    std::vector<CLUB*> clubs = {club(0), club(1), club(2)};
    club(0)->reputation = 1;
    club(2)->reputation = 9;
    shuffle_top_entries(clubs.data(), 3, 4);
    EXPECT_EQ(reports.error_count(), 1u);
    shuffle_top_entries(clubs.data(), -1, 0);
    EXPECT_EQ(reports.error_count(), 2u);
    shuffle_top_entries(clubs.data(), 3, 0);
    // Club 2 has the higher reputation, so a sort would have put it before club 0. The unchanged
    // order shows that neither the refused calls nor the one with 0 wanted sorted the list.
    EXPECT_EQ(clubs, (std::vector<CLUB*>{club(0), club(1), club(2)}));
}

TEST_F(COMP_SHARED, reputation_orders_put_empty_entries_last_and_break_ties_by_id)
{
    // Clubs 0 and 2 tie at 50. The lower id comes first in both directions, and null entries stay
    // last in both, so the ascending order is not simply the descending one reversed.
    set_reputations({{0, 50}, {1, 70}, {2, 50}, {3, 10}});
    std::vector<CLUB*> clubs = {nullptr, club(2), club(3), nullptr, club(0), club(1)};
    // The comparison functions answer with a negative number when the first argument goes first;
    // testing for less than 0 makes that the strict ordering std::sort requires.
    std::sort(clubs.begin(), clubs.end(), [](const CLUB* a, const CLUB* b) { return compare_clubs_by_reputation(a, b) < 0; });
    EXPECT_EQ(clubs, (std::vector<CLUB*>{club(1), club(0), club(2), club(3), nullptr, nullptr}));
    std::sort(clubs.begin(), clubs.end(),
              [](const CLUB* a, const CLUB* b) { return compare_clubs_by_reputation_ascending(a, b) < 0; });
    EXPECT_EQ(clubs, (std::vector<CLUB*>{club(3), club(0), club(2), club(1), nullptr, nullptr}));

    // A team-value list read back from a saved game holds empty entries and perhaps stale ids.
    std::vector<TEAM_VALUE> values = {{-1, 0}, {2, 1}, {9999, 2}, {1, 3}, {0, 4}};
    // Entries are ordered by the reputation of the club their id leads to: 70 for club 1, then 50
    // for clubs 0 and 2 with the tie broken by id. Ids that lead to no club must sort behind
    // these.
    std::sort(values.begin(), values.end(),
              [](const TEAM_VALUE& a, const TEAM_VALUE& b) { return compare_entrants_by_reputation(a, b) < 0; });
    std::vector<std::int32_t> order;
    for (const TEAM_VALUE& v : values) order.push_back(+v.team);
    EXPECT_EQ(std::vector<std::int32_t>(order.begin(), order.begin() + 3), (std::vector<std::int32_t>{1, 0, 2}));
    // The order of -1 and 9999 between themselves is left open, so the tail is compared as a set.
    EXPECT_EQ(std::set<std::int32_t>(order.begin() + 3, order.end()), (std::set<std::int32_t>{-1, 9999}));
}

// Both orders run from the highest number down, with ties going to the lower id: position 12 comes
// before the two 3s, and rating 9.0 before 7.25 and the two 1.5s.
TEST_F(COMP_SHARED, last_position_and_nation_rating_orders)
{
    club(0)->last_position = 3;
    club(1)->last_position = 12;
    club(2)->last_position = 3;
    std::vector<CLUB*> clubs = {club(2), nullptr, club(0), club(1)};
    std::sort(clubs.begin(), clubs.end(),
              [](const CLUB* a, const CLUB* b) { return compare_clubs_by_last_position(a, b) < 0; });
    EXPECT_EQ(clubs, (std::vector<CLUB*>{club(1), club(0), club(2), nullptr}));

    std::vector<NATION_RATING> ratings = {{4, 1.5}, {2, 7.25}, {1, 1.5}, {3, 9.0}};
    std::sort(ratings.begin(), ratings.end(),
              [](const NATION_RATING& a, const NATION_RATING& b) { return compare_nation_ratings(a, b) < 0; });
    std::vector<std::int32_t> order;
    for (const NATION_RATING& r : ratings) order.push_back(+r.nation);
    EXPECT_EQ(order, (std::vector<std::int32_t>{3, 2, 1, 4}));
}

TEST_F(COMP_SHARED, history_rows_are_added_after_the_last_in_use_and_the_table_grows_by_twenty)
{
    test_support::TEST_COMP cup(2);
    auto& table = database_tables().comp_history;
    // The test depends on an empty table, since the first entry must cause the first growth to 20
    // rows and land in row 0.
    ASSERT_EQ(table.size(), 0);
    COMP_HISTORY_ENTRY* first = add_comp_history_entry(cup, club(1), club(2), nullptr, club(24));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(table.size(), 20);
    EXPECT_EQ(first, &table[0]);
    const COMP_HISTORY_ENTRY row = *first;
    EXPECT_EQ(+row.comp, 2);
    EXPECT_EQ(+row.year, 2001);
    EXPECT_EQ(+row.winners, 1);
    EXPECT_EQ(+row.runners_up, 2);
    // A null club is stored as no_link, not as id 0, which would be a real club.
    EXPECT_EQ(+row.third_place, no_link);
    EXPECT_EQ(+row.hosts, 24);
    // A free row before the last row in use is not reused: the next row after it is.
    table[5].comp = 3;
    EXPECT_EQ(add_comp_history_entry(cup, club(3), nullptr, nullptr, nullptr), &table[6]);
    // Row 19 is the last of the 20 rows, so nothing is free after it: the table grows to 40 and
    // the new entry takes row 20, although rows 1 to 4 are still free.
    table[19].comp = 3;
    const COMP_HISTORY_ENTRY* grown = add_comp_history_entry(cup, club(3), nullptr, nullptr, nullptr);
    EXPECT_EQ(grown, &table[20]);
    EXPECT_EQ(table.size(), 40);
}

TEST_F(COMP_SHARED, latest_past_winner_whatever_the_order_of_the_rows)
{
    test_support::TEST_COMP league(0);
    auto& table = database_tables().comp_history;
    ASSERT_TRUE(database_tables().add_comp_history_rows(6));
    // Fills a row in place and adds none, so the caller decides where in the table each season
    // lies.
    const auto put = [&](int row, std::int32_t comp, int year, std::int32_t winner, std::int32_t second, std::int32_t third) {
        table[row].comp = comp;
        table[row].year = static_cast<std::int16_t>(year);
        table[row].winners = winner;
        table[row].runners_up = second;
        table[row].third_place = third;
    };
    // Each line gives the rows for the 1998 season, the 1999 season and a row of another
    // competition. In the second line the newer season lies before the older, so taking the last
    // matching row would give club 1 instead of club 3.
    const int orders[3][3] = {{0, 2, 4}, {4, 2, 0}, {2, 5, 1}};
    for (const auto& rows : orders) {
        // Three of the six rows are filled in each round, so the rows of the round before must be
        // freed or their seasons would still be found.
        for (int r = 0; r < 6; ++r) table[r].comp = no_link;
        put(rows[0], 0, 1998, 1, 2, 3);
        put(rows[1], 0, 1999, 3, 0, 2);
        put(rows[2], 3, 2000, 8, 9, 10);
        const std::vector<COMP_HISTORY_ENTRY> before(table.begin(), table.end());
        EXPECT_EQ(get_comp_history_team(comp_record(0), 0), club(3));
        EXPECT_EQ(get_comp_history_team(comp_record(0), 1), club(0));
        EXPECT_EQ(get_comp_history_team(comp_record(0), 2), club(2));
        EXPECT_EQ(get_comp_history_team(comp_record(3), 0), club(8));
        // A competition without any row gives null, and this is no error: the counter is still 0
        // further down.
        EXPECT_EQ(get_comp_history_team(comp_record(1), 0), nullptr);
        // Looking up leaves the saved table as it was: a loaded game must hold the rows the straight game holds.
        ASSERT_EQ(table.size(), static_cast<std::int32_t>(before.size()));
        // Comparing the raw bytes of all rows would also show a sort in place, which leaves the
        // same rows in other positions.
        EXPECT_EQ(std::memcmp(&table[0], before.data(), before.size() * sizeof(COMP_HISTORY_ENTRY)), 0);
    }
    // Two rows for one season: the earlier in the table stands.
    for (int r = 0; r < 6; ++r) table[r].comp = no_link;
    put(1, 0, 2001, 5, 6, 7);
    put(3, 0, 2001, 8, 9, 10);
    EXPECT_EQ(get_comp_history_team(comp_record(0), 0), club(5));
    EXPECT_EQ(reports.error_count(), 0u);
    // Places run from 0 for the winner to 2 for the third; 3 is out of range, so it gives null and
    // is reported.
    EXPECT_EQ(get_comp_history_team(comp_record(0), 3), nullptr);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(COMP_SHARED, fixture_travels_through_news_fields)
{
    FIXTURE f = make_fixture(2, 4, 7, 151, 2001, 2);
    f.stadium_id = 4;
    f.spare_id = 77;
    f.home_outcome = 6;
    f.away_outcome = -1;
    f.stage_index = 1;
    f.caption_code = 1055;
    f.round_code = 124;
    f.home_goals = 2;
    f.away_goals = 255;  // not played: -1 in the field
    f.home_first_leg = 1;
    f.away_first_leg = 3;
    f.home_goals_extra = 254;
    f.away_goals_extra = 4;
    f.home_shootout = 5;
    f.away_shootout = 4;
    NEWS_ITEM item(3);
    std::uint8_t next = 5;
    store_fixture_in_news(f, item, next);
    // Eighteen values go into fields 5 to 22, and the index is left on the first free field, 23,
    // which is still 0.
    EXPECT_EQ(next, 23);
    EXPECT_EQ(item.get_field(5), 4);
    // Goals are read back as signed bytes: 255 becomes -1 and, in field 18, the 254 of extra time
    // becomes -2. Loading must turn them back into the same bytes.
    EXPECT_EQ(item.get_field(15), -1);
    EXPECT_EQ(item.get_field(18), -2);
    EXPECT_EQ(item.get_field(20), 151);
    EXPECT_EQ(item.get_field(22), 77);
    EXPECT_EQ(item.get_field(23), 0);

    // Starts from a different fixture, so any value of f found in it afterwards can only have come
    // through the news item.
    FIXTURE back = make_fixture(0, 0, 0, 0, 2001, 2);
    std::uint8_t read = 5;
    load_fixture_from_news(item, back, read);
    EXPECT_EQ(read, 23);
    const FIXTURE blank = make_fixture(0, 0, 0, 0, 2001, 2);
    // Copies just the 18 values that the news item carries. The expected fixture is a blank one
    // with these laid over it, so the byte comparison shows both that they all came back and that
    // loading touched nothing else.
    const auto carried = [](FIXTURE& x, const FIXTURE& from) {
        x.home_id = from.home_id, x.away_id = from.away_id, x.home_outcome = from.home_outcome;
        x.away_outcome = from.away_outcome, x.stadium_id = from.stadium_id, x.comp_id = from.comp_id;
        x.stage_index = from.stage_index, x.caption_code = from.caption_code, x.round_code = from.round_code;
        x.home_goals = from.home_goals, x.away_goals = from.away_goals, x.home_first_leg = from.home_first_leg;
        x.away_first_leg = from.away_first_leg, x.home_goals_extra = from.home_goals_extra;
        x.away_goals_extra = from.away_goals_extra, x.day = from.day, x.year = from.year, x.spare_id = from.spare_id;
    };
    FIXTURE want = blank;
    carried(want, f);
    EXPECT_EQ(std::memcmp(&back, &want, sizeof back), 0);
    EXPECT_EQ(back.home_shootout, blank.home_shootout);  // the shoot-out is not carried
}

// In every case base plus digit gives the code again. Codes below 1000 in the table are split at
// the last digit, 124 into 120 and 4, while codes from 1000 up stay whole: 1021 has digit 0 and
// base 1021.
TEST_F(COMP_SHARED, round_code_families_digits_and_bases)
{
    struct CASE {
        int code;
        int family;
        int digit;
        int base;
    };
    // A family of -1 means that the code belongs to none, as with 1052, which is itself the family
    // of others. Families are not single ranges of codes: 1035 and 1138 both give 20.
    const CASE cases[] = {
        {151, -1, 1, 150}, {150, -1, 0, 150}, {1055, 1052, 0, 1055}, {124, -1, 4, 120}, {1000, 1052, 0, 1000},
        {1020, 1052, 0, 1020}, {1021, 10, 0, 1021}, {1035, 20, 0, 1035}, {1038, 130, 0, 1038}, {1043, 1052, 0, 1043},
        {1045, -1, 0, 1045}, {1070, 1052, 0, 1070}, {1085, 1097, 0, 1085}, {1096, 1098, 0, 1096},
        {1104, 1105, 0, 1104}, {1138, 20, 0, 1138}, {1140, 1040, 0, 1140}, {1145, 1146, 0, 1145},
        {1147, 1052, 0, 1147}, {1151, 30, 0, 1151}, {1052, -1, 0, 1052}, {0, -1, 0, 0},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(round_group_code(c.code), c.family) << c.code;
        EXPECT_EQ(split_round_index(c.code), c.digit) << c.code;
        EXPECT_EQ(round_index_base(static_cast<std::int16_t>(c.code)), c.base) << c.code;
    }
}

TEST_F(COMP_SHARED, club_league_test)
{
    // Club 1 stands in all four competitions, so the different answers come from the competitions
    // themselves: the cup fails by its kind, the European league although it is a league.
    STAGE_COMP english(0, comp_kind_league);
    english.add_row(1);
    STAGE_COMP cup(2, comp_kind_cup);
    cup.add_entrant(1);
    STAGE_COMP european(8, comp_kind_league);
    european.add_row(1);
    STAGE_COMP scottish(3, comp_kind_league);
    scottish.add_row(1);  // an English club first in a Scottish table
    test_support::register_comps({&english, &cup, &european, &scottish});
    EXPECT_TRUE(is_club_league(0));
    EXPECT_FALSE(is_club_league(2));
    EXPECT_FALSE(is_club_league(8));
    EXPECT_FALSE(is_club_league(3));
    // Club 8 then leads the table with 4 as its division and 3 only as its other_division, so a
    // club whose main division is a different one can still make competition 3 a club league.
    club(8)->other_division = 3;
    scottish.rows[0].team = 8;
    club(8)->division = 4;
    EXPECT_TRUE(is_club_league(3));
    EXPECT_FALSE(is_club_league(1));  // no object
}

}  // namespace
}  // namespace comp_test
