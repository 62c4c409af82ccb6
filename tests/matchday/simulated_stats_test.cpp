/*
 * Checks the simulated friendlies: how clubs are dealt into groups, how a group is paired for an
 * evening, which subsystems hear of a match and how the groups are stored. Most tests replace the
 * groups with hand-made ones and then call pair_group or daily_update. The pairing depends on the
 * current game date, the fixtures added to the world and the random stream, so a test sets or
 * restores these before it compares results.
 */
#include "code/matchday/simulated_stats.h"

#include "platform/little_endian.h"
#include "tests/matchday/matchday_world.h"

using namespace matchday_test;

namespace {

std::vector<std::int32_t> ids(int n)
{
    std::vector<std::int32_t> out;
    for (int k = 0; k < n; ++k) out.push_back(k);
    return out;
}

// Builds a group from the ids given, with -1 in the slots left free as in a dealt group. The list
// must not be longer than simulated_group_size, since the slots are filled without a check.
SIMULATED_GROUP group_of(std::initializer_list<std::int32_t> clubs)
{
    SIMULATED_GROUP g{};
    for (int k = 0; k < simulated_group_size; ++k) g.clubs[k] = -1;
    g.count = static_cast<std::int32_t>(clubs.size());
    int k = 0;
    for (std::int32_t club : clubs) g.clubs[k++] = club;
    return g;
}

}  // namespace

TEST(SIMULATED_GROUPS, candidates_are_dealt_in_groups_of_sixteen_and_one_remainder_group)
{
    EXPECT_TRUE(SIMULATED_STATS::deal({}).empty());
    // 100 clubs make six groups of 16 (96 clubs) and one of 4. The last holds clubs 96 to 99, so
    // slot 3 is club 99 and slot 4 is free.
    const auto hundred = SIMULATED_STATS::deal(ids(100));
    ASSERT_EQ(hundred.size(), 7u);
    for (int g = 0; g < 6; ++g) EXPECT_EQ(hundred[static_cast<std::size_t>(g)].count, 16);
    EXPECT_EQ(+hundred[6].count, 4);
    EXPECT_EQ(+hundred[6].clubs[3], 99);
    EXPECT_EQ(+hundred[6].clubs[4], -1);
    // 200 groups of 16 take 3200 clubs, and the five left over form group 201.
    const auto many = SIMULATED_STATS::deal(ids(3205));
    ASSERT_EQ(many.size(), 201u);
    EXPECT_EQ(+many[199].count, 16);
    EXPECT_EQ(+many[200].count, 5);
    // An exact multiple leaves no empty group behind: 32 clubs give two groups and not three.
    EXPECT_EQ(SIMULATED_STATS::deal(ids(32)).size(), 2u);
}

class SIMULATED_FRIENDLIES : public MATCHDAY_WORLD {};

TEST_F(SIMULATED_FRIENDLIES, clubs_without_competitions_are_grouped_by_reputation)
{
    DATABASE_TABLES& db = database_tables();
    // Reputation rises with the id, from 1000 for club 16 to 8000 for club 23. The group lists the
    // highest first, so slot 0 is club 23 and slot 7 is club 16.
    for (std::int32_t c = 16; c < 24; ++c) db.clubs[c].reputation = static_cast<std::int16_t>(1000 * (c - 15));
    SIMULATED_STATS stats;
    // Clubs 0-15 play in leagues with competition objects; the Argentine clubs 16-23 have none.
    ASSERT_EQ(stats.groups().size(), 1u);
    const SIMULATED_GROUP& g = stats.groups()[0];
    EXPECT_EQ(+g.count, 8);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(+g.clubs[k], 23 - k);
}

TEST_F(SIMULATED_FRIENDLIES, available_clubs_are_paired_until_one_is_unavailable)
{
    DATABASE_TABLES& db = database_tables();
    game_state().today = DATE::DATE_from_day_of_year(70, 2001);
    for (std::int32_t c = 16; c < 22; ++c) db.clubs[c].nation = -1;  // no nation: unavailable
    SIMULATED_STATS stats;
    // Available and unavailable clubs alternate. Clubs 0 to 4 can play, which gives two pairs and
    // leaves the fifth without an opponent.
    stats.groups() = {group_of({0, 16, 1, 17, 2, 18, 3, 19, 4, 20})};
    auto pairs = stats.pair_group(0);
    EXPECT_EQ(pairs.size(), 2u);
    for (const auto& [home, away] : pairs) {
        EXPECT_LT(home, 5);
        EXPECT_LT(away, 5);
    }
    // A sixth club without players but also without a fixture still plays the fifth.
    for (int k = 0; k < 50; ++k) db.clubs[5].squad[k] = -1;
    stats.groups() = {group_of({0, 16, 1, 17, 2, 18, 3, 19, 4, 5})};
    EXPECT_EQ(stats.pair_group(0).size(), 3u);
    // A club with a fixture from two days before to three days after sits out.
    add(league(0, 0, 1, 72));
    stats.groups() = {group_of({0, 1, 2, 3})};
    // Today is day 70 and the fixture is on day 72, so clubs 0 and 1 sit out. Clubs 2 and 3
    // remain; who is at home is drawn, so both orders are accepted.
    pairs = stats.pair_group(0);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_TRUE((pairs[0] == std::pair<std::int32_t, std::int32_t>{2, 3} || pairs[0] == std::pair<std::int32_t, std::int32_t>{3, 2}));
}

