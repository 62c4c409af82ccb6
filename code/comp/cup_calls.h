// The cup's questions to its neighbours, answered through their service interfaces, and the cups' answer to
// the fixture calendar.
#pragma once

#include <cstdint>

#include "code/services/calendar_calls.h"

// The friendlies' own competition and the friendly-tournament slots.
bool is_friendly_competition(std::int32_t comp_id);
// The final tournaments of national sides.
bool is_national_final_tournament(std::int32_t comp_id);

// The cups' answer to the fixture calendar's queue of two-legged ties: the two legs of a tie of a cup (or of
// a cup stage) are labelled first and second leg again in date order. The shell installs one object of this
// class as the calendar's CUP_LEG_CALLS.
class CUP_LEG_RELABEL : public CUP_LEG_CALLS {
public:
    void relabel_legs(std::int32_t comp_id, std::int8_t stage_index, std::int16_t round_key, std::int32_t home_id,
                      std::int32_t away_id) const override;
};
