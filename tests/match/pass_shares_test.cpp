// The shares of 100,000 seeded passes between two sides of the default world: each holder picks his receiver
// freely and passes; the receiver runs onto a ball played into space and controls it. Completion by kind,
// and the shares stopped on the way, given offside and misdirected: the figures later tuning starts from.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <vector>

#include "base/random.h"
#include "code/match/match_engine.h"
#include "code/match/match_events.h"
#include "code/matchday/matchday_common.h"
#include "code/services/fixtures.h"
#include "tests/match/default_world_sides.h"

namespace {

// Plays seeded passes one at a time between two clubs of the largest league and counts how each
// ends. Every round clears the leftovers of the last pass, sets both sides out for a drawn ball
// cell, gives the ball to a nearby player and lets the engine pick a receiver and play the pass.
// The engine's state and newly recorded events then decide the outcome, counted under the pass
// kind. The totals are summed from those counts after the loop, printed, and checked to add up.
class PASS_SHARES : public match_test::DEFAULT_WORLD_SIDES {
protected:
    // The seed is set after the base set-up, so draws made there cannot shift the sequence the
    // passes use.
    void SetUp() override
    {
        DEFAULT_WORLD_SIDES::SetUp();
        seed_random_numbers(13);
    }
    void TearDown() override
    {
        reset_match_day_settings();
        DEFAULT_WORLD_SIDES::TearDown();
    }
};

// Completed, lost, stopped, offside and out exclude one another and add up to passes.
struct SHARES {
    long passes = 0;
    long completed = 0;
    long stopped = 0;     // blocked at the start or stopped on the way
    long offside = 0;
    // Counted on top of the outcome: a misdirected pass may still be completed, lost or out.
    long misdirected = 0;
    long out = 0;
    long lost = 0;        // reached him, but his control lost it to a challenge
};

TEST_F(PASS_SHARES, of_100000_passes_between_two_sides_of_the_default_world)
{
    DATABASE_TABLES& db = database_tables();
    std::vector<CLUB*> clubs;
    const std::int32_t league = largest_league(clubs);
    ASSERT_GE(league, 2);
    MATCH_FIXTURE fixture;
    fixture.home = clubs[0];
    fixture.away = clubs[1];
    fixture.comp_id = league;
    fixture.comp = db.comps.get(league);
    auto engine = std::make_unique<ZEV_MATCH_ENGINE>();

    std::map<int, SHARES> by_kind;
    SHARES all;
    constexpr int passes = 100000;
    int searches = 0;
    int made = 0;
    while (made < passes && searches < 4 * passes) {
        // A new match starts every 400 searches. The end of the loop also moves the counter on to
        // a multiple of 400 when a player is sent off or hurt, for example from 437 to 800, which
        // brings the next round in here.
        if (searches % 400 == 0) {
            engine = std::make_unique<ZEV_MATCH_ENGINE>();
            ASSERT_TRUE(engine->setup(&fixture, 0, nullptr, 0));
            ASSERT_EQ(engine->quick_mode, 0);
            engine->clock = 40 * ticks_per_minute;
        }
        ++searches;
        // Taken anew each round, since a reference to a replaced engine would dangle.
        ZEV_MATCH_ENGINE& e = *engine;
        // The restart kind and the delayed actor are read after the pass to sort its outcome, so
        // values left from the last round would miscount it.
        e.restart_kind = 0;
        e.clear_pending_foul();
        e.delayed_action = 0;
        e.delayed_actor = e.flight_receiver = e.flight_passer = nullptr;
        e.ball_holder = nullptr;
        e.injury_pending = 0;
        e.knock_count = 0;
        // The sides set out for a ball in side 0's possession at a drawn cell.
        const int bx = random_number(pitch_columns);
        // Leaves out the first and the last row.
        const int by = 1 + random_number(pitch_rows - 2);
        for (MATCH_PLAYER& p : e.players) {
            if (!p.on_pitch()) continue;
            int column = 0;
            int row = 0;
            e.read_position_table(p.side & 1, p.formation_slot(), (p.side & 1) == 0 ? 1 : 0, bx, by, column, row);
            p.set_zone(column, row);
            p.busy_ticks = 0;
            p.draw_tick_values();
        }
        e.update_offside_rows();
        e.find_last_lines();
        MATCH_PLAYER* holder = nullptr;
        // Starts above any distance on the pitch; on a tie the lower index stays.
        float nearest = 1000.0f;
        for (int n = 0; n < squad_size; ++n) {
            MATCH_PLAYER& p = e.player(0, n);
            if (!p.on_pitch() || e.get_slot_position_code(p) == 0x1) continue;
            const float d = p.get_zone_distance(bx, by);
            if (d < nearest) nearest = d, holder = &p;
        }
        ASSERT_NE(holder, nullptr);
        MATCH_PLAYER& h = *holder;
        h.set_zone(bx, by);
        e.ball_cell_x = static_cast<std::int8_t>(bx);
        e.ball_cell_y = static_cast<std::int8_t>(by);
        e.ball_state = 0;
        h.take_possession();
        h.facing = static_cast<std::int16_t>(random_number(8) * 45);
        // From 0 to 3, which puts the score a receiver must beat at -3000 to -2991 before its
        // random part.
        h.time_on_ball = static_cast<std::int16_t>(random_number(4));
        int kind = -1;
        bool into_space = false;
        int tx = 0;
        int ty = 0;
        int score = 0;
        MATCH_PLAYER* w = e.find_pass_receiver(bx, by, kind, into_space, tx, ty, score, -1);
        // A search without a receiver uses up the search budget but is no pass.
        if (!w) continue;
        ++made;
        SHARES& s = by_kind[kind];
        ++s.passes;
        // Only events recorded from here on belong to this pass.
        const std::size_t from = recorded_events(e).size();
        h.play_pass(kind, w, into_space ? 1 : 0, tx, ty);
        bool offside = false;
        for (std::size_t k = from; k < recorded_events(e).size(); ++k) offside |= recorded_events(e)[k].id == 8056;
        // Tested first, so an offside pass is counted as nothing else.
        if (offside) {
            ++s.offside;
        } else if (e.delayed_actor == w && e.restart_kind == 0) {
            if (e.flight_target_x != tx || e.flight_target_y != ty) ++s.misdirected;
            // His run onto the ball, then his control of it.
            if (!is_on_grid(e.ball_cell_x, e.ball_cell_y)) {
                ++s.out;
            } else {
                w->set_zone(e.ball_cell_x, e.ball_cell_y);
                w->control_ball(e.received_control, e.delayed_column, e.delayed_row);
                if (e.ball_holder == w) {
                    ++s.completed;
                } else {
                    ++s.lost;
                }
            }
        } else if (e.restart_kind == 2 || e.restart_kind == 3 || e.restart_kind == 4) {
            ++s.out;
        } else {
            ++s.stopped;
        }
        // A player sent off or hurt leaves the sides uneven: the next pass starts a fresh match.
        for (const MATCH_PLAYER& p : e.players)
            if (p.formation_slot() == slot_sent_off || p.knocked || p.cannot_continue) searches += 400 - searches % 400;
    }
    // Fails if 400,000 searches were used up first.
    ASSERT_EQ(made, passes);
    std::printf("kind    passes  completed%%  lost%%  stopped%%  offside%%  misdirected%%  out%%\n");
    for (const auto& [kind, s] : by_kind) {
        // Never zero, as a kind enters the map only with a pass.
        const double n = static_cast<double>(s.passes);
        std::printf("%4d  %8ld  %10.2f  %5.2f  %8.2f  %8.3f  %12.2f  %5.2f\n", kind, s.passes, 100.0 * s.completed / n, 100.0 * s.lost / n,
                    100.0 * s.stopped / n,
                    100.0 * s.offside / n, 100.0 * s.misdirected / n, 100.0 * s.out / n);
        all.passes += s.passes;
        all.completed += s.completed;
        all.stopped += s.stopped;
        all.offside += s.offside;
        all.misdirected += s.misdirected;
        all.out += s.out;
        all.lost += s.lost;
        EXPECT_GT(s.completed, 0) << kind;
        // Misdirected is left out of the sum because those passes already count under another
        // outcome.
        EXPECT_EQ(s.completed + s.lost + s.stopped + s.offside + s.out, s.passes) << kind;
    }
    const double n = static_cast<double>(all.passes);
    std::printf(" all  %8ld  %10.2f  %5.2f  %8.2f  %8.3f  %12.2f  %5.2f\n", all.passes, 100.0 * all.completed / n, 100.0 * all.lost / n,
                100.0 * all.stopped / n,
                100.0 * all.offside / n, 100.0 * all.misdirected / n, 100.0 * all.out / n);
    EXPECT_GT(all.stopped, 0);
    EXPECT_GT(all.misdirected, 0);
    EXPECT_EQ(reports.error_count(), 0u);
}

}  // namespace
