// Serie A, head of the Italian chain of up to seven divisions: eighteen clubs, four relegated, with the tie
// play-off of the Italian top divisions for the first tied pair across a zone boundary. Its season change
// promotes and relegates through the whole chain, refills the lowest played level from the level below it
// and regroups the Serie C groups by latitude before it starts every other Italian division's season.
#pragma once

#include <cstdint>
#include <memory>

#include "code/comp/leagues/ita_tie_playoff.h"

class ITA_SER_A : public ITALIAN_TOP_DIVISION {
public:
    ITA_SER_A(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    int set_teams() override;
    void start_new_season() override;
    void promote_and_relegate(int mode) override;
    std::vector<std::uint8_t> zone_table() override;

    void refill_c1_from_c2();
    void refill_c2_from_serie_d();
    // The clubs of the groups, sorted by latitude from the south: the first group of `groups` (the
    // southernmost) takes the first `per_group`, and so on. With `tell`, a human manager whose club changes
    // group hears of it.
    void split_groups(std::span<const std::int32_t> groups, int per_group, bool tell);
    void split_c1_groups();
    void split_c2_groups();

    static constexpr int team_total = 18;
    static constexpr int match_days_total = 34;
    static const ROUND_LAYOUT tie_round;

protected:
    bool league_schedule(COMP_SCHEDULE& schedule) override;

private:
    bool first_build_ = false;
};

std::unique_ptr<COMP> construct_ita_ser_a(std::int16_t season_year, CLUB_COMP* record);
