// What the competitions write for the news: the cup tie result texts (body, headline and the group
// qualification text), the rating of a cup result, and the shared pieces of those texts.
//
// The news renderer restores the deciding fixture of a cup fate item (type 16) and asks the competition's
// COMP::describe_team_fate, whose base body calls compose_cup_result_headline or compose_cup_result_text;
// competitions with groups call compose_group_qualification_text themselves.
#pragma once

#include <cstdint>

class COMP_TEXT;
struct CLUB;
struct CLUB_COMP;
struct FIXTURE;

// Performance codes of a cup result.
inline constexpr int cup_performance_big_win = 1;         // won by five goals or more
inline constexpr int cup_performance_excellent = 2;       // good result against a stronger side
inline constexpr int cup_performance_fine = 3;            // slightly better than expected
inline constexpr int cup_performance_expected = 4;        // as expected
inline constexpr int cup_performance_disappointing = 5;   // slightly worse than expected
inline constexpr int cup_performance_shock = 6;           // shock result
inline constexpr int cup_performance_very_poor = 7;       // narrow defeat by a much weaker side

// The performance code 1-7 of the club's result in the played fixture (aggregate, else after extra time, else
// full time), from the clubs' reputations; 4 for a club or fixture that is missing.
int rate_cup_performance(const CLUB* club, const FIXTURE& fixture);

// The body of a decided cup tie for the club: fate (0 won and still in, -1 out, 1 won the final, 2 lost it,
// 3 won the third-place play-off, 4 lost it), next round code (above 0 the round the winner goes on to, -2 the
// next stage, else none). Replaces the text and adds the clickable words; nothing for an unknown club.
void compose_cup_result_text(std::int32_t club_id, const FIXTURE& fixture, int performance, int fate,
                             std::int16_t next_round, COMP_TEXT& text);
// The headline ("... win in ..." or "... defeat in ..."); 1 when the last clickable word was added.
int compose_cup_result_headline(std::int32_t club_id, const FIXTURE& fixture, int fate, COMP_TEXT& text);
// The text of a team that qualified from a group (fate 6 or 7) or failed to (-2, also as the byte 254), full
// (body) or short (headline). Any other fate leaves the text as it was.
void compose_group_qualification_text(std::int32_t club_id, std::int16_t group_round, const CLUB_COMP* comp,
                                      int fate, int full, COMP_TEXT& text);

// "%s, %s" (stadium, city) in English, "%s (%s)" in the other languages, the stadium alone without a city.
void format_stadium_with_city(std::int32_t stadium_id, char* buffer, int length);
