// Transfer news of the deal once the clubs have agreed: the offer accepted (4003), permission to talk terms
// (4012), the player's refusals and decision (4014, 4015, 4004), the deal agreed (4005) and the move
// completed (4008).
#include <algorithm>
#include <cstring>
#include <string>

#include "base/random.h"
#include "base/utils.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/player_description.h"
#include "code/database/positions.h"
#include "code/database/records/database_tables.h"
#include "code/database/strengths.h"
#include "code/news/news_store.h"
#include "code/services/contracts.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "code/transfer/transfer_manager.h"
#include "code/transfer/transfer_news.h"

using namespace transfer_news;
using news_text::add_text;
using news_text::set_text;

namespace {

// Room for the clubs that hear of one item. get_offer_news_clubs reports and drops what goes
// beyond it, and doubles use up places until its last step.
constexpr int capacity = 30;

// Gives -1 both for an unknown club and for a manager id without a staff record, so callers have
// one value to test.
std::int32_t manager_of(std::int32_t club)
{
    const CLUB* record = news_text::club(club);
    return record && database_tables().staff.get(record->manager) ? std::int32_t{record->manager} : -1;
}

// "a player" for one, else "two players" and so on.
std::string players_count(int n)
{
    char number[50] = {};
    char text[100] = {};
    if (n == 1) {
        format_message(text, sizeof text, "a player");
        return text;
    }
    // The cut to 0 comes before the cast, because -1 as an unsigned number would be 4294967295.
    number_to_words(static_cast<std::uint32_t>(std::max(n, 0)), number, sizeof number, 1);
    format_message(text, sizeof text, "<%s - number(e.g.four)> players", number);
    return text;
}

// The text with each run of blanks cut to one (an empty slot between two words leaves two).
void close_empty_slot(COMP_TEXT& text)
{
    if (!text.text()) return;
    std::string body = text.text();
    // The search goes on from the same position after each cut, so three blanks in a row lose one,
    // are found again as two and end as one.
    for (std::size_t at = body.find("  "); at != std::string::npos; at = body.find("  ", at)) body.erase(at, 1);
    text.set_text(body.c_str());
}

bool in_europe(std::int32_t club)
{
    const CLUB* record = news_text::club(club);
    const NATION* nation = record ? news_text::nation(record->nation) : nullptr;
    const CONTINENT* continent = nation ? database_tables().continents.get(nation->continent) : nullptr;
    // The comparison is bounded by the size of the name field, so it can't run past the end of a
    // name that fills it.
    return continent && strncmp(continent->name, "Europe", sizeof continent->name) == 0;
}

}  // namespace

// ---- 4003: the offer accepted ----

void TRANSFER_MANAGER::post_offer_accepted_news(const TRANSFER_OFFER& offer)
{
    const CLUB* clubs[capacity];
    // 45 is 0x01 + 0x04 + 0x08 + 0x20: the buyer, the loan club and rival bidders, and the clubs
    // that shortlist him. The seller, who has just accepted, is left out. Without 0x10 the 0x20
    // bit has no effect.
    const int count = get_offer_news_clubs(offer, 45, clubs, capacity);
    if (count == 0) return;
    // The text method reads these fields by number, so a change of position here has to be made
    // there as well. Fields 0 to 3 are taken by the player.
    NEWS_ITEM item(4003, 0);
    store_person(item, 0, offer.player);
    item.set_field(4, transfer_selling_club(offer.player));
    item.set_field(5, offer.buying_club);
    item.set_field(6, offer.part_exchange_size() > 0 ? 1 : 0);
    item.set_field(7, offer.index);
    item.set_field(8, offer.transfer_id);
    item.set_field(9, offer.type);
    send_all(item, clubs, count);
}

// Mode 0 makes the headline and any other mode the body. Both are built from the item's fields
// alone, so the text doesn't depend on the offer still being there.
int TRANSFER_MANAGER::get_offer_accepted_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    // No selling club means a player without a club, and the wording turns from an accepted offer
    // to contract talks.
    const bool has_club = news_text::club(f[4]) != nullptr;
    const bool loan = f[9] == 1;
    if (mode == 0) {
        const PERSON_TEXT p = person(f, 0, 5);
        if (!has_club) set_text(text, "<%s - Player Name(e.g.Ned Wexley)> agrees to contract discussion", p.text);
        else if (loan) set_text(text, "<%s - Player Name(e.g.Ned Wexley)> loan offer accepted", p.text);
        else set_text(text, "<%s - Player Name(e.g.Ned Wexley)> transfer offer accepted", p.text);
        link_person_name(text, p);
        return 1;
    }
    const PERSON_TEXT p = person(f, 0, 1);
    const NAME club = short_name(f[4]);
    const NAME bidder = short_name(f[5]);
    const auto s = name_of(club);
    const auto b = name_of(bidder);
    // The bidding club's own manager reads of "the offer", others of "an offer". The test for -1
    // stops a reader without a club from matching an item whose club is -1.
    const bool the = reader_club() != -1 && reader_club() == f[5];
    // The order matters: an exchange offer is worded as such even if it is a loan, and the loan
    // wording is reached only when there is a selling club to name.
    if (f[6] != 0 && has_club)
        set_text(text, "{}<%s - Club name(e.g.Falkirk)>{} have accepted the player exchange offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)>.", s, b, p.text);
    else if (!has_club)
        set_text(text, "<%s - Player name(e.g.Rob Tallant)> is willing to discuss terms with {}<%s - Club Name(e.g.Falkirk)>{}.", p.text, b);
    else if (loan)
        set_text(text, the ? "{}<%s - Club name(e.g.Falkirk)>{} have accepted the loan offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)>."
                           : "{}<%s - Club name(e.g.Falkirk)>{} have accepted a loan offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)>.",
                 s, b, p.text);
    else
        set_text(text, the ? "{}<%s - Club name(e.g.Falkirk)>{} have accepted the offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)>."
                           : "{}<%s - Club name(e.g.Falkirk)>{} have accepted an offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)>.",
                 s, b, p.text);
    if (has_club) link_club_name(text, club, f[4]);
    link_club_name(text, bidder, f[5]);
    link_person_name(text, p);
    return 1;
}

// ---- 4012: permission to talk terms ----

void TRANSFER_MANAGER::post_contract_talks_news(const TRANSFER_OFFER& offer)
{
    const std::int32_t seller = transfer_selling_club(offer.player);
    // One item serves all the messages below. Fields 7 and 8 are common to them, while the person,
    // both clubs and field 10 are written again before each sending.
    NEWS_ITEM item(4012, 0);
    item.set_field(7, offer.index);
    item.set_field(8, offer.transfer_id);
    // For the player being bought, the seller gives permission (field 4) and the buyer receives it
    // (field 5). Field 10 is 0 for this direction.
    if (has_human(offer.buying_club)) {
        store_person(item, 0, offer.player);
        item.set_field(4, seller);
        item.set_field(5, offer.buying_club);
        item.set_field(10, 0);
        send_to(item, offer.buying_club);
    }
    // Part-exchange players move the other way, so the clubs change places and field 10 is 1. The
    // seller gets one item for each of them: two exchanged players make two messages.
    if (has_human(seller) && offer.part_exchange)
        for (const PART_EXCHANGE_ENTRY& entry : *offer.part_exchange) {
            store_person(item, 0, entry.person);
            item.set_field(4, offer.buying_club);
            item.set_field(5, seller);
            item.set_field(10, 1);
            send_to(item, seller);
        }
}

