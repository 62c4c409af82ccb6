// A player's movement while his side has the ball: the column he heads for in his formation place.
#include "base/random.h"
#include "code/database/records/people_records.h"
#include "code/match/match_engine.h"
#include "code/match/play_common.h"

namespace {

// The column a part of the rule gives: his own when his position has the bit, else the side column when a
// draw of his rating for that side beats random(41).
int side_part(int column, int code, int bit, int rating, int side_column)
{
    if (code & bit) return column;
    const int mine = random_number(rating);
    return mine > random_number(41) ? side_column : column;
}

}  // namespace

int MATCH_PLAYER::adjust_target_column(int column) const
{
    if (ball_play::is_keeper(*this)) return column;
    if (2 * tick_positioning >= random_number(21)) return column;
    const int code = get_position_code();
    const bool home = (side & 1) == 0;
    const int left = player ? player->left_side_rating : 0;
    const int centre = player ? player->centre_rating : 0;
    const int right = player ? player->right_side_rating : 0;
    const int l = side_part(column, code, 0x80, left, home ? 1 : 7);
    const int m = side_part(column, code, 0x100 | 0x200 | 0x400, centre, 4);
    const int r = side_part(column, code, 0x800, right, home ? 7 : 1);
    return (l + m + r) / 3;
}
