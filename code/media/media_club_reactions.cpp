// How a club and the people around a player take a press story about him, and how a club's squad takes
// the rumour that it wants a player of their position.
#include <cstdint>

#include "code/database/jobs.h"
#include "code/database/names/index_global_names.h"
#include "code/database/positions.h"
#include "code/database/preferences.h"
#include "code/media/media.h"
#include "code/media/media_internal.h"
#include "code/news/news_store.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"

using namespace press;

namespace {

// Spreads the effect of a press story through a club as dislikes, grievances and upset flags. For
// a story about a player, a base strength is built from his standing, the clubs involved and his
// contract, then drawn against a weight worked out for each person around him. For a rumoured
// signing, squad members in the same position are filtered one by one, and those who feel
// threatened are flagged, the first of them also giving rise to a story. Both methods fetch the
// club again by id to get a record they can change.
constexpr std::uint32_t grievance_press = 0x800;
constexpr std::uint32_t upset_press = 1;
constexpr std::uint32_t upset_threatened = 0x800;

bool is_old_firm(const CLUB& a, const CLUB& b)
{
    const bool a_in = a.id == GLASGOW_CELTIC || a.id == GLASGOW_RANGERS;
    const bool b_in = b.id == GLASGOW_CELTIC || b.id == GLASGOW_RANGERS;
    return a_in && b_in && a.id != b.id;
}

// True when of lists club among its rivals; the reverse is not looked at, so the order of the
// arguments matters.
bool is_rival_of(const CLUB& club, const CLUB& of)
{
    // By index and by value: the club is a packed record.
    for (std::size_t place = 0; place < sizeof(CLUB::rivals) / sizeof(CLUB::rivals[0]); ++place)
        if (of.rivals[place] == club.id) return true;
    return false;
}

// The person's weight against the story (at least 5), or -1 when he takes no part in it.
int reaction_weight(const STAFF& R, const STAFF& P, const CLUB& c, int code)
{
    // Each sum is cut to a signed byte, so a weight past 127 would wrap to a negative number.
    auto step = [](int w, int change) { return static_cast<int>(static_cast<std::int8_t>(w + change)); };
    int w = 10;
    if (const NON_PLAYER* np = non_player_of(&R)) {
        w = step(chairman_patience(*np), 10);
    } else if (const PLAYER* rp = player_of(&R)) {
        // Young players of modest reputation stay out of a story about someone over 20.
        if (P.age > 20 && R.age < 23 && rp->current_reputation < 4250) return -1;
        w = step(temperament(R), 10);
        if (R.age < 20) w = step(w, -5);
        const int prof = professionalism(R);
        const bool asked = has_requested_transfer(&R, &c) != 0;
        if (prof == 20) {
            w = step(w, 1);
        } else if (prof == 1) {
            // A temperament of 10 starts at 20; professionalism 1 with a transfer request and a
            // reputation over 5750 takes off 25, leaving -5 before the later steps and the floor
            // of 5.
            w = step(w, asked ? -15 : -10);
            if (rp->current_reputation > 5750) w = step(w, -10);
        } else if (prof >= 2 && prof <= 5) {
            w = step(w, asked ? -10 : -5);
            if (rp->current_reputation > 5750) w = step(w, -5);
        }
    }
    if (code == 32 && loyalty(R) > 15 && temperament(R) < 6) w = step(w, -5);
    if (loyalty(R) > 15 && professionalism(R) != 20) w = step(w, -2);
    else if (loyalty(R) < 5) w = step(w, 2);
    // For code 30, lower professionalism and lower pressure both cut the weight, from nothing at
    // best to 10 at worst.
    if (code == 30) {
        const int prof = professionalism(R), pres = pressure(R);
        if (prof > 15) w = step(w, pres < 15 ? -1 : 0);
        else if (prof >= 6) w = step(w, pres >= 15 ? -1 : -3);
        else w = step(w, pres >= 6 ? -5 : -10);
    }
    if (is_favourite_staff_of(&P, &R)) {
        w = step(w, 25);
    } else if (is_disliked_staff_of(&P, &R)) {
        // With professionalism 15 the disliked player takes 10 off the weight. The cap of 15 then
        // holds however high the earlier steps had raised it.
        w = step(w, professionalism(P) - 25);
        if (w > 15) w = 15;
    }
    if (is_club_favourite_staff(&P, &c)) w = step(w, 5);
    else if (is_club_disliked_staff(&P, &c)) w = step(w, -5);
    return w < 5 ? 5 : w;
}

}  // namespace

