// A computer club's daily bids for the targets of its plan.
#include <algorithm>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

#include "base/random.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/human_managers.h"
#include "code/services/managers.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"

namespace {

// A staff place whose job the club has no room for.
bool staff_job_filled(const CLUB& club, int kind)
{
    // By index through the record itself: the club's link arrays are packed, and a range, a reference or a
    // pointer to a member would read their misaligned places as plain ints.
    const auto all_filled = [](std::size_t places, const auto& link_at) {
        // A link below zero marks an empty place, so one such place means there is still room and
        // the job is not filled.
        for (std::size_t at = 0; at < places; ++at)
            if (link_at(at) < 0) return false;
        return true;
    };
    // Kinds 6 and 7 share the single assistant manager place. A kind without a case, such as 11
    // for players, is never reported as filled here.
    switch (kind) {
    case 6:
    case 7: return std::int32_t{club.assistant_manager} >= 0;
    case 8: return all_filled(sizeof club.coaches / sizeof club.coaches[0], [&club](std::size_t at) { return std::int32_t{club.coaches[at]}; });
    case 9: return all_filled(sizeof club.scouts / sizeof club.scouts[0], [&club](std::size_t at) { return std::int32_t{club.scouts[at]}; });
    case 10: return all_filled(sizeof club.physios / sizeof club.physios[0], [&club](std::size_t at) { return std::int32_t{club.physios[at]}; });
    default: return false;
    }
}

bool active_human(const CLUB& club) { return service<MANAGER_SERVICES>().is_human_managed_club(club, 0, 1, nullptr, 0); }

// Months from this month to the month and year.
int months_ahead(const DATE& today, int month, int year) { return (year - today.year) * 12 + month - today.get_month(); }

}  // namespace

