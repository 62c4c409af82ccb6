// The scouts' record of a watched club's players (NEXT_OPPOSITION_REPORT, player_search.h): after each
// fixture the club plays, every player who took part gets his match line in his entry's ring of the last ten.
//
// Player entry (418 bytes): int32 person id (-1 free), int16 matches watched, 10 lines of 41 bytes, the ring
// start (index of the oldest line) and the number of lines held. A line: int16 day and year of the fixture,
// int32 opponent (negated for a reserve-competition fixture), goals of the watched club and of the opponent,
// int32 the match statistics slot, venue code, minutes (signed), then 24 bytes copied from his match line,
// and how he took part (1 started, 5 started and was taken off, 2 came on, 6 came on and was taken off).
#pragma once

#include <cstddef>
#include <cstdint>

#include "code/scouting/player_search.h"

class FOG_OF_WAR;
struct CLUB;
struct FIXTURE;
struct STAFF;
struct MATCH_STATS_BLOCK;

inline constexpr int report_ring_lines = 10;
inline constexpr int report_line_size = 41;

// Takes in the fixture the report's club played: departed players lose their entries, then each of its
// players who took part records his line; a human's knowledge (may be null) of each is refreshed.
void update_next_opposition_report(NEXT_OPPOSITION_REPORT& report, const FIXTURE& fixture, const MATCH_STATS_BLOCK& block,
                                   FOG_OF_WAR* knowledge);
// The person's entry; with `add` a free one is given to him when he has none. Null when absent (after an
// error report when adding to a full report).
std::uint8_t* find_report_entry(NEXT_OPPOSITION_REPORT& report, std::int32_t person, int add);
// The i-th held line from the oldest, or null.
const std::uint8_t* get_report_line(const std::uint8_t* entry, int i);
std::int16_t sum_report_goals(const std::uint8_t* entry);
std::int16_t sum_report_assists(const std::uint8_t* entry);
std::int16_t sum_report_goals_conceded(const std::uint8_t* entry);
double get_report_average_rating(const std::uint8_t* entry);

// A key player of the watched club as the scout's end report carries him (26 bytes, written into news 5002 as
// seven fields): the scout's current estimate (0 when the player is unhappy at his club), the person and his
// three name ids, his trait flags and his current ability.
#pragma pack(push, 1)
struct KEY_PLAYER {
    std::int32_t estimate;
    std::int32_t staff_id;
    std::int32_t first_name;
    std::int32_t second_name;
    std::int32_t common_name;
    std::int32_t flags;
    std::int16_t current_ability;
};
#pragma pack(pop)
static_assert(sizeof(KEY_PLAYER) == 26);

// A key player's trait flags.
namespace key_trait {
inline constexpr std::int32_t creative = 0x1, combative = 0x2, fast = 0x4, slow = 0x8, poor_in_air = 0x10,
                              strong_in_air = 0x20, influential = 0x80, striker = 0x100, defender = 0x200,
                              midfielder = 0x400, goalkeeper = 0x800, wide = 0x1000, wing_back = 0x2000,
                              powerful = 0x4000, young = 0x8000, ageing = 0x10000, new_signing = 0x20000,
                              injured = 0x40000, consistent = 0x80000, prolific = 0x100000, poor_scorer = 0x200000,
                              inconsistent = 0x400000, good_form = 0x800000, poor_form = 0x1000000;
}

// The trait flags of a player from his attributes, positions, season statistics, age and injury.
std::int32_t get_key_player_flags(const STAFF& person);

// Descending by estimate, then by person id; a null record after the others (null first 1, null second -1).
int compare_key_players(const KEY_PLAYER* first, const KEY_PLAYER* second);

// The records of defenders (0x200), midfielders (0x400) or strikers (0x100) who are not injured and name a real
// person, copied in order into `out` (room for `count`); the number copied (0 for a null argument or count 0).
int select_key_defenders(int count, const KEY_PLAYER* records, const CLUB* club, KEY_PLAYER* out);
int select_key_midfielders(int count, const KEY_PLAYER* records, const CLUB* club, KEY_PLAYER* out);
int select_key_strikers(int count, const KEY_PLAYER* records, const CLUB* club, KEY_PLAYER* out);

// The opponent's team profile: bytes 0..11 hold 1 or 0 (byte 8 unused), byte 12 its signed league-position value.
namespace profile_byte {
inline constexpr int strong_attack = 0, strong_defence = 1, strong_midfield = 2, creative_midfield = 3,
                     hard_tackling_midfield = 4, weak_against_crosses = 5, no_aerial_threat = 6, slow_defence = 7,
                     fast_attack = 9, fit_goalkeeper = 10, hard_working = 11, league_position = 12;
}
inline constexpr int team_profile_size = 13;
inline constexpr int squad_judgement_count = 11;

// The eleven squad judgements of a club in the order news 5002 carries them: strong defence, strong attack,
// strong midfield, a fit natural goalkeeper, weak against crosses, no aerial threat up front, a defence lacking
// pace, a fast attack, a creative and a hard-tackling midfield, a hard-working squad (each 0 or 1).
void club_squad_judgements(const CLUB* club, std::int32_t (&out)[squad_judgement_count]);
// The profile bytes those judgements fill, in the same order.
inline constexpr int judgement_profile_bytes[squad_judgement_count] = {1, 0, 2, 10, 5, 6, 7, 9, 3, 4, 11};

// The scout's report on the opponent (`their` club) for `our` club: formation and style, the side's class and
// a sentence on a key player or a weakness. The persons it names (at most 2) go to `named` / `named_count` for
// links. Without a club, key players or outputs, the scout's excuse; without `out` nothing (an error report).
void get_next_opposition_report_text(char* out, std::size_t size, const CLUB* our, const CLUB* their, int team_class,
                                     const std::int8_t* profile, int key_count, const KEY_PLAYER* keys,
                                     std::int32_t* named, int* named_count);
