// The first Croatian second division: its place in the chain and its money.
#include "code/comp/leagues/cro_a2a.h"

#include "code/database/names/index_global_names.h"

cro_a2a::cro_a2a(std::int16_t year, CLUB_COMP* competition) : CROATIAN_LEAGUE(year, competition)
{
    if (loaded) return;
    build_new();
}

void cro_a2a::chain_links()
{
    parent_id = CROATIAN_A1_DIVISION;
    next_id = CROATIAN_A2_B_DIVISION;
    merit_per_place = 10000;
    tv_money = 20000;
}
