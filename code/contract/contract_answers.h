// What the contracts tell the other subsystems about a player's value, his squad status and his moods
// (contracts.h, squad_status.h, match_results.h), from the running contract manager. The shell installs one
// for the life of the contract manager; the board's confidence, which the match day changes through the same
// interface, the shell answers.
#pragma once

#include "code/services/contracts.h"
#include "code/services/match_results.h"
#include "code/services/squad_status.h"

class CONTRACT_MANAGER;

class CONTRACT_ANSWERS : public CONTRACT_VALUE_SERVICES,
                         public SQUAD_STATUS_CALLS,
                         public CONTRACT_GRIEVANCE_SERVICES,
                         public CONTRACT_MOOD_CALLS,
                         public CONTRACT_MOOD_SERVICES {
public:
    explicit CONTRACT_ANSWERS(CONTRACT_MANAGER& contracts) : contracts_(contracts) {}

    bool get_player_value(const STAFF& person, const CLUB& club, std::int32_t* value) const override;
    void set_automatic_asking_price(const STAFF& person, const CLUB& club) const override;
    int assess_squad_status(const STAFF& person, const STAFF_CONTRACT& contract) const override;
    void add_training_grievance(const STAFF& person, const CLUB& club) const override;
    bool remove_grievances(const STAFF& person, std::int32_t bits) const override;
    void change_mood(const STAFF& person, int change) const override;
    bool has_upset_flags(const STAFF& person, const CLUB& club, std::uint32_t bits) const override;
    void add_upset_flags(const STAFF& person, const CLUB& club, std::uint32_t bits) const override;
    void clear_upset_flags(const STAFF& person, const CLUB& club, std::uint32_t bits) const override;
    std::uint32_t get_grievances(const STAFF& person, const CLUB& club) const override;
    void add_grievances(const STAFF& person, const CLUB& club, std::uint32_t bits) const override;
    void remove_grievances(const STAFF& person, const CLUB& club, std::uint32_t bits) const override;

private:
    STAFF_CONTRACT* with_club(const STAFF& person, const CLUB& club) const;
    CONTRACT_MANAGER& contracts_;
};
