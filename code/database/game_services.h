// What the database asks of the game's other subsystems: competitions, contracts, human managers, player
// statistics, the fog of war and the national teams. Each subsystem installs its object when it starts;
// an object not installed counts as absent, and every caller here copes with that. Tests install
// stand-ins.
#pragma once

#include <cstdint>

#include "base/date.h"

struct STAFF;
struct CLUB;
struct PLAYER;

// A club's line in a competition's table.
struct COMP_TEAM_STATS {
    std::uint8_t games_played = 0;    // this season
    std::int16_t league_position = 0; // 1 = top
    std::int32_t goals = 0;
    std::int32_t conceded = 0;
};

// The competitions of the running game.
class COMPETITION_SERVICES {
public:
    virtual ~COMPETITION_SERVICES() = default;
    // Whether a competition object exists for the comp id.
    virtual bool comp_exists(std::int32_t comp_id) const = 0;
    // Its number of teams (0 when not set).
    virtual std::int16_t team_count(std::int32_t comp_id) const = 0;
    // The club's table line in the competition's statistics; null when it has none (or no statistics).
    virtual const COMP_TEAM_STATS* find_team_stats(std::int32_t comp_id, std::int32_t club_id) const = 0;
};

// A person's contract with a club.
struct STAFF_CONTRACT {
    std::int32_t club = -1;
    DATE start;
    std::uint8_t flags = 0;   // 1 listed by the club, 2 listed for loan, 8 asked for a transfer
    std::uint8_t status = 0;  // low four bits a value 0 to 10, high four bits the squad status
    std::int32_t grievances = 0;
};
inline constexpr std::uint8_t contract_listed = 1;
inline constexpr std::uint8_t contract_listed_for_loan = 2;
inline constexpr std::uint8_t contract_transfer_requested = 8;

class CONTRACT_MANAGER_SERVICES {
public:
    virtual ~CONTRACT_MANAGER_SERVICES() = default;
    // The person's main contract, or null.
    virtual const STAFF_CONTRACT* get_contract(const STAFF& person) const = 0;
    // His contract (main or loan) whose club is this club or this B club's parent, or null.
    virtual const STAFF_CONTRACT* get_contract_with_club(const STAFF& person, const CLUB& club) const = 0;
    // Whether he is on a loan contract.
    virtual bool has_loan_contract(const STAFF& person) const = 0;
};

class MANAGER_SERVICES {
public:
    virtual ~MANAGER_SERVICES() = default;
    // Whether the club's manager is one of the human managers.
    virtual bool is_human_managed_club(const CLUB& club, int include_inactive, int first_team, const STAFF* person,
                                       int any_team) const = 0;
};

class PLAYER_STATS_SERVICES {
public:
    virtual ~PLAYER_STATS_SERVICES() = default;
    // A statistic of a player's PLAYER record in a scope; `fallback` for columns 18 and 20 when he has none.
    virtual double get_stat(const PLAYER& player, int scope, int column, double fallback) const = 0;
};
inline constexpr int stat_scope_senior_club = 6;
inline constexpr int stat_points_per_game = 20;

class FOG_OF_WAR_SERVICES {
public:
    virtual ~FOG_OF_WAR_SERVICES() = default;
    // Whether the human manager has a fog-of-war record.
    virtual bool has_fog_of_war(const STAFF& manager) const = 0;
    // The manager's knowledge level 0 to 3 of the person.
    virtual int get_knowledge_level(const STAFF& manager, const STAFF& person) const = 0;
};

class NATIONAL_TEAM_SERVICES {
public:
    virtual ~NATIONAL_TEAM_SERVICES() = default;
    // Whether the nation's second side is an under-23 side.
    virtual bool is_under_23_nation(std::int32_t nation_id) const = 0;
};

// The installed objects (null: absent). Installing does not take ownership.
struct GAME_SERVICES {
    const COMPETITION_SERVICES* competitions = nullptr;
    const CONTRACT_MANAGER_SERVICES* contracts = nullptr;
    const MANAGER_SERVICES* managers = nullptr;
    const PLAYER_STATS_SERVICES* player_stats = nullptr;
    const FOG_OF_WAR_SERVICES* fog_of_war = nullptr;
    const NATIONAL_TEAM_SERVICES* national_teams = nullptr;
};

GAME_SERVICES& game_services();
void reset_game_services();
