// A person's decision on his open contract offers: every offer is weighed against the contract he asks for
// and the club's standing with him, at most one is accepted, the others are declined; an accepted offer
// without a transfer is signed at once, one with a transfer goes back to the market. Offers turned down for a
// transfer wait in the declined list until that transfer completes or collapses.
#include <algorithm>
#include <vector>

#include "base/random.h"
#include "base/report.h"
#include "code/contract/contract_context.h"
#include "code/contract/contract_manager.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/preferences.h"
#include "code/database/records/database_tables.h"
#include "code/services/managers.h"
#include "code/services/manager_jobs.h"
#include "code/services/people.h"
#include "code/services/press_rumours.h"
#include "code/services/scouting.h"
#include "code/services/service_slot.h"
#include "code/services/tactics.h"
#include "code/services/transfers.h"

using namespace contract_detail;

namespace {

// The pointer leads into the list's own record, so a write through it changes the stored offer,
// and it is good only while the node stays in the list.
CONTRACT_OFFER* offer_of(BLOB_NODE* node) { return static_cast<CONTRACT_OFFER*>(node->item()); }

// Ties a weighed offer to its list node. The later passes go through the node again, so nothing
// may remove a gathered node before the third pass reaches it.
struct EVALUATED {
    BLOB_NODE* node;
    CONTRACT_OFFER offer;  // as it stood when weighed
};

// Sets or clears the top bit of the person's flags and keeps the other seven: clearing turns 0x85
// into 0x05. A person outside the runtime table is ignored.
void set_renewal_refused(std::int32_t person, bool refused)
{
    std::vector<STAFF_RUNTIME_INFO>& runtime = game_state().staff_runtime;
    if (person < 0 || static_cast<std::size_t>(person) >= runtime.size()) return;
    STAFF_RUNTIME_INFO& record = runtime[static_cast<std::size_t>(person)];
    const std::uint8_t flags = record.flags;
    record.flags = static_cast<std::uint8_t>(refused ? (flags | 0x80) : (flags & 0x7F));
}

}  // namespace

