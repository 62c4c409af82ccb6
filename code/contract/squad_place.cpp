// A player's place at his club: promises of a squad status, the status he expects, the jobs a person can
// do, the squad (first team, reserves, parent or B club) he is registered with, and the morale words.
#include <algorithm>
#include <cstdint>

#include "base/langlib.h"
#include "base/report.h"
#include "code/contract/contract_context.h"
#include "code/contract/contract_manager.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/service_slot.h"
#include "code/services/tactics.h"

using namespace contract_detail;

namespace {

constexpr std::size_t promise_room_step = 20;

// Orders promises by player, then club, then manager. Date and status take no part, so two
// promises with the same three ids compare equal, and add, find and remove all rely on the list
// staying in this order.
bool promise_less(const SQUAD_STATUS_OFFER& a, const SQUAD_STATUS_OFFER& b)
{
    const std::int32_t ka[3] = {a.player, a.club, a.manager};
    const std::int32_t kb[3] = {b.player, b.club, b.manager};
    return std::lexicographical_compare(ka, ka + 3, kb, kb + 3);
}

bool is_playing_job(int job) { return job == 11 || job == 12 || job == 13 || job == 15; }

// A person without player data counts as 0, so he misses the influence tests of 12 in can_do_job.
int influence_of(const STAFF& person)
{
    const PLAYER* player = player_of(person);
    return player ? player->influence : 0;
}

// The pair partner of a club and whether the club is the parent of the pair.
CLUB* partner_of(const CLUB* club, int* is_parent)
{
    *is_parent = 0;
    // A null club gives no partner and leaves is_parent at 0. The cast is there because
    // get_affiliated_club takes a non-const club.
    return club ? get_affiliated_club(const_cast<CLUB*>(club), is_parent, 1) : nullptr;
}

}  // namespace

// An existing promise for the same player, manager and club is returned unchanged: its date and
// status stand and the new status is ignored. The pointer leads into the vector, so a later add or
// remove can leave it invalid or on another promise.
const SQUAD_STATUS_OFFER* CONTRACT_MANAGER::add_squad_status_offer(std::int32_t player, std::int32_t manager,
                                                                   std::int32_t club, int status)
{
    if (const SQUAD_STATUS_OFFER* old = find_squad_status_offer(player, manager, club)) return old;
    if (promises_.size() == promises_.capacity()) promises_.reserve(promises_.size() + promise_room_step);
    SQUAD_STATUS_OFFER promise{};
    promise.player = player;
    promise.club = club;
    promise.manager = manager;
    promise.date = today();
    promise.squad_status = static_cast<std::uint8_t>(status);
    promises_.push_back(promise);
    // Sorting moves the new promise away from the end, so it has to be searched for again before
    // its address is returned.
    std::sort(promises_.begin(), promises_.end(), promise_less);
    return find_squad_status_offer(player, manager, club);
}

// A negative manager or club matches any value, while the player must match exactly. With both
// negative, all promises to the player go.
void CONTRACT_MANAGER::remove_squad_status_offers(std::int32_t player, std::int32_t manager, std::int32_t club)
{
    for (std::size_t i = 0; i < promises_.size();) {
        const SQUAD_STATUS_OFFER& p = promises_[i];
        const bool match = p.player == player && (manager < 0 || p.manager == manager) && (club < 0 || p.club == club);
        if (!match) {
            ++i;
            continue;
        }
        // The last promise fills the gap and i stays put, so the one moved in is tested on the
        // next turn. This breaks the order, which the sort after the loop restores for the binary
        // search.
        promises_[i] = promises_.back();
        promises_.pop_back();
    }
    std::sort(promises_.begin(), promises_.end(), promise_less);
}

const SQUAD_STATUS_OFFER* CONTRACT_MANAGER::find_squad_status_offer(std::int32_t player, std::int32_t manager,
                                                                    std::int32_t club) const
{
    SQUAD_STATUS_OFFER key{};
    key.player = player;
    key.club = club;
    key.manager = manager;
    // lower_bound gives the first promise not below the key. If the key is not below that promise
    // either, the three ids are equal; otherwise there is no match.
    const auto it = std::lower_bound(promises_.begin(), promises_.end(), key, promise_less);
    if (it == promises_.end() || promise_less(key, *it)) return nullptr;
    return &*it;
}

