#include "code/match/match_engine.h"

#include <bit>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/random.h"
#include "code/match/match_event_ids.h"
#include "code/match/match_events.h"
#include "code/services/fixtures.h"
#include "code/services/matchday.h"
#include "code/services/service_slot.h"
#include "code/services/tactics.h"
#include "tests/match/match_world.h"

using namespace match_test;

namespace {

class FIXED_WEATHER : public WEATHER_SERVICES {
public:
    FIXED_WEATHER(int ground, int risk) : ground_(ground), risk_(risk) {}
    int get_match_conditions(const MATCH_FIXTURE&) const override { return ground_; }
    int get_match_risk(const MATCH_FIXTURE&) const override { return risk_; }

private:
    int ground_;
    int risk_;
};

// The players whose training the engine brought up to date.
class TRAINING_BOOK : public TRAINING_SERVICES {
public:
    void update_player_training(STAFF& person) const override { brought.insert(std::int32_t{person.id}); }
    mutable std::set<std::int32_t> brought;
};

}  // namespace

class MATCH_ENGINE : public MATCH_WORLD {
protected:
    void SetUp() override
    {
        MATCH_WORLD::SetUp();
        add_two_squads_of_sixteen();
        fixture.home = club(0);
        fixture.away = club(1);
        fixture.comp_id = 0;
        seed_random_numbers(7);
    }

    std::unique_ptr<ZEV_MATCH_ENGINE> play(std::uint16_t rules = 0, std::int32_t seed = 7)
    {
        seed_random_numbers(seed);
        fixture.rules = rules;
        fixture.half_time[0] = fixture.half_time[1] = -1;
        fixture.full_time[0] = fixture.full_time[1] = -1;
        fixture.extra_time[0] = fixture.extra_time[1] = -1;
        fixture.shootout[0] = fixture.shootout[1] = -1;
        auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
        engine->setup(&fixture, 1, nullptr, 0);
        if (plain_minutes) engine->wide_minutes = false;
        if (twelve_places) engine->narrow_minutes = false;
        EXPECT_EQ(engine->step(255), step_over);
        return engine;
    }

    // What a played match leaves: its events, score, every player's rating, condition and statistics, the
    // figures and the generator.
    struct PLAYED {
        std::vector<POSTED_EVENT> events;
        int home = 0, away = 0;
        std::vector<int> figures;
        RANDOM_STATE random;
    };
    PLAYED played(const ZEV_MATCH_ENGINE& engine) const
    {
        PLAYED p;
        p.events = recorded_events(engine);
        p.home = fixture.full_time[0];
        p.away = fixture.full_time[1];
        for (const MATCH_PLAYER& player : engine.players) {
            p.figures.push_back(player.match_rating);
            p.figures.push_back(player.rating_byte);
            p.figures.push_back(std::bit_cast<int>(player.condition));
            p.figures.insert(p.figures.end(), std::begin(player.stats), std::end(player.stats));
        }
        for (const auto& figure : engine.quick_figures) p.figures.insert(p.figures.end(), std::begin(figure), std::end(figure));
        p.random = get_random_state();
        return p;
    }
    static void expect_same_play(const PLAYED& a, const PLAYED& b, const std::string& what)
    {
        EXPECT_EQ(a.home, b.home) << what;
        EXPECT_EQ(a.away, b.away) << what;
        EXPECT_EQ(a.figures, b.figures) << what;
        EXPECT_EQ(a.random.cursor, b.random.cursor) << what;
        EXPECT_EQ(a.random.offset, b.random.offset) << what;
        ASSERT_EQ(a.events.size(), b.events.size()) << what;
        for (std::size_t n = 0; n < a.events.size(); ++n) {
            EXPECT_EQ(a.events[n].id, b.events[n].id) << what;
            EXPECT_EQ(a.events[n].minute, b.events[n].minute) << what;
            EXPECT_EQ(a.events[n].value, b.events[n].value) << what;
        }
    }

    MATCH_FIXTURE fixture;
    bool plain_minutes = false;  // the quick minutes' plain build even where the wide one runs
    bool twelve_places = false;  // each minute over twelve places (all twenty for a larger lineup), whatever the count
};

TEST_F(MATCH_ENGINE, bearings_are_clockwise_from_the_higher_rows)
{
    struct CASE {
        int dx, dy, bearing;
    };
    const CASE cases[] = {{0, 1, 0},   {0, -1, 180}, {0, 0, 0},    {1, 0, 90},   {-1, 0, 270}, {1, 1, 45},
                          {1, -1, 135}, {-1, -1, 225}, {-1, 1, 315}, {1, 2, 26},   {2, 1, 63},   {8, -11, 143},
                          {-8, 11, 323}};
    for (const CASE& c : cases) EXPECT_EQ(get_bearing(c.dx, c.dy), c.bearing) << c.dx << "," << c.dy;
}

