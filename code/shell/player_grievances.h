// A player's reasons to want to leave (the contract's grievance bits, kept until a rule removes them) and
// his shorter-lived upsets (the contract's upset flags), as the daily player update raises and settles them.
// The transfer-request news words the grievances; the bits without words have only the rules' meaning.
#pragma once

#include <cstdint>

namespace grievance {
inline constexpr std::int32_t bigger_club = 0x1;
inline constexpr std::int32_t unhappy_with_contract = 0x2;
inline constexpr std::int32_t left_out_unfairly = 0x4;
inline constexpr std::int32_t different_manager = 0x8;
inline constexpr std::int32_t regular_football = 0x10;
inline constexpr std::int32_t cannot_adapt = 0x20;
inline constexpr std::int32_t personal_reasons = 0x40;
inline constexpr std::int32_t should_have_talked = 0x80;
inline constexpr std::int32_t new_challenge = 0x100;
inline constexpr std::int32_t treated_unfairly = 0x200;
inline constexpr std::int32_t manager_disrespects_players = 0x400;
inline constexpr std::int32_t dislikes_team_mate = 0x800;
inline constexpr std::int32_t dislikes_assistant = 0x1000;
inline constexpr std::int32_t manager_style = 0x2000;
inline constexpr std::int32_t more_important_role = 0x4000;
inline constexpr std::int32_t training = 0x8000;            // no words
inline constexpr std::int32_t transfer_listed_grudge = 0x10000;  // no words
inline constexpr std::int32_t homesick = 0x20000;
inline constexpr std::int32_t media_spotlight = 0x40000;
inline constexpr std::int32_t bit_80000 = 0x80000;           // no words
inline constexpr std::int32_t bit_100000 = 0x100000;         // no words
inline constexpr std::int32_t more_loyal_club = 0x200000;
inline constexpr std::int32_t club_finances = 0x400000;
inline constexpr std::int32_t bit_800000 = 0x800000;         // no words
inline constexpr std::int32_t pay_demands_unmet = 0x1000000;
inline constexpr std::int32_t strongest_position = 0x2000000;
inline constexpr std::int32_t more_than_bit_part = 0x4000000;
inline constexpr std::int32_t bit_8000000 = 0x8000000;       // no words
inline constexpr std::int32_t bit_10000000 = 0x10000000;     // no words
inline constexpr std::int32_t more_ambitious_club = 0x20000000;
inline constexpr std::int32_t bit_40000000 = 0x40000000;     // no words
inline constexpr std::int32_t bit_80000000 = static_cast<std::int32_t>(0x80000000u);  // no words
}  // namespace grievance

namespace upset {
inline constexpr std::int32_t disliked_team_mate = 0x1;
inline constexpr std::int32_t unsettled_squad = 0x4;
inline constexpr std::int32_t asking_figure = 0x8;
inline constexpr std::int32_t club_below_ambition = 0x10;
inline constexpr std::int32_t flag_20 = 0x20;
inline constexpr std::int32_t wrong_position = 0x40;
inline constexpr std::int32_t flag_80 = 0x80;
inline constexpr std::int32_t flag_100 = 0x100;
inline constexpr std::int32_t transfer_request_story = 0x200;
inline constexpr std::int32_t flag_1000 = 0x1000;
}  // namespace upset

// The grievance bits whose threshold of the discontent build-up is the "wants away" form.
inline constexpr std::int32_t grievances_wanting_away = 0x30321;