// Field 9 holds the outcome of the talks. While it is 0 the live offer is looked up at each
// reading; once a result is found it is saved in the item and the offer isn't asked again.
int TRANSFER_MANAGER::get_contract_talks_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    std::int32_t status = f[9];
    if (status == 0)
        if (const TRANSFER_OFFER* offer = follow(f[7], f[8])) {
            // 4 is the result when nobody in the offer matches, for instance when an exchanged
            // player has since been taken out of the deal.
            std::int32_t now = 4;
            // The bought player's result comes from player_terms, except that offer state 3 counts
            // as 4 whatever the terms say.
            if (offer->player == f[0]) now = offer->state == 3 ? 4 : offer->player_terms;
            else if (offer->part_exchange)
                for (const PART_EXCHANGE_ENTRY& entry : *offer->part_exchange)
                    if (entry.person == f[0]) now = entry.terms;
            // A result of 0 means nothing is decided yet, so it isn't recorded and the next
            // reading looks again.
            if (now != 0) {
                status = now;
                record_field(item, 9, status);
            }
        }
    if (mode == 0) {
        const PERSON_TEXT p = person(f, 0, 5);
        set_text(text, "Offer contract to <%s - Player Name(e.g.Ned Wexley)>", p.text);
        link_person_name(text, p);
        return 1;
    }
    const PERSON_TEXT p = person(f, 0, 1);
    const NAME giving = full_name(f[4]);
    const NAME receiving = full_name(f[5]);
    const NAME receiving_short = short_name(f[5]);
    set_text(text, "{}<%s - Club Name 1(e.g.Falkirk)>{} have given {}<%s - Club Name 2(e.g.Rangers)>{} permission to discuss a contract with <%s - Player name(e.g.Rob Tallant)>.",
             name_of(giving), name_of(receiving), p.text);
    const auto r = name_of(receiving_short);
    // Status 1 reports a contract offer. Status 4 is worded by field 10, as a withdrawn bid for
    // the main player (0) or as no contract for an exchanged one (1). Other values add no
    // sentence, so an item whose offer can't be followed just reports the permission.
    if (status == 1) add_text(text, "\n\n{}<%s - Club Name(e.g.Rangers)>{} have offered a contract.", r);
    else if (status == 4 && f[10] == 0) add_text(text, "\n\n{}<%s - Club Name(e.g.Rangers)>{} have decided to withdraw the transfer bid.", r);
    else if (status == 4 && f[10] == 1) add_text(text, "\n\n{}<%s - Club Name(e.g.Rangers)>{} have decided not to offer a contract.", r);
    if (news_text::club(f[4])) link_club_name(text, short_name(f[4]), f[4]);
    link_club_name(text, receiving, f[5]);
    link_person_name(text, p);
    return 1;
}

// ---- 4014: the player will not talk ----

void TRANSFER_MANAGER::post_move_refused_news(const TRANSFER_OFFER& offer, std::int32_t reasons)
{
    const CLUB* clubs[capacity];
    // 47 is the 45 of the accepted offer plus 0x02, so here the seller hears too.
    const int count = get_offer_news_clubs(offer, 47, clubs, capacity);
    if (count == 0) return;
    const std::int32_t seller = transfer_selling_club(offer.player);
    NEWS_ITEM item(4014, 0);
    store_person(item, 0, offer.player);
    item.set_field(4, seller);
    item.set_field(5, offer.buying_club);
    item.set_field(6, offer.type);
    item.set_field(7, reasons);
    item.set_field(8, std::max(manager_of(seller), 0));
    item.set_field(9, std::max(manager_of(offer.buying_club), 0));
    send_all(item, clubs, count);
}

int TRANSFER_MANAGER::get_move_refused_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    // The reasons were stored as bits in field 7 when the item was posted; they are turned into
    // words only now, at reading.
    const FIELDS f = news_text::fields_of(item);
    const NAME bidder = short_name(f[5]);
    const auto b = name_of(bidder);
    if (mode == 0) {
        const PERSON_TEXT p = person(f, 0, 5);
        set_text(text, "<%s - Player Name(e.g.Ned Wexley)> rejects move to {}<%s - Club Name(e.g.Falkirk)>{}", p.text, b);
        link_person_name(text, p);
        link_club_name(text, bidder, f[5]);
        return 1;
    }
    const PERSON_TEXT p = person(f, 0, 1);
    char reasons[news_text::text_size] = {};
    // The result tells whether there is a reason to print. The fixed 0.0 stands where the contract
    // decision news passes its rating.
    const int given = get_move_refusal_reasons(f[4], f[5], f[8], f[9], f[7], 0.0, reasons, sizeof reasons);
    const bool has_club = news_text::club(f[4]) != nullptr;
    const NAME club = full_name(f[4]);
    const auto c = name_of(club);
    // A player without a club is handled first, since the remaining wordings all begin with the
    // selling club's name. The loan wording leaves the reasons out even when some were found.
    if (!has_club && given)
        set_text(text, "<%s - Player Name(e.g.Piet Dornan)> has rejected the move to {}<%s - Club Name 2(e.g.Rangers)>{} because he <%s - reasons>.", p.text, b, reasons);
    else if (!has_club)
        set_text(text, "<%s - Player Name(e.g.Piet Dornan)> has rejected the move to {}<%s - Club Name 2(e.g.Rangers)>{}.", p.text, b);
    else if (f[6] == 1)
        set_text(text, "{}<%s - Club Name 1(e.g.Falkirk)>{s} <%s - Player Name(e.g.Piet Dornan)> has rejected the loan offer from {}<%s - Club Name 2(e.g.Rangers)>{}.", c, p.text, b);
    else if (given)
        set_text(text, "{}<%s - Club Name 1(e.g.Falkirk)>{s} <%s - Player Name(e.g.Piet Dornan)> has rejected the move to {}<%s - Club Name 2(e.g.Rangers)>{} because he <%s - reasons>.", c, p.text, b, reasons);
    else
        set_text(text, "{}<%s - Club Name 1(e.g.Falkirk)>{s} <%s - Player Name(e.g.Piet Dornan)> has rejected the move to {}<%s - Club Name 2(e.g.Rangers)>{}.", c, p.text, b);
    if (has_club) link_club_name(text, club, f[4]);
    link_club_name(text, bidder, f[5]);
    link_person_name(text, p);
    return 1;
}

// ---- 4015: a part-exchange player will not move ----

void TRANSFER_MANAGER::post_swap_refused_news(const TRANSFER_OFFER& offer, std::int32_t exchanged, std::int32_t new_fee)
{
    const CLUB* clubs[2];
    // 3 asks for the buyer and the seller alone. Each bit adds at most one club, so an array of
    // two is enough; a wider mask would need a larger one.
    const int count = get_offer_news_clubs(offer, 3, clubs, 2);
    if (count == 0) return;
    NEWS_ITEM item(4015, 0);
    item.set_field(0, transfer_selling_club(offer.player));
    item.set_field(1, offer.buying_club);
    // The bought player takes fields 2 to 5 and the exchanged one 6 to 9, four fields each as
    // store_person writes them.
    store_person(item, 2, offer.player);
    store_person(item, 6, exchanged);
    // The new fee stands beside the fee still held in the offer. The item has to be posted before
    // the offer takes over the new fee, or the two would be equal and the text would drop its
    // sentence about the change.
    item.set_field(10, new_fee);
    item.set_field(11, offer.fee);
    send_all(item, clubs, count);
}

int TRANSFER_MANAGER::get_swap_refused_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    if (mode == 0) {
        // The headline is about the exchanged player in field 6, not the player being bought.
        const PERSON_TEXT p = person(f, 6, 5);
        set_text(text, "<%s - Player Name(e.g.Piet Dornan)> removed from transfer deal", p.text);
        link_person_name(text, p);
        return 1;
    }
    const PERSON_TEXT swapped = person(f, 6, 1);
    const PERSON_TEXT bought = person(f, 2, 1);
    const NAME bidder = short_name(f[1]);
    const NAME club = short_name(f[0]);
    // The adjusted fee is mentioned only when it went up: from 1,000,000 to 1,500,000 adds the
    // sentence, while an unchanged fee leaves just the refusal.
    if (f[11] < f[10]) {
        const std::string cash = money(f[10], 100);
        set_text(text, "{}<%s - Club Name 1(e.g.Falkirk)>{s} <%s - Player Name 1(e.g.Rob Tallant)> has rejected a possible move to {}<%s - Club Name 2(e.g.Hearts)>{} as part of a swap deal for <%s - Player Name 2(e.g.Hamish Toller)>.\n\nThe transfer fee will be adjusted to <%s - Cash amount(e.g.\xA3" "10,000,000)>.",
                 name_of(bidder), swapped.text, name_of(club), bought.text, cash.c_str());
    } else {
        set_text(text, "{}<%s - Club Name 1(e.g.Falkirk)>{s} <%s - Player Name 1(e.g.Rob Tallant)> has rejected a possible move to {}<%s - Club Name 2(e.g.Hearts)>{} as part of a swap deal for <%s - Player Name 2(e.g.Hamish Toller)>.",
                 name_of(bidder), swapped.text, name_of(club), bought.text);
    }
    link_club_name(text, bidder, f[1]);
    link_club_name(text, club, f[0]);
    link_person_name(text, bought);
    link_person_name(text, swapped);
    return 1;
}

