// Serie C2 group C, the lowest played Italian level.
#include "code/comp/leagues/ita_ser_c2c.h"

#include "code/database/names/index_global_names.h"

// Builds the last group of the Italian chain: the constructor opens it, and set_neighbours puts it
// below group B with no division after it.
std::unique_ptr<COMP> construct_ita_ser_c2c(std::int16_t season_year, CLUB_COMP* record)
{
    return std::make_unique<ITA_SER_C2C>(season_year, record);
}

ITA_SER_C2C::ITA_SER_C2C(std::int16_t year, CLUB_COMP* competition) : SERIE_C_GROUP(false, 6)
{
    open_group(year, competition);
}

void ITA_SER_C2C::set_neighbours()
{
    parent_id = ITALIAN_SERIE_C2_B;
    next_id = -1;
}