// Every player the engine sets up, in the line-up or on the bench of either side, plays with his training brought
// up to date, so computer clubs' players train although no screen lists them.
TEST_F(MATCH_ENGINE, setup_brings_each_players_training_up_to_date)
{
    TRAINING_BOOK book;
    install_service<TRAINING_SERVICES>(&book);
    ZEV_MATCH_ENGINE engine;
    ASSERT_TRUE(engine.setup(&fixture, 0, nullptr, 0));
    install_service<TRAINING_SERVICES>(nullptr);
    std::set<std::int32_t> set_up;
    for (int side = 0; side < 2; ++side)
        for (int n = 0; n < squad_size; ++n)
            if (const MATCH_PLAYER& p = engine.player(side, n); p.person && !p.is_filler()) set_up.insert(std::int32_t{p.person->id});
    EXPECT_GE(set_up.size(), 22u);
    EXPECT_EQ(book.brought, set_up);
}

TEST_F(MATCH_ENGINE, substitutions_left_follow_the_players_placed)
{
    struct CASE {
        int allowed, placed, left;
    };
    for (const CASE c : {CASE{3, 14, 3}, CASE{3, 12, 1}, CASE{3, 11, 0}, CASE{3, 9, 0}})
        EXPECT_EQ(MATCH_MANAGER::substitutions_left_for(c.allowed, c.placed), c.left) << c.placed;
}

TEST_F(MATCH_ENGINE, setup_picks_both_sides_and_the_crowd)
{
    ZEV_MATCH_ENGINE engine;
    ASSERT_TRUE(engine.setup(&fixture, 0, nullptr, 0));
    EXPECT_EQ(engine.quick_mode, 0);  // played tick by tick, from its kick-off
    EXPECT_EQ(engine.restart_kind, 8);
    for (int side = 0; side < 2; ++side) {
        int on_pitch = 0, keepers = 0;
        for (int n = 0; n < squad_size; ++n) {
            const MATCH_PLAYER& p = engine.player(side, n);
            if (p.on_pitch()) ++on_pitch;
            if (p.on_pitch() && p.position_code == engine.formations[side].get_position(0, 0) && (p.position_code & 1)) ++keepers;
            if (p.person) {
                EXPECT_EQ(+p.person->club, side);
            }
        }
        EXPECT_EQ(on_pitch, 11);
        EXPECT_EQ(keepers, 1);
        EXPECT_EQ(engine.managers[side].substitutions_left, 3);
        EXPECT_NE(engine.managers[side].captain, nullptr);
    }
    // No crowd figures: 100 spectators, 90 of them at home.
    EXPECT_EQ(engine.crowd[0], 100);
    EXPECT_EQ(engine.crowd[1], 90);
    EXPECT_EQ(engine.crowd[2], 10);
    EXPECT_EQ(engine.abandon_minute, 255);
    EXPECT_NE(engine.handler, nullptr);
}

// A side's team figure counts its players' captaincy scores; only two players in one position (the same
// position on the same side of the pitch) cost it 500. Players of one line on different sides do not.
TEST_F(MATCH_ENGINE, the_team_figure_is_cut_only_for_two_players_in_one_position)
{
    ZEV_MATCH_ENGINE engine;
    ASSERT_TRUE(engine.setup(&fixture, 0, nullptr, 0));
    engine.compute_team_value(0);
    const int figure = engine.team_value[0];
    EXPECT_GT(figure, -500);
    MATCH_PLAYER* defenders[2] = {nullptr, nullptr};
    for (int n = 0; n < squad_size; ++n) {
        MATCH_PLAYER& p = engine.player(0, n);
        if (!p.on_pitch() || !(p.position_code & 0x04)) continue;
        if (!defenders[0]) defenders[0] = &p;
        else if (!defenders[1] && (p.position_code != defenders[0]->position_code)) defenders[1] = &p;
    }
    ASSERT_NE(defenders[1], nullptr);
    defenders[1]->position_code = defenders[0]->position_code;
    engine.compute_team_value(0);
    EXPECT_LE(engine.team_value[0], figure - 500 + 40);  // the draws of the dressing-room term aside
}

TEST_F(MATCH_ENGINE, abandonment_is_drawn_only_on_a_ground_that_allows_it)
{
    struct CASE {
        int ground;
        bool possible;
    };
    for (const CASE c : {CASE{2, false}, CASE{0, false}, CASE{1, true}, CASE{8, true}}) {
        const FIXED_WEATHER weather(c.ground, 2);
        SCOPED_SERVICE<WEATHER_SERVICES> installed(&weather);
        ZEV_MATCH_ENGINE engine;
        engine.setup(&fixture, 1, nullptr, 0);
        if (c.possible) {
            const int m = engine.abandon_minute;
            EXPECT_TRUE((m >= 15 && m <= 39) || (m >= 50 && m <= 79)) << m;
            EXPECT_EQ(fixture.squad & 0x3000, 0x2000);
        } else {
            EXPECT_EQ(engine.abandon_minute, 255) << c.ground;
            EXPECT_EQ(fixture.squad & 0x3000, 0) << c.ground;
        }
    }
}

