// The English league cup: the 92 clubs of the four league levels, seeded by last season's positions; the
// clubs with a continental place enter late, once the season's continental places are known.
#pragma once

#include "code/comp/cups/table_cup.h"

class ENG_CC_CUP : public TABLE_CUP {
public:
    ENG_CC_CUP(const CUP_ROW& row, std::int16_t year, CLUB_COMP* record);

    int set_teams() override;
    std::vector<CUP_ROUND> round_rows() override;
    void start_new_season() override;
    bool daily_update(const DATE& today, int evening) override;
    int load_extra_from_disk(std::span<const std::uint8_t>& rest) override;
    void save_extra_to_disk(std::vector<std::uint8_t>& out) override;

    std::int8_t cc_cup_late_entrants = 0;  // clubs with a continental place this season, at most 12
};
