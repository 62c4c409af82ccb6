// The championships of national sides other than the World Cup: the European Championship finals, built like
// the World Cup at sixteen sides.
#pragma once

#include <cstdint>
#include <memory>

#include "code/comp/intercomp/national_finals.h"

class COMP;
struct CLUB;
struct CLUB_COMP;

namespace intercomp {

class EURO_CHAMP : public SEEDED_FINALS {
public:
    EURO_CHAMP(std::int16_t creation_year, CLUB_COMP* competition);

    void init_entrants() override;
    void seed_entrants() override;
    std::vector<std::int32_t> draw_groups() override;
    void start_new_season() override;
    void rank_teams() override;
    std::int16_t get_qualifier_score(const CLUB* team) override;
    std::int8_t get_qualifier_band(const CLUB* team) override;

protected:
    std::span<const BRACKET_PLACE> bracket() const override;
    std::vector<FINALS_SLOT> group_slots(int group) const override;
    std::vector<FINALS_SLOT> tie_slots(int row) const override;
};

std::int16_t euro_champ_score(int expected);
std::int8_t euro_champ_band(int expected, int outcome);

}  // namespace intercomp

// Enters a qualified nation's side into the European Championship finals object (ignored for a side already in;
// a 17th side is refused with a report). False when the object is not the finals or the side was refused.
bool euro_champ_push(COMP* finals, const CLUB& side);

std::unique_ptr<COMP> construct_euro_champ(std::int16_t year, CLUB_COMP* record);
std::unique_ptr<COMP> construct_african_nations(std::int16_t year, CLUB_COMP* record);
std::unique_ptr<COMP> construct_asia_nations(std::int16_t year, CLUB_COMP* record);
std::unique_ptr<COMP> construct_copa_america(std::int16_t year, CLUB_COMP* record);
std::unique_ptr<COMP> construct_fifa_confed(std::int16_t year, CLUB_COMP* record);
std::unique_ptr<COMP> construct_olympics(std::int16_t year, CLUB_COMP* record);
std::unique_ptr<COMP> construct_oceania_nations(std::int16_t year, CLUB_COMP* record);
