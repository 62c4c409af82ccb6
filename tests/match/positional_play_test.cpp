// Positional play and the lines across the grid: offside rows, ball flight, the nearest player, free runs,
// marking choices, the free-zone query, lane counts, the loose ball and the ball leaving the pitch.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "base/random.h"
#include "code/match/opponent_room.h"
#include "tests/match/match_scene.h"

using namespace match_test;

class POSITIONAL_PLAY : public MATCH_SCENE {
protected:
    // The scene-th of a run of random scenes: at scene `first` a player of side 0 leaves the pitch for good, at
    // `second` one of side 1, from `keeper_from` to before `keeper_to` side 1 has a second player in a
    // goalkeeper's slot (slot 5), and everybody on the pitch stands on a random cell, `each` called for each
    // after he is placed.
    template <typename EACH>
    void random_scene(int scene, int first, int second, int keeper_from, int keeper_to, EACH each)
    {
        if (scene == 0) outfield_code = engine->formations[1].general_position[5];
        if (scene == first) engine->remove_from_play(in_slot(0, 7), -1), in_slot(0, 7).set_formation_slot(slot_sent_off);
        if (scene == second) engine->remove_from_play(in_slot(1, 3), -1), in_slot(1, 3).set_formation_slot(slot_sent_off);
        engine->formations[1].general_position[5] = scene >= keeper_from && scene < keeper_to ? 0x1 : outfield_code;
        for (MATCH_PLAYER& p : engine->players) {
            if (!p.on_pitch()) continue;
            place(p, random_number(pitch_columns), random_number(pitch_rows));
            each(p);
        }
    }

    std::uint16_t outfield_code = 0;
};

TEST_F(POSITIONAL_PLAY, offside_rows_follow_the_deepest_outfield_players_and_never_the_keepers)
{
    // Every outfield player of side 1 in rows 0..5: side 0's offside row is 7 (at least 6 + 1).
    for (int slot = 1; slot <= 10; ++slot) place(in_slot(1, slot), slot % 9, slot % 6);
    for (int slot = 1; slot <= 10; ++slot) place(in_slot(0, slot), slot % 9, 6 + slot % 6);
    place(in_slot(0, 0), 4, 0);
    place(in_slot(1, 0), 4, 11);
    engine->update_offside_rows();
    EXPECT_EQ(engine->offside_row[0], 7);
    EXPECT_EQ(engine->offside_row[1], 4);  // side 0's lowest outfield row is 6: at most 5, less one
    // A deep defender of side 1 at row 9 pushes it to 10; the keeper at row 11 does not count.
    place(in_slot(1, 3), 4, 9);
    place(in_slot(0, 5), 2, 2);
    engine->update_offside_rows();
    EXPECT_EQ(engine->offside_row[0], 10);
    EXPECT_EQ(engine->offside_row[1], 1);
    const MATCH_PLAYER& forward = in_slot(0, 9);
    EXPECT_EQ(engine->get_rows_beyond_offside(forward), forward.zone_y - 10);
    EXPECT_EQ(engine->get_rows_beyond_offside_row(1, 0), 1);
}

// The rows kept up from the players' moves between the tick's turns are those a fresh count gives: players of
// both sides, keepers among them, step one to three at a time to random cells, the deepest man stepping back in.
TEST_F(POSITIONAL_PLAY, offside_rows_kept_after_turns_follow_every_row_move)
{
    ZEV_MATCH_ENGINE& e = *engine;
    seed_random_numbers(29);
    auto counted = [&](int side) {
        int line = side == 1 ? 6 : 5;
        for (int slot = 0; slot <= 10; ++slot) {
            const MATCH_PLAYER& p = in_slot(side, slot);
            if (e.get_slot_position_code(p) == 0x1) continue;
            line = side == 1 ? std::max<int>(line, p.zone_y) : std::min<int>(line, p.zone_y);
        }
        return line;
    };
    e.update_offside_rows();
    for (int turn = 0; turn < 1500; ++turn) {
        for (int moves = 1 + random_number(3); moves > 0; --moves)
            place(in_slot(random_number(2), random_number(11)), random_number(pitch_columns), random_number(pitch_rows));
        e.update_offside_rows_after_turn();
        ASSERT_EQ(e.offside_row[0], counted(1) + 1) << turn;
        ASSERT_EQ(e.offside_row[1], counted(0) - 1) << turn;
    }
}

