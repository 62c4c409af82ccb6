// The Italian third-level super cup: the champions of the two third-level groups, written in by those leagues
// when their regular seasons end; played in May of the season's second year.
#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"

using namespace cup_dates;

namespace {

class ITA_C1_SUPER : public TWO_TEAM_TROPHY {
public:
    ITA_C1_SUPER(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        substitutes = 7;
        substitutions = 3;
        open_trophy(year, competition, 17, false);
    }
    int set_teams() override
    {
        clear_entrants(2);
        return 1;
    }
    KNOCKOUT_ROW trophy_row() override { return trophy_round({15, May, 1, Mo}, {21, May, 1, Su}, afternoon, 0, 0x203); }
};

}  // namespace

std::unique_ptr<COMP> construct_ita_c1_super(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<ITA_C1_SUPER>(year, record);
}

int enter_c1_super_champion(const CLUB* champion)
{
    auto* cup = dynamic_cast<ITA_C1_SUPER*>(get_comp_object(ITALIAN_SERIE_C1_SUPER_CUP));
    if (!cup || !champion || cup->entrants.size() != 2) {
        debug_text("enter_c1_super_champion: no third-level super cup or no champion");
        return 0;
    }
    for (CUP_ENTRANT& e : cup->entrants)
        if (e.team == champion->id) return 1;
    for (CUP_ENTRANT& e : cup->entrants)
        if (e.team < 0) {
            e.team = champion->id;
            return 1;
        }
    debug_text("enter_c1_super_champion: both places are taken");
    return 0;
}
