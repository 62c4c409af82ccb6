// Contract offers: filing, finding and withdrawing them, the decision calendar that tells each person when
// to decide on his offers, the league release clauses a season's end fires, and the early end of a loan.
#include <algorithm>

#include "base/random.h"
#include "base/report.h"
#include "code/contract/contract_context.h"
#include "code/contract/contract_manager.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

using namespace contract_detail;

namespace {

// Keeps one open offer for each person and club in a linked list and works out when the person
// will answer. Filing an offer can book a decision entry. When the clock reaches that entry, it is
// handed on to the code that decides among his offers. A per-person index of first offers, checked
// against the list's count and ends, spares most lookups a full walk, so list changes must keep
// the person's open-offer count and the index in step. The same code also fires or clears league
// clauses for a club and its B club, and cuts loans short.
CONTRACT_OFFER* offer_of(BLOB_NODE* node) { return static_cast<CONTRACT_OFFER*>(node->item()); }

// Parts of a day are counted 0 morning, 1 afternoon, 2 evening; a moment is a day and its part.
struct MOMENT {
    DATE date;
    int part;
};

MOMENT after_parts(const DATE& date, int part, int parts)
{
    // Parts carry over into days: evening (2) plus 2 parts gives a total of 4, which is one day
    // later (4 / 3 = 1) in the afternoon (4 % 3 = 1).
    const int total = part + parts;
    return {date.add_days(static_cast<std::int16_t>(total / 3)), total % 3};
}

int parts_between(const DATE& from, int from_part, const DATE& to, int to_part)
{
    // From afternoon (1) today to morning (0) two days on is 2 * 3 + (0 - 1) = 5 parts. The result
    // is negative when the second moment lies before the first.
    return to.days_since(from) * 3 + (to_part - from_part);
}

// The clamp keeps the stored time within the three parts, as the moment arithmetic above relies on
// a part from 0 to 2.
int current_part_of_day() { return std::clamp<int>(game_state().time_of_day, 0, 2); }

}  // namespace

void CONTRACT_MANAGER::add_decision_date(std::int32_t person, const DATE& date, std::uint8_t part_of_day,
                                         std::uint8_t kind)
{
    // The entry starts zeroed, so fields not set here hold zero when the overload that takes a
    // whole entry files it.
    DECISION_DATE entry{};
    entry.person = person;
    entry.date = date;
    entry.part_of_day = part_of_day;
    entry.kind = kind;
    add_decision_date(entry);
}

void CONTRACT_MANAGER::copy_contract_terms(STAFF_CONTRACT& destination, const STAFF_CONTRACT& source)
{
    destination = source;
}

int CONTRACT_MANAGER::open_offer_count(std::int32_t person) const
{
    // A person without a links record counts as having no offers. The count stops at 255, so that
    // value means 255 or more.
    const PERSON_LINKS* l = links(person);
    return l ? l->open_offers : 0;
}

bool CONTRACT_MANAGER::offer_index_current() const
{
    // The index is trusted only while the list object, its count and both end nodes are those last
    // noted. A change made elsewhere that alters one of them makes the next lookup build the index
    // again.
    const OFFER_INDEX& x = offer_index_;
    return x.made && offers_ && x.list == offers_.get() && x.count == offers_->count && x.head == offers_->head &&
           x.tail == offers_->tail;
}

void CONTRACT_MANAGER::note_offer_list()
{
    // Records the list's present shape as the one the index matches. Call it only after the
    // first-offer entries have been brought up to date, otherwise a stale index would pass as
    // current.
    OFFER_INDEX& x = offer_index_;
    x.list = offers_.get();
    x.count = offers_ ? offers_->count : std::int16_t{0};
    x.head = offers_ ? offers_->head : nullptr;
    x.tail = offers_ ? offers_->tail : nullptr;
}