// ---- 4004: the person's decision on his contract ----

void TRANSFER_MANAGER::post_terms_decision_news(std::int32_t person_id, std::int32_t buying_club, std::int32_t selling_club, int decision,
                                                const TRANSFER_OFFER& offer, const STAFF_CONTRACT* contract,
                                                const std::int32_t* turned_down, int turned_down_count, std::int32_t value)
{
    const DATABASE_TABLES& t = database_tables();
    const CLUB* clubs[capacity];
    int mask = 47;
    // Starts from 47, which tells both sides. 45 leaves out the seller and 46 the buyer. Without a
    // contract, decision 3 goes to the side making the contract offer: the offer's buyer for the
    // main player, or the offer's seller when buying_club is another club, as with an exchanged
    // player moving the other way.
    if (decision != 2 && contract) mask = 45;
    else if (decision == 3) mask = buying_club == offer.buying_club ? 45 : 46;
    const int count = get_offer_news_clubs(offer, mask, clubs, capacity);
    if (count == 0) return;
    NEWS_ITEM item(4004, 0);
    store_person(item, 0, person_id);
    // An unknown club is stored as -1, the value that makes the text treat the person as having no
    // club.
    item.set_field(4, t.clubs.get(selling_club) ? selling_club : -1);
    item.set_field(5, buying_club);
    item.set_field(6, decision);
    item.set_field(7, offer.index);
    item.set_field(8, offer.transfer_id);
    item.set_field(9, offer.type);
    // value and the offer's fee are stored side by side because a difference between them tells
    // the text that the refusal changes the fee of the deal.
    item.set_field(10, value);
    item.set_field(11, offer.fee);
    store_person(item, 12, offer.player);
    // The club that made the contract may differ from buying_club. When it is set, the text names
    // this club instead, and -1 stands for no contract.
    item.set_field(16, contract ? std::int32_t{contract->club} : -1);
    item.set_field(17, contract ? contract->get_type() : 0);
    // Both managers are stored with their name ids, at 18 to 21 and 22 to 25, so the text can name
    // the manager of that day even if the club has changed him since.
    store_person(item, 18, manager_of(selling_club));
    store_person(item, 22, manager_of(buying_club));
    const STAFF* person = t.staff.get(person_id);
    const CLUB* buyer = t.clubs.get(buying_club);
    // Rating the move needs the person, the club and a contract to take the squad status from, so
    // fields 26 and 27 are written only when all three are there.
    if (person && buyer && contract) {
        std::int32_t bits = 0;
        const double rating = service<SHORTLIST_RATING_CALLS>().rate_player_for_club(*person, *buyer, 0, offer.type == 1,
                                                                                     contract->get_squad_status(), &bits);
        item.set_field(26, bits);
        // Fields hold whole numbers, so the rating is kept in thousandths: 5.5 is stored as 5500
        // and divided by 1000 again in the text.
        item.set_field(27, static_cast<std::int32_t>(rating * 1000));
    }
    // The first three turned-down clubs, a later one of higher reputation replacing the lowest.
    std::int32_t kept[3] = {-1, -1, -1};
    // An unknown club rates -1, so it is the first to give way to a known club.
    const auto reputation = [&t](std::int32_t id) {
        const CLUB* club = t.clubs.get(id);
        return club ? int{club->reputation} : -1;
    };
    // With reputations 5000, 3000 and 6000 kept, a fourth club of 4000 takes the place of the
    // 3000. A fifth of 3500 then changes nothing, as the lowest kept is now 4000. A null list
    // skips the loop.
    for (int i = 0; turned_down && i < turned_down_count; ++i) {
        if (i < 3) {
            kept[i] = turned_down[i];
            continue;
        }
        int lowest = 0;
        for (int k = 1; k < 3; ++k)
            if (reputation(kept[k]) < reputation(kept[lowest])) lowest = k;
        // The newcomer must be strictly higher, so on equal reputation the club already kept
        // stays.
        if (reputation(turned_down[i]) > reputation(kept[lowest])) kept[lowest] = turned_down[i];
    }
    // The full count goes in beside the three ids, so the text can say how many clubs were refused
    // while naming three.
    item.set_field(28, std::max(turned_down_count, 0));
    for (int k = 0; k < 3; ++k) item.set_field(29 + k, kept[k]);
    send_all(item, clubs, count);
    // After decision 2 the refused clubs that were kept hear of it as well. Those already in the
    // list are skipped, or they would get the same item twice.
    if (decision == 2)
        for (const std::int32_t club : kept)
            if (club != -1 && std::none_of(clubs, clubs + count, [club](const CLUB* c) { return c->id == club; })) send_to(item, club);
}

