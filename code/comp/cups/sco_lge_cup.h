// The Scottish league cup: the clubs of the four league divisions (40 in season 1999, 42 later) seeded by last
// season's positions; the clubs of the two main continental club cups enter late, once the season's
// continental places are known.
#pragma once

#include "code/comp/cups/table_cup.h"

class SCO_LGE_CUP : public LATE_ENTRY_CUP {
public:
    SCO_LGE_CUP(const CUP_ROW& row, std::int16_t year, CLUB_COMP* record);

    int set_teams() override;
    std::vector<CUP_ROUND> round_rows() override;

protected:
    int places_of(std::int16_t year) const override;
};