// Gives the status a player expects from his present one, his satisfaction with playing time, his
// age and, for some statuses, ambition and reputation. People without player data get 7, a player
// without a contract 4, one on trial 8, and a status of 7 or more comes back as 7.
int assess_squad_status(const STAFF* person, const STAFF_CONTRACT* contract)
{
    const PLAYER* player = person ? player_of(*person) : nullptr;
    if (!player) return 7;
    if (!contract) return 4;
    if (contract->get_type() == contract_trial) return 8;
    const int status = contract->get_squad_status();
    if (status >= 7) return 7;
    const int s = contract->playing_time_satisfaction;
    const int age = person->age;
    const int ambition = person->personal_87;
    const int loyalty = person->personal_89[0];
    const int reputation = player->current_reputation;
    switch (status) {
    case 0:
        // At 22 or over only satisfaction counts: 50 gives 2, 10 gives 3 and -30 gives 7. Younger
        // players get 5, 6 or 7, and ambition above 5 keeps a very unhappy one at 6.
        if (age >= 22) return s > 75 ? 1 : s >= 40 ? 2 : s >= 10 ? 3 : s >= -29 ? 4 : 7;
        return s > 0 ? 5 : s >= -29 ? 6 : ambition > 5 ? 6 : 7;
    case 1: return s > 45 ? 1 : s >= 26 ? 2 : 3;
    case 2:
        // Ambition lowers the reputation needed and loyalty raises it. With ambition 15 and
        // loyalty 5 the sum adds 375 - 50 = 325, so a world reputation of 6000 reaches 6325 and
        // passes; at ambition 10 it reaches 6200 and he stays at 2.
        if (s > 75 && ambition * 25 - loyalty * 10 + player->world_reputation > 6250 && age >= 24 && age <= 33) return 1;
        return s > 25 ? 2 : s >= 1 ? 3 : 4;
    case 3:
        if (s > 55 && age >= 24 && age <= 33) return 2;
        return s > 0 ? 3 : 4;
    case 4:
        // At 23 or younger even high satisfaction leaves him at 4. Above that age 66 or more gives
        // 3, or 2 from 34 on.
        if (s > 65 && age > 23) return age < 34 ? 3 : 2;
        if (s > -30) return 4;
        return age < 24 ? 5 : 7;
    case 5:
        // Up to 24 satisfaction is not looked at; ambition and current reputation alone choose
        // between 5 and 6.
        if (age <= 24) return ambition > 5 && reputation > 1250 ? 5 : 6;
        if (age > 34) return 4;
        return s > 75 ? 2 : s >= 1 ? 3 : s >= -29 ? 4 : 7;
    default:  // 6 Youngster
        if (age <= 23) return reputation > 1250 && ambition > 15 ? 5 : 6;
        return s > 75 ? 1 : s >= 31 ? 2 : s >= 1 ? 3 : s >= -49 ? 4 : 7;
    }
}

// Tells whether the person could take the job, from his records, age and present job. Jobs without
// a case here, 5, 7 and 12 among them, give 0.
int CONTRACT_MANAGER::can_do_job(int job, const STAFF& person)
{
    const bool coaching = non_player_of(person) != nullptr;
    const bool playing = player_of(person) != nullptr;
    const int age = person.age;
    const int ambition = person.personal_87;
    const int influence = influence_of(person);
    const int current = person.club_job;
    const bool coaching_now = coaching && (current == 5 || current == 6 || current == 8);
    switch (job) {
    // From 30 on he needs non-player data, an age above 36, or low ambition with influence. A
    // player of 33 with ambition 8 and influence 14 passes, but with ambition 12 and no non-player
    // data he must wait until 37. Someone with non-player data already in job 5, 6 or 8 passes at
    // any age.
    case 6: return (age >= 30 && (coaching || age > 36 || (ambition < 10 && influence >= 12))) || coaching_now;
    case 8:
        return (age >= 30 && (coaching || age > 36 || (influence >= 12 && ambition < 10)) && current != 5 && current != 10) ||
               coaching_now;
    // Jobs 9 and 10 are open only to those who hold them already; for 10 the national job counts
    // too.
    case 9: return coaching && current == 9;
    case 10: return coaching && (current == 10 || person.national_job == 10);
    case 11: return playing;
    case 13:
    case 15: return playing && (coaching || age > 34 || (age >= 30 && influence >= 12));
    default: return 0;
    }
}

// A job of 1 to 4 ties him only while his club can be found; the job number without a club counts
// as free.
int CONTRACT_MANAGER::is_free_of_board_job(const STAFF& person)
{
    const int job = person.club_job;
    return job >= 1 && job <= 4 && club_of(person.club) ? 0 : 1;
}

