// The small questions the engine asks of a match player: his ball, his markers, his slot's codes and
// instructions, a goalkeeper's reach and the foot a ball needs.
#include <algorithm>

#include "code/database/records/database_tables.h"
#include "code/match/bearings.h"
#include "code/match/match_engine.h"

namespace {

// Gives null for a player without an engine, so callers test the result before reading a slot.
const FORMATION* formation_of(const MATCH_PLAYER& p) { return p.engine ? &p.engine->formations[p.side & 1] : nullptr; }

bool flank(int code) { return (code & 0x880) != 0; }

}  // namespace

// Side 0 defends rows 0 to 5 and side 1 rows 6 to 11; without an engine the answer is false.
bool MATCH_PLAYER::ball_in_own_half() const
{
    if (!engine) return false;
    return (side & 1) == 0 ? engine->ball_cell_y <= 5 : engine->ball_cell_y >= 6;
}

bool MATCH_PLAYER::is_ball_holder() const { return engine && engine->ball_holder == this; }

bool MATCH_PLAYER::is_marked_by(const MATCH_PLAYER* other) const
{
    // The cap of 3 keeps the scan inside the marker slots even if the count were larger.
    for (int k = 0; k < marker_count && k < 3; ++k)
        if (markers[k] == other) return true;
    return false;
}

int MATCH_PLAYER::remove_marker(const MATCH_PLAYER* other)
{
    const int count = std::min<int>(marker_count, 3);
    for (int k = 0; k < count; ++k) {
        if (markers[k] != other) continue;
        // The last marker fills the gap, so the order is not kept: taking A from A, B, C leaves C,
        // B, null and a count of 2. The filled entries must stay at the front, because the scans
        // stop at the count.
        markers[k] = markers[count - 1];
        markers[count - 1] = nullptr;
        marker_count = static_cast<std::uint8_t>(count - 1);
        return marker_count;
    }
    return marker_count;
}

int MATCH_PLAYER::get_previous_slot_position_code() const
{
    const FORMATION* formation = formation_of(*this);
    return formation && previous_slot >= 0 && previous_slot <= 10 ? formation->get_position(previous_slot, 0) : 0;
}

// Both his position codes must carry a flank bit (0x80 or 0x800); one central code is enough to
// give 0.
int MATCH_PLAYER::is_wide_player() const
{
    return flank(get_position_code()) && flank(get_second_position_code()) ? 1 : 0;
}

int MATCH_PLAYER::get_attacking_set_piece_role() const
{
    const std::uint64_t instructions = get_player_instructions();
    // Tested before the goalkeeper check, so a keeper with bit 17 still gets role 1, while bit 30
    // counts for outfield players only.
    if (instructions & (1ULL << 17)) return 1;
    if (role() == role_goalkeeper) return 0;
    return (instructions & (1ULL << 30)) ? 2 : 0;
}

int MATCH_PLAYER::get_defending_set_piece_role() const
{
    const std::uint64_t instructions = get_player_instructions();
    if (role() == role_goalkeeper) return 0;
    // Bit 31 wins over bit 19 when both are set.
    if (instructions & (1ULL << 31)) return 3;
    return (instructions & (1ULL << 19)) ? 4 : 0;
}

bool MATCH_PLAYER::keeper_can_reach(int column, int row) const
{
    if (zone_x == column && zone_y == row) return true;
    const int goal_row = (side & 1) == 0 ? 0 : 11;
    const int to_goal = grid_bearing(4 - column, goal_row - row);
    const int to_him = grid_bearing(zone_x - column, zone_y - row);
    if (to_goal - to_him >= tick_agility + 10) return false;
    // The cell must be no farther from him than from the middle of his own goal line; equal
    // distances count as reached.
    return get_cell_distance(column, row, 4, goal_row) >= get_zone_distance(column, row);
}

// Returns 0 for the left foot, 1 for the right, and 2 with no penalty for the kinds listed first.
// Within the frontal angle he uses his strong foot at no cost.
int MATCH_PLAYER::get_foot_needed(int kind, int column, int row, int target_column, int target_row, int reach, int& penalty) const
{
    penalty = 0;
    switch (kind) {
    case 3: case 51: case 52: case 53: case 54: case 55: case 57: case 61: case 90: case 91: case 92: return 2;
    default: break;
    }
    const int d = grid_bearing(target_column - column, target_row - row) - facing;
    // The signed angle from his facing to the ball's way, within -180..180: a turn of more than half way
    // round one way is the shorter turn the other way.
    int s = d >= 0 ? 1 : -1;
    // A difference of -270 gives s = -1 and m = 270, which folds to m = 90 and s = 1, so l is 90.
    int m = s * d;
    if (m > 180) {
        m = 360 - m;
        s = -s;
    }
    const int l = s * m;
    // Half-width of the frontal angle: reach 3 and technique 15 give 90 - (54 - 15) = 51 degrees.
    // More reach narrows it, more technique widens it.
    const int g = static_cast<int>(90 - (reach * 18 - ability[ability_technique]));
    if (l >= -g && l <= g) return strong_foot;
    const int left = player ? player->left_foot : 10;
    const int right = player ? player->right_foot : 10;
    if (l > g) {
        // A foot rated 20 costs nothing, and the default of 10 costs 120.
        penalty = 240 - 12 * left;
        return 0;
    }
    penalty = 240 - 12 * right;
    return 1;
}

int MATCH_PLAYER::makes_forward_runs() const
{
    if (!engine) return 0;
    const int own = side & 1;
    // The team instruction overrides his own: with it set, he runs only while his side's counter
    // attack is on.
    if (engine->formations[own].get_team_instructions() & 0x1000) return engine->counter_attack[own] ? 1 : 0;
    return (get_player_instructions() & (1ULL << 23)) ? 1 : 0;
}

int MATCH_PLAYER::get_rows_offside() const { return engine ? engine->get_rows_beyond_offside(*this) : -1; }

MATCH_PLAYER* MATCH_PLAYER::get_man_marking_target() const
{
    const FORMATION* formation = formation_of(*this);
    if (!formation || !on_pitch()) return nullptr;
    const std::uint8_t type = marking_value();
    if (!(type & 0x04)) return nullptr;
    const STAFF* person = formation->get_marking_target(kept_slot);
    if (!person) return nullptr;
    const int other = 1 - (side & 1);
    MATCH_PLAYER* target = nullptr;
    // The formation names a person, so the opponent's squad is searched for him; if he is not on
    // the pitch, there is no target.
    for (int n = 0; n < squad_size && !target; ++n) {
        MATCH_PLAYER& o = engine->player(other, n);
        if (o.on_pitch() && o.person == person) target = &o;
    }
    if (!target || !(type & 0x10)) return target;
    // A man-marker who may drop his man: against a side with runners from deep, or a man who is not a
    // forward at heart, while he reads the game.
    const bool runners = (engine->formations[other].get_team_instructions() & 0x10000000u) || engine->attacking_runners[other] > 1;
    // Runners settle the matter here, so the target's position codes are weighed only when there
    // are none.
    if (runners) return tick_decisions != 0 ? nullptr : target;
    const int first = target->get_position_code();
    const int second = target->get_second_position_code();
    if (first != second && !(second & 0x40) && tick_decisions != 0) return nullptr;
    return target;
}
