// What the base operations read of a stage: the defaults of a competition that holds neither cup entrants
// nor a league table. CUP and LEAGUE answer for their own.
#include <span>

#include "code/comp/comp.h"
#include "code/comp/cup_entrant.h"
#include "code/comp/league_table_row.h"

std::span<const CUP_ENTRANT> COMP::cup_entrants() const { return {}; }
std::span<const LEAGUE_TABLE_ROW> COMP::table_rows() const { return {}; }
int COMP::current_cup_round() const { return -1; }
std::int16_t COMP::cup_round_code(int) const { return 0; }
bool COMP::cup_round_has_entrant(int, int) const { return false; }
