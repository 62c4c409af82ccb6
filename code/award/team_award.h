// A team award: eleven formation slots and up to nine substitutes filled with the best-rated players who fit
// them (a league's side of the season, a competition's side of the week). A finished side is kept in
// past_team_awards.tmp, its players are rewarded and the human managers with players in it are told.
#pragma once

#include <array>
#include <cstdint>

#include "base/date.h"
#include "code/award/award.h"
#include "code/database/records/record_basics.h"

#pragma pack(push, 1)
struct TEAM_AWARD_SLOT {
    std::int32_t staff_id;  // -1 empty
    std::int32_t first_name;
    std::int32_t second_name;
    std::int32_t common_name;
    std::int32_t club_id;
    std::int8_t squad_number;  // 0 where the club's competitions use none
    float score;
};
struct TEAM_AWARD_RECORD {
    TEAM_AWARD_SLOT slots[20];
    RECORD_DATE first_match;  // a season: day -1 of its first year
    RECORD_DATE last_match;   // a season: day -1 of its last year
    std::int8_t filled;
};
#pragma pack(pop)
static_assert(sizeof(TEAM_AWARD_SLOT) == 25);
static_assert(sizeof(DATE) == 8);
static_assert(sizeof(TEAM_AWARD_RECORD) == 517);

inline constexpr int team_award_slots = 20;
inline constexpr int team_award_most_substitutes = 9;

// A player's position code widened as the slots read it: a sweeper is also a defender, a defensive or
// attacking midfielder also a midfielder, and a forward on either side also a central one.
std::uint16_t widen_position_code(std::uint16_t code);

class TEAM_AWARD : public AWARD {
public:
    TEAM_AWARD(const AWARD_ARGS& args, int season_offset, int formation_kind);

    void clear();
    // Offers a player (best first); true when the side is full. A code of 0 takes his natural positions.
    bool add_player(const STAFF* person, const CLUB* club, float score, std::uint16_t code);
    void set_dates(const DATE& first, const DATE& last, const DATE& updated);
    void set_season(int year);
    // Records, rewards and announces the side, then empties it.
    void finish();
    // The substitutes' slots in use, kept within 0 to 9.
    void set_substitutes(int substitutes);

    // `updated` (8 bytes), the side (517 bytes), the substitutes (1 byte), the chain's first and last offsets.
    void describe(STATE_STREAM& stream) override;

    const TEAM_AWARD_RECORD& team() const { return team_; }
    // The date the side was last chosen up to (a weekly team's).
    const DATE& updated() const { return updated_; }
    std::uint16_t slot_mask(int slot) const { return slot_masks_[static_cast<std::size_t>(slot)]; }
    int substitutes() const { return substitutes_; }
    std::int32_t history_first() const { return history_first_; }
    std::int32_t history_last() const { return history_last_; }
    int season_offset() const { return season_offset_; }

private:
    void set_formation();
    void place(int slot, const STAFF& person, const CLUB& club, float score);
    void send_news();

    DATE updated_;
    std::int8_t season_offset_;
    std::array<std::uint16_t, team_award_slots> slot_masks_{};
    TEAM_AWARD_RECORD team_{};
    std::int8_t substitutes_ = 3;
    std::int32_t history_first_ = -1;
    std::int32_t history_last_ = -1;
    std::int8_t formation_kind_;
};

// The team award news's text (an item of type 27 of a team award).
class COMP_TEXT;
struct NEWS_ITEM;
int get_team_award_news_text(const TEAM_AWARD& award, const NEWS_ITEM& item, int mode, COMP_TEXT& text);