TEST_F(POSITIONAL_PLAY, the_ball_flies_by_its_bearing_and_a_last_cell_about_every_other_tick)
{
    struct CASE {
        int heading, dx, dy;
    };
    const CASE cases[] = {{0, 0, 1}, {45, 1, 0}, {135, 1, 0}, {140, 0, -1}, {180, 0, -1}, {225, -1, 0}, {315, -1, 0}, {320, 0, 1}, {310, -1, 0}};
    for (const CASE& c : cases) {
        ball_at(4, 5);
        engine->restart_kind = 0;
        engine->flight_receiver = nullptr;
        engine->ball_heading = static_cast<std::int16_t>(c.heading);
        engine->ball_flight = 3;
        engine->ball_state = 2;
        engine->advance_ball();
        EXPECT_EQ(engine->ball_cell_x, 4 + c.dx) << c.heading;
        EXPECT_EQ(engine->ball_cell_y, 5 + c.dy) << c.heading;
        EXPECT_EQ(engine->ball_flight, 2);
        EXPECT_EQ(engine->ball_state, 1);
    }
    int moved = 0;
    for (int tick = 0; tick < 400; ++tick) {
        ball_at(4, 5);
        engine->ball_flight = 1;
        engine->ball_heading = 0;
        engine->advance_ball();
        if (engine->ball_cell_y == 6) ++moved;
    }
    EXPECT_GT(moved, 160);
    EXPECT_LT(moved, 240);
    // A held ball, a dead ball and a ball with no flight left stay where they are.
    ball_at(4, 5);
    engine->ball_flight = 3;
    engine->restart_kind = 2;
    engine->advance_ball();
    EXPECT_EQ(engine->ball_flight, 0);
    EXPECT_EQ(engine->ball_cell_y, 5);
}

TEST_F(POSITIONAL_PLAY, a_ball_flying_over_each_line_gives_its_restart)
{
    struct CASE {
        int column, row, heading, touch, kind, side, event;
    };
    const CASE cases[] = {
        {0, 5, 270, 0, 2, 1, 8054}, {8, 5, 90, 1, 2, 0, 8054}, {8, 5, 90, 7, 2, 0, 8054},  // throw-ins; another side counts as 0
        {4, 0, 180, 0, 3, 1, 8053}, {4, 0, 180, 1, 4, 0, 8055},                          // over side 0's goal line
        {4, 11, 0, 0, 4, 1, 8055},  {4, 11, 0, 1, 3, 0, 8053},                           // over side 1's goal line
    };
    for (const CASE& c : cases) {
        restart(0, 0, c.column, c.row);
        engine->ball_heading = static_cast<std::int16_t>(c.heading);
        engine->ball_flight = 2;
        engine->last_touch_side = static_cast<std::uint8_t>(c.touch);
        engine->advance_ball();
        EXPECT_EQ(engine->restart_kind, c.kind) << c.column << "," << c.row << " touched by " << c.touch;
        EXPECT_EQ(engine->possession_side, c.side) << c.column << "," << c.row;
        EXPECT_TRUE(engine->ball_out_of_play(c.touch));  // a restart already pending
    }
    restart(0, 0, 4, 5);
    EXPECT_FALSE(engine->ball_out_of_play(0));
}

TEST_F(POSITIONAL_PLAY, the_nearest_player_is_never_a_keeper_and_a_free_run_never_in_the_attacking_third)
{
    MATCH_PLAYER& keeper = in_slot(0, 0);
    place(keeper, 4, 3);
    MATCH_PLAYER* nearest = engine->find_nearest_player(0, 4, 3, true);
    ASSERT_NE(nearest, nullptr);
    EXPECT_NE(nearest, &keeper);
    EXPECT_FALSE(engine->is_nearest_to_cell(keeper, 4, 3) && keeper.get_zone_distance(4, 3) > 0);
    for (MATCH_PLAYER& p : engine->players)
        if ((p.side & 1) == 1 && p.on_pitch()) place(p, 8, 11);
    for (int row = 0; row < 12; ++row) {
        EXPECT_EQ(engine->has_free_run(0, 0, row), row <= 8) << row;
        EXPECT_EQ(engine->has_free_run(1, 0, row), row >= 3) << row;
    }
    // An opponent ahead in the column ends a free run; one behind does not.
    EXPECT_TRUE(engine->has_free_run(0, 2, 4));
    place(in_slot(1, 5), 2, 6);
    EXPECT_FALSE(engine->has_free_run(0, 2, 4));
    EXPECT_TRUE(engine->has_free_run(0, 2, 7));
}

