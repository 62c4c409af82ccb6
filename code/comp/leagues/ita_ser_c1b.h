// Serie C1 group B: below group A, above Serie C2 group A when Italy's lower levels are played.
#pragma once

#include <cstdint>
#include <memory>

#include "code/comp/leagues/ita_serie_c.h"

std::unique_ptr<COMP> construct_ita_ser_c1b(std::int16_t season_year, CLUB_COMP* record);
