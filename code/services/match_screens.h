// What the match day's screens ask of the screens of other subsystems before and during a human manager's
// match: the club screens' pre-match squad numbers, and the tactics screen from the match screen.
#pragma once

#include <cstdint>

struct CLUB;
struct STAFF;

// Default: no squad-number screen exists, so none opens (0) and the team selection check follows at once.
class PREMATCH_SCREEN_OPENERS {
public:
    virtual ~PREMATCH_SCREEN_OPENERS() = default;
    // Opens the pre-match squad-number screen for the manager when his squad needs one; 1 when it opened.
    virtual int check_prematch_squad_numbers(STAFF& /*manager*/) const { return 0; }
};

// Default: no tactics screen exists; the match screen notes a request and draws its Tactics buttons dimmed.
class MATCH_TACTICS_SCREENS {
public:
    virtual ~MATCH_TACTICS_SCREENS() = default;
    virtual bool available() const { return false; }
    // Opens the tactics screen of a side in a running match (mode 1: penalty takers before a shoot-out);
    // 1 when it opened.
    virtual int open_tactics_screen(CLUB& /*club*/, int /*second_team*/, int /*substitutions*/, int /*mode*/) const
    {
        return 0;
    }
};

// Default: no tactics screen exists; the club screen's Tactics tab stays dimmed.
class CLUB_TACTICS_SCREENS {
public:
    virtual ~CLUB_TACTICS_SCREENS() = default;
    virtual bool available() const { return false; }
    // Opens the club's current tactics (its second team with the flag); 1 when it opened.
    virtual int open_club_tactics_screen(CLUB& /*club*/, int /*second_team*/) const { return 0; }
};