TEST_F(SIMULATED_FRIENDLIES, the_evenings_fixture_marks_pair_the_clubs_as_the_calendar_does)
{
    game_state().today = DATE::DATE_from_day_of_year(70, 2001);
    // Fixtures three and two days before today and three and four days after: the middle two fall in the
    // window, whose clubs sit out.
    add(league(0, 0, 1, 67));
    add(league(0, 2, 3, 68));
    add(league(0, 4, 5, 73, 2));
    add(league(0, 6, 7, 74));
    SIMULATED_STATS stats;
    stats.groups() = {group_of({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})};
    // Pairing uses up random draws. The state is saved and put back so that both calls draw the
    // same numbers and differ only in how they learn about fixtures.
    const RANDOM_STATE draws = get_random_state();
    const auto asked = stats.pair_group(0);
    set_random_state(draws);
    SIMULATED_STATS::FIXTURE_MARKS marks;
    // The marks start out unmade and are filled in during this call, as the check of made shows.
    const auto marked = stats.pair_group(0, &marks);
    EXPECT_EQ(marked, asked);
    ASSERT_TRUE(marks.made);
    // The window runs from day 68 to day 73, both included, so clubs 2 to 5 are marked. The
    // fixtures on days 67 and 74 lie just outside it.
    for (std::int32_t club = 0; club < 10; ++club) EXPECT_EQ(marks.clubs[static_cast<std::size_t>(club)], club >= 2 && club <= 5 ? 1 : 0) << club;
    // Six of the ten clubs are free, which makes three pairs.
    ASSERT_EQ(marked.size(), 3u);
    for (const auto& [home, away] : marked)
        for (const std::int32_t club : {home, away}) EXPECT_TRUE(club < 2 || club > 5) << club;
}

TEST_F(SIMULATED_FRIENDLIES, a_simulated_match_goes_to_five_subsystems_in_order_and_none_plays_in_june)
{
    SIMULATED_STATS stats;
    stats.play_pair(2, 3);
    // A friendly reaches only these five subsystems, in this order, and not the fourteen of a
    // competitive match day.
    EXPECT_EQ(log.of(2), (std::vector<std::string>{"player_stats", "contracts", "injuries", "awards", "transfers"}));
    EXPECT_EQ(stats.matches_played(), 1);
    stats.groups() = {group_of({0, 1, 2, 3}), group_of({4, 5, 6, 7})};
    // The range includes days on which a group's turn would come, such as 154 (154 % 7 = 0), so it
    // is the time of year that keeps the count at 1.
    for (int day = 151; day < 212; ++day) {  // June and July
        game_state().today = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(day), 2001);
        stats.daily_update();
    }
    EXPECT_EQ(stats.matches_played(), 1);
    game_state().today = DATE::DATE_from_day_of_year(215, 2001);
    stats.daily_update();  // day 215: group 5 % 7 would play; neither of the two groups plays
    EXPECT_EQ(stats.matches_played(), 1);
    game_state().today = DATE::DATE_from_day_of_year(217, 2001);
    stats.daily_update();  // 217 % 7 = 0: group 0 plays its two pairs
    // One match from play_pair and the two pairs of group 0 make three.
    EXPECT_EQ(stats.matches_played(), 3);
}

TEST_F(SIMULATED_FRIENDLIES, simulated_stats_dat_round_trips_and_a_damaged_member_is_refused)
{
    SIMULATED_STATS stats;
    stats.groups() = {group_of({16, 17, 18}), group_of({19})};
    const std::vector<std::uint8_t> bytes = stats.member_bytes();
    // The layout is built by hand as 32-bit little-endian numbers: the number of groups, then for
    // each group its count and 16 club slots, with -1 in the free ones. Two groups take 4 + 2 * 68
    // = 140 bytes.
    std::vector<std::uint8_t> expected;
    append_le(expected, std::int32_t{2});
    append_le(expected, std::int32_t{3});
    for (std::int32_t club : {16, 17, 18}) append_le(expected, club);
    for (int k = 3; k < 16; ++k) append_le(expected, std::int32_t{-1});
    append_le(expected, std::int32_t{1});
    append_le(expected, std::int32_t{19});
    for (int k = 1; k < 16; ++k) append_le(expected, std::int32_t{-1});
    EXPECT_EQ(bytes, expected);
    SIMULATED_STATS copy;
    ASSERT_EQ(copy.read_member(bytes), 1);
    EXPECT_EQ(copy.member_bytes(), bytes);
    struct DAMAGE {
        std::size_t at;
        std::int32_t value;
    };
    // Offset 0 is the number of groups, 4 the first group's count and 8 its first club. The values
    // try a group more than the data holds, a negative number, counts outside 1 to 16, and clubs
    // that do not exist.
    for (const DAMAGE& d : {DAMAGE{0, 3}, DAMAGE{0, -1}, DAMAGE{4, 0}, DAMAGE{4, 17}, DAMAGE{8, 500}, DAMAGE{8, -1}}) {
        std::vector<std::uint8_t> bad = bytes;
        store_le(bad.data() + d.at, d.value);
        EXPECT_EQ(copy.read_member(bad), 0);
    }
    EXPECT_EQ(copy.read_member(std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 2)), 0);
    // After seven refused readings the object still holds the groups it read first, so a failed
    // reading leaves nothing half done.
    EXPECT_EQ(copy.member_bytes(), bytes);
}
