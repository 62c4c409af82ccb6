// What the daily player update asks of the staff around an unhappy player: the assistant manager's report to
// his human manager, and the player's own training. Installed by the shell once they are built.
#pragma once

struct STAFF;
struct CLUB;

// Default: no report is sent (the human manager hears nothing from his assistant).
class ASSISTANT_REPORT_SERVICES {
public:
    virtual ~ASSISTANT_REPORT_SERVICES() = default;
    // The assistant's report on a player of his club (news type 5005).
    virtual void send_assistant_report(const STAFF& /*assistant*/, const STAFF& /*player*/, const CLUB&) const {}
};

// Default: no player has a training entry above 50, so a complaint about training is dropped.
class PLAYER_TRAINING_ENTRY_SERVICES {
public:
    virtual ~PLAYER_TRAINING_ENTRY_SERVICES() = default;
    // The highest value among the player's training entries; 0 when he has none.
    virtual int highest_training_entry(const STAFF&) const { return 0; }
};