// Chooses the wording from the stored decision, fees, rating and reason bits without looking at
// the live offer. The body has one branch for a refusal and three for an agreement: no selling
// club, a loan, and a permanent move. The refused clubs are added after any of them.
int TRANSFER_MANAGER::get_terms_decision_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    const std::int32_t buyer_id = f[16] != -1 ? f[16] : f[5];
    // With a contract its own type decides, 6 being the loan; without one the offer's type does,
    // where 1 is the loan.
    const bool loan = f[16] != -1 ? f[17] == 6 : f[9] == 1;
    // Decision 2 or a recorded contract both count as agreement, so a contract outweighs any other
    // decision value.
    const bool agreed = f[6] == 2 || f[16] != -1;
    const NAME buyer_full = full_name(buyer_id);
    const NAME buyer_short = short_name(buyer_id);
    if (mode == 0) {
        const PERSON_TEXT p = person(f, 0, 5);
        const auto b = name_of(buyer_full);
        // The headline varies by the ids and not by chance, so an item reads the same at each
        // opening. Person 100 with club 51 gives 151 % 3 = 1 and "accepts"; with club 50 the
        // remainder is 0 and it reads "set for". Refusals use the person's id alone.
        if (agreed) {
            if (loan) set_text(text, "<%s - Player Name(e.g.Dornan)> set for {}<%s - Club Name(e.g.Falkirk)>{} loan deal", p.text, b);
            else if ((f[0] + buyer_id) % 3 != 0) set_text(text, "<%s - Player Name(e.g.Dornan)> accepts {}<%s - Club Name(e.g.Falkirk)>{} offer", p.text, b);
            else set_text(text, "<%s - Player Name(e.g.Dornan)> set for {}<%s - Club Name(e.g.Falkirk)>{}", p.text, b);
        } else if (loan) {
            set_text(text, "<%s - Player Name(e.g.Piet Dornan)> rejects loan offer from {}<%s - Club Name(e.g.Falkirk)>{}", p.text, b);
        } else if (f[0] % 3 != 0) {
            set_text(text, "<%s - Player Name(e.g.Piet Dornan)> rejects {}<%s - Club Name(e.g.Falkirk)>{}", p.text, b);
        } else {
            set_text(text, "<%s - Player Name(e.g.Piet Dornan)> snubs {}<%s - Club Name(e.g.Falkirk)>{}", p.text, b);
        }
        link_person_name(text, p);
        link_club_name(text, buyer_short, buyer_id);
        return 1;
    }
    const PERSON_TEXT p = person(f, 0, 1);
    const bool has_seller = news_text::club(f[4]) != nullptr;
    const NAME seller_short = short_name(f[4]);
    const auto s = name_of(seller_short);
    const double r = f[27] / 1000.0;
    const std::int32_t bits = f[26];
    char manager[400] = {};
    const bool buying_manager = f[22] != -1;
    // Without a buying manager the name stays empty; buying_manager guards the sentences that
    // would print it.
    if (buying_manager) format_name_from_indexes(f[23], f[24], f[25], manager, sizeof manager, 1, f[22]);
    if (!agreed) {
        const auto b = name_of(buyer_full);
        // Decision 3 is a refusal that leaves room to negotiate. It is tested before the loan and
        // fee cases, so none of their wordings can replace that message.
        if (f[6] == 3) {
            if (!has_seller) set_text(text, "<%s - Player Name(e.g.Piet Dornan)> has rejected the contract offer from {}<%s - Buying Club Name(e.g.Falkirk)>{}.\n\nHowever, he is willing to negotiate terms.", p.text, b);
            else set_text(text, "{}<%s - Selling Club Name(e.g.Newcastle)>{s} <%s - Player Name(e.g.Piet Dornan)> has rejected the contract offer from {}<%s - Buying Club Name(e.g.Falkirk)>{}.\n\nHowever, he is willing to negotiate terms.", s, p.text, b);
        } else if (!has_seller) {
            set_text(text, "<%s - Player Name(e.g.Piet Dornan)> has rejected the contract offer from {}<%s - Buying Club Name(e.g.Falkirk)>{}.", p.text, b);
        } else if (loan) {
            // A rating below 1.0 gives the blunter wording: 999 in field 27 reads as 0.999 and
            // falls under it, 1000 doesn't.
            if (r >= 1.0) set_text(text, "{}<%s - Selling Club Name(e.g.Newcastle)>{s} <%s - Player Name(e.g.Piet Dornan)> has rejected the loan offer from {}<%s - Buying Club Name(e.g.Falkirk)>{}.", s, p.text, b);
            else set_text(text, "{}<%s - Selling Club Name(e.g.Newcastle)>{s} <%s - Player Name(e.g.Piet Dornan)> has no intention of going on loan to {}<%s - Buying Club Name(e.g.Falkirk)>{}.", s, p.text, b);
        } else if (f[11] == f[10]) {
            char reasons[news_text::text_size] = {};
            // Reasons are printed only when some were found and the rating is above 1.25; a stored
            // 1250 is exactly 1.25 and gives the text without them.
            if (get_move_refusal_reasons(f[4], f[5], f[18], f[22], bits, r, reasons, sizeof reasons) && r > 1.25)
                set_text(text, "{}<%s - Selling Club Name(e.g.Newcastle)>{s} <%s - Player Name(e.g.Piet Dornan)> has rejected the contract offer from {}<%s - Buying Club Name(e.g.Falkirk)>{}.\n\nHe <%s - reasons to stay>.", s, p.text, b, reasons);
            else set_text(text, "{}<%s - Selling Club Name(e.g.Newcastle)>{s} <%s - Player Name(e.g.Piet Dornan)> has rejected the contract offer from {}<%s - Buying Club Name(e.g.Falkirk)>{}.", s, p.text, b);
        } else {
            // The fee differs, so this person was part of an exchange for the player in fields 12
            // to 15. The text reports his removal and the new fee in field 10.
            const PERSON_TEXT bought = person(f, 12, 1);
            const NAME offering = full_name(f[5]);
            const std::string cash = money(f[10], 100);
            set_text(text, "{}<%s - Selling Club Name(e.g.Newcastle)>{s} <%s - Player Name(e.g.Piet Dornan)> has rejected the contract offer from {}<%s - Buying Club Name(e.g.Falkirk)>{}.\n\nHe is removed from {}<%s - Club(e.g.Falkirk)>{s} offer for <%s - Player Name 2(e.g.Piet Dornan)> with the transfer fee being increased to <%s - Cash(e.g.\xA3" "10,000,000)>.",
                     s, p.text, b, name_of(offering), bought.text, cash.c_str());
            // Linked here because this is the one wording that names the other player.
            link_person_name(text, bought);
        }
    } else if (!has_seller) {
        const auto b = name_of(buyer_short);
        // Bit 0x10 gives the delighted wording and wins over 0x40, the sentence about the manager,
        // which also needs a manager to name.
        if (bits & 0x10) set_text(text, "<%s - Player Name(e.g.Piet Dornan)> is delighted to have agreed terms with {}<%s - Buying Club Name(e.g.Falkirk)>{}.", p.text, b);
        else if ((bits & 0x40) && buying_manager)
            set_text(text, "<%s - Player Name(e.g.Piet Dornan)> has agreed terms with {}<%s - Buying Club Name(e.g.Falkirk)>{}.\n\nHe revealed that he was particularly looking forward to working with manager <%s - manager name eg Stu Renfrew>{}.", p.text, b, manager);
        else set_text(text, "<%s - Player Name(e.g.Piet Dornan)> has agreed terms with {}<%s - Buying Club Name(e.g.Falkirk)>{}.", p.text, b);
    } else if (loan) {
        const auto b = name_of(buyer_short);
        // The short distance is given as the reason only when the bit is set and the rating is
        // low: 5.2 with 0x20000 uses it, while 5.5 gets the plain loan text.
        if (r < 5.5 && (bits & 0x20000))
            set_text(text, "Due to the close proximity of the move, {}<%s - Selling Club Name(e.g.Newcastle)>{s} <%s - Player Name(e.g.Piet Dornan)> has decided to join {}<%s - Buying Club Name(e.g.Falkirk)>{} on loan.", s, p.text, b);
        else set_text(text, "{}<%s - Selling Club Name(e.g.Newcastle)>{s} <%s - Player Name(e.g.Piet Dornan)> has agreed to join {}<%s - Buying Club Name(e.g.Falkirk)>{} on loan.", s, p.text, b);
    } else {
        const auto b = name_of(buyer_short);
        // The wordings about European football need the buyer to be in Europe as well as bit
        // 0x200000. Elsewhere the bit is passed over and a later wording is used.
        const bool europe = in_europe(buyer_id);
        // True only when all the wanted bits are set. The one test where either of two bits will
        // do, 0x800 or 0x4, is written without it.
        const auto has = [bits](std::int32_t wanted) { return (bits & wanted) == wanted; };
        char seller_manager[400] = {};
        if (f[18] != -1) format_name_from_indexes(f[19], f[20], f[21], seller_manager, sizeof seller_manager, 1, f[18]);
        // Used in two places: when the bits and fees allow no sentence about money, and when
        // nothing more special fits. The money sentences need bit 0x40000000 and a fee above
        // 100,000 in field 10 or 11, so 100,000 in both still gives this text.
        const char* agreed_terms = "{}<%s - Selling Club Name(e.g.Newcastle)>{s} <%s - Player Name(e.g.Piet Dornan)> has agreed terms with {}<%s - Buying Club Name(e.g.Falkirk)>{}.";
        // The first match wins, so the combinations must stand before the single bits they
        // contain. Bits 0x4010 fail here for want of 0x8 and take the next wording; if the test
        // for 0x10 alone came first, the reasons joined with it would not be told.
        if (has(0x10 | 0x8 | 0x4000))
            set_text(text, "<%s - Player Name(e.g.Piet Dornan)> is delighted to have agreed terms with {}<%s - Buying Club Name(e.g.Falkirk)>{}.\n\nHe said that although it was hard to leave {}<%s - Selling Club Name(e.g.Newcastle)>{} he desperately wanted first team football.", p.text, b, s);
        else if (has(0x10 | 0x4000))
            set_text(text, "{}<%s - Selling Club Name(e.g.Newcastle)>{s} <%s - Player Name(e.g.Piet Dornan)> is delighted to have agreed terms with {}<%s - Buying Club Name(e.g.Falkirk)>{}.\n\nHe revealed that one of the factors in his decision was the offer of first team football.", s, p.text, b);
        else if (has(0x10 | 0x200000) && europe)
            set_text(text, "{}<%s - Selling Club Name(e.g.Newcastle)>{s} <%s - Player Name(e.g.Piet Dornan)> is delighted to have agreed terms with {}<%s - Buying Club Name(e.g.Falkirk)>{}.\n\nHe revealed that the opportunity to play in Europe helped him make the decision.", s, p.text, b);
        else if (has(0x10) || r > 10.5)
            set_text(text, "{}<%s - Selling Club Name(e.g.Newcastle)>{s} <%s - Player Name(e.g.Piet Dornan)> is delighted to have agreed terms with {}<%s - Buying Club Name(e.g.Falkirk)>{}.", s, p.text, b);
        else if (has(0x4000 | 0x200000) && europe)
            set_text(text, "{}<%s - Selling Club Name(e.g.Newcastle)>{s} {}<%s - Player Name(e.g.Piet Dornan)>{} has agreed terms with {}<%s - Buying Club Name(e.g.Falkirk)>{}.\n\nHe revealed that the lure of first team football and European competition was impossible to resist.", s, p.text, b);
        else if (has(0x4000))
            set_text(text, "{}<%s - Selling Club Name(e.g.Newcastle)>{s} <%s - Player Name(e.g.Piet Dornan)> has agreed terms with {}<%s - Buying Club Name(e.g.Falkirk)>{}.\n\nHe revealed that one of the factors in his decision was the offer of first team football.", s, p.text, b);
        else if (has(0x200000) && europe)
            set_text(text, "{}<%s - Selling Club Name(e.g.Newcastle)>{s} <%s - Player Name(e.g.Piet Dornan)> has agreed terms with {}<%s - Buying Club Name(e.g.Falkirk)>{}.\n\nHe revealed that playing in European competition was a big factor in his decision.", s, p.text, b);
        else if (has(0x40) && buying_manager)
            set_text(text, "{}<%s - Selling Club Name(e.g.Newcastle)>{s} <%s - Player Name(e.g.Piet Dornan)> has agreed terms with {}<%s - Buying Club Name(e.g.Falkirk)>{}.\n\nHe indicated that he was looking forward to working with new boss <%s - manager name eg Marco Delisle>{}.", s, p.text, b, manager);
        else if ((bits & 0x800) || (bits & 0x4))
            set_text(text, "<%s - Player Name(e.g.Piet Dornan)> has agreed to join {}<%s - Buying Club Name(e.g.Falkirk)>{}, claiming that it was a relief to be leaving {}<%s - Selling Club Name(e.g.Newcastle)>{}.", p.text, b, s);
        else if (has(0x100) && f[18] != -1)
            set_text(text, "<%s - Player Name(e.g.Piet Dornan)> has agreed to join {}<%s - Buying Club Name(e.g.Falkirk)>{} from {}<%s - Selling Club Name(e.g.Newcastle)>{}.\n\nIn a parting shot he revealed the move was partly motivated by a clash with former manager <%s - manager name eg Stu Renfrew>.", p.text, b, s, seller_manager);
        else if (!has(0x40000000) || (f[11] <= 100000 && f[10] <= 100000))
            set_text(text, agreed_terms, s, p.text, b);
        else if (has(0x400) && !has(0x8))
            set_text(text, "<%s - Player Name(e.g.Piet Dornan)> has agreed to join {}<%s - Buying Club Name(e.g.Falkirk)>{}.\n\nHe hopes that his transfer fee will help {}<%s - Selling Club Name(e.g.Newcastle)>{s} financial situation.", p.text, b, s);
        else if (has(0x400))
            set_text(text, "<%s - Player Name(e.g.Piet Dornan)> has agreed to join {}<%s - Buying Club Name(e.g.Falkirk)>{}.\n\nHe is sad to be leaving the club he loves but hopes that his transfer fee will help {}<%s - Selling Club Name(e.g.Newcastle)>{s} financial situation.", p.text, b, s);
        else
            set_text(text, agreed_terms, s, p.text, b);
    }
    link_person_name(text, p);
    link_club_name(text, buyer_full, buyer_id);
    // Tested again because a person without a club has no seller name in any of the wordings.
    if (has_seller) link_club_name(text, full_name(f[4]), f[4]);
    // The offers he turned down.
    const int n = f[28];
    const NAME c1 = short_name(f[29]), c2 = short_name(f[30]), c3 = short_name(f[31]);
    // n is the number of all refusals, not of the names stored. With 5 the last wording says 5
    // other clubs and names the three that were kept.
    if (n == 1) add_text(text, "\n\nHe rejected the offer from {}<%s - Club Name(e.g.Newcastle)>{}.", name_of(c1));
    else if (n == 2) add_text(text, "\n\nHe rejected offers from {}<%s - Club 1(e.g.Newcastle)>{} and {}<%s - Club 2(e.g.Everton)>{}.", name_of(c1), name_of(c2));
    else if (n == 3)
        add_text(text, "\n\nHe rejected offers from {}<%s - Club 1(e.g.Newcastle)>{}, {}<%s - Club 2(e.g.Everton)>{} and {}<%s - Club 3(e.g.Arsenal)>{}.", name_of(c1), name_of(c2), name_of(c3));
    else if (n > 3)
        add_text(text, "\n\nHe rejected offers from <%d - Number(e.g.6)> other clubs including {}<%s - Club 1(e.g.Newcastle)>{}, {}<%s - Club 2(e.g.Everton)>{} and {}<%s - Club 3(e.g.Arsenal)>{}.", n, name_of(c1), name_of(c2), name_of(c3));
    // Links as many clubs as the sentence named, three at the most.
    if (n > 0) {
        link_club_name(text, c1, f[29]);
        if (n > 1) link_club_name(text, c2, f[30]);
        if (n > 2) link_club_name(text, c3, f[31]);
    }
    if (buying_manager) {
        const PERSON_TEXT boss = person(f, 22, 1);
        link_person_name(text, boss);
    }
    return 1;
}