TEST_F(MATCH_ENGINE, the_clock_closes_periods_by_the_fixture_rules)
{
    struct CASE {
        const char* what;
        std::uint16_t rules;
        int home_goals;
        std::vector<int> results;
    };
    const CASE cases[] = {
        {"a drawn single match ends", 0, 0, {step_interval, step_over}},
        {"a won match with extra time ends", fixture_extra_time, 1, {step_interval, step_over}},
        {"a draw goes to extra time", fixture_extra_time, 0, {step_interval, step_interval, step_interval, step_over}},
        {"then to the shoot-out", fixture_extra_time | fixture_quick_shootout, 0,
         {step_interval, step_interval, step_interval, step_interval, step_over}},
        {"a shoot-out straight after 90 minutes", fixture_played_shootout, 0, {step_interval, step_interval, step_over}},
    };
    for (const CASE& c : cases) {
        fixture.rules = c.rules;
        ZEV_MATCH_ENGINE engine;
        engine.setup(&fixture, 1, nullptr, 0);
        engine.quick_mode = 0;
        std::vector<int> results;
        for (int n = 0; n < 20 * 255; ++n) {
            // The sides play, but the score stays the case's: the clock alone decides.
            engine.team_stats[0].goals = static_cast<std::int8_t>(c.home_goals);
            engine.team_stats[1].goals = 0;
            const int r = engine.step(1);
            if (r == step_played) continue;
            results.push_back(r);
            if (r == step_over) break;
        }
        // Half time, then the start of extra time, its half time and the shoot-out's start are intervals.
        EXPECT_EQ(results, c.results) << c.what;
        EXPECT_EQ(engine.step(1), step_over) << c.what;
        if (c.rules & (fixture_quick_shootout | fixture_played_shootout)) {
            EXPECT_NE(fixture.shootout[0], fixture.shootout[1]) << c.what;
        }
    }
}

// A played match counts shots, passes and cautions on its players only: the roll-up gives each side their
// sums, which the match report, the players' ratings and the referee's mark read from the side.
TEST_F(MATCH_ENGINE, the_roll_up_gives_each_side_its_players_shots_passes_and_cautions)
{
    ZEV_MATCH_ENGINE engine;
    engine.setup(&fixture, 1, nullptr, 0);
    engine.quick_mode = 0;
    for (int side = 0; side < 2; ++side)
        for (int n = 0; n < 3; ++n) {
            MATCH_PLAYER& p = engine.player(side, n);
            p.stats[stat_shots] = static_cast<std::uint8_t>(2 + side);
            p.stats[stat_shots_on_target] = 1;
            p.stats[stat_passes] = 10;
            p.stats[stat_passes_completed] = 7;
            p.yellow_cards = static_cast<std::uint8_t>(n == 0 ? 2 : side);
        }
    engine.update_team_statistics(990);
    for (int side = 0; side < 2; ++side) {
        const TEAM_STATS& t = engine.team_stats[side];
        EXPECT_EQ(t.shots, 3 * (2 + side)) << side;
        EXPECT_EQ(t.shots_on_target, 3) << side;
        EXPECT_EQ(t.passes, 30) << side;
        EXPECT_EQ(t.passes_completed, 21) << side;
        EXPECT_EQ(t.bookings, 2 + 2 * side) << side;
    }
}

TEST_F(MATCH_ENGINE, a_match_is_abandoned_once_the_clock_passes_the_minute)
{
    ZEV_MATCH_ENGINE engine;
    engine.setup(&fixture, 1, nullptr, 0);
    engine.quick_mode = 0;
    engine.abandon_minute = 15;
    EXPECT_EQ(engine.step(165), step_played);
    EXPECT_EQ(engine.clock, 165);
    EXPECT_EQ(engine.step(1), step_played);
    EXPECT_EQ(engine.step(1), step_abandoned);
    EXPECT_EQ(engine.clock, 166);
    EXPECT_EQ(fixture.play_state, play_state_abandoned);
    EXPECT_EQ(engine.step(1), step_abandoned);
}

