// Serie C2 group B: below group A, above group C.
#include "code/comp/leagues/ita_ser_c2b.h"

#include "code/database/names/index_global_names.h"

std::unique_ptr<COMP> construct_ita_ser_c2b(std::int16_t season_year, CLUB_COMP* record)
{
    return std::make_unique<ITA_SER_C2B>(season_year, record);
}

ITA_SER_C2B::ITA_SER_C2B(std::int16_t year, CLUB_COMP* competition) : SERIE_C_GROUP(false, 5)
{
    open_group(year, competition);
}

void ITA_SER_C2B::set_neighbours()
{
    parent_id = ITALIAN_SERIE_C2_A;
    next_id = ITALIAN_SERIE_C2_C;
}
