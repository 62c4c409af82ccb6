// The awards, staff records and club records as the day road calls them. Defaults: none of these objects
// exists, so no award is given, no record is kept and no record news is sent.
#pragma once

struct DATE;

class AWARD_DAY_CALLS {
public:
    virtual ~AWARD_DAY_CALLS() = default;
    virtual void award_daily_update(const DATE& /*today*/) const {}
    virtual void staff_records_daily_update(const DATE& /*today*/) const {}
    virtual void issue_record_news() const {}
};
