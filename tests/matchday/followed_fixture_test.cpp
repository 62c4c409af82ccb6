// Followed fixtures and commentary speeds in the match day, fixture ids, and the referee's mark.
#include <algorithm>
#include <map>
#include <set>

#include "code/matchday/fixture_ids.h"
#include "code/matchday/match_day.h"
#include "code/services/match_watchers.h"
#include "code/services/managers.h"
#include "tests/matchday/matchday_world.h"

using namespace matchday_test;

namespace {

// Club id -> the human manager (person id) who runs it.
class CLUB_MANAGERS : public MANAGER_SERVICES {
public:
    bool is_human_managed_club(const CLUB& club, int, int, const STAFF* person, int) const override
    {
        const auto it = runs.find(std::int32_t{club.id});
        if (it == runs.end()) return false;
        return !person || std::int32_t{person->id} == it->second;
    }
    std::map<std::int32_t, std::int32_t> runs;
};

class WATCHERS : public MATCH_WATCHER_SERVICES {
public:
    bool is_followed_fixture(std::int32_t fixture, const STAFF& person) const override
    {
        const auto it = follows.find(std::int32_t{person.id});
        return it != follows.end() && it->second == fixture;
    }
    bool any_follows_fixture(std::int32_t fixture) const override
    {
        return std::any_of(follows.begin(), follows.end(), [&](const auto& f) { return f.second == fixture; });
    }
    void drop_invalid_followed_fixtures() const override { ++drops; }
    std::int16_t get_commentary_speed(const STAFF& person) const override { return speeds.at(std::int32_t{person.id}); }
    void set_commentary_speed(std::int16_t speed, const STAFF& person) const override { speeds[std::int32_t{person.id}] = speed; }
    void end_holiday(const STAFF& person) const override { on_holiday.erase(std::int32_t{person.id}); }

    std::map<std::int32_t, std::int32_t> follows;
    mutable std::map<std::int32_t, std::int16_t> speeds;
    mutable std::set<std::int32_t> on_holiday;
    mutable int drops = 0;
};

// What the watched phase saw of each watched match: home club -> (watchers, commentary speed).
std::map<std::int32_t, std::pair<int, int>> seen_watches;

void record_watches(MATCH_DAY& day)
{
    for (std::size_t i = 0; i < day.matches().size(); ++i) {
        MATCH_DAY_MATCH& m = day.matches()[i];
        if (!m.watch) continue;
        seen_watches[std::int32_t{m.copy.home_id}] = {m.watch->watching_count, m.watch->commentary_speed};
        day.start_watched_match(static_cast<int>(i));
    }
}

}  // namespace

class FOLLOWED_FIXTURES : public MATCHDAY_WORLD {
protected:
    void SetUp() override
    {
        MATCHDAY_WORLD::SetUp();
        for (std::int32_t k = 0; k < 6; ++k) database_tables().staff[first_human + k].kind = 1;
        install_service<FIXTURE_SERVICES>(&ids);
        install_service<MANAGER_SERVICES>(&managers);
        install_service<MATCH_WATCHER_SERVICES>(&watchers);
        seen_watches.clear();
        match_day_settings().watch_screens = true;  // a pass with the human managers' screens
        match_day_settings().run_watched_phase = &record_watches;
    }
    FIXTURE_IDS ids;
    CLUB_MANAGERS managers;
    WATCHERS watchers;
};

TEST_F(FOLLOWED_FIXTURES, an_id_names_the_match_through_its_referee_and_score_and_survives_a_saved_record)
{
    const int day = 100;
    add(league(0, 0, 1, day));
    add(league(0, 2, 3, day));
    const std::int32_t first = ids.id_of(league(0, 0, 1, day));
    const std::int32_t second = ids.id_of(league(0, 2, 3, day));
    EXPECT_NE(first, second);
    EXPECT_EQ(ids.id_of(league(0, 0, 1, day)), first);
    EXPECT_EQ(ids.find_id(league(0, 1, 0, day)), -1);  // the return match is another match
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_TRUE(ids.is_unplayed(first));
    const FIXTURE_SIDES sides = ids.get_sides(second);
    EXPECT_EQ(sides.home, 2);
    EXPECT_EQ(sides.away, 3);
    EXPECT_EQ(ids.same_time_fixtures(first), std::vector<std::int32_t>{second});

    // The calendar's record gains a referee and a score: the id still finds it, now played.
    FIXTURE* stored = ids.stored_fixture(first);
    ASSERT_NE(stored, nullptr);
    stored->referee = 7;
    stored->home_goals = 2;
    stored->away_goals = 0;
    EXPECT_EQ(ids.stored_fixture(first), stored);
    EXPECT_FALSE(ids.is_unplayed(first));
    std::uint8_t record[fixture_record_size];
    ASSERT_TRUE(ids.get_fixture_record(first, record));
    EXPECT_EQ(std::int32_t{decode_fixture(record).referee}, 7);
    // A load turns the saved record back into the same id; a new game's table starts empty.
    EXPECT_EQ(ids.known_fixture_id(record), first);
    EXPECT_EQ(ids.find_fixture(record), first);
    ids.reset();
    EXPECT_EQ(ids.known_fixture_id(record), -1);
    EXPECT_EQ(ids.find_fixture(record), 0);
    // Unknown ids, and ids of matches the calendar does not hold, answer nothing.
    for (std::int32_t bad : {-1, 5}) {
        EXPECT_FALSE(ids.get_fixture_record(bad, record)) << bad;
        EXPECT_FALSE(ids.is_unplayed(bad)) << bad;
        EXPECT_EQ(ids.get_sides(bad).home, -1) << bad;
    }
    EXPECT_EQ(ids.stored_fixture(ids.id_of(league(0, 4, 5, day))), nullptr);
}

