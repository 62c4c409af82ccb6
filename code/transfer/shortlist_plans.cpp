// What the computer clubs' plans answer and how the market changes them: the squad status a club gives a
// person and its price limits, the clubs that want a player, taking a player off the plans when he moves,
// retires or is listed, the open bids of a club, and the selling club's stance on an amount.
#include <algorithm>
#include <cstdio>
#include <type_traits>
#include <utility>

#include "base/random.h"
#include "base/report.h"
#include "base/langlib.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/names/nationality.h"
#include "code/database/people_order.h"
#include "code/database/preferences.h"
#include "code/database/records/database_tables.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/human_managers.h"
#include "code/services/managers.h"
#include "code/services/news_decisions.h"
#include "code/services/scouting.h"
#include "code/services/service_slot.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"

namespace {

// These numbers are also positions in the text table of get_squad_status_description, where 5 is
// the hot prospect, 6 the decent young player and 7 the one not needed, so constants and table
// must change together.
constexpr int status_prospect = 5;
constexpr int status_youngster = 6;
constexpr int status_not_needed = 7;

bool human_club(const CLUB& club, int include_inactive)
{
    return service<MANAGER_SERVICES>().is_human_managed_club(club, include_inactive, 1, nullptr, 0);
}

const STAFF_CONTRACT* main_contract(const STAFF& person) { return service<CONTRACT_MANAGER_SERVICES>().get_contract(person); }

const STAFF_CONTRACT* contract_with(const STAFF& person, const CLUB& club)
{
    return service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(person, club);
}

// Kind 11 marks a place for a player; every other kind counts as a staff place.
bool is_staff_place(const SHORTLIST_ENTRY& place) { return place.kind != 11; }

// The place filter of remove_player: 0 player places, 1 staff places, anything else both.
bool passes_filter(const SHORTLIST_ENTRY& place, int filter)
{
    if (filter == 0) return !is_staff_place(place);
    if (filter == 1) return is_staff_place(place);
    return true;
}

// The low four bits of the flags hold a counter and the high four bits hold other data. Adding 15
// and keeping four bits subtracts one without touching the rest: 0x23 becomes 0x22. The caller
// first checks that the index holds the pair, so that there is something to take off.
void lower_shortlist_counter(std::int32_t person)
{
    std::vector<STAFF_RUNTIME_RECORD>& runtime = game_state().staff_runtime;
    if (!has_id(runtime, person)) return;
    STAFF_RUNTIME_RECORD& record = at_id(runtime, person);
    const std::uint8_t flags = record.flags;
    record.flags = static_cast<std::uint8_t>((flags & 0xF0) | ((flags + 15) & 0x0F));
}

DATE today() { return game_state().today; }

STAFF_CONTRACT* editable_contract(const STAFF& person, const CLUB& club)
{
    return service<CONTRACT_VALUE_SERVICES>().edit_contract_with_club(person, club);
}

// The person's main contract's club as the contracts can change it.
STAFF_CONTRACT* editable_main_contract(const STAFF& person)
{
    // The plain lookup yields a read-only contract, so its club is used to fetch the same person's
    // contract again through the editing service. The result is null when there is no main
    // contract or its club isn't in the table.
    const STAFF_CONTRACT* contract = main_contract(person);
    const CLUB* club = contract ? database_tables().clubs.get(contract->club) : nullptr;
    return club ? editable_contract(person, *club) : nullptr;
}

}  // namespace

void get_squad_status_description(int status, char* text, int size)
{
    // A missing buffer, or one under 30 bytes, is reported and left unwritten.
    if (!text || size < 30) return REPORT_ERROR();
    static constexpr const char* texts[] = {
        "Uncertain",
        "This player is indispensable to the club",
        "This player is an important first team player",
        "This player is used in a squad rotation system",
        "This player is a backup for the first team",
        "This player is a hot prospect for the future",
        "This player is a decent young player",
        "This player is not needed by the club",
        "This player is on trial",
    };
    // A status outside 0 to 8 falls back to the first text, so -1 and 9 both read "Uncertain".
    const char* chosen = status >= 0 && status <= 8 ? texts[status] : texts[0];
    format_message(text, static_cast<std::size_t>(size), chosen);
}

// Searches with the read-only find_entry, turns the pointer it found into a position, and takes
// the same position from edit_places, so that a caller who writes to the place also resets the
// plan's summary day. The club needs no check of its own, since find_entry returns null for one
// out of range.
SHORTLIST_ENTRY* SHORTLIST_MANAGER::edit_entry(std::int32_t club, std::int32_t person, int staff, int match_holder)
{
    const SHORTLIST_ENTRY* place = find_entry(club, person, staff, match_holder);
    if (!place) return nullptr;
    const PLAN_PLACES& places = plans_[static_cast<std::size_t>(club)].places;
    return &edit_places(club)[static_cast<std::size_t>(place - &places[0])];
}

