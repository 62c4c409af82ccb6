// The Spanish first division, head of the Spanish chain: 20 clubs on Sundays with a Saturday television
// pick. Its season change exchanges clubs with the second division and, when no league object plays the
// third level, between the second division and the third level's four groups; a reserve (B) club never
// rises to its first team's division.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "code/comp/leagues/national_league.h"

class SPA_LOWER;

inline constexpr std::uint8_t spanish_ruling_body = 26;

class SPA_FIRST : public NATIONAL_LEAGUE {
public:
    // Restored or new; when the nation is set up without its third level the placeholder comes with it
    // (restored from its own state file, else built).
    SPA_FIRST(std::int16_t season_year, CLUB_COMP* record);
    ~SPA_FIRST() override;

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;
    void start_new_season() override;
    void record_team_outcome(CLUB* team, int stage, std::uint8_t position, std::uint8_t best,
                             std::uint8_t worst) override;
    // No bytes of its own: the placeholder, when there is one, writes its own state file.
    void save_extra_to_disk(std::vector<std::uint8_t>& out) override;

    // The third level unplayed: the second division's relegated clubs (and a B club whose first team now
    // plays beside it) go to the first group, and as many clubs come up: the placeholder's table rows in
    // order, then the clubs of the four groups in database order, never a B club whose first team plays in
    // the second division. The number exchanged.
    int exchange_with_third_level();
    // The third level played: before any exchange, the reserve (B) clubs are settled on the finished tables: a B
    // club whose first team goes down to or plays in its division is relegated with it (the best relegated
    // second-division club then stays up), a B club may not rise to its first team's division, and every
    // promotion place so freed goes to the next club without a fate.
    void settle_affiliated_clubs();
    // The exchanges of the chain, and with the third level played those of the second division with each of
    // its four groups.
    void promote_and_relegate(int mode) override;
    // The third level played: its relegated clubs go to the fourth level and as many fourth-level clubs come
    // up (one more when a group played with 19; never more down than come up). The number that came up.
    int exchange_with_fourth_level();
    // Next season's four groups of the 80 third-level clubs by the position of their city: the twenty
    // southernmost form the fourth group, the rest from west to east the first, second and third. False
    // (reported, nothing changed) without exactly 80.
    static bool regroup_third_level();

    // The placeholder third level, owned while the nation is set up without its third level (null else).
    // The game enters it in the registry under the third level's id once every nation's competitions are
    // entered; the season change reaches it through that entry.
    std::unique_ptr<SPA_LOWER> lower_league;

    static constexpr int team_total = 20;
};

class SPA_SECOND : public NATIONAL_LEAGUE {
public:
    SPA_SECOND(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;

    static constexpr int team_total = 22;
};

// The division of a club's partner (its first team or its B club), -1 without one.
std::int32_t partner_division(const CLUB& club, bool* is_parent = nullptr);
