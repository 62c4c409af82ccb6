// The Scottish league cup: the clubs of the four league divisions (40 in season 1999, 42 later) seeded by last
// season's positions; the clubs of the two main continental club cups enter late, once the season's
// continental places are known.
#pragma once

#include "code/comp/cups/table_cup.h"

class SCO_LGE_CUP : public TABLE_CUP {
public:
    SCO_LGE_CUP(const CUP_ROW& row, std::int16_t year, CLUB_COMP* record);

    int set_teams() override;
    std::vector<CUP_ROUND> round_rows() override;
    void start_new_season() override;
    bool daily_update(const DATE& today, int evening) override;
    int load_extra_from_disk(std::span<const std::uint8_t>& rest) override;
    void save_extra_to_disk(std::vector<std::uint8_t>& out) override;

    std::int8_t lge_cup_late_entrants = 0;
};
