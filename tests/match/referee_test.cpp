// The referee's judgements and cards, the foul left to the advantage, temper and scuffles, and the fouls
// judged at a stoppage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "code/database/names/index_global_names.h"
#include "code/match/match_events.h"
#include "tests/match/match_scene.h"

namespace match_test {
namespace {

// The defaults describe an ordinary official, so a test names only the figures it varies, and
// appoint({}) takes them all. standing ends up in OFFICIAL::rating and foul_alertness in
// decision_factor; the other four are written by byte offset in make_official.
struct OFFICIAL_FIGURES {
    std::int16_t standing = 100;
    std::int8_t leniency = 10;
    std::int8_t harshness = 10;
    std::int8_t tolerance = 10;
    std::int8_t foul_alertness = 100;
    std::int8_t offside_alertness = 100;
};

OFFICIAL make_official(const OFFICIAL_FIGURES& f)
{
    // Every byte not written below stays 0, so a judgement cannot depend on leftover memory.
    OFFICIAL o;
    std::memset(&o, 0, sizeof o);
    o.rating = f.standing;
    o.decision_factor = f.foul_alertness;
    // Copies a single byte to a raw offset in the record. The offsets 36, 37, 39 and 41 must
    // follow the layout of OFFICIAL: if its fields move, this still compiles but sets the wrong
    // figures.
    auto put = [&](std::size_t offset, std::int8_t value) { std::memcpy(reinterpret_cast<std::uint8_t*>(&o) + offset, &value, 1); };
    put(36, f.leniency);
    put(37, f.harshness);
    put(39, f.tolerance);
    put(41, f.offside_alertness);
    return o;
}

bool is_card_event(int id) { return (id >= 8181 && id <= 8185) || id == 8458; }

class REFEREE_SCENE : public MATCH_SCENE {
protected:
    void SetUp() override
    {
        // The base scene goes first, because the lines after it already use the engine. Minute 50
        // with the ball in play keeps the tests clear of the first minutes, when a foul's severity
        // is drawn again.
        MATCH_SCENE::SetUp();
        engine->restart_kind = 0;
        engine->clock = 50 * ticks_per_minute;
    }
    void appoint(const OFFICIAL_FIGURES& figures)
    {
        // The official is copied into the fixture before his address goes to the referee, so the
        // record outlives this call. Tests that need an exact performance set it after appointing.
        official_ = make_official(figures);
        engine->referee.setup(engine.get(), &official_);
    }
    std::vector<int> event_ids() const
    {
        std::vector<int> ids;
        for (const POSTED_EVENT& e : recorded_events(*engine)) ids.push_back(e.id);
        return ids;
    }
    // Taken before an action, this count serves as the start for index_of, so that a search sees
    // only the events which that action posted.
    std::size_t events_seen() const { return recorded_events(*engine).size(); }
    // The index of the first event with the id from the start, or -1.
    int index_of(int id, std::size_t from = 0) const
    {
        const std::vector<POSTED_EVENT>& all = recorded_events(*engine);
        for (std::size_t n = from; n < all.size(); ++n)
            if (all[n].id == id) return static_cast<int>(n);
        return -1;
    }
    MATCH_OFFICIAL& ref() { return engine->referee; }

