// The calendar's answers to the match: a club's next fixture (from the fixture manager, in the match
// engine's view) and the crowd of a match (from the stadium manager). The shell installs one of each for
// the running game; each answers with its interface's default while its manager does not exist.
#pragma once

#include "code/services/fixtures.h"

class NEXT_FIXTURE_ANSWERS : public FIXTURE_LIST_SERVICES {
public:
    // The view stays valid until the next call.
    const MATCH_FIXTURE* get_next_fixture(const CLUB& club, const DATE& from, const DATE& to) const override;
    bool read_last_match_stats(const CLUB& club, int second_team, const DATE& until, MATCH_STATS_BLOCK* block) const override;

private:
    mutable MATCH_FIXTURE view_;
    mutable std::uint8_t fixture_[fixture_record_size] = {};
};

class MATCH_CROWD_ANSWERS : public STADIUM_SERVICES {
public:
    // The crowd of a match made from a calendar fixture; none for any other.
    MATCH_ATTENDANCE get_match_attendance(const MATCH_FIXTURE& match) const override;
};
