// The competitions of friendly tournaments: a four-team cup (two semi-finals, then the third-place match and
// the final) and a league of three or four teams that meet once over three days, both at the organiser's
// ground.
#pragma once

#include <cstdint>
#include <memory>

#include <vector>

#include "base/date.h"
#include "code/comp/cup_round.h"

class COMP;
struct CLUB_COMP;

// A new tournament competition on the record (a cup makes its semi-finals with CUP::schedule_round(0) once
// it stands in the registry); null after an error report when it cannot be built.
std::unique_ptr<COMP> make_mini_cup(const std::int32_t teams[4], CLUB_COMP* record, const DATE& start,
                                    std::int16_t season_year, std::uint8_t scope, std::int16_t match_rules);
std::unique_ptr<COMP> make_mini_league(int team_count, const std::int32_t teams[4], CLUB_COMP* record,
                                       const DATE& start, std::uint8_t points_for_win, std::uint8_t points_for_draw,
                                       const std::uint8_t tie_breaks[4], std::int16_t season_year, std::uint8_t scope,
                                       std::int16_t match_rules);
// A running tournament's competition read back from its state file; null (after a report) when the file is
// missing, short or damaged.
std::unique_ptr<COMP> load_mini_cup(CLUB_COMP* record);
std::unique_ptr<COMP> load_mini_league(CLUB_COMP* record);
// The three rows of a tournament cup starting on the date with the match rules (what its constructor
// builds), for the checks of its dates and rules.
std::vector<CUP_ROUND> mini_cup_round_table(const std::int32_t teams[4], CLUB_COMP* record, const DATE& start,
                                            std::int16_t match_rules);
