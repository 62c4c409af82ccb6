// The rules a match keeps after every step of its play: who stands where, the marking links, the figures'
// ranges, the ball and its holder, and a clock that never goes back within a period.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>

#include "code/match/match_engine.h"

namespace match_test {

// Compares the engine's tables with the players' own fields, in both directions, and remembers the
// clock from one check to the next. Use one object per match and call rewind() when a test sets
// the clock back, or the next check reports a fault that is not there.
class MATCH_RULES {
public:
    // An empty text when every rule holds, else one line for each broken one.
    std::string check(const ZEV_MATCH_ENGINE& e)
    {
        std::ostringstream out;
        // Counts how often each player turns up in the cell lists, by his index in e.players. The
        // second loop compares it with whether he is on the pitch.
        int listed[2 * squad_size] = {};
        for (int x = 0; x < pitch_columns; ++x) {
            for (int y = 0; y < pitch_rows; ++y) {
                for (int side = 0; side < 2; ++side) {
                    const ZEV_MATCH_ENGINE::ZONE_LIST& list = e.zone_table[x][y][side];
                    if (list.count > 11) out << "more than 11 in " << x << "," << y << "\n";
                    // Two other records must agree with the list: the kept count, and the lowest
                    // bit of occupied_from, which is set just when the side has somebody in this
                    // cell. Two men in a cell need a count of 2 and the bit set.
                    if (e.zone_counts[side][x][y] != list.count || (e.occupied_from(side, x, y) & 1) != (list.count != 0))
                        out << "the count kept for " << x << "," << y << " differs\n";
                    // The bound of 11 keeps the loop inside the list even when the count, already
                    // reported above, is too high.
                    for (int k = 0; k < list.count && k < 11; ++k) {
                        const MATCH_PLAYER* p = list.players[k];
                        if (!p) {
                            out << "empty entry in " << x << "," << y << "\n";
                            continue;
                        }
                        ++listed[p - e.players];
                        if (p->zone_x != x || p->zone_y != y || p->zone_index != k || (p->side & 1) != side)
                            out << "player " << (p - e.players) << " listed at " << x << "," << y
                                << " stands elsewhere\n";
                    }
                }
            }
        }
        int on_pitch[2] = {};
        for (int n = 0; n < 2 * squad_size; ++n) {
            const MATCH_PLAYER& p = e.players[n];
            if (p.on_pitch()) ++on_pitch[p.side & 1];
            // A man on the pitch must be listed exactly once and anyone else not at all. This
            // finds a player left behind in his old cell after a move, or still listed after he
            // went off.
            if (listed[n] != (p.on_pitch() ? 1 : 0)) out << "player " << n << " is listed " << listed[n] << " times\n";
            if (p.marker_count > 3) out << "player " << n << " has " << +p.marker_count << " markers\n";
            // Marking links run both ways: each marker kept here must have this player as his
            // target. The limit of 3 stops a broken count from reading past the array.
            for (int k = 0; k < std::min<int>(p.marker_count, 3); ++k)
                if (!p.markers[k] || p.markers[k]->marking_target != &p)
                    out << "player " << n << "'s marker " << k << " marks another\n";
            if (p.marking_target && (p.marking_target->side & 1) == (p.side & 1))
                out << "player " << n << " marks a team-mate\n";
            if (p.condition < 0 || p.condition > 10000) out << "player " << n << " condition " << p.condition << "\n";
            if (p.agitation < 0 || p.agitation > 100) out << "player " << n << " agitation " << p.agitation << "\n";
            // Facing is checked only on the pitch, in whole degrees from 0 to 359, so 360 has to
            // be stored as 0.
            if (p.on_pitch() && (p.facing < 0 || p.facing > 359))
                out << "player " << n << " facing " << p.facing << "\n";
        }
        for (int side = 0; side < 2; ++side)
            if (on_pitch[side] > 11) out << "side " << side << " has " << on_pitch[side] << " on the pitch\n";
        // Only a ball in play, restart kind 0, has to lie on the 9 by 12 grid. A dead ball may be
        // off it.
        if (e.restart_kind == 0 && (e.ball_cell_x < 0 || e.ball_cell_x > 8 || e.ball_cell_y < 0 || e.ball_cell_y > 11))
            out << "ball in play off the grid at " << +e.ball_cell_x << "," << +e.ball_cell_y << "\n";
        if (e.ball_holder && (e.ball_holder->zone_x != e.ball_cell_x || e.ball_holder->zone_y != e.ball_cell_y))
            out << "the holder does not stand on the ball\n";
        // Clocks are compared only within one period, as a new period may begin at a lower figure
        // than the last one reached.
        if (e.period_end == last_period_end_ && e.clock < last_clock_)
            out << "the clock went back from " << last_clock_ << " to " << e.clock << "\n";
        last_clock_ = e.clock;
        last_period_end_ = e.period_end;
        return out.str();
    }

    // The clock was put back on purpose: the next check starts from the first minute.
    void rewind()
    {
        // Both values are reset together: with the old period end kept, the next check could
        // compare clocks of different periods or skip the comparison.
        last_clock_ = 0;
        last_period_end_ = first_half_end;
    }

private:
    int last_clock_ = 0;
    int last_period_end_ = first_half_end;
};

}  // namespace match_test
