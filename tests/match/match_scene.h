// Scenes of the match played tick by tick: two sides of sixteen set up for played mode with a plain 4-4-2
// position table, helpers to put players, the ball, its holder and a restart where a test wants them, and a
// checker of the rules every scene keeps (who stands where, the marking links, the figures' ranges and the
// clock).
#pragma once

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "base/random.h"
#include "code/match/match_engine.h"
#include "code/match/match_events.h"
#include "code/matchday/matchday_common.h"
#include "code/services/fixtures.h"
#include "tests/match/match_rules.h"
#include "tests/match/match_world.h"
#include "tests/support/recording_reports.h"

namespace match_test {

// Where each slot of a 4-4-2 stands for side 0 (column, row) in its own half; in possession two rows up.
inline constexpr int layout_442[11][2] = {{4, 0}, {1, 2}, {3, 1}, {5, 1}, {7, 2}, {1, 4}, {3, 4}, {5, 4}, {7, 4}, {3, 5}, {5, 5}};

// Writes the formation's position tables: each slot at its layout cell, following the ball's column by
// one and, in possession, two rows further up (side 1's table mirrored).
inline void lay_out_formation(FORMATION& formation)
{
    for (int slot = 0; slot < 11; ++slot) {
        for (int phase = 0; phase < 2; ++phase) {
            for (int a = 0; a < 9; ++a) {
                for (int b = 0; b < 12; ++b) {
                    int column = layout_442[slot][0];
                    int row = layout_442[slot][1];
                    if (slot != 0) {
                        column = std::clamp(column + (a > 5 ? 1 : a < 3 ? -1 : 0), 0, 8);
                        row = std::clamp(row + (phase ? 2 : 0) + (b > 7 ? 1 : 0), 0, 11);
                    }
                    formation.zone_grid[slot * 2 + phase][a * 12 + b] = static_cast<std::uint8_t>(column + 16 * row);
                    formation.reversed_zone_grid[slot * 2 + phase][(8 - a) * 12 + (11 - b)] =
                        static_cast<std::uint8_t>((8 - column) + 16 * (11 - row));
                }
            }
        }
    }
}

class MATCH_SCENE : public MATCH_WORLD {
protected:
    void SetUp() override
    {
        MATCH_WORLD::SetUp();
        add_two_squads_of_sixteen();
        fixture.home = club(0);
        fixture.away = club(1);
        fixture.comp_id = 0;
        seed_random_numbers(29);
        engine = std::make_unique<ZEV_MATCH_ENGINE>();
        engine->setup(&fixture, 0, nullptr, 0);
        for (FORMATION& formation : engine->formations) {
            lay_out_formation(formation);
            formation.team_instructions &= ~0x7C00u;  // no offside trap, counter attack or men behind the ball
        }
        set_out_for_kick_off();
    }
    void TearDown() override
    {
        engine.reset();
        reset_match_day_settings();
        MATCH_WORLD::TearDown();
    }

    // Everybody on the pitch at his layout cell for the kick-off.
    void set_out_for_kick_off()
    {
        for (MATCH_PLAYER& p : engine->players) {
            if (!p.on_pitch()) continue;
            int column = 0;
            int row = 0;
            engine->read_position_table(p.side & 1, p.formation_slot(), 1, 4, 5, column, row);
            p.set_zone(column, row);
        }
    }
    MATCH_PLAYER& at(int side, int slot) { return engine->player(side, slot); }
    // The side's player in the formation slot.
    MATCH_PLAYER& in_slot(int side, int formation_slot)
    {
        for (MATCH_PLAYER& p : engine->players)
            if ((p.side & 1) == side && p.formation_slot() == formation_slot) return p;
        ADD_FAILURE() << "no player in slot " << formation_slot;
        return engine->players[0];
    }
    void place(MATCH_PLAYER& p, int column, int row) { p.set_zone(column, row); }
    void ball_at(int column, int row)
    {
        engine->ball_holder = nullptr;
        engine->ball_cell_x = static_cast<std::int8_t>(column);
        engine->ball_cell_y = static_cast<std::int8_t>(row);
    }
    void give_ball(MATCH_PLAYER& p)
    {
        engine->restart_kind = 0;
        p.take_possession();
    }
    // The player on the ball at the cell, fresh, with the ball in the state.
    void on_the_ball(MATCH_PLAYER& p, int column, int row, int state)
    {
        engine->clear_pending_foul();
        engine->flight_receiver = engine->flight_passer = nullptr;
        engine->delayed_actor = nullptr;
        engine->delayed_action = 0;
        place(p, column, row);
        ball_at(column, row);
        engine->ball_state = static_cast<std::int8_t>(state);
        give_ball(p);
        p.busy_ticks = 0;
        p.momentum = 0.0f;
        p.condition = 10000.0f;
        p.action_kind = 101;
        p.tick_decisions = 10;
        p.tick_flair = 5;
        p.tick_creativity = 5;
        p.tick_positioning = 5;
    }
    // A dead ball of the kind at the cell for the side.
    void restart(int kind, int side, int column, int row)
    {
        ball_at(column, row);
        engine->restart_kind = static_cast<std::int8_t>(kind);
        engine->possession_side = static_cast<std::int8_t>(side);
        engine->kick_off_announced = 1;
    }
    // The side's manager is a human's (the last person of the database, in a human manager's place).
    void give_side_a_human_manager(int side)
    {
        DATABASE_TABLES& db = database_tables();
        db.human_slot_count = 16;
        STAFF& boss = db.staff.records[static_cast<std::size_t>(db.staff.count - 1)];
        boss.id = db.staff.count - 1;
        boss.kind = 1;
        engine->managers[side].manager = &boss;
    }
    // Takes every player of the side but the one in the formation slot off the pitch.
    void leave_only(int side, int formation_slot)
    {
        for (MATCH_PLAYER& p : engine->players) {
            if ((p.side & 1) != side || !p.on_pitch() || p.formation_slot() == formation_slot) continue;
            engine->remove_from_play(p, -1);
            p.set_formation_slot(slot_substituted);
        }
    }

    // Takes every player of the side but those in the listed formation slots off the pitch.
    void keep_only(int side, std::initializer_list<int> slots)
    {
        for (MATCH_PLAYER& p : engine->players) {
            if ((p.side & 1) != side || !p.on_pitch()) continue;
            if (std::find(slots.begin(), slots.end(), static_cast<int>(p.formation_slot())) != slots.end()) continue;
            engine->remove_from_play(p, -1);
            p.set_formation_slot(slot_substituted);
        }
    }
    // Back to the first minute of the first half, for scenes that would outlast a match.
    void rewind_clock()
    {
        engine->clock = 0;
        engine->period_end = first_half_end;
        rules_.rewind();
    }
    // The events posted so far, and how many since such a mark have the id.
    std::size_t mark() const { return recorded_events(*engine).size(); }
    int posted_since(std::size_t from, int id) const
    {
        const std::vector<POSTED_EVENT>& all = recorded_events(*engine);
        int n = 0;
        for (std::size_t k = from; k < all.size(); ++k) n += all[k].id == id;
        return n;
    }

    // The rules every scene keeps; an empty text when all hold.
    std::string broken_rules() { return rules_.check(*engine); }

    MATCH_FIXTURE fixture;
    std::unique_ptr<ZEV_MATCH_ENGINE> engine;
    test_support::RECORDING_REPORTS reports;

private:
    MATCH_RULES rules_;
};

}  // namespace match_test