TEST_F(POSITIONAL_PLAY, the_frames_one_walk_finds_what_each_step_finds_walking_the_squads)
{
    // Scenes at random, many players sharing rows and distances, some busy and, later, two off the pitch: the
    // tick frame's view gives the offside rows, the last lines, the players nearest the ball, the keepers'
    // claims to it and each side's clear-run figures that the steps give on their own (first in the listing
    // on a tie).
    ZEV_MATCH_ENGINE& e = *engine;
    seed_random_numbers(83);
    for (int scene = 0; scene < 400; ++scene) {
        random_scene(scene, 150, 250, 300, 350, [](MATCH_PLAYER& p) { p.busy_ticks = static_cast<std::int16_t>(random_number(4)); });
        ball_at(random_number(pitch_columns), random_number(pitch_rows));
        const ZEV_MATCH_ENGINE::FRAME_VIEW view(e);
        ASSERT_TRUE(view.keeper_on[0] && view.keeper_on[1] && !view.slots_beyond);
        e.update_offside_rows();
        EXPECT_EQ(view.offside_line[1] + 1, e.offside_row[0]) << scene;
        EXPECT_EQ(view.offside_line[0] - 1, e.offside_row[1]) << scene;
        e.find_last_lines();
        e.update_ball_neighbours();
        const MATCH_PLAYER* nearest[2] = {e.nearest_defender[0], e.nearest_defender[1]};
        const int keeper_choice[2] = {e.area_keeper_choice[0], e.area_keeper_choice[1]};
        e.update_ball_neighbours(view);
        for (int side = 0; side < 2; ++side) {
            EXPECT_EQ(view.last[side], e.last_defender[side]) << scene;
            EXPECT_EQ(view.foremost[side], e.foremost_attacker[side]) << scene;
            EXPECT_EQ(e.nearest_defender[side], nearest[side]) << scene;
            EXPECT_EQ(e.area_keeper_choice[side], keeper_choice[side]) << scene;
            const ZEV_MATCH_ENGINE::CLEAR_RUN_VIEW walked(e, side);
            const ZEV_MATCH_ENGINE::CLEAR_RUN_VIEW viewed(e, view, side);
            EXPECT_EQ(viewed.opponent_nearest, walked.opponent_nearest) << scene;
            EXPECT_EQ(viewed.nearest_mate, walked.nearest_mate) << scene;
            EXPECT_EQ(viewed.mate_nearest[0], walked.mate_nearest[0]) << scene;
            EXPECT_EQ(viewed.mate_nearest[1], walked.mate_nearest[1]) << scene;
        }
        // Each cell's cover as the marking counts it from the lists, asked twice (the second time kept), is the
        // lists' own walk: the keepers, who may stand anywhere here, count for nothing.
        ZEV_MATCH_ENGINE::MARKING_PASS pass(view);
        for (int side = 0; side < 2; ++side)
            for (int column = 0; column < pitch_columns; ++column)
                for (int row = 0; row < pitch_rows; ++row) {
                    const int walked = e.cover_of(side, column, row);
                    EXPECT_EQ(pass.cover_at(e, side, column, row), walked) << scene << " " << column << "," << row;
                    EXPECT_EQ(pass.cover_at(e, side, column, row), walked) << scene;
                }
    }
}

