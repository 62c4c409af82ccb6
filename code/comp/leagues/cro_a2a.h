// The first of the two parallel Croatian second divisions (the northern clubs of the map's first coordinate).
#pragma once

#include "code/comp/leagues/cro_a1.h"

class cro_a2a : public CROATIAN_LEAGUE {
public:
    cro_a2a(std::int16_t season_year, CLUB_COMP* record);

protected:
    void chain_links() override;
};