TEST_F(MATCH_ENGINE, quick_matches_fill_the_fixture_consistently)
{
    int draws = 0;
    for (std::int32_t seed = 1; seed <= 40; ++seed) {
        auto engine = play(0, seed);
        for (int side = 0; side < 2; ++side) {
            EXPECT_GE(fixture.half_time[side], 0);
            EXPECT_LE(fixture.half_time[side], fixture.full_time[side]);
            EXPECT_EQ(engine->team_stats[side].goals, fixture.full_time[side]);
            EXPECT_EQ(engine->team_stats[1 - side].goals_against, fixture.full_time[side]);
            EXPECT_LE(engine->team_stats[side].shots_on_target, engine->team_stats[side].shots);
            int scored = 0;
            for (int n = 0; n < squad_size; ++n) {
                const MATCH_PLAYER& p = engine->player(side, n);
                if (!p.person) continue;
                EXPECT_GE(p.rating_byte, 1);
                EXPECT_LE(p.rating_byte, 10);
                scored += p.stats[stat_goals];
            }
            EXPECT_LE(scored, fixture.full_time[side]);
        }
        // A drawn single match without extra time or shoot-out ends after 90 minutes.
        EXPECT_EQ(fixture.extra_time[0], -1);
        EXPECT_EQ(fixture.shootout[0], -1);
        if (fixture.full_time[0] == fixture.full_time[1]) ++draws;
        EXPECT_NE(engine->man_of_the_match, -1);
        // The end is final: a further step answers 2 and changes nothing.
        const std::int8_t goals = engine->team_stats[0].goals;
        const std::size_t events = recorded_events(*engine).size();
        EXPECT_EQ(engine->step(255), step_over);
        EXPECT_EQ(engine->team_stats[0].goals, goals);
        EXPECT_EQ(recorded_events(*engine).size(), events);
        for (const POSTED_EVENT& e : recorded_events(*engine)) EXPECT_NE(match_event::find(e.id), nullptr) << e.id;
    }
    EXPECT_GT(draws, 0);
}

TEST_F(MATCH_ENGINE, a_shootout_always_has_a_winner)
{
    int shootouts = 0;
    for (std::int32_t seed = 1; seed <= 60; ++seed) {
        play(fixture_quick_shootout, seed);
        if (fixture.full_time[0] != fixture.full_time[1]) {
            EXPECT_EQ(fixture.shootout[0], -1);
            continue;
        }
        ++shootouts;
        EXPECT_NE(fixture.shootout[0], fixture.shootout[1]) << seed;
    }
    EXPECT_GT(shootouts, 0);
}

TEST_F(MATCH_ENGINE, extra_time_goals_follow_the_full_time_goals)
{
    for (std::int32_t seed = 1; seed <= 40; ++seed) {
        play(fixture_extra_time, seed);
        if (fixture.full_time[0] != fixture.full_time[1]) {
            EXPECT_EQ(fixture.extra_time[0], -1);
        } else {
            EXPECT_GE(fixture.extra_time[0], fixture.full_time[0]);
            EXPECT_GE(fixture.extra_time[1], fixture.full_time[1]);
        }
    }
}

TEST_F(MATCH_ENGINE, no_injuries_in_a_simulated_statistics_match)
{
    for (int k = 0; k < 50; ++k)
        if (const RECORD_LINK link = club(0)->squad[k]; link >= 0) database_tables().players.records[static_cast<std::size_t>(link)].hidden_33[1] = 127;
    fixture.comp_id = comp_simulated_stats;
    int knocks = 0;
    for (std::int32_t seed = 1; seed <= 5; ++seed) {
        auto engine = play(0, seed);
        for (const MATCH_PLAYER& p : engine->players) knocks += p.knocked != 0;
    }
    EXPECT_EQ(knocks, 0);
    fixture.comp_id = 0;
    for (std::int32_t seed = 1; seed <= 5; ++seed) {
        auto engine = play(0, seed);
        for (const MATCH_PLAYER& p : engine->players) knocks += p.knocked != 0;
    }
    EXPECT_GT(knocks, 0);
}

TEST_F(MATCH_ENGINE, the_same_seed_plays_the_same_match)
{
    auto first = play(0, 99);
    const std::int8_t home = fixture.full_time[0];
    const std::int8_t away = fixture.full_time[1];
    auto second = play(0, 99);
    EXPECT_EQ(fixture.full_time[0], home);
    EXPECT_EQ(fixture.full_time[1], away);
    const auto& a = recorded_events(*first);
    const auto& b = recorded_events(*second);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t n = 0; n < a.size(); ++n) {
        EXPECT_EQ(a[n].id, b[n].id);
        EXPECT_EQ(a[n].minute, b[n].minute);
        EXPECT_EQ(a[n].value, b[n].value);
        EXPECT_EQ(a[n].side, b[n].side);
    }
}

// The quick minutes' two builds play the same match: the same events, score, marks, conditions and statistics,
// and the generator where the plain build leaves it; with every player drawing his slack from the side's one run
// and with some who draw none (the others' draws then taken player by player).
TEST_F(MATCH_ENGINE, the_wide_and_the_plain_minutes_play_the_same_match)
{
    if (!ZEV_MATCH_ENGINE::wide_minutes_available()) GTEST_SKIP() << "no 256-bit packed instructions on this processor";
    for (const bool some_without_slack : {false, true}) {
        if (some_without_slack)
            for (int k = 0; k < 50; k += 3)
                if (const RECORD_LINK link = club(0)->squad[k]; link >= 0) database_tables().players.records[static_cast<std::size_t>(link)].hidden_33[0] = 0;
        for (std::int32_t seed = 1; seed <= 8; ++seed) {
            PLAYED both[2];
            for (int plain = 0; plain < 2; ++plain) {
                plain_minutes = plain == 1;
                both[plain] = played(*play(0, seed * 7717));
            }
            expect_same_play(both[0], both[1], std::string(some_without_slack ? "some without slack" : "one run") + ", seed " + std::to_string(seed));
        }
    }
    plain_minutes = false;
}