// Code that changes places gets them here, because the summary day must go back to -1 whenever
// they may change. The reset happens on handing out the vector, even if the caller then alters
// nothing.
std::vector<SHORTLIST_ENTRY>& SHORTLIST_MANAGER::edit_places(CLUB_PLAN& plan)
{
    plan.places.summary_day_ = -1;
    return plan.places.places_;
}

// Returns the first match in plan order. Negative persons are refused because a vacant place has
// target -1 and would otherwise match. With match_holder set, a place also matches by the person
// holding it. The pointer goes into the plan's own storage, so it must not be kept while places
// are added or removed.
const SHORTLIST_ENTRY* SHORTLIST_MANAGER::find_entry(std::int32_t club, std::int32_t person, int staff, int match_holder) const
{
    if (club < 0 || static_cast<std::size_t>(club) >= plans_.size() || person < 0) return nullptr;
    for (const SHORTLIST_ENTRY& place : plans_[static_cast<std::size_t>(club)].places) {
        if (is_staff_place(place) != (staff != 0)) continue;
        if (place.target == person || (match_holder && place.holder == person)) return &place;
    }
    return nullptr;
}

int SHORTLIST_MANAGER::is_squad_status_allowed(std::int32_t person, int status) const
{
    const DATABASE_TABLES& t = database_tables();
    const STAFF* staff = t.staff.get(person);
    if (!staff || !t.players.get(staff->player)) {
        REPORT_ERROR();
        return 0;
    }
    // Only the two statuses for the young have an age limit: at 23 they are allowed, at 24 no
    // longer. Any other number is accepted without a range check.
    if (status == status_prospect || status == status_youngster) return staff->age < 24 ? 1 : 0;
    return 1;
}

// Asks the sources in a fixed order and stops at the first that applies: the club's plan, a main
// contract with this club, an estimate for human clubs, then a contract with the club for people
// at it or its affiliate. Everything else is "not needed". If kind is given, it receives the
// place's kind, or the person's job at his club when the plan has no place for him; it stays
// unwritten if club or person is unknown.
int SHORTLIST_MANAGER::get_squad_status(std::int32_t person, std::int32_t club_id, std::uint8_t* kind) const
{
    DATABASE_TABLES& t = database_tables();
    CLUB* club = t.clubs.get(club_id);
    const STAFF* staff = t.staff.get(person);
    if (!club || !staff) return status_not_needed;
    const bool player = t.players.get(staff->player) != nullptr;
    const SHORTLIST_ENTRY* place = find_entry(club_id, person, player ? 0 : 1, 0);
    // Someone with a non-player record may stand on a staff place even if he is a player too, so
    // the staff places are tried second.
    if (!place && t.non_players.get(staff->non_player)) place = find_entry(club_id, person, 1, 0);
    if (place) {
        if (kind) *kind = place->kind;
        return place_status(*place);
    }
    if (kind) *kind = static_cast<std::uint8_t>(staff->club_job);
    const auto contract_status = [&] {
        const STAFF_CONTRACT* contract = contract_with(*staff, *club);
        return contract ? contract->get_squad_status() : status_not_needed;
    };
    const STAFF_CONTRACT* held = main_contract(*staff);
    // This has to come before the estimate, or a human club's own contracted players would get a
    // guessed status instead of the one in their contract.
    if (held && held->club == club_id) return contract_status();
    if (human_club(*club, 1) && job_includes_playing(staff->club_job)) return estimate_squad_status(person, club_id);
    const CLUB* affiliated = get_affiliated_club(club, nullptr, 1);
    if (staff->club == club_id || (affiliated && staff->club == affiliated->id)) return contract_status();
    return status_not_needed;
}

