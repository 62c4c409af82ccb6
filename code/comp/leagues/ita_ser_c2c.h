// Serie C2 group C, the lowest played Italian level.
#pragma once

#include <cstdint>
#include <memory>

#include "code/comp/leagues/ita_serie_c.h"

std::unique_ptr<COMP> construct_ita_ser_c2c(std::int16_t season_year, CLUB_COMP* record);
