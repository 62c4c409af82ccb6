// What the awards, records and histories offer the other subsystems: durations as text. Installed by the
// shell.
#pragma once

#include <cstdint>

// Default: no history texts exist, so a duration is written as an empty text.
class HISTORY_TEXT_CALLS {
public:
    virtual ~HISTORY_TEXT_CALLS() = default;
    // Writes `days` as a duration ("2 weeks", "about a month"); 1, or 0 when nothing was written.
    virtual int get_duration_text(int /*days*/, char* out, int length, int /*approximate*/) const
    {
        if (out && length > 0) out[0] = '\0';
        return 0;
    }
};

// The awards, staff records and club records as the day road calls them. Defaults: none of these objects
// exists, so no award is given, no record is kept and no record news is sent.

struct DATE;
struct STAFF;

class AWARD_DAY_CALLS {
public:
    virtual ~AWARD_DAY_CALLS() = default;
    virtual void award_daily_update(const DATE& /*today*/) const {}
    virtual void staff_records_daily_update(const DATE& /*today*/) const {}
    virtual void issue_record_news() const {}
    // The first award of a nation's set (nation -1 the world cup's, -2 the international set's, -3
    // the European set's) as its
    // definition, for the menu bar; -1 none.
    virtual std::int32_t first_award(std::int32_t /*nation*/) const { return -1; }
    // The definition of the first award of a competition (the competition screen's Awards tab); -1 none.
    virtual std::int32_t award_of_comp(std::int32_t /*comp*/) const { return -1; }
    // Whether the person screen offers the manager the "Vote For Award" button for the person (he picked him on
    // the nominations screen and may still vote), and the vote it casts (true when counted).
    virtual bool vote_offered(const STAFF& /*manager*/, const STAFF& /*person*/) const { return false; }
    virtual bool cast_vote(const STAFF& /*manager*/, const STAFF& /*person*/) const { return false; }
    // The nominees of an award's shortlist (a vote news item offers "Nominations" while there are some).
    virtual int award_nomination_count(std::int32_t /*set_index*/, std::int32_t /*award_index*/) const { return 0; }
};
