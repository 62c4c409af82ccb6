// The objects through which the database and the other subsystems ask tactics and training: they answer
// from the game's TACTICS and TRAINING_MANAGER while those exist, and with the interfaces' absent answers
// otherwise. The shell installs them.
#pragma once

#include "code/services/player_reactions.h"
#include "code/services/tactics.h"

class TACTICS_PROVIDER : public TACTICS_SERVICES {
public:
    std::uint8_t get_team_sheet_slot(const CLUB& club, const STAFF& person, int selector) const override;
    std::uint16_t get_formation_position(const CLUB& club, int selector, int slot, int flag) const override;
    STAFF* get_team_sheet_player(const CLUB& club, int slot, int selector) const override;
    STAFF* read_team_sheet_player(const CLUB& club, int slot, int selector) const override;
    int set_team_sheet_player(const CLUB& club, int slot, const STAFF& person, int selector) const override;
    int clear_team_sheet_slot(const CLUB& club, int slot, int selector) const override;
    int swap_team_sheet_slots(const CLUB& club, int a, int b, int selector) const override;
    int remove_team_sheet_player(const CLUB& club, const STAFF& person, int selector) const override;
    void remove_player(const CLUB& club, const STAFF& person) const override;
    int clear_team_sheet(const CLUB& club, int selector, int mode) const override;
    bool has_undo_copy(const CLUB& club, int selector) const override;
    int formation_box(const CLUB& club, int selector, int box, char* label, int capacity) const override;
    void position_short_name(std::uint16_t code, char* label, int capacity) const override;
};

class TRAINING_PROVIDER : public TRAINING_SERVICES, public PLAYER_TRAINING_ENTRY_SERVICES {
public:
    void swap_training_effects(STAFF& person, int flag) const override;
    void update_coaching_staff(CLUB& club) const override;
    void reset_club_training(const STAFF& manager, CLUB* old_club, CLUB* new_club) const override;
    void update_player_training(STAFF& person) const override;
    // The highest rate among his position training entries (0 without entries or a training manager).
    int highest_training_entry(const STAFF& person) const override;
};

// A formation kept as its bytes (a human manager's tactic slot), worked on as the formation it is.
class FORMATION_PROVIDER : public FORMATION_SERVICES {
public:
    void copy_first_preset_formation(std::uint8_t* formation) const override;
    void set_team_instruction(std::uint8_t* formation, std::uint32_t option) const override;
    void set_player_instruction(std::uint8_t* formation, int place, int option) const override;
};