// Works in three passes over his offers: the first weighs them and picks at most one, the second
// writes the verdict into each record and tells the market or the press, the third removes, stores
// or signs. The verdicts must all be written before the third pass starts, because the second
// still reads the winner's terms from its node.
void CONTRACT_MANAGER::decide_contract_offers(std::int32_t person_id)
{
    STAFF* person = db().staff.get(person_id);
    if (!person) return;
    const TRANSFER_CONTRACT_CALLS& market = service<TRANSFER_CONTRACT_CALLS>();
    const SHORTLIST_RATING_CALLS& ratings = service<SHORTLIST_RATING_CALLS>();
    const DATE now = today();
    const std::uint8_t part = static_cast<std::uint8_t>(std::clamp<int>(game_state().time_of_day, 0, 2));

    // 1. Still waiting for a transfer offer to be decided: he decides two days later.
    if (market.has_undecided_offer(person_id)) {
        // Returning here leaves all his offers as they are, so they are weighed afresh on the new
        // date.
        add_decision_date(person_id, now.add_days(2), part, 3);
        return;
    }

    // A small deduction drawn from his personal values, taken off the worth ratio below. Values
    // 15, 15 and 10 give (15 + 15 - 10 - 9) / 300, about 0.037; a negative result raises the ratio
    // instead.
    const double q = (person->personal_89[2] + person->personal_89[0] - person->personal_87 - 9) / 300.0;
    const STAFF_CONTRACT* held_main = get_contract(person_id);
    const std::int32_t own_club = held_main ? std::int32_t{held_main->club} : -1;
    const bool playing = player_of(*person) != nullptr;
    const bool non_playing = non_player_of(*person) != nullptr;

    // The floor an offer has to beat, shared by ratings of trials and loans and by the products of
    // permanent offers. The comparisons are strict, so of two equal offers the earlier in the list
    // wins.
    double best_score = 2.75;
    BLOB_NODE* best = nullptr;
    // An offer of his own club that failed on its own merits. One that led and was then overtaken
    // or vetoed is not recorded here, so it alone does not count as a refused renewal.
    BLOB_NODE* own_offer = nullptr;
    // Set when an offer already stands accepted, as one waiting for its transfer does. Step 4 then
    // clears the choice and every offer weighed in this run is declined.
    bool earlier_acceptance = false;
    std::vector<EVALUATED> evaluated;

    // 3. The first pass, over his offers in the list's order. The list holds every club's offers to every
    // person (mostly a few thousand), as many of his as his count says (a count at its ceiling of 255 may hold
    // fewer than the list: then the whole list is walked). The walk starts at his first, which the offer index
    // holds; where it cannot be used his first is looked for from the list's end (his offers are mostly recent),
    // and the walk ends with his last.
    const PERSON_LINKS* link = links(person_id);
    // Counts down to zero at his last offer. With no link or a count of 255 it is -1, which is
    // never decremented, so the walk runs to the end of the list; a count of 0 skips the walk.
    int unseen = link && link->open_offers < 255 ? link->open_offers : -1;
    BLOB_NODE* first = offers_ ? offers_->head : nullptr;
    BLOB_NODE* indexed = nullptr;
    if (unseen > 0 && indexed_first_offer(person_id, indexed) && indexed) {
        first = indexed;
    } else if (unseen > 0 && offers_) {
        // With a count of 3, the third of his offers met from the tail is his first in list order.
        // If fewer are found, the walk simply starts at the head.
        int left = unseen;
        for (BLOB_NODE* node = offers_->tail; node; node = node->previous)
            if (offer_of(node)->terms.person == person_id && --left == 0) {
                first = node;
                break;
            }
    }
    for (BLOB_NODE* node = first; node && unseen != 0;) {
        // Taken before anything else because the node may be removed below.
        BLOB_NODE* next = node->next;
        CONTRACT_OFFER& offer = *offer_of(node);
        if (offer.terms.person != person_id) {
            node = next;
            continue;
        }
        // Counted before the filters, since the count covers his offers whether or not they are
        // ready to be weighed. It is a copy, so removals during the walk do not disturb it.
        if (unseen > 0) --unseen;
        // Not agreed between the clubs yet: the offer stays in the list untouched and is not
        // gathered for the later passes.
        if (offer.clubs_agreed == 0) {
            node = next;
            continue;
        }
        const int type = offer.terms.get_type();
        const std::int32_t club_id = offer.terms.club;
        // Without a transfer behind it, only his own club's offer or a trial is considered;
        // another club's is dropped with no verdict or news.
        if (offer.transfer_offer == -1 && club_id != own_club && type != contract_trial) {
            remove_offer_node(node);
            node = next;
            continue;
        }
        if (offer.state == 2) earlier_acceptance = true;
        // Only offers in state 0 are still to be decided. Accepted and declined ones are neither
        // weighed nor changed.
        if (offer.state != 0) {
            node = next;
            continue;
        }
        const CLUB* club = club_of(club_id);
        const int job = offer.job;
        double s = 0.0;
        bool permanent = false;
        bool own = false;
        double m = 0.0;
        if (type == contract_trial || type == contract_loan) {
            if (club) {
                // A trial is rated at the fixed status 8, a loan at the status the market works
                // out for him at that club. The rating itself is the score, and it must reach 3.15
                // besides beating the best so far.
                const int status = type == contract_trial ? 8 : market.get_squad_status(*person, *club);
                const double rating = ratings.rate_player_for_club(*person, *club, 0, 1, status, nullptr);
                if (rating > best_score && rating >= 3.15) {
                    best_score = rating;
                    best = node;
                    s = rating;
                }
            }
        } else if (club) {
            permanent = true;
            int status = offer.terms.get_squad_status();
            // When he is part of an exchange, the status agreed in that deal, if there is one,
            // replaces the status in the terms, for both the contract he asks for and the rating.
            if (offer.transfer_offer >= 0) {
                const int exchange = market.get_part_exchange_status(offer.transfer_offer, person_id);
                if (exchange >= 0) status = exchange;
            }
            STAFF_CONTRACT desired;
            // What he would ask of this very club at this status and job, so the two worths are
            // measured on the same basis.
            desired.set_to_desired_contract(*person, club, -1, status, job, nullptr, nullptr);
            const double desired_worth = desired.get_contract_worth(*person, desired);
            // Guards the division. The offer is no longer treated as permanent, so it cannot be
            // chosen, but it is still gathered and declined.
            if (desired_worth <= 0) {
                permanent = false;
            } else {
                // An offer worth 95 against a desired 100, with a deduction of 0.037, gives 0.913.
                s = offer.terms.get_contract_worth(*person, desired) / desired_worth - q;
                // A staff job is rated on staff ability, and one that includes playing on the
                // average of the staff and player ratings. Job 11, or a person without non-playing
                // data, is rated as a player only.
                if (non_playing && job != 11) {
                    m = ratings.rate_staff_for_club(*person, *club, 0, job, nullptr);
                    if (job_includes_playing(job))
                        m = (m + ratings.rate_player_for_club(*person, *club, 0, 0, status, nullptr)) / 2;
                } else {
                    m = ratings.rate_player_for_club(*person, *club, 0, 0, status, nullptr);
                }
                own = club_id == own_club;
                if (own && s >= 0.99 && m <= 3.15) m = 3.15;
                if (s < 0.6) s = 0;
            }
        }
        // 3.5. A staff job needs non-playing data (or a spare record for him); a permit player needs a
        // contract of at least 90 days.
        if (job != 11 && !non_playing && !service<PLAYER_REGEN_CALLS>().has_spare_non_player()) {
            // For a permanent offer a zero here leaves t at 0 below, so the offer cannot win
            // however good the club's rating.
            s = 0;
        } else if (s > 0.5 && club && service<TRANSFER_RULE_SERVICES>().needs_work_permit(*person, *club, 0) &&
                   DATE(offer.terms.end_date).days_since(now) < 90) {
            s = 0;
        }
        if (permanent) {
            // The weaker the money, the better the club must rate. At 0.9 the club counts for at
            // least 3.15, giving 2.835, which clears the 2.75 floor. At 0.85 a rating of 3.3 gives
            // 2.805 and passes, while 3.2 gives 2.72 and fails. At 0.75 a rating of 3.6 gives only
            // 2.7.
            double t = 0;
            if (s >= 0.9) t = std::max(m, 3.15);
            else if (s > 0.8 && m > 3.15) t = m;
            else if (s > 0.7 && m > 3.5) t = m;
            if (t == 0) {
                if (own) own_offer = node;
            } else if (s * t > best_score) {
                best_score = s * t;
                best = node;
            } else if (own) {
                own_offer = node;
            }
        }
        // Failed offers are gathered too, because each needs its verdict and its removal.
        evaluated.push_back({node, offer});
        node = next;
    }

    // 4. Vetoes.
    if (earlier_acceptance) best = nullptr;
    else if (non_playing && service<MANAGER_JOB_CALLS>().is_vacancy_candidate(person_id)) best = nullptr;

    // 5. The second pass: the best offer accepted, the others declined.
    for (EVALUATED& e : evaluated) {
        CONTRACT_OFFER& offer = *offer_of(e.node);
        if (e.node == best) {
            // Written into the list record, so an offer that stays open for a transfer is
            // recognised as an earlier acceptance by the next run.
            offer.state = 2;
            service<PRESS_RUMOUR_CALLS>().drop_transfer_rumours(person_id);
            market.set_accepted_contract_offer_flag(person_id);
        } else {
            offer.state = 1;
            if (offer.transfer_offer >= 0) {
                // The market gets the winning terms, or null when he accepts nothing. The winner's
                // node is still in the list at this point.
                market.refuse_personal_terms(person_id, offer.transfer_offer,
                                             best ? &offer_of(best)->terms : nullptr);
            } else {
                // Reported as 1 only for a player who turns down his own club's playing offer and
                // accepts nothing else.
                const bool free_transfer = e.node == own_offer && playing && offer.job == 11 && !best;
                add_contract_decision_news(offer, free_transfer ? 1 : 0, nullptr);
            }
        }
        e.offer = offer;
    }

    // 6. The chosen offer; a very good one may win the club or its manager a place in his heart.
    CONTRACT_OFFER chosen{};
    if (best) {
        // A copy, because the node may be gone by the time the signing, the news and the market
        // need the terms.
        chosen = *offer_of(best);
        chosen.state = 2;
        const int type = chosen.terms.get_type();
        if (type != contract_trial && type != contract_loan && best_score > 10) {
            // Shrinks as the score grows: a score of 12 gives 28, and from 35 upwards it stays at
            // 5.
            const int n = static_cast<int>(std::max(40 - best_score, 5.0));
            const CLUB* club = club_of(chosen.terms.club);
            const STAFF* manager = club ? db().staff.get(club->manager) : nullptr;
            if (person->personal_89[0] > random_number(n) && manager) {
                // A club above 4500 reputation needs no luck here; for others one more draw must
                // come up 0. A last draw then picks either the manager or the club, not both.
                if (club->reputation > 4500 || random_number(4) == 0) {
                    if (random_number(2) != 0) add_favourite_staff(person, manager, 1);
                    else add_favourite_club(person, club, 1);
                }
            }
        }
    } else if (own_offer) {
        set_renewal_refused(person_id, true);
    }

    // 7. The third pass.
    std::vector<std::int32_t> turned_down;
    STAFF_CONTRACT before;
    bool had_before = false;
    bool signed_ok = true;
    for (EVALUATED& e : evaluated) {
        const CONTRACT_OFFER offer = *offer_of(e.node);
        if (!best) {
            // The state is read again from the list, after the calls of the second pass. An offer
            // then in negotiation stays open.
            if (offer.state != contract_offer_negotiating) remove_offer_node(e.node);
            continue;
        }
        if (offer.terms.club != chosen.terms.club) {
            // Kept only while a transfer is pending, since that transfer may still collapse and
            // restore_declined_offers can then bring these offers back. With no transfer they are
            // gone for good.
            if (chosen.transfer_offer >= 0) declined_offers().add(&offer, sizeof offer);
            // The unary plus passes a plain value instead of binding a reference to the record's
            // member. A club with two offers appears twice.
            turned_down.push_back(+offer.terms.club);
            remove_offer_node(e.node);
            continue;
        }
        if (chosen.transfer_offer >= 0) continue;  // stays open, accepted, for the market
        if (const CLUB* club = club_of(chosen.terms.club)) {
            // Copied before the signing, which may replace the contract; the news compares the new
            // terms with it.
            if (const STAFF_CONTRACT* held = get_contract_with_club(*person, *club)) {
                before = *held;
                had_before = true;
            }
        }
        const int result = market.sign_contract_offer(chosen.terms, chosen.job);
        // A negative result means the market left the signing to this manager. Zero from whichever
        // of the two signs is a failure.
        signed_ok = result < 0 ? sign_staff_contract(chosen.terms, chosen.job) != 0 : result != 0;
        if (signed_ok) {
            // A staff job needs a non-playing record. A spare one is taken and linked to him; an
            // index outside the table is reported and not linked.
            if (chosen.job != 11 && !non_player_of(*person)) {
                std::int32_t values[2] = {0, 0};
                const std::int32_t index = service<PLAYER_REGEN_CALLS>().take_spare_non_player(values);
                if (index < 0 || index >= db().non_players.count) REPORT_ERROR();
                else person->non_player = index;
            }
            // Looked up again because the signing may have changed his main contract.
            const STAFF_CONTRACT* main = get_contract(person_id);
            CLUB* club = main ? db().clubs.get(main->club) : nullptr;
            if (club && service<MANAGER_SERVICES>().is_human_managed_club(*club, 1, 1, nullptr, 0)) {
                service<TRAINING_SERVICES>().update_coaching_staff(*club);
                service<SCOUTING_SERVICES>().update_opposition_searches(db().staff.get(club->manager));
                // At a human manager's club his value is recomputed only when the terms ask for an
                // automatic price; otherwise it stays as it was. Elsewhere, or with no club, it is
                // always recomputed for a player.
                if ((chosen.terms.listing_flags & contract_automatic_price) != 0 && player_of(*person))
                    person->value = get_player_value(*person, club, 0, -1, 1);
            } else if (player_of(*person)) {
                person->value = get_player_value(*person, club, 0, -1, 0);
            }
        }
        remove_offer_node(e.node);
        // Cleared whether or not the signing succeeded. For a transfer the loop has already moved
        // on, so the flag stays set.
        market.clear_accepted_contract_offer_flag(person_id);
    }
    if (!best || !signed_ok) return;

    // 8. The news of a signed offer, or the market carries the transfer forward.
    if (chosen.transfer_offer < 0) {
        add_contract_decision_news(chosen, 0, had_before ? &before : nullptr);
    } else {
        // He has not moved yet, so the spare non-playing record is noted on the open offer rather
        // than linked to him.
        CONTRACT_OFFER* kept = find_accepted_contract_offer(person_id);
        if (kept && chosen.job != 11 && !non_player_of(*person)) {
            std::int32_t values[2] = {0, 0};
            kept->youth_slot = service<PLAYER_REGEN_CALLS>().take_spare_non_player(values);
            kept->youth_slot_values[0] = values[0];
            kept->youth_slot_values[1] = values[1];
        }
        market.accept_personal_terms(person_id, chosen.transfer_offer, chosen.terms, chosen.job, turned_down.data(),
                                     static_cast<int>(turned_down.size()));
    }
    // Reached after a signing or an acceptance handed to the market, so an earlier refusal no
    // longer stands.
    set_renewal_refused(person_id, false);
}

