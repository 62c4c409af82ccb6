// What club finances and discipline offer: who is banned. Installed by the shell.
#pragma once

#include <cstdint>

struct STAFF;

// Default: nobody is banned.
class DISCIPLINE_SERVICES {
public:
    virtual ~DISCIPLINE_SERVICES() = default;
    // Whether he may not play in the competition.
    virtual bool is_banned(const STAFF&, std::int32_t /*comp*/) const { return false; }
    // His standing with the ruling body of one of his four discipline slots as text; 0 and no text when
    // there is nothing to say.
    virtual int slot_status_text(const STAFF&, int /*slot*/, char* /*text*/, int /*length*/) const { return 0; }
};

struct CLUB;

inline constexpr std::uint8_t no_match_cut = 255;  // an appeal upheld in full
inline constexpr std::int16_t no_day_cut = -1;

// What the ban-appeal hearing asks of the discipline. Default: no discipline manager, so no ban changes.
class BAN_APPEAL_CALLS {
public:
    virtual ~BAN_APPEAL_CALLS() = default;
    // An upheld appeal: the ban the four ruling-body indexes name (-1 none) falls by the match cut (255 none)
    // or day cut (-1 none), or ends (for a further ban: falls by the matches or days appealed against). A ban
    // held at several of the bodies is cut once.
    virtual void reduce_ban(std::int32_t /*person*/, const std::int8_t (&/*bodies*/)[4], bool /*further*/,
                            std::uint8_t /*appealed_matches*/, std::int16_t /*appealed_days*/,
                            std::uint8_t /*match_cut*/, std::int16_t /*day_cut*/) const
    {
    }
};

// The board's count of a club's undeserved punishments of players, kept by the fines. Default: no fines
// manager, so there is no count to change.
class FINE_COUNT_CALLS {
public:
    virtual ~FINE_COUNT_CALLS() = default;
    // Its season expectations are set: the count is halved.
    virtual void halve_club_fine_count(const CLUB&) const {}
    // Its manager's tenure ends: the count is cleared.
    virtual void clear_club_fine_count(const CLUB&) const {}
    virtual int get_club_fine_count(const CLUB&) const { return 0; }
};

// The absences without leave. Defaults: no absence manager exists, so nobody goes absent.
class AWOL_CALLS {
public:
    virtual ~AWOL_CALLS() = default;
    virtual bool exists() const { return false; }
    virtual bool is_awol(const STAFF&) const { return false; }
    // Whether he has been absent from training recently.
    virtual bool missed_training(const STAFF&) const { return false; }
    virtual void go_awol(const STAFF&, const CLUB*, int /*reason*/) const {}
};

// What the fines, absences and disputes change in a player's contract with a club. Defaults: no contract
// manager, so nothing changes and nobody is unsettled.
class DISCIPLINE_CONTRACT_CALLS {
public:
    virtual ~DISCIPLINE_CONTRACT_CALLS() = default;
    virtual void add_grievances(const STAFF&, const CLUB&, std::uint32_t /*bits*/) const {}
    virtual void add_upset_flags(const STAFF&, const CLUB&, std::uint32_t /*bits*/) const {}
    virtual void clear_upset_flags(const STAFF&, const CLUB&, std::uint32_t /*bits*/) const {}
    virtual bool is_unsettled(const STAFF&, const CLUB&) const { return false; }
};

// What a missed training session does to a player's condition. Default: no injury manager, so his condition
// stays as it is.
class DISCIPLINE_CONDITION_CALLS {
public:
    virtual ~DISCIPLINE_CONDITION_CALLS() = default;
    // His condition falls by `fall` (not below 0).
    virtual void lower_condition(const STAFF&, int /*fall*/) const {}
};

// What the fines ask of the club's board when a manager punishes players the board thinks undeserving.
// Defaults: no board keeps a confidence record, so the board's count has no further effect.
class FINE_BOARD_CALLS {
public:
    virtual ~FINE_BOARD_CALLS() = default;
    // The board's confidence (1..10000) of the club's record; false when the club has no record.
    virtual bool get_board_confidence(const CLUB&, int& /*board*/) const { return false; }
    // Moves the board's confidence and the record's second and third confidence values, each kept within
    // 1..10000.
    virtual void change_confidences(const CLUB&, int /*board*/, int /*second*/, int /*third*/) const {}
    // The board queues the manager's departure (pending departure of type 1, reason 8) and marks the record
    // (flag 2).
    virtual void queue_manager_departure(const CLUB&) const {}
};

struct DATE;

// The evening calls of discipline, absences, disputes and fines. Defaults: none of them exists, so nothing
// is pending and nothing changes.
class DISCIPLINE_DAY_CALLS {
public:
    virtual ~DISCIPLINE_DAY_CALLS() = default;
    virtual void process_pending(const DATE& /*today*/) const {}
    virtual void awol_daily_update() const {}
    virtual void dispute_daily_update() const {}
    virtual void fine_daily_update() const {}
};

// The bans a loan sets aside and gives back. Default: no discipline manager, so nobody has a ban to move.
class LOAN_BAN_CALLS {
public:
    virtual ~LOAN_BAN_CALLS() = default;
    // A loan: his bans are carried to the loan club's competitions and the others set aside.
    virtual void suspend_bans_on_transfer(const STAFF&, const CLUB* /*loan_club*/) const {}
    // The loan is over: the bans set aside hold again.
    virtual void restore_suspended_bans(const STAFF&) const {}
};