int CONTRACT_MANAGER::job_has_contract(int job) { return job == 0 || (job >= 6 && job <= 13) || job == 15; }

// Tells where the person stands as seen from the given club: 1 reserves, 2 first team, 3 with the
// other club of the pair while this one is the parent, 4 with this parent club, 0 none of these.
// His present club is tried first, then the club of his main contract, which differs while he is
// out on loan.
int CONTRACT_MANAGER::get_team_assignment(const STAFF& person, const CLUB& club)
{
    const int job = person.club_job;
    // Job 12 is a playing job but has no side of its own here.
    if (job == 12 || !is_playing_job(job)) return 0;
    CLUB* own = db().clubs.get(person.club);
    if (own && own->id == club.id && club_has_reserve_team(own)) return (person.flag_bits & 1) != 0 ? 2 : 1;
    int own_is_parent = 0;
    CLUB* affiliate = partner_of(own, &own_is_parent);
    if (affiliate) {
        if (own_is_parent && own->id == club.id) return 4;
        if (!own_is_parent && affiliate->id == club.id) return 3;
    }
    const STAFF_CONTRACT* main = get_contract(person);
    if (!main) return 0;
    const std::int32_t main_club = main->club;
    // The main contract matters only when it lies outside his present club and its partner;
    // otherwise the tests above have already settled the answer.
    if ((own && main_club == own->id) || (affiliate && main_club == affiliate->id)) return 0;
    const bool reserve = (main->type_flags & contract_reserve_registered) != 0;
    CLUB* contract_club = db().clubs.get(main_club);
    if (!contract_club) return 0;
    // While he plays elsewhere the contract's reserve flag stands in for the person's own flag
    // bits.
    if (main_club == club.id && club_has_reserve_team(contract_club)) return reserve ? 1 : 2;
    int contract_is_parent = 0;
    if (CLUB* pair = partner_of(contract_club, &contract_is_parent); pair && (pair->id == club.id || main_club == club.id))
        return reserve ? 3 : 4;
    return 0;
}

// Moves the person to the other side of his present assignment. It returns 1 when the move is made
// or there is nothing to switch, and 0 when there is no partner or the target has no room. A
// destination is named only for a move between the pair's clubs, and it is already set when the
// room test fails.
int CONTRACT_MANAGER::switch_team_assignment(STAFF& person, CLUB* club, CLUB** destination)
{
    if (!club) return 1;
    if (destination) *destination = nullptr;
    const int assignment = get_team_assignment(person, *club);
    if (assignment == 0) return 1;
    STAFF_CONTRACT* loan = get_loan_contract(person.id);
    STAFF_CONTRACT* main = get_contract(person.id);
    const bool loan_elsewhere = loan && loan->club != club->id;
    const TACTICS_SERVICES& tactics = service<TACTICS_SERVICES>();
    if (assignment == 1 || assignment == 2) {
        const bool to_first = assignment == 1;
        // For a player on loan elsewhere only the main contract's reserve flag changes; his own
        // flag bits and the team sheets are left alone.
        if (loan_elsewhere && main) {
            main->type_flags = static_cast<std::uint8_t>(to_first ? main->type_flags & ~contract_reserve_registered
                                                                  : main->type_flags | contract_reserve_registered);
        } else {
            // The numbers run crosswise: assignment 1 means reserves, while flag 1 means first
            // team, so moving up from assignment 1 passes flag 1.
            set_staff_flag_bits(&person, to_first ? 1 : 2);
            tactics.remove_team_sheet_player(*club, person, to_first ? 1 : 0);
        }
        return 1;
    }
    int is_parent = 0;
    CLUB* partner = partner_of(club, &is_parent);
    if (!partner) return 0;
    CLUB* source = assignment == 3 ? partner : club;
    CLUB* target = assignment == 3 ? club : partner;
    if (destination) *destination = target;
    const int job = person.club_job;
    // Room is tested before anything is removed, so a refusal leaves him in his old job and on his
    // old team sheets.
    if (!club_job_has_room(target, job, &person)) return 0;
    // Three cases follow: on loan at this club, on loan elsewhere, and not on loan. In each, the
    // removal and the addition must pass the same last two arguments.
    if (loan && loan->club == club->id) {
        remove_staff_from_club_job(source, &person, nullptr, 1, 1);
        tactics.remove_team_sheet_player(*source, person, 0);
        tactics.remove_team_sheet_player(*source, person, 1);
        add_staff_to_club_job(target, &person, job, nullptr, 1, 1);
    } else if (loan_elsewhere && main) {
        // Flipping the reserve flag is what turns assignment 3 into 4 or back for a loaned-out
        // player, as get_team_assignment reads it. The addition below uses job 11 in place of his
        // present job.
        main->type_flags = static_cast<std::uint8_t>(main->type_flags ^ contract_reserve_registered);
        remove_staff_from_club_job(source, &person, nullptr, 0, 1);
        add_staff_to_club_job(target, &person, 11, nullptr, 0, 1);
    } else {
        remove_staff_from_club_job(source, &person, nullptr, 1, 0);
        tactics.remove_team_sheet_player(*source, person, 0);
        tactics.remove_team_sheet_player(*source, person, 1);
        add_staff_to_club_job(target, &person, job, nullptr, 1, 0);
    }
    return 1;
}

