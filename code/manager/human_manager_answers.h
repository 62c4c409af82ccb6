// The human managers' answers to the other subsystems (human_managers.h, and the tactics' view of the same
// records in managers.h): one object serves both, so that the tactics and the match day read one tactic slot.
// A person outside the human slots gets the neutral answer without a report: the match code asks about every
// club's manager.
#pragma once

#include <array>

#include "code/services/human_managers.h"
#include "code/services/managers.h"

class HUMAN_MANAGER;

class HUMAN_MANAGER_ANSWERS : public HUMAN_MANAGER_SERVICES, public HUMAN_TACTICS_SERVICES {
public:
    explicit HUMAN_MANAGER_ANSWERS(HUMAN_MANAGER& humans) : humans_(humans) {}
    bool is_on_holiday(const STAFF& person) const override;
    int get_manager_slot(const STAFF& person) const override;
    int get_current_manager_slot() const override;
    const STAFF* current_human_manager() const override;
    STAFF_CONTRACT* get_contract_offer(const STAFF& person) const override;
    std::shared_ptr<TRANSFER_OFFER>* get_offer_list(const STAFF& person, int which) const override;
    void get_password(const STAFF* manager, char password[50]) const override;
    // The formation of the tactic slot the club's side plays from (his first team, reserves or national side),
    // as his record keeps it.
    FORMATION* select_current_formation(const CLUB& club, int second_team) const override;
    const char* get_folder(int kind, const STAFF& manager) const override;
    int get_recent_file(int index, char* buffer, int length, int relative, const STAFF& manager, int kind) const override;
    int add_recent_file(const char* path, const STAFF& manager, int kind) const override;
    bool get_tactics_view(const CLUB& club, int second_team, TACTICS_VIEW_SETTINGS& view) const override;
    void set_tactics_view(const CLUB& club, int second_team, const TACTICS_VIEW_SETTINGS& view) const override;
    bool leaves_tactics_on_holiday(const CLUB& club) const override;
    bool controls_reserve_team(const STAFF& person) const override;
    bool controls_all_national_teams(const STAFF& person) const override;
    int get_holiday_setting(int index, const STAFF& person) const override;
    const HOLIDAY_TEAM_ENTRY* get_holiday_team(const STAFF& person) const override;
    void set_current_human_manager(const STAFF* person) const override;
    std::uint8_t* get_squad_view_settings(const STAFF& person) const override;
    STAFF* get_selected_person(int index) const override;
    int set_selected_person(int index, const STAFF& person) const override;
    int remove_selected_person(const STAFF& person) const override;
    int clear_selected_place(int index) const override;
    int swap_selected_places(int a, int b) const override;
    int find_selected_person(const STAFF& person) const override;
    int purge_selection_list() const override;
    void get_nickname(const STAFF& who, const STAFF& manager, char* text, int length) const override;
    int store_nickname(const STAFF& who, const char* text, const STAFF& manager) const override;
    int remove_nickname(const STAFF& who, const STAFF& manager) const override;

private:
    // The person's slot 0-15, -1 outside the human slots.
    int slot_of(const STAFF& person) const;
    // The manager of a club when he sits at a human slot, else null.
    const STAFF* human_boss(const CLUB& club) const;

    HUMAN_MANAGER& humans_;
    mutable std::array<std::array<HOLIDAY_TEAM_ENTRY, holiday_team_size>, 16> holiday_teams_{};
};
