// The English first division: 24 clubs over 46 match days with a promotion play-off of four clubs.
#pragma once

#include <cstdint>

#include "code/comp/leagues/eng_playoff_division.h"

struct CLUB_COMP;

class eng_first : public ENGLISH_PLAYOFF_DIVISION {
public:
    // Builds the league for the season, or restores it from its state file when one exists.
    eng_first(std::int16_t season_year, CLUB_COMP* record);

    int set_teams() override;

protected:
    void set_places() override;
};