// Derives a status from the person's reputation as the club's manager sees it, divided by the
// club's reputation. With 5000 against 4000 the ratio is 1.25, which gives status 2; the same
// ratio at a club of 8500 or more gives 3.
int SHORTLIST_MANAGER::estimate_squad_status(std::int32_t person, std::int32_t club_id) const
{
    DATABASE_TABLES& t = database_tables();
    CLUB* club = t.clubs.get(club_id);
    const STAFF* staff = t.staff.get(person);
    if (!club || !staff) return status_not_needed;
    const STAFF* manager = get_club_manager(club);
    // Both reputations are raised to at least 1, which keeps the division below defined.
    int a = std::max<int>(get_staff_reputation_for_viewer(staff, manager, 0), 1);
    const int r = std::max<int>(club->reputation, 1);
    // Only a human manager keeps a scouting short list.
    if (manager && is_human_manager_slot(manager->id) && service<SCOUTING_SERVICES>().is_on_short_list(*staff, manager))
        a = static_cast<int>(std::max(1.5 * a, 0.75 * r));
    const float q = std::clamp(static_cast<float>(a) / static_cast<float>(r), 0.1f, 2.0f);
    if (q > 1.5f) return 1;
    if (q > 1.2f && r < 8500) return 2;
    // A ratio above 1.2 gets this far only at clubs of 8500 or more. The second test lets a person
    // above 6500 through at a big club even when his ratio is low.
    if (q > 1.2f || a > 6500) return 3;
    if (q > 0.6f && staff->age < 23) return 5;
    // The prospect test above stops at 22, so a 23-year-old who reaches this point gets 6, and
    // from 24 on it is 4.
    return staff->age >= 24 ? 4 : 6;
}

// The limit is the club's reputation times a factor for the status. Only 4, 5 and 6 have one;
// other statuses and an unknown club give -1. For a club of 6000, status 6 gives 660,000 and
// status 5 gives 3,300,000.
std::int32_t SHORTLIST_MANAGER::get_status_price_limit(std::int32_t club_id, int status) const
{
    const DATABASE_TABLES& t = database_tables();
    const CLUB* club = t.clubs.get(club_id);
    if (!club) return -1;
    const std::int32_t r = club->reputation;
    switch (status) {
    case 4: {
        const std::int32_t n = club->nation;
        // The check for a negative nation keeps a constant without a valid id from matching a club
        // that has no nation, as both could then be -1.
        const auto is = [n](std::int32_t nation) { return nation >= 0 && n == nation; };
        if (is(ITALY) || is(ENGLAND) || is(SPAIN)) return 550 * r;
        if (is(GERMANY) || is(FRANCE)) return 475 * r;
        return 330 * r;
    }
    case 5: return 550 * r;
    case 6: return 110 * r;
    default: return -1;
    }
}

// Same limit as above, but -1 for anyone without a player record.
std::int32_t SHORTLIST_MANAGER::get_status_price_limit_for_person(std::int32_t club, std::int32_t person, int status) const
{
    const DATABASE_TABLES& t = database_tables();
    const STAFF* staff = t.staff.get(person);
    if (!staff || !t.players.get(staff->player)) return -1;
    return get_status_price_limit(club, status);
}

// Collects human clubs from their managers' short lists and computer clubs from the by_person_
// index. Mode 3 leaves out the human part, mode 2 leaves out the club of the manager at the
// screen, and humans_only stops before the index. The list is emptied first, so an unknown person
// yields an empty one.
void SHORTLIST_MANAGER::get_interested_clubs(std::int32_t person, std::vector<SHORTLIST_PAIR>* list, int ignore_staleness,
                                             int mode, int humans_only) const
{
    DATABASE_TABLES& t = database_tables();
    if (list) list->clear();
    const STAFF* staff = t.staff.get(person);
    if (!staff) return;
    if (mode != 3) {
        const STAFF* at_screen = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
        // Human managers occupy the last slots of the staff table, so the walk runs backwards from
        // the end: with 1000 rows and 4 human slots it visits 999 to 996.
        for (std::int32_t slot = t.staff.size() - 1; slot >= t.staff.size() - t.human_slot_count && slot >= 0; --slot) {
            const STAFF& human = t.staff[slot];
            const CLUB* club = t.clubs.get(human.club);
            if (!human.kind || !club) continue;
            if (mode == 2 && at_screen && at_screen->club == club->id) continue;
            if (service<SCOUTING_SERVICES>().is_on_short_list(*staff, &human) && list) list->push_back({person, club->id});
        }
    }
    if (humans_only) return;
    // The index must stay sorted by person and then club. A club of -1 sorts before every real
    // one, so the search lands on the person's first pair and the loop ends at the first pair of
    // someone else.
    const auto first = std::lower_bound(by_person_.begin(), by_person_.end(), SHORTLIST_PAIR{person, -1},
                                        [](const SHORTLIST_PAIR& a, const SHORTLIST_PAIR& b) {
                                            return a.person != b.person ? a.person < b.person : a.club < b.club;
                                        });
    for (auto at = first; at != by_person_.end() && at->person == person; ++at) {
        const std::int32_t club = at->club;
        if (club < 0 || static_cast<std::size_t>(club) >= plans_.size()) continue;
        const CLUB_PLAN& plan = plans_[static_cast<std::size_t>(club)];
        // A plan without places must be skipped here, because the budget below may be read from
        // its first place.
        if (plan.places.empty()) continue;
        const SHORTLIST_ENTRY* place = find_entry(club, person, 0, 0);
        if (!place) place = find_entry(club, person, 1, 0);
        // If the person has no place of his own in the plan, the budget of its first place is
        // used.
        const std::int32_t budget = place ? place->budget : plan.places[0].budget;
        // Setting days_since_assessment to 100, as remove_player and reconsider_player do,
        // therefore also hides the club from this answer until the figure drops, unless the caller
        // ignores staleness.
        if (!ignore_staleness && plan.days_since_assessment >= 100) continue;
        // The budget must exceed the person's value; an equal one isn't enough. His present club
        // is never listed as interested.
        if (budget <= staff->value || club == staff->club) continue;
        if (list) list->push_back({person, club});
    }
}

