// How the players feel about the match before kick-off: played out of position, unhappy with the club, a
// young player who wants games, a veteran losing his place, a long-serving player. The notes are handled
// after the final whistle.
#include <algorithm>
#include <cstring>

#include "base/random.h"
#include "code/database/national_sides.h"
#include "code/database/positions.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/services/contracts.h"
#include "code/services/fixtures.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"

namespace {

// Holds when flags has every bit of code, so a code of 0 passes whatever the flags; code 6 against
// flags 4 leaves bit 2 over and fails.
bool is_subset(int code, int flags) { return (code & ~flags) == 0; }

// Looks for id among exactly three 32-bit ids, so packed must point to at least twelve readable
// bytes.
bool listed(const std::int32_t* packed, std::int32_t id)
{
    // A negative id matches nothing, even if the list holds the same negative number.
    if (id < 0) return false;
    std::int32_t ids[3];
    // Copying by bytes asks no alignment of packed, which reading the ids through the pointer
    // would.
    std::memcpy(ids, packed, sizeof ids);
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

}  // namespace

// Adds a shift for the role and one for stamina to the real age. A striker rated 20 with stamina 5
// counts two years older (31 becomes 33); a defender rated 20 with stamina 16 counts three years
// younger.
int effective_reaction_age(int age, const PLAYER& p)
{
    // Only a rating of exactly 20 shifts the age, and the first role that matches wins: 20 as both
    // defender and striker gives the defender's shift alone.
    const bool keeper = p.goalkeeper_rating == 20;
    int S = age;
    if (keeper) {
        S -= 2;
    } else if (p.defender_rating == 20) {
        S -= 1;
    } else if (p.attacking_midfielder_rating == 20 || p.striker_rating == 20) {
        S += 1;
    }
    const int stamina = p.stamina;
    // Keepers take this branch whatever their stamina, so they gain at most one year here and
    // never lose one. For the others the shift is +1 up to 5, 0 from 6 to 10, -1 from 11 to 15 and
    // -2 from 16.
    if (keeper || stamina < 16) {
        if (stamina < 11) {
            if (!keeper && stamina <= 5) S += 1;
        } else {
            S -= 1;
        }
    } else {
        S -= 2;
    }
    return S;
}

// Reads p.person without a test, so the caller must have checked it. What value means depends on
// the kind: the callers below pass 0 or 64 with kind 19 and the contract's grievances with the
// others.
void ZEV_MATCH_ENGINE::add_reaction(const MATCH_PLAYER& p, const CLUB& club, int kind, std::int32_t value, bool captain)
{
    PLAYER_REACTION r{};
    r.person = p.person->id;
    r.club = club.id;
    r.value = value;
    r.captain = captain ? 1 : 0;
    r.side = static_cast<std::int8_t>(p.side);
    r.zero = 0;
    r.unused = -1;
    r.kind = static_cast<std::int16_t>(kind);
    reaction_list.push_back(r);
}

// Goes through both sides and may queue several reactions for one player, as the tests follow one
// another. Many conditions draw random numbers and stop at the first that fails, so changing their
// order changes which draws are made.
void ZEV_MATCH_ENGINE::queue_pre_match_reactions()
{
    DATABASE_TABLES& db = database_tables();
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    const PLAYER_STATS_SERVICES& stats = service<PLAYER_STATS_SERVICES>();
    // Taken once, so that both sides are measured against the same mean.
    const double mean = stats.get_average_rating(0);
    const DATE today = fixture ? fixture->date : DATE();
    for (int side = 0; side < 2; ++side) {
        CLUB* K = side == 0 ? fixture->home : fixture->away;
        if (!K || is_national_team(K) || K->nation < 0) continue;
        const int k_reputation = K->reputation;
        for (int n = 0; n < squad_size; ++n) {
            MATCH_PLAYER& mp = player(side, n);
            if (!mp.on_pitch() || !mp.person || !mp.player) continue;
            const STAFF& P = *mp.person;
            const STAFF_CONTRACT* contract = contracts.get_contract_with_club(P, *K);
            if (!contract) continue;
            const PLAYER rec = *mp.player;
            const int P2 = P.personal_87, P5 = P.personal_89[1], P6 = P.personal_89[2], P8 = P.personal_89[4];
            const int age = P.age;
            // Only the low seven bits of the three position values are compared with each other.
            const int F = get_player_position_flags(&P) & 0x7F;
            const int G = mp.get_position_code() & 0x7F;
            const int R = mp.get_second_position_code() & 0x7F;
            const std::int32_t U = contract->upset_flags;
            const std::int32_t W = contract->grievances;
            const bool captain = team_stats[side].captain_slot == n;
            const STAFF_PREFERENCES* likes = db.preferences.get(P.preferences);

            // Played out of position.
            if (((U & 0x40) || (W & 0x2000000)) && F != 0 && (is_subset(R, F) || !is_subset(G, F))) {
                // This case is certain once its flags and positions fit; the one below depends on
                // a draw.
                add_reaction(mp, *K, 19, 0, false);
            } else if (P.club_job != 12 && F != 0 && !is_subset(R, F) && !is_subset(G, F)) {
                // Each step of g moves the club reputation limit below by 500. With h 4000 and P2
                // 10 the club must stand below 7250 for g 6, 5250 for g 2 and 3750 for g -1; above
                // 7500 h passes whatever the club.
                const int g = F == 1 ? 6 : rec.defender_rating < 10 && rec.defensive_midfielder_rating < 10 ? 2 : -1;
                const int h = mp.current_reputation;
                if (h > 3250 && (h > 7500 || k_reputation < h + 25 * (P2 + 20 * g)) && P6 < 15 && P2 > 5 && P8 + P6 < 25) {
                    int chance = g == 6 ? 25 : g == 2 ? 5 : 0;
                    chance += P6 == 1 ? 20 : P6 <= 5 ? 10 : 5;
                    chance -= 5;
                    chance -= P2 == 1 ? 3 : P2 <= 5 ? 1 : 0;
                    if (h > 6250) chance += P2 < 16 || P6 > 5 ? 3 : 5;
                    if (P5 > 10 && age < 24 && P2 > 15) chance += 5;
                    chance -= P5 == 1 ? 10 : P5 <= 5 ? 5 : 0;
                    // Grievances outrank upset flags: with both set only the 5 is added here.
                    chance += W != 0 ? 5 : U != 0 ? 1 : -3;
                    if (U & 0x40) chance += 5;
                    if (likes && listed(likes->favourite_clubs, K->id)) chance -= 3;
                    if (likes && listed(likes->favourite_staff, K->manager)) chance -= 5;
                    // A total of 5 or less ends without a draw, and 30 or more is certain; a total
                    // of 15 succeeds in half the draws.
                    if (chance > 5 && random_number(30) < chance) add_reaction(mp, *K, 19, 64, false);
                }
            }

            // Unhappy with his contract and influential enough to say so.
            if (random_number(7) + 6 < rec.influence && mp.current_reputation > 3750 && P6 < 7 && P6 < random_number(15) &&
                random_number(mp.current_reputation) > random_number(k_reputation) && (W & 0x2f7a0b))
                add_reaction(mp, *K, 30, W, captain);

            // Ages 23 to 32 on this scale skip both cases below and their statistics lookups.
            const int S = effective_reaction_age(age, rec);
            if (S < 23 || S > 32) {
                const double A = stats.get_stat(rec, 6, 1, 6.5);
                const double B = stats.get_stat(rec, 6, 17, 6.5);
                if (S < 23) {
                    // A young player who wants games.
                    int d = std::max(P6 + P5 + age - 30, 4);
                    // d serves twice below: A must exceed it, and the draw then succeeds once in
                    // d. From 27, a player with stamina 6 comes down to 19, one with stamina 12 to
                    // 25.
                    if (S < 18 && d > 25) d = rec.stamina < 10 ? 25 - rec.stamina : 25;
                    if (P.international_caps == 0 && mp.current_reputation < 7000 && k_reputation > 3250 && d < A && random_number(d) == 0 &&
                        B < mean)
                        add_reaction(mp, *K, 5, W, captain);
                } else if (A > 2.0 && B < mean - 1 + std::min(0.1 * A, 1.0)) {
                    // A veteran losing his place.
                    add_reaction(mp, *K, 4, W, captain);
                }
            }

            // A long-serving player.
            const DATE joined = P.club_joined;
            // The days needed are drawn afresh for each player: 50 days or fewer never pass, 250
            // or more always do.
            if (random_number(P8) == 0 && rec.hidden_37 > 15 && today.days_since(joined) > 50 + random_number(200) && S > 23) {
                const int c = contract->leaving_agreed;
                // The draw gives 2 to 5, so c of 2 or less never passes, 4 passes half the time
                // and 6 always.
                if (random_number(4) + 2 < c) add_reaction(mp, *K, 6, W, captain);
            }
        }
    }
}