// Returns true when the index can answer, and then a null first means that he has no offers. False
// means that the index says nothing about him and the list itself must be walked.
bool CONTRACT_MANAGER::indexed_first_offer(std::int32_t person, BLOB_NODE*& first)
{
    first = nullptr;
    if (!offers_) return false;
    OFFER_INDEX& x = offer_index_;
    if (!offer_index_current()) {
        // The links are sized first because both the first-offer table and the counts take their
        // length from them.
        size_links();
        x.first.assign(links_.size(), nullptr);
        std::vector<int> counts(links_.size(), 0);
        x.usable = true;
        for (BLOB_NODE* node = offers_->head; node; node = node->next) {
            const std::int32_t of = offer_of(node)->terms.person;
            // An offer for a person outside the table cannot be indexed, so the whole index is
            // marked unusable and lookups fall back to walking the list.
            if (of < 0 || static_cast<std::size_t>(of) >= x.first.size()) {
                x.usable = false;
                continue;
            }
            BLOB_NODE*& his = x.first[static_cast<std::size_t>(of)];
            // The walk runs from head to tail, so only the earliest node of each person is kept.
            // Later ones are reached by following the list from there.
            if (!his) his = node;
            ++counts[static_cast<std::size_t>(of)];
        }
        // The stored counts must agree with what the walk found, because removal relies on them to
        // know whether a person has more offers. One mismatch, or a count at its ceiling, rules
        // the index out.
        for (std::size_t at = 0; at < links_.size() && x.usable; ++at)
            if (links_[at].open_offers >= 255 || links_[at].open_offers != counts[at]) x.usable = false;
        // An unusable index is still noted as made, so the same failed build is not repeated on
        // each lookup while the list stays unchanged.
        x.made = true;
        note_offer_list();
    }
    if (!x.usable || person < 0 || static_cast<std::size_t>(person) >= x.first.size()) return false;
    first = x.first[static_cast<std::size_t>(person)];
    return true;
}

BLOB_NODE* CONTRACT_MANAGER::offers_from(std::int32_t person)
{
    BLOB_NODE* first = nullptr;
    // Gives the node to start a search from: his first offer, null if the index shows he has none,
    // or the list's head when the index can't be used. Other people's offers follow in the same
    // chain, so callers must still compare the person on each node.
    return indexed_first_offer(person, first) ? first : offers_ ? offers_->head : nullptr;
}

void CONTRACT_MANAGER::add_contract_offer(const STAFF_CONTRACT& terms, std::int32_t transfer_offer,
                                          std::int32_t serial, int job, int schedule, int accepted)
{
    const std::int32_t person = terms.person;
    PERSON_LINKS* link = links(person);
    if (!link) {
        REPORT_ERROR();
        return;
    }
    // A loan offer starts with the clubs not yet agreed, and mark_transfer_agreed sets the mark
    // later. Other types need no such step and start as agreed.
    const std::uint8_t agreed = terms.get_type() == contract_loan ? 0 : 1;
    // The count is tested first, so a person without open offers costs no search.
    CONTRACT_OFFER* existing = link->open_offers != 0 ? find_contract_offer(person, terms.club) : nullptr;
    if (existing) {
        // A second offer from the same club replaces the terms inside the existing node. The list,
        // the person's count and the index therefore stay as they are.
        existing->terms = terms;
        existing->state = accepted ? 2 : 0;
        existing->offered = today();
        existing->transfer_offer = transfer_offer;
        existing->transfer_offer_serial = serial;
        existing->job = static_cast<std::uint8_t>(job);
        existing->clubs_agreed = agreed;
    } else {
        CONTRACT_OFFER offer{};
        offer.terms = terms;
        offer.state = 0;
        offer.offered = today();
        offer.transfer_offer = transfer_offer;
        offer.transfer_offer_serial = serial;
        offer.job = static_cast<std::uint8_t>(job);
        offer.clubs_agreed = agreed;
        // -1 means that no youth slot is reserved. On removal, a value of 0 or more would hand a
        // slot back to the player generation.
        offer.youth_slot = -1;
        offer.youth_slot_values[0] = 0;
        offer.youth_slot_values[1] = 0;
        // This must be read before the add: the add changes the list's count and tail, after which
        // the index no longer passes as current.
        const bool indexed = offer_index_current() && offer_index_.usable;
        if (!offers().add(&offer, sizeof offer)) {
            REPORT_ERROR();
            return;
        }
        if (link->open_offers < 255) ++link->open_offers;
        // The new offer is the list's last: it is his first only if he had none. A count at its ceiling is no
        // longer exact, and the index is made again (and not used) then.
        if (indexed && link->open_offers < 255) {
            std::vector<BLOB_NODE*>& first = offer_index_.first;
            // The table may be shorter than this person's number, since it was sized when the
            // index was last built.
            if (static_cast<std::size_t>(person) >= first.size()) first.resize(static_cast<std::size_t>(person) + 1, nullptr);
            if (!first[static_cast<std::size_t>(person)]) first[static_cast<std::size_t>(person)] = offers_->tail;
            note_offer_list();
        }
    }
    // A negative transfer offer means that the contract offer stands alone, so there is nothing at
    // the market to mark.
    if (transfer_offer >= 0) service<TRANSFER_CONTRACT_CALLS>().mark_contract_offered(transfer_offer, person);
    if (schedule) schedule_contract_decision(person, transfer_offer);
}