// Returns how many of his entries were taken off the declined list, including those not reopened
// because their transfer offer is gone.
int CONTRACT_MANAGER::restore_declined_offers(std::int32_t person)
{
    if (!declined_) return 0;
    const TRANSFER_CONTRACT_CALLS& market = service<TRANSFER_CONTRACT_CALLS>();
    int processed = 0;
    for (BLOB_NODE* node = declined_->head; node;) {
        BLOB_NODE* next = node->next;
        const CONTRACT_OFFER entry = *offer_of(node);
        if (entry.terms.person == person) {
            if (entry.transfer_offer >= 0) {
                std::int32_t serial = -1;
                // A transfer offer's number alone is not enough: an entry kept with serial 41 is
                // dropped if that number now answers with serial 42.
                if (market.get_offer_serial(entry.transfer_offer, &serial) && serial == entry.transfer_offer_serial)
                    add_contract_offer(entry.terms, entry.transfer_offer, entry.transfer_offer_serial, entry.job, 1, 0);
            } else {
                add_contract_offer(entry.terms, -1, -1, entry.job, 1, 0);
            }
            declined_->remove_node(node);
            ++processed;
        }
        node = next;
    }
    return processed;
}

// Drops his entries without reopening them; other people's stay.
void CONTRACT_MANAGER::remove_declined_offers(std::int32_t person)
{
    if (!declined_) return;
    for (BLOB_NODE* node = declined_->head; node;) {
        BLOB_NODE* next = node->next;
        if (offer_of(node)->terms.person == person) declined_->remove_node(node);
        node = next;
    }
}
