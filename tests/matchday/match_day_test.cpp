/*
 * Builds a MATCH_DAY from fixtures put in the test world's calendar, plays it, and checks what it
 * leaves behind in three places: the log of processing calls kept for each home club, the
 * calendar's own fixture records, and the match statistics store. The constructor gathers the
 * matches and marks the postponed ones, so today's date, the fixtures, the weather results and the
 * human manager are set up before it runs. A separate test checks the ranking of period ends
 * without any world.
 */
#include "code/matchday/match_day.h"

#include <algorithm>
#include <optional>

#include "code/services/managers.h"
#include "tests/matchday/matchday_world.h"

using namespace matchday_test;

namespace {

// The log of a match played to its end is compared with this whole list, so a step left out,
// repeated or moved fails the test as surely as a wrong name.
const std::vector<std::string> full_order = {"comp", "contracts", "discipline", "national_teams", "injuries", "reserves",
                                             "player_stats", "transfers", "club_records", "staff_records", "awards",
                                             "managers", "finances", "scouting"};

// Reads the club's fixtures back from the calendar over days 0 to 364 of 2001. Records are copied
// out of the list's nodes, so the result does not depend on the local list. A match that was dated
// again shows up as two records.
std::vector<FIXTURE> club_fixtures(std::int32_t club)
{
    BLOB_LIST list;
    fixture_manager->get_fixtures(0, 2001, 364, 2001, club, &list);
    std::vector<FIXTURE> out;
    for (BLOB_NODE* node = list.head; node; node = node->next) out.push_back(*static_cast<const FIXTURE*>(node->item()));
    return out;
}

}  // namespace

// Club 0 is run by a human manager at work.
class CLUB_ZERO_HUMAN : public MANAGER_SERVICES {
public:
    // Only the club decides: the person passed in is ignored, so the answer for club 0 is yes
    // whoever is asked about.
    bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override { return club.id == 0; }
};

class MATCH_DAY_PLAY : public MATCHDAY_WORLD {
protected:
    // The first human manager at work at club 0, on the day given (the game's today).
    void seat_human_at_club_zero(int day)
    {
        // Staff record and service are both set, and the tests call this before constructing their
        // MATCH_DAY.
        STAFF& human = database_tables().staff[first_human];
        human.kind = 1;
        human.club = 0;
        humans_.emplace(&club_zero_human_);
        game_state().today = day_date(day);
    }

private:
    // Declared before humans_, which is given its address: members are destroyed in reverse order,
    // so the scoped registration ends while this object still exists.
    CLUB_ZERO_HUMAN club_zero_human_;
    std::optional<SCOPED_SERVICE<MANAGER_SERVICES>> humans_;
};

TEST_F(MATCH_DAY_PLAY, a_part_of_the_day_plays_and_processes_every_match_once_and_never_a_postponed_one)
{
    const int day = 100;
    game_state().today = day_date(day);
    add(league(0, 0, 1, day));
    add(league(0, 2, 3, day));
    add(league(1, 4, 5, day));
    add(league(1, 6, 7, day));
    add(league(3, 8, 9, day));
    add(league(3, 10, 11, day));
    add(league(4, 12, 13, day));
    // Keyed by home club, so this postpones the match between clubs 4 and 5.
    weather_->results = {{4, check_postponed | check_weather}};
    MATCH_DAY match_day(day_date(day), 1);
    set_current_match_day(&match_day);
    ASSERT_EQ(match_day.matches().size(), 7u);
    ASSERT_EQ(match_day.regions().size(), 2u);  // England and Scotland
    const auto postponed = std::count_if(match_day.matches().begin(), match_day.matches().end(),
                                         [](const MATCH_DAY_MATCH& m) { return m.postponed(); });
    EXPECT_EQ(postponed, 1);
    // The competitions of a region follow one another in id order.
    EXPECT_EQ(match_day.comps().size(), 4u);
    // last_match is inclusive: a competition ending at match 1 must be followed by one starting at
    // match 2, with no gap or overlap. The loop starts at 1 because each entry is compared with
    // the one before.
    for (std::size_t c = 1; c < match_day.comps().size(); ++c)
        EXPECT_EQ(match_day.comps()[c].first_match, match_day.comps()[c - 1].last_match + 1);

    EXPECT_EQ(match_day.play(), 1);
    EXPECT_EQ(match_day.finished_count(), 6);
    for (std::int32_t home : {0, 2, 6, 8, 10, 12}) EXPECT_EQ(log.of(home), full_order) << home;
    EXPECT_TRUE(log.of(4).empty());
    // Every played fixture is the calendar's record now, with its score and its statistics slot.
    for (std::int32_t home : {0, 2, 6, 8, 10, 12}) {
        const std::vector<FIXTURE> fixtures = club_fixtures(home);
        ASSERT_EQ(fixtures.size(), 1u);
        // The unary plus hands the macro a promoted copy of the value instead of the record's
        // field itself.
        EXPECT_LT(+fixtures[0].home_goals, 200);
        EXPECT_GE(+fixtures[0].spare_id, 0);
        // home + 1 is the away club because every fixture above pairs an even home club with the
        // next number.
        EXPECT_EQ(get_match_stats()->slot_matches(fixtures[0].spare_id, home, home + 1, day, 2001), 1);
    }
    // The postponed fixture is marked in place and played on another date.
    const std::vector<FIXTURE> moved = club_fixtures(4);
    ASSERT_EQ(moved.size(), 2u);
    // The two records are told apart by day and score mark, so the order in which the calendar
    // lists them does not matter.
    const bool marked = std::any_of(moved.begin(), moved.end(), [&](const FIXTURE& f) { return f.day == day && f.home_goals == postponed_goals; });
    const bool again = std::any_of(moved.begin(), moved.end(), [&](const FIXTURE& f) { return f.day != day && f.home_goals == unplayed_goals; });
    EXPECT_TRUE(marked);
    EXPECT_TRUE(again);
    // Playing again finds nothing left to play or process.
    log.calls.clear();
    // The log was emptied first, so a single step processed a second time would show up here.
    EXPECT_EQ(match_day.play(), 1);
    EXPECT_TRUE(log.calls.empty());
    // match_day is a local variable, so the global pointer to it is cleared before it goes out of
    // scope.
    set_current_match_day(nullptr);
}

