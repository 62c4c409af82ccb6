// What the fines, absences and disputes read of a person: his player and staff records, his personal values,
// his main contract and its club. For the discipline modules only.
#pragma once

#include <cstdint>

#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"

struct STAFF_CONTRACT;

namespace discipline_people {

inline DATABASE_TABLES& db() { return database_tables(); }

inline PLAYER* player_of(const STAFF& s) { return db().players.get(s.player); }
inline NON_PLAYER* non_player_of(const STAFF& s) { return db().non_players.get(s.non_player); }
inline CLUB* club_of(const STAFF& s) { return db().clubs.get(s.club); }

// A person of the real staff table (not a generated squad filler).
inline bool is_real_person(const STAFF& s) { return s.id >= 0 && s.id < db().staff.count; }

// The personal values, 1..20.
inline int ambition(const STAFF& s) { return s.personal_87; }
inline int loyalty(const STAFF& s) { return s.personal_89[0]; }
inline int pressure(const STAFF& s) { return s.personal_89[1]; }
inline int professionalism(const STAFF& s) { return s.personal_89[2]; }
inline int temperament(const STAFF& s) { return s.personal_89[4]; }
inline int natural_fitness(const PLAYER& p) { return p.hidden_52[0]; }

// His main contract and its club, null when he has none (or its club is missing).
const STAFF_CONTRACT* main_contract(const STAFF& s);
CLUB* main_contract_club(const STAFF& s);
// His contract with the club (main or loan), to change in place; null when none.
STAFF_CONTRACT* contract_with(const STAFF& s, const CLUB& club);

// Whether the club's manager is a human manager (`inactive` 1: an inactive one counts).
bool human_club(const CLUB& club, int inactive = 0);

// The value less 1 when above 1 and the draw allows it.
inline std::int8_t lowered(std::int8_t value, bool allowed) { return value > 1 && allowed ? static_cast<std::int8_t>(value - 1) : value; }
inline void lower_professionalism(STAFF& s, bool allowed) { s.personal_89[2] = lowered(s.personal_89[2], allowed); }
inline void lower_temperament(STAFF& s, bool allowed) { s.personal_89[4] = lowered(s.personal_89[4], allowed); }
inline void lower_work_rate(PLAYER& p, bool allowed) { p.work_rate = lowered(p.work_rate, allowed); }
// Every current, home and world reputation of the player times (1 - r/100), a fresh r below `bound` each.
void cut_reputations(PLAYER& player, int bound);

// His club's other squad members (the 50 squad places), real persons with records.
template <class F>
void for_each_squad_member(const CLUB& club, const STAFF& except, F&& f)
{
    for (std::size_t at = 0; at < sizeof(club.squad) / sizeof(club.squad[0]); ++at) {
        const RECORD_LINK link = club.squad[at];
        STAFF* other = db().staff.get(link);
        if (other && other->id != except.id) f(*other);
    }
}

}  // namespace discipline_people
