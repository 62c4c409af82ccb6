// The pop-ups and screens of other subsystems that the person profile's Action menu opens. An action whose
// screen does not exist is shown dimmed without action.
#pragma once

#include <cstdint>

struct STAFF;
struct CLUB;

// The discipline dialog and the manager's note screen. Installed by the shell. Default: neither exists, so
// "Discipline Player" and the manager's note item are dimmed and nothing opens (0).
class PERSON_ACTION_SCREENS {
public:
    virtual ~PERSON_ACTION_SCREENS() = default;
    virtual bool has_discipline_dialog() const { return false; }
    // "Discipline Player" for the person; 1 when it opened.
    virtual int open_discipline_player_dialog(const STAFF&) const { return 0; }
    virtual bool has_staff_note_screen() const { return false; }
    virtual int open_staff_note_screen(const STAFF&) const { return 0; }
    // How he is registered with the club (1 its first team, 2 its reserves, 3 and 4 the sides of an affiliated
    // pair; 0 none, the default), and his move to the other side: 1 done; 0 refused, `full` then the club whose
    // squad has no room for him (-1 none).
    virtual int get_team_assignment(const STAFF&, const CLUB&) const { return 0; }
    virtual int switch_team_assignment(const STAFF&, const CLUB&, std::int32_t* full) const
    {
        if (full) *full = -1;
        return 0;
    }
    // The national squad items (add to or move into squad kind 0-2, or remove from it): the squad change
    // pop-up of the national side the viewer manages.
    virtual bool has_national_squad_dialog() const { return false; }
    virtual int open_national_squad_dialog(const STAFF& /*player*/, int /*kind*/, int /*add*/) const { return 0; }
};

// The transfer market's dialogs and screens for one person, by the profile's action code (5 transfer status,
// 7/8 put on or take off the transfer list, 25/26 the same for the loan list, 9 release on a free, 13 withdraw or answer a bid, 14 change a bid, 15 approach to sign, 16 approach to buy,
// 22 approach to loan, 23 offer a trial, 24 terminate or recall a loan), the parameter an offer slot where
// the code has one. Default: none of them exists yet, so these items are dimmed and nothing opens (0).
// The shortlist (10 remove, 11 add) and comparison (47 first, 48 second) items confirm through the market's
// dialogs where they exist; without them the profile acts straight away.
class TRANSFER_ACTION_SCREENS {
public:
    virtual ~TRANSFER_ACTION_SCREENS() = default;
    virtual bool available(int /*code*/) const { return false; }
    virtual int open(int /*code*/, const STAFF&, std::int32_t /*parameter*/) const { return 0; }
};
