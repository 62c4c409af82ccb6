// The Polish super cup: the league champion against the cup winner in July at the national stadium.
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/fallback_trophy.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

class POL_SUPER : public FALLBACK_TROPHY {
public:
    POL_SUPER(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        substitutes = 7;
        substitutions = 3;
        league_comp = POLISH_FIRST_DIVISION;
        cup_comp = POLISH_FA_CUP;
        open_trophy(year, competition, 31, false);
    }
    KNOCKOUT_ROW trophy_row() override { return trophy_round({5, Jul, 0, Sa}, {18, Jul, 0, Tu}, evening, 4, 3); }
};

}  // namespace

std::unique_ptr<COMP> construct_pol_super(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<POL_SUPER>(year, record);
}