// ---- 4005: the deal agreed ----

void TRANSFER_MANAGER::post_deal_agreed_news(const TRANSFER_OFFER& offer)
{
    const std::int32_t seller = transfer_selling_club(offer.player);
    // The seller isn't told when the offer is in state 12, nor for a contract-only deal with a
    // kind set in the low four bits of deal_kind.
    const bool to_seller = has_human(seller) && offer.state != 12 && !(offer.contract_only && (offer.deal_kind & 0x0F) != 0);
    const bool to_buyer = has_human(offer.buying_club);
    if (!to_seller && !to_buyer) return;
    NEWS_ITEM item(4005, 0);
    store_person(item, 0, offer.player);
    item.set_field(4, offer.buying_club);
    item.set_field(5, seller);
    item.set_field(6, offer.index);
    item.set_field(7, offer.transfer_id);
    item.set_field(8, offer.fee);
    item.set_field(9, offer.state);
    // The total is stored beside the fee so that the text can tell whether the deal is worth more
    // than the fee alone.
    item.set_field(10, offer.get_total_value(0, 1, 0, 1));
    item.set_field(11, offer.part_exchange_size());
    item.set_field(12, offer.contract_only ? 1 : 0);
    DATE move = game_state().today;
    // Only a deal with a kind in the low four bits can have a later date. For the others move
    // stays at today and no date is stored.
    if ((offer.deal_kind & 0x0F) != 0) {
        get_move_date(offer, &move);
        // A move due today or earlier gets no date, since the text uses field 13 to decide whether
        // to announce one.
        if (move.is_after(game_state().today)) {
            item.set_field(13, offer.deal_kind & 0x0F);
            item.set_field(14, move.day);
            item.set_field(15, move.year);
        }
    }
    item.set_field(17, offer.job);
    // The same item goes to both sides; field 16 is rewritten before each sending to name the club
    // it is meant for.
    if (to_seller) {
        item.set_field(16, seller);
        send_to(item, seller);
    }
    if (to_buyer) {
        item.set_field(16, offer.buying_club);
        send_to(item, offer.buying_club);
    }
}