// A short side's minutes run over its places rounded up to four: the same match as over twelve places, in both
// builds of the minute, for sides of three to eleven on the pitch (every packed step's edge on one side or the
// other), with every player drawing his slack from the run and with some who draw none.
TEST_F(MATCH_ENGINE, a_short_sides_minutes_over_its_own_places_play_the_same_match)
{
    struct SIDES {
        int home, away;  // squad players kept (the first of the sixteen, a goalkeeper among them)
    };
    const bool wide = ZEV_MATCH_ENGINE::wide_minutes_available();
    for (const bool some_without_slack : {false, true}) {
        if (some_without_slack)
            for (int k = 0; k < 50; k += 3)
                if (const RECORD_LINK link = club(0)->squad[k]; link >= 0) database_tables().players.records[static_cast<std::size_t>(link)].hidden_33[0] = 0;
        for (const SIDES sides : {SIDES{3, 16}, SIDES{4, 5}, SIDES{5, 8}, SIDES{9, 6}, SIDES{12, 4}}) {
            const CLUB saved[2] = {*club(0), *club(1)};
            for (int k = sides.home; k < 50; ++k) club(0)->squad[k] = -1;
            for (int k = sides.away; k < 50; ++k) club(1)->squad[k] = -1;
            for (std::int32_t seed = 1; seed <= 4; ++seed) {
                for (int build = 0; build < (wide ? 2 : 1); ++build) {
                    plain_minutes = build == 1 || !wide;
                    PLAYED both[2];
                    for (int twelve = 0; twelve < 2; ++twelve) {
                        twelve_places = twelve == 1;
                        both[twelve] = played(*play(0, seed * 3571));
                    }
                    expect_same_play(both[0], both[1],
                                     std::string(some_without_slack ? "some without slack" : "one run") + ", " + std::to_string(sides.home) + " v " +
                                         std::to_string(sides.away) + ", seed " + std::to_string(seed) + (plain_minutes ? ", plain" : ", wide"));
                }
            }
            *club(0) = saved[0];
            *club(1) = saved[1];
        }
    }
    plain_minutes = twelve_places = false;
}

TEST_F(MATCH_ENGINE, events_mark_what_each_side_has_had_and_bad_ones_are_dropped)
{
    ZEV_MATCH_ENGINE engine;
    engine.setup(&fixture, 1, nullptr, 0);
    MATCH_EVENT_RECORDER& handler = dynamic_cast<MATCH_EVENT_RECORDER&>(*engine.handler);
    const auto seen = engine.event_seen;
    const std::size_t queued = handler.events().size();
    struct BAD {
        int id;
        int side;
    };
    for (const BAD bad : {BAD{8140, 2}, BAD{8140, -1}, BAD{7999, 1}, BAD{8677, 1}, BAD{-8140, 0}, BAD{9140, 0}}) {
        handler.post_event(bad.id, engine, 3, bad.side, -1, -1, 0);
        EXPECT_EQ(handler.events().size(), queued) << bad.id << " side " << bad.side;
        EXPECT_EQ(engine.event_seen, seen) << bad.id << " side " << bad.side;
    }
    // The same id twice queues both and marks the side's entry once.
    handler.post_event(match_event::quick_goal, engine, 3, 1, -1, -1, 0);
    handler.post_event(match_event::quick_goal, engine, 4, 1, -1, -1, 0);
    EXPECT_EQ(handler.events().size(), queued + 2);
    EXPECT_EQ(engine.event_seen[1][140], 1);
    EXPECT_EQ(engine.event_seen[0][140], 0);
    // Without a handler the engine drops its events.
    engine.handler = nullptr;
    engine.post(match_event::quick_goal, 1, 0);
    EXPECT_EQ(engine.event_seen[0][140], 0);
}

TEST(MATCH_EVENT_INDEX, lists_each_id_once_in_order_with_a_name_and_its_posting_routines)
{
    std::set<std::string_view> names;
    int previous = first_match_event - 1;
    for (const match_event::ENTRY& e : match_event::index) {
        EXPECT_GT(e.id, previous);
        EXPECT_LE(e.id, last_match_event);
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
        EXPECT_FALSE(e.routines.empty()) << e.id;
        EXPECT_EQ(match_event::find(e.id), &e);
        previous = e.id;
    }
    // The ids every kind of match posts at its ends, and ids the engine never posts.
    EXPECT_EQ(match_event::find(8052)->name, "kick_off");
    EXPECT_EQ(match_event::find(8196)->routines, "ZEV_MATCH_ENGINE::take_shootout_kick");
    for (const int id : {7999, 8677, 8011, 8675}) EXPECT_EQ(match_event::find(id), nullptr) << id;
}

