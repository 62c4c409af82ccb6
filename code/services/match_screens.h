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
    // Opens, view-only, the side's tactics as they were for a played match kept in the statistics store's
    // slot; 1 when it opened. Default: no such screen (0).
    virtual int open_played_match_tactics(CLUB& /*club*/, int /*second_team*/, std::int32_t /*stats_slot*/) const { return 0; }
};

// The "Official Stats" view of a league's competition screen: the referees of the league with their
// season's figures, sortable by any column. The view keeps its copy of the records in the screen's
// variables 44-49 until `free_official_stats` (the competition screen calls it when it is left). Default: no
// such view (not offered).
class OFFICIAL_STATS_VIEW {
public:
    virtual ~OFFICIAL_STATS_VIEW() = default;
    virtual bool available() const { return false; }
    virtual void draw_official_stats(std::int32_t /*comp*/, std::int32_t /*top*/, std::int32_t /*bottom*/) const {}
    // A click in the view: -11 after a sort, else 0 (the screen passes it on to the frame).
    virtual std::int32_t official_stats_event(std::int16_t /*object*/) const { return 0; }
    virtual void free_official_stats() const {}
};

// Default: no tactics screen exists; the club screen's Tactics tab stays dimmed.
class CLUB_TACTICS_SCREENS {
public:
    virtual ~CLUB_TACTICS_SCREENS() = default;
    virtual bool available() const { return false; }
    // Opens the club's current tactics (its second team with the flag); 1 when it opened.
    virtual int open_club_tactics_screen(CLUB& /*club*/, int /*second_team*/) const { return 0; }
};