TEST_F(MATCH_DAY_PLAY, an_abandoned_match_is_dated_again_with_empty_scores_and_its_competition_never_sees_it)
{
    const int day = 120;
    game_state().today = day_date(day);
    add(league(0, 0, 1, day));
    add(league(0, 2, 3, day));
    MATCH_DAY match_day(day_date(day), 1);
    ASSERT_EQ(match_day.matches().size(), 2u);
    // The first match ends abandoned, as the engine leaves it.
    MATCH_DAY_MATCH& abandoned = match_day.matches()[0];
    ASSERT_EQ(std::int32_t{abandoned.copy.home_id}, 0);
    // The outcome is written by hand into the match's copy before play(), together with a flag and
    // a statistics slot that the newly dated fixture must not inherit.
    abandoned.copy.home_goals = abandoned.copy.away_goals = abandoned_goals;
    abandoned.copy.fixture_flags |= 0x20;
    abandoned.copy.spare_id = 3;
    abandoned.block = std::make_unique<MATCH_STATS_BLOCK>(make_stats_block());
    abandoned.recorded = 1;
    EXPECT_EQ(match_day.play(), 1);
    // Just three of the fourteen steps run, in the same relative order as in full_order; "comp" is
    // not among them.
    EXPECT_EQ(log.of(0), (std::vector<std::string>{"contracts", "discipline", "injuries"}));
    EXPECT_EQ(log.of(2), full_order);
    const std::vector<FIXTURE> fixtures = club_fixtures(0);
    ASSERT_EQ(fixtures.size(), 2u);
    for (const FIXTURE& f : fixtures) {
        if (f.day == day) {
            EXPECT_EQ(+f.home_goals, abandoned_goals);
        } else {
            EXPECT_EQ(+f.home_goals, unplayed_goals);
            EXPECT_EQ(+f.home_goals_half, unplayed_goals);
            EXPECT_EQ(+f.home_shootout, unplayed_goals);
            // The 0x20 set on the abandoned copy must be gone from the new date's record, and so
            // must slot 3, which reads -1 again.
            EXPECT_EQ(f.fixture_flags & 0x30, 0);
            EXPECT_EQ(+f.spare_id, -1);
        }
    }
}