// Rewrites every place of the club that passes the filter and targets the person. Modes 1, 3 and 4
// vacate the place, while 2 and 5 make him its holder and end the search. Mode 4 also matches
// places he merely holds. The result is 0 only when an index entry should be removed and both
// indexes are empty; unknown people and clubs give 1.
int SHORTLIST_MANAGER::remove_player(std::int32_t person, std::int32_t club_id, int mode, int filter)
{
    DATABASE_TABLES& t = database_tables();
    STAFF* staff = t.staff.get(person);
    if (!staff) return 1;
    // Mode 4 at his own club, or with no club given, first vacates his places at the interested
    // computer clubs. The nested calls use mode 1, so they can't recurse further, and they run
    // over a copied list because each may remove a pair from the index being read.
    if (mode == 4 && (club_id < 0 || club_id == staff->club)) {
        std::vector<SHORTLIST_PAIR> interested;
        get_interested_clubs(person, &interested, 0, 3, 0);
        for (const SHORTLIST_PAIR& pair : interested) remove_player(person, pair.club, 1, 2);
    }
    CLUB* club = t.clubs.get(club_id);
    if (!club || static_cast<std::size_t>(club_id) >= plans_.size()) return 1;
    // For modes other than 4 and 5 the index is touched only when the club isn't the person's own.
    // Mode 5 always drops the pair, and mode 4 never does at this level.
    if (mode == 5 || (mode != 4 && club_id != staff->club)) {
        if (by_person_.empty() && by_club_.empty()) return 0;
        if (is_shortlisted(person, club_id)) {
            remove_from_index(person, club_id);
            // The counter is lowered only for a club without a human manager, and only after the
            // index has confirmed the pair, so a repeated call doesn't lower it twice.
            if (!human_club(*club, 0)) lower_shortlist_counter(person);
        }
    }
    CLUB_PLAN& plan = plans_[static_cast<std::size_t>(club_id)];
    const DATE now = today();
    for (SHORTLIST_ENTRY& place : edit_places(plan)) {
        if (!passes_filter(place, filter)) continue;
        if (place.target != person && !(mode == 4 && place.holder == person)) continue;
        switch (mode) {
        case 1:
            place.target = -1;
            place.offer = -1;
            // Someone else holding the place keeps it; only the departing person is cleared as
            // holder.
            if (place.holder == person) place.holder = -1;
            place.flags = static_cast<std::uint8_t>(place.flags & ~1);
            // The place stays open for the club's next assessment, which looks for a newcomer.
            plan.days_since_assessment = 100;
            break;
        case 3:
            place.target = -1;
            place.offer = -1;
            place.date = now.subtract_days(120);
            if (place.holder == person) place.holder = -1;
            break;
        case 4:
            if (place.holder == person) place.holder = -1;
            // He may be holder, target or both, so each role is cleared by itself. If he was only
            // the holder, the place keeps its target, offer and date.
            if (place.target == person) {
                place.target = -1;
                place.offer = -1;
                place.date = now.subtract_days(120);
            }
            break;
        case 2:
        case 5:
            // Mode 2 dates the place 120 days ahead, mode 5 only 14.
            place.date = now.add_days(mode == 2 ? 120 : 14);
            place.holder = person;
            place.offer = -1;
            place.need = 0;
            // With a budget of 0 the place can't exceed a value of zero or more, so
            // get_interested_clubs no longer reports the club through it.
            place.budget = 0;
            // The contract gets the status of the place as rewritten above, so this has to follow
            // those assignments. Without a contract at this club nothing is set.
            if (STAFF_CONTRACT* contract = editable_contract(*staff, *club)) contract->set_squad_status(place_status(place));
            plan.days_since_assessment = 100;
            break;
        default: break;
        }
    }
    return 1;
}

