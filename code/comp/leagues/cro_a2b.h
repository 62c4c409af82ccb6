// The second of the two parallel Croatian second divisions.
#pragma once

#include "code/comp/leagues/cro_a1.h"

class cro_a2b : public CROATIAN_LEAGUE {
public:
    cro_a2b(std::int16_t season_year, CLUB_COMP* record);

protected:
    void chain_links() override;
};