TEST_F(POSITIONAL_PLAY, the_pass_searchs_one_walk_finds_what_walks_of_their_own_find)
{
    // Scenes at random, later two players off the pitch and for a while a second player of side 1 in a
    // goalkeeper's slot: the receiver search's one walk gives, for either side, the room and pressure of every
    // cell that its outfield opponents' cells give, the row of its furthest player on the pitch (a keeper
    // among them), and the clear-run view that walks the squads itself.
    ZEV_MATCH_ENGINE& e = *engine;
    seed_random_numbers(61);
    for (int scene = 0; scene < 300; ++scene) {
        random_scene(scene, 100, 200, 150, 250, [](MATCH_PLAYER&) {});
        for (int side = 0; side < 2; ++side) {
            OPPONENT_ROOM room;
            int furthest = 0;
            const ZEV_MATCH_ENGINE::CLEAR_RUN_VIEW one = e.walk_for_pass_search(side, room, furthest);
            const ZEV_MATCH_ENGINE::CLEAR_RUN_VIEW walked(e, side);
            EXPECT_EQ(one.opponent_nearest, walked.opponent_nearest) << scene;
            EXPECT_EQ(one.nearest_mate, walked.nearest_mate) << scene;
            EXPECT_EQ(one.mate_nearest[0], walked.mate_nearest[0]) << scene;
            EXPECT_EQ(one.mate_nearest[1], walked.mate_nearest[1]) << scene;
            int row = side == 0 ? -1 : pitch_rows;
            std::vector<const MATCH_PLAYER*> opponents;
            for (int n = 0; n < squad_size; ++n) {
                const MATCH_PLAYER& m = e.player(side, n);
                if (m.on_pitch()) row = side == 0 ? std::max<int>(row, m.zone_y) : std::min<int>(row, m.zone_y);
                const MATCH_PLAYER& o = e.player(1 - side, n);
                if (o.on_pitch() && !(e.get_slot_position_code(o) & 0x1)) opponents.push_back(&o);
            }
            EXPECT_EQ(furthest, row) << scene;
            ASSERT_EQ(room.size(), static_cast<int>(opponents.size())) << scene;
            for (int column = 0; column < pitch_columns; ++column)
                for (int r = 0; r < pitch_rows; ++r) {
                    float nearest = OPPONENT_ROOM::no_opponent;
                    int pressure = 0;
                    for (const MATCH_PLAYER* o : opponents) {
                        const float d = grid_distance(column, r, o->zone_x, o->zone_y);
                        nearest = std::min(nearest, d);
                        pressure += d == 0.0f ? 3 : d <= 1.5f ? 1 : 0;
                    }
                    EXPECT_EQ(room.nearest(column, r), nearest) << scene << " " << column << "," << r;
                    EXPECT_EQ(room.pressure(column, r), pressure) << scene << " " << column << "," << r;
                }
        }
    }
}

TEST_F(POSITIONAL_PLAY, the_turn_order_is_one_stable_sort_of_the_players_listed_slot_by_slot_the_drawn_side_first)
{
    // Scenes with many equal keys (small draws, one ability and condition for all), some at a dead ball with
    // its holder and a player named to act first, and later a player off the pitch: the turn order is the
    // listing (slot by slot, the side drawn for the slot first) sorted by rank and key, highest first, the
    // earlier listed first on a tie; the draws are the listing's, one a slot.
    ZEV_MATCH_ENGINE& e = *engine;
    seed_random_numbers(97);
    int ties = 0;
    for (int scene = 0; scene < 300; ++scene) {
        if (scene == 200) engine->remove_from_play(in_slot(1, 4), -1), in_slot(1, 4).set_formation_slot(slot_sent_off);
        for (MATCH_PLAYER& p : e.players) {
            if (!p.on_pitch()) continue;
            p.tick_pace = static_cast<std::int8_t>(random_number(3) - (scene % 3 == 0 ? 1 : 0));
            p.tick_anticipation = static_cast<float>(random_number(3));
            p.match_ability = 120;
            p.condition = scene % 2 == 0 ? 10000.0f : 8000.0f + random_number(2);
        }
        const bool dead = scene % 4 == 0;
        e.restart_kind = static_cast<std::int8_t>(dead ? 6 : 0);
        e.ball_holder = dead ? &in_slot(scene & 1, 1 + scene % 10) : nullptr;
        e.restart_player = scene % 5 == 0 ? &in_slot(1 - (scene & 1), 5 + scene % 6) : nullptr;
        const ZEV_MATCH_ENGINE::FRAME_VIEW view(e);
        const RANDOM_STATE before = get_random_state();
        struct LISTED {
            long long order;
            MATCH_PLAYER* p;
        };
        // Each player on the pitch with his order, by side and squad slot (none off the pitch).
        LISTED by_slot[2][squad_size] = {};
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < view.count[side]; ++i) {
                const auto& ranked = view.ranked[side][i];
                by_slot[side][ranked.slot] = {ranked.order, view.who[side][ranked.index]};
            }
        std::vector<LISTED> listing;
        for (int slot = 0; slot < squad_size; ++slot) {
            const int first = random_number(2);
            for (const int side : {first, 1 - first})
                if (by_slot[side][slot].p) listing.push_back(by_slot[side][slot]);
        }
        const RANDOM_STATE drawn = get_random_state();
        std::stable_sort(listing.begin(), listing.end(), [](const LISTED& a, const LISTED& b) { return a.order > b.order; });
        for (std::size_t i = 1; i < listing.size(); ++i) ties += listing[i].order == listing[i - 1].order;
        set_random_state(before);
        e.build_turn_order(view);
        ASSERT_EQ(e.turn_count, static_cast<int>(listing.size())) << scene;
        for (std::size_t i = 0; i < listing.size(); ++i) EXPECT_EQ(e.turn_order[i], listing[i].p) << scene << " place " << i;
        EXPECT_EQ(get_random_state().cursor, drawn.cursor) << scene;
        EXPECT_EQ(get_random_state().offset, drawn.offset) << scene;
    }
    EXPECT_GT(ties, 1000);
    e.restart_kind = 0;
    e.ball_holder = nullptr;
    e.restart_player = nullptr;
}