void MEDIA::apply_club_reaction(int code, const STAFF* player, const CLUB* club_of, const std::int32_t* clubs, int count)
{
    if (!player || !club_of) return;
    const STAFF& P = *player;
    CLUB& c = *database_tables().clubs.get(club_of->id);
    int base = 10;
    if (is_club_favourite_staff(&P, &c)) base = 5;
    else if (is_club_disliked_staff(&P, &c)) base = 15;
    const COMPETITION_STANDING_SERVICES& standings = service<COMPETITION_STANDING_SERVICES>();
    for (int i = 0; clubs && i < count; ++i) {
        const CLUB* K = club(clubs[i]);
        if (!K) continue;
        // Each club adds only its first matching amount, but the amounts add up over the list: a
        // disliked player starts at 15, and one rival club brings him to 30.
        if (is_old_firm(c, *K)) base += 100;
        else if (standings.is_crucial_league_match(c, *K)) base += 10;
        else if (is_rival_of(c, *K)) base += 15;
        else if (database_tables().comps.get(c.division) && c.division != A_LOWER_DIVISION && K->division == c.division) base += 5;
    }
    // Drawn before the contract is weighed, so being transfer listed softens the people's reaction
    // but not the club's own.
    if (random_greater(base, 10)) add_club_disliked_staff(&c, &P, 1);

    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    if (is_transfer_listed(&P, &c)) {
        base -= 25;
    } else if (const STAFF_CONTRACT* k = contracts.get_contract_with_club(P, c)) {
        if (k->get_remaining_length_band() != 0) base -= 10;
        // Whole-number division: a base of 20 with a non-zero length band and a satisfaction of 45
        // becomes 20 - 10 + 4 = 14.
        base += k->playing_time_satisfaction / 10;
    } else {
        base -= 15;
    }
    if (base < 5) base = 5;

    // The squad list must stay within the first 50 places, since 50 to 52 are set afterwards and
    // the coaches have the five from 53. Unused places stay null and are skipped.
    STAFF* people[58] = {};
    get_club_squad_list(&c, people, 0);
    people[50] = database_tables().staff.get(c.chairman);
    STAFF* manager = get_club_manager(&c);
    if (manager && !NEWS::club_has_human_manager(&c) && !job_includes_playing(manager->club_job)) people[51] = manager;
    people[52] = get_club_assistant_manager(&c);
    get_club_coaches(&c, people + 53);
    for (STAFF* R : people) {
        if (!R || R->id == P.id || !database_tables().preferences.get(R->preferences)) continue;
        const int w = reaction_weight(*R, P, c, code);
        // Someone with a weight of -1 is passed over before any draw is made for him.
        if (w < 0 || !random_greater(base, w)) continue;
        add_disliked_staff(R, &P, 1);
        STAFF_CONTRACT* k = service<CONTRACT_VALUE_SERVICES>().edit_contract_with_club(*R, c);
        // The dislike is already recorded by now; the contract is touched only if this second draw
        // succeeds too.
        if (!k || !random_less(w, 10)) continue;
        if (code == 30 || code == 32) k->add_grievances(grievance_press, nullptr);
        else if (r(w) != 0) k->add_upset_flags(upset_press);
        else k->add_grievances(grievance_press, nullptr);
    }
}

void MEDIA::apply_position_rivals_reaction(const STAFF* player, const CLUB* interested, const CLUB*, int)
{
    const PLAYER* pl = player_of(player);
    if (!pl || !interested) return;
    const STAFF& P = *player;
    CLUB& c = *database_tables().clubs.get(interested->id);
    if (pl->current_reputation <= 4750 || !database_tables().comps.get(c.division) || !service<COMPETITION_SERVICES>().comp_exists(c.division))
        return;
    const int flags = get_player_position_flags(&P);
    const int n = count_squad_players_with_position(&c, flags);
    // An injured player threatens nobody.
    if (n <= 2 || service<INJURY_SERVICES>().get_injury_status(P) == 2) return;
    bool told = false;
    for (std::size_t at = 0; at < sizeof(c.squad) / sizeof(c.squad[0]); ++at) {
        const std::int32_t slot = c.squad[at];
        const STAFF* R = person(slot);
        const PLAYER* rp = player_of(R);
        // The member's own figures before his contract is looked up.
        if (!rp || R->id == P.id || R->age <= 20 || pressure(*R) >= n + 5 || professionalism(*R) >= n + 10) continue;
        STAFF_CONTRACT* k = service<CONTRACT_VALUE_SERVICES>().edit_contract_with_club(*R, c);
        if (!k || k->playing_time_satisfaction <= 0 || (k->grievances & (0x1 | 0x100)) != 0 || is_transfer_listed(R, &c)) continue;
        const int status = k->get_squad_status();
        if (status < 1 || status > 3) continue;
        const int d = r(n);
        // The member is troubled only when his pressure draw falls below d, so a d of 0 spares
        // him.
        if (r(pressure(*R)) >= d || get_player_position_flags(R) != flags || rp->current_reputation <= 3750) continue;
        // One story covers the whole squad, told about the first member who gets this far.
        if (!told) {
            told = true;
            generate_player_form_story(*R, c, 37, nullptr, &P);
        }
        // Set only if missing, so repeated rumours do not raise the same flag again.
        if ((k->get_upset_flags() & upset_threatened) == 0) k->add_upset_flags(upset_threatened);
    }
}
