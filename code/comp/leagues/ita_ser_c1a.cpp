// Serie C1 group A: below Serie B, above group B.
#include "code/comp/leagues/ita_ser_c1a.h"

#include "code/database/names/index_global_names.h"

std::unique_ptr<COMP> construct_ita_ser_c1a(std::int16_t season_year, CLUB_COMP* record)
{
    return std::make_unique<ITA_SER_C1A>(season_year, record);
}

ITA_SER_C1A::ITA_SER_C1A(std::int16_t year, CLUB_COMP* competition) : SERIE_C_GROUP(true, 2)
{
    open_group(year, competition);
}

void ITA_SER_C1A::set_neighbours()
{
    parent_id = ITALIAN_SERIE_B;
    next_id = ITALIAN_SERIE_C1_B;
}
