// The English league cup: the 92 clubs of the four league levels, seeded by last season's positions; the
// clubs with a continental place enter late, once the season's continental places are known.
#pragma once

#include "code/comp/cups/table_cup.h"

class ENG_CC_CUP : public LATE_ENTRY_CUP {
public:
    ENG_CC_CUP(const CUP_ROW& row, std::int16_t year, CLUB_COMP* record);

    int set_teams() override;
    std::vector<CUP_ROUND> round_rows() override;
};
