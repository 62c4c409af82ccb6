// The penalty shoot-out played tick by tick: who kicks first, the five rounds and sudden death (with its
// bound), a side that cannot catch up, the takers' order going round, and a human sheet's takers.
#include <cstdlib>
#include <algorithm>
#include <memory>

#include "code/database/records/database_tables.h"
#include "code/match/match_event_ids.h"
#include "code/match/match_events.h"
#include "code/tactics/preset_formations.h"
#include "code/tactics/tactics.h"
#include "tests/match/match_scene.h"

using namespace match_test;

// Drives the engine's shoot-out one step at a time and checks both its counters and the events it
// posts. The tests begin by putting a starting state into shootout_state; the first step then
// moves to the kicking state without a kick, and each later step plays one. The tests steer the
// kicks between steps through shootout_side, the takers' places and the goals, and read the final
// score from the fixture record.
class SHOOTOUT : public MATCH_SCENE {
protected:
    void SetUp() override
    {
        MATCH_SCENE::SetUp();
        engine->handler = &events;
        engine->quick_mode = 0;
    }
    // The recorder is a member of this class and is destroyed before the base part, so the engine
    // has to let go of it here, ahead of the base tear-down.
    void TearDown() override
    {
        engine->handler = nullptr;
        MATCH_SCENE::TearDown();
    }
    // Starts a shoot-out of the state's kind (1 played out, 4 quick).
    void start(int state)
    {
        engine->shootout_state = static_cast<std::uint8_t>(state);
        // A failed ASSERT here leaves only this helper; the calling test runs on.
        ASSERT_EQ(engine->step(1), step_played);
    }
    // Every place empty: each kick misses, and the test keeps the score.
    void no_takers()
    {
        for (auto& side : engine->shootout_takers) side.fill(-1);
    }
    // Counts over everything recorded since the test began, so a test with several shoot-outs has
    // to compare the count before and after a step.
    int posted(int id) const
    {
        int n = 0;
        for (const POSTED_EVENT& e : events.events()) n += e.id == id;
        return n;
    }
    MATCH_EVENT_RECORDER events;
};

TEST_F(SHOOTOUT, the_quick_kind_draws_the_first_side_and_the_played_kind_starts_with_the_away_side)
{
    struct CASE {
        int state;
        int kicking_state;
        // The upper bound stands before the lower one: {4, 5, 35, 5} asks for 5 to 35 away starts
        // in 40 seeds, so both sides must come first at times, while 40 and 40 asks for the away
        // side every time.
        int away_first_at_most;
        int away_first_at_least;
    };
    for (const CASE c : {CASE{4, 5, 35, 5}, CASE{1, 2, 40, 40}}) {
        int away_first = 0;
        for (std::int32_t seed = 1; seed <= 40; ++seed) {
            seed_random_numbers(seed);
            engine->shootout_state = static_cast<std::uint8_t>(c.state);
            engine->step(1);
            EXPECT_EQ(engine->shootout_state, c.kicking_state);
            EXPECT_EQ(engine->shootout_left[0], 5);
            EXPECT_EQ(engine->shootout_left[1], 5);
            away_first += engine->shootout_side == 1;
        }
        EXPECT_LE(away_first, c.away_first_at_most) << c.state;
        EXPECT_GE(away_first, c.away_first_at_least) << c.state;
    }
}

TEST_F(SHOOTOUT, a_side_that_cannot_catch_up_ends_it_and_the_score_goes_to_the_fixture)
{
    start(4);
    no_takers();
    // The quick kind draws the first side, so it is fixed here to make the kick counts below
    // exact.
    engine->shootout_side = 0;
    int result = step_played;
    for (int tick = 0; tick < 20 && result == step_played; ++tick) {
        // The home side scores every kick, the away side misses every one.
        if (engine->shootout_state == 5 && engine->shootout_side == 0) ++engine->team_stats[0].shootout_goals;
        result = engine->step(1);
    }
    EXPECT_EQ(result, step_over);
    EXPECT_EQ(engine->shootout_taken[0], 3);
    EXPECT_EQ(engine->shootout_taken[1], 3);
    EXPECT_EQ(fixture.shootout[0], 3);
    EXPECT_EQ(fixture.shootout[1], 0);
    ASSERT_EQ(posted(match_event::shootout_won), 1);
    for (const POSTED_EVENT& e : events.events()) {
        if (e.id == match_event::shootout_won) {
            EXPECT_EQ(e.side, 0);
        }
    }
    // Once over, a further step reports the same result again.
    EXPECT_EQ(engine->step(1), step_over);
}

TEST_F(SHOOTOUT, level_after_five_each_it_goes_one_kick_at_a_time_without_the_pressure_events)
{
    int sudden = 0;
    int pressure = 0;
    for (std::int32_t seed = 1; seed <= 150; ++seed) {
        seed_random_numbers(seed);
        // The same engine plays all 150 shoot-outs, so the goals and the finished mark of the last
        // one must be cleared before the next start.
        engine->team_stats[0].shootout_goals = engine->team_stats[1].shootout_goals = 0;
        engine->finished = 0;
        start(seed % 2 ? 4 : 1);
        int result = step_played;
        for (int tick = 0; tick < 200 && result == step_played; ++tick) {
            // Read before the step, since the step may itself bring sudden death on; only a kick
            // that began in it must post no pressure event.
            const bool in_sudden_death = engine->sudden_death;
            const int before = posted(match_event::shootout_kick_to_stay_in) + posted(match_event::shootout_kick_to_win);
            result = engine->step(1);
            const int now = posted(match_event::shootout_kick_to_stay_in) + posted(match_event::shootout_kick_to_win);
            if (in_sudden_death) {
                EXPECT_EQ(now, before) << seed;
            }
            pressure += now - before;
            EXPECT_LE(std::abs(engine->shootout_taken[0] - engine->shootout_taken[1]), 1) << seed;
        }
        ASSERT_EQ(result, step_over) << seed;
        EXPECT_NE(fixture.shootout[0], fixture.shootout[1]) << seed;
        // Sudden death ends only after an equal number of kicks.
        if (engine->shootout_taken[0] > 5 || engine->shootout_taken[1] > 5) {
            ++sudden;
            EXPECT_EQ(engine->shootout_taken[0], engine->shootout_taken[1]) << seed;
        }
    }
    // Without these two the checks above could pass with no seed ever reaching sudden death or a
    // pressure event.
    EXPECT_GT(sudden, 0);
    EXPECT_GT(pressure, 0);
}