// Walks one club's plan and turns waiting targets into loan or transfer offers. Read-only tests
// come first, then each place passes its own filters and a random draw weighted by need. A bid
// that is made has its offer index written back to the place, which keeps later runs from bidding
// again for that target.
void SHORTLIST_MANAGER::make_daily_bids(std::int32_t club_id)
{
    DATABASE_TABLES& t = database_tables();
    CLUB* club = t.clubs.get(club_id);
    TRANSFER_MANAGER* market = get_transfer_manager();
    if (!club || !market || is_national_team(club)) return;
    if (club_id < 0 || static_cast<std::size_t>(club_id) >= plans_.size()) return;
    CLUB_PLAN& plan = plans_[static_cast<std::size_t>(club_id)];
    // Every test before the loop only reads, so the cheapest go first: a plan that is not live or not assessed
    // for 100 days bids for nobody.
    if (plan.state != 1 || plan.days_since_assessment >= 100) return;
    // Bids go only to targets without an offer. Their records and contracts are asked for ahead, so that their
    // reads in the loop below overlap.
    std::int32_t waiting[plan_places];
    std::size_t waiting_count = 0;
    for (const SHORTLIST_ENTRY& place : plan.places) {
        const std::int32_t target = place.target, offer = place.offer;
        // The bound on waiting_count keeps the write inside the fixed array even if the plan held
        // more places than it.
        if (target >= 0 && offer == -1 && waiting_count < std::size(waiting)) waiting[waiting_count++] = target;
    }
    if (waiting_count == 0) return;
    for (std::size_t at = 0; at < waiting_count; ++at)
        if (const STAFF* target = t.staff.get(waiting[at])) __builtin_prefetch(target);
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    contracts.ask_contracts_ahead(waiting, waiting_count);
    // Most places' target is the player who holds the place, under his main contract here: the loop below passes
    // him by at its first test. When that is so for every waiting target the loop bids for nobody, and nothing
    // before it writes, so the club's own tests and counts are not asked either.
    const auto passed_by = [&](std::int32_t target_id) {
        const STAFF* target = t.staff.get(target_id);
        // A target without a record counts as passed by because the loop skips him too. One
        // without a contract does not, so a single free target is enough to run the loop.
        if (!target) return true;
        const STAFF_CONTRACT* own = contracts.get_contract(*target);
        return own && own->club == club_id;
    };
    // This shortcut holds only while passed_by agrees with the loop's early tests. Work added to
    // the loop ahead of those tests would be lost on days when this returns.
    if (std::all_of(waiting, waiting + waiting_count, passed_by)) return;
    if (active_human(*club)) return;
    if (service<MANAGER_SERVICES>().is_human_managed_club(*club, 1, 1, nullptr, 0)) {
        const STAFF* manager = t.staff.get(club->manager);
        const HUMAN_MANAGER_SERVICES& humans = service<HUMAN_MANAGER_SERVICES>();
        // A club that matches this second query but not active_human still bids, unless its
        // manager is on holiday with setting 4 equal to 1.
        if (manager && humans.is_on_holiday(*manager) && humans.get_holiday_setting(4, *manager) == 1) return;
    }
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    if (!finance.has_club_finance(*club)) return;

    const std::vector<STAFF_RUNTIME_RECORD>& runtime = game_state().staff_runtime;
    // Open player bids count as if the players had already come. With 46 in the squad and 3 bids
    // open the count is 49, so one more bid reaches 50 and later player places are skipped, while
    // staff places go on.
    int squad = std::min(255, count_open_bids(club_id, 11) + count_club_squad_players(club, 0, 0));
    const int reputation = club->reputation;
    // The loop goes by index and rereads the size on each pass, because remove_player and the
    // offer calls in the body can change the list.
    for (std::size_t p = 0; p < plan.places.size(); ++p) {
        const SHORTLIST_ENTRY& place = plan.places[p];
        const bool player_place = place.kind == 11;
        const std::int32_t target_id = place.target;
        if ((player_place && squad >= 50) || target_id < 0 || place.offer != -1) continue;
        STAFF* target = t.staff.get(target_id);
        if (!target) continue;
        const STAFF_CONTRACT* own = contracts.get_contract(*target);
        if (own && own->club == club_id) continue;
        if (!player_place && staff_job_filled(*club, place.kind)) continue;
        // An id beyond the end of the runtime table reads as no flags, which also guards the
        // index.
        const std::uint8_t runtime_flags =
            static_cast<std::size_t>(target_id) < runtime.size() ? runtime[static_cast<std::size_t>(target_id)].flags : 0;
        // Either of these two bits stops a bid for a player place; staff places ignore them. The
        // low four bits of the same byte serve as a counter further down.
        if (player_place && (runtime_flags & 0x30)) continue;
        if (market->is_transfer_arranged(target_id, nullptr) || (market->get_staff_info(target_id).flags & staff_accepted_contract_offer) ||
            (target->national_side >= 0 && target->national_job == 5))
            continue;
        const std::int32_t need = place.need;
        // Each path through this branch ends in continue, so the code after it handles permanent
        // moves only.
        if (is_loan_place(place)) {
            // The test on FRANCE itself matters: were it negative, a club with a negative nation
            // would otherwise match it.
            if (FRANCE >= 0 && club->nation == FRANCE && club->professional_status == 3) continue;
            // A player already playing here on loan is not asked for again.
            if (target->club == club_id) continue;
            if (!market->check_loan(*club, *target, nullptr)) continue;
            const CLUB* lender = own ? t.clubs.get(own->club) : nullptr;
            // A lender under an active human is asked only for players he has listed for loan. A
            // missing lender passes here, and offer_loan_for_target then refuses the loan.
            if (lender && active_human(*lender) && !(own->listing_flags & contract_listed_for_loan)) continue;
            if (market->find_offer_from_club(target_id, club_id, 0) || market->get_part_exchange_offers(target_id, nullptr) > 0) continue;
            // The place is skipped only when need loses both draws, so a win in either is enough.
            // At reputation 6000 the opposing draws are given 600 and 12000. The second pair is
            // drawn only after the first is lost.
            if (random_number(need) <= random_number(reputation / 10) && random_number(need) <= random_number(2 * reputation)) continue;
            const std::int32_t loan = offer_loan_for_target(target_id, club_id);
            if (loan < 0) {
                remove_player(target_id, club_id, 1, player_place ? 0 : 1);
                continue;
            }
            // The loan call can itself remove entries, so the index is written only if this place
            // still holds the same target.
            if (p < plan.places.size() && plan.places[p].target == target_id) edit_places(plan)[p].offer = loan;
            ++squad;
            continue;
        }
        if (player_place && place.position < 0) continue;
        std::int16_t reason = 0;
        // A refusal with reason 9 is let through; any other refusal ends the matter for today.
        if (!market->can_approach_player(target, club, &reason, 0) && reason != 9) continue;
        if (market->find_offer_from_club(target_id, club_id, 0) || market->get_part_exchange_offers(target_id, nullptr) > 0) continue;
        double urgency = need;
        // A rival bid doubles the need, with a floor of 20000: a need of 3000 becomes 20000, one
        // of 15000 becomes 30000.
        if (place.flags & place_rival_bid) urgency = std::max(2.0 * need, 20000.0);
        if (club->division >= 0 && service<COMPETITION_SERVICES>().comp_exists(club->division)) {
            // Above 4750 a squad under 25 triples the urgency and one of 25 to 34 doubles it.
            // Other clubs get only the doubling under 25.
            if (reputation > 4750) urgency *= squad < 25 ? 3 : squad < 35 ? 2 : 1;
            else if (squad < 25) urgency *= 2;
        }
        // A trial contract does not make its club a seller, so the seller may be null from here
        // on.
        const std::int32_t seller_id = own && own->get_type() != contract_trial ? std::int32_t{own->club} : -1;
        CLUB* seller = t.clubs.get(seller_id);
        if (player_place && std::int32_t{place.holder} >= 0) {
            STAFF* holder = t.staff.get(place.holder);
            // The rules are asked for a date seven days ahead. If they would refuse then, for a
            // reason other than 9, today's urgency rises by at least 10000.
            if (!market->check_signing_rules(*club, game_state().today.add_days(7), target, seller, 1, &reason) && reason != 9)
                urgency += std::max<double>(need, 10000);
            INJURY_DAYS injury;
            // The days out are squared, so long injuries weigh far more: 20 days at reputation
            // 6000 add 400 * 12 = 4800. The division is in whole numbers, so a reputation below
            // 500 adds nothing.
            if (holder && service<PLAYER_FITNESS_SERVICES>().get_current_injury(*holder, injury))
                urgency += static_cast<double>(injury.to_full_training) * injury.to_full_training * (reputation / 500);
            const PLAYER* holder_record = holder ? t.players.get(holder->player) : nullptr;
            // This scales all the urgency gathered so far, so its place in the order matters. A
            // holder's morale of 15 doubles it, and 30 adds half again.
            if (holder_record) urgency += (1.5 - holder_record->morale / 30.0) * urgency;
            if (holder && market->is_involved_in_transfer(holder->id)) urgency += std::max(1.5 * need, 10000.0);
        }
        if (player_place && seller && (active_human(*seller) || target->club == club_id)) {
            STAFF_CONTRACT desired;
            const double worth = desired.set_to_desired_contract(*target, club, -1, place_status(place), place.kind, nullptr, nullptr);
            // The wage compared here is filled in by set_to_desired_contract just above, so that
            // call must come first.
            if (worth == 0 || 1.3 * static_cast<double>(finance.get_transfer_budget(*club, target, place_status(place))) < desired.wage) continue;
        }
        // Urgency is capped before the cast because a double beyond the 32-bit range has no
        // defined conversion. The bid goes ahead only when its draw beats the other, which at
        // reputation 6000 is given 13000.
        if (random_number(static_cast<std::int32_t>(std::min(urgency, 2147483647.0))) <= random_number(2 * reputation + 1000)) continue;

        // The rival mark is used up once the draw is won, even if the offer then fails. A lost
        // draw leaves it for another day.
        edit_places(plan)[p].flags = static_cast<std::uint8_t>(place.flags & ~place_rival_bid);
        // A copy is taken because the calls below can change the list that place refers to.
        const SHORTLIST_ENTRY bid_place = place;
        TRANSFER_OFFER offer;
        std::unique_ptr<STAFF_CONTRACT> contract;
        if (!offer.build(target, club, &bid_place, bid_place.budget, 0, &contract)) {
            remove_player(target_id, club_id, 1, player_place ? 0 : 1);
            continue;
        }
        market->add_transfer_offer(offer, nullptr);
        // A negative index means the offer was not stored. The contract offer below needs both the
        // index and the transfer id, so it cannot come earlier.
        if (offer.index < 0) continue;
        const CONTRACT_OFFER_CALLS& offers = service<CONTRACT_OFFER_CALLS>();
        if (contract) offers.add_contract_offer(*contract, offer.index, offer.transfer_id, bid_place.kind, 0, 1, 0);
        // His club, when it still wants him and has no offer of its own open to him, offers him a new contract.
        const STAFF_CONTRACT* kept = seller ? contracts.get_contract_with_club(*target, *seller) : nullptr;
        if (seller && !active_human(*seller) && !offers.find_contract_offer(target_id, seller_id, nullptr, nullptr) && kept &&
            kept->get_squad_status() >= 1 && kept->get_squad_status() <= 5 && find_entry(seller_id, target_id, 0, 0)) {
            const int counter = static_cast<std::size_t>(target_id) < runtime.size() ? runtime[static_cast<std::size_t>(target_id)].flags & 0x0F : 0;
            // Each count adds a tenth up to a cap set by squad status. A counter of 3 gives 1.3 at
            // status 2, but 1.2 at status 4.
            const double factor = std::min(1 + 0.1 * counter, kept->get_squad_status() <= 2 ? 1.4 : 1.2);
            offers.offer_ai_contract(*target, nullptr, nullptr, -1, factor, 2);
        }
        // The place may have moved while the offer was stored (a target dropped elsewhere): find it again.
        if (p < plan.places.size() && plan.places[p].target == target_id) edit_places(plan)[p].offer = offer.index;
        // Counting the bid at once lets later places in this run see the new squad size, both for
        // the limit of 50 and for the urgency factors.
        if (player_place) ++squad;
    }
}

