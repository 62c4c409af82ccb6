// Knocks in a played match: the injury chance, the knock and what it costs, and the players taken off at
// the next step.
#include <gtest/gtest.h>

#include <vector>

#include "code/match/match_events.h"
#include "code/services/people.h"
#include "tests/match/match_scene.h"

namespace match_test {
namespace {

// Keeps the knocks the engine hands on, as the injury model would.
class KNOCK_BOOK final : public INJURY_SERVICES {
public:
    void record_knock(const STAFF&, int& kind, int& severity) const override { knocks.push_back({kind, severity}); }
    struct KNOCK {
        int kind;
        int severity;
    };
    mutable std::vector<KNOCK> knocks;
};

class IN_MATCH_INJURY : public MATCH_SCENE {
protected:
    void SetUp() override
    {
        MATCH_SCENE::SetUp();
        install_service<INJURY_SERVICES>(&book);
        for (MATCH_PLAYER& p : engine->players) {
            p.condition = 10000.0f;
            if (p.person) record_of(p.person).hidden_44[1] = 0;  // injury proneness: the bar is 7100
        }
    }
    int count(int id) const { return posted_since(0, id); }
    void make_human(int side)
    {
        give_side_a_human_manager(side);
        ASSERT_TRUE(engine->is_human_controlled(side));
    }
    KNOCK_BOOK book;
};

TEST_F(IN_MATCH_INJURY, a_tired_first_player_breaks_down_without_a_knock_record)
{
    MATCH_PLAYER& a = in_slot(0, 5);
    MATCH_PLAYER& b = in_slot(1, 5);
    a.condition = 3900.0f;
    engine->check_for_injury(&a, 16, &b, 33, false);
    EXPECT_EQ(a.cannot_continue, 1);
    EXPECT_EQ(a.knocked, 1);
    EXPECT_EQ(engine->injury_pending, 1);
    EXPECT_EQ(b.knocked, 0);
    EXPECT_TRUE(book.knocks.empty());
    EXPECT_FLOAT_EQ(a.condition, 3900.0f);
}

TEST_F(IN_MATCH_INJURY, knocks_by_severity_and_the_count_of_the_match)
{
    struct CASE {
        const char* name;
        int knocks_before;
        int severity;
        float condition;
        bool cannot_continue;
        bool knocked;
        int busy;
    };
    const CASE cases[] = {
        {"after seven knocks nothing", 7, 60, 10000.0f, false, false, 0},
        {"above 50 under the bar", 0, 60, 10000.0f - 3600.0f, true, true, 5},
        {"above 50 over the bar plays on", 0, 51, 10000.0f - 2601.0f, true, false, 3},
        {"above 50 under 5000", 0, 80, 10000.0f - 6400.0f, true, true, 0},
    };
    for (const CASE& c : cases) {
        MATCH_PLAYER& p = in_slot(0, 6);
        p.condition = 10000.0f;
        p.cannot_continue = p.knocked = 0;
        p.busy_ticks = 0;
        engine->injury_pending = 0;
        engine->knock_count = static_cast<std::int16_t>(c.knocks_before);
        book.knocks.clear();
        engine->apply_knock(3, c.severity, p, nullptr);
        EXPECT_FLOAT_EQ(p.condition, c.condition) << c.name;
        EXPECT_EQ(p.cannot_continue != 0, c.cannot_continue) << c.name;
        EXPECT_EQ(p.knocked != 0, c.knocked) << c.name;
        if (c.busy) {
            EXPECT_EQ(p.busy_ticks, c.busy) << c.name;
        }
        EXPECT_EQ(book.knocks.size(), c.knocks_before > 6 ? 0u : 1u) << c.name;
        EXPECT_EQ(engine->knock_count, c.knocks_before + (c.knocked ? 1 : 0)) << c.name;
    }
    // From the fifth knock on most knocks pass by.
    int applied = 0;
    for (int n = 0; n < 400; ++n) {
        engine->knock_count = 4;
        engine->injury_pending = 0;
        book.knocks.clear();
        in_slot(0, 7).condition = 10000.0f;
        engine->apply_knock(3, 10, in_slot(0, 7), nullptr);
        applied += !book.knocks.empty();
    }
    EXPECT_NEAR(applied, 400 * (0.25 + 0.75 / 500), 40);
}

TEST_F(IN_MATCH_INJURY, a_culprit_is_remembered_and_loses_the_supporters_regard)
{
    MATCH_PLAYER& p = in_slot(0, 6);
    MATCH_PLAYER& q = in_slot(1, 6);
    q.away_fans_regard = 0;
    engine->apply_knock(2, 60, p, &q);
    EXPECT_EQ(p.injured_by, &q);
    EXPECT_EQ(q.away_fans_regard, -10);
    ASSERT_EQ(book.knocks.size(), 1u);
    EXPECT_EQ(book.knocks[0].kind, 2);
    EXPECT_EQ(book.knocks[0].severity, 60);
    engine->handle_injured_players();
    EXPECT_EQ(count(8438), 1);
    EXPECT_EQ(count(8022), 1);
    EXPECT_EQ(engine->injury_pending, 0);
}

TEST_F(IN_MATCH_INJURY, a_player_already_sent_off_found_unable_to_go_on_is_told_and_nobody_comes_on)
{
    MATCH_PLAYER& p = in_slot(0, 6);
    engine->send_off(p, false);
    const int left = engine->managers[0].substitutions_left;
    int on_bench = 0;
    for (int n = 0; n < squad_size; ++n) on_bench += engine->player(0, n).formation_slot() == slot_bench;
    p.knocked = 1;
    p.cannot_continue = 1;
    engine->injury_pending = 1;
    engine->handle_injured_players();
    EXPECT_EQ(count(8023), 1);
    EXPECT_EQ(count(8022), 0);
    EXPECT_EQ(p.formation_slot(), slot_sent_off);
    EXPECT_EQ(engine->managers[0].substitutions_left, left);
    int still_on_bench = 0;
    for (int n = 0; n < squad_size; ++n) still_on_bench += engine->player(0, n).formation_slot() == slot_bench;
    EXPECT_EQ(still_on_bench, on_bench);
    EXPECT_EQ(broken_rules(), "");
}

// A player hurt in play is taken off at the next stoppage: a computer side brings on a substitute, a human
// side watched by its manager is left a player short for him to choose, and a human side in a match nobody
// watches is his assistant's to mend (a side of tired men played unattended kept none of its eleven).
class HURT_AT_STOPPAGE : public IN_MATCH_INJURY {
protected:
    void hurt_and_stop(bool human, bool watched)
    {
        if (human) make_human(0);
        engine->watched = watched ? 1 : 0;
        MATCH_PLAYER& p = in_slot(0, 6);
        p.condition = 5000.0f;
        engine->apply_knock(4, 60, p, nullptr);
        ASSERT_EQ(engine->injury_pending, 1);
        ASSERT_EQ(p.knocked, 1);
        // A restart is taken at once, so the player waits for a turn that leaves the ball dead: a penalty
        // against a keeper alone (nobody else of side 1 hurt on the way).
        keep_only(1, {0});
        restart(5, 0, 4, 10);
        for (int tick = 0; tick < 30 && engine->injury_pending; ++tick) {
            engine->step(1);
            ASSERT_EQ(broken_rules(), "") << tick;
        }
        const bool left_short = human && watched;
        EXPECT_EQ(engine->injury_pending, 0);
        EXPECT_EQ(p.formation_slot(), left_short ? slot_out_injured : slot_substituted);
        EXPECT_EQ(count(8022), 1);
        int on_pitch = 0;
        for (int n = 0; n < squad_size; ++n) on_pitch += engine->player(0, n).on_pitch();
        EXPECT_EQ(on_pitch, left_short ? 10 : 11);
    }
};

TEST_F(HURT_AT_STOPPAGE, a_computer_side_replaces_him) { hurt_and_stop(false, false); }

TEST_F(HURT_AT_STOPPAGE, a_human_side_watched_is_left_to_its_manager) { hurt_and_stop(true, true); }

TEST_F(HURT_AT_STOPPAGE, a_human_side_nobody_watches_is_mended_by_his_assistant) { hurt_and_stop(true, false); }

// An injury model that finds every player carrying an injury to his leg and counts the times it is asked.
class ASKED_INJURIES final : public INJURY_SERVICES, public PLAYER_FITNESS_SERVICES {
public:
    bool get_current_injury(const STAFF&, INJURY_DAYS&) const override { return ++asked, true; }
    int get_body_area(const STAFF&) const override { return ++asked, 4; }
    int get_knock_level(const STAFF&) const override { return ++asked, 0; }
    mutable int asked = 0;
};

// A step keeps the injury services it found for its own length only: a model installed after it is the one a
// later check asks, and the step's model is asked no more.
TEST_F(IN_MATCH_INJURY, a_check_after_a_step_asks_the_injury_model_installed_since)
{
    ASKED_INJURIES during;
    ASKED_INJURIES after;
    install_service<INJURY_SERVICES>(&during);
    install_service<PLAYER_FITNESS_SERVICES>(&during);
    for (int tick = 0; tick < 20; ++tick) engine->step(1);
    const int asked_in_steps = during.asked;
    install_service<INJURY_SERVICES>(&after);
    install_service<PLAYER_FITNESS_SERVICES>(&after);
    engine->check_for_injury(&in_slot(0, 5), 16, &in_slot(1, 5), 33, false);
    EXPECT_EQ(during.asked, asked_in_steps);
    EXPECT_EQ(after.asked, 6);  // both players: the injury, its body area, the knock's level
    install_service<PLAYER_FITNESS_SERVICES>(nullptr);
    install_service<INJURY_SERVICES>(&book);
}

// Inside a step a player's present injury and his knock's level are asked at his first check and read back at the
// later ones (nothing in a step gives or ends an injury); a knock of his, a new step, another person in the place,
// or a check outside a step asks again.
TEST_F(IN_MATCH_INJURY, a_step_asks_each_players_present_injury_once)
{
    ASKED_INJURIES model;
    MATCH_PLAYER& a = in_slot(0, 5);
    MATCH_PLAYER& b = in_slot(1, 5);
    auto asked_by_check = [&] {
        const int before = model.asked;
        engine->check_for_injury(&a, 16, &b, 33, false);
        return model.asked - before;
    };
    engine->step_injuries = &model;  // as a step holds them
    engine->step_fitness = &model;
    EXPECT_EQ(asked_by_check(), 6);  // both players: the injury, its body area, the knock's level
    EXPECT_EQ(asked_by_check(), 0);
    engine->apply_knock(3, 10, a, nullptr);  // his knock raises his level
    EXPECT_EQ(asked_by_check(), 3);
    engine->step(0);  // a new step forgets what was asked
    EXPECT_EQ(asked_by_check(), 6);
    a.person = b.person;  // another person in his place
    EXPECT_EQ(asked_by_check(), 3);
    engine->step_injuries = nullptr;  // outside a step
    engine->step_fitness = nullptr;
    install_service<INJURY_SERVICES>(&model);
    install_service<PLAYER_FITNESS_SERVICES>(&model);
    EXPECT_EQ(asked_by_check(), 6);
    EXPECT_EQ(asked_by_check(), 6);
    install_service<PLAYER_FITNESS_SERVICES>(nullptr);
    install_service<INJURY_SERVICES>(&book);
}

}  // namespace
}  // namespace match_test
