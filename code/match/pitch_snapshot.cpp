// The pitch plan of the match screen: the ball's zone and every player on the pitch in a sub-cell of his
// zone, the ball holder on its centre and the others scattered around it.
#include <random>

#include "base/report.h"
#include "code/match/match_engine.h"
#include "code/match/pitch_snapshot.h"

bool ZEV_MATCH_ENGINE::take_pitch_snapshot(PITCH_SNAPSHOT* snapshot)
{
    if (!snapshot) {
        REPORT_ERROR();
        return false;
    }
    // The scattering draws from a generator of its own, seeded from the clock and the number of snapshots
    // taken: how often the screen looks must never change the match, and a seed must still replay it.
    std::minstd_rand scatter(static_cast<std::uint32_t>(clock) * 7919u + snapshot_seed++ + 1u);
    auto draw = [&](int n) { return static_cast<int>(scatter() % static_cast<std::uint32_t>(n)); };
    snapshot->ball_column = static_cast<std::uint8_t>(ball_cell_x);
    snapshot->ball_row = static_cast<std::uint8_t>(ball_cell_y);
    for (auto& side_entries : snapshot->entries)
        for (PITCH_SNAPSHOT_ENTRY& entry : side_entries) entry.visible = 0;
    for (int c = 0; c < pitch_columns; ++c) {
        for (int r = 0; r < pitch_rows; ++r) {
            bool taken[3][3] = {};
            const bool holder_here = ball_holder && ball_holder->zone_x == c && ball_holder->zone_y == r;
            const int first = draw(2);
            for (const int side : {first, 1 - first}) {
                const ZONE_LIST& list = zone_table[c][r][side];
                for (int k = 0; k < list.count && k < 11; ++k) {
                    const MATCH_PLAYER* p = list.players[k];
                    if (!p) continue;
                    if (p->formation_slot() < 0 || p->formation_slot() > 10) {
                        REPORT_ERROR();
                        continue;
                    }
                    int a = 1;
                    int b = 1;
                    if (p != ball_holder) {
                        for (int attempt = 1;; ++attempt) {
                            a = draw(3);
                            b = draw(3);
                            if (holder_here && a == 1 && b == 1) continue;
                            if (taken[a][b] && attempt < 50) continue;
                            break;
                        }
                    }
                    taken[a][b] = true;
                    PITCH_SNAPSHOT_ENTRY& entry = snapshot->entries[side][p->formation_slot()];
                    entry.column = static_cast<std::uint8_t>(3 * c + a);
                    entry.row = static_cast<std::uint8_t>(3 * r + b);
                    entry.squad_slot = p->squad_slot;
                    entry.position_code = static_cast<std::int16_t>(p->get_position_code());
                    entry.visible = 1;
                }
            }
        }
    }
    return true;
}
