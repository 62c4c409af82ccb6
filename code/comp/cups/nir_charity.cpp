// The Northern Irish charity shield: the last cup winner against the last league champion (the cup runner-up
// when the champion won the cup too), no draw, penalties after a level match.
#include "code/comp/comp_util.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/comp/cups/northern_irish_cups.h"
#include "code/database/names/index_global_names.h"

using namespace cup_dates;

namespace {

class NIR_CHARITY : public TWO_TEAM_TROPHY {
public:
    NIR_CHARITY(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        substitutes = 3;
        substitutions = 3;
        open_trophy(year, competition, northern_irish_ruling_body_index, false);
    }
    int set_teams() override
    {
        clear_entrants(2);
        const CLUB_COMP* cup = comp_record(NORTHERN_IRISH_CUP);
        const CLUB_COMP* league = comp_record(NORTHERN_IRELAND_PREMIER_DIVISION);
        const CLUB* holder = cup ? get_comp_history_team(cup, 0) : nullptr;
        const CLUB* champion = league ? get_comp_history_team(league, 0) : nullptr;
        if (holder && holder == champion) holder = get_comp_history_team(cup, 1);
        const bool a = set_entrant(0, holder, "cup winner or cup runner-up");
        const bool b = set_entrant(1, champion, "league champion");
        return a && b ? 1 : 0;
    }
    KNOCKOUT_ROW trophy_row() override { return trophy_round({5, Jul, 0, Sa}, {5, Aug, 0, Sa}, afternoon, 0, 0x201); }
};

}  // namespace

std::unique_ptr<COMP> construct_nir_charity(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<NIR_CHARITY>(year, record);
}
