// Competition utilities: round names and codes, venues, shuffles, team orders, past winners, fixtures in
// news fields.
//
// A round code names a round, replay, leg, stage, group or section: 0 none; 1-999 a round base (a multiple of
// 10) plus a match digit (0 the first or only match, 1 replay, 2 second replay, 3 first leg, 4 second leg,
// 5 deciding match); 1000-1155 one group, stage or section each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/random.h"

class COMP;
struct CLUB;
struct CLUB_COMP;
struct CLUB_COMP_HISTORY;
struct FIXTURE;
struct NEWS_ITEM;
struct TEAM_VALUE;

// Name forms.
inline constexpr std::int8_t round_name_full = 0;
inline constexpr std::int8_t round_name_short = 1;
inline constexpr std::int8_t round_name_plural = 3;

// Writes the name of the code in the form (in the game's language) into `text`, cut to length - 1 bytes and
// terminated; returns `text`. A length below 30 or another form is reported and gives the empty text; code 0
// gives the empty text; a code without a name gives the empty text and the developer text
// "Cannot find index %d".
char* get_round_name(char* text, int length, std::int16_t code, std::int8_t form);

// The grammar byte of that name in the game's language (form 3 the plural, else the singular); 0 in the
// languages without grammatical gender, and 0 with the developer text for a code the language's table
// does not hold.
std::int8_t get_round_name_gender(std::int16_t code, std::int8_t form);

// ---- Shared competition utilities ----

// One past season of a competition: a row of the database's competition history table.
using COMP_HISTORY_ENTRY = CLUB_COMP_HISTORY;

// Venue codes.
inline constexpr std::uint8_t venue_home = 1;
inline constexpr std::uint8_t venue_away = 2;
inline constexpr std::uint8_t venue_neutral = 3;

// The venue code of the club in the fixture (1 home, 2 away, 3 neutral ground).
std::uint8_t get_fixture_venue(const CLUB* club, const FIXTURE& fixture);

// Shuffles the entries in place by 3 x count swaps of two drawn entries; returns 3 x count.
template <class T>
int randomize_array(T* entries, std::int16_t count)
{
    if (!entries || count <= 0) return 0;
    const int rounds = 3 * count;
    for (int i = 0; i < rounds; ++i) {
        const std::int32_t first = random_number(count);
        const std::int32_t second = random_number(count);
        T swapped = entries[first];
        entries[first] = entries[second];
        entries[second] = swapped;
    }
    return rounds;
}

// Sorts the clubs by reputation (empty entries last) and shuffles the best min(3 x wanted, count) of them
// among themselves; a negative count or one below wanted is reported and changes nothing.
void shuffle_top_entries(CLUB** entries, std::int16_t count, std::int16_t wanted);

// A nation's rating as the nation ratings list it.
#pragma pack(push, 1)
struct NATION_RATING {
    std::int32_t nation;
    double rating;
};
#pragma pack(pop)
static_assert(sizeof(NATION_RATING) == 12);

// Sort orders of team lists: negative when a comes first, 0 only for the same entry; ties are broken by id
// so that every order is total.
int compare_nation_ratings(const NATION_RATING& a, const NATION_RATING& b);  // rating descending
int compare_clubs_by_last_position(const CLUB* a, const CLUB* b);  // last season's final position descending; null as 0
int compare_entrants_by_reputation(const TEAM_VALUE& a, const TEAM_VALUE& b);  // reputation descending, empty entries last
int compare_clubs_by_reputation(const CLUB* a, const CLUB* b);  // reputation descending, null last
int compare_clubs_by_reputation_ascending(const CLUB* a, const CLUB* b);  // reputation ascending, null last
// Writes the bytes safely to the file of the name in the temporary folder: 1, or 0 after a report.
int save_temp_file(const char* file_name, std::span<const std::uint8_t> bytes);
// Orders the clubs by compare_clubs_by_reputation, equal ones keeping their order.
void sort_clubs_by_reputation(std::span<CLUB*> clubs);

// Writes a past-winners row for the competition (this year, the four clubs or null) into the first free row
// after the last row in use, growing the table by 20 rows where needed; null when it cannot grow.
COMP_HISTORY_ENTRY* add_comp_history_entry(const COMP& comp, const CLUB* winner, const CLUB* runner_up,
                                           const CLUB* third, const CLUB* host);
// Place 0 winner, 1 runner-up, 2 third of the competition's latest recorded season; null when none. Sorts the
// history table (rows in use by competition id, latest season first; free rows last). Another place is
// reported and gives null.
CLUB* get_comp_history_team(const CLUB_COMP* record, std::int8_t place);

inline constexpr int fixture_news_fields = 18;
// Writes the fixture into 18 fields of the news item from `next` on and advances `next` by 18.
void store_fixture_in_news(const FIXTURE& fixture, NEWS_ITEM& item, std::uint8_t& next);
// Reads the 18 fields back into the fixture from `next` on and advances `next` by 18.
void load_fixture_from_news(const NEWS_ITEM& item, FIXTURE& fixture, std::uint8_t& next);

// Round codes: the stage a group or section code belongs to, -1 for a code of no family.
int round_group_code(int round_code);
// The match digit of a code below 1000, else 0.
std::int8_t split_round_index(int round_code);
// The round base (the code without its match digit) of a code below 1000, else the code.
std::int16_t round_index_base(std::int16_t round_code);

// The lower French and Spanish levels that the reserve competition serves through sub-leagues of other
// competitions: they count as club leagues.
bool is_reserve_league_alias(std::int32_t comp_id);
// Whether the competition is a league of clubs.
bool is_club_league(std::int32_t comp_id);
// Whether one of the side's squad places holds a player (a person with a player record).
bool side_has_players(const CLUB& side);