// Field 9 holds the state of the deal as this item last knew it. Until that state is a final one,
// each reading compares it with the live offer and saves a change, so the closing sentence follows
// the confirmations.
int TRANSFER_MANAGER::get_deal_agreed_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    std::int32_t state = f[9];
    // States after which the offer isn't looked up again. 12 and 13 aren't among them, because a
    // deal confirmed by one side can still be cancelled or delayed.
    const bool settled = state == 2 || state == 3 || state == 14 || state == 16 || state == 17 || state == 18 || state == 255;
    if (!settled) {
        const TRANSFER_OFFER* offer = follow(f[6], f[7]);
        std::int32_t now = state;
        // If the offer can't be found the state becomes 255. That counts as settled and has no
        // sentence of its own, so the item stops following.
        if (!offer) {
            now = 255;
        } else if (offer->state != 0) {
            const int live = offer->state;
            // The reader sees his own side's step. When both have confirmed, live state 14 is
            // shown as 13 to the buyer's manager and as 12 to other readers. Likewise 3 and 18 are
            // taken up only for the buyer, 2 and 17 only for the others.
            if (reader_club() != -1 && reader_club() == f[4]) {
                if (live == 3 || live == 18) now = live;
                else if (live == 13 || live == 14 || live == 19) now = 13;
            } else if (live == 2 || live == 17) {
                now = live;
            } else if (live == 12 || live == 14 || live == 19) {
                now = 12;
            }
        }
        // Saved only on a change. Later readings start from it, and a final state then holds even
        // when the offer slot is gone.
        if (now != state) {
            state = now;
            record_field(item, 9, state);
        }
    }
    const NAME bidder_short = short_name(f[4]);
    const auto b = name_of(bidder_short);
    if (mode == 0) {
        const PERSON_TEXT p = person(f, 0, 5);
        // Jobs other than 11 in a contract-only deal are announced as a role. Otherwise a total
        // value of 0 turns "buy" into "sign".
        if (f[17] != 11 && f[12]) set_text(text, "<%s - Player name(e.g.Rob Tallant)> set for {}<%s - Club Name 1(e.g.Falkirk)>{} role", p.text, b);
        else if (f[10] != 0) set_text(text, "{}<%s - Club Name(e.g.Hearts)>{} set to buy <%s - Player Name(e.g.Ned Wexley)>", b, p.text);
        else set_text(text, "{}<%s - Club Name(e.g.Hearts)>{} set to sign <%s - Player Name(e.g.Ned Wexley)>", b, p.text);
        link_club_name(text, bidder_short, f[4]);
        link_person_name(text, p);
        return 1;
    }
    const PERSON_TEXT p = person(f, 0, 1);
    const bool has_club = news_text::club(f[5]) != nullptr;
    const NAME club_short = short_name(f[5]);
    const auto c = name_of(club_short);
    const std::int32_t fee = f[8], total = f[10];
    const int n = f[11];
    const bool contract_only = f[12] != 0;
    const std::string count = players_count(n);
    // Quotes the fee when it covers the whole value, and the total otherwise: a fee of 2,000,000
    // in a deal worth 2,500,000 is reported as 2.5 million. Contract-only deals take this branch
    // whatever the figures.
    if (fee >= total || contract_only) {
        const std::string cash = money(fee);
        // Exchanged players without cash must be caught first, or the next wording would speak of
        // a deal worth nothing plus players.
        if (n > 0 && fee <= 0)
            set_text(text, "The player exchange deal that will take {}<%s - Club Name 1(e.g.Falkirk)>{s} <%s - Player name(e.g.Rob Tallant)>{} to {}<%s - Club name(e.g.Hearts)>{} has been finalised.", c, p.text, b);
        else if (n > 0)
            set_text(text, "The transfer deal worth <%s - Cash(e.g.\xA3" "4 million)> plus <%s - number of players(e.g.two players)> taking {}<%s - Club Name 1(e.g.Falkirk)>{s} <%s - Player name(e.g.Rob Tallant)>{} to {}<%s - Club name(e.g.Hearts)>{} can now be completed.", cash.c_str(), count.c_str(), c, p.text, b);
        else if (fee > 0 && !contract_only)
            set_text(text, "The <%s - Cash(e.g.\xA3" "4 million)>{} deal taking {}<%s - Club Name 1(e.g.Falkirk)>{s} <%s - Player name(e.g.Rob Tallant)>{} to {}<%s - Club name(e.g.Hearts)>{} can now be completed.", cash.c_str(), c, p.text, b);
        else if (!has_club)
            set_text(text, "The contract offer to <%s - Player name(e.g.Rob Tallant)>{} from {}<%s - Club name(e.g.Hearts)>{} has been finalised.", p.text, b);
        else
            set_text(text, "The transfer of {}<%s - Club Name 1(e.g.Falkirk)>{s} <%s - Player name(e.g.Rob Tallant)>{} to {}<%s - Club name(e.g.Hearts)>{} is set to be completed.", c, p.text, b);
    } else {
        const std::string cash = money(total);
        if (n == 0)
            set_text(text, "The transfer of {}<%s - Club Name 1(e.g.Falkirk)>{s} <%s - Player name(e.g.Rob Tallant)>{} to {}<%s - Club name 2(e.g.Hearts)>{} for <%s - Cash(e.g.\xA3" "4 million)> can now be completed.", c, p.text, b, cash.c_str());
        else
            set_text(text, "The transfer deal worth <%s - Cash(e.g.\xA3" "4 million)> plus <%s - number of players(e.g.two players> that will see {}<%s - Club Name 1(e.g.Falkirk)>{s} <%s - Player name(e.g.Rob Tallant)>{} move to {}<%s - Club name(e.g.Hearts)>{} can now be completed.", cash.c_str(), count.c_str(), c, p.text, b);
    }
    // Set only for a move that was still ahead when the item was posted.
    if (f[13] != 0) {
        const std::string date = date_text(f[14], f[15], false);
        add_text(text, "\n\nThe transfer will go through on the {}<%s - Date string(e.g.10th November 1998)>.", date.c_str());
    }
    const NAME club_full = full_name(f[5]);
    const auto cf = name_of(club_full);
    // Adds at most one closing sentence. States not listed, 255 among them, leave the body as it
    // is.
    switch (state) {
    case 14:
        // Without a selling club there is just the buyer to confirm, so "both clubs" would be
        // wrong.
        if (!has_club) add_text(text, "\n\n{}<%s - Club Name(e.g.Falkirk)>{} have confirmed the transfer.", b);
        else add_text(text, "\n\nBoth clubs have confirmed the transfer.");
        break;
    case 13:
        if (has_club) add_text(text, "\n\n{}<%s - Club Name(e.g.Falkirk)>{} have confirmed the transfer.", b);
        else add_text(text, "\n\n{}<%s - Club Name(e.g.Falkirk)>{} have confirmed the deal.", b);
        break;
    case 12:
        // No sentence for a contract-only deal or a player without a club, as there is no seller's
        // confirmation to report.
        if (has_club && !contract_only) add_text(text, "\n\n{}<%s - Club Name(e.g.Falkirk)>{} have confirmed the transfer.", cf);
        break;
    case 2:
        if (has_club) add_text(text, "\n\n{}<%s - Club Name(e.g.Falkirk)>{} have cancelled the transfer.", cf);
        break;
    case 17: add_text(text, "\n\n{}<%s - Club Name(e.g.Falkirk)>{} have asked to delay the transfer for a week.", cf); break;
    case 16: add_text(text, "\n\nThe transfer has been cancelled."); break;
    case 18: add_text(text, "\n\n{}<%s - Club Name(e.g.Falkirk)>{} have asked to delay the transfer for a week.", b); break;
    case 3: add_text(text, "\n\n{}<%s - Club Name(e.g.Falkirk)>{} have cancelled the transfer.", b); break;
    default: break;
    }
    link_club_name(text, full_name(f[4]), f[4]);
    if (has_club) link_club_name(text, club_full, f[5]);
    link_person_name(text, p);
    return 1;
}

// ---- 4008: the move completed ----

