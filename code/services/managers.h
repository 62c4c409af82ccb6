// What the managers' subsystem offers: who controls which club. Installed by the shell.
#pragma once

#include <cstdint>

// The human managers' own records: their services live beside this header.
#include "code/services/human_managers.h"

struct STAFF;
struct CLUB;

// Default: no club is managed by a human.
class MANAGER_SERVICES {
public:
    virtual ~MANAGER_SERVICES() = default;
    // Whether the club's manager is one of the human managers.
    virtual bool is_human_managed_club(const CLUB&, int /*include_inactive*/, int /*first_team*/,
                                       const STAFF* /*person*/, int /*any_team*/) const
    {
        return false;
    }
};

struct FORMATION;

// The tactics screen's view of one side as a human manager's tactic slot keeps it: the pitch view and the one
// before it (1 Overview, 2 With Ball, 3 Without Ball), the selected ball zone and the one before it (row
// across, depth from the own quarter), and whether runs are shown.
struct TACTICS_VIEW_SETTINGS {
    std::int8_t pitch_view = 1;
    std::int8_t previous_pitch_view = 1;
    std::int16_t zone_row = 0, zone_depth = 0;
    std::int16_t previous_row = 0, previous_depth = 0;
    std::int32_t show_runs = 0;
};

// What tactics and training ask of the human managers' own records. Default: there is no human manager at
// the screen, nobody has a password or a tactic slot, and nobody is on holiday.
class HUMAN_TACTICS_SERVICES {
public:
    virtual ~HUMAN_TACTICS_SERVICES() = default;
    // The human manager whose turn it is at the screen, or null.
    virtual const STAFF* current_human_manager() const { return nullptr; }
    // The manager's stored password (null: the one at the screen) as 50 opaque bytes, all zero for none.
    // It is only ever compared and copied, as the advisory lock of formation files.
    virtual void get_password(const STAFF* /*manager*/, char password[50]) const
    {
        for (int i = 0; i < 50; ++i) password[i] = 0;
    }
    // Selects the manager's tactic slot for the club (and its second team) and gives the formation at its
    // start; null when the club's manager keeps no tactic slots.
    virtual FORMATION* select_current_formation(const CLUB&, int /*second_team*/) const { return nullptr; }
    // The view settings kept in the tactic slot of the club's side (its second team with the flag) by the
    // club's human manager; false, with nothing read, when he keeps no such slot.
    virtual bool get_tactics_view(const CLUB&, int /*second_team*/, TACTICS_VIEW_SETTINGS&) const { return false; }
    // Stores them in the same slot; nothing when there is none.
    virtual void set_tactics_view(const CLUB&, int /*second_team*/, const TACTICS_VIEW_SETTINGS&) const {}
    // Whether the club's human manager is on holiday without keeping his match tactics in use.
    virtual bool leaves_tactics_on_holiday(const CLUB&) const { return false; }
};
