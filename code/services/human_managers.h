// What the human managers (the people the players control) offer: their holiday state and the player slot
// each plays from, their passwords and tactic slots, and what they asked for while away. Installed by the
// shell once the human managers exist.
#pragma once

#include <cstdint>
#include <memory>

struct STAFF;
struct CLUB;
struct FORMATION;
struct STAFF_CONTRACT;
class TRANSFER_OFFER;

// The human-manager slots: the last 16 people of the person table.
inline constexpr int human_slot_count = 16;

// A human manager's choices for his holiday: up to 16 persons with the position code each should play.
struct HOLIDAY_TEAM_ENTRY {
    std::int32_t person = -1;
    std::int32_t position = -1;  // -1 any
};
inline constexpr int holiday_team_size = 16;

// Defaults: nobody is on holiday, no manager sits at a player slot (so nothing is shared between managers
// of one machine), there is no human manager at the screen, nobody has a password or a tactic slot,
// nobody runs a reserve side or every national side, no holiday setting is on, no holiday team is kept and
// nobody has a player selection list.
class HUMAN_MANAGER_SERVICES {
public:
    virtual ~HUMAN_MANAGER_SERVICES() = default;
    // The manager's on-holiday flag; false for a person outside the human slots.
    virtual bool is_on_holiday(const STAFF&) const { return false; }
    // The player slot 0-15 from which the human manager plays; -1 when none.
    virtual int get_manager_slot(const STAFF&) const { return -1; }
    // The player slot whose screens are being run; -1 when none.
    virtual int get_current_manager_slot() const { return -1; }
    // The human manager whose turn it is at the screen, or null.
    virtual const STAFF* current_human_manager() const { return nullptr; }
    // The contract the manager is preparing on the contract offer screens (its person -1 when none is open);
    // null for a person outside the human slots.
    virtual STAFF_CONTRACT* get_contract_offer(const STAFF&) const { return nullptr; }
    // The manager's two working-offer slots (0 the bid screen's, 1 the transfer confirmation's): each empty or
    // holding the one offer the transfer screens are editing; never saved. Null for a person outside the human
    // slots (the default: nobody keeps a working offer, so the transfer screens draw nothing).
    virtual std::shared_ptr<TRANSFER_OFFER>* get_offer_list(const STAFF&, int /*which*/) const { return nullptr; }
    // The manager's stored password (null: the one at the screen) as 50 opaque bytes, all zero for none.
    // It is only ever compared and copied, as the advisory lock of formation files.
    virtual void get_password(const STAFF* /*manager*/, char password[50]) const
    {
        for (int i = 0; i < 50; ++i) password[i] = 0;
    }
    // Selects the manager's tactic slot for the club (and its second team) and gives the formation at its
    // start; null when the club's manager keeps no tactic slots.
    virtual FORMATION* select_current_formation(const CLUB&, int /*second_team*/) const { return nullptr; }
    // A manager's file folder of a kind (1 tactics, 2 search, 3 training); "" when he keeps none.
    virtual const char* get_folder(int /*kind*/, const STAFF& /*manager*/) const { return ""; }
    // His recent file `index` 0..3 of a kind (relative: without the folder) into `buffer`; 0 when there is none.
    virtual int get_recent_file(int /*index*/, char* /*buffer*/, int /*length*/, int /*relative*/, const STAFF& /*manager*/,
                                int /*kind*/) const
    {
        return 0;
    }
    // Records a path as his newest recent file of a kind; 0 when nothing was recorded.
    virtual int add_recent_file(const char* /*path*/, const STAFF& /*manager*/, int /*kind*/) const { return 0; }
    // Whether the club's human manager is on holiday without keeping his match tactics in use.
    virtual bool leaves_tactics_on_holiday(const CLUB&) const { return false; }
    virtual bool controls_reserve_team(const STAFF&) const { return false; }
    virtual bool controls_all_national_teams(const STAFF&) const { return false; }
    virtual int get_holiday_setting(int /*index*/, const STAFF&) const { return 0; }
    // The person id at place 0..49 of the manager's player selection list (his penalty order); -1 none.
    virtual std::int32_t get_selected_person(const STAFF&, int /*index*/) const { return -1; }
    // His 16 holiday-team entries, or null.
    virtual const HOLIDAY_TEAM_ENTRY* get_holiday_team(const STAFF&) const { return nullptr; }
    // The screens name the human manager at the screen (null: nobody) before they read his choices.
    virtual void set_current_human_manager(const STAFF*) const {}
    // His 15 bytes of squad view choices (view bits, sort key, filter bits: int32 each; scope, statistics
    // column, attribute column: one byte each), kept with the saved game; null for a person outside the
    // human slots.
    virtual std::uint8_t* get_squad_view_settings(const STAFF&) const { return nullptr; }
    // The 50 places of the selection list (the penalty order) of the current manager's tactic slot.
    virtual STAFF* get_selected_person(int /*index*/) const { return nullptr; }
    virtual int set_selected_person(int /*index*/, const STAFF&) const { return 0; }
    virtual int remove_selected_person(const STAFF&) const { return 0; }
    virtual int clear_selected_place(int /*index*/) const { return 0; }
    virtual int swap_selected_places(int /*a*/, int /*b*/) const { return 0; }
    virtual int find_selected_person(const STAFF&) const { return -1; }
    // Empties the places whose person no longer belongs to the side of the slot.
    virtual int purge_selection_list() const { return 0; }
    // The manager's nickname for a person (at most 26 characters, empty when he gave none), and its change:
    // stored (added, or replacing his old one) and removed; 1 when done. Default: no nicknames are kept, so
    // none is found or stored (0).
    virtual void get_nickname(const STAFF& /*who*/, const STAFF& /*manager*/, char* text, int length) const
    {
        if (text && length > 0) text[0] = 0;
    }
    virtual int store_nickname(const STAFF& /*who*/, const char* /*text*/, const STAFF& /*manager*/) const { return 0; }
    virtual int remove_nickname(const STAFF& /*who*/, const STAFF& /*manager*/) const { return 0; }
};
