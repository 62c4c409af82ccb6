// Played matches as the match day plays them: a seeded match gives the same result and event stream however
// many ticks a call steps it, and in a second process; and many matches between default-world clubs keep the
// match's rules after every tick, report nothing and post only ids of the event index. The count of the many
// matches is TACTIVO_PLAYED_MATCHES (a handful by default; 1,000 for the sanitizer run).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/random.h"
#include "code/match/match_engine.h"
#include "code/match/match_event_ids.h"
#include "code/match/match_events.h"
#include "code/matchday/matchday_common.h"
#include "code/services/fixtures.h"
#include "tests/match/default_world_sides.h"
#include "tests/match/match_rules.h"

namespace {

// What a match left, written out field by field so two runs compare as texts.
struct PLAYED {
    bool finished = false;
    std::string broken;  // the first broken rules, empty when every tick kept them
    std::string record;  // result, clock and every event
    std::set<int> ids;   // the event ids posted or marked seen
};

class PLAYED_MATCHES : public match_test::DEFAULT_WORLD_SIDES {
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

    // Plays the league match of the two clubs from the seed to its end, the given ticks a call; with one tick
    // a call the rules are checked after each.
    PLAYED play(int home, int away, int seed, int ticks_a_call)
    {
        MATCH_FIXTURE fixture;
        return play(home, away, seed, ticks_a_call, fixture);
    }
    // The same for a fixture whose rules (extra time, shoot-out, earlier legs) the caller has set.
    PLAYED play(int home, int away, int seed, int ticks_a_call, MATCH_FIXTURE& fixture)
    {
        PLAYED played;
        fixture.home = clubs[static_cast<std::size_t>(home)];
        fixture.away = clubs[static_cast<std::size_t>(away)];
        fixture.comp_id = league;
        fixture.comp = database_tables().comps.get(league);
        fresh_tactics_store();
        seed_random_numbers(seed);
        auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
        if (!engine->setup(&fixture, 0, nullptr, 0) || engine->quick_mode) {
            played.broken = "not played tick by tick";
            return played;
        }
        match_test::MATCH_RULES rules;
        // A match is 990 ticks with its stoppages, extra time and shoot-out a few thousand at most.
        for (int call = 0; call < 20000 && !played.finished; ++call) {
            const int result = engine->step(ticks_a_call);
            played.finished = result == step_over || result == step_abandoned;
            if (ticks_a_call == 1) {
                const std::string broken = rules.check(*engine);
                if (!broken.empty()) {
                    played.broken = "call " + std::to_string(call) + ": " + broken;
                    break;
                }
            }
        }
        std::ostringstream out;
        out << "goals " << int{engine->team_stats[0].goals} << "-" << int{engine->team_stats[1].goals} << " clock "
            << engine->clock << "\n";
        for (const POSTED_EVENT& e : recorded_events(*engine)) {
            out << e.id << " " << e.minute << " " << e.value << " " << int{e.side} << " " << e.second_value << " "
                << e.small_value << " " << e.long_value << "\n";
            played.ids.insert(e.id);
        }
        played.record = out.str();
        for (int side = 0; side < 2; ++side)
            for (int k = 0; k <= last_match_event - first_match_event; ++k)
                if (engine->event_seen[static_cast<std::size_t>(side)][static_cast<std::size_t>(k)])
                    played.ids.insert(first_match_event + k);
        return played;
    }

