// The ids by which the screens and the human managers name a fixture of the calendar. An id stands for the
// match, not for the bytes of its record: competition, stage, round, both sides with their teams, and the
// date and part of the day. It still names the match after a referee is appointed or the score is in. Ids
// last for one game: saves keep the fixture's 79-byte record, which a load turns back into an id (also
// before the calendar itself is loaded: an id is found in the calendar only when it is used).
#pragma once

#include <cstdint>
#include <vector>

#include "code/comp/fix_man.h"
#include "code/services/fixtures.h"

class FIXTURE_IDS : public FIXTURE_SERVICES {
public:
    // The id of the fixture, given now when it has none.
    std::int32_t id_of(const FIXTURE& fixture) const;
    // The id of the fixture when one was given; -1 none.
    std::int32_t find_id(const FIXTURE& fixture) const;
    // The calendar's record of the match an id names; null for an unknown id or a match the calendar no
    // longer holds (its year left, or moved to another date).
    FIXTURE* stored_fixture(std::int32_t fixture) const;
    // Forgets every id (a new game).
    void reset() { keys_.clear(); }
    std::size_t size() const { return keys_.size(); }

    bool get_fixture_record(std::int32_t fixture, std::uint8_t* record) const override;
    std::int32_t find_fixture(const std::uint8_t* record) const override;
    bool is_unplayed(std::int32_t fixture) const override;
    FIXTURE_SIDES get_sides(std::int32_t fixture) const override;
    std::vector<std::int32_t> same_time_fixtures(std::int32_t fixture) const override;
    std::int32_t known_fixture_id(const std::uint8_t* record) const override;

private:
    // Ids are handed out by queries as well, so the table grows behind the const interface.
    mutable std::vector<FIXTURE> keys_;
};

// Whether two records describe the same match (see above).
bool same_match(const FIXTURE& a, const FIXTURE& b);