// Marks the plans of all interested computer clubs as due for assessment and, on request, forgets
// their offers for the person. Staleness is ignored in the query, so clubs already due are reached
// as well and lose their offers too.
void SHORTLIST_MANAGER::reconsider_player(std::int32_t person, int drop_offers)
{
    std::vector<SHORTLIST_PAIR> interested;
    get_interested_clubs(person, &interested, 1, 3, 0);
    for (const SHORTLIST_PAIR& pair : interested) {
        // No range check is needed, since in mode 3 get_interested_clubs returns only clubs that
        // have a plan.
        CLUB_PLAN& plan = plans_[static_cast<std::size_t>(std::int32_t{pair.club})];
        plan.days_since_assessment = 100;
        if (!drop_offers) continue;
        for (SHORTLIST_ENTRY& place : edit_places(plan))
            if (place.target == person && place.offer != -1) place.offer = -1;
    }
}

void SHORTLIST_MANAGER::transfer_list_player(std::int32_t person, int with_news)
{
    DATABASE_TABLES& t = database_tables();
    STAFF* staff = t.staff.get(person);
    if (!staff) return;
    STAFF_CONTRACT* contract = editable_main_contract(*staff);
    // Someone already listed is left alone, so a second call can't repeat the dislike or the news.
    if (!contract || (contract->listing_flags & contract_listed)) return;
    contract->listing_flags = static_cast<std::uint8_t>(contract->listing_flags | contract_listed);
    contract->set_squad_status(status_not_needed);
    TRANSFER_MANAGER* market = get_transfer_manager();
    // With a transfer already arranged he stays listed as not needed, but there is no ill feeling
    // towards the manager and no news.
    if (market && market->is_transfer_arranged(person, nullptr)) return;
    CLUB* club = t.clubs.get(staff->club);
    const STAFF_PREFERENCES* likes = t.preferences.get(staff->preferences);
    bool favourite = false;
    if (likes && club)
        for (std::size_t at = 0; at < std::extent_v<decltype(STAFF_PREFERENCES::favourite_clubs)>; ++at)
            favourite = favourite || likes->favourite_clubs[at] == club->id;
    // A player listed by a favourite club always takes against its manager, and no random numbers
    // are drawn for him. Otherwise the difference of two draws centres on zero, so the higher his
    // contentment, the likelier the dislike.
    if (favourite || contract->contentment > random_number(100) - random_number(100)) {
        if (const STAFF* manager = club ? get_club_manager(club) : nullptr) add_disliked_staff(staff, manager, 1);
    }
    if (with_news) {
        service<CONTRACT_RESPONSE_CALLS>().add_transfer_request_news(*staff, club);
    }
}

// Clears only the listing flag. The squad status that transfer_list_player set to "not needed"
// stays as it is. The result tells whether a contract was found, not whether he had been listed.
bool SHORTLIST_MANAGER::unlist_player(std::int32_t person)
{
    const STAFF* staff = database_tables().staff.get(person);
    STAFF_CONTRACT* contract = staff ? editable_main_contract(*staff) : nullptr;
    if (!contract) return false;
    contract->listing_flags = static_cast<std::uint8_t>(contract->listing_flags & ~contract_listed);
    return true;
}

// The loan listing is a flag of its own: it leaves the transfer listing, the squad status and the
// news untouched.
void SHORTLIST_MANAGER::list_for_loan(std::int32_t person)
{
    const STAFF* staff = database_tables().staff.get(person);
    if (STAFF_CONTRACT* contract = staff ? editable_main_contract(*staff) : nullptr)
        contract->listing_flags = static_cast<std::uint8_t>(contract->listing_flags | contract_listed_for_loan);
}

bool SHORTLIST_MANAGER::unlist_for_loan(std::int32_t person)
{
    const STAFF* staff = database_tables().staff.get(person);
    STAFF_CONTRACT* contract = staff ? editable_main_contract(*staff) : nullptr;
    if (!contract) return false;
    contract->listing_flags = static_cast<std::uint8_t>(contract->listing_flags & ~contract_listed_for_loan);
    return true;
}