int CONTRACT_MANAGER::mark_transfer_agreed(std::int32_t transfer_offer, std::int32_t club, std::int32_t person)
{
    // The first offer from this club still waiting for the clubs' agreement is released, and only
    // then is a decision booked for it. The result below does not depend on whether such an offer
    // was found.
    if (offers_) {
        for (BLOB_NODE* node = offers_from(person); node; node = node->next) {
            CONTRACT_OFFER* offer = offer_of(node);
            if (offer->terms.person != person || offer->terms.club != club || offer->clubs_agreed != 0) continue;
            offer->clubs_agreed = 1;
            schedule_contract_decision(person, transfer_offer);
            break;
        }
    }
    const STAFF* who = db().staff.get(person);
    const PLAYER* player = who ? player_of(*who) : nullptr;
    const CLUB* bidder = club_of(club);
    if (!player || !bidder) return 0;
    // The player's reputation is brought to the club's scale by dividing by 500. At 8000 he stands
    // at 16, which gives 1 for a club of reputation 15 and 0 for a club of 16.
    return player->current_reputation / 500 > bidder->reputation ? 1 : 0;
}

CONTRACT_OFFER* CONTRACT_MANAGER::find_contract_offer(std::int32_t person, std::int32_t club)
{
    if (!offers_) return nullptr;
    for (BLOB_NODE* node = offers_from(person); node; node = node->next) {
        CONTRACT_OFFER* offer = offer_of(node);
        if (offer->terms.person == person && offer->terms.club == club) return offer;
    }
    return nullptr;
}

CONTRACT_OFFER* CONTRACT_MANAGER::find_accepted_contract_offer(std::int32_t person)
{
    if (!offers_) return nullptr;
    for (BLOB_NODE* node = offers_from(person); node; node = node->next) {
        CONTRACT_OFFER* offer = offer_of(node);
        // State 2 marks an accepted offer. The first one in list order is returned, whichever club
        // made it.
        if (offer->terms.person == person && offer->state == 2) return offer;
    }
    return nullptr;
}

