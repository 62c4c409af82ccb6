// What troubles a player at his club: grievances and upset events, whether they unsettle him, how his
// manager and chairman take them, and when a player who asked to leave thinks better of it.
#include <algorithm>
#include <cstdint>

#include "base/random.h"
#include "base/report.h"
#include "code/contract/contract_context.h"
#include "code/database/jobs.h"
#include "code/database/preferences.h"
#include "code/database/records/database_tables.h"
#include "code/database/squad_checks.h"
#include "code/services/contracts.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

using namespace contract_detail;

namespace {

// Each entry is one group of grievance bits that is_unsettled counts as a single trouble, however
// many of its bits are set. The bits 0x200 and 0x2000 are also in group_seven, so either of them
// alone already counts as two.
constexpr std::uint32_t group_bits[6] = {0x20000, 0x40000, 0x1000002, 0x200600, 0x2840, 0x14};
constexpr std::uint32_t group_seven = 0x4582208;
constexpr std::uint32_t manager_grievances = 0x16288;
constexpr std::uint32_t chairman_grievances = 0x20001;
// The top three bits, the sign bit among them, mark grievances that can carry a link to another
// person. This is why the masks are worked on as unsigned numbers and cast back only for storage.
constexpr std::uint32_t linked_grievances = 0xE0000000;
constexpr std::uint32_t upset_club_valuation = 0x8;
constexpr std::uint32_t withdrawn_with_request[7] = {0x10, 0x1, 0x4, 0x8, 0x100, 0x80, 0x10000};

struct TRAITS {
    int ambition, loyalty, pressure, professionalism, temperament;
};

TRAITS traits_of(const STAFF& person)
{
    return {person.personal_87, person.personal_89[0], person.personal_89[1], person.personal_89[2],
            person.personal_89[4]};
}

bool is_playing_job(int job) { return job == 11 || job == 13 || job == 15; }

bool is_manager_or_assistant(const STAFF& person, const CLUB* club)
{
    return club && (club->manager == person.id || club->assistant_manager == person.id);
}

// Whether a player who is unsettled now would ask to leave; `least_contentment` is the lowest contentment
// that still lets him ask (0 for grievances, 1 for upset events).
bool would_ask_to_leave(const STAFF_CONTRACT& contract, const STAFF& person, const CLUB* club, int least_contentment)
{
    if (is_manager_or_assistant(person, club)) return false;
    // Contentment below the limit bars a request, so the last test of is_unsettled, which needs a
    // strongly negative contentment, does not lead to one from here.
    if (contract.contentment < least_contentment || contract.leaving_agreed != 0 || !contract.is_unsettled()) return false;
    if (service<TRANSFER_SERVICES>().is_transfer_arranged(person)) return false;
    if ((contract.listing_flags & (contract_listed | contract_transfer_requested)) != 0) return false;
    if (service<TRANSFER_CONTRACT_CALLS>().is_free_transfer_staff(person)) return false;
    const PLAYER* player = player_of(person);
    // At 20 or younger he asks only with a player record and a current reputation above 4250; from
    // 21 on reputation plays no part.
    if (person.age <= 20 && (!player || player->current_reputation <= 4250)) return false;
    return true;
}

void request_transfer(STAFF_CONTRACT& contract, const STAFF&) { service<CONTRACT_REQUEST_CALLS>().request_transfer(contract); }

}  // namespace

