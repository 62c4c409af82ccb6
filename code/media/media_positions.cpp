// The position flags of a player's ratings, kept apart: the tactics' position codes and the database's
// natural-position flags share their names.
#include "code/media/media_internal.h"
#include "code/tactics/position_codes.h"

namespace press {

std::int32_t player_positions(const PLAYER* player) { return get_player_positions(player); }

}  // namespace press
