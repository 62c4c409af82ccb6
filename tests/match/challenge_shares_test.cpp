// The shares of fouls, bookings, dismissals and knocks over many seeded challenges of each attack type
// between two sides of the default world: the figures the played match's bands are drawn from.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/random.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/matchday/matchday_common.h"
#include "code/services/fixtures.h"
#include "code/services/service_slot.h"
#include "code/tactics/preset_formations.h"
#include "code/tactics/tactics.h"
#include "tests/support/recording_reports.h"
#include "tests/match/default_world_sides.h"

namespace {

// Measures how often a challenge ends in a foul, a booking, a dismissal or a knock, attack type by
// attack type, and prints the percentages. Each round puts one attacker and three defenders in a
// cell, asks the engine for a challenger, lets the referee judge and punish him, and then runs the
// injury check. The rounds share one engine, so the figures in KEPT, the cards and the counts are
// put back before the next. The seed of 11 goes in after the base set-up, which ends by seeding 5
// and would otherwise overwrite it.
class CHALLENGE_SHARES : public match_test::DEFAULT_WORLD_SIDES {
protected:
    void SetUp() override
    {
        DEFAULT_WORLD_SIDES::SetUp();
        seed_random_numbers(11);
    }
    void TearDown() override
    {
        reset_match_day_settings();
        DEFAULT_WORLD_SIDES::TearDown();
    }
};

// What one challenge may change on the players, put back before the next.
struct KEPT {
    float condition;
    float stamina;
    float agitation;
    std::int8_t temper;
    std::int16_t rating;
    std::int16_t regard;
};

TEST_F(CHALLENGE_SHARES, of_each_attack_type_between_two_sides_of_the_default_world)
{
    DATABASE_TABLES& db = database_tables();
    std::vector<CLUB*> clubs;
    const std::int32_t league = largest_league(clubs);
    // The list of clubs is filled only when a league is found, so this must stop the test before
    // clubs[0] and clubs[1] are read.
    ASSERT_GE(league, 0);
    MATCH_FIXTURE fixture;
    fixture.home = clubs[0];
    fixture.away = clubs[1];
    fixture.comp_id = league;
    fixture.comp = db.comps.get(league);
    ZEV_MATCH_ENGINE engine;
    ASSERT_TRUE(engine.setup(&fixture, 0, nullptr, 0));
    ASSERT_EQ(engine.quick_mode, 0);
    engine.restart_kind = 0;
    engine.clock = 40 * ticks_per_minute;

    std::vector<MATCH_PLAYER*> attackers;
    std::vector<MATCH_PLAYER*> defenders;
    for (int n = 1; n <= 10; ++n) {
        if (engine.player(0, n).on_pitch()) attackers.push_back(&engine.player(0, n));
        if (engine.player(1, n).on_pitch()) defenders.push_back(&engine.player(1, n));
    }
    ASSERT_GE(attackers.size(), 3u);
    // Three in a row are taken from this list each round, wrapping at its end; with fewer than
    // three the same man would be picked twice. With ten, round 9 takes 9, 0 and 1.
    ASSERT_GE(defenders.size(), 3u);
    std::map<MATCH_PLAYER*, KEPT> kept;
    for (MATCH_PLAYER& p : engine.players)
        kept[&p] = {p.condition, p.ability[ability_stamina], p.agitation, p.temper, p.match_rating, p.away_fans_regard};

    constexpr int rounds = 100000;
    const int types[] = {12, 13, 14, 15, 16, 17, 18, 21, 37, 46, 56, 59, 103, 108, 109};
    std::printf("type  challenges  fouls%%  bookings%%  dismissals%%  knocks%%\n");
    for (const int type : types) {
        const bool loose = type == 21 || type == 37 || type == 46 || type == 56;
        long challenges = 0, fouls = 0, bookings = 0, dismissals = 0, knocks = 0;
        for (int n = 0; n < rounds; ++n) {
            // Walks the 63 cells of columns 0 to 8 and rows 4 to 10: round 62 gives column 8 and
            // row 4 + 6 = 10, round 63 is back at column 0 and row 4.
            const int column = n % 9;
            const int row = 4 + (n / 9) % 7;
            MATCH_PLAYER& a = *attackers[static_cast<std::size_t>(n) % attackers.size()];
            a.set_zone(column, row);
            for (int k = 0; k < 3; ++k) defenders[(static_cast<std::size_t>(n) + static_cast<std::size_t>(k)) % defenders.size()]->set_zone(column, row);
            engine.ball_cell_x = static_cast<std::int8_t>(column);
            engine.ball_cell_y = static_cast<std::int8_t>(row);
            if (loose) {
                engine.ball_holder = nullptr;
                engine.ball_state = 4;
            } else {
                engine.ball_state = 0;
                a.take_possession();
            }
            int first = 0, second = 0;
            std::int16_t strength = 0;
            std::int8_t kind = 0;
            bool professional = false;
            MATCH_PLAYER* attacker = loose ? nullptr : &a;
            MATCH_PLAYER* who = engine.get_opposition_challenge(attacker, 0, type, first, second, strength, kind, professional, 0);
            if (who) {
                ++challenges;
                MATCH_OFFICIAL::VERDICT verdict;
                if (engine.referee.judge_challenge(*who, attacker, kind, 255, verdict) != offence_none) {
                    ++fouls;
                    engine.referee.punish_foul(*who, attacker, verdict, professional, false);
                    bookings += verdict.offence == offence_booked;
                    dismissals += verdict.offence >= offence_second_booking && verdict.offence <= offence_own_action_red;
                }
                // On a loose ball nobody is attacking, yet the man placed in the cell still goes
                // in as the first player of the check.
                engine.check_for_injury(attacker ? attacker : &a, type, who, kind, false);
                for (MATCH_PLAYER* p : {&a, who}) {
                    knocks += p->knocked || p->cannot_continue;
                    p->knocked = p->cannot_continue = 0;
                    // Without this a man booked in one round would bring a yellow card into the
                    // next.
                    p->yellow_cards = p->red_cards = 0;
                    p->stats[stat_fouls] = p->stats[stat_fouled] = 0;
                    p->injured_by = nullptr;
                }
            }
            // Most knocks pass by from the fifth of a match on and all do after the seventh, so a
            // count carried over would starve the later rounds.
            engine.knock_count = 0;
            engine.injury_pending = 0;
            engine.team_stats[0].fouls = engine.team_stats[1].fouls = 0;
            for (auto& [p, figures] : kept) {
                p->condition = figures.condition;
                p->ability[ability_stamina] = figures.stamina;
                p->agitation = figures.agitation;
                p->temper = figures.temper;
                p->match_rating = figures.rating;
                p->away_fans_regard = figures.regard;
                p->busy_ticks = 0;
            }
        }
        // The shares are per challenge, not per round; a type without a challenge divides by 1 and
        // then fails the check below.
        const double c = challenges ? static_cast<double>(challenges) : 1.0;
        std::printf("%4d  %10ld  %6.2f  %9.3f  %11.4f  %7.3f\n", type, challenges, 100.0 * fouls / c, 100.0 * bookings / c,
                    100.0 * dismissals / c, 100.0 * knocks / c);
        EXPECT_GT(challenges, 0) << type;
        // A foul adds to one of the two counts at most, a second booking counting as a dismissal
        // only.
        EXPECT_LE(bookings + dismissals, fouls) << type;
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

}  // namespace
