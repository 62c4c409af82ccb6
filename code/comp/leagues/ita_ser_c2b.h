// Serie C2 group B: below group A, above group C.
#pragma once

#include <cstdint>
#include <memory>

#include "code/comp/leagues/ita_serie_c.h"

std::unique_ptr<COMP> construct_ita_ser_c2b(std::int16_t season_year, CLUB_COMP* record);