// Moves him only from reserves or partner club to the given club's first side. A 0 can mean that
// no move was needed as well as that it failed.
int CONTRACT_MANAGER::switch_team_if_reserve(CLUB* club, STAFF& person)
{
    if (!club) return 0;
    const int assignment = get_team_assignment(person, *club);
    return assignment == 1 || assignment == 3 ? switch_team_assignment(person, club, nullptr) : 0;
}

int CONTRACT_MANAGER::switch_team_if_first_team(CLUB* club, STAFF& person)
{
    if (!club) return 0;
    const int assignment = get_team_assignment(person, *club);
    return assignment == 2 || assignment == 4 ? switch_team_assignment(person, club, nullptr) : 0;
}

// Gives 1 for the first team and 2 for the reserves when he is loaned outside the pair: 1 at once
// if the club has a partner, else by his main contract. In other cases his own flag bits come back
// without bits 0x04 and 0x08, so 0x0E gives 2.
int CONTRACT_MANAGER::get_squad_flag(const STAFF& person, const CLUB* club)
{
    if (!club) {
        REPORT_ERROR();
        return 1;
    }
    int is_parent = 0;
    const CLUB* partner = partner_of(club, &is_parent);
    const STAFF_CONTRACT* loan = get_loan_contract(person.id);
    if (loan && loan->club != club->id && (!partner || loan->club != partner->id)) {
        if (partner) return 1;
        const STAFF_CONTRACT* main = get_contract(person);
        return main && (main->type_flags & contract_reserve_registered) != 0 ? 2 : 1;
    }
    return person.flag_bits & ~0x0C;
}

int get_morale_value(const STAFF& person)
{
    const PLAYER* player = player_of(person);
    return player ? player->morale : 0;
}

void get_morale_description(const STAFF& person, char* text, int length)
{
    // A person without player data has morale 0 and so reads as "Very Low". Each limit belongs to
    // the band above it: 12 is "Good", 11 still "Ok".
    const int m = get_morale_value(person);
    const char* word = m < 4    ? "Very Low<%s - COMMENT - staff morale>"
                       : m < 8  ? "Low<%s - COMMENT - staff morale>"
                       : m < 12 ? "Ok<%s - COMMENT - staff morale>"
                       : m < 15 ? "Good<%s - COMMENT - staff morale>"
                       : m < 18 ? "Very Good<%s - COMMENT - staff morale>"
                                : "Superb<%s - COMMENT - staff morale>";
    format_message(text, length, word, "");
}

std::int8_t get_morale_comparison(const STAFF& person, const STAFF& other, char* text, int length)
{
    // The word tells only the size of the gap; the sign of the returned value tells who is ahead.
    // The bands are not symmetric: 15 against 8 gives 7 and "Better", while 8 against 15 gives -7
    // and "Marginal".
    const std::int8_t d = static_cast<std::int8_t>(get_morale_value(person) - get_morale_value(other));
    const char* word = d >= -3 && d <= 2                          ? "Same<%s - COMMENT - staff morale>"
                       : (d >= 3 && d <= 6) || (d >= -7 && d <= -4) ? "Marginal<%s - COMMENT - staff morale>"
                       : (d >= 7 && d <= 12) || (d >= -13 && d <= -8) ? "Better<%s - COMMENT - staff morale>"
                                                                      : "Superior<%s - COMMENT - staff morale>";
    format_message(text, length, word, "");
    return d;
}
