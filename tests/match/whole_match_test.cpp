// Whole matches played tick by tick between sides of the default world, each side picked by its computer
// manager: from the set-up to the final whistle, with the match's rules checked after every tick; a seed
// plays the same match again, event for event.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/random.h"
#include "code/match/match_engine.h"
#include "code/match/match_events.h"
#include "code/matchday/matchday_common.h"
#include "code/services/fixtures.h"
#include "tests/match/default_world_sides.h"
#include "tests/match/match_rules.h"

namespace {

// What a match played from set-up to the end left.
struct PLAYED {
    bool finished = false;
    int ticks = 0;  // steps of one tick asked for (a stoppage may move the clock on further)
    int clock = 0;
    int goals[2] = {};
    std::string broken;  // the first tick's broken rules, empty when every tick kept them
    std::vector<POSTED_EVENT> events;
};

bool same_events(const std::vector<POSTED_EVENT>& a, const std::vector<POSTED_EVENT>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        const POSTED_EVENT& x = a[k];
        const POSTED_EVENT& y = b[k];
        if (x.id != y.id || x.minute != y.minute || x.value != y.value || x.side != y.side ||
            x.second_value != y.second_value || x.small_value != y.small_value || x.long_value != y.long_value)
            return false;
    }
    return true;
}

class WHOLE_MATCHES : public match_test::DEFAULT_WORLD_SIDES {
protected:
    void SetUp() override
    {
        DEFAULT_WORLD_SIDES::SetUp();
        league = largest_league(clubs);
    }
    void TearDown() override
    {
        reset_match_day_settings();
        DEFAULT_WORLD_SIDES::TearDown();
    }

    // Plays the league match of the two clubs from the seed, one tick a step, checking the rules after each.
    PLAYED play(int home, int away, int seed)
    {
        PLAYED played;
        MATCH_FIXTURE fixture;
        fixture.home = clubs[static_cast<std::size_t>(home)];
        fixture.away = clubs[static_cast<std::size_t>(away)];
        fixture.comp_id = league;
        fixture.comp = database_tables().comps.get(league);
        seed_random_numbers(seed);
        auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
        if (!engine->setup(&fixture, 0, nullptr, 0) || engine->quick_mode) return played;
        match_test::MATCH_RULES rules;
        // A match is 990 ticks and its stoppages; far more steps than that means it never ends.
        for (int step = 0; step < 20000; ++step) {
            const int result = engine->step(1);
            ++played.ticks;
            played.broken = rules.check(*engine);
            if (!played.broken.empty()) {
                played.broken = "tick " + std::to_string(played.ticks) + ": " + played.broken;
                break;
            }
            if (result == step_over || result == step_abandoned) {
                played.finished = true;
                break;
            }
        }
        played.clock = engine->clock;
        played.goals[0] = engine->team_stats[0].goals;
        played.goals[1] = engine->team_stats[1].goals;
        played.events = recorded_events(*engine);
        return played;
    }

    std::vector<CLUB*> clubs;
    std::int32_t league = -1;
};

TEST_F(WHOLE_MATCHES, play_from_the_kick_off_to_the_final_whistle_and_a_seed_plays_the_same_match_again)
{
    ASSERT_GE(league, 0);
    ASSERT_GE(clubs.size(), 6u);
    struct CASE {
        int home, away, seed;
    } const cases[] = {{0, 1, 11}, {2, 3, 12}, {4, 5, 13}};
    for (const CASE& c : cases) {
        const PLAYED first = play(c.home, c.away, c.seed);
        EXPECT_TRUE(first.finished) << "clubs " << c.home << " v " << c.away << " after " << first.ticks << " ticks";
        EXPECT_EQ(first.broken, "") << "clubs " << c.home << " v " << c.away;
        EXPECT_GE(first.clock, second_half_end) << "clubs " << c.home << " v " << c.away;
        EXPECT_FALSE(first.events.empty());
    }
    // Each match hands its sheets back to the store (substitutes on, the injured off): both plays start from a
    // fresh one, as the first did.
    fresh_tactics_store();
    const PLAYED once = play(0, 1, 11);
    fresh_tactics_store();
    const PLAYED again = play(0, 1, 11);
    EXPECT_EQ(once.goals[0], again.goals[0]);
    EXPECT_EQ(once.goals[1], again.goals[1]);
    EXPECT_EQ(once.ticks, again.ticks);
    EXPECT_EQ(once.clock, again.clock);
    EXPECT_TRUE(same_events(once.events, again.events));
}

}  // namespace
