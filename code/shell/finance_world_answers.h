// What the finances ask of the rest of the running game (finance_calls.h): the board's confidence from the
// managers' confidence records, the league gates from the competitions' statistics and the grievances from
// the contracts. The press writes the story of a club in trouble. The board's requests and grants and moved
// home fixtures keep their defaults until the boards answer them.
#pragma once

#include "code/services/finance_calls.h"

class FINANCE_WORLD_ANSWERS : public FINANCE_WORLD_SERVICES {
public:
    std::int32_t get_board_confidence(const CLUB& club) const override;
    bool get_league_attendance(const CLUB& club, std::int64_t* total, std::int32_t* games) const override;
    void add_grievances(const STAFF& person, const CLUB& club, std::int32_t bits) const override;
    // The press's story about the club (while a press store runs).
    void report_financial_trouble(const CLUB& club) const override;
};
