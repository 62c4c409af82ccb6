// Whom a player man-marks, the sides' marking instructions and whether a side keeps men behind the ball.
#include <cstdlib>

#include "code/match/match_engine.h"
#include "code/services/fixtures.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "code/tactics/position_codes.h"

namespace {

// The position an opponent in the mirrored role plays: defenders mark forwards and the reverse, the
// holding and the attacking midfielders each other, midfielders midfielders.
bool mirrors_position(std::uint16_t own, std::uint16_t theirs)
{
    switch (own) {
    case 0x02:
    case 0x04: return theirs == 0x40;
    case 0x08: return theirs == 0x20;
    case 0x10: return theirs == 0x10;
    case 0x20: return theirs == 0x08;
    case 0x40: return theirs == 0x04 || theirs == 0x02;
    default: return false;
    }
}

// Left faces right, centre-left centre-right, centre centre.
std::uint16_t mirrored_side(std::uint16_t side)
{
    switch (side) {
    case 0x080: return 0x800;
    case 0x100: return 0x400;
    case 0x200: return 0x200;
    case 0x400: return 0x100;
    case 0x800: return 0x080;
    default: return 0;
    }
}

// Row 0..5 of an outfield position (sweeper .. forward), -1 for any other.
int outfield_row(std::uint16_t position)
{
    switch (position) {
    case 0x02: return 0;
    case 0x04: return 1;
    case 0x08: return 2;
    case 0x10: return 3;
    case 0x20: return 4;
    case 0x40: return 5;
    default: return -1;
    }
}

// Column 1, 3, 4, 5, 7 of a side bit from left to right, -1 for any other.
int side_column(std::uint16_t side)
{
    switch (side) {
    case 0x080: return 1;
    case 0x100: return 3;
    case 0x200: return 4;
    case 0x400: return 5;
    case 0x800: return 7;
    default: return -1;
    }
}

// The position and side bits of a player's slot; 0 and 0 without a position.
void split_slot_code(const MATCH_PLAYER& p, std::uint16_t& position, std::uint16_t& flank)
{
    position = flank = 0;
    const std::uint16_t code = static_cast<std::uint16_t>(p.get_position_code());
    if (code & 0x7F) split_position_code(code, &position, &flank);
}

}  // namespace

std::uint8_t ZEV_MATCH_ENGINE::choose_marking_target(int side, int index) const
{
    if (side < 0 || side > 1 || index < 0 || index >= squad_size) return 255;
    const MATCH_PLAYER& marker = player(side, index);
    if (!marker.on_pitch()) return 255;
    std::uint16_t position = 0, flank = 0;
    split_slot_code(marker, position, flank);
    if (position == 0 || position == 0x01) return 255;
    const int other = 1 - side;
    // First the opponent in the mirrored position on the mirrored side.
    for (int n = 0; n < squad_size; ++n) {
        const MATCH_PLAYER& opponent = player(other, n);
        if (!opponent.on_pitch()) continue;
        std::uint16_t their_position = 0, their_flank = 0;
        split_slot_code(opponent, their_position, their_flank);
        if (mirrors_position(position, their_position) && their_flank == mirrored_side(flank)) return static_cast<std::uint8_t>(n);
    }
    // Otherwise the nearest outfield opponent with the two sides' shapes laid face to face.
    const int row = outfield_row(position);
    const int column = side_column(flank);
    std::uint8_t best = 255;
    float best_distance = 1000.0f;
    for (int n = 0; n < squad_size; ++n) {
        const MATCH_PLAYER& opponent = player(other, n);
        if (!opponent.on_pitch()) continue;
        std::uint16_t their_position = 0, their_flank = 0;
        split_slot_code(opponent, their_position, their_flank);
        const int their_row = outfield_row(their_position);
        const int their_column = side_column(their_flank);
        if (their_row < 0) continue;  // the goalkeeper is nobody's man
        float distance = 1000.0f;
        if (row >= 0 && column >= 0 && their_column >= 0) {
            const int rows = std::abs(row - (6 - their_row));
            const int columns = std::abs(column - (8 - their_column));
            distance = MATCH_PLAYER::get_cell_distance(0, 0, columns, rows);
        }
        if (distance < best_distance) {
            best_distance = distance;
            best = static_cast<std::uint8_t>(n);
        }
    }
    return best;
}

void ZEV_MATCH_ENGINE::apply_marking_instructions()
{
    for (int side = 0; side < 2; ++side) {
        FORMATION& formation = formations[side];
        for (int n = 0; n < squad_size; ++n) {
            const MATCH_PLAYER& p = player(side, n);
            if (!p.on_pitch()) continue;
            const std::uint8_t marking = formation.get_marking_type(p.formation_slot());
            if ((marking & 0x10) == 0 || (marking & 0x04) == 0) continue;
            const std::uint8_t target = choose_marking_target(side, n);
            formation.set_marking_target(p.formation_slot(), target == 255 ? nullptr : player(1 - side, target).person);
        }
    }
}

bool ZEV_MATCH_ENGINE::keeps_men_behind_ball(int side) const
{
    if (side < 0 || side > 1) return false;
    if (fixture && (fixture->kind == 1 || fixture->kind == 9)) return false;
    const CLUB* club = managers[side].club;
    if (club && service<MANAGER_SERVICES>().is_human_managed_club(*club, 0, 1, nullptr, 0))
        return (formations[side].get_team_instructions() & team_men_behind_ball_yes) != 0;
    return managers[side].situation == 3 || managers[side].situation == 4;
}
