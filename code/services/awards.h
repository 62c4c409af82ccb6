// What the awards, records and histories offer the other subsystems: durations as text. Installed by the
// shell.
#pragma once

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

class AWARD_DAY_CALLS {
public:
    virtual ~AWARD_DAY_CALLS() = default;
    virtual void award_daily_update(const DATE& /*today*/) const {}
    virtual void staff_records_daily_update(const DATE& /*today*/) const {}
    virtual void issue_record_news() const {}
};