bool STAFF_CONTRACT::is_unsettled() const
{
    const STAFF* who = db().staff.get(person);
    if (!who) return false;
    const std::uint32_t g = static_cast<std::uint32_t>(std::int32_t{grievances});
    // Without a grievance nobody is unsettled, whatever his contentment or upset flags, so upset
    // events only add weight to grievances already held.
    if (g == 0 || is_manager_or_assistant(*who, club_of(club))) return false;
    const TRAITS t = traits_of(*who);
    const int feeling = contentment;
    // The score s measures how much he puts up with: the lower it is, the more of the tests below
    // he meets. With id 10, loyalty 8, pressure 5 and professionalism 12 it starts at 3 + 25 = 28.
    // Contentment 60 adds 5 and reputation 6000 takes 3, leaving 30. Grievance 0x200 makes two
    // troubles, which with temperament 10 take 3 and, for the low pressure, 2 more. The resulting
    // 25 is not under 18, so he stays settled.
    std::int8_t s = static_cast<std::int8_t>(who->id % 7 + t.loyalty + t.pressure + t.professionalism);
    const auto add = [&s](int n) { s = static_cast<std::int8_t>(s + n); };
    if (t.pressure == 1) add(-2);
    if (t.loyalty == 1) add(-3);
    else if (t.loyalty < 6) add(-1);
    if (t.professionalism == 1) add(-3);
    else if (t.professionalism < 6) add(-1);
    if (t.temperament == 1) add(-2);
    if (feeling > 75) add(10);
    else if (feeling > 50) add(5);
    else if (feeling > 0) add(2);
    if (const PLAYER* player = player_of(*who)) {
        if (player->current_reputation > 7250) add(-5);
        else if (player->current_reputation > 5750) add(-3);
    }
    const std::uint32_t upsets = static_cast<std::uint32_t>(std::int32_t{upset_flags});
    int troubles = 0;
    for (const std::uint32_t bits : group_bits) troubles += (g & bits) != 0;
    if ((g & group_seven) != 0 || (upsets & upset_club_valuation) != 0) ++troubles;
    // A single trouble costs nothing here. From two on, each weak trait takes off the number of
    // troubles again, and a loyalty of 1 takes it twice: three troubles with all four traits weak
    // and loyalty 1 cost 3 + 3 + 3 + 3 + 6 = 18.
    if (troubles > 1) {
        add(-3);
        if (t.professionalism < 6) add(-troubles);
        if (t.temperament < 6) add(-troubles);
        if (t.pressure < 6) add(-troubles);
        if (t.loyalty == 1) add(-2 * troubles);
        else if (t.loyalty < 6) add(-troubles);
    }
    // For a listed player with loyalty under 15, any grievance at all is enough and the score is
    // not asked.
    if (t.loyalty < 15 && (listing_flags & contract_listed) != 0) return true;
    if ((g & 0x1000002) != 0 && t.loyalty < 10 && s < 25) return true;
    if ((g & 0x20020) != 0 && s < 25) return true;
    if ((g & 0x200) != 0 && s < 18) return true;
    if ((g & 0x4) != 0 && t.ambition > 15 && t.professionalism < 10) return true;
    if ((g & 0x2808) != 0 && t.loyalty < 10 && t.pressure < 6 && s < 30) return true;
    if (((g & 0x82200) != 0 || (upsets & upset_club_valuation) != 0) && t.professionalism < 10 && s < 20) return true;
    // These three bits unsettle him outright, whatever his traits and score.
    if ((g & (0x1 | 0x10 | 0x100)) != 0) return true;
    // Loyalty moves the breaking point down: with loyalty 10, contentment must be below -80.
    return feeling < -70 - t.loyalty;
}

// Only jobs 11, 13 and 15 can gain grievances; for others the call changes nothing. The bits are
// stored before would_ask_to_leave runs, because is_unsettled reads them from the contract.
void STAFF_CONTRACT::add_grievances(std::uint32_t bits, const STAFF* other)
{
    STAFF* who = db().staff.get(person);
    if (!who || !is_playing_job(who->club_job)) return;
    grievances = static_cast<std::int32_t>(static_cast<std::uint32_t>(std::int32_t{grievances}) | bits);
    CLUB* at = db().clubs.get(club);
    if (would_ask_to_leave(*this, *who, at, 0)) request_transfer(*this, *who);
    if (at && (bits & manager_grievances) != 0) {
        const MANAGER_SERVICES& humans = service<MANAGER_SERVICES>();
        STAFF* manager = db().staff.get(at->manager);
        // In this branch no dislike is recorded; the manager may instead lose a point of loyalty,
        // which never drops below 1 here.
        if (humans.is_human_managed_club(*at, 0, 1, nullptr, 0)) {
            if (manager && random_number(5) == 0)
                manager->personal_89[0] = static_cast<std::int8_t>(std::max(1, manager->personal_89[0] - 1));
        } else if (!humans.is_human_managed_club(*at, 1, 1, nullptr, 0) && manager) {
            if (const NON_PLAYER* view = non_player_of(*manager)) {
                // A draw on the manager's temperament can settle the dislike at once. Otherwise a
                // draw on his discipline must beat one whose range grows with the player's
                // contentment: 75 gives 15, -75 gives 5, so a discontented player is disliked more
                // easily.
                if (random_number(manager->personal_89[4]) == 0) {
                    add_disliked_staff(manager, who, 1);
                } else {
                    const int discipline = random_number(view->discipline);
                    if (discipline > random_number(contentment / 15 + 10)) add_disliked_staff(manager, who, 1);
                }
            }
        }
    }
    if (at && (bits & chairman_grievances) != 0) {
        const STAFF* chairman = db().staff.get(at->chairman);
        const NON_PLAYER* view = chairman ? non_player_of(*chairman) : nullptr;
        if (view && view->hidden_21[1] > random_number(30)) add_disliked_staff(chairman, who, 1);
    }
    // Without another person the grievance bits still stand, but no link is recorded.
    if (other && (bits & linked_grievances) != 0)
        set_staff_linked_person(who, other, static_cast<std::int32_t>(bits & linked_grievances));
}

