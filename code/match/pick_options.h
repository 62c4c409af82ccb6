// The option flags of the team picker family: the caller switches on the terms the selection score uses.
#pragma once

#include <cstdint>

enum PICK_OPTION : std::int32_t {
    PICK_IN_MATCH = 0x1,                // his rating and fitness in the running match
    PICK_SEASON_RATINGS = 0x2,          // season average ratings
    PICK_AVERAGE_RATING = 0x4,          // average rating as ability; the division level without caps penalty
    PICK_MORALE = 0x8,
    PICK_HOME_REPUTATION = 0x10,
    PICK_WORLD_REPUTATION = 0x20,
    PICK_CURRENT_REPUTATION = 0x40,     // with the new-signing lift
    PICK_JUDGED_ABILITY = 0x80,         // the judge's view of his current ability
    PICK_JUDGED_POTENTIAL = 0x100,      // the judge's view of his potential
    PICK_SUBSTITUTES = 0x200,           // a bench choice: no side part, no second code
    PICK_IGNORE_POSITION = 0x400,       // position ratings not used
    PICK_IGNORE_CONDITION = 0x800,      // condition not read; alone, the position fit only
    PICK_MANAGER_FIT = 0x1000,          // age, likes and dislikes, the manager's style
    PICK_CAPTAIN_BONUS = 0x2000,
    PICK_PROFILE = 0x4000,              // injury, retirement, age, versatility, influence, language
    PICK_INSTRUCTIONS = 0x8000,         // attributes that suit the slot's player and team instructions
    PICK_SQUAD_STATUS = 0x10000,        // grievances, squad status and permit appearances favour playing
    PICK_RESERVE_STATUS = 0x20000,      // first-team statuses disfavoured (reserve sides)
    PICK_FORM = 0x40000,
    PICK_KEY_PLAYERS = 0x80000,
    PICK_CAPS_PENALTY = 0x100000,
    PICK_REST = 0x200000,               // choosing whom to rest
    PICK_HOLIDAY_TEAM = 0x400000,       // the picker fetches the human manager's holiday team
    PICK_NO_PERMIT_CHECK = 0x800000,
    PICK_NATIONALITY = 0x1000000,
    PICK_CONTRACT_FACTORS = 0x2000000,
};

// The scores that keep a player out of every pick.
inline constexpr std::int32_t score_refused = -10000;
inline constexpr std::int32_t score_unavailable = -1000000;

// Squad statuses of a contract (its get_squad_status()).
inline constexpr int squad_status_key = 1;
inline constexpr int squad_status_first_team = 2;
inline constexpr int squad_status_rotation = 3;
inline constexpr int squad_status_backup = 4;
inline constexpr int squad_status_prospect = 5;
inline constexpr int squad_status_youngster = 6;
inline constexpr int squad_status_not_needed = 7;
