// The second Croatian second division: its place in the chain and its money.
#include "code/comp/leagues/cro_a2b.h"

#include "code/database/names/index_global_names.h"

cro_a2b::cro_a2b(std::int16_t year, CLUB_COMP* competition) : CROATIAN_LEAGUE(year, competition)
{
    if (loaded) return;
    build_new();
}

void cro_a2b::chain_links()
{
    parent_id = CROATIAN_A2_A_DIVISION;
    next_id = -1;
    merit_per_place = 10000;
    tv_money = 20000;
}