TEST_F(POSITIONAL_PLAY, a_marker_picks_nobody_with_the_bit_or_a_man_with_three_markers_and_ties_keep_the_first)
{
    MATCH_PLAYER& marker = in_slot(0, 2);
    int tx = 0;
    int ty = 0;
    engine->get_target_cell(marker, tx, ty);
    // Opponents only around the target cell; the ball with the marker's side.
    for (MATCH_PLAYER& p : engine->players)
        if ((p.side & 1) == 1 && p.on_pitch()) place(p, 8, 11);
    MATCH_PLAYER& a = in_slot(1, 9);
    MATCH_PLAYER& b = in_slot(1, 10);
    place(a, tx, ty);
    place(b, tx, ty);
    give_ball(in_slot(0, 5));
    engine->update_offside_rows();
    marker.tick_positioning = 0;
    MATCH_PLAYER* chosen = engine->find_opponent_to_mark(marker);
    EXPECT_TRUE(chosen == &a || chosen == &b);
    // Three markers already: never chosen.
    a.marker_count = b.marker_count = 3;
    EXPECT_EQ(engine->find_opponent_to_mark(marker), nullptr);
    a.marker_count = b.marker_count = 0;
    // The slot's marking type with bit 1: nobody, even with an opponent on his target cell.
    engine->formations[0].marking[marker.formation_slot()] |= 0x01;
    EXPECT_EQ(engine->find_opponent_to_mark(marker), nullptr);
}

TEST_F(POSITIONAL_PLAY, the_free_zone_query_keeps_the_callers_cell_when_it_fails)
{
    MATCH_PLAYER& p = in_slot(0, 5);  // a wide midfielder on the left
    place(p, 1, 5);
    int column = 3;
    int row = 3;
    p.tick_off_the_ball = 0;
    p.tick_anticipation = 0;
    EXPECT_FALSE(engine->choose_move_cell(p, column, row, 0));
    EXPECT_EQ(column, 3);
    EXPECT_EQ(row, 3);
    // Opponents all around: no cell reaches 7.5, the answer is (-1, -1).
    for (int slot = 1; slot <= 9; ++slot) place(in_slot(1, slot), slot % 3, 4 + slot / 3);
    p.tick_off_the_ball = 3;
    p.tick_anticipation = 3;
    EXPECT_FALSE(engine->choose_move_cell(p, column, row, 12));
    EXPECT_EQ(column, -1);
    EXPECT_EQ(row, -1);
    // Open space: a wide midfielder in column 1 never cuts into column 2 without bit 0.
    for (MATCH_PLAYER& o : engine->players)
        if ((o.side & 1) == 1 && o.on_pitch()) place(o, 8, o.formation_slot() == 0 ? 11 : 6);
    engine->update_offside_rows();
    std::set<int> columns;
    for (int k = 0; k < 50; ++k) {
        column = row = 0;
        if (engine->choose_move_cell(p, column, row, 4)) columns.insert(column);
    }
    ASSERT_FALSE(columns.empty());
    EXPECT_EQ(columns.count(2), 0u);
    // With bit 2 and a good off-the-ball draw he never goes 3 rows beyond the offside row.
    place(p, 1, engine->offside_row[0] + 1);
    p.tick_off_the_ball = 5;
    for (int k = 0; k < 50; ++k) {
        column = row = 0;
        if (engine->choose_move_cell(p, column, row, 4)) {
            EXPECT_LT(row - engine->offside_row[0], 3);
        }
    }
}