// Works in two stages for a caller stepping through clubs: the plan record of the later club is
// fetched, while the record of the nearer one is read to fetch its places. The fetches are hints
// and change no data.
void SHORTLIST_MANAGER::ask_plans_ahead(std::int32_t next, std::int32_t after) const
{
    if (after >= 0 && static_cast<std::size_t>(after) < plans_.size()) __builtin_prefetch(&plans_[static_cast<std::size_t>(after)]);
    if (next < 0 || static_cast<std::size_t>(next) >= plans_.size()) return;
    const CLUB_PLAN& plan = plans_[static_cast<std::size_t>(next)];
    // Leaving on an empty list also keeps places[0] below valid.
    if (plan.state == 0 || plan.places.empty()) return;
    const char* first = reinterpret_cast<const char*>(&plan.places[0]);
    const std::size_t bytes = plan.places.size() * sizeof(SHORTLIST_ENTRY);
    for (std::size_t at = 0; at < bytes; at += 64) __builtin_prefetch(first + at);
    // The list need not start on a 64-byte boundary, so the steps can miss its last line. With 100
    // bytes starting 60 into a line, the steps touch two lines and the final byte lies in a third.
    __builtin_prefetch(first + bytes - 1);
}

// Works out the loan's end date, checks it against the window, recall rules, contract and season,
// and returns what add_loan_offer gives. A return of -1 means no offer, upon which make_daily_bids
// drops the target.
std::int32_t SHORTLIST_MANAGER::offer_loan_for_target(std::int32_t person_id, std::int32_t club_id)
{
    DATABASE_TABLES& t = database_tables();
    TRANSFER_MANAGER* market = get_transfer_manager();
    STAFF* person = t.staff.get(person_id);
    CLUB* club = t.clubs.get(club_id);
    if (!market || !person || !club) return -1;
    const SHORTLIST_ENTRY* place = find_entry(club_id, person_id, 0, 0);
    const STAFF_CONTRACT* own = service<CONTRACT_MANAGER_SERVICES>().get_contract(*person);
    const CLUB* lender = own ? t.clubs.get(own->club) : nullptr;
    if (!own || !lender) {
        // With no contract or no lending club there is nobody to borrow from, so the target leaves
        // the plan. The place pointer must not be used after this call.
        if (place) remove_player(person_id, club_id, 1, 0);
        return -1;
    }
    const int status = place ? place_status(*place) : 4;
    if (rate_player_for_club(*person, *club, 0, 1, status, nullptr) < 3.5) return -1;

    const DATE today = game_state().today;
    int earliest_month = 0, earliest_year = 0, latest_month = 0, latest_year = 0;
    market->get_move_window(*club, person, &earliest_month, &earliest_year, &latest_month, &latest_year);
    const int longest = months_ahead(today, latest_month, latest_year);
    // At least one month is required, so a window already open this month counts as 1, not 0.
    const int shortest = std::max(months_ahead(today, earliest_month, earliest_year), 1);
    if (shortest > longest) return -1;
    const std::int32_t nation = club->nation;
    // Months count from 0, as the remainder by 12 below shows, so Norwegian clubs borrow only from
    // April to October.
    if (nation >= 0 && nation == NORWAY && (today.get_month() < 3 || today.get_month() > 9)) return -1;
    const bool would_buy = rate_player_for_club(*person, *club, 0, 0, 1, nullptr) >= 2.75;
    const bool whole_spell = nation >= 0 && (nation == SPAIN || nation == PORTUGAL || nation == ITALY);
    // A club that rates him at 2.75 or more in this second rating borrows for the shortest spell,
    // except in the three nations above. In November, month 10, a spell of 2 gives 12, which
    // becomes month 0 of the next year.
    const int months = today.get_month() + (would_buy && !whole_spell ? shortest : longest);
    // Capping the day at 28 gives a date that exists in every month, so a loan agreed on the 31st
    // ends on the 28th.
    const DATE end = DATE::DATE_from_dmy(static_cast<std::int16_t>(std::min<int>(today.get_day_of_month(), 28)),
                                         static_cast<std::int8_t>(months % 12), static_cast<std::uint16_t>(today.year + months / 12));

    if (!market->check_recall(*club, *person, nullptr, &end, 1)) return -1;
    const DATE contract_end = own->end_date;
    if (contract_end.is_before(end)) return -1;
    // His contract must run to four weeks before the end of the borrower's season; between two seasons the
    // season meant is the coming one.
    DATE season_end;
    if (service<LEAGUE_SERVICES>().get_club_season_end(*club, &season_end)) {
        if (season_end.is_before(today)) {
            const int year = season_end.year + 1;
            // The day of the year counts from 0, so 364 is the last day of an ordinary year. A
            // stored day of 365 would not exist in one and is brought back to 364.
            season_end = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(std::min<int>(season_end.day, is_leap_year(year) ? 365 : 364)),
                                                     static_cast<std::uint16_t>(year));
        }
        if (contract_end.is_before(season_end.add_days(-28))) return -1;
    }
    if (end.is_before(today.add_days(21))) return -1;

    // The two limits differ: the borrower must lead by more than 2500 for 100, while a lender
    // ahead by exactly 1500 already gives 0. A borrower at 7000 and a lender at 4000 give 100; at
    // 5000 and 4000 they give 50.
    const std::int8_t standing = club->reputation - lender->reputation > 2500 ? 100 : lender->reputation - club->reputation >= 1500 ? 0 : 50;
    return market->add_loan_offer(person, club, end, standing, 1, 1);
}