    std::vector<CLUB*> clubs;
    std::int32_t league = -1;
};

constexpr int repeat_seed = 31;

TEST_F(PLAYED_MATCHES, a_seeded_match_plays_the_same_stepped_one_or_255_ticks_a_call)
{
    ASSERT_GE(clubs.size(), 2u);
    const PLAYED by_one = play(0, 1, repeat_seed, 1);
    ASSERT_TRUE(by_one.finished) << by_one.broken;
    EXPECT_EQ(by_one.broken, "");
    const PLAYED by_255 = play(0, 1, repeat_seed, 255);
    const PLAYED again = play(0, 1, repeat_seed, 1);
    EXPECT_TRUE(by_255.finished);
    EXPECT_EQ(by_255.record, by_one.record);
    EXPECT_EQ(again.record, by_one.record);
    // Another seed plays another match.
    EXPECT_NE(play(0, 1, repeat_seed + 1, 255).record, by_one.record);
}

// The test runs itself once more in a fresh process, which writes its record of the match to a file.
TEST_F(PLAYED_MATCHES, a_seeded_match_plays_the_same_in_a_second_process)
{
    ASSERT_GE(clubs.size(), 2u);
    const PLAYED here = play(0, 1, repeat_seed, 255);
    ASSERT_TRUE(here.finished);
    if (const char* out = std::getenv("TACTIVO_PLAYED_MATCH_RECORD")) {
        std::ofstream(out, std::ios::binary) << here.record;
        return;
    }
    const test_support::TEMP_FOLDER folder;
    const std::string path = folder.file("record.txt");
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    ASSERT_FALSE(error) << error.message();
    const std::string command = "TACTIVO_PLAYED_MATCH_RECORD='" + path + "' '" + self.string() +
                                "' --gtest_filter=PLAYED_MATCHES.a_seeded_match_plays_the_same_in_a_second_process > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(path, std::ios::binary);
    const std::string there{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_FALSE(there.empty());
    EXPECT_EQ(there, here.record);
}

TEST_F(PLAYED_MATCHES, many_matches_keep_the_rules_report_nothing_and_post_only_indexed_events)
{
    ASSERT_GE(clubs.size(), 2u);
    const char* asked = std::getenv("TACTIVO_PLAYED_MATCHES");
    const int count = asked ? std::max(std::atoi(asked), 1) : 6;
    const int n = static_cast<int>(clubs.size());
    std::set<int> ids;
    for (int match = 0; match < count; ++match) {
        // Each pair and seed comes from the match's number alone.
        seed_random_numbers(77 + match);
        const int home = random_number(n);
        const int away = (home + 1 + random_number(n - 1)) % n;
        const int seed = 1000 + match;
        const PLAYED played = play(home, away, seed, 1);
        ASSERT_TRUE(played.finished) << "match " << match << " (seed " << seed << "): " << played.broken;
        ASSERT_EQ(played.broken, "") << "match " << match << " (seed " << seed << ")";
        ASSERT_EQ(reports.error_count(), 0u) << "match " << match << " (seed " << seed << ")";
        ids.insert(played.ids.begin(), played.ids.end());
    }
    std::string unlisted;
    for (int id : ids)
        if (!match_event::find(id)) unlisted += std::to_string(id) + " ";
    EXPECT_EQ(unlisted, "");
    std::printf("%d played matches, %zu event ids posted\n", count, ids.size());
}

// Cup ties played tick by tick through extra time (golden goal or not, one match or the second leg) and a
// played-out shoot-out: the rules hold after every tick, nothing is reported, a shoot-out has a winner, and
// only indexed events are posted. Each kind of tie is played until two went to extra time and two to a
// shoot-out (or the rule has no extra time), at most 200 matches.
TEST_F(PLAYED_MATCHES, cup_ties_keep_the_rules_through_extra_time_and_a_played_shootout)
{
    ASSERT_GE(clubs.size(), 2u);
    struct TIE {
        const char* name;
        std::uint16_t rules;
        std::int8_t earlier_legs[2];
    } const ties[] = {
        {"extra time, shoot-out", fixture_extra_time | fixture_played_shootout, {-1, -1}},
        {"golden goal, shoot-out", fixture_extra_time | fixture_golden_goal | fixture_played_shootout, {-1, -1}},
        {"shoot-out at full time", fixture_played_shootout, {-1, -1}},
        {"second leg after 1-1", fixture_extra_time | fixture_played_shootout, {1, 1}},
    };
    const int n = static_cast<int>(clubs.size());
    std::set<int> ids;
    for (const TIE& tie : ties) {
        int extra = 0;
        int shootouts = 0;
        const bool has_extra = tie.rules & fixture_extra_time;
        int match = 0;
        for (; match < 200 && (shootouts < 2 || (has_extra && extra < 2)); ++match) {
            seed_random_numbers(500 + match);
            const int home = random_number(n);
            const int away = (home + 1 + random_number(n - 1)) % n;
            const int seed = 3000 + match;
            MATCH_FIXTURE fixture;
            fixture.rules = tie.rules;
            fixture.earlier_legs[0] = tie.earlier_legs[0];
            fixture.earlier_legs[1] = tie.earlier_legs[1];
            const PLAYED played = play(home, away, seed, 1, fixture);
            const std::string where = std::string(tie.name) + ", seed " + std::to_string(seed);
            ASSERT_TRUE(played.finished) << where << ": " << played.broken;
            ASSERT_EQ(played.broken, "") << where;
            ASSERT_EQ(reports.error_count(), 0u) << where;
            ids.insert(played.ids.begin(), played.ids.end());
            extra += fixture.extra_time[0] >= 0;
            if (fixture.shootout[0] >= 0) {
                ++shootouts;
                EXPECT_NE(fixture.shootout[0], fixture.shootout[1]) << where;
            }
        }
        EXPECT_GE(shootouts, 2) << tie.name;
        if (has_extra) {
            EXPECT_GE(extra, 2) << tie.name;
        }
        std::printf("%s: %d ties, %d to extra time, %d to a shoot-out\n", tie.name, match, extra, shootouts);
    }
    std::string unlisted;
    for (int id : ids)
        if (!match_event::find(id)) unlisted += std::to_string(id) + " ";
    EXPECT_EQ(unlisted, "");
}


}  // namespace