void STAFF_CONTRACT::remove_grievances(std::uint32_t bits)
{
    // The old mask is saved because the withdrawal news needs the grievances he had, while the
    // review itself must see the reduced mask.
    const std::uint32_t old = static_cast<std::uint32_t>(std::int32_t{grievances});
    grievances = static_cast<std::int32_t>(old & ~bits);
    review_transfer_request(old);
    if (const STAFF* who = db().staff.get(person)) clear_staff_linked_person_slot(who, static_cast<std::int32_t>(bits));
}

void STAFF_CONTRACT::clear_grievances(int review)
{
    const std::uint32_t old = static_cast<std::uint32_t>(std::int32_t{grievances});
    grievances = 0;
    // The links go even when no review is asked for. With the mask at 0, is_unsettled answers
    // false, so a review then depends only on its other conditions.
    if (const STAFF* who = db().staff.get(person)) clear_staff_linked_person_slots(who);
    if (review != 0) review_transfer_request(old);
}

void STAFF_CONTRACT::review_transfer_request(std::uint32_t old_grievances)
{
    // Only a standing request is reviewed: asked before the look-ups, which change nothing.
    if ((listing_flags & contract_transfer_requested) == 0 || leaving_agreed != 0) return;
    const STAFF* who = db().staff.get(person);
    if (!who || !player_of(*who)) return;
    // Only his main contract can lead to a withdrawal: it must be with this same club and not a
    // trial.
    const STAFF_CONTRACT* main = service<CONTRACT_MANAGER_SERVICES>().get_contract(*who);
    if (!main || main->club != club || main->get_type() == contract_trial) return;
    if (is_unsettled() || get_squad_status() == 7) return;
    if (service<TRANSFER_CONTRACT_CALLS>().has_accepted_contract_offer(*who)) return;
    service<CONTRACT_REQUEST_CALLS>().add_request_withdrawn_news(*this, old_grievances);
    listing_flags = static_cast<std::uint8_t>(listing_flags & ~contract_transfer_requested);
    // Contentment restarts from professionalism plus loyalty plus 5, so 12 and 10 give 27,
    // replacing whatever it was before.
    contentment = static_cast<std::int8_t>(who->personal_89[2] + who->personal_89[0] + 5);
    missed_match_run = 0;
    if (playing_time_satisfaction < 15) playing_time_satisfaction = 15;
    // The mask is read again for each bit because the loop changes it. Grievances outside this
    // list survive the withdrawal.
    for (const std::uint32_t bit : withdrawn_with_request) {
        const std::uint32_t g = static_cast<std::uint32_t>(std::int32_t{grievances});
        if ((g & bit) == 0) continue;
        grievances = static_cast<std::int32_t>(g & ~bit);
        clear_staff_linked_person_slot(who, static_cast<std::int32_t>(bit));
    }
}

void STAFF_CONTRACT::add_upset_flags(std::uint32_t bits)
{
    // A mask above 4096 is reported, yet its bits are still stored below.
    if (bits > 4096) REPORT_ERROR();
    upset_flags = static_cast<std::int32_t>(static_cast<std::uint32_t>(std::int32_t{upset_flags}) | bits);
    const STAFF* who = db().staff.get(person);
    if (!who) return;
    const int job = who->club_job;
    // The flags are already set at this point; these jobs merely skip the transfer request. Jobs
    // 13 and 15 can still ask through add_grievances.
    if (job == 12 || job == 13 || job == 15) return;
    if (would_ask_to_leave(*this, *who, club_of(club), 1)) request_transfer(*this, *who);
}

void STAFF_CONTRACT::clear_upset_flags(std::uint32_t bits)
{
    // Unlike remove_grievances, this does not review a standing transfer request.
    upset_flags = static_cast<std::int32_t>(static_cast<std::uint32_t>(std::int32_t{upset_flags}) & ~bits);
}

std::uint32_t STAFF_CONTRACT::get_upset_flags() const { return static_cast<std::uint32_t>(std::int32_t{upset_flags}); }
