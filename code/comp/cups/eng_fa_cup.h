// The English national cup: 152 clubs from the non-league levels up to the first level, nine rounds from a
// qualifying round to the final, replays in the early rounds, and a late entry at the fifth round for the
// English clubs of the season's world club championship. The entrants are chosen on 3 October; in the 1999
// season the human manager of the one English club of the championship is asked whether it enters at all.
#pragma once

#include <cstdint>

#include "code/comp/cups/table_cup.h"

// The saved game's version from which the question state is kept in the cup's state file.
inline constexpr std::int32_t fa_cup_question_version = 253953;
// The news item that asks the question.
inline constexpr std::int32_t fa_cup_question_news = 40;

class ENG_FA_CUP : public TABLE_CUP {
public:
    ENG_FA_CUP(const CUP_ROW& row, std::int16_t year, CLUB_COMP* record);

    int set_teams() override;
    std::vector<CUP_ROUND> round_rows() override;
    void start_new_season() override;
    bool daily_update(const DATE& today, int evening) override;
    int load_extra_from_disk(std::span<const std::uint8_t>& rest) override;
    void save_extra_to_disk(std::vector<std::uint8_t>& out) override;

    // The human manager's answer to the question: 1 "Yes", 2 "No". Sets the news item's field 0 to 2 or 3
    // (the item may be null); answers 1 when the answer was taken, 0 when the question is not open.
    int answer_question(int answer, std::int32_t* item_field);

    // The English clubs of the world club championship of the cup's season (at most two).
    std::vector<CLUB*> world_club_entrants() const;

    std::int8_t fa_cup_question = 0;             // 0 not asked, 1 asked, 2 accepted, 3 unknown (older saves)
    std::int8_t fa_cup_fifth_round_entrants = 0;  // 0, 1 or 2
    std::int8_t fa_cup_first_season = 1;          // 1: the 151-club shape of 1999

    static constexpr int full_entry = 152;
};