TEST_F(MATCH_DAY_PLAY, a_day_whose_fixtures_are_all_postponed_plays_and_processes_nothing)
{
    const int day = 130;
    game_state().today = day_date(day);
    add(league(0, 0, 1, day));
    add(league(0, 2, 3, day));
    // The two matches get different result codes, and both must count as postponed.
    weather_->results = {{0, 9}, {2, 5}};
    MATCH_DAY match_day(day_date(day), 1);
    ASSERT_EQ(match_day.matches().size(), 2u);
    for (const MATCH_DAY_MATCH& m : match_day.matches()) EXPECT_TRUE(m.postponed());
    match_day.play();
    EXPECT_EQ(match_day.finished_count(), 0);
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(MATCH_DAY_PLAY, a_bad_part_of_the_day_leaves_the_day_empty_after_a_report)
{
    MATCH_DAY match_day(day_date(10), 3);
    EXPECT_TRUE(match_day.matches().empty());
    EXPECT_EQ(reports.error_count(), 1u);
    // A null club on an empty day answers 0 and adds a second report to the one the constructor
    // made.
    EXPECT_EQ(match_day.is_club_playing(nullptr, 0), 0);
    EXPECT_EQ(reports.error_count(), 2u);
}

TEST_F(MATCH_DAY_PLAY, is_club_playing_sees_the_played_matches_and_not_the_postponed_ones)
{
    const int day = 140;
    game_state().today = day_date(day);
    add(league(0, 0, 1, day));
    add(league(1, 4, 5, day));
    weather_->results = {{4, 5}};
    MATCH_DAY match_day(day_date(day), 1);
    DATABASE_TABLES& db = database_tables();
    // Asked before play(), so a match still to be played counts already. Club 1 is an away side,
    // club 5 is in the postponed match, and club 9 has no match at all.
    EXPECT_EQ(match_day.is_club_playing(db.clubs.get(1), 0), 1);
    EXPECT_EQ(match_day.is_club_playing(db.clubs.get(1), 1), 0);
    EXPECT_EQ(match_day.is_club_playing(db.clubs.get(5), 0), 0);
    EXPECT_EQ(match_day.is_club_playing(db.clubs.get(9), 0), 0);
}

TEST_F(MATCH_DAY_PLAY, the_human_clubs_match_and_his_divisions_are_played_tick_by_tick_and_the_rest_quick)
{
    const int day = 150;
    seat_human_at_club_zero(day);
    add(league(0, 0, 1, day));
    add(league(0, 2, 3, day));
    add(league(1, 4, 5, day));
    MATCH_DAY match_day(day_date(day), 1);
    set_current_match_day(&match_day);
    ASSERT_EQ(match_day.matches().size(), 3u);
    EXPECT_EQ(match_day.play(), 1);
    // Each match played to its end without a report, each processed once.
    EXPECT_EQ(match_day.finished_count(), 3);
    EXPECT_EQ(reports.error_count(), 0u);
    for (const MATCH_DAY_MATCH& m : match_day.matches()) {
        const std::int32_t home = m.copy.home_id;
        // Mode 0 is tick by tick, 1 is quick. Home club 2 gets 0 as well, since its match is in
        // the same division as club 0's; only the match of club 4, in another division, is quick.
        EXPECT_EQ(+m.mode, home == 4 ? 1 : 0) << "home club " << home;
        EXPECT_EQ(log.of(home), full_order) << "home club " << home;
        const std::vector<FIXTURE> fixtures = club_fixtures(home);
        ASSERT_EQ(fixtures.size(), 1u);
        EXPECT_LT(+fixtures[0].home_goals, 200) << "home club " << home;
    }
    set_current_match_day(nullptr);
}

// The match details screen opened from a played match's result shows where the ball was and the restarts:
// the block stored in the match's statistics slot carries the ball-in-play and third times (the action
// zones) and the throw-ins, and the store's slot is the fixture's.
TEST_F(MATCH_DAY_PLAY, a_played_matchs_stored_block_carries_its_zones_and_restarts)
{
    const int day = 150;
    seat_human_at_club_zero(day);
    add(league(0, 0, 1, day));
    MATCH_DAY match_day(day_date(day), 1);
    set_current_match_day(&match_day);
    ASSERT_EQ(match_day.matches().size(), 1u);
    EXPECT_EQ(match_day.play(), 1);
    ASSERT_EQ(+match_day.matches()[0].mode, 0);  // played tick by tick
    const std::vector<FIXTURE> fixtures = club_fixtures(0);
    ASSERT_EQ(fixtures.size(), 1u);
    MATCH_STATS_BLOCK b = make_stats_block();
    // The slot number comes from the calendar's record, not from the match day, so this also
    // proves that the two agree; the home id read back confirms it.
    ASSERT_EQ(get_match_stats()->read_slot(fixtures[0].spare_id, &b), 1);
    EXPECT_EQ(+b.home_id, 0);
    EXPECT_EQ(b.quick_play, 0);
    EXPECT_GT(+b.in_play_time[0], 0);
    EXPECT_GT(+b.in_play_time[1], 0);
    // Index 3 holds the total of the three entries before it.
    EXPECT_EQ(+b.in_play_time[3], b.in_play_time[0] + b.in_play_time[1] + b.in_play_time[2]);
    // An unwatched match counts a third's time only while a side has the ball there.
    const int thirds = b.first_third_time[3] + b.middle_third_time[3] + b.last_third_time[3];
    EXPECT_GT(thirds, 0);
    EXPECT_LE(thirds, +b.in_play_time[3]);
    EXPECT_GT(b.teams[0].throw_ins + b.teams[1].throw_ins, 0);
    EXPECT_EQ(reports.error_count(), 0u);
    set_current_match_day(nullptr);
}

TEST(MATCH_DAY_RANKS, period_ends_rank_in_the_order_a_match_passes_them)
{
    // Rank follows the position in this list, not the size of the number: 0 and 1 stand after 990
    // and 1320. Each end takes two ranks, the odd one when the second argument is 1, so 990 at
    // position 1 gives 3 and 2.
    const int ends[] = {495, 990, 0, 1155, 1320, 1};
    for (int n = 0; n < 6; ++n) {
        EXPECT_EQ(get_period_rank(ends[n], 1), 2 * n + 1);
        EXPECT_EQ(get_period_rank(ends[n], 0), 2 * n);
    }
    // Created after the loop, so the one error counted comes from 500, which is not a period end
    // and gets -1.
    test_support::RECORDING_REPORTS reports;
    EXPECT_EQ(get_period_rank(500, 1), -1);
    EXPECT_EQ(reports.error_count(), 1u);
}