// The offer leaves the open list: a reserved youth slot goes back to the player generation, an accepted
// offer's flag at the market is cleared and the person's count of open offers falls.
void CONTRACT_MANAGER::remove_offer_node(BLOB_NODE* node)
{
    // A copy is taken because the offer is still needed after its node has left the list.
    const CONTRACT_OFFER offer = *offer_of(node);
    if (offer.youth_slot >= 0) {
        const std::int32_t values[2] = {offer.youth_slot_values[0], offer.youth_slot_values[1]};
        service<PLAYER_REGEN_CALLS>().return_spare_non_player(offer.youth_slot, values);
    }
    if (offer.state == 2) service<TRANSFER_CONTRACT_CALLS>().clear_accepted_contract_offer_flag(offer.terms.person);
    // Both the index's state and the following node must be read before the removal, which changes
    // the list's count and may change its ends.
    const bool indexed = offer_index_current() && offer_index_.usable;
    BLOB_NODE* after = node->next;
    offers_->remove_node(node);
    PERSON_LINKS* l = links(offer.terms.person);
    if (l && l->open_offers > 0) --l->open_offers;
    if (!indexed) return;
    // His first offer gone, his next is his first: all his others lie after it.
    const std::size_t person = static_cast<std::size_t>(offer.terms.person);
    if (l && person < offer_index_.first.size() && offer_index_.first[person] == node) {
        BLOB_NODE* next = nullptr;
        // Once the count has fallen to zero there is no further offer to look for, and the walk
        // over the rest of the list is skipped.
        for (BLOB_NODE* at = l->open_offers > 0 ? after : nullptr; at; at = at->next)
            if (offer_of(at)->terms.person == offer.terms.person) {
                next = at;
                break;
            }
        offer_index_.first[person] = next;
    }
    note_offer_list();
}

void CONTRACT_MANAGER::remove_contract_offer(std::int32_t person, std::int32_t club)
{
    if (!offers_) return;
    for (BLOB_NODE* node = offers_from(person); node; node = node->next) {
        const CONTRACT_OFFER* offer = offer_of(node);
        if (offer->terms.person == person && offer->terms.club == club) {
            remove_offer_node(node);
            return;
        }
    }
}

void CONTRACT_MANAGER::remove_transfer_contract_offer(std::int32_t person, std::int32_t transfer_offer)
{
    if (!offers_) return;
    for (BLOB_NODE* node = offers_from(person); node; node = node->next) {
        const CONTRACT_OFFER* offer = offer_of(node);
        // Matches on the transfer offer instead of the club and removes the first match only.
        if (offer->terms.person == person && offer->transfer_offer == transfer_offer) {
            remove_offer_node(node);
            return;
        }
    }
}

void CONTRACT_MANAGER::remove_all_contract_offers(std::int32_t person)
{
    if (!offers_ || open_offer_count(person) == 0) return;
    service<TRANSFER_CONTRACT_CALLS>().clear_accepted_contract_offer_flag(person);
    // The walk ends as soon as his count reaches zero, without going on to the tail. The next node
    // is saved beforehand because the current one may be removed.
    for (BLOB_NODE* node = offers_from(person); node && open_offer_count(person) > 0;) {
        BLOB_NODE* next = node->next;
        if (offer_of(node)->terms.person == person) {
            offer_of(node)->state = 0;  // the flag is cleared once, above
            remove_offer_node(node);
        }
        node = next;
    }
}

// The count is an int: a club with more open offers than a byte holds is counted in full.
int CONTRACT_MANAGER::get_current_contract_offers(std::int32_t club, std::vector<CONTRACT_OFFER>* copies)
{
    if (copies) copies->clear();
    if (!offers_) return 0;
    int count = 0;
    // The search is by club, which the person index can't help with, so it covers the whole list.
    // Trial and loan offers are left out of both the count and the copies.
    for (BLOB_NODE* node = offers_->head; node; node = node->next) {
        const CONTRACT_OFFER* offer = offer_of(node);
        const int type = offer->terms.get_type();
        if (offer->terms.club != club || type == contract_trial || type == contract_loan) continue;
        if (copies) copies->push_back(*offer);
        ++count;
    }
    return count;
}

void CONTRACT_MANAGER::end_loan_tomorrow(std::int32_t person, std::int32_t club)
{
    STAFF_CONTRACT* loan = get_loan_contract(person);
    const STAFF* who = db().staff.get(person);
    if (!loan || !who) {
        REPORT_ERROR();
        return;
    }
    // The loan is not removed here. It gets tomorrow as its end date and a type that marks it as
    // ended.
    loan->end_date = today().add_days(1);
    loan->set_type(contract_loan_ended);
    std::int32_t told = loan->club;
    // The club on the other side is worked out: the person's own club if the loan club ends the
    // loan, otherwise the loan club. The news is added only if that club exists.
    if (club == loan->club) {
        told = who->club;
        if (!club_of(told)) return;
    }
    if (club_of(told)) add_loan_recall_news(person, club);
}