// Counts places that have both a target and an offer, for one kind or, with -1, for all. It isn't
// a pure query: under a settled human manager it also vacates places whose target has no offers on
// the market, and those aren't counted.
std::uint8_t SHORTLIST_MANAGER::count_open_bids(std::int32_t club_id, int kind)
{
    DATABASE_TABLES& t = database_tables();
    CLUB* club = t.clubs.get(club_id);
    if (!club || static_cast<std::size_t>(club_id) >= plans_.size()) return 0;
    CLUB_PLAN& plan = plans_[static_cast<std::size_t>(club_id)];
    bool settled_manager = false;
    if (plan.state == 2 && human_club(*club, 1)) {
        const STAFF* manager = get_club_manager(club);
        // The manager must have joined more than 20 days ago, so a newcomer's plan isn't cleaned
        // out at once.
        settled_manager = manager && DATE(manager->club_joined).is_before(today().subtract_days(20));
    }
    const TRANSFER_MANAGER* market = get_transfer_manager();
    int count = 0;
    for (SHORTLIST_ENTRY& place : edit_places(plan)) {
        if (place.target < 0 || place.offer < 0 || (kind != -1 && place.kind != kind)) continue;
        // Having no transfer manager at all is treated like having no offers for the target.
        if (settled_manager && (!market || market->get_player_offers(place.target, nullptr, 0) == 0)) {
            place.target = -1;
            place.offer = -1;
            continue;
        }
        ++count;
    }
    // The result is a byte, so larger counts stop at 255 instead of wrapping round to small
    // numbers.
    return static_cast<std::uint8_t>(std::min(count, 255));
}

// Vacates places whose target is no longer at the club, by contract or by his current club, as
// long as no offer is attached to the place.
void SHORTLIST_MANAGER::drop_departed_targets(std::int32_t club_id)
{
    const DATABASE_TABLES& t = database_tables();
    if (club_id < 0 || static_cast<std::size_t>(club_id) >= plans_.size()) return;
    const std::int32_t last_person = t.staff.size() - 1;
    for (std::size_t i = 0; i < plans_[static_cast<std::size_t>(club_id)].places.size(); ++i) {
        // The place is fetched by position on every pass because remove_player, called below,
        // edits the same vector; it changes places but doesn't add or erase any.
        SHORTLIST_ENTRY& place = edit_places(club_id)[i];
        if (place.target > last_person) place.target = -1;
        const STAFF* target = t.staff.get(place.target);
        if (!target || place.offer != -1) continue;
        const STAFF_CONTRACT* contract = main_contract(*target);
        // A trial doesn't tie him to a club, so it counts as no contract and gives -1.
        const std::int32_t contract_club = contract && contract->get_type() != contract_trial ? std::int32_t{contract->club} : -1;
        if (contract_club != club_id && target->club != club_id)
            remove_player(place.target, club_id, 3, is_staff_place(place) ? 1 : 0);
    }
}

// Works only on a plan in state 1. The target stays on the place; only the link to the offer goes.
void SHORTLIST_MANAGER::clear_offer(std::int32_t club, std::int32_t person)
{
    if (club < 0 || static_cast<std::size_t>(club) >= plans_.size()) return;
    CLUB_PLAN& plan = plans_[static_cast<std::size_t>(club)];
    if (plan.state != 1) return;
    for (SHORTLIST_ENTRY& place : edit_places(plan))
        if (place.target == person) place.offer = -1;
}

// Sets the rival bid flag on the places where computer clubs want the person. Given a list of
// offers, it skips clubs that have a bid among them; otherwise it skips just the club passed in.
void SHORTLIST_MANAGER::alert_interested_clubs(std::int32_t person, std::int32_t club, const std::vector<std::int32_t>* offers)
{
    DATABASE_TABLES& t = database_tables();
    std::vector<SHORTLIST_PAIR> interested;
    get_interested_clubs(person, &interested, 0, 1, 0);
    const TRANSFER_MANAGER* market = get_transfer_manager();
    for (const SHORTLIST_PAIR& pair : interested) {
        const std::int32_t y = pair.club;
        const CLUB* rival = t.clubs.get(y);
        // The query in mode 1 also returns human clubs from their short lists, and these are
        // dropped here.
        if (!rival || human_club(*rival, 0)) continue;
        SHORTLIST_ENTRY* place = nullptr;
        if (offers && market) {
            bool own_bid = false;
            int job = 11;
            for (const std::int32_t slot : *offers) {
                const TRANSFER_OFFER* offer = market->get_offer_slot(slot);
                if (!offer) continue;
                own_bid = own_bid || offer->buying_club == y;
                // The job in the offers decides whether a player or a staff place is looked up; 11
                // means a player, and the last offer found sets it.
                job = offer->job;
            }
            if (own_bid) continue;
            place = edit_entry(y, person, job != 11 ? 1 : 0, 0);
        } else {
            if (y == club) continue;
            place = edit_entry(y, person, 0, 0);
            if (!place) place = edit_entry(y, person, 1, 0);
        }
        if (!place) return;
        place->flags = static_cast<std::uint8_t>(place->flags | place_rival_bid);
    }
}

