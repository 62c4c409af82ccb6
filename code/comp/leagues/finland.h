// The Finnish divisions, played within one calendar year. The premier division of 12 clubs meeting three times
// over 33 match days heads the chain; its season change exchanges clubs with both sections of fin_first, brings
// the second level's clubs up and re-splits fin_first into its sections by the map. The second level, fin_first,
// plays two sections of 10 on one calendar (the Northern Section the league itself, the Southern its stage 0); a
// promotion play-off of the sections' first two (stage 1), relegation play-offs of their 8th clubs against
// second-level clubs of their half (stage 2) and the final play-off of the promotion play-off's runner-up against
// fin_prm's 11th (stage 3). It picks four second-level clubs for direct promotion at the next season change.
#pragma once

#include <span>

#include "code/comp/leagues/league_tools.h"
#include "code/comp/leagues/table_league.h"

// The first map coordinate that divides the north of the country from the south.
inline constexpr double finnish_north_line = 61.08;

// The premier division: the sections' folding into the first division and the chain's season change.
class FIN_PRM : public TABLE_LEAGUE {
public:
    FIN_PRM(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);
    void start_new_season() override;
    void promote_and_relegate(int mode) override;

private:
    void exchange_with_second_level();
};

// The clubs of fin_first (database order, at most 20) by the first map coordinate of their ground's city,
// smallest first (those without a ground or city last): the first 10 to the Southern Section, the others to
// the Northern.
void split_finnish_first_division();
// Whether a club's ground lies north of the dividing line; false without a ground or city.
bool is_northern_club(const CLUB& club);

inline constexpr std::int16_t fin_north_code = 1053;
inline constexpr std::int16_t fin_south_code = 1054;
inline constexpr std::int16_t fin_promotion_playoff_code = 1112;
inline constexpr std::int16_t fin_relegation_playoff_code = 1106;
// The first division's stages: the Southern Section, the promotion and relegation play-offs and the final.
inline constexpr int fin_first_stages = 4;

// The first division: its sections, play-offs and the clubs it picks for direct promotion.
class FIN_FIRST : public TABLE_LEAGUE {
public:
    FIN_FIRST(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);
    int set_teams() override;
    void start_new_season() override;
    void next_stage() override;
    void rank_teams() override;
    int load_extra_from_disk(std::span<const std::uint8_t>& rest) override;
    void save_extra_to_disk(std::vector<std::uint8_t>& out) override;

    // The Southern Section, null when it was not built.
    LEAGUE* south() const;
    // The section table of a club (by its sub-division).
    LEAGUE* section_of(const CLUB& club);

    std::int32_t direct_promotion[4] = {-1, -1, -1, -1};

private:
    // The stages planned, then the Northern Section's settings, clubs, fixtures and table; false after a report
    // naming the step of the season.
    bool build_north(const char* step);
    bool build_south();
    void build_promotion_and_relegation_playoffs();
    void build_final_playoff();
};

// The first division's fates: its sections' play-off places and its play-offs.
extern const FATE_RULES finnish_first_division_fates;
