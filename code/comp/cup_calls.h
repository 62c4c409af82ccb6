// The cup's questions to its neighbours, answered through their service interfaces.
#pragma once

#include <cstdint>

// The friendlies' own competition and the friendly-tournament slots.
bool is_friendly_competition(std::int32_t comp_id);
// The final tournaments of national sides.
bool is_national_final_tournament(std::int32_t comp_id);
