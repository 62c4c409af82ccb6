// The human managers' answers to the match day about the matches they watch (match_watchers.h).
#pragma once

#include "code/services/match_watchers.h"

class HUMAN_MANAGER;

// The methods can be const since the object holds only a reference; set_commentary_speed,
// end_holiday and drop_invalid_followed_fixtures still reach through it to change the managers'
// records.
class HUMAN_MANAGER_WATCHERS : public MATCH_WATCHER_SERVICES {
public:
    explicit HUMAN_MANAGER_WATCHERS(HUMAN_MANAGER& humans) : humans_(humans) {}
    bool is_followed_fixture(std::int32_t fixture, const STAFF& person) const override;
    bool any_follows_fixture(std::int32_t fixture) const override;
    void drop_invalid_followed_fixtures() const override;
    std::int16_t get_commentary_speed(const STAFF& person) const override;
    void set_commentary_speed(std::int16_t speed, const STAFF& person) const override;
    void end_holiday(const STAFF& person) const override;

private:
    // Not owned: the HUMAN_MANAGER must outlive this object.
    HUMAN_MANAGER& humans_;
};