TEST_F(MATCH_ENGINE, a_match_awarded_against_a_side_ends_three_nil)
{
    ZEV_MATCH_ENGINE engine;
    engine.setup(&fixture, 1, nullptr, 0);
    engine.team_stats[0].goals = 1;
    engine.team_stats[1].goals = 2;
    engine.award_match(1);
    EXPECT_EQ(engine.team_stats[0].goals, 3);
    EXPECT_EQ(engine.team_stats[1].goals, 0);
    EXPECT_EQ(fixture.full_time[0], 3);
    EXPECT_EQ(fixture.full_time[1], 0);
}

TEST_F(MATCH_ENGINE, a_quick_simulation_after_kick_off_goes_on_from_the_minute_reached)
{
    ZEV_MATCH_ENGINE engine;
    engine.setup(&fixture, 1, nullptr, 0);
    // Half time has gone with the home side a goal up; the simulation takes over in the 60th minute.
    engine.clock = 60 * ticks_per_minute;
    engine.period_end = second_half_end;
    engine.team_stats[0].goals = 1;
    fixture.half_time[0] = 1;
    fixture.half_time[1] = 0;
    EXPECT_EQ(engine.step(255), step_over);
    EXPECT_EQ(fixture.half_time[0], 1);
    EXPECT_EQ(fixture.half_time[1], 0);
    EXPECT_GE(fixture.full_time[0], 1);
    EXPECT_EQ(fixture.full_time[0], engine.team_stats[0].goals);
    int events = 0;
    for (const POSTED_EVENT& event : recorded_events(engine)) {
        if (event.id == 8140 || event.id == 8143) {
            ++events;
            EXPECT_GE(event.minute, 60);
        }
    }
    // Only the goals of the last half hour are new.
    EXPECT_EQ(events, fixture.full_time[0] - 1 + fixture.full_time[1]);
}

TEST_F(MATCH_ENGINE, rating_spreads_weigh_each_role)
{
    ZEV_MATCH_ENGINE engine;
    engine.setup(&fixture, 1, nullptr, 0);
    struct CASE {
        std::int16_t code;
        int save, buildup;
    };
    // Goalkeeper, defender, midfielder and forward: the save spread 2.0, 0.2, 0.05, 0.02 and the build-up
    // spread none, 0.15, 0.75, 1.02 of the change.
    const CASE cases[] = {{0x201, 200, 0}, {0x204, 20, 15}, {0x210, 5, 75}, {0x240, 2, 102}};
    for (const CASE& c : cases) {
        for (int n = 0; n < squad_size; ++n) engine.player(0, n).set_formation_slot(slot_bench);
        MATCH_PLAYER& p = engine.player(0, 0);
        p.set_formation_slot(0);
        p.position_code = c.code;
        p.match_rating = 6000;
        engine.rate_save(0, 100);
        EXPECT_EQ(p.match_rating, 6000 + c.save) << c.code;
        engine.rate_attack_buildup(0, 100);
        EXPECT_EQ(p.match_rating, 6000 + c.save + c.buildup) << c.code;
    }
    // A bench player is not rated.
    MATCH_PLAYER& bench = engine.player(0, 1);
    bench.match_rating = 6400;
    engine.rate_save(0, 100);
    EXPECT_EQ(bench.match_rating, 6400);
}

namespace {

// The game keeps these attributes relative to the player's current ability (the new-game set-up turns the
// world's 1..20 values into them): -24 is an ordinary 10 at an ability of 100.
void make_attributes_relative(PLAYER& p, std::int8_t stored)
{
    for (std::int8_t PLAYER::*field : {&PLAYER::anticipation, &PLAYER::crossing, &PLAYER::decisions, &PLAYER::dribbling,
                                       &PLAYER::finishing, &PLAYER::handling, &PLAYER::heading, &PLAYER::long_shots,
                                       &PLAYER::marking, &PLAYER::off_the_ball, &PLAYER::passing, &PLAYER::hidden_56,
                                       &PLAYER::positioning, &PLAYER::reflexes, &PLAYER::tackling, &PLAYER::creativity})
        p.*field = stored;
    p.hidden_52[1] = stored;
    p.hidden_65[0] = stored;
}

struct SEASON_FIGURES {
    int matches = 0;
    int goals = 0;
    int home = 0;
    int draws = 0;
    int away = 0;
};

}  // namespace

