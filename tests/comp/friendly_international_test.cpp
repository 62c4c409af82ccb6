// International friendlies: the dates of the four-year cycle, the excluded pairs, and a year of pairings of
// the free national sides.
#include <gtest/gtest.h>

#include <map>

#include "base/random.h"
#include "tests/comp/friendly_world.h"

namespace friendly_test {
namespace {

class FRIENDLY_INTERNATIONAL : public FRIENDLY_WORLD {
protected:
    void SetUp() override
    {
        FRIENDLY_WORLD::SetUp();
        // The six continents of a full database: Europe 0, South America 1, then the other four.
        auto& tables = database_tables();
        // The continent variables below are positions in this table, so their values must follow
        // the order of the names.
        test_support::allocate_with_ids(tables.continents, 6);
        const char* names[6] = {"Europe", "South America", "Africa", "Asia", "North America", "Oceania"};
        for (int c = 0; c < 6; ++c) test_support::set_text(tables.continents.records[static_cast<std::size_t>(c)].name, names[c]);
        EUROPE = 0, SOUTH_AMERICA = 1, AFRICA = 2, ASIA = 3, NORTH_AMERICA = 4, OCEANIA = 5;
        // Nations 0 to 2 differ in reputation but share one standing.
        const std::int16_t reputations[3] = {9000, 8000, 7000};
        for (int n = 0; n < 3; ++n) {
            tables.nations.records[static_cast<std::size_t>(n)].reputation = reputations[n];
            tables.nations.records[static_cast<std::size_t>(n)].standing = 10;
        }
        // A fixed seed gives the same pairings on each run.
        seed_random_numbers(7);
    }
    void TearDown() override
    {
        // Undone before the base class cleans up, so that the seed does not carry over into the
        // tests that follow.
        reset_random_numbers();
        FRIENDLY_WORLD::TearDown();
    }
    // The national friendlies (kind 9) on a day.
    static std::vector<FIXTURE> national_friendlies(const DATE& date)
    {
        std::vector<FIXTURE> out;
        // Sides 24, 25 and 26 are the national teams of nations 0, 1 and 2. A fixture is listed
        // under both of its sides, so it is kept just where the side is at home and counted once.
        for (std::int32_t side = 24; side < 27; ++side)
            for (const FIXTURE& f : fixtures_of(side, date))
                if (f.kind == 9 && f.home_id == side) out.push_back(f);
        return out;
    }
};

TEST_F(FRIENDLY_INTERNATIONAL, the_cycle_dates_cover_this_year_and_the_next_three)
{
    // Set before the object is created, because the dates are worked out from the current year at
    // that point.
    set_today(1, 1, 2001);
    auto* f = create_friendly();
    ASSERT_EQ(f->international_dates.size(), 110u);
    EXPECT_TRUE(std::is_sorted(f->international_dates.begin(), f->international_dates.end(),
                               [](const INTERNATIONAL_DATE& a, const INTERNATIONAL_DATE& b) { return a.date < b.date; }));
    std::map<int, int> per_year;
    int asia_in_world_cup_year = 0;
    for (const INTERNATIONAL_DATE& entry : f->international_dates) {
        ++per_year[entry.date.year];
        // 2002 is the World Cup year: cycle year 0; 2001 closes the previous cycle.
        EXPECT_EQ(entry.date.year, entry.cycle_year == 3 ? 2001 : 2002 + entry.cycle_year);
        // The stored date has already been moved to the weekday its entry asks for.
        EXPECT_EQ(entry.date.get_weekday(), entry.weekday);
        if (entry.continent == ASIA && entry.date.year == 2002) ++asia_in_world_cup_year;
    }
    EXPECT_EQ(per_year.size(), 4u);
    EXPECT_EQ(asia_in_world_cup_year, 0);
    // 24 March 2001 is a Saturday: the European date of that day stands as it is.
    EXPECT_EQ(f->international_dates.front().date, dmy(24, 3, 2001));
    // Working out the dates arranges no match, so the last arranged day still has its empty value.
    EXPECT_EQ(f->last_international_day, 400);
}

TEST_F(FRIENDLY_INTERNATIONAL, excluded_pairs_hold_one_way_and_need_their_nations)
{
    auto* f = create_friendly();
    EXPECT_TRUE(f->excluded_pairs.empty()) << "the pairs' nations are not in this world; -1 must not mean anyone";
    EXPECT_FALSE(f->are_nations_excluded(0, 1));
    // A second nation of -1 stands for everyone: asking for 2 against 0 matches {2, -1}. Asking
    // for 0 against 2 matches neither pair, as 0 is paired with 1 alone.
    f->excluded_pairs = {{0, 1}, {2, -1}};
    EXPECT_TRUE(f->are_nations_excluded(0, 1));
    EXPECT_FALSE(f->are_nations_excluded(1, 0)) << "the asking nation comes first";
    EXPECT_TRUE(f->are_nations_excluded(2, 0));
    EXPECT_FALSE(f->are_nations_excluded(0, 2));
}

TEST_F(FRIENDLY_INTERNATIONAL, a_nation_with_a_competitive_match_near_the_date_is_busy)
{
    game_state().game_start_date = dmy(1, 1, 2001);
    auto* f = create_friendly();
    // The European date of 1 September 2001; England and Scotland play a World Cup match on 30 August.
    FIXTURE qualifier = make_fixture(9, 24, 25, dmy(30, 8, 2001).day, 2001, 5);
    ASSERT_EQ(fixture_manager->insert_fixture(qualifier), 1);
    // Matches are arranged twelve weeks ahead, so 1 September is handled on 9 June.
    game_state().today = dmy(1, 9, 2001).subtract_weeks(12);
    f->arrange_international_friendlies();
    EXPECT_TRUE(national_friendlies(dmy(1, 9, 2001)).empty()) << "only Argentina is free";
    // Nations 0 and 1 are noted as each other's opponents although no friendly was made: the
    // qualifier counts as a meeting.
    EXPECT_EQ(f->opponent_lists[0], (std::vector<std::int32_t>{1}));
    EXPECT_EQ(f->opponent_lists[1], (std::vector<std::int32_t>{0}));
    // The day is recorded even when no pair could be made, so it counts as done.
    EXPECT_EQ(f->last_international_day, game_state().today.day);
}

TEST_F(FRIENDLY_INTERNATIONAL, nothing_is_arranged_for_a_date_before_the_games_start)
{
    // The game starts a month after the friendly date, so the call leaves without recording the
    // day, unlike the case above where the sides were merely busy.
    game_state().game_start_date = dmy(1, 10, 2001);
    auto* f = create_friendly();
    game_state().today = dmy(1, 9, 2001).subtract_weeks(12);
    f->arrange_international_friendlies();
    EXPECT_TRUE(national_friendlies(dmy(1, 9, 2001)).empty());
    EXPECT_EQ(f->last_international_day, 400);
}

TEST_F(FRIENDLY_INTERNATIONAL, over_a_year_no_pair_meets_twice_and_no_day_is_arranged_twice)
{
    game_state().game_start_date = dmy(1, 1, 2001);
    set_today(1, 1, 2001);
    auto* f = create_friendly();
    std::map<std::pair<int, int>, int> meetings;
    int arranged = 0;
    // Runs through the whole year before the fixtures are counted, because a call makes matches
    // for a later date.
    for (DATE day = dmy(1, 1, 2001); day.year == 2001; day = day.add_days(1)) {
        game_state().today = day;
        f->arrange_international_friendlies();
        const auto after_first = f->encode_state();
        f->arrange_international_friendlies();
        // The state holds the last arranged day and the opponent lists but no fixtures. Doubled
        // fixtures would show up in the counts below.
        EXPECT_EQ(f->encode_state(), after_first) << "a second call on one day";
    }
    for (DATE day = dmy(1, 1, 2001); day.year == 2001; day = day.add_days(1)) {
        std::set<int> playing;
        for (const FIXTURE& fixture : national_friendlies(day)) {
            ++arranged;
            const int a = fixture.home_id, b = fixture.away_id;
            // If the first insertion fails the second is skipped, but the check has failed by
            // then.
            EXPECT_TRUE(playing.insert(a).second && playing.insert(b).second) << "a side twice on one day";
            // The smaller side comes first in the key, so 24 at home to 25 and 25 at home to 24
            // count as one pair.
            ++meetings[{std::min(a, b), std::max(a, b)}];
        }
    }
    // Without this the next check would pass on a year with no matches. Three sides form three
    // pairs, so at most three friendlies are possible.
    EXPECT_GT(arranged, 0);
    for (const auto& [pair, count] : meetings) EXPECT_EQ(count, 1) << pair.first << " v " << pair.second;
}

}  // namespace
}  // namespace friendly_test