// The club and, for the parent of a B club, the B club; a B club is not processed on its own.
void CONTRACT_MANAGER::league_clauses(const CLUB& club, const CLUB_COMP* division, int clause, int kind)
{
    CLUB* self = db().clubs.get(club.id);
    if (!self) return;
    int is_parent = 0;
    CLUB* partner = get_affiliated_club(self, &is_parent, 1);
    // A club whose partner is its parent stops here, since the call for the parent covers both
    // squads. Otherwise the B club's clauses would be handled twice.
    if (partner && !is_parent) return;
    const DATE now = today();
    for (CLUB* side : {self, partner}) {
        if (!side) continue;
        for (int place = 0; place < 50; ++place) {
            const std::int32_t id = side->squad[place];
            STAFF_CONTRACT* main = get_contract(id);
            // Players in the squad whose main contract is with another club, such as those on
            // loan, are passed over.
            if (!main || main->club != side->id) continue;
            // A negative clause means reset: both league clauses that are still held are cleared,
            // while those already triggered stay triggered.
            if (clause < 0) {
                for (int c : {clause_relegation, clause_non_promotion})
                    if (main->release_clauses[c] == clause_held) main->release_clauses[c] = 0;
                continue;
            }
            if (main->release_clauses[clause] != clause_held) continue;
            // A contract must have run at least 45 days for this clause to fire: one started 44
            // days ago is skipped, one started 45 days ago is not.
            if (clause == clause_non_promotion && now.days_since(main->start_date) < 45) continue;
            // The clause is no longer held after this, so a repeated call neither fires it nor
            // reports it again.
            main->release_clauses[clause] = clause_triggered;
            const STAFF* person = db().staff.get(id);
            if (person) service<TRANSFER_CONTRACT_CALLS>().add_release_clause_news(*person, division, kind, *main);
        }
    }
}

void CONTRACT_MANAGER::trigger_non_promotion_clauses(const CLUB& club, const CLUB_COMP* division)
{
    league_clauses(club, division, clause_non_promotion, 0);
}

void CONTRACT_MANAGER::trigger_relegation_clauses(const CLUB& club, const CLUB_COMP* division)
{
    league_clauses(club, division, clause_relegation, 3);
}

void CONTRACT_MANAGER::reset_league_clauses(const CLUB& club, int clear_squad_numbers)
{
    if (clear_squad_numbers) {
        // Numbers are cleared in this club's own squad only. This comes before the clause reset,
        // which returns early for a B club, so a B club's numbers are cleared too.
        for (int place = 0; place < 50; ++place) {
            STAFF_CONTRACT* main = get_contract(club.squad[place]);
            if (main && main->club == club.id) main->squad_number = 0;
        }
    }
    league_clauses(club, nullptr, -1, 0);
}

