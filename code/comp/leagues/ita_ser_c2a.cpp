// Serie C2 group A: below Serie C1 group B, above group B.
#include "code/comp/leagues/ita_ser_c2a.h"

#include "code/database/names/index_global_names.h"

std::unique_ptr<COMP> construct_ita_ser_c2a(std::int16_t season_year, CLUB_COMP* record)
{
    return std::make_unique<ITA_SER_C2A>(season_year, record);
}

ITA_SER_C2A::ITA_SER_C2A(std::int16_t year, CLUB_COMP* competition) : SERIE_C_GROUP(false, 4)
{
    open_group(year, competition);
}

void ITA_SER_C2A::set_neighbours()
{
    parent_id = ITALIAN_SERIE_C1_B;
    next_id = ITALIAN_SERIE_C2_B;
}
