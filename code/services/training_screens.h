// The training screen as the club screen reaches it, and the player status the training screen's list
// shows. Installed by the shell.
#pragma once

struct CLUB;
struct STAFF;

// Default: no training screen exists; the club screen's Training entry stays dimmed and nothing opens (0).
class CLUB_TRAINING_SCREENS {
public:
    virtual ~CLUB_TRAINING_SCREENS() = default;
    virtual bool available() const { return false; }
    // Opens the training of the club (run by a human manager); 1 when it opened.
    virtual int open_club_training_screen(CLUB& /*club*/) const { return 0; }
};

// Default: no status is known, every player's status code is 0 (no mark).
class PLAYER_STATUS_CALLS {
public:
    virtual ~PLAYER_STATUS_CALLS() = default;
    // The status code 1..25 of the club's list's status column (without a fixture), 0 for none.
    virtual int get_player_status(const STAFF& /*person*/, const CLUB* /*club*/) const { return 0; }
};
