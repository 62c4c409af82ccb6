// The match benchmarks' engine: two sides of eleven in a 4-4-2 that follows the ball (side 1 mirrored), on
// the pitch at their cells with drawn values, condition and ability.
#pragma once

#include <algorithm>
#include <memory>

#include "base/random.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"

namespace bench_match {

// Each slot at a cell of a 4-4-2 that follows the ball (side 1 mirrored).
inline constexpr int layout[11][2] = {{4, 0}, {1, 2}, {3, 1}, {5, 1}, {7, 2}, {1, 4}, {3, 4}, {5, 4}, {7, 4}, {3, 5}, {5, 5}};

// Fills both zone grids of one side: for each slot, phase and cell (a, b) of a 9 by 12 grid, the
// cell where that slot stands. Slot 0 keeps its layout cell throughout.
inline void lay_out(FORMATION& formation)
{
    for (int slot = 0; slot < 11; ++slot)
        for (int phase = 0; phase < 2; ++phase)
            for (int a = 0; a < 9; ++a)
                for (int b = 0; b < 12; ++b) {
                    int column = layout[slot][0];
                    int row = layout[slot][1];
                    if (slot != 0) {
                        // Outer columns shift the slot by one. With this layout the results stay
                        // within columns 0 to 8 and rows 1 to 10, so the clamps matter only if the
                        // layout changes.
                        column = std::clamp(column + (a > 5 ? 1 : a < 3 ? -1 : 0), 0, 8);
                        row = std::clamp(row + (phase ? 2 : 0) + b / 3, 0, 11);
                    }
                    // Column in the low four bits, row in the high four. Slot 10 in phase 1 with a
                    // = 6, b = 11 gives column 6, row 10, stored as 166; the reversed grid turns
                    // both index and cell half round, storing 2 + 16 * 1 = 18 at index 24.
                    formation.zone_grid[slot * 2 + phase][a * 12 + b] = static_cast<std::uint8_t>(column + 16 * row);
                    formation.reversed_zone_grid[slot * 2 + phase][(8 - a) * 12 + (11 - b)] =
                        static_cast<std::uint8_t>((8 - column) + 16 * (11 - row));
                }
}

// The persons of the two squads.
inline STAFF persons[2 * squad_size];
inline PLAYER records[2 * squad_size];

// The engine's players point into the shared arrays above, so a second call rewrites the persons
// and records that an earlier engine still uses.
inline std::unique_ptr<ZEV_MATCH_ENGINE> make_engine()
{
    // Reseeded on each call, before any draw, so that engines start from the same random sequence.
    seed_random_numbers(5);
    auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
    ZEV_MATCH_ENGINE& e = *engine;
    for (int side = 0; side < 2; ++side) {
        lay_out(e.formations[side]);
        for (int n = 0; n < squad_size; ++n) {
            MATCH_PLAYER& p = e.player(side, n);
            p.engine = &e;
            p.side = static_cast<std::uint8_t>(side);
            p.squad_slot = static_cast<std::uint8_t>(n);
            p.set_formation_slot(n <= 10 ? n : slot_bench);
            const int index = side * squad_size + n;
            persons[index].id = index;
            persons[index].age = 25;
            persons[index].nation = 0;
            records[index].id = index;
            records[index].current_reputation = 5000;
            p.person = &persons[index];
            p.player = &records[index];
            // Values run from 8 to 17: a = 3, n = 9 gives 10.
            for (int a = 0; a < ability_count; ++a) p.ability[a] = static_cast<float>(8 + (a + n) % 10);
            p.condition = 9000.0f - 37.3f * static_cast<float>(n + side);  // worn down unevenly, as in play
            p.match_ability = static_cast<std::int16_t>(100 + n);
            for (std::uint8_t& bound : p.draw_bounds) bound = 12;
            p.draw_tick_values();
            if (!p.on_pitch()) continue;
            int column = 0;
            int row = 0;
            e.read_position_table(side, p.formation_slot(), 1, 4, 5, column, row);
            p.set_zone(column, row);
        }
    }
    e.period_end = second_half_end;
    e.clock = 600;
    return engine;
}

}  // namespace bench_match