void CONTRACT_MANAGER::schedule_contract_decision(std::int32_t person, std::int32_t transfer_offer)
{
    const DATE now = today();
    const int part = current_part_of_day();
    const DATE horizon_14 = now.add_days(14);
    const std::int32_t count = static_cast<std::int32_t>(decisions_.size());
    // A pending decision of his within the next fortnight is cancelled (among the sorted entries; the
    // unsorted ones are looked at next).
    const std::int32_t sorted_end = std::max(std::clamp<std::int32_t>(current_decision_, 0, count), count - unsorted_decisions_);
    std::int32_t stop = std::clamp<std::int32_t>(current_decision_, 0, count);
    for (; stop < sorted_end; ++stop) {
        DECISION_DATE& d = decisions_[static_cast<std::size_t>(stop)];
        // The sorted entries run by date, so the first one past the fortnight ends the search.
        if (DATE(d.date) > horizon_14) break;
        if (d.kind == 3 && d.person == person) {
            // A cancelled entry stays in place with person -1, which process_decision_dates skips.
            // Erasing it would shift the positions that current_decision_ counts on.
            d.person = -1;
            break;
        }
    }
    // His entry among the unsorted ones, or a new one 1 to 5 days ahead in the evening.
    std::int32_t entry = -1;
    for (std::int32_t i = std::max(stop, count - unsorted_decisions_); i < count; ++i) {
        const DECISION_DATE& d = decisions_[static_cast<std::size_t>(i)];
        if (d.kind == 3 && d.person == person) {
            entry = i;
            break;
        }
    }
    if (entry < 0) {
        add_decision_date(person, now.add_days(static_cast<std::int16_t>(1 + random_number(5))), 2, 3);
        entry = static_cast<std::int32_t>(decisions_.size()) - 1;
    }
    DECISION_DATE& d = decisions_[static_cast<std::size_t>(entry)];
    DATE when = d.date;
    int when_part = d.part_of_day;
    if (transfer_offer < 0) {
        // With no transfer behind the offer, a moment already reached is moved to the next part of
        // the day. In the evening, that is tomorrow morning.
        if (!(when > now)) {
            when = now;
            if (when_part <= part) {
                const MOMENT next = after_parts(now, part, 1);
                when = next.date;
                when_part = next.part;
            }
        }
        const STAFF_CONTRACT* main = get_contract(person);
        // If his contract ends in less than 180 days, he takes 4 to 7 days from now instead, and
        // the part of the day is kept.
        if (main && DATE(main->end_date) < now.add_days(180))
            when = now.add_days(static_cast<std::int16_t>(4 + random_number(4)));
    } else {
        const TRANSFER_CONTRACT_CALLS& market = service<TRANSFER_CONTRACT_CALLS>();
        int days = 0, parts = 0;
        market.get_answer_time(transfer_offer, &days, &parts);
        const int longest = days * 3 + parts;
        const int gap = parts_between(now, part, when, when_part);
        // The answer comes at the earlier of the booked moment and the market's limit, but at
        // least one part from now. With a limit of 2 days and 1 part (7 parts), an afternoon now
        // and a booking three days on in the evening (10 parts), n is 7 and the answer falls two
        // days on in the evening.
        const int n = std::max(1, std::min(gap, longest));
        const MOMENT at = after_parts(now, part, n);
        when = at.date;
        when_part = at.part;
        // An offer that wants a long answer is pushed to 4 or 5 days ahead if it would come
        // sooner.
        if (market.wants_long_answer(transfer_offer) && when.days_since(now) < 4)
            when = now.add_days(static_cast<std::int16_t>(4 + random_number(2)));
    }
    // Caps the wait at the same fortnight that the search for pending decisions covers.
    if (when > horizon_14) when = horizon_14;
    d.date = when;
    d.part_of_day = static_cast<std::uint8_t>(when_part);
    ++unsorted_decisions_;
}

// Entries are read by index: a decision may add entries, and those that are already due are reached in
// the same run.
void CONTRACT_MANAGER::process_decision_dates(const DATE& now, std::uint8_t part_of_day)
{
    while (current_decision_ >= 0 && current_decision_ < static_cast<std::int32_t>(decisions_.size())) {
        DECISION_DATE& d = decisions_[static_cast<std::size_t>(current_decision_)];
        const DATE when = d.date;
        // The loop stops at the first entry not yet due, so it relies on date order from
        // current_decision_ on. An entry for this evening (2) waits when the run is for the
        // morning (0).
        if (when > now || (when == now && d.part_of_day > part_of_day)) break;
        const std::int32_t person = d.person;
        const int kind = d.kind;
        // The position moves on and the entry is emptied before the decision runs, because
        // deciding may add entries, which can move the vector's storage and leave d dangling.
        ++current_decision_;
        if (person == -1) continue;
        d.person = -1;
        // Only kind 3 leads to a decision on contract offers. Entries of other kinds are simply
        // used up.
        if (kind == 3) decide_contract_offers(person);
    }
}
