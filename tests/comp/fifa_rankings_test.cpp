/*
 * Checks how national sides are ranked: start values, points for a match, the monthly
 * recomputation, the saved bytes, and which matches the national teams pass on for rating. The
 * fixture fills the global database tables with a very small world; the tests build a
 * FIFA_RANKINGS from it, overwrite ranks or results where a case needs them, and read back what
 * rating or recomputing left. Tables and index globals are shared state, so both are reset before
 * and after each test. The world has to stand before the rankings are built, because the start
 * values are taken from it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "code/comp/fifa_rankings.h"
#include "code/comp/fix_man.h"
#include "code/comp/national/national_teams.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/index_globals.h"
#include "code/database/records/database_tables.h"
#include "code/services/calendar_calls.h"
#include "code/services/national_teams.h"
#include "code/services/played_match.h"
#include "code/services/service_slot.h"
#include "tests/support/record_tables.h"
#include "tests/support/recording_reports.h"

namespace {

class FRIENDLIES : public FRIENDLY_CALLS {
public:
    bool is_friendly(std::int32_t comp) const override { return comp == 1; }
};

// The World Cup, comp 0, is not among these, so its factor has to come from FIFA_WORLD_CUP. Comp 4
// is neither here nor in FRIENDLIES, which is what leaves it unrated.
class TOURNAMENTS : public NATIONAL_TOURNAMENT_SERVICES {
public:
    bool is_international_tournament(std::int32_t comp) const override { return comp == 2 || comp == 3; }
};

// Nations 0-3 in continent 0, nation 4 without one; their senior sides are clubs 0-4 (the second sides 5-9).
// Comps: 0 the World Cup, 1 a friendly, 2 the European Championship, 3 a tournament without continent, 4 a
// league. Stadium 0 lies in nation 0.
class RANKINGS : public ::testing::Test {
protected:
    void SetUp() override
    {
        DATABASE_TABLES& t = database_tables();
        t.reset();
        reset_index_globals();
        using test_support::allocate_with_ids;
        allocate_with_ids(t.continents, 1);
        allocate_with_ids(t.nations, 5);
        allocate_with_ids(t.clubs, 10);
        allocate_with_ids(t.comps, 5);
        allocate_with_ids(t.cities, 1);
        allocate_with_ids(t.stadiums, 1);
        for (std::int32_t n = 0; n < 5; ++n) {
            t.nations[n].continent = n < 4 ? 0 : -1;
            t.nations[n].reputation = 16;  // 1-20, as the database rates nations
            t.nations[n].ranking_points = 350.0 - 35.0 * n;
        }
        for (std::int32_t c = 0; c < 10; ++c) t.clubs[c].nation = c % 5;
        for (std::int32_t c = 0; c < 5; ++c) {
            t.comps[c].continent = c == 2 ? 0 : -1;
            t.comps[c].nation = -1;
        }
        t.comps[4].nation = 0;
        t.cities[0].nation = 0;
        t.stadiums[0].city = 0;
        FIFA_WORLD_CUP = 0;
        EUROPEAN_FOOTBALL_CHAMPIONSHIP = 2;
    }
    void TearDown() override
    {
        database_tables().reset();
        reset_index_globals();
    }
    // Without a stadium no side gets a venue bonus, and comp 1 has factor 1.0, so a test that
    // changes neither sees the bare points. 255 as extra-time goals stands for no extra time.
    static FIXTURE match(std::int32_t home, std::int32_t away, int gh, int ga, std::int32_t comp = 1)
    {
        FIXTURE f{};
        f.comp_id = comp;
        f.stadium_id = -1;
        f.home_id = home;
        f.away_id = away;
        f.year = 2002;
        f.day = 40;  // 10 February
        f.home_goals = static_cast<std::uint8_t>(gh);
        f.away_goals = static_cast<std::uint8_t>(ga);
        f.home_goals_extra = f.away_goals_extra = 255;
        return f;
    }
    int last_points(const FIFA_RANKINGS& r, std::int32_t nation) const
    {
        // Relies on rate_match appending its result at the back. An empty list gives a number far
        // outside the points range, so a missing result fails the comparison instead of calling
        // back() on an empty list.
        const auto& list = r.results[static_cast<std::size_t>(nation)];
        return list.empty() ? -99999 : list.back().points;
    }
    test_support::RECORDING_REPORTS reports;
    FRIENDLIES friendlies;
    TOURNAMENTS tournaments;
    // Members are constructed in this order and destroyed in reverse, so the two services above
    // exist for as long as the slots point at them. Keep these lines below them.
    SCOPED_SERVICE<FRIENDLY_CALLS> friendly_installed{&friendlies};
    SCOPED_SERVICE<NATIONAL_TOURNAMENT_SERVICES> tournament_installed{&tournaments};
    // Months count from 0, so this is 1 July 2001 and start_month is 6.
    DATE start = DATE::DATE_from_dmy(1, 6, 2001);
};

TEST_F(RANKINGS, the_start_values_come_from_the_database_points)
{
    FIFA_RANKINGS r(start);
    ASSERT_EQ(r.entries.size(), 5u);
    const FIFA_RANKING_ENTRY first = r.entries[0];
    EXPECT_FLOAT_EQ(first.value, 10.0f);
    EXPECT_EQ(+first.year_scores[5], 10000);
    EXPECT_EQ(+first.rank, 1);
    EXPECT_EQ(+r.entries[3].rank, 4);
    EXPECT_EQ(+r.entries[4].rank, 0);  // no continent: never ranked
    EXPECT_EQ(r.get_sorted_entries().size(), 4u);
    EXPECT_EQ(+r.start_month, 6);
}

TEST_F(RANKINGS, a_match_earns_points_by_class_difference_result_and_goals)
{
    struct CASE {
        const char* what;
        int home_rank, away_rank, gh, ga;
        double home_points, away_points;
    };
    // Classes by rank (reputation 16, i.e. 8000): 1 below 21, 2 below 61, 3 below 101, else 4.
    const CASE cases[] = {
        {"much stronger home side wins", 1, 80, 2, 0, 3.0 * 1.12, 0.0},
        {"much weaker home side wins", 80, 1, 1, 0, 1.0 * 1.06, 1.0},
        {"much weaker home side loses", 80, 1, 0, 3, 0.0, 3.0 * 1.18},
        {"a class weaker home side draws", 30, 1, 1, 1, 0.9 * 1.06, 1.1 * 1.06},
        {"equal sides draw", 30, 30, 0, 0, 1.0, 1.0},
        {"goals above five add nothing", 1, 1, 9, 0, 2.0 * 1.30, 0.0},
        {"a class stronger home side loses", 1, 30, 1, 2, 0.1 * 1.06, 1.9 * 1.12},
    };
    for (const CASE& c : cases) {
        // New rankings for each case; the ranks are set afterwards because the constructor works
        // out its own.
        FIFA_RANKINGS r(start);
        r.entries[0].rank = static_cast<std::int16_t>(c.home_rank);
        r.entries[1].rank = static_cast<std::int16_t>(c.away_rank);
        r.rate_match(match(0, 1, c.gh, c.ga));
        // Truncated to whole thousandths: at most one below.
        EXPECT_NEAR(last_points(r, 0), c.home_points * 1000 - 0.5, 0.6) << c.what;
        // For 3540 expected, the window runs from 3538.9 to 3540.1, so the whole numbers 3539 and
        // 3540 pass and nothing else does.
        EXPECT_NEAR(last_points(r, 1), c.away_points * 1000 - 0.5, 0.6) << c.what;
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(RANKINGS, venue_competition_extra_time_and_small_nations_change_the_points)
{
    FIFA_RANKINGS r(start);
    for (auto& e : r.entries) e.rank = 30;
    FIXTURE f = match(0, 1, 1, 1, 0);
    // Stadium 0 leads through city 0 to nation 0, the home side's own. The 0.3 is added to the
    // goal factor before the competition factor applies: 1.5 x (1.06 + 0.3) = 2040, against 1590
    // for the hosts.
    f.stadium_id = 0;  // at home: the visitors get 0.3 more
    r.rate_match(f);
    EXPECT_NEAR(last_points(r, 0), 1.5 * 1.06 * 1000, 1.0);
    EXPECT_NEAR(last_points(r, 1), 1.5 * (1.06 + 0.3) * 1000, 1.0);
    const struct {
        std::int32_t comp;
        double factor;
    } factors[] = {{0, 1.5}, {1, 1.0}, {2, 1.25}, {3, 1.1}};
    for (const auto& k : factors) EXPECT_DOUBLE_EQ(FIFA_RANKINGS::competition_factor(k.comp), k.factor) << k.comp;
    // A league match is not rated.
    const std::size_t before = r.results[0].size();
    r.rate_match(match(0, 1, 1, 0, 4));
    EXPECT_EQ(r.results[0].size(), before);
    EXPECT_EQ(reports.error_count(), 1u);
    // Extra time decides: 1-1, then 2-1.
    f = match(0, 1, 1, 1);
    f.home_goals_extra = 2;
    f.away_goals_extra = 1;
    r.rate_match(f);
    EXPECT_NEAR(last_points(r, 0), 2.0 * 1.12 * 1000, 1.0);
    // A nation below 3500 (6 of 20): its opponent gets at least 2.5, it never more than 3.0.
    database_tables().nations[1].reputation = 6;
    // Reputation counts 500 a point, so 6 is 3000. Nation 0 loses to a side of its own class and
    // would get nothing; the floor lifts it to 2500.
    r.rate_match(match(0, 1, 0, 1));
    EXPECT_NEAR(last_points(r, 0), 2500, 1.0);
    EXPECT_NEAR(last_points(r, 1), 2.0 * 1.06 * 1000, 1.0);
    r.rate_match(match(1, 0, 5, 0, 0));  // 1.5 x 2.6 capped
    EXPECT_NEAR(last_points(r, 1), 3000, 1.0);
    // The floor comes after the competition factor: applied before it, 2.5 x 1.5 would give 3750.
    EXPECT_NEAR(last_points(r, 0), 2500, 1.0);
    // A side without a continent: nothing.
    const std::size_t four = r.results[4].size();
    r.rate_match(match(4, 0, 1, 0));
    EXPECT_EQ(r.results[4].size(), four);
}

TEST_F(RANKINGS, the_class_reads_the_nation_reputation_on_the_club_scale)
{
    FIFA_RANKINGS r(start);
    struct CASE {
        int reputation, rank, expected;
    };
    // 5 of 20 is below 3000, 6 below 3500, 11 below 6000.
    const CASE cases[] = {{5, 10, 3}, {5, 60, 2}, {6, 10, 2}, {11, 14, 2}, {12, 14, 1}, {12, 30, 2}, {16, 120, 4}};
    for (const CASE& c : cases) {
        // get_class reads the reputation from the table when called, so a change after
        // construction counts at once. At 500 a point 11 is 5500 and 12 is 6000, which is why rank
        // 14 gives class 2 for the first and class 1 for the second.
        database_tables().nations[0].reputation = static_cast<std::int16_t>(c.reputation);
        r.entries[0].rank = static_cast<std::int16_t>(c.rank);
        EXPECT_EQ(r.get_class(0), c.expected) << c.reputation << " " << c.rank;
    }
    // 7 of 20 (3500) is no small nation: a draw against it earns what any draw earns.
    for (auto& e : r.entries) e.rank = 30;
    // 7 x 500 is exactly 3500 and the limit is exclusive, so the floor of 2.5 does not apply.
    database_tables().nations[1].reputation = 7;
    r.rate_match(match(0, 1, 0, 0));
    EXPECT_EQ(last_points(r, 0), 1000);
    EXPECT_EQ(last_points(r, 1), 1000);
}

TEST_F(RANKINGS, matches_within_a_continent_take_its_weight)
{
    DATABASE_TABLES& t = database_tables();
    test_support::allocate_with_ids(t.continents, 2);
    t.nations[3].continent = 1;
    ASIA = 0;
    EUROPE = 1;
    FIFA_RANKINGS r(start);
    for (auto& e : r.entries) e.rank = 30;
    r.rate_match(match(0, 1, 0, 0));  // both in Asia; truncated to whole thousandths
    EXPECT_NEAR(last_points(r, 0), 850, 1);
    EXPECT_NEAR(last_points(r, 1), 850, 1);
    r.rate_match(match(0, 3, 0, 0));  // Asia against Europe
    EXPECT_EQ(last_points(r, 0), 1000);
    EXPECT_EQ(last_points(r, 3), 1000);
    // The weight is looked up at each rating: with ASIA at -1 the same pairing goes from 850 to
    // 1000 without new rankings being built.
    ASIA = -1;
    r.rate_match(match(0, 1, 0, 0));  // a continent without a weight of its own
    EXPECT_EQ(last_points(r, 1), 1000);
}

TEST_F(RANKINGS, the_ranking_is_recomputed_only_on_the_18th)
{
    FIFA_RANKINGS r(start);
    r.results[3].push_back({3000, 1, 2001});  // February 2001: gone on 18 March 2002
    r.results[3].push_back({2500, 2, 2001});
    r.entries[3].count = 2;
    for (const int day : {17, 19}) {
        r.monthly_update(DATE::DATE_from_dmy(static_cast<std::int16_t>(day), 2, 2002));
        EXPECT_EQ(r.results[3].size(), 2u) << day;
    }
    r.monthly_update(DATE::DATE_from_dmy(18, 2, 2002));
    // The period reaches back to the same month a year earlier: on 18 March 2002 the result of
    // March 2001 stays and that of February 2001 goes.
    ASSERT_EQ(r.results[3].size(), 1u);
    EXPECT_EQ(+r.results[3][0].points, 2500);
    EXPECT_EQ(r.last_update, DATE::DATE_from_dmy(18, 2, 2002));
}

TEST_F(RANKINGS, a_young_game_counts_the_old_score_for_eight_results)
{
    FIFA_RANKINGS r(start);
    FIFA_RANKING_ENTRY& e = r.entries[2];
    for (int k = 0; k < 6; ++k) e.year_scores[k] = 6000;
    r.results[2] = {{3000, 7, 2001}, {1000, 7, 2001}};
    r.compute_totals(DATE::DATE_from_dmy(1, 8, 2001));
    // (6000 + 4000) / 10 * 8 = 8000, then 8000 + 6000 x (5 + 4 + 3 + 2 + 1) / 6.
    EXPECT_EQ(+e.year_scores[0], 8000);
    EXPECT_FLOAT_EQ(e.value, 8.0f + 15.0f);
    // Nine results a year later: only its own count: (S8 + 8 S / 9) / 2.
    r.results[2].assign(9, RANKING_RESULT{900, 7, 2002});
    r.results[2][0].points = 1800;
    r.compute_totals(DATE::DATE_from_dmy(1, 8, 2002));
    // s8 is the sum of the best eight, s that of all nine: 8100 and 9000. The score is the mean of
    // s8 and eight average results: (8100 + 8000) / 2 = 8050, with no part of the old score left
    // in it.
    const std::int64_t s8 = 1800 + 7 * 900, s = s8 + 900;
    EXPECT_EQ(+e.year_scores[0], (s8 + 8 * s / 9) / 2);
}

TEST_F(RANKINGS, matches_are_counted_back_to_the_first_older_result)
{
    FIFA_RANKINGS r(start);
    // Sorted by points, not by date: the walk from the back stops at the first result before the period.
    r.results[0] = {{900, 3, 2002}, {800, 5, 2000}, {700, 1, 2002}, {600, 11, 2001}, {500, 8, 2003}};
    // From the back: 2003 lies after the period and is passed over, 11/2001 and 1/2002 count,
    // 5/2000 lies before it and ends the walk. The result of 3/2002 at the front is never reached,
    // hence 2 and not 3.
    EXPECT_EQ(r.count_matches(0, 0, 2001, 11, 2002), 2);
    EXPECT_EQ(r.count_matches(0, 0, 2000, 11, 2003), 5);
    EXPECT_EQ(r.count_matches(9, 0, 2000, 11, 2003), 0);
}

TEST_F(RANKINGS, the_ranking_file_round_trips_byte_for_byte)
{
    DATABASE_TABLES& t = database_tables();
    t.nations.count = 1;
    FIFA_RANKINGS r(start);
    r.entries[0].value = 2.0f;
    r.entries[0].rank = 3;
    r.entries[0].previous_rank = 5;
    for (int k = 0; k < 6; ++k) r.entries[0].year_scores[k] = k == 0 ? 0x01020304 : 0;
    r.results[0] = {{0x1234, 11, 2002}};
    r.last_update = DATE::DATE_from_dmy(18, 2, 2002);
    const DATE last = r.last_update;
    std::vector<std::uint8_t> expected = {
        0, 0, 0, 0,             // nation
        0, 0, 0, 0,             // the results' place (meaningless)
        1, 0, 1, 0,             // capacity and count
        0, 0, 0, 0x40,          // 2.0
        3, 0, 5, 0,             // rank, previous rank
        4, 3, 2, 1,             // this year's score
    };
    // Five more year scores of zero: the 24 bytes above and 5 x 4 more make the 44 of one entry.
    expected.resize(44, 0);
    const std::vector<std::uint8_t> tail = {1, 0, 0x34, 0x12, 11, 0xD2, 0x07, 6};
    expected.insert(expected.end(), tail.begin(), tail.end());
    const auto* d = reinterpret_cast<const std::uint8_t*>(&last);
    expected.insert(expected.end(), d, d + 8);
    EXPECT_EQ(expected[expected.size() - 6], 0xD2);  // the date's year
    ASSERT_EQ(r.to_bytes(), expected);
    FIFA_RANKINGS read(start);
    ASSERT_EQ(read.from_bytes(expected), 1);
    EXPECT_EQ(read.to_bytes(), expected);

    std::vector<std::vector<std::uint8_t>> damaged = {
        {expected.begin(), expected.end() - 1}, {}, expected, expected, expected};
    damaged[2].push_back(0);
    damaged[3][44] = 9;             // nine results that the file does not hold
    // 44 for the entry, 2 for the result count and 2 for the points lead to the month, which runs
    // from 0 to 11.
    damaged[4][44 + 2 + 2] = 12;    // month 12
    for (const auto& bytes : damaged) {
        reports.clear();
        FIFA_RANKINGS target(start);
        EXPECT_EQ(target.from_bytes(bytes), 0);
        EXPECT_EQ(reports.error_count(), 1u);
        EXPECT_EQ(target.results[0].size(), 0u);
    }
}

TEST_F(RANKINGS, the_national_teams_rate_full_internationals_only)
{
    // The tournament service accepts comp 3, which has a factor of 1.1, so it is this global that
    // keeps the last match below out of the ranking.
    _B__INTERNATIONAL = 3;
    NATIONAL_TEAMS teams(start);
    const PLAYED_MATCH nobody;
    teams.after_match(match(0, 1, 1, 0), nobody);     // two first sides: rated
    teams.after_match(match(0, 6, 1, 0), nobody);     // against a second side (an under-21 international): not rated
    teams.after_match(match(5, 6, 1, 0), nobody);     // two second sides: not rated
    teams.after_match(match(0, 1, 1, 0, 3), nobody);  // a 'B' international: not rated
    EXPECT_EQ(teams.get_rankings().results[0].size(), 1u);
    EXPECT_EQ(teams.get_rankings().results[1].size(), 1u);
    teams.daily_update(DATE::DATE_from_dmy(18, 7, 2001));
    EXPECT_EQ(teams.get_rankings().last_update, DATE::DATE_from_dmy(18, 7, 2001));
}

}  // namespace

