// The Greek super cup: the league champion against the cup winner at the national stadium in August.
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/fallback_trophy.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

// Supplies the fallback trophy base with what differs here: the constructor sets the league and
// the cup that provide the clubs, and trophy_row gives the one round with its draw and match
// dates.
class GRE_SUPER : public FALLBACK_TROPHY {
public:
    GRE_SUPER(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        substitutes = 9;
        substitutions = 5;
        league_comp = GREEK_PREMIER_DIVISION;
        cup_comp = GREEK_CUP;
        cup_runner_up_on_double = false;
        // Comes last, so the base class opens the trophy with the values above already set.
        open_trophy(year, competition, 32, false);
    }
    KNOCKOUT_ROW trophy_row() override { return trophy_round({5, Jul, 0, Sa}, {2, Aug, 0, We}, evening, 4, 3); }
};

}  // namespace

std::unique_ptr<COMP> construct_gre_super(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<GRE_SUPER>(year, record);
}