// Answers 0 when the amount meets the club's price, 1 when it falls short but is close, and 2 when
// it is far off or the club won't deal. Loans are judged by reputation and status and never reach
// the price comparison.
int SHORTLIST_MANAGER::get_seller_stance(std::int32_t seller_id, std::int32_t person, std::int64_t amount, std::int32_t buyer_id,
                                         std::int64_t price, int loan) const
{
    DATABASE_TABLES& t = database_tables();
    CLUB* seller = t.clubs.get(seller_id);
    const STAFF* staff = t.staff.get(person);
    if (!seller || !staff) return 0;
    const STAFF_CONTRACT* contract = contract_with(*staff, *seller);
    // An agreed departure is checked first, so it gives 0 even for the club's own manager, who
    // would otherwise be refused on the next line.
    if (contract && contract->leaving_agreed) return 0;
    if (get_club_manager(seller) == staff) return 2;
    if (!contract || contract->get_type() != contract_fixed_term) return loan ? 2 : 0;
    const CLUB* buyer = t.clubs.get(buyer_id);
    const PLAYER* player = t.players.get(staff->player);
    const bool seller_human = human_club(*seller, 0);
    if (loan) {
        if (seller_human) return 0;
        const double current = player ? player->current_reputation : 0;
        const double buyer_reputation = buyer ? buyer->reputation : 0;
        // For a player listed for loan, the borrower may be somewhat below his reputation: a club
        // of 4000 counts as 5000 and passes for a player of 4900.
        if ((contract->listing_flags & contract_listed_for_loan) && 1.25 * buyer_reputation > current) return 0;
        const int status = contract->get_squad_status();
        if (status == 6 || status == 7 || (player && player->goalkeeper_rating == 20)) {
            // An unlisted loan needs both a club above three quarters of his reputation and a
            // satisfaction with playing time below -50.
            if (buyer_reputation <= 0.75 * current || contract->playing_time_satisfaction >= -50) return 2;
            // Even then, a seller whose continental competition is the European Champions Cup
            // refuses. The test for a negative id keeps a club without a competition from matching
            // an id that wasn't found.
            return seller->continental_comp_id >= 0 && seller->continental_comp_id == EUROPEAN_CHAMPIONS_CUP ? 2 : 0;
        }
        return 2;
    }
    double q = 0;
    if (seller_human) {
        q = 0.8 * service<CONTRACT_PRICE_CALLS>().get_asking_price(seller, buyer, *staff);
        const STAFF* manager = get_club_manager(seller);
        const HUMAN_MANAGER_SERVICES& humans = service<HUMAN_MANAGER_SERVICES>();
        // While the human manager is on holiday his setting answers for him: 1 refuses outright, 2
        // makes the person's value the price. An active release clause takes precedence over both.
        if (!contract->has_active_release_clause() && manager && humans.is_on_holiday(*manager)) {
            const int setting = humans.get_holiday_setting(0, *manager);
            if (setting == 1) return 2;
            if (setting == 2) q = staff->value;
        }
    } else if (price >= 0) {
        // A caller that already knows the computer club's price passes it in to spare the
        // valuation; a negative price asks for it to be worked out.
        q = static_cast<double>(price);
    } else {
        q = player ? service<CONTRACT_PRICE_CALLS>().get_club_valuation(seller, buyer, *staff, nullptr, 1, 1) : staff->value;
    }
    const double a = static_cast<double>(amount);
    if (a >= q) return 0;
    // For a human club's listed player, a gap of less than 1,500,000 is enough for 1. At a price
    // of 2,000,000 an offer of 600,000 gets 1, where the ratio below would give 2.
    if (seller_human && q - 1500000 < a && (contract->listing_flags & contract_listed)) return 1;
    // At a price of 1,400,000 the border lies at about 1,000,000: an offer of 900,000 gives 2 and
    // one of 1,100,000 gives 1.
    return a < 0.7142857142857143 * q ? 2 : 1;  // q / 1.4
}

// Works out the compensation fee and a share that regulated_at later weighs against a place. A
// share of 2 applies whatever the place looks like; a share of 0 never does.
SHORTLIST_MANAGER::REGULATION_TERMS SHORTLIST_MANAGER::regulation_terms(const STAFF_CONTRACT* contract, std::int32_t buyer_id) const
{
    REGULATION_TERMS terms;
    if (!contract) return terms;
    if (contract->leaving_agreed) {
        terms.share = 2;
        return terms;
    }
    DATABASE_TABLES& t = database_tables();
    const STAFF* staff = t.staff.get(contract->person);
    const CLUB* buyer = t.clubs.get(buyer_id);
    const TRANSFER_MANAGER* market = get_transfer_manager();
    if (!staff || !market) return terms;
    // Once the contract protection check gives 0, the fee alone decides: the share is 2 if it is
    // below the person's value and 0 otherwise.
    if (contract->check_contract_protection(buyer, nullptr, nullptr) == 0) {
        terms.fee = market->get_compensation_fee(staff, buyer, 0);
        terms.share = terms.fee < staff->value ? 2 : 0;
        return terms;
    }
    if (!market->uses_new_transfer_rules(staff)) return terms;
    terms.fee = market->get_compensation_fee(staff, buyer, 1);
    // When compensation costs more than the person's value, the fee is still returned but the
    // share stays at its default.
    if (terms.fee > staff->value) return terms;
    const int band = contract->get_remaining_length_band();
    // Bands go in pairs to one table entry: 1 and 2 read entry 0, 3 and 4 entry 1, up to 7 and 8
    // with entry 3. Bands 9 to 14 apply without regard to the place, and others keep the default
    // share.
    if (band >= 1 && band <= 8) terms.share = regulation_shares[static_cast<std::size_t>((band - 1) / 2)];
    else if (band >= 9 && band <= 14) terms.share = 2;
    return terms;
}