TEST_F(POSITIONAL_PLAY, lanes_count_the_lower_end_whichever_the_start_and_lines_both_ends)
{
    for (MATCH_PLAYER& p : engine->players)
        if (p.on_pitch()) place(p, (p.side & 1) == 0 ? 0 : 8, (p.side & 1) == 0 ? 0 : 11);
    engine->possession_side = 0;
    // One opponent in each of rows 2..9 of column 4.
    for (int row = 2; row <= 9; ++row) place(in_slot(1, row), 4, row);
    struct CASE {
        int x1, y1, x2, y2, lane, line;
    };
    const CASE cases[] = {
        {4, 8, 4, 3, 5, 6}, {4, 3, 4, 8, 5, 6}, {4, 5, 4, 5, 0, 1}, {2, 2, 6, 6, 1, 1}, {6, 6, 2, 2, 1, 1},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(engine->count_opponents_in_lane(c.x1, c.y1, c.x2, c.y2), c.lane) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
        EXPECT_EQ(engine->count_opponents_on_line(c.x1, c.y1, c.x2, c.y2), c.line) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
    // A busy player does not count.
    in_slot(1, 5).busy_ticks = 2;
    EXPECT_EQ(engine->count_opponents_in_lane(4, 8, 4, 3), 4);
}

TEST_F(POSITIONAL_PLAY, the_loose_ball_credits_a_random_side_and_keep_rows_never_crosses_a_goal_line)
{
    std::set<int> sides;
    int over_touchline = 0;
    for (int k = 0; k < 200; ++k) {
        restart(0, 0, 1, 0);
        engine->loose_ball(1, 0, 3, -1, true, false, nullptr);
        sides.insert(engine->last_touch_side);
        EXPECT_NE(engine->restart_kind, 3);
        EXPECT_NE(engine->restart_kind, 4);
        if (engine->restart_kind == 2) ++over_touchline;
    }
    EXPECT_EQ(sides, (std::set<int>{0, 1}));
    EXPECT_GT(over_touchline, 0);
    // A wide ball without the flag goes over the touchline three times in four.
    int out = 0;
    for (int k = 0; k < 400; ++k) {
        restart(0, 0, 0, 5);
        if (engine->loose_ball(0, 5, 1, 0, false, false, nullptr) == 2) ++out;
    }
    EXPECT_GT(out, 250);
}

TEST_F(POSITIONAL_PLAY, small_queries_hold_at_their_edges)
{
    // The bearing from a cell to itself is the ball's heading.
    engine->ball_heading = 123;
    EXPECT_EQ(engine->get_bearing(3, 3, 3, 3), 123);
    EXPECT_EQ(engine->get_bearing(4, 5, 5, 5), 90);
    EXPECT_EQ(ZEV_MATCH_ENGINE::get_cell_distance(0, 0, 0, 12), 1000.0f);
    // With no outfield player on the pitch every player is at the last line.
    engine->last_defender[0] = nullptr;
    EXPECT_TRUE(engine->is_at_last_line(in_slot(0, 5)));
    engine->find_last_lines();
    ASSERT_NE(engine->last_defender[0], nullptr);
    EXPECT_NE(engine->get_slot_position_code(*engine->last_defender[0]), 0x1);
    struct BOX {
        int column, row, box;
    };
    for (const BOX& b : {BOX{2, 0, 1}, BOX{6, 1, 1}, BOX{1, 0, 0}, BOX{4, 10, -1}, BOX{4, 9, 0}}) {
        ball_at(b.column, b.row);
        EXPECT_EQ(engine->get_ball_box(), b.box) << b.column << "," << b.row;
    }
    engine->abandon_minute = 15;
    engine->clock = 165;
    EXPECT_FALSE(engine->is_abandoned());
    engine->clock = 166;
    EXPECT_TRUE(engine->is_abandoned());
}

TEST_F(POSITIONAL_PLAY, a_position_table_entry_off_the_grid_is_read_at_its_edge_with_one_debug_line)
{
    clear_debug_text();
    FORMATION& formation = engine->formations[0];
    formation.zone_grid[2 * 3 + 1][4 * 12 + 5] = 0xFF;  // slot 3 in possession, ball at (4, 5): column 15, row 15
    formation.zone_grid[0][0] = 0xC9;                    // the keeper out of possession, ball at (0, 0): column 9, row 12
    int column = 0;
    int row = 0;
    engine->read_position_table(0, 3, 1, 4, 5, column, row);
    EXPECT_EQ(column, 8);
    EXPECT_EQ(row, 11);
    engine->read_position_table(0, 0, 0, 0, 0, column, row);
    EXPECT_EQ(column, 8);
    EXPECT_EQ(row, 11);
    const std::string& text = get_debug_text();
    std::size_t lines = 0;
    for (std::size_t at = text.find("off the grid"); at != std::string::npos; at = text.find("off the grid", at + 1)) ++lines;
    EXPECT_EQ(lines, 1u);
    // A kick-off from that table still puts everybody on the grid, once each.
    restart(8, 0, 4, 5);
    engine->prepare_restart();
    EXPECT_EQ(broken_rules(), "");
}

TEST_F(POSITIONAL_PLAY, a_marking_pass_keeps_each_candidates_terms_and_picks_as_a_fresh_pass_would)
{
    // Scenes at random (the ball with either side or loose, ratings and figures at random): marker after
    // marker, as the tick assigns them, the pass that has kept the terms of the candidates already met picks
    // whom a fresh pass picks from the same draws, while the markers' counts grow under it.
    ZEV_MATCH_ENGINE& e = *engine;
    seed_random_numbers(71);
    int picked_with_kept_terms = 0;
    for (int scene = 0; scene < 200; ++scene) {
        for (MATCH_PLAYER& p : e.players) {
            if (!p.on_pitch()) continue;
            place(p, random_number(pitch_columns), random_number(pitch_rows));
            p.match_rating = static_cast<std::int16_t>(4000 + random_number(6000));
            p.stats[stat_shots] = static_cast<std::uint8_t>(random_number(4));
            p.stats[stat_assists] = static_cast<std::uint8_t>(random_number(3));
            p.tick_positioning = static_cast<std::int8_t>(random_number(3));
            p.marker_count = 0;
            p.marking_target = nullptr;
        }
        ball_at(random_number(pitch_columns), random_number(pitch_rows));
        const int holder = random_number(3);
        if (holder < 2) give_ball(in_slot(holder, 2 + random_number(9)));
        e.update_offside_rows();
        const ZEV_MATCH_ENGINE::FRAME_VIEW view(e);
        ZEV_MATCH_ENGINE::MARKING_PASS kept(view);
        for (int slot = 1; slot <= 10; ++slot)
            for (int side = 0; side < 2; ++side) {
                MATCH_PLAYER& m = in_slot(side, slot);
                const bool met_before = kept.known != 0;
                const RANDOM_STATE before = get_random_state();
                ZEV_MATCH_ENGINE::MARKING_PASS fresh(view);
                MATCH_PLAYER* const expected = e.pick_opponent_to_mark(m, fresh);
                const RANDOM_STATE drawn = get_random_state();
                set_random_state(before);
                MATCH_PLAYER* const chosen = e.pick_opponent_to_mark(m, kept);
                ASSERT_EQ(chosen, expected) << scene << " " << side << "/" << slot;
                EXPECT_EQ(get_random_state().cursor, drawn.cursor) << scene;
                if (!chosen) continue;
                picked_with_kept_terms += met_before;
                m.marking_target = chosen;
                if (chosen->marker_count < 3) chosen->markers[chosen->marker_count++] = &m;
            }
    }
    EXPECT_GT(picked_with_kept_terms, 500);
}
