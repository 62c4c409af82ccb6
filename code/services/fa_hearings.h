// The football associations' hearings. What the managers and boards answer to others: a ban appeal lodged by
// the appeal dialog, and the association's assessment of its national manager when a competition ends. What
// the boards ask of the match day and the fixtures: a referee's figures, the statistics of a match kept in a
// slot, the club's fixtures and the postponement of one. A ban changed by an appeal is the discipline's
// BAN_APPEAL_CALLS (discipline.h).
#pragma once

#include <cstdint>

#include "base/date.h"

struct CLUB;
struct STAFF;

// A ban as the appeal dialog hands it to the hearing: the four ruling-body indexes (-1 none), its two counts
// and days, and its kind.
struct BAN_FIGURES {
    std::int8_t bodies[4] = {-1, -1, -1, -1};
    int matches = 0;         // the games of the ban
    int matches_served = 0;  // its second count
    int days = 0;
    int kind = 0;
};

// Installed by the managers and boards. Defaults while none is: no hearing sits, so an appeal is dismissed
// at once (outcome 0) and nothing is stored; an assessment changes nothing.
class FA_HEARING_SERVICES {
public:
    virtual ~FA_HEARING_SERVICES() = default;
    // The appeal against the person's ban (appeal flag F as the ban news sets it; the referee's official index,
    // -1 none); the outcome the association will announce two days on: 0 dismissed, 1 revoked, 2 reduced.
    virtual int lodge_ban_appeal(const STAFF& /*person*/, int /*appeal_flag*/, const BAN_FIGURES& /*ban*/,
                                 std::int32_t /*referee*/) const
    {
        return 0;
    }
    // The national side's association judges its manager after the competition (the competition's rating of
    // the side, -3 worst .. 3 best, as the competition gives it).
    virtual void assess_national_manager(std::int32_t /*comp*/, const CLUB& /*side*/, int /*band*/) const {}
};

// A club's match to come as the association may move it.
struct BOARD_NEXT_MATCH {
    std::int32_t comp_id = -1;
    std::int32_t home = -1;
    std::int32_t away = -1;
    DATE date;
};

// Installed by the shell from the officials, the match statistics and the fixture calendar. Defaults: no
// officials are kept (every referee averages 6.0 with a mark of 7), no statistics are kept, the club has no
// fixtures and none can be moved.
class BOARD_MATCH_CALLS {
public:
    virtual ~BOARD_MATCH_CALLS() = default;
    virtual double referee_average(std::int32_t /*official*/) const { return 6.0; }
    virtual int referee_mark(std::int32_t /*official*/) const { return 7; }
    // The referee is dismissed and replaced in place by a new man of his nation (new names, ability, birth
    // date; his season record starts again); his second name's index before and after. False when no officials
    // are kept.
    virtual bool replace_referee(std::int32_t /*official*/, std::int32_t* /*old_second_name*/,
                                 std::int32_t* /*new_second_name*/) const
    {
        return false;
    }
    // The match rating of the person among the starters of either side of the match a statistics slot holds;
    // -1 when he did not start it or the slot holds nothing.
    virtual int starter_rating(std::int32_t /*slot*/, std::int32_t /*person*/) const { return -1; }
    // The referee (official index) of the club's latest played match from one date to another; -1 none.
    virtual std::int32_t last_referee(const CLUB& /*club*/, const DATE& /*from*/, const DATE& /*to*/) const { return -1; }
    // The club's first unplayed match after `from` up to `to`; false none.
    virtual bool next_match(const CLUB& /*club*/, const DATE& /*from*/, const DATE& /*to*/, BOARD_NEXT_MATCH* /*out*/) const
    {
        return false;
    }
    // The match leaves the calendar and comes back on a new date; false when it could not be moved.
    virtual bool postpone_match(const BOARD_NEXT_MATCH& /*match*/) const { return false; }
};
