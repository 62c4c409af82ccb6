// The outcome of a shot (saves, goals, misses and the remarks around a goal), a ball that comes to rest at
// a goal mouth, the personal and situation commentary checks, and the pitch snapshot.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "code/match/match_events.h"
#include "code/match/pitch_snapshot.h"
#include "code/match/shot.h"
#include "tests/match/match_scene.h"

namespace match_test {
namespace {

class SHOT_OUTCOMES : public MATCH_SCENE {
protected:
    void SetUp() override
    {
        MATCH_SCENE::SetUp();
        engine->restart_kind = 0;
        engine->ball_state = 0;
        engine->period_end = second_half_end;
    }
    MATCH_PLAYER& shooter() { return in_slot(0, 9); }
    MATCH_PLAYER& keeper() { return in_slot(1, 0); }
    // A shot of the type with the values given, from the shooter's cell at (4, 10), arrived at the goal mouth.
    SHOT shot_of(int type, int value, int keeper_value, int context = 1)
    {
        MATCH_PLAYER& s = shooter();
        MATCH_PLAYER& k = keeper();
        engine->clear_pending_foul();
        engine->restart_kind = 0;
        place(k, 4, 11);
        place(s, 4, 10);
        ball_at(4, 11);
        k.busy_ticks = 0;
        SHOT shot;
        shot.shooter = &s;
        shot.keeper = &k;
        shot.type = type;
        shot.value = shot.entry_value = value;
        shot.keeper_value = keeper_value;
        shot.context = context;
        shot.event = 8070;
        shot.from_x = 4;
        shot.from_y = 10;
        shot.result_class = 1;
        shot.distance = 1.0f;
        shot.yards = 10;
        read_score(shot);
        return shot;
    }
    std::vector<int> ids_since(std::size_t from) const
    {
        std::vector<int> ids;
        const std::vector<POSTED_EVENT>& all = recorded_events(*engine);
        for (std::size_t k = from; k < all.size(); ++k) ids.push_back(all[k].id);
        return ids;
    }
    static int count(const std::vector<int>& ids, int id) { return static_cast<int>(std::count(ids.begin(), ids.end(), id)); }
    static int position(const std::vector<int>& ids, int id)
    {
        const auto at = std::find(ids.begin(), ids.end(), id);
        return at == ids.end() ? -1 : static_cast<int>(at - ids.begin());
    }
    void at_minute(int minute) { engine->clock = static_cast<std::int16_t>(minute * ticks_per_minute); }
};

// The share of the shot against the keeper: above 69 a goal; 69 a parry, 61 a corner, 51 held; the heavy
// grounds lift a share of at most 68 by 2; nothing against nothing is held.
TEST_F(SHOT_OUTCOMES, save_tiers_by_share_and_ground)
{
    struct CASE {
        int shot, keeper, ground;
        int outcome;  // 0 goal, 1 parry, 2 corner, 3 held
    };
    const CASE cases[] = {{70, 30, 0, 0},  {69, 31, 0, 1},  {61, 39, 0, 2},  {51, 49, 0, 3},  {0, 0, 0, 3},
                          {675, 325, 2, 0}, {675, 325, 8, 0}, {675, 325, 0, 1}, {685, 315, 2, 1}};
    for (const CASE& c : cases) {
        engine->ground_condition = static_cast<std::int8_t>(c.ground);
        engine->team_stats[0].goals = 0;
        SHOT shot = shot_of(22, c.shot, c.keeper);
        const std::size_t from = mark();
        take_save(shot);
        ASSERT_EQ(broken_rules(), "");
        const std::vector<int> ids = ids_since(from);
        const int outcome = count(ids, 8191) ? 0 : engine->ball_holder == &keeper() ? 3 : engine->restart_kind == 3 ? 2 : 1;
        EXPECT_EQ(outcome, c.outcome) << c.shot << " against " << c.keeper << " on ground " << c.ground;
        if (outcome == 2) {
            EXPECT_EQ(count(ids, 8053), 1);
        }
        if (outcome == 1) {
            EXPECT_EQ(engine->rebound_pending, 1);
        }
    }
}

// A penalty saved in open play is told as missed (8142) and saved (8482), never with the build-up remarks;
// in context 5 there is no 8142, the keeper does not keep the ball and the kick is taken again.
TEST_F(SHOT_OUTCOMES, a_saved_penalty_in_open_play_and_in_context_five)
{
    engine->build_up_value = 5000;
    SHOT open = shot_of(51, 10, 90);
    std::size_t from = mark();
    take_save(open);
    std::vector<int> ids = ids_since(from);
    ASSERT_GE(position(ids, 8482), 1);
    EXPECT_EQ(position(ids, 8142), 0);
    EXPECT_EQ(count(ids, 8224) + count(ids, 8094), 0);
    EXPECT_EQ(engine->ball_holder, &keeper());

    SHOT again = shot_of(51, 10, 90, 5);
    from = mark();
    take_save(again);
    ids = ids_since(from);
    ASSERT_GE(position(ids, 8439), 1);
    EXPECT_LT(position(ids, 8482), position(ids, 8439));
    EXPECT_EQ(count(std::vector<int>(ids.begin(), ids.begin() + position(ids, 8439)), 8142), 0);
    EXPECT_EQ(shooter().stats[stat_penalties_taken], 1) << "the retake is a penalty of open play";
}

// Goals: context 2 never counts; a penalty is 700 points with the floor of (goals + 5) x 1000 and no morale
// draw; the third goal on debut is 8209; a second goal lifts the rating to 7000.
TEST_F(SHOT_OUTCOMES, goals_counts_and_ratings)
{
    MATCH_PLAYER& s = shooter();
    for (int n = 0; n < 30; ++n) {
        SHOT shot = shot_of(22, 900, 10, 2);
        engine->set_pending_foul(1, &in_slot(1, 3), &s, false, 1, 4, 10, 255, 1);
        engine->team_stats[0].goals = 0;
        s.stats[stat_goals] = 0;
        const std::size_t from = mark();
        score_goal(shot);
        EXPECT_EQ(engine->team_stats[0].goals, 0);
        EXPECT_EQ(s.stats[stat_goals], 0);
        const std::vector<int> ids = ids_since(from);
        EXPECT_LT(position(ids, 8191), position(ids, 8429));
    }
    struct CASE {
        int type, goals_before, rating_before, debut;
        int rating_after;
        int event;
    };
    // A penalty: 700, then the 150 every player of a side gets for a goal that stands.
    const CASE cases[] = {{51, 0, 8000, 0, 8850, 8143}, {22, 1, 3000, 0, 7000, 0}, {22, 2, 9000, 1, 0, 8209}, {22, 2, 9000, 0, 0, 8149}};
    for (const CASE& c : cases) {
        SHOT shot = shot_of(c.type, 900, 10);
        s.stats[stat_goals] = static_cast<std::uint8_t>(c.goals_before);
        s.match_rating = static_cast<std::int16_t>(c.rating_before);
        s.debut = static_cast<std::uint8_t>(c.debut);
        s.morale = 10;
        const std::size_t from = mark();
        score_goal(shot);
        ASSERT_EQ(broken_rules(), "");
        if (c.rating_after) {
            EXPECT_GE(s.match_rating, c.rating_after) << "type " << c.type;
        }
        if (c.type == 51) {
            EXPECT_EQ(s.match_rating, c.rating_after);
            EXPECT_EQ(s.morale, 10);
        }
        if (c.event) {
            EXPECT_EQ(count(ids_since(from), c.event), 1) << c.event;
        }
        EXPECT_EQ(engine->restart_kind, 8);
        EXPECT_EQ(engine->possession_side, 1);
    }
}

// Misses: a missed penalty is told and goes to the goal kick without remarks; a shot just wide stays in
// play; with two opponents pressing, 8498 and 8533 come in equal shares.
TEST_F(SHOT_OUTCOMES, misses_and_their_remarks)
{
    MATCH_PLAYER& s = shooter();
    engine->build_up_value = 5000;
    SHOT penalty = shot_of(51, 50, 100);
    penalty.result_class = 5;
    std::size_t from = mark();
    miss_shot(penalty);
    std::vector<int> ids = ids_since(from);
    EXPECT_EQ(position(ids, 8142), 0);
    EXPECT_EQ(position(ids, 8486), 1);
    EXPECT_EQ(count(ids, 8223) + count(ids, 8222), 0);
    EXPECT_EQ(engine->restart_kind, 4);
    engine->build_up_value = 0;

    for (const int c : {12, 13}) {
        SHOT shot = shot_of(22, 230, 100);
        shot.result_class = c;
        miss_shot(shot);
        ASSERT_EQ(broken_rules(), "");
        EXPECT_NE(engine->restart_kind, 4);
        EXPECT_EQ(engine->rebound_pending, 1);
    }

    MATCH_PLAYER* pressing[2] = {&in_slot(1, 2), &in_slot(1, 3)};
    int alone = 0;
    int pair = 0;
    for (int n = 0; n < 2000; ++n) {
        SHOT shot = shot_of(22, 100, 100);
        shot.result_class = 5 + n % 7;
        shot.pressing_count = 2;
        shot.pressing[0] = pressing[0];
        shot.pressing[1] = pressing[1];
        shot.time_on_ball = -200;
        s.shot_accuracy = 0;
        from = mark();
        miss_shot(shot);
        ids = ids_since(from);
        alone += count(ids, 8498);
        pair += count(ids, 8533);
    }
    EXPECT_GT(alone + pair, 1500);
    EXPECT_NEAR(static_cast<double>(alone) / (alone + pair), 0.5, 0.05);
}

// The remarks around a goal: the late equaliser, no marker remark without a marker, the landmark before
// the scorer's opponent-list event.
TEST_F(SHOT_OUTCOMES, goal_remarks)
{
    struct CASE {
        int minute;
        bool short_handed;
        int event;
    };
    for (const CASE c : {CASE{87, false, 8152}, CASE{75, false, 8150}, CASE{87, true, 8153}, CASE{75, true, 8151}}) {
        at_minute(c.minute);
        engine->players_on_pitch[0] = 11;
        if (c.short_handed && engine->count_players_on_pitch(0) == 11) {
            MATCH_PLAYER& off = in_slot(0, 5);
            engine->remove_from_play(off, -1);
            off.set_formation_slot(slot_sent_off);
        }
        const std::size_t from = mark();
        score_situation_remark(*engine, 0, 1, 1, false, false, false, false);
        const std::vector<int> ids = ids_since(from);
        ASSERT_EQ(ids.size(), 1u);
        EXPECT_EQ(ids[0], c.event);
        if (c.short_handed) {
            EXPECT_EQ(recorded_events(*engine).back().long_value, 10);
        }
    }

    MATCH_PLAYER& s = shooter();
    at_minute(70);
    for (int n = 0; n < 200; ++n) {
        SHOT shot = shot_of(3, 900, 10);
        shot.markers = 2;
        shot.pressing_count = n % 2;
        shot.pressing[0] = &in_slot(1, 2);
        s.match_rating = 9000;
        engine->build_up_value = engine->move_value = 0;
        for (MATCH_PLAYER& p : engine->players) p.marking_target = nullptr;
        const std::size_t from = mark();
        build_up_remark(shot);
        const std::vector<int> ids = ids_since(from);
        EXPECT_EQ(count(ids, 8642) + count(ids, 8643) + count(ids, 8644) + count(ids, 8645) + count(ids, 8663), 0);
    }

    s.career_goals[0] = 1;
    s.stats[stat_goals] = 2;
    s.debut = 1;
    s.match_rating = 9500;
    SHOT shot = shot_of(22, 900, 10);
    int both = 0;
    for (int n = 0; n < 50; ++n) {
        engine->event_seen[0][629] = 0;
        const std::size_t from = mark();
        landmark_remark(shot);
        const std::vector<int> ids = ids_since(from);
        ASSERT_EQ(position(ids, 8207), 0);
        if (count(ids, 8629)) {
            ++both;
            EXPECT_EQ(position(ids, 8629), 1);
        }
    }
    EXPECT_GT(both, 0);
}

// The restarts a shot leaves are the tick loop's to take: the kick-off after a goal, the goal kick after a
// miss, the corner after a save turned away, each set out with its taker on the ball.
TEST_F(SHOT_OUTCOMES, the_tick_loop_takes_the_restart_a_shot_leaves)
{
    struct CASE {
        int value, keeper_value, result_class;
        int restart, side;
    };
    for (const CASE c : {CASE{900, 10, 1, 8, 1}, CASE{100, 100, 5, 4, 1}, CASE{61, 39, 1, 3, 0}}) {
        set_out_for_kick_off();
        SHOT shot = shot_of(22, c.value, c.keeper_value);
        shot.result_class = c.result_class;
        if (c.result_class == 1) {
            take_save(shot);
        } else {
            miss_shot(shot);
        }
        ASSERT_EQ(engine->restart_kind, c.restart);
        ASSERT_EQ(engine->possession_side, c.side);
        engine->prepare_restart();
        ASSERT_EQ(broken_rules(), "");
        ASSERT_NE(engine->ball_holder, nullptr) << "restart " << c.restart;
        EXPECT_EQ(engine->ball_holder->side & 1, c.side);
        const int row = engine->ball_cell_y;
        const int column = engine->ball_cell_x;
        if (c.restart == 8) {
            EXPECT_TRUE(row == 5 || row == 6) << "the kick-off at the centre";
        } else if (c.restart == 4) {
            EXPECT_GE(row, 9) << "the goal kick in the area";
        } else {
            EXPECT_TRUE(row == 11 && (column == 0 || column == 8)) << "the corner flag";
        }
    }
}

// The ball at a goal mouth: three balls in four go out untold; the share's edges; a pending foul always takes
// the goal back, after 8191.
TEST_F(SHOT_OUTCOMES, ball_at_a_goal_mouth)
{
    EXPECT_EQ(goal_mouth_tier(72), 0);
    EXPECT_EQ(goal_mouth_tier(71), 1);
    EXPECT_EQ(goal_mouth_tier(62), 1);
    EXPECT_EQ(goal_mouth_tier(61), 2);
    EXPECT_EQ(goal_mouth_tier(52), 2);
    EXPECT_EQ(goal_mouth_tier(51), 3);

    MATCH_PLAYER& p = in_slot(0, 7);
    MATCH_PLAYER& k = keeper();
    int silent = 0;
    for (int n = 0; n < 4000; ++n) {
        engine->clear_pending_foul();
        engine->restart_kind = 0;
        place(k, 4, 11);
        place(p, 4, 9);
        ball_at(4, 12);
        engine->ball_height = 0;
        const std::size_t from = mark();
        p.ball_at_opponents_goal(1.0f);
        silent += ids_since(from).empty();
    }
    EXPECT_GT(silent, 2800);

    int goals = 0;
    for (int n = 0; n < 3000 && goals < 20; ++n) {
        engine->clear_pending_foul();
        engine->restart_kind = 0;
        place(k, 4, 11);
        place(p, 4, 9);
        ball_at(4, 12);
        engine->ball_height = 3;
        k.busy_ticks = 5;  // no save
        engine->team_stats[0].goals = 0;
        engine->set_pending_foul(1, &in_slot(0, 3), &in_slot(1, 3), false, 1, 4, 5, 255, 1);
        const std::size_t from = mark();
        p.ball_at_opponents_goal(1.0f);
        const std::vector<int> ids = ids_since(from);
        if (!count(ids, 8191)) continue;
        ++goals;
        EXPECT_LT(position(ids, 8191), position(ids, 8429));
        EXPECT_EQ(engine->team_stats[0].goals, 0);
        EXPECT_NE(engine->restart_kind, 8);
    }
    EXPECT_GT(goals, 0);
}

// The personal stories: once only, 8630 blocks 8629, a player without a person passes, a generated person
// does not, and the poor-form threshold stops at 6,500 from 76 minutes played.
TEST_F(SHOT_OUTCOMES, personal_events)
{
    MATCH_PLAYER& s = shooter();
    s.debut = 1;
    s.match_rating = 9999;
    s.stats[stat_goals] = 1;
    s.entry_minute = -1;
    at_minute(70);
    engine->event_seen[0][8631 - 8000] = 1;
    EXPECT_EQ(s.may_post_personal_event(8631), 0) << "already posted";
    EXPECT_EQ(s.may_post_personal_event(8677), 0);
    EXPECT_EQ(s.may_post_personal_event(8611), 1);
    int allowed = 0;
    for (int n = 0; n < 20 && !allowed; ++n) allowed = s.may_post_personal_event(8630);
    ASSERT_EQ(allowed, 1);
    EXPECT_EQ(s.may_post_personal_event(8629), 0);

    STAFF* person = s.person;
    s.person = nullptr;
    engine->event_seen[0][8629 - 8000] = 0;
    int passes = 0;
    for (int n = 0; n < 20; ++n) passes += s.may_post_personal_event(8629);
    EXPECT_GT(passes, 0) << "no person passes the person test";
    STAFF filler = *person;
    filler.id = database_tables().staff.count;
    s.person = &filler;
    EXPECT_EQ(s.may_post_personal_event(8629), 0) << "a generated person";
    s.person = person;

    // 8631: a quiet debut of more than 54 minutes with the rating at most the threshold.
    s.stats[stat_goals] = 0;
    s.morale = 5;
    engine->event_seen[0][8631 - 8000] = 0;
    struct CASE {
        int minute, rating, allowed;
    };
    for (const CASE c : {CASE{75, 6500, 1}, CASE{75, 6501, 0}, CASE{74, 6476, 0}, CASE{74, 6475, 1}, CASE{100, 6500, 1}, CASE{100, 6501, 0}}) {
        at_minute(c.minute);  // played: minute + 1
        s.match_rating = static_cast<std::int16_t>(c.rating);
        EXPECT_EQ(s.may_post_personal_event(8631), c.allowed) << c.minute + 1 << " minutes, rating " << c.rating;
    }
}

// Situation checks: refused without a competition and once posted; other ids pass.
TEST_F(SHOT_OUTCOMES, situation_events)
{
    std::int32_t value = -5;
    EXPECT_FALSE(engine->may_post_situation_event(0, 8700, value));
    EXPECT_FALSE(engine->may_post_situation_event(0, 8100, value)) << "no competition record";
    CLUB_COMP comp{};
    fixture.comp = &comp;
    fixture.comp_id = club(0)->division;
    for (const int id : {8100, 8610, 8624, 8676}) EXPECT_TRUE(engine->may_post_situation_event(0, id, value)) << id;
    engine->event_seen[1][100] = 1;
    EXPECT_FALSE(engine->may_post_situation_event(1, 8100, value));
    // The press has no story and the competitions keep no runs: none of the situation events fits.
    at_minute(80);
    engine->team_stats[0].goals = 4;
    for (int id = 8611; id <= 8623; ++id) EXPECT_FALSE(engine->may_post_situation_event(0, id, value)) << id;
    EXPECT_EQ(value, -5);
    fixture.comp = nullptr;
}

// The snapshot: the holder alone on his zone's centre, ten players of one zone all placed, and the game's
// own random numbers untouched.
TEST_F(SHOT_OUTCOMES, pitch_snapshot)
{
    EXPECT_FALSE(engine->take_pitch_snapshot(nullptr));
    std::vector<MATCH_PLAYER*> crowd;
    for (int slot = 1; slot <= 5; ++slot) {
        crowd.push_back(&in_slot(0, slot));
        crowd.push_back(&in_slot(1, slot));
    }
    for (MATCH_PLAYER* p : crowd) place(*p, 3, 6);
    MATCH_PLAYER& holder = *crowd[0];
    ball_at(3, 6);
    give_ball(holder);
    for (int n = 0; n < 200; ++n) {
        const RANDOM_STATE before = get_random_state();
        PITCH_SNAPSHOT snap;
        std::memset(&snap, 0xEE, sizeof snap);
        ASSERT_TRUE(engine->take_pitch_snapshot(&snap));
        EXPECT_EQ(std::memcmp(&before, &get_random_state(), sizeof before), 0);
        EXPECT_EQ(snap.ball_column, 3);
        EXPECT_EQ(snap.ball_row, 6);
        int visible = 0;
        for (int side = 0; side < 2; ++side) {
            for (int slot = 0; slot < 11; ++slot) {
                const PITCH_SNAPSHOT_ENTRY& entry = snap.entries[side][slot];
                if (!entry.visible) continue;
                ++visible;
                const MATCH_PLAYER& p = in_slot(side, slot);
                EXPECT_EQ(entry.column / 3, p.zone_x);
                EXPECT_EQ(entry.row / 3, p.zone_y);
                EXPECT_EQ(entry.squad_slot, p.squad_slot);
                const bool centre = entry.column == 10 && entry.row == 19;
                EXPECT_EQ(centre, &p == &holder) << side << "/" << slot;
            }
        }
        EXPECT_EQ(visible, 22);
        ++engine->clock;
    }
}

}  // namespace
}  // namespace match_test
