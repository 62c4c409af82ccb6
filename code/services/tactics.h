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
    // The team sheet as the human manager edits it (selector 0: the first team). Defaults: an empty sheet
    // that takes nobody (0).
    virtual STAFF* get_team_sheet_player(const CLUB&, int /*slot*/, int /*selector*/) const { return nullptr; }
    // The same player as get_team_sheet_player, but a place whose player may no longer stand there (he left
    // the club...) answers null and stays on the sheet: a look that changes nothing. Default: nobody (null).
    virtual STAFF* read_team_sheet_player(const CLUB&, int /*slot*/, int /*selector*/) const { return nullptr; }
    virtual int set_team_sheet_player(const CLUB&, int /*slot*/, const STAFF&, int /*selector*/) const { return 0; }
    virtual int clear_team_sheet_slot(const CLUB&, int /*slot*/, int /*selector*/) const { return 0; }
    virtual int swap_team_sheet_slots(const CLUB&, int /*a*/, int /*b*/, int /*selector*/) const { return 0; }
    // Takes the person off every slot of the sheet (his roles kept).
    virtual int remove_team_sheet_player(const CLUB&, const STAFF&, int /*selector*/) const { return 0; }
    // Takes the person off both of the club's team sheets (first team and reserves) with his captaincy and
    // set-piece roles.
    virtual void remove_player(const CLUB&, const STAFF&) const {}
    // Mode 0 clears the sheet keeping an undo copy, mode 1 puts the undo copy back.
    virtual int clear_team_sheet(const CLUB&, int /*selector*/, int /*mode*/) const { return 0; }
    virtual bool has_undo_copy(const CLUB&, int /*selector*/) const { return false; }
    // Box 0-10 of the team-sheet strip: the sheet slot of the formation's display order there, and that
    // position's short name in `label`; -1 when the formation gives none.
    virtual int formation_box(const CLUB&, int /*selector*/, int /*box*/, char* /*label*/, int /*capacity*/) const
    {
        return -1;
    }
    // The short name of a position code in `label` (empty by default).
    virtual void position_short_name(std::uint16_t /*code*/, char* label, int capacity) const
    {
        if (label && capacity > 0) label[0] = '\0';
    }
};

// Default: no training effects to take off or put back, and no training applied.
class TRAINING_SERVICES {
public:
    virtual ~TRAINING_SERVICES() = default;
    // Flag 0 takes the player's training effects off his attribute bytes and remembers them; flag 1 puts
    // the remembered effects back.
    virtual void swap_training_effects(STAFF&, int /*flag*/) const {}
    // Keeps a human-managed club's coaching assignments in step with its coaches (after one left).
    virtual void update_coaching_staff(CLUB&) const {}
    // A human manager left his old club (its players go back to the general schedules) and took the new one (its
    // players go onto his schedules, his coach records follow its coaches); either club may be null.
    virtual void reset_club_training(const STAFF&, CLUB* /*old_club*/, CLUB* /*new_club*/) const {}
    // Brings the player's training up to date (the weeks since he last trained); by default his attributes
    // stay as they are.
    virtual void update_player_training(STAFF&) const {}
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
