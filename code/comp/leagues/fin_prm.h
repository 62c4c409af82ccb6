// The top Finnish division: 12 clubs meeting three times over 33 match days within the calendar year, the top of
// the Finnish chain. Its season change exchanges clubs with both sections of fin_first, brings the second
// level's clubs up and re-splits fin_first into its sections by the map.
#pragma once

#include "code/comp/leagues/domestic_league.h"
#include "code/comp/leagues/league_tools.h"

inline constexpr std::uint8_t finnish_ruling_body = 10;
// The first map coordinate that divides the north of the country from the south.
inline constexpr double finnish_north_line = 61.08;

class fin_prm : public DOMESTIC_LEAGUE {
public:
    fin_prm(std::int16_t season_year, CLUB_COMP* record);
    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;
    void start_new_season() override;
    void promote_and_relegate(int mode) override;
    void record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                             std::uint8_t worst) override;

private:
    void exchange_with_second_level();
};

// The clubs of fin_first (database order, at most 20) by the first map coordinate of their ground's city,
// smallest first (those without a ground or city last): the first 10 to the Southern Section, the others to
// the Northern.
void split_finnish_first_division();
// Whether a club's ground lies north of the dividing line; false without a ground or city.
bool is_northern_club(const CLUB& club);