// Results look like a professional league's. The fault: the side figures' attribute bands read the raw
// relative bytes (nearly all below 6) and the shot aim had been set on a world whose attributes were not yet
// relative, which left league matches with a tenth of a goal and nearly nine draws in ten.
TEST_F(MATCH_ENGINE, results_look_like_a_professional_league)
{
    auto set_ability = [&](std::int32_t club_id, int ability) {
        for (int k = 0; k < 50; ++k) {
            const RECORD_LINK link = club(club_id)->squad[k];
            if (link < 0) continue;
            PLAYER& p = database_tables().players.records[static_cast<std::size_t>(link)];
            p.current_ability = static_cast<std::int16_t>(ability);
            p.potential_ability = static_cast<std::int16_t>(ability + 20);
            make_attributes_relative(p, -24);
        }
    };
    auto season = [&](int matches) {
        SEASON_FIGURES figures;
        for (std::int32_t seed = 1; seed <= matches; ++seed) {
            auto engine = play(0, seed * 7919);
            const int h = fixture.full_time[0];
            const int a = fixture.full_time[1];
            ++figures.matches;
            figures.goals += h + a;
            figures.home += h > a;
            figures.draws += h == a;
            figures.away += h < a;
        }
        return figures;
    };
    set_ability(0, 100);
    set_ability(1, 100);
    const SEASON_FIGURES even = season(400);
    const double goals = static_cast<double>(even.goals) / even.matches;
    EXPECT_GT(goals, 1.2);
    EXPECT_LT(goals, 4.0);
    EXPECT_GT(even.home, even.away + even.matches / 20) << "home advantage";
    EXPECT_GT(even.draws, even.matches * 10 / 100);
    EXPECT_LT(even.draws, even.matches * 40 / 100);
    // A side of much abler players wins most of its home matches and loses fewer away than an equal side.
    set_ability(0, 150);
    set_ability(1, 90);
    const SEASON_FIGURES at_home = season(200);
    EXPECT_GT(at_home.home, at_home.matches / 2);
    EXPECT_LT(at_home.away, at_home.matches / 4);
    set_ability(0, 90);
    set_ability(1, 150);
    const SEASON_FIGURES away = season(200);
    EXPECT_LT(away.home * even.matches, even.home * away.matches);
}

// Divisions of every level score alike. The fault: the quick figures grow with the players' current ability
// while the shot's aim and the goal test hold absolute constants, so the strongest divisions scored about five
// goals a match with hardly a goalless draw and the weakest about two.
TEST_F(MATCH_ENGINE, equal_sides_score_alike_at_every_level)
{
    struct LEVEL {
        int ability;
        double goals;
        double goalless;
    };
    LEVEL levels[] = {{55, 0, 0}, {100, 0, 0}, {170, 0, 0}};
    for (LEVEL& level : levels) {
        for (std::int32_t club_id : {0, 1})
            for (int k = 0; k < 50; ++k) {
                const RECORD_LINK link = club(club_id)->squad[k];
                if (link < 0) continue;
                PLAYER& p = database_tables().players.records[static_cast<std::size_t>(link)];
                p.current_ability = static_cast<std::int16_t>(level.ability);
                p.potential_ability = static_cast<std::int16_t>(level.ability + 20);
                make_attributes_relative(p, -24);
            }
        const int matches = 600;
        int goals = 0, goalless = 0;
        for (std::int32_t seed = 1; seed <= matches; ++seed) {
            play(0, seed * 7919);
            goals += fixture.full_time[0] + fixture.full_time[1];
            goalless += fixture.full_time[0] == 0 && fixture.full_time[1] == 0;
        }
        level.goals = static_cast<double>(goals) / matches;
        level.goalless = static_cast<double>(goalless) / matches;
        EXPECT_GT(level.goals, 2.0) << "ability " << level.ability;
        EXPECT_LT(level.goals, 3.2) << "ability " << level.ability;
        EXPECT_GT(level.goalless, 0.04) << "ability " << level.ability;
        EXPECT_LT(level.goalless, 0.14) << "ability " << level.ability;
    }
    EXPECT_LT(levels[2].goals, 1.2 * levels[0].goals);
    EXPECT_GT(levels[2].goals, 0.8 * levels[0].goals);
}

// The keeper's mark follows the goals he lets in, not the shots fired at him. The fault: every shot that did not
// score, on target or wide, was put to his credit and a goal cost him hardly more than his team-mates, so the
// keeper of a weak side under fire averaged 9 (and every keeper more than any outfield player) and the player
// awards, which rank the average mark, went to the keepers of the weakest clubs.
TEST_F(MATCH_ENGINE, a_keeper_under_fire_is_marked_by_the_goals_he_lets_in)
{
    for (std::int32_t club_id : {0, 1})
        for (int k = 0; k < 50; ++k) {
            const RECORD_LINK link = club(club_id)->squad[k];
            if (link < 0) continue;
            PLAYER& p = database_tables().players.records[static_cast<std::size_t>(link)];
            p.current_ability = static_cast<std::int16_t>(club_id == 0 ? 160 : 80);
            p.potential_ability = static_cast<std::int16_t>(p.current_ability + 20);
            make_attributes_relative(p, -24);
        }
    double keeper[2] = {}, outfield[2] = {};
    int outfield_count[2] = {}, matches = 300;
    for (std::int32_t seed = 1; seed <= matches; ++seed) {
        auto engine = play(0, seed * 104729);
        for (int side = 0; side < 2; ++side) {
            const ZEV_MATCH_ENGINE::QUICK_LINEUP& lineup = engine->quick_lineups[side];
            for (int i = 0; i < lineup.count; ++i) {
                const MATCH_PLAYER& p = engine->player(side, lineup.slot[i]);
                if (lineup.role[i] == role_goalkeeper) {
                    keeper[side] += p.rating_byte;
                } else if (lineup.role[i] != role_none) {
                    outfield[side] += p.rating_byte;
                    ++outfield_count[side];
                }
            }
        }
    }
    for (int side = 0; side < 2; ++side) {
        keeper[side] /= matches;
        outfield[side] /= outfield_count[side];
        // A real keeper's marks sit among his team-mates', about 6.5 to 7 on average.
        EXPECT_LT(keeper[side], outfield[side] + 0.75) << "side " << side;
        EXPECT_GT(keeper[side], 5.0) << "side " << side;
        EXPECT_LT(keeper[side], 8.0) << "side " << side;
    }
    // The strong side's players, keeper and outfield, are marked above the weak side's.
    EXPECT_GT(keeper[0], keeper[1]);
    EXPECT_GT(outfield[0], outfield[1]);
}