TEST_F(FOLLOWED_FIXTURES, a_followed_match_is_a_human_match_watched_by_its_follower_back_from_holiday)
{
    const int day = 110;
    game_state().today = day_date(day);
    add(league(0, 0, 1, day));
    add(league(0, 2, 3, day));
    add(league(1, 4, 5, day));
    const std::int32_t follower = first_human + 1;
    watchers.follows[follower] = ids.id_of(league(0, 2, 3, day));
    watchers.speeds[follower] = commentary_fast;
    watchers.on_holiday.insert(follower);
    MATCH_DAY match_day(day_date(day), 1);
    EXPECT_GE(watchers.drops, 1);  // followed fixtures are checked before the marking
    ASSERT_EQ(match_day.matches().size(), 3u);
    for (const MATCH_DAY_MATCH& m : match_day.matches())
        EXPECT_EQ(m.human, std::int32_t{m.copy.home_id} == 2 ? 1 : 0) << m.copy.home_id;
    EXPECT_EQ(match_day.human_comps(), 1);
    EXPECT_EQ(match_day.any_interest(), 1);

    ASSERT_EQ(match_day.play(), 1);
    ASSERT_EQ(seen_watches.count(2), 1u);
    EXPECT_EQ(seen_watches[2], std::make_pair(1, int{commentary_fast}));
    EXPECT_EQ(watchers.on_holiday.count(follower), 0u);
    EXPECT_EQ(seen_watches.size(), 1u);
    // Every match was played and handed on once, the followed one too.
    EXPECT_EQ(match_day.finished_count(), 3);
    for (std::int32_t home : {0, 2, 4}) EXPECT_EQ(log.of(home).size(), 14u) << home;
}

TEST_F(FOLLOWED_FIXTURES, the_slowest_club_managers_speed_wins_even_over_a_slower_follower)
{
    const int day = 120;
    game_state().today = day_date(day);
    add(league(0, 0, 1, day));
    add(league(0, 2, 3, day));
    // Match 0-1: both clubs are run by humans (90 and 125) and a third follows it at 150.
    const std::int32_t home_manager = first_human, away_manager = first_human + 2, follower = first_human + 3;
    managers.runs = {{0, home_manager}, {1, away_manager}};
    watchers.speeds = {{home_manager, commentary_medium}, {away_manager, commentary_slow}, {follower, commentary_very_slow}};
    watchers.follows[follower] = ids.id_of(league(0, 0, 1, day));
    // Match 2-3: only followers, at 55 and 20: the slower follower's speed.
    const std::int32_t quick = first_human + 4, quicker = first_human + 5;
    watchers.speeds[quick] = commentary_fast;
    watchers.speeds[quicker] = commentary_very_fast;
    watchers.follows[quick] = watchers.follows[quicker] = ids.id_of(league(0, 2, 3, day));
    MATCH_DAY match_day(day_date(day), 1);
    ASSERT_EQ(match_day.play(), 1);
    // Each watcher sits at player slot 0 in this world, so each match counts one watching slot.
    EXPECT_EQ(seen_watches[0].second, commentary_slow);
    EXPECT_EQ(seen_watches[2].second, commentary_fast);
    for (std::int32_t person : {home_manager, away_manager, follower}) EXPECT_EQ(watchers.speeds[person], commentary_slow) << person;
    for (std::int32_t person : {quick, quicker}) EXPECT_EQ(watchers.speeds[person], commentary_fast) << person;
}

TEST_F(FOLLOWED_FIXTURES, nobody_follows_a_match_whose_id_was_never_given)
{
    const int day = 130;
    game_state().today = day_date(day);
    add(league(0, 0, 1, day));
    watchers.follows[first_human] = 99;
    MATCH_DAY match_day(day_date(day), 1);
    ASSERT_EQ(match_day.matches().size(), 1u);
    EXPECT_EQ(match_day.matches()[0].human, 0);
    EXPECT_EQ(day_fixture_id(match_day.matches()[0]), -1);
}
