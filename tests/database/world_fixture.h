// A fixture over the running game's database holding the tiny test world, with stand-ins for the
// competitions, contracts, managers, statistics, fog of war and national teams.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "code/database/records/database_tables.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/managers.h"
#include "code/services/national_teams.h"
#include "code/services/people.h"
#include "code/services/scouting.h"
#include "code/services/service_slot.h"
#include "code/database/game_state.h"
#include "code/database/names/names_seam.h"
#include "tests/database/database_files_fixture.h"
#include "tests/database/database_fixture.h"

namespace database_test {

// A competition listed in rows but not in teams still gives its table line, while comp_exists says
// no: the two maps are looked up separately, so a test that needs both must fill both.
struct STAND_IN_COMPETITIONS : COMPETITION_SERVICES {
    std::map<std::int32_t, std::int16_t> teams;  // comp id -> number of teams; a comp listed here exists
    std::map<std::pair<std::int32_t, std::int32_t>, COMP_TEAM_STATS> rows;  // (comp, club) -> table line
    bool comp_exists(std::int32_t comp) const override { return teams.count(comp) != 0; }
    std::int16_t team_count(std::int32_t comp) const override
    {
        auto found = teams.find(comp);
        return found == teams.end() ? 0 : found->second;
    }
    const COMP_TEAM_STATS* find_team_stats(std::int32_t comp, std::int32_t club) const override
    {
        auto found = rows.find({comp, club});
        // The pointer leads into the map itself, so a test can change a line after it was handed
        // out; map entries keep their address while others are added.
        return found == rows.end() ? nullptr : &found->second;
    }
};

// A main contract with a club, listing flags, the status byte (squad status high nibble) and grievances.
inline STAFF_CONTRACT stand_in_contract(std::int32_t club, std::uint8_t listing, std::uint8_t status,
                                        std::int32_t grievances)
{
    // Four fields are filled here; the others stay as the contract's own default construction
    // leaves them.
    STAFF_CONTRACT contract;
    contract.club = club;
    contract.listing_flags = listing;
    contract.status_language = status;
    contract.grievances = grievances;
    return contract;
}

struct STAND_IN_CONTRACTS : CONTRACT_MANAGER_SERVICES {
    std::map<std::int32_t, STAFF_CONTRACT> main;  // person id -> main contract
    // Being listed is what counts, not the value: on_loan[7] = false still makes person 7 a loan
    // player.
    std::map<std::int32_t, bool> on_loan;
    const STAFF_CONTRACT* get_contract(const STAFF& person) const override
    {
        auto found = main.find(+person.id);
        return found == main.end() ? nullptr : &found->second;
    }
    const STAFF_CONTRACT* get_contract_with_club(const STAFF& person, const CLUB& club) const override
    {
        // Built on get_contract, so a person whose main contract is with another club gets null,
        // just like a person without one.
        const STAFF_CONTRACT* contract = get_contract(person);
        return contract && contract->club == club.id ? contract : nullptr;
    }
    bool has_loan_contract(const STAFF& person) const override { return on_loan.count(+person.id) != 0; }
};

struct STAND_IN_MANAGERS : MANAGER_SERVICES {
    // -1 stands for no human manager, as club ids count up from 0.
    std::int32_t human_club = -1;
    bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override { return club.id == human_club; }
};

struct STAND_IN_FOG : FOG_OF_WAR_SERVICES {
    // One level serves for each pair of people, so a test sets it before asking about the pair it
    // means.
    int level = 3;
    bool has_fog_of_war(const STAFF&) const override { return true; }
    int get_knowledge_level(const STAFF&, const STAFF&) const override { return level; }
};

struct STAND_IN_STATS : PLAYER_STATS_SERVICES {
    double points_per_game = -1;  // -1: no statistics, the fallback is returned
    double get_stat(const PLAYER&, int, int, double fallback) const override
    {
        // 0 is a real figure and is returned as such; a negative one gives way to the caller's
        // fallback. Which statistic was asked for makes no difference.
        return points_per_game < 0 ? fallback : points_per_game;
    }
};

struct STAND_IN_NATIONAL_TEAMS : NATIONAL_TEAM_SERVICES {
    std::int32_t under_23_nation = -1;
    bool is_under_23_nation(std::int32_t nation) const override { return nation == under_23_nation; }
};

class WORLD_TEST : public ::testing::Test {
protected:
    WORLD_TEST() : t(database_tables())
    {
        // The tables belong to the whole process, so each test's fixture object fills them with
        // the tiny world again.
        make_tiny_database(t);
        install_service<COMPETITION_SERVICES>(&competitions);
        install_service<CONTRACT_MANAGER_SERVICES>(&contracts);
        install_service<MANAGER_SERVICES>(&managers);
        install_service<FOG_OF_WAR_SERVICES>(&fog);
        install_service<PLAYER_STATS_SERVICES>(&stats);
        install_service<NATIONAL_TEAM_SERVICES>(&national_teams);
        // No named record resolves and no clubs are affiliated, so rules that depend on them stay
        // out of these tests.
        names_seam().named_record = [](NAMED_RECORD) { return std::int32_t{-1}; };
        names_seam().affiliated_pairs = [] { return std::span<const AFFILIATED_PAIR>(); };
    }
    // The id is used directly as a position and is not checked: it must be from 0 to below the
    // number of records.
    STAFF& person(std::int32_t id) { return t.staff.records[static_cast<std::size_t>(id)]; }
    CLUB& club(std::int32_t id) { return t.clubs.records[static_cast<std::size_t>(id)]; }
    PLAYER& player(std::int32_t id) { return t.players.records[static_cast<std::size_t>(id)]; }

    test_support::RECORDING_REPORTS reports;
    LOAD_ENVIRONMENT environment;
    DATABASE_TABLES& t;
    STAND_IN_COMPETITIONS competitions;
    STAND_IN_CONTRACTS contracts;
    STAND_IN_MANAGERS managers;
    STAND_IN_FOG fog;
    STAND_IN_STATS stats;
    STAND_IN_NATIONAL_TEAMS national_teams;
};

}  // namespace database_test
