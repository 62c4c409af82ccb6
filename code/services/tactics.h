// What tactics and training offer: team sheets, formations and training effects. Installed by the shell.
#pragma once

#include <cstdint>

struct STAFF;
struct CLUB;

// Defaults: nobody stands on a team sheet and formations have no positions.
class TACTICS_SERVICES {
public:
    virtual ~TACTICS_SERVICES() = default;
    // The person's slot 0 to 19 on the club's team sheet (selector 0: the first team), 0xFF when absent.
    virtual std::uint8_t get_team_sheet_slot(const CLUB&, const STAFF&, int /*selector*/) const { return 0xFF; }
    // The 16-bit position code of a slot 0 to 10 of the formation the club plays (flag 0: the general
    // position).
    virtual std::uint16_t get_formation_position(const CLUB&, int /*selector*/, int /*slot*/, int /*flag*/) const
    {
        return 0;
    }
};

// Default: no training effects to take off or put back.
class TRAINING_SERVICES {
public:
    virtual ~TRAINING_SERVICES() = default;
    // Flag 0 takes the player's training effects off his attribute bytes and remembers them; flag 1 puts
    // the remembered effects back.
    virtual void swap_training_effects(STAFF&, int /*flag*/) const {}
};

// What the tactics offer about a FORMATION record kept as its 6,371 bytes by another subsystem. Defaults:
// no preset formation is known (the bytes stay zero) and instructions are left as they are.
class FORMATION_SERVICES {
public:
    virtual ~FORMATION_SERVICES() = default;
    // Writes the first preset formation into the bytes.
    virtual void copy_first_preset_formation(std::uint8_t* /*formation*/) const {}
    // Applies a team-instruction option, or a player instruction option to a place 0..10.
    virtual void set_team_instruction(std::uint8_t* /*formation*/, std::uint32_t /*option*/) const {}
    virtual void set_player_instruction(std::uint8_t* /*formation*/, int /*place*/, int /*option*/) const {}
};
