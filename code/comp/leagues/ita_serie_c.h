// The Serie C groups: two C1 groups and three C2 groups of eighteen clubs, each followed by a promotion
// play-off of its 2nd to 5th (stage 0: two-legged semi-finals and final; the winner goes up with the
// champions) and a relegation play-out of its 14th to 17th (stage 1: two two-legged ties; the losers go down
// with the 18th). Serie A's season change moves and regroups their clubs. The five groups differ only in
// their division, their neighbours and, for the C1 groups, the super cup entry and the final places.
#pragma once

#include <cstdint>
#include <memory>

#include "code/comp/leagues/league_family.h"

class SERIE_C_GROUP : public FAMILY_LEAGUE {
public:
    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;
    void next_stage() override;
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override;
    void describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                            std::int16_t next_round, std::int32_t value, int performance, int full_text,
                            COMP_TEXT& text) override;
    void record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                             std::uint8_t worst) override;
    void record_final_positions() override;

    // Both stages from the final table (a C1 group first enters its champion in the C1 super cup).
    void create_playoff_stages();

    static constexpr int team_total = 18;
    static constexpr int match_days_total = 34;

protected:
    // `list` is the group's first-season fixture list (an index into italian_fixture_lists()).
    SERIE_C_GROUP(bool first_level, int list) : first_level_(first_level), list_(list) {}
    // Construction of every group.
    void open_group(std::int16_t season_year, CLUB_COMP* record);
    // The divisions above and below.
    virtual void set_neighbours() = 0;

private:
    bool first_level_;
    int list_;
    bool first_build_ = false;
};

// One class per group, each playing its own division.
class ITA_SER_C1A : public SERIE_C_GROUP {
public:
    ITA_SER_C1A(std::int16_t season_year, CLUB_COMP* record);

protected:
    void set_neighbours() override;
};
class ITA_SER_C1B : public SERIE_C_GROUP {
public:
    ITA_SER_C1B(std::int16_t season_year, CLUB_COMP* record);

protected:
    void set_neighbours() override;
};
class ITA_SER_C2A : public SERIE_C_GROUP {
public:
    ITA_SER_C2A(std::int16_t season_year, CLUB_COMP* record);

protected:
    void set_neighbours() override;
};
class ITA_SER_C2B : public SERIE_C_GROUP {
public:
    ITA_SER_C2B(std::int16_t season_year, CLUB_COMP* record);

protected:
    void set_neighbours() override;
};
class ITA_SER_C2C : public SERIE_C_GROUP {
public:
    ITA_SER_C2C(std::int16_t season_year, CLUB_COMP* record);

protected:
    void set_neighbours() override;
};