void TRANSFER_MANAGER::post_transfer_completed_news(const TRANSFER_OFFER& offer)
{
    // Checked at the start because the item may go out through news directly at the end, without
    // the check that send_to makes.
    NEWS* news = get_news();
    if (!news) return;
    const CLUB* clubs[capacity];
    const bool human_buyer = has_human(offer.buying_club);
    // A human buyer's signing goes to all managers, so no list is built for it. Otherwise 95 is
    // 0x5F: buyer, seller, loan club and rivals, shortlists, and the fame group with division
    // news. 0x20 is absent, so the offer need not have been public, and 0x80 is absent, so form
    // alone doesn't make it national news.
    const int count = human_buyer ? 0 : get_offer_news_clubs(offer, 95, clubs, capacity);
    if (!human_buyer && count == 0) return;
    const DATABASE_TABLES& t = database_tables();
    const STAFF* person = t.staff.get(offer.player);
    const std::int32_t old_club = transfer_selling_club(offer.player);
    NEWS_ITEM item(4008, 0);
    store_person(item, 0, offer.player);
    item.set_field(4, offer.buying_club);
    item.set_field(5, old_club);
    item.set_field(6, offer.fee);
    item.set_field(7, 0);
    item.set_field(8, offer.get_total_value(1, 1, 0, 1));
    item.set_field(9, offer.contract_only ? 1 : 0);
    // For a contract-only deal of kind 3 with an old club, the end of the current contract is the
    // day he joins.
    if (offer.contract_only && (offer.deal_kind & 0x0F) == 3 && old_club != -1 && person)
        if (const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(*person)) {
            const DATE end = contract->end_date;
            // Stored only if still ahead. The text takes a nonzero year in field 11 as the sign
            // that he joins later.
            if (end.is_after(game_state().today)) {
                item.set_field(10, end.day);
                item.set_field(11, end.year);
            }
        }
    item.set_field(12, offer.job);
    item.set_field(13, offer.get_appearance_fees());
    // From here the positions depend on the number of people stored. One exchanged player takes 15
    // to 18, which puts the wording choice at 19, the player flag at 20 and the strength and
    // position flags at 21 and 22.
    int next = store_part_exchange(item, 14, offer);
    // The wording is drawn once and stored, so all readers see the same text at each opening.
    item.set_field(next++, random_number(3));
    const PLAYER* player = person ? t.players.get(person->player) : nullptr;
    item.set_field(next++, player ? 1 : 0);
    // Two more fields are needed, so both must fit, and they are written only together.
    if (player && next + 1 < news_field_count) {
        item.set_field(next++, get_player_strength_flags(person, t.clubs.get(offer.buying_club)));
        item.set_field(next++, get_player_position_flags(person));
    }
    if (human_buyer) news->send_to_all_managers(&item);
    else send_all(item, clubs, count);
}

