// What the press's generators and reactions share: the person's personal values, the records they reach
// and the news item's name fields.
#pragma once

#include <algorithm>
#include <cstdint>

#include "base/random.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/services/contracts.h"

struct NEWS_ITEM;
struct FIXTURE;

namespace press {

inline int ambition(const STAFF& s) { return s.personal_87; }
inline int loyalty(const STAFF& s) { return s.personal_89[0]; }
inline int pressure(const STAFF& s) { return s.personal_89[1]; }
inline int professionalism(const STAFF& s) { return s.personal_89[2]; }
inline int sportsmanship(const STAFF& s) { return s.personal_89[3]; }
inline int temperament(const STAFF& s) { return s.personal_89[4]; }

inline int r(int n) { return random_number(n); }

inline const PLAYER* player_of(const STAFF* s) { return s ? database_tables().players.get(s->player) : nullptr; }
inline PLAYER* edit_player_of(const STAFF* s) { return s ? database_tables().players.get(s->player) : nullptr; }
inline const NON_PLAYER* non_player_of(const STAFF* s) { return s ? database_tables().non_players.get(s->non_player) : nullptr; }
inline const STAFF* person(std::int32_t id) { return database_tables().staff.get(id); }
inline const CLUB* club(std::int32_t id) { return database_tables().clubs.get(id); }
inline const STAFF* manager_of(const CLUB& c) { return person(c.manager); }
inline const STAFF* chairman_of(const CLUB& c) { return person(c.chairman); }
inline bool is_national_side(const CLUB& c) { return c.id >= database_tables().clubs.count - database_tables().nation_club_count; }

// A value kept within its bounds after a change.
inline std::int8_t clamp_byte(int value, int low, int high) { return static_cast<std::int8_t>(std::clamp(value, low, high)); }

// Staff id and first, second and common name ids from field `at` on (-1 each for nobody).
void set_person_fields(NEWS_ITEM& item, int at, const STAFF* person);

// The club's recent form: the sum of its last five results in its division (0 for a national side or
// without statistics); false when a club side's division keeps no statistics.
bool club_form(const CLUB& club, double& form);

// The int16 at byte 142 of the nation's record (0 for none).
int nation_value(std::int32_t nation);
// The fixture's shoot-out for the club: 0 none or level, 1 won, 2 lost.
int shootout_of(const FIXTURE& fixture, const CLUB& club);
// The club's match record of the fixture (11 fields) and its shoot-out, from field `at` on.
void add_match_fields(NEWS_ITEM& item, int& at, const FIXTURE& fixture, const CLUB& club);
// Sends the item to the club's own manager and to the managers of the clubs interested in the player.
inline constexpr int most_interested = 30;
void send_to_interested(NEWS_ITEM& item, const STAFF& player, const CLUB& club, int flags);

// The position flags of his ratings.
std::int32_t player_positions(const PLAYER* player);

// The squad's injured members (injury status 2).
int injured_count(const CLUB& club);

}  // namespace press
