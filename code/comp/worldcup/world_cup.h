// The World Cup finals: 32 national sides in eight groups of four, then a knock-out of sixteen with a
// third-place play-off, every fourth year. The qualifying sections push the nations they qualify; the finals add
// the holders and the hosts, seed the field into pots on 15 December of the year before and draw the groups on
// 27 December. The 2002 field and draw are fixed.
#pragma once

#include <cstdint>
#include <memory>

#include "code/comp/intercomp/national_finals.h"

class COMP;
struct CLUB;
struct CLUB_COMP;

namespace worldcup {

class WORLD_CUP : public intercomp::SEEDED_FINALS {
public:
    WORLD_CUP(std::int16_t creation_year, CLUB_COMP* competition);

    void init_entrants() override;
    void seed_entrants() override;
    std::vector<std::int32_t> draw_groups() override;
    void start_new_season() override;
    void rank_teams() override;
    std::uint8_t history_places() override { return 3; }
    std::int16_t get_qualifier_score(const CLUB* team) override;
    // The performance band of a side from its expected position and its outcome class.
    std::int8_t get_qualifier_band(const CLUB* team) override;

protected:
    std::span<const intercomp::BRACKET_PLACE> bracket() const override;
    std::vector<intercomp::FINALS_SLOT> group_slots(int group) const override;
    std::vector<intercomp::FINALS_SLOT> tie_slots(int row) const override;
};

// The band of the table: expected position and outcome class (1 first) of a 32-side field.
std::int8_t world_cup_band(int expected, int outcome);
// The expectation score of an expected position.
std::int16_t world_cup_score(int expected);

}  // namespace worldcup

// Enters a qualified nation's side into the World Cup finals object (ignored for a side already in; a 33rd side
// is refused with a report). False when the object is not the finals or the side was refused.
bool world_cup_push(COMP* finals, const CLUB& side);

std::unique_ptr<COMP> construct_world_cup(std::int16_t year, CLUB_COMP* record);