TEST_F(MATCH_ENGINE, the_score_state_of_one_or_two_legs)
{
    struct CASE {
        const char* what;
        int first_leg_home, first_leg_away;  // the goals of this match's home and away clubs in the first leg; -1 none
        int home, away;                      // this match's goals
        std::uint16_t rules;
        std::int16_t period_end;
        std::int16_t round;
        int home_state, away_state;
        bool home_losing, away_losing;
    };
    const CASE cases[] = {
        {"a single match, home ahead", -1, -1, 2, 1, 0, 990, 1, 1, -1, false, true},
        {"a single match, level", -1, -1, 1, 1, 0, 990, 1, 0, 0, false, false},
        {"level on aggregate, equal away goals", 1, 1, 1, 1, 0, 990, 1, 0, 0, true, true},
        {"level, the home side scored more away (one goal in the first leg)", 1, 2, 1, 0, 0, 990, 1, 1, 0, false, true},
        {"level, the away side scored more away", 0, 1, 2, 1, 0, 990, 1, 0, 1, true, false},
        {"no away-goals rule", 0, 1, 2, 1, fixture_no_away_goals, 990, 1, 0, 0, true, true},
        {"away goals only after extra time, in normal time", 0, 1, 2, 1, fixture_away_goals_in_extra_time, 990, 1, 0, 0, true, true},
        {"away goals only after extra time, in extra time", 0, 1, 2, 1, fixture_away_goals_in_extra_time, 1155, 1, 0, 1, true, false},
        {"a replay level on the earlier goals is not lost", 1, 1, 0, 0, fixture_no_away_goals, 990, 13, 0, 0, false, false},
        {"the aggregate decides", 3, 0, 0, 2, 0, 990, 1, 1, -1, false, true},
    };
    for (const CASE& c : cases) {
        ZEV_MATCH_ENGINE engine;
        engine.fixture = &fixture;
        fixture.earlier_legs[0] = static_cast<std::int8_t>(c.first_leg_home);
        fixture.earlier_legs[1] = static_cast<std::int8_t>(c.first_leg_away);
        fixture.rules = c.rules;
        fixture.round = c.round;
        engine.team_stats[0].goals = static_cast<std::int8_t>(c.home);
        engine.team_stats[1].goals = static_cast<std::int8_t>(c.away);
        engine.period_end = c.period_end;
        EXPECT_EQ(engine.get_score_state(0, nullptr), c.home_state) << c.what;
        EXPECT_EQ(engine.get_score_state(1, nullptr), c.away_state) << c.what;
        EXPECT_EQ(engine.is_losing_tie(0), c.home_losing) << c.what;
        EXPECT_EQ(engine.is_losing_tie(1), c.away_losing) << c.what;
    }
}

TEST_F(MATCH_ENGINE, the_territory_ring_counts_the_last_55_ticks)
{
    ZEV_MATCH_ENGINE engine;
    // 100 watched ticks: 60 with the home side on the ball in the attacking third, then 40 with the away side
    // in the middle third.
    engine.ball_cell_y = 10;
    for (int n = 0; n < 60; ++n) engine.record_territory(0, 1);
    EXPECT_EQ(engine.territory.side_recent[0][2], 55);
    engine.ball_cell_y = 5;
    for (int n = 0; n < 40; ++n) engine.record_territory(1, 1);
    EXPECT_EQ(engine.territory.third_recent[2], 15);
    EXPECT_EQ(engine.territory.third_recent[1], 40);
    EXPECT_EQ(engine.territory.side_recent[0][2], 15);
    EXPECT_EQ(engine.territory.side_recent[1][1], 40);
    EXPECT_EQ(engine.territory.side_total[0][2], 60);
    EXPECT_EQ(engine.territory.total, 100);
    EXPECT_EQ(engine.territory.ticks[0], 100);
    // Unwatched, a tick with nobody on the ball counts only as time played.
    engine.period_end = second_half_end;
    engine.record_territory(-1, 0);
    EXPECT_EQ(engine.territory.ticks[1], 1);
    EXPECT_EQ(engine.territory.third_total[1], 40);
}
