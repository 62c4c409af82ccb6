// The objects through which the database and the other subsystems ask tactics and training: they answer
// from the game's TACTICS and TRAINING_MANAGER while those exist, and with the interfaces' absent answers
// otherwise. The shell installs them.
#pragma once

#include "code/services/tactics.h"

class TACTICS_PROVIDER : public TACTICS_SERVICES {
public:
    std::uint8_t get_team_sheet_slot(const CLUB& club, const STAFF& person, int selector) const override;
    std::uint16_t get_formation_position(const CLUB& club, int selector, int slot, int flag) const override;
};

class TRAINING_PROVIDER : public TRAINING_SERVICES {
public:
    void swap_training_effects(STAFF& person, int flag) const override;
};
