// The referee's mark after a match, added to his season record.
#include "code/matchday/officials_manager.h"

#include <algorithm>

#include "base/random.h"
#include "code/comp/fix_man.h"
#include "code/matchday/match_stats_block.h"
#include "code/services/calendar_calls.h"
#include "code/services/service_slot.h"

int mark_referee(const FIXTURE& fixture, const MATCH_STATS_BLOCK& block, int performance)
{
    OFFICIALS_MANAGER* officials = get_officials_manager();
    const std::int32_t referee = fixture.referee;
    const std::int32_t comp = fixture.comp_id;
    if (!officials || referee < 0 || !fixture_comp(fixture) || service<FRIENDLY_CALLS>().is_friendly(comp)) return 0;
    const int dismissals = block.teams[0].red_cards + block.teams[1].red_cards;
    const int cautions = block.teams[0].yellow_cards + block.teams[1].yellow_cards;
    int mark = performance / 1000;
    if (dismissals >= 3) mark -= 2;
    else if (dismissals == 2) mark -= 1;
    else if (dismissals == 0) mark += 1;
    if (cautions > 5) mark -= 1;
    else if (cautions < 3) mark += 1;
    // Marks outside 4..8 are rare: one match in 500 keeps a mark below 4, one in 25 a mark above 8.
    if (mark < 4) {
        if (random_number(500) != 0) mark = 4;
    } else if (mark > 8) {
        if (random_number(25) != 0) mark = 8;
    }
    mark = std::clamp(mark, 1, 10);
    officials->record_match(referee, dismissals, cautions, mark);
    return mark;
}
