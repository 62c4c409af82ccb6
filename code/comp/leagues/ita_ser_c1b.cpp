// Serie C1 group B: below group A, above Serie C2 group A when Italy's lower levels are played.
#include "code/comp/leagues/ita_ser_c1b.h"

#include "code/database/names/index_global_names.h"

std::unique_ptr<COMP> construct_ita_ser_c1b(std::int16_t season_year, CLUB_COMP* record)
{
    return std::make_unique<ITA_SER_C1B>(season_year, record);
}

ITA_SER_C1B::ITA_SER_C1B(std::int16_t year, CLUB_COMP* competition) : SERIE_C_GROUP(true, 3)
{
    open_group(year, competition);
}

void ITA_SER_C1B::set_neighbours()
{
    parent_id = ITALIAN_SERIE_C1_A;
    next_id = plays_lower_levels(record) ? ITALIAN_SERIE_C2_A : -1;
}
