// The Spanish super cup: the cup winner against the league champion (the cup runner-up when one club won both),
// two legs a week apart in late August, the second with extra time and penalties.
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

class SPA_SUPER : public TWO_TEAM_TROPHY {
public:
    SPA_SUPER(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        substitutes = 7;
        substitutions = 3;
        open_trophy(year, competition, 26, false);
    }
    int set_teams() override
    {
        clear_entrants(2);
        CLUB* holder = past_team(SPANISH_CUP, 0);
        CLUB* champion = past_team(SPANISH_FIRST_DIVISION, 0);
        if (holder && holder == champion) holder = past_team(SPANISH_CUP, 1);
        const bool a = set_entrant(0, holder, "cup winner or runner-up");
        const bool b = set_entrant(1, champion, "league champion");
        return a && b ? 1 : 0;
    }
    KNOCKOUT_ROW trophy_row() override
    {
        KNOCKOUT_ROW row = trophy_round({29, Jul, 0, Sa}, {19, Aug, 0, Su}, evening, 0, 0);
        row.replay_rules = 3;
        row.legs = 2;
        row.gap = 7;
        return row;
    }
};

}  // namespace

std::unique_ptr<COMP> construct_spa_super(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<SPA_SUPER>(year, record);
}
