// What the records and history subsystem (club histories and the staff records of clubs and managers)
// offers the competitions. Installed by the shell once the records exist.
#pragma once

#include <cstdint>

struct CLUB;
struct FIXTURE;
struct MATCH_STATS_BLOCK;

// Defaults: no records are kept, so nothing is logged.
class STAFF_RECORD_SERVICES {
public:
    virtual ~STAFF_RECORD_SERVICES() = default;
    virtual void add_cup_winners(const CLUB&, const FIXTURE*, const MATCH_STATS_BLOCK*) const {}
    virtual void add_cup_runners_up(const CLUB&, const FIXTURE*, const MATCH_STATS_BLOCK*) const {}
    virtual void add_cup_third_place(const CLUB&, const FIXTURE*, const MATCH_STATS_BLOCK*) const {}
    // "Qualified for" the next round (its code), with the progress 1-100 through the competition.
    virtual void add_qualification(const CLUB&, std::int32_t /*comp_id*/, std::int16_t /*stage_code*/,
                                   std::int16_t /*next_round_code*/, std::uint8_t /*progress*/) const {}
    // "Knocked out in" the round, with the progress 1-100.
    virtual void add_knocked_out(const CLUB&, std::int32_t /*comp_id*/, std::int16_t /*stage_code*/,
                                 std::int16_t /*round_code*/, std::uint8_t /*progress*/) const {}
    // "Failed to qualify" from the stage (its code), with the progress 1-100.
    virtual void add_failed_to_qualify(const CLUB&, std::int32_t /*comp_id*/, std::int16_t /*stage_code*/,
                                       std::uint8_t /*progress*/) const {}
};

// Default: no club histories are kept.
class CLUB_HISTORY_SERVICES {
public:
    virtual ~CLUB_HISTORY_SERVICES() = default;
    // At a competition's season end: each club's round reached or league season.
    virtual void add_season_history(std::int32_t /*comp_id*/) const {}
};
