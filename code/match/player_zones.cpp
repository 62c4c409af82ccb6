// Where a match player stands and faces, the small area tests, and the ball changing hands.
#include <cstdlib>

#include "base/random.h"
#include "base/report.h"
#include "code/database/records/database_tables.h"
#include "code/match/bearings.h"
#include "code/match/match_engine.h"
#include "code/match/zone_distances.h"

namespace {


bool on_grid(int column, int row) { return column >= 0 && column < pitch_columns && row >= 0 && row < pitch_rows; }

constexpr std::int8_t no_side = -1;  // possession_side of nobody (the byte 255)

}  // namespace

float MATCH_PLAYER::cell_distance_off_grid()
{
    REPORT_ERROR();
    return 0.0f;
}

// Moves the player between the per-cell lists while keeping zone_index, the list counts,
// zone_counts and the engine's row notes in step. A negative zone_index means he is in no list
// yet, so the first call only adds him.
void MATCH_PLAYER::set_zone(int column, int row)
{
    if (!engine) return;
    if (!on_grid(column, row)) {
        debug_text("MATCH_PLAYER::set_zone() - zone %d,%d off the grid", column, row);
        FATAL_ERROR();
    }
    // The index test matters: a player not yet listed must still be added even when his
    // coordinates already match.
    if (column == zone_x && row == zone_y && zone_index >= 0) return;
    const int own = side & 1;
    if (zone_index >= 0) {
        if (!on_grid(zone_x, zone_y)) {
            REPORT_ERROR();
            return;
        }
        ZEV_MATCH_ENGINE::ZONE_LIST& from = engine->zone_table[zone_x][zone_y][own];
        // A zone_index beyond the list means it no longer matches the cell, so the move stops
        // before another player's entry is overwritten.
        if (from.count == 0 || zone_index >= from.count) {
            REPORT_ERROR();
            return;
        }
        // Removal without shifting: the last man fills the gap and takes over its index. With
        // three listed and index 0 leaving, the man at 2 moves to 0 and the count becomes 2. If
        // the leaver is himself last, he is simply cleared.
        MATCH_PLAYER* last = from.players[from.count - 1];
        from.players[zone_index] = last;
        last->zone_index = zone_index;
        from.players[--from.count] = nullptr;
        --engine->zone_counts[own][zone_x][zone_y];
        engine->note_zone_count(own, zone_x, zone_y);
        zone_index = -1;
    }
    ZEV_MATCH_ENGINE::ZONE_LIST& to = engine->zone_table[column][row][own];
    if (to.count >= 11) {
        debug_text("MATCH_PLAYER::set_zone() - more than 11 players of a side in zone %d,%d", column, row);
        FATAL_ERROR();
    }
    zone_index = static_cast<std::int8_t>(to.count);
    to.players[to.count++] = this;
    ++engine->zone_counts[own][column][row];
    engine->note_zone_count(own, column, row);
    // Needs the old row, so it must run before zone_y is overwritten, and after both lists are
    // updated.
    engine->note_row_change(*this, zone_y, row);
    zone_x = static_cast<std::int8_t>(column);
    zone_y = static_cast<std::int8_t>(row);
    if (engine->ball_holder == this) {
        engine->ball_cell_x = zone_x;
        engine->ball_cell_y = zone_y;
    }
}

// Heading 0 points towards higher rows and 180 towards lower ones. With no movement there is no
// bearing, so the two goal cells face their end line and any other cell gets a random heading.
void MATCH_PLAYER::set_facing(int from_column, int from_row, int to_column, int to_row)
{
    int f;
    if (from_column != to_column || from_row != to_row) {
        f = grid_bearing(to_column - from_column, to_row - from_row);
    } else if (to_column == 4 && to_row == 11) {
        f = 0;
    } else if (to_column == 4 && to_row == 0) {
        f = 180;
    } else {
        f = random_number(360);
    }
    // The lower the product of the two tick values, the more often the heading is scattered.
    if (tick_agility * tick_anticipation < static_cast<float>(random_number(120))) f += random_difference(30, 30);
    if (player) {
        const int left = player->left_foot;
        const int right = player->right_foot;
        // The stronger foot pulls the heading: right 20 and left 10 add 20 degrees, so 350 becomes
        // 370 and wraps to 10.
        f += 2 * (right - left);
    }
    if (f < 0) {
        f += 360;
    } else if (f >= 360) {
        f -= 360;
    }
    facing = static_cast<std::int16_t>(f);
}

