// Serie C2 group A: below Serie C1 group B, above group B.
#pragma once

#include <cstdint>
#include <memory>

#include "code/comp/leagues/ita_serie_c.h"

std::unique_ptr<COMP> construct_ita_ser_c2a(std::int16_t season_year, CLUB_COMP* record);