// The terms read of the buyer only its nation (the compensation's national rules).
SHORTLIST_MANAGER::REGULATION_TERMS SHORTLIST_MANAGER::regulation_terms(const STAFF_CONTRACT* contract, const CLUB& buyer,
                                                                        MARKET_ASKED* asked) const
{
    // Entry 0 serves buyers without a nation, so nation n is stored at n + 1.
    const std::size_t at = buyer.nation >= 0 ? static_cast<std::size_t>(std::int32_t{buyer.nation}) + 1 : 0;
    if (!asked || at >= asked->terms_known.size()) return regulation_terms(contract, buyer.id);
    // The stored terms are keyed by nation alone, so one MARKET_ASKED may serve only a single
    // contract; reused for another, it would hand back the first one's terms.
    if (!asked->terms_known[at]) {
        asked->terms_by_nation[at] = regulation_terms(contract, buyer.id);
        asked->terms_known[at] = 1;
    }
    return asked->terms_by_nation[at];
}

int SHORTLIST_MANAGER::regulated_at(const REGULATION_TERMS& terms, const SHORTLIST_ENTRY& place)
{
    if (terms.share >= 2) return 1;
    // With a share of 0.5 and a standard of 80, a need of 39 qualifies and 40 doesn't.
    return terms.share > 0 && place.need < terms.share * place.standard ? 1 : 0;
}

// Without a contract or a place the answer is 1 with a fee of 0. The compensation pointer is
// optional, but if given it is always written.
int SHORTLIST_MANAGER::get_regulation_fee(const SHORTLIST_ENTRY* place, const STAFF_CONTRACT* contract, std::int32_t buyer_id,
                                          std::int32_t* compensation) const
{
    std::int32_t scratch = 0;
    std::int32_t& fee = compensation ? *compensation : scratch;
    fee = 0;
    if (!contract || !place) return 1;
    const REGULATION_TERMS terms = regulation_terms(contract, buyer_id);
    fee = terms.fee;
    return regulated_at(terms, *place);
}

// Returns true when the answer is settled without a work permit, and false when the market must be
// asked. An unknown person or one without a nation gets 0, and a buyer's nation outside the permit
// group gets 1.
bool SHORTLIST_MANAGER::nation_rules_decide(const STAFF* staff, const CLUB* buyer, int* answer)
{
    *answer = 0;
    if (!staff || staff->nation < 0) return true;
    const NATION* nation = buyer ? database_tables().nations.get(buyer->nation) : nullptr;
    // The nations that ask for work permits form one group.
    constexpr int permit_group = 14;
    *answer = 1;
    if (!nation || nation->region != permit_group) return true;
    // Sharing the buyer's nation as first or second nationality, or having EU status there, makes
    // a permit unnecessary.
    if (staff->nation == buyer->nation || staff->second_nation == buyer->nation || has_eu_status_for_nation(staff, nation)) return true;
    *answer = 0;
    // Someone with neither a national side nor a cap is refused here for good; anyone else goes on
    // to the permit decision.
    return staff->national_side < 0 && staff->international_caps == 0;
}

int SHORTLIST_MANAGER::can_sign_under_nation_rules(std::int32_t person, std::int32_t buyer_id) const
{
    const DATABASE_TABLES& t = database_tables();
    const STAFF* staff = t.staff.get(person);
    const CLUB* buyer = t.clubs.get(buyer_id);
    int answer = 0;
    if (nation_rules_decide(staff, buyer, &answer)) return answer;
    TRANSFER_MANAGER* market = get_transfer_manager();
    // Person and buyer both exist at this point, because nation_rules_decide settles the answer
    // itself when either is missing. Without a transfer manager the signing is allowed.
    return market ? market->would_grant_work_permit(*staff, t.nations.get(buyer->nation), nullptr, nullptr, 0) : 1;
}