bool MATCH_PLAYER::in_penalty_area(int end) const
{
    if (zone_x < 2 || zone_x > 6) return false;
    return end == 1 ? zone_y >= 10 : zone_y <= 1;
}

int MATCH_PLAYER::get_side_goals() const { return engine ? engine->team_stats[side & 1].goals : 0; }

int MATCH_PLAYER::get_opponent_goals() const { return engine ? engine->team_stats[1 - (side & 1)].goals : 0; }

void MATCH_PLAYER::release_possession()
{
    if (engine) {
        engine->move_value = 0;
        engine->possession_side = no_side;
        engine->ball_holder = nullptr;
        engine->beaten_his_man = 0;
    }
    time_on_ball = 0;
    momentum = 0.0f;
}

void MATCH_PLAYER::take_possession()
{
    if (!engine) return;
    ZEV_MATCH_ENGINE& e = *engine;
    const int own = side & 1;
    // Must come first, since releasing the old holder clears the holder and side that are set
    // further down.
    if (e.ball_holder && e.ball_holder != this) e.ball_holder->release_possession();
    e.moved = 0;
    e.beaten_his_man = 0;
    e.rebound_pending = 0;
    e.move_value = 0;
    const bool home = own == 0;
    const bool own_half = home ? zone_y <= 5 : zone_y >= 6;
    if (MATCH_PLAYER* passer = e.flight_passer; passer && (passer->side & 1) == own) {
        if (passer->stats[stat_passes_completed] < 255) ++passer->stats[stat_passes_completed];
        const bool in_goal = role() == role_goalkeeper;
        // The first match wins: a home outfield player receiving on row 7 is past his own half but
        // short of row 9, so the passer earns 120.
        const int credit = in_goal ? 108 : own_half ? 96 : (home ? zone_y >= 9 : zone_y <= 2) ? 150 : 120;
        passer->match_rating = static_cast<std::int16_t>(std::min(passer->match_rating + credit, 32767));
        e.build_up_value += 240;
        e.last_passer = passer;
        e.pass_receiver = this;
    }
    e.flight_passer = nullptr;
    e.flight_receiver = nullptr;
    e.previous_holder = nullptr;
    e.delayed_actor = nullptr;
    // A goalkeeper holds a ball that comes to him from the other side in his own area.
    if (role() == role_goalkeeper && in_penalty_area(home ? 0 : 1) && e.has_had_ball[own] == 0) {
        // Set before ball_heading copies facing, so the ball turns with him.
        facing = home ? 0 : 180;
        e.ball_state = -1;
    }
    if (own_half) e.restart_placement = 0;
    e.has_had_ball[own] = 1;
    e.has_had_ball[1 - own] = 0;
    e.ball_cell_x = zone_x;
    e.ball_cell_y = zone_y;
    e.possession_side = static_cast<std::int8_t>(own);
    e.ball_holder = this;
    e.ball_heading = facing;
    e.ball_flight = 0;
    // Compared before last_touch_side is updated; a change of side also drops the 240 just added
    // for a pass.
    if (e.last_touch_side != own) e.build_up_value = 0;
    e.last_touch_side = static_cast<std::uint8_t>(own);
    e.possession_count[own] = static_cast<std::int8_t>(e.possession_count[own] + 1);
    // Only a positive count is cut, so 3 becomes -7 and is then left alone until it climbs above
    // zero again.
    if (e.possession_count[1 - own] > 0) e.possession_count[1 - own] = static_cast<std::int8_t>(e.possession_count[1 - own] - 10);
    time_on_ball = 0;
    momentum = 0.0f;
}
