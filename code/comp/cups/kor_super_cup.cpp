// The Korean super cup: the league champion against the national cup winner in March.
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/fallback_trophy.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

// Supplies settings only: the two competitions the clubs come from and the dates of the single
// round. Choosing the clubs is left to the base class.
class KOR_SUPER_CUP : public FALLBACK_TROPHY {
public:
    KOR_SUPER_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        league_comp = SOUTH_KOREA_LEAGUE;
        cup_comp = SOUTH_KOREA_FA_CUP;
        // Called last, so the fields above are set before the trophy opens and a virtual call made
        // from it reaches this class's trophy_row.
        open_trophy(year, competition, 42, false);
    }
    KNOCKOUT_ROW trophy_row() override { return trophy_round({1, Feb, 0, Sa}, {10, Mar, 0, Su}, afternoon, 0, 3); }
};

}  // namespace

std::unique_ptr<COMP> construct_kor_super_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<KOR_SUPER_CUP>(year, record);
}
