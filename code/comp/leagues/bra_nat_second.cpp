// The Brazilian second national division: the shared shape of bra_nat_league.cpp with the second
// division's values (promotion places, no TV money, the smaller final prize); its season is rebuilt by the
// first division's season change.
#include "code/comp/leagues/bra_nat.h"

bra_nat_second::bra_nat_second(std::int16_t season_year, CLUB_COMP* record)
    : BRA_NATIONAL_LEAGUE(season_year, record, false)
{
}