    OFFICIAL official_{};
};

// ---- The referee.

TEST_F(REFEREE_SCENE, the_starting_performance_follows_the_officials_standing)
{
    // Without an official the performance is a flat 5000. With one of standing 0 it is 5250, and
    // the twenty appointments show that no random part is left at that standing.
    engine->referee.setup(engine.get(), nullptr);
    EXPECT_EQ(ref().performance, 5000);
    OFFICIAL_FIGURES nobody;
    nobody.standing = 0;
    for (int n = 0; n < 20; ++n) {
        appoint(nobody);
        EXPECT_EQ(ref().performance, 5250);
    }
}

TEST_F(REFEREE_SCENE, a_goalkeepers_handling_is_an_offence_only_outside_his_area_and_then_mostly_a_red_card)
{
    MATCH_PLAYER& keeper = in_slot(0, 0);
    // Row 0 lies in the keeper's own area, where kind 37 is never an offence; row 4 of the same
    // column, used below, lies outside it.
    place(keeper, 4, 0);
    MATCH_OFFICIAL::VERDICT verdict;
    for (int n = 0; n < 200; ++n) EXPECT_FALSE(ref().judge_own_action(keeper, 37, verdict));
    place(keeper, 4, 4);
    int offences = 0;
    int reds = 0;
    for (int n = 0; n < 3000; ++n) {
        // The cards are wiped each round. Otherwise the first booking would turn a later one into
        // a second booking, and the share of straight reds could not be measured.
        keeper.yellow_cards = 0;
        keeper.first_card_reason = 0;
        if (!ref().judge_own_action(keeper, 37, verdict)) continue;
        ++offences;
        EXPECT_EQ(verdict.offence, offence_foul);
        verdict.offence = offence_foul;
        ref().punish_own_action(keeper, verdict, false);
        if (verdict.offence == offence_own_action_red) {
            ++reds;
            EXPECT_EQ(keeper.first_card_reason, 9);
        }
    }
    // Handling is an offence unless 1 in 20; a red card in 2524 of 3000 punishments.
    EXPECT_NEAR(offences, 2850, 60);
    // The share is taken of the offences, not of the 3000 rounds, as only an offence is punished.
    // 2524 / 3000 is about 0.841, and over some 2850 draws the spread is about 0.007, so a margin
    // of 0.03 leaves room for chance.
    EXPECT_NEAR(static_cast<double>(reds) / offences, 2524.0 / 3000.0, 0.03);
}

TEST_F(REFEREE_SCENE, a_booked_player_booked_again_is_sent_off_with_the_second_reason)
{
    MATCH_PLAYER& p = in_slot(0, 5);
    p.yellow_cards = 1;
    p.first_card_reason = 7;
    MATCH_OFFICIAL::VERDICT verdict;
    verdict.offence = offence_foul;
    verdict.reason = 4;
    verdict.severity = 8;  // never a straight red for an own action, always a booking
    // The call does three things at once: it rewrites verdict.offence from a foul to a second
    // booking, stores reason 4 as the second reason while the first stays 7, and returns the
    // factor 3.5. It also counts the foul against the offender's side.
    const float factor = ref().punish_own_action(p, verdict, false);
    EXPECT_EQ(verdict.offence, offence_second_booking);
    EXPECT_EQ(p.yellow_cards, 2);
    EXPECT_EQ(p.first_card_reason, 7);
    EXPECT_EQ(p.second_card_reason, 4);
    EXPECT_FLOAT_EQ(factor, 3.5f);
    EXPECT_EQ(engine->team_stats[0].fouls, 1);
}

TEST_F(REFEREE_SCENE, the_violent_kinds_are_almost_always_fouls_and_a_kind_outside_the_table_never)
{
    appoint({});
    MATCH_PLAYER& p = in_slot(0, 5);
    MATCH_PLAYER& q = in_slot(1, 9);
    place(p, 4, 5);
    place(q, 4, 5);
    struct CASE {
        int kind;
        int least_severity;
    };
    for (const CASE c : {CASE{48, 20}, CASE{49, 20}, CASE{50, 18}}) {
        int fouls = 0;
        for (int n = 0; n < 100; ++n) {
            // Set back to 0 before every judgement so that each round starts from the same value.
            // The last check of this test relies on it too: kind 60 must leave the field
            // untouched.
            p.away_fans_regard = 0;
            MATCH_OFFICIAL::VERDICT verdict;
            if (ref().judge_challenge(p, &q, c.kind, 255, verdict) == offence_foul) {
                ++fouls;
                EXPECT_GE(verdict.severity, c.least_severity) << c.kind;
                EXPECT_EQ(verdict.reason, 11);
            }
        }
        // A few of the hundred judgements may come out as no foul, hence 95 and not 100. The
        // severity is checked only on those given as fouls.
        EXPECT_GE(fouls, 95) << c.kind;
    }
    p.away_fans_regard = 0;
    MATCH_OFFICIAL::VERDICT verdict;
    EXPECT_EQ(ref().judge_challenge(p, &q, 60, 255, verdict), offence_none);
    EXPECT_EQ(p.away_fans_regard, 0);
}

TEST_F(REFEREE_SCENE, a_booked_players_severity_is_lowered_by_up_to_four)
{
    OFFICIAL_FIGURES lenient;
    lenient.harshness = 0;  // bonus -3; a booked player's severity falls by random(21) / 5
    appoint(lenient);
    MATCH_PLAYER& p = in_slot(0, 5);
    MATCH_PLAYER& q = in_slot(1, 9);
    place(p, 4, 5);
    place(q, 4, 5);
    p.yellow_cards = 1;
    // Both start outside the range that can occur, so the first foul replaces them.
    int lowest = 100;
    int highest = -100;
    // The full fall of 4 needs the draw 20 out of 0 to 20, since 20 / 5 = 4 but 19 / 5 = 3. That
    // is 1 in 21, so some 300 rounds are practically sure to meet it, while a few dozen might not.
    for (int n = 0; n < 300; ++n) {
        MATCH_OFFICIAL::VERDICT verdict;
        p.away_fans_regard = 0;
        if (ref().judge_challenge(p, &q, 48, 255, verdict) != offence_foul) continue;
        lowest = std::min<int>(lowest, verdict.severity);
        highest = std::max<int>(highest, verdict.severity);
    }
    EXPECT_EQ(lowest, 13);   // -3 + 20 - 4
    EXPECT_EQ(highest, 17);  // no foul counted: -3 + random(0) + 20
}

TEST_F(REFEREE_SCENE, a_side_past_the_officials_tolerance_costs_him_150_a_judgement)
{
    OFFICIAL_FIGURES f;
    f.tolerance = 0;
    f.foul_alertness = 127;
    appoint(f);
    MATCH_PLAYER& p = in_slot(0, 5);
    place(p, 4, 5);
    struct CASE {
        int fouls;
        int change;
    };
    // With tolerance 0 the fifth foul is still borne and the sixth is not: 175 is gained for the
    // judgement, and past the limit 175 - 150 = 25 is left.
    for (const CASE c : {CASE{5, 175}, CASE{6, 25}}) {
        engine->team_stats[0].fouls = static_cast<std::int16_t>(c.fouls);
        ref().performance = 5000;
        MATCH_OFFICIAL::VERDICT verdict;
        // Kind 60 is no offence and needs no fouled player, so the performance is the only thing
        // this judgement is checked for.
        ref().judge_challenge(p, nullptr, 60, 255, verdict);
        EXPECT_EQ(ref().performance, 5000 + c.change) << c.fouls;
    }
}

TEST_F(REFEREE_SCENE, fouls_in_the_first_minutes_have_their_severity_drawn_again)
{
    MATCH_PLAYER& p = in_slot(0, 5);
    MATCH_PLAYER& q = in_slot(1, 9);
    place(p, 4, 5);
    place(q, 4, 5);
    // The same challenge is judged at both minutes. At minute 50 kind 42 has its plain severity 4;
    // at minute 5 the new draw ends below 4.
    for (const int minute : {5, 50}) {
        engine->clock = static_cast<std::int16_t>(minute * ticks_per_minute);
        int fouls = 0;
        for (int n = 0; n < 60; ++n) {
            MATCH_OFFICIAL::VERDICT verdict;
            p.away_fans_regard = 0;
            if (ref().judge_challenge(p, &q, 42, 255, verdict) != offence_foul) continue;
            ++fouls;
            if (minute == 5) {
                EXPECT_LT(verdict.severity, 4);
            } else {
                EXPECT_EQ(verdict.severity, 4);
            }
        }
        // Guards against an empty test: the severity checks above run only when a foul is given.
        EXPECT_GT(fouls, 30);
    }
}

TEST_F(REFEREE_SCENE, no_offside_off_a_backward_pass_or_one_short_of_the_offside_row)
{
    appoint({});
    engine->offside_row[0] = 7;
    ref().performance = 5000;
    struct CASE {
        int ball_row;
        int target_row;
    };
    // The offside row is 7. From 6 to 5 the ball goes back; from 3 to 6 it goes forward but stops
    // short of row 7; from 6 to 6 it gains no row. The performance must not move either, so none
    // of these counts as a judgement.
    for (const CASE c : {CASE{6, 5}, CASE{3, 6}, CASE{6, 6}}) {
        EXPECT_EQ(ref().judge_offside(0, c.ball_row, c.target_row, nullptr), nullptr) << c.ball_row << "-" << c.target_row;
        EXPECT_EQ(ref().performance, 5000);
    }
    // A forward ball to the row with an attacker beyond it finds him.
    MATCH_PLAYER& forward = in_slot(0, 9);
    place(forward, 4, 9);
    forward.tick_off_the_ball = 0;
    int caught = 0;
    for (int n = 0; n < 50; ++n)
        if (ref().judge_offside(0, 5, 8, nullptr) == &forward) ++caught;
    // The official may miss some, so 40 of the 50 passes are enough.
    EXPECT_GT(caught, 40);
}

TEST_F(REFEREE_SCENE, the_performance_stays_within_0_and_10000_over_a_long_match)
{
    MATCH_PLAYER& p = in_slot(0, 5);
    place(p, 4, 5);
    engine->ball_state = 0;
    // The first gain already overshoots, 9900 + 175 = 10075, so the upper limit is at work from
    // the first call on.
    ref().performance = 9900;
    MATCH_OFFICIAL::VERDICT verdict;
    // Each judged ball control adds 175: in 16 bits a few hundred of them would pass 32767.
    for (int n = 0; n < 400; ++n) ref().judge_own_action(p, 12, verdict);
    EXPECT_EQ(ref().performance, 10000);
    OFFICIAL_FIGURES blind;
    blind.foul_alertness = -15;  // misses everything
    appoint(blind);
    for (int n = 0; n < 100; ++n) ref().judge_own_action(p, 12, verdict);
    EXPECT_EQ(ref().performance, 0);
}

TEST_F(REFEREE_SCENE, a_second_half_booking_costs_225_x_45_over_the_minute)
{
    struct CASE {
        int minute;
        int loss;
    };
    // The loss is 225 up to minute 45, then 225 * 45 / minute with the fraction dropped: 10125 /
    // 46 = 220.1 gives 220, and 10125 / 60 = 168.75 gives 168.
    for (const CASE c : {CASE{10, 225}, CASE{45, 225}, CASE{46, 220}, CASE{60, 168}, CASE{90, 112}, CASE{120, 84}})
        EXPECT_EQ(MATCH_OFFICIAL::booking_loss(c.minute), c.loss) << c.minute;
}

TEST_F(REFEREE_SCENE, a_side_with_a_fifth_dismissal_forfeits_the_played_match)
{
    for (int n = 1; n <= 5; ++n) {
        // Checked before each dismissal, so the first four are shown not to end the match. Only
        // after the fifth does the other side get its 3-0 and step() report that the match is
        // over.
        EXPECT_EQ(engine->finished, 0) << n;
        MATCH_PLAYER& p = at(1, n);
        ASSERT_TRUE(p.on_pitch());
        engine->send_off(p, false);
        EXPECT_EQ(broken_rules(), "") << n;
    }
    EXPECT_EQ(engine->finished, 1);
    EXPECT_EQ(fixture.full_time[0], 3);
    EXPECT_EQ(fixture.full_time[1], 0);
    EXPECT_EQ(engine->step(1), step_over);
}

// ---- The foul left to the advantage.

class PENDING_FOUL_SCENE : public REFEREE_SCENE {
protected:
    // Records the foul directly, without a judgement by the referee, so a test decides the cell
    // and the severity itself. fouled may be null, as for a handball or an offside. The engine
    // ignores the call while another foul is pending.
    void foul(MATCH_PLAYER& offender, MATCH_PLAYER* fouled, int kind, int offence, int column, int row, int severity)
    {
        engine->set_pending_foul(kind, &offender, fouled, false, offence, column, row, 4, severity);
    }
};

TEST_F(PENDING_FOUL_SCENE, a_second_offence_while_one_is_pending_is_not_recorded)
{
    MATCH_PLAYER& a = in_slot(0, 5);
    MATCH_PLAYER& b = in_slot(1, 5);
    foul(a, &b, 42, offence_foul, 4, 5, 3);
    foul(b, &a, 41, offence_indirect, 2, 2, 1);
    EXPECT_EQ(engine->pending_foul.offender, &a);
    EXPECT_EQ(engine->pending_foul.action_kind, 42);
    // The offended side is the one opposite the offender: he is of side 0, so it is 1. With
    // nothing pending it is 255, while the cell and the action kind go to -1.
    EXPECT_EQ(engine->get_offended_side(), 1);
    EXPECT_EQ(engine->clear_pending_foul(), -1);
    EXPECT_EQ(engine->get_offended_side(), 255);
    EXPECT_EQ(engine->pending_foul.cell_x, -1);
    EXPECT_EQ(engine->pending_foul.action_kind, -1);
}

TEST_F(PENDING_FOUL_SCENE, the_advantage_lapses_once_the_offended_side_carries_the_ball_past_the_foul)
{
    MATCH_PLAYER& a = in_slot(0, 5);
    MATCH_PLAYER& b = in_slot(1, 9);
    // In play: side 1 has the ball at row 4, past a foul at row 5 by a player of side 0.
    foul(a, &b, 42, offence_foul, 4, 5, 3);
    place(b, 4, 5);
    ball_at(4, 5);
    give_ball(b);
    EXPECT_TRUE(engine->is_foul_pending());
    // The carrier and the ball are moved together so that they stay in the same cell. Side 1 plays
    // towards row 0, so row 4 is past a foul at row 5, while row 5 itself was not.
    b.set_zone(4, 4);
    engine->ball_cell_y = 4;
    // The question is not a pure read: once the advantage has lapsed, asking it also clears the
    // foul, as the next line shows.
    EXPECT_FALSE(engine->is_foul_pending());
    EXPECT_EQ(engine->pending_foul.offence_kind, 0);
    // At a dead ball: no whistle, no event.
    foul(a, &b, 42, offence_foul, 4, 5, 3);
    restart(6, 1, 4, 3);
    const std::size_t before = events_seen();
    // At a dead ball the call returns 0 and still drops the foul, so it cannot be whistled later.
    EXPECT_EQ(engine->award_pending_foul(), 0);
    EXPECT_EQ(engine->pending_foul.offence_kind, 0);
    EXPECT_EQ(events_seen(), before);
    EXPECT_EQ(broken_rules(), "");
}

TEST_F(PENDING_FOUL_SCENE, a_foul_or_a_handball_in_the_offenders_area_is_a_penalty_and_only_a_foul_names_the_winner)
{
    MATCH_PLAYER& a = in_slot(0, 2);
    MATCH_PLAYER& b = in_slot(1, 9);
    place(a, 4, 1);
    place(b, 4, 1);
    struct CASE {
        bool with_fouled;
        int action;
    };
    for (const CASE c : {CASE{true, 33}, CASE{false, 37}}) {
        // Both rounds share the players and the engine, so the rating, the cards and the penalty
        // winner of the first are undone. Without that, the handball would start from a lowered
        // rating and could show the winner named by the foul.
        a.match_rating = 6000;
        a.yellow_cards = 0;
        engine->penalty_winner = nullptr;
        foul(a, c.with_fouled ? &b : nullptr, c.action, offence_foul, 4, 1, 0);
        const std::size_t from = events_seen();
        EXPECT_EQ(engine->award_pending_foul(), 1);
        EXPECT_EQ(engine->restart_kind, 5);
        EXPECT_EQ(engine->possession_side, 1);
        EXPECT_EQ(engine->penalty_winner, c.with_fouled ? &b : nullptr);
        EXPECT_EQ(a.match_rating, 6000 - 500 - 25);  // the penalty and a foul without a card
        EXPECT_GE(index_of(8058, from), 0);
        // 8058 belongs to the penalty; 8057 is posted for the free kick, as in the red card test
        // below, and must not appear here.
        EXPECT_EQ(index_of(8057, from), -1);
        EXPECT_EQ(engine->pending_foul.offence_kind, 0);
        EXPECT_EQ(broken_rules(), "");
    }
}

TEST_F(PENDING_FOUL_SCENE, an_offside_is_an_indirect_free_kick_with_no_card)
{
    MATCH_PLAYER& forward = in_slot(0, 9);
    place(forward, 4, 10);
    foul(forward, nullptr, 11, 8, 4, 10, 0);
    EXPECT_EQ(engine->award_pending_foul(), 1);
    EXPECT_EQ(engine->restart_kind, 7);
    EXPECT_EQ(engine->possession_side, 1);
    // The offside is counted twice, once for the side and once for the player, and the kick is
    // taken from the row of the offence.
    EXPECT_EQ(engine->team_stats[0].offsides, 1);
    EXPECT_EQ(forward.stats[stat_offsides], 1);
    EXPECT_EQ(engine->ball_cell_y, 10);
    const std::vector<int> ids = event_ids();
    EXPECT_NE(std::find(ids.begin(), ids.end(), 8430), ids.end());
    EXPECT_TRUE(std::none_of(ids.begin(), ids.end(), is_card_event));
    EXPECT_EQ(engine->penalty_winner, nullptr);
}

TEST_F(PENDING_FOUL_SCENE, a_whistled_red_card_posts_the_foul_then_the_card_then_the_restart)
{
    MATCH_PLAYER& a = in_slot(0, 6);
    MATCH_PLAYER& b = in_slot(1, 6);
    place(a, 3, 6);
    place(b, 3, 6);
    foul(a, &b, 34, offence_foul, 3, 6, 100);
    EXPECT_EQ(engine->award_pending_foul(), 1);
    const int foul_event = index_of(8453);
    const int card = index_of(8184);
    const int restart = index_of(8057);
    ASSERT_GE(foul_event, 0);
    // Events are appended as they are posted, so comparing their indexes compares their order in
    // time.
    EXPECT_GT(card, foul_event);
    EXPECT_GT(restart, card);
    EXPECT_EQ(a.formation_slot(), slot_sent_off);
    EXPECT_EQ(engine->restart_kind, 6);
    EXPECT_EQ(broken_rules(), "");
}

TEST_F(PENDING_FOUL_SCENE, the_advantage_is_cut_short_when_the_offenders_side_has_the_ball)
{
    MATCH_PLAYER& a = in_slot(0, 5);
    MATCH_PLAYER& b = in_slot(1, 9);
    // The result is 1 when there is nothing to whistle and 2 when the foul has to be given.
    EXPECT_EQ(engine->check_advantage(), 1);
    foul(a, &b, 42, offence_foul, 4, 5, 3);
    engine->possession_side = 0;
    EXPECT_EQ(engine->check_advantage(), 2);
    engine->possession_side = 1;
    int given = 0;
    for (int n = 0; n < 400; ++n) {
        // A new foul is needed every round, because both outcomes end with none pending:
        // check_advantage drops it when play goes on, and the test clears it after a 2, which
        // leaves it pending for the caller to award.
        foul(a, &b, 42, offence_foul, 4, 5, 3);
        if (engine->check_advantage() == 2) {
            ++given;
            engine->clear_pending_foul();
        } else {
            EXPECT_EQ(engine->pending_foul.offence_kind, 0);
        }
    }
    // 400 rounds at 1 in 200 make 2 on average, so 10 or more would point to another rate and not
    // to chance.
    EXPECT_LT(given, 10);  // 1 in 200
    // In the offender's own area the foul is always given.
    foul(a, &b, 42, offence_foul, 4, 1, 3);
    EXPECT_EQ(engine->check_advantage(), 2);
}

TEST_F(PENDING_FOUL_SCENE, agitation_spreads_over_the_offenders_side_by_where_each_stands)
{
    MATCH_PLAYER& a = in_slot(0, 5);
    for (MATCH_PLAYER& p : engine->players) p.agitation = 40.0f;
    MATCH_PLAYER& bench = at(0, 12);
    ASSERT_FALSE(bench.on_pitch());
    MATCH_PLAYER& mate = in_slot(0, 6);
    // From 40 each, the offender takes the whole factor (80) and a team-mate on the pitch one and
    // a half times his own (60). The bench gets 2 / 6 + 0.83 = 1.163, about 46.5, and the other
    // side stays at 40.
    engine->spread_agitation(a, 2.0f);
    EXPECT_FLOAT_EQ(a.agitation, 80.0f);
    EXPECT_FLOAT_EQ(mate.agitation, 60.0f);
    EXPECT_NEAR(bench.agitation, 40.0f * (2.0f / 6.0f + 0.83f), 1e-3);
    EXPECT_FLOAT_EQ(in_slot(1, 5).agitation, 40.0f);
    engine->scale_side_agitation(1, 2.0f);
    EXPECT_FLOAT_EQ(in_slot(1, 5).agitation, 80.0f);
}

// A foul left to the advantage in play, then the match goes on tick by tick: the referee blows in play or
// at the dead ball, or the advantage lapses; the rules hold after every tick.
TEST_F(PENDING_FOUL_SCENE, a_foul_under_advantage_in_a_played_match_keeps_the_rules_every_tick)
{
    struct CASE {
        int column;
        int row;
        bool dead_ball;
    };
    for (const CASE c : {CASE{4, 5, false}, CASE{4, 1, false}, CASE{4, 5, true}, CASE{4, 1, true}}) {
        MATCH_PLAYER& a = in_slot(0, 2);
        MATCH_PLAYER& b = in_slot(1, 9);
        // The players and the engine carry over from the last case. A foul still pending would
        // make the engine ignore the one set below.
        engine->clear_pending_foul();
        if (c.dead_ball) {
            restart(3, 1, 0, 11);
        } else {
            engine->restart_kind = 0;
            ball_at(c.column, c.row);
        }
        foul(a, &b, 33, offence_foul, c.column, c.row, 0);
        // The loop stops as soon as the foul is whistled or dropped. 200 ticks are the most it may
        // take, and the check after the loop fails if it is still pending then.
        for (int tick = 0; tick < 200 && engine->pending_foul.offence_kind != 0; ++tick) {
            engine->step(1);
            ASSERT_EQ(broken_rules(), "") << tick;
        }
        EXPECT_EQ(engine->pending_foul.offence_kind, 0);
    }
}

// ---- Temper and scuffles.

TEST_F(REFEREE_SCENE, agitation_stays_between_the_calm_floor_and_100)
{
    MATCH_PLAYER& p = in_slot(0, 5);
    p.agitation = 50.0f;
    // 50 * 0.01 = 0.5 is lifted to the floor of 30; then 30 * 10 = 300 is cut to 100.
    p.scale_agitation(0.01f);
    EXPECT_FLOAT_EQ(p.agitation, 30.0f);  // temperament 10
    p.scale_agitation(10.0f);
    EXPECT_FLOAT_EQ(p.agitation, 100.0f);
    // Level 2..5 never divide by zero, even below the floor; any other level fails.
    p.agitation = 0.0f;
    for (int level = 1; level <= 5; ++level) p.temper_test(level, nullptr);
    EXPECT_FALSE(p.temper_test(6, nullptr));
}

TEST_F(REFEREE_SCENE, a_player_alone_in_his_cell_starts_no_scuffle)
{
    MATCH_PLAYER& p = in_slot(0, 5);
    place(p, 0, 6);
    // At the highest agitation his temper cannot be what holds him back, which leaves the empty
    // cell as the reason.
    p.agitation = 100.0f;
    EXPECT_FALSE(p.start_scuffle(0));
    EXPECT_EQ(events_seen(), 0u);
    EXPECT_EQ(engine->queued_fouls, 0);
}

TEST_F(REFEREE_SCENE, after_a_brawl_is_called_no_scuffle_of_the_chain_is_told)
{
    const std::vector<int> told = {8417, 8418, 8419, 8420, 8421, 8456, 8459};
    int brawls = 0;
    // A brawl comes by chance, so the scene is tried until three have been seen. The check after
    // the loop fails if none was, since the loop would then have proved nothing.
    for (int attempt = 0; attempt < 3000 && brawls < 3; ++attempt) {
        MATCH_PLAYER& p = in_slot(0, 5);
        MATCH_PLAYER& q = in_slot(1, 5);
        place(p, 4, 6);
        place(q, 4, 6);
        p.grudge_target = &q;
        q.grudge_target = &p;
        p.agitation = q.agitation = 100.0f;
        engine->queued_fouls = 3;  // three earlier offences whose players are gone
        for (int k = 0; k < 3; ++k) engine->foul_queue[k] = {};
        const std::size_t from = events_seen();
        if (!p.start_scuffle(2)) continue;
        const int brawl = index_of(8460, from);
        ASSERT_EQ(broken_rules(), "");
        if (brawl < 0) continue;
        ++brawls;
        const std::vector<POSTED_EVENT>& all = recorded_events(*engine);
        for (std::size_t n = static_cast<std::size_t>(brawl) + 1; n < all.size(); ++n)
            EXPECT_EQ(std::find(told.begin(), told.end(), all[n].id), told.end()) << all[n].id;
        // Only a brawl needs this clean-up: its fouls are dealt with, the review state is reset
        // and the players are set out again, so the next attempt does not start with men missing.
        engine->process_fouls(nullptr);
        engine->review_state = 0;
        set_out_for_kick_off();
    }
    EXPECT_GT(brawls, 0);
}

TEST_F(REFEREE_SCENE, a_player_rated_7500_has_morale_9_once_the_man_of_the_match_is_known)
{
    MATCH_PLAYER& p = in_slot(0, 5);
    p.morale = 5;
    p.match_rating = 7500;
    // A change of 0 still runs the rating rule, but only once man_of_the_match is set. The rating
    // goes down to 6000 further on so that this rule does not hold the morale at 9 while the
    // limits are tried.
    EXPECT_FALSE(p.change_morale(0));
    EXPECT_EQ(p.morale, 5);
    engine->man_of_the_match = 3;
    EXPECT_TRUE(p.change_morale(0));
    EXPECT_EQ(p.morale, 9);
    // A rise never passes 20 and a fall never goes below 1.
    p.match_rating = 6000;
    for (int n = 0; n < 50; ++n) p.change_morale(5);
    EXPECT_EQ(p.morale, 20);
    for (int n = 0; n < 50; ++n) p.change_morale(-5);
    EXPECT_EQ(p.morale, 1);
}

TEST_F(REFEREE_SCENE, the_ten_yards_move_a_free_kick_one_row_within_the_pitch_and_never_for_a_word)
{
    // ENGLAND is a global that other tests share, so it is put back at the end. The checks in
    // between are all EXPECT: a failing ASSERT would return early and skip that line. Setting both
    // it and the competition's nation to 0 makes them match.
    const std::int32_t england = ENGLAND;
    ENGLAND = 0;
    CLUB_COMP& comp = database_tables().comps.records[0];
    comp.nation = 0;
    fixture.comp = &comp;
    int moved = 0;
    for (int attempt = 0; attempt < 4000 && moved < 6; ++attempt) {
        MATCH_PLAYER& p = in_slot(0, 5);
        const int start_row = 1 + attempt % 2 * 4;  // rows 1 and 5
        restart(6, 1, 4, start_row);
        p.agitation = 100.0f;
        p.yellow_cards = 0;
        const std::size_t from = events_seen();
        p.react_to_incident(false);
        const int said = index_of(8633, from);
        if (said < 0) {
            EXPECT_EQ(engine->ball_cell_y, start_row);
            continue;
        }
        ++moved;
        EXPECT_EQ(engine->ball_cell_y, start_row - 1);
        EXPECT_EQ(index_of(8458, from), -1);  // a word from the referee never moves it
        // From row 1 the ball goes to row 0, where the kick becomes an indirect one (7) and 8634
        // is posted as well. From row 5 it goes to row 4 and stays kind 6.
        EXPECT_EQ(engine->restart_kind, start_row == 1 ? 7 : 6);
        EXPECT_EQ(index_of(8634, from) >= 0, start_row == 1);
        if (!p.on_pitch()) break;
    }
    EXPECT_GT(moved, 0);
    ENGLAND = england;
}

// ---- The fouls judged at a stoppage.

class FOUL_REVIEW_SCENE : public REFEREE_SCENE {
protected:
    // Skips the referee's judgement and queues the foul as if already judged. The entry holds the
    // severity before the kind, the reverse of the parameters here. Review state 1 makes the next
    // process_fouls judge the queue at once, without the first call in which a player reacts.
    void queue(MATCH_PLAYER& offender, MATCH_PLAYER& fouled, int kind, int severity)
    {
        engine->foul_queue[engine->queued_fouls++] = {&offender, &fouled, static_cast<std::int8_t>(severity),
                                                       static_cast<std::int8_t>(kind), 5};
        engine->review_state = 1;
    }
};

TEST_F(FOUL_REVIEW_SCENE, a_caution_for_handling_tells_the_card_and_stirs_nobody)
{
    MATCH_PLAYER& a = in_slot(0, 5);
    MATCH_PLAYER& b = in_slot(1, 5);
    for (MATCH_PLAYER& p : engine->players) p.agitation = 40.0f;
    queue(a, b, 37, 6);
    engine->process_fouls(nullptr);
    EXPECT_EQ(a.yellow_cards, 1);
    const std::vector<int> ids = event_ids();
    EXPECT_GE(index_of(8457), 0);
    EXPECT_GT(index_of(8185), index_of(8457));
    // A caution of the same severity for kind 1 doubles the offender's side's agitation, as a
    // later test shows. For handling, neither these events nor any change of agitation may follow.
    for (const int id : {8415, 8416, 8409}) EXPECT_EQ(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    for (const MATCH_PLAYER& p : engine->players) EXPECT_FLOAT_EQ(p.agitation, 40.0f);
    EXPECT_EQ(engine->review_state, 2);
    EXPECT_EQ(engine->queued_fouls, 0);
}

TEST_F(FOUL_REVIEW_SCENE, a_dismissal_always_sends_the_offender_off_whatever_the_kind)
{
    const int kinds[] = {37, 42, 96, 1, 12};
    for (int n = 0; n < 5; ++n) {
        const int kind = kinds[n];
        // Each kind needs a new offender, as the one before has been sent off. Five is also the
        // limit for one scene: a side's fifth dismissal forfeits the match, so a longer list would
        // need a fresh one.
        MATCH_PLAYER& a = at(0, 5 + n);
        MATCH_PLAYER& b = at(1, 5);
        ASSERT_TRUE(a.on_pitch());
        queue(a, b, kind, 60);
        engine->process_fouls(nullptr);
        EXPECT_EQ(a.formation_slot(), slot_sent_off) << kind;
        EXPECT_EQ(broken_rules(), "") << kind;
        engine->review_state = 0;
    }
}

TEST_F(FOUL_REVIEW_SCENE, a_foul_of_severity_two_without_a_card_posts_nothing)
{
    int silent = 0;
    for (int n = 0; n < 40; ++n) {
        MATCH_PLAYER& a = in_slot(0, 5);
        MATCH_PLAYER& b = in_slot(1, 5);
        a.yellow_cards = 0;
        const std::size_t from = events_seen();
        queue(a, b, 1, 2);
        engine->process_fouls(nullptr);
        engine->review_state = 0;
        // Even severity 2 may bring a card by chance, and a card does post events. The test stops
        // there and asks only that at least one round before it was silent.
        if (a.yellow_cards != 0 || !a.on_pitch()) break;
        ++silent;
        EXPECT_EQ(events_seen(), from);
    }
    EXPECT_GT(silent, 0);
}

TEST_F(FOUL_REVIEW_SCENE, team_mates_off_the_pitch_feel_a_sixth_of_the_factor)
{
    MATCH_PLAYER& a = in_slot(0, 5);
    MATCH_PLAYER& b = in_slot(1, 5);
    MATCH_PLAYER& bench = at(0, 13);
    bench.agitation = 40.0f;
    a.ability[ability_aggression] = 0;  // no flare-up
    queue(a, b, 1, 6);                  // a caution: factor 2.0
    engine->process_fouls(nullptr);
    ASSERT_EQ(a.yellow_cards, 1);
    // A sixth of the factor plus 0.83: 2.0 / 6 + 0.83 = 1.163, so 40 rises to about 46.5. It is
    // the same share that spread_agitation gives the bench.
    EXPECT_NEAR(bench.agitation, 40.0f * (2.0f / 6.0f + 0.83f), 1e-3);
}

TEST_F(FOUL_REVIEW_SCENE, the_first_call_lets_the_player_react_and_asks_again_only_with_fouls_queued)
{
    MATCH_PLAYER& p = in_slot(0, 5);
    // Alone in his cell he can start no scuffle, so his reaction adds no foul of its own and the
    // queue holds only what the test puts there.
    place(p, 0, 6);
    engine->process_fouls(&p);
    EXPECT_EQ(engine->review_state, 0);
    // Filled by hand and not through queue(), which would set the review state to 1 itself. Here
    // process_fouls has to make that step: 0 with nothing queued, 1 after the reaction with a foul
    // waiting, 2 once the queue is judged.
    engine->foul_queue[engine->queued_fouls++] = {&p, &in_slot(1, 5), 1, 1, 5};
    engine->process_fouls(&p);
    EXPECT_EQ(engine->review_state, 1);
    engine->process_fouls(nullptr);
    EXPECT_EQ(engine->review_state, 2);
}

}  // namespace
}  // namespace match_test