// Finds the varying fields by repeating the count arithmetic used at posting, then picks the
// wording in this order: staff appointment, free signing at a later date, exchange, fee, free
// transfer. The stored choice selects one of three phrasings in the branches for players.
int TRANSFER_MANAGER::get_transfer_completed_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    const NAME buyer_full = full_name(f[4]);
    const auto b = name_of(buyer_full);
    if (mode == 0) {
        const PERSON_TEXT p = person(f, 0, 5);
        const NAME buyer_short = short_name(f[4]);
        const auto bs = name_of(buyer_short);
        // Sixty-four bits keep the product from overflowing. Field 15 is the first exchanged
        // person, or the wording choice when there is none. Person 100, club 50 and a 3 there give
        // 250, remainder 2.
        const std::int64_t sum = std::int64_t{f[0]} + std::int64_t{f[4]} * f[15];
        // Field 15 may be -1 for a missing person, and the remainder then can be negative. -1 and
        // -2 share the cases of 1 and 2, while 3 and -3 both go to the default.
        switch (static_cast<int>(sum % 4)) {
        case 0: set_text(text, "{}<%s - Club Name(e.g.Hearts)>{} get <%s - Player Name(e.g.Wexley)>", bs, p.text); break;
        case 1:
        case -1: set_text(text, "<%s - Player Name(e.g.Ned Wexley)>{} moves to {}<%s - Club Name(e.g.Hearts)>{}", p.text, bs); break;
        case 2:
        case -2: set_text(text, "{}<%s - Club Name(e.g.Hearts)>{} seal {}<%s - Player Name(e.g.Wexley)> deal", bs, news_text::CLUB_NAME{p.text, 3}); break;
        default: set_text(text, "{}<%s - Club Name(e.g.Hearts)>{} sign <%s - Player Name(e.g.Wexley)>", bs, p.text); break;
        }
        link_club_name(text, buyer_full, f[4]);
        link_person_name(text, p);
        return 1;
    }
    const PERSON_TEXT p = person(f, 0, 1);
    const int n = f[14];
    // The same limit of three as in store_part_exchange: the count may be 5, but only three people
    // lie in the fields.
    const int stored = std::clamp(n, 0, 3);
    // The first field after the people: 15 with none, 23 with two and 27 at the most.
    const int after = 15 + 4 * stored;
    const int k = after < 50 ? f[after] : 0;
    const bool has_player = after + 1 < 50 && f[after + 1] != 0;
    char type[200] = {};
    int type_grammar = 100;
    if (has_player && after + 3 < 50) {
        char position[200] = {};
        // The position comes first because its grammar value is passed on to the style
        // description, which returns the one used for the whole phrase.
        const int grammar = get_position_description(f[after + 3], position, sizeof position, 1);
        type_grammar = get_player_style_description(f[0], f[after + 3], f[after + 2], type, sizeof type, grammar);
    }
    const news_text::CLUB_NAME t{type, type_grammar};
    const bool has_old = news_text::club(f[5]) != nullptr;
    const NAME old_full = full_name(f[5]);
    const auto o = name_of(old_full);
    const std::int32_t fee = f[6];
    const bool contract_only = f[9] != 0;
    const std::string cash = money(fee);
    const std::string list = player_list(f, 14);
    // Made in any case, but printed only by the wordings that have checked the year in field 11.
    const std::string date = date_text(f[10], f[11], true);
    const int job = f[12];
    // Job 11 is worded as a player's signing. Any other job in a contract-only deal is an
    // appointment and is named by its title.
    if (job != 11 && contract_only) {
        int grammar = 100;
        const char* title = get_job_name(job, 0, 0, &grammar);
        // A job without a title gives an empty word instead of a null pointer.
        const news_text::CLUB_NAME j{title ? title : "", grammar};
        if (f[11] != 0) {
            if (!has_old) set_text(text, "{}<%s - Club name(e.g.Hearts)>{} have appointed <%s - Player name(e.g.Rob Tallant)> as {an}<%s - job(e.g.coach)>{}.\n\nHe will join the club on {}<%s - Date Text(e.g.5th November 1998)>.", b, p.text, j, date.c_str());
            else set_text(text, "{}<%s - Club name(e.g.Hearts)>{} have appointed {}<%s - Club Name(e.g.Falkirk)>{s} <%s - Player name(e.g.Rob Tallant)> as {an}<%s - job(e.g.coach)>{}.\n\nHe will join {}<%s - Club Name(e.g.Hearts)>{} on {}<%s - Date Text(e.g.5th November 1998)>.", b, o, p.text, j, b, date.c_str());
        } else if (!has_old) {
            set_text(text, "{}<%s - Club name(e.g.Hearts)>{} have appointed <%s - Player name(e.g.Rob Tallant)> as {an}<%s - job(e.g.coach)>{}.", b, p.text, j);
        } else {
            set_text(text, "{}<%s - Club name(e.g.Hearts)>{} have appointed {}<%s - Club Name(e.g.Falkirk)>{s} <%s - Player name(e.g.Rob Tallant)> as {an}<%s - job(e.g.coach)>{}.", b, o, p.text, j);
        }
    } else if (contract_only && fee < 1 && n == 0 && f[11] != 0) {
        // A free signing that takes effect later. It has to be caught before the plain free
        // transfers below, which give no date.
        if (!has_old) {
            if (k == 0) set_text(text, "{}<%s - Club name(e.g.Hearts)>{} have agreed to sign {}<%s - player type eg reliable defender>{} <%s - Player name(e.g.Rob Tallant)> on a free transfer.\n\nHe will join the club on {}<%s - Date Text(e.g.5th November 1998)>.", b, t, p.text, date.c_str());
            else if (k == 1) set_text(text, "<%s - Player name(e.g.Rob Tallant)> has decided to join {}<%s - Club name(e.g.Hearts)>{} on a free transfer.\n\nThe signing will take place on {}<%s - Date Text(e.g.5th November 1998)>.", p.text, b, date.c_str());
            else set_text(text, "{}<%s - Club name(e.g.Hearts)>{} have signed <%s - Player name(e.g.Rob Tallant)> on a free transfer.\n\nHe will join the club on {}<%s - Date Text(e.g.5th November 1998)>.", b, p.text, date.c_str());
        } else if (k == 0) {
            set_text(text, "{}<%s - Club name(e.g.Hearts)>{} have snapped up {}<%s - player type eg reliable defender>{} <%s - Player name(e.g.Rob Tallant)> from {}<%s - Club Name(e.g.Falkirk)>{} on a free transfer.\n\nHe will join {}<%s - Club Name(e.g.Hearts)>{} on {}<%s - Date Text(e.g.5th November 1998)>.", b, t, p.text, o, b, date.c_str());
        } else if (k == 1) {
            set_text(text, "{}<%s - Club name(e.g.Hearts)>{} have agreed to sign {}<%s - Club Name(e.g.Falkirk)>{s} {}<%s - player type eg reliable defender>{} <%s - Player name(e.g.Rob Tallant)> on a free transfer.\n\nHe will officially join {}<%s - Club Name(e.g.Hearts)>{} on {}<%s - Date Text(e.g.5th November 1998)>.", b, o, t, p.text, b, date.c_str());
        } else {
            set_text(text, "{}<%s - Club name(e.g.Hearts)>{} have signed <%s - Player name(e.g.Rob Tallant)> from {}<%s - Club Name(e.g.Falkirk)>{} on a free transfer.\n\nHe will join {}<%s - Club Name(e.g.Hearts)>{} on {}<%s - Date Text(e.g.5th November 1998)>.", b, p.text, o, b, date.c_str());
        }
    } else if (n > 0 && fee < 1) {
        // With no cash in the deal the players are the whole price, so the list stands alone.
        if (k == 0) set_text(text, "{}<%s - Club name(e.g.Hearts)>{} have signed {}<%s - Club Name(e.g.Falkirk)>{s} {}<%s - player type eg reliable defender>{} <%s - Player name(e.g.Rob Tallant)> in exchange for <%s - Player list(e.g.Joss Pellow and Ivo Strand)>.", b, o, t, p.text, list.c_str());
        else if (k == 1) set_text(text, "{}<%s - Club name(e.g.Hearts)>{} have snapped up <%s - Player name(e.g.Rob Tallant)> from {}<%s - Club Name(e.g.Falkirk)>{} in a player swap deal for <%s - Player list(e.g.Joss Pellow and Ivo Strand)>.", b, p.text, o, list.c_str());
        else set_text(text, "{}<%s - Club name(e.g.Hearts)>{} have signed <%s - Player name(e.g.Rob Tallant)> from {}<%s - Club Name(e.g.Falkirk)>{} in a player swap deal for <%s - Player list(e.g.Joss Pellow and Ivo Strand)>.", b, p.text, o, list.c_str());
    } else if (n > 0) {
        // Cash and players together. Beyond three players the list is just a number in words.
        if (k == 0) set_text(text, "{}<%s - Club name(e.g.Hearts)>{} have signed {}<%s - player type eg reliable defender>{} <%s - Player name(e.g.Rob Tallant)> from {}<%s - Club Name(e.g.Falkirk)>{} for <%s - Cash(e.g.\xA3" "4 million)> plus <%s - Player list(e.g.Joss Pellow and Ivo Strand)>.", b, t, p.text, o, cash.c_str(), list.c_str());
        else if (k == 1) set_text(text, "{}<%s - Club name(e.g.Hearts)>{} have signed {}<%s - Club Name(e.g.Falkirk)>{s} {}<%s - player type eg reliable defender>{} <%s - Player name(e.g.Rob Tallant)> in a part exchange deal.\n\nThey have paid <%s - Cash(e.g.\xA3" "4 million)> plus <%s - Player list(e.g.Joss Pellow and Ivo Strand)>.", b, o, t, p.text, cash.c_str(), list.c_str());
        else set_text(text, "{}<%s - Club name(e.g.Hearts)>{} have signed <%s - Player name(e.g.Rob Tallant)> from {}<%s - Club Name(e.g.Falkirk)>{} for <%s - Cash(e.g.\xA3" "4 million)> plus <%s - Player list(e.g.Joss Pellow and Ivo Strand)>.", b, p.text, o, cash.c_str(), list.c_str());
    } else if (fee >= 1) {
        // Exchanges were dealt with above, so from here on the fee is the whole price.
        if (k == 0) set_text(text, "{}<%s - Club name(e.g.Hearts)>{} have signed {}<%s - Club Name(e.g.Falkirk)>{s} <%s - Player name(e.g.Rob Tallant)> for a fee of <%s - Cash(e.g.\xA3" "4 million)>.", b, o, p.text, cash.c_str());
        else if (k == 1) set_text(text, "{}<%s - Club name(e.g.Hearts)>{} have completed the signing of {}<%s - Club Name(e.g.Falkirk)>{s} {}<%s - player type eg reliable defender>{} <%s - Player name(e.g.Rob Tallant)> for a fee of <%s - Cash(e.g.\xA3" "4 million)>.", b, o, t, p.text, cash.c_str());
        else set_text(text, "{}<%s - Club name(e.g.Hearts)>{} have signed <%s - Player name(e.g.Rob Tallant)> from {}<%s - Club Name(e.g.Falkirk)>{} for <%s - Cash(e.g.\xA3" "4 million)>.", b, p.text, o, cash.c_str());
    } else if (!has_old) {
        if (k == 0) set_text(text, "{}<%s - Club name(e.g.Hearts)>{} have signed {}<%s - player type eg reliable defender>{} <%s - Player name(e.g.Rob Tallant)> on a free transfer.", b, t, p.text);
        else if (k == 1) set_text(text, "{}<%s - Club name(e.g.Hearts)>{} have snapped up {}<%s - player type eg reliable defender>{} <%s - Player name(e.g.Rob Tallant)> on a free transfer.", b, t, p.text);
        else set_text(text, "{}<%s - Club name(e.g.Hearts)>{} have signed <%s - Player name(e.g.Rob Tallant)> on a free transfer.", b, p.text);
    } else if (k == 0) {
        set_text(text, "{}<%s - Club name(e.g.Hearts)>{} have snapped up {}<%s - player type eg reliable defender>{} <%s - Player name(e.g.Rob Tallant)> from {}<%s - Club Name(e.g.Falkirk)>{} on a free transfer.", b, t, p.text, o);
    } else if (k == 1) {
        set_text(text, "{}<%s - Club name(e.g.Hearts)>{} have completed the signing of {}<%s - player type eg reliable defender>{} <%s - Player name(e.g.Rob Tallant)> from {}<%s - Club Name(e.g.Falkirk)>{} on a free transfer.", b, t, p.text, o);
    } else {
        set_text(text, "{}<%s - Club name(e.g.Hearts)>{} have signed <%s - Player name(e.g.Rob Tallant)> from {}<%s - Club Name(e.g.Falkirk)>{} on a free transfer.", b, p.text, o);
    }
    // A player with no style description: the blank before his empty slot goes with it.
    if (!*type) close_empty_slot(text);
    // The links are added after the blanks have been closed, since close_empty_slot sets the whole
    // text anew.
    link_club_name(text, buyer_full, f[4]);
    if (has_old) link_club_name(text, old_full, f[5]);
    // Appearance fees are left out for staff appointments, where a contract-only deal has a job
    // other than 11.
    if (f[13] != 0 && (job == 11 || !contract_only)) {
        // Widened before adding, so a large fee plus appearances can't overflow 32 bits.
        const std::string with_appearances = money(std::int64_t{fee} + f[13]);
        // Compares the sums as they are displayed. If the extra is too small to change the printed
        // amount, the sentence would repeat the same figure, so it is dropped.
        if (with_appearances != cash) {
            // With a fee already paid the sum is an increase. Without one the appearance money is
            // the only fee there may be.
            if (fee != 0) add_text(text, "\n\nThe fee may be increased to <%s - Cash(e.g.\xA3" "3,000,000M)> depending on appearances.", with_appearances.c_str());
            else add_text(text, "\n\nA fee of <%s - Cash(e.g.\xA3" "3,000,000M)> may be payable depending on appearances.", with_appearances.c_str());
        }
    }
    link_person_name(text, p);
    // Reads the same fields as the list in the text, and adds nothing when there are no exchanged
    // players or more than three.
    link_player_list(text, f, 14);
    return 1;
}