TEST_F(SHOOTOUT, sudden_death_is_bounded_and_still_has_a_winner)
{
    start(4);
    no_takers();
    int result = step_played;
    int ticks = 0;
    for (; ticks < 200 && result == step_played; ++ticks) result = engine->step(1);
    EXPECT_EQ(result, step_over);
    EXPECT_EQ(engine->shootout_taken[0], ZEV_MATCH_ENGINE::shootout_kick_bound);
    EXPECT_EQ(engine->shootout_taken[1], ZEV_MATCH_ENGINE::shootout_kick_bound);
    // No kick goes in, yet the fixture holds one goal in all: at the bound one side is given the
    // win by a single goal.
    EXPECT_EQ(fixture.shootout[0] + fixture.shootout[1], 1);
}

TEST_F(SHOOTOUT, the_eleventh_kick_and_later_go_round_the_takers_again)
{
    start(4);
    for (const int taken : {11, 12, 23}) {
        // Read afresh in each pass, as the turn may have gone to the other side after the last
        // kick.
        const int F = engine->shootout_side;
        engine->shootout_taken[F] = static_cast<std::int8_t>(taken);
        // Five kicks left keeps the side with kicks to take in spite of the large count set above.
        engine->shootout_left[F] = 5;
        engine->shootout_kicked.fill(0);
        // The place is the number of kicks taken modulo 11: 11 gives place 0, 12 and 23 both give
        // place 1.
        const int slot = engine->shootout_takers[F][taken % 11];
        ASSERT_GE(slot, 0);
        engine->step(1);
        EXPECT_EQ(engine->shootout_kicked[F * squad_size + slot], 1) << taken;
        // The marks were cleared before the step, so a count of one shows that nobody else of
        // either side was marked.
        EXPECT_EQ(std::count(engine->shootout_kicked.begin(), engine->shootout_kicked.end(), 1), 1) << taken;
    }
}

TEST_F(SHOOTOUT, a_sheet_naming_an_empty_place_or_a_sent_off_player_is_filled_by_the_takers_choice)
{
    test_support::TEMP_FOLDER presets;
    ASSERT_EQ(write_preset_files(presets.path().c_str()), preset_file_count);
    ::setenv("ZEV_TACTICS", presets.path().c_str(), 1);
    auto store = std::make_unique<TACTICS>();
    set_tactics(store.get());
    give_side_a_human_manager(0);
    ASSERT_TRUE(engine->is_human_controlled(0));
    // The sheet names slot 3 first, then nobody, then a player sent off, then slot 5, then nobody.
    MATCH_PLAYER& sent_off = at(0, 7);
    engine->remove_from_play(sent_off, -1);
    sent_off.set_formation_slot(slot_sent_off);
    const int sheet[4] = {3, -1, 7, 5};
    for (int n = 0; n < 11; ++n) store->set_penalty_taker(engine->managers[0].club, n, n < 4 ? sheet[n] : -1, 0);
    engine->choose_shootout_takers();
    const auto& takers = engine->shootout_takers[0];
    ASSERT_EQ(store->get_penalty_taker(engine->managers[0].club, 0, 0), 3);
    EXPECT_EQ(takers[0], 3);
    // A named player keeps his own place on the sheet: slot 5 stays fourth and does not move up
    // into the gaps before him.
    EXPECT_EQ(takers[3], 5);
    // The takers are not required to differ: with a player sent off, at most ten are left for
    // eleven places.
    for (int n = 0; n < 11; ++n) {
        ASSERT_GE(takers[n], 0) << n;
        ASSERT_LT(takers[n], squad_size) << n;
        EXPECT_TRUE(at(0, takers[n]).on_pitch()) << n;
        EXPECT_NE(takers[n], 7) << n;
    }
    // The global pointer is cleared before the store it points to is destroyed.
    set_tactics(nullptr);
    store.reset();
    ::unsetenv("ZEV_TACTICS");
}

TEST_F(SHOOTOUT, a_side_with_nobody_left_to_take_a_kick_keeps_its_places_empty_and_misses)
{
    leave_only(1, -99);
    engine->choose_shootout_takers();
    for (const std::int8_t slot : engine->shootout_takers[1]) EXPECT_EQ(slot, -1);
    for (const std::int8_t slot : engine->shootout_takers[0]) EXPECT_GE(slot, 0);
    start(4);
    // Set after the start, which draws the first side, so that the one step below is the empty
    // side's kick: taken goes from 0 to 1 and left from 5 to 4.
    engine->shootout_side = 1;
    engine->step(1);
    EXPECT_EQ(engine->shootout_taken[1], 1);
    EXPECT_EQ(engine->shootout_left[1], 4);
    EXPECT_EQ(engine->team_stats[1].shootout_goals, 0);
}
