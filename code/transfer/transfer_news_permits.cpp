// Work permit news: a deal waiting for a permit decision (4025), a permit granted (4026), a part-exchange
// player refused one (4027), a contract offer cancelled for want of a revised permit (3020), and a permit
// renewed or expired (3011, rendered only).
#include <string>

#include "code/database/names/adjectives.h"
#include "code/database/records/database_tables.h"
#include "code/services/contracts.h"
#include "code/services/service_slot.h"
#include "code/transfer/transfer_manager.h"
#include "code/transfer/transfer_news.h"

using namespace transfer_news;
using news_text::add_text;
using news_text::set_text;

namespace {

// Size of the club arrays below and also the limit handed to get_offer_news_clubs; the two must
// stay equal so that the list cannot be told to run past its array.
constexpr int capacity = 30;

// The nationality adjective of a club's nation (form 8).
std::string nationality_of_club(std::int32_t club)
{
    const CLUB* record = news_text::club(club);
    // Zeroed first, so the result is an empty string if nothing is written to it.
    char text[100] = {};
    // An unknown club leads to a null nation being passed on, not to an early return.
    get_nationality_adjective(record ? news_text::nation(record->nation) : nullptr, text, sizeof text, 8);
    return text;
}

}  // namespace

// ---- 4025: waiting for a permit decision ----

void TRANSFER_MANAGER::post_work_permit_delay_news(const TRANSFER_OFFER& offer)
{
    const CLUB* clubs[capacity];
    const int count = get_offer_news_clubs(offer, 15, clubs, capacity);
    // With no club to tell, the permit checks below are not worth making and no item is built.
    if (count == 0) return;
    const DATABASE_TABLES& t = database_tables();
    const std::int32_t seller = transfer_selling_club(offer.player);
    NEWS_ITEM item(4025, 0);
    store_person(item, 0, offer.player);
    item.set_field(4, offer.buying_club);
    item.set_field(5, seller);
    // This flag is about the player being bought, checked against the club he would join. The text
    // method needs it to tell whether he is one of those waiting.
    item.set_field(6, needs_work_permit(t.staff.get(offer.player), t.clubs.get(offer.buying_club), 0) ? 1 : 0);
    int needing = 0;
    // Players offered in part exchange travel the other way, so their permits are checked against
    // the selling club. An offer without a part exchange leaves the count at 0.
    if (offer.part_exchange)
        for (const PART_EXCHANGE_ENTRY& entry : *offer.part_exchange)
            if (const STAFF* swapped = t.staff.get(entry.person); swapped && needs_work_permit(swapped, t.clubs.get(seller), 0)) {
                // Only the first such player is stored, in fields 8 to 11, because the story names
                // a swapped player only when he is the sole one waiting.
                if (needing == 0) store_person(item, 8, entry.person);
                ++needing;
            }
    // The count is stored, not just a flag, as the story treats one waiting player differently
    // from several.
    item.set_field(7, needing);
    send_all(item, clubs, count);
}

int TRANSFER_MANAGER::get_work_permit_delay_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    if (mode == 0) {
        const PERSON_TEXT p = person(f, 0, 5);
        set_text(text, "<%s - Player Name(e.g.Dornan)>{} transfer delayed due to work permit", p.text);
        link_person_name(text, p);
        return 1;
    }
    const PERSON_TEXT p = person(f, 0, 1);
    const NAME seller = short_name(f[5]);
    const NAME buyer = short_name(f[4]);
    const auto s = name_of(seller);
    const auto b = name_of(buyer);
    // n counts swapped players waiting for a permit and leaves out the bought player, who has his
    // own flag in field 6.
    const int n = f[7];
    // A seller of -1 means the player has no club to leave, and the "from" part of the sentence is
    // dropped.
    const bool selling = f[5] != -1;
    const PERSON_TEXT other = person(f, 8, 1);
    // The wording depends on who is waiting. One swapped player alone (n 1, flag 0) is named. One
    // swapped player plus the bought one (n 1, flag 1), or two swapped players, give the plural
    // "decisions to grant work permits". With n 0 the single decision is understood to be for the
    // bought player.
    if (n == 1 && f[6] == 0)
        set_text(text, "The proposed transfer of <%s - Player Name 1(e.g.Teodrin)>{} from {}<%s - Club Name 1(e.g.Inter Milan)>{} to {}<%s - Club Name 2(e.g.Falkirk)>{} has been delayed for a few weeks awaiting a decision to grant a work permit for <%s - Player Name 2(e.g.Rob Tallant)>.",
                 p.text, s, b, other.text);
    else if (n > 0 && !selling)
        set_text(text, "The proposed transfer of <%s - Player Name 1(e.g.Teodrin)>{} to {}<%s - Club Name(e.g.Falkirk)>{} has been delayed for a few weeks awaiting decisions to grant work permits for players involved in the transfer.",
                 p.text, b);
    else if (n > 0)
        set_text(text, "The proposed transfer of <%s - Player Name 1(e.g.Teodrin)>{} from {}<%s - Club Name 1(e.g.Inter Milan)>{} to {}<%s - Club Name 2(e.g.Falkirk)>{} has been delayed for a few weeks awaiting decisions to grant work permits for players involved in the transfer.",
                 p.text, s, b);
    else if (!selling)
        set_text(text, "The proposed transfer of <%s - Player Name 1(e.g.Teodrin)>{} to {}<%s - Club Name(e.g.Falkirk)>{} has been delayed for a few weeks awaiting a decision to grant a work permit.",
                 p.text, b);
    else
        set_text(text, "The proposed transfer of <%s - Player Name 1(e.g.Teodrin)>{} from {}<%s - Club Name 1(e.g.Inter Milan)>{} to {}<%s - Club Name 2(e.g.Falkirk)>{} has been delayed for a few weeks awaiting a decision to grant a work permit.",
                 p.text, s, b);
    link_club_name(text, buyer, f[4]);
    // Without a seller there is no club name in the text to link and no valid id to link it to.
    if (selling) link_club_name(text, seller, f[5]);
    link_person_name(text, p);
    if (n > 0) link_person_name(text, other);
    return 1;
}

// ---- 4026: a permit granted ----

void TRANSFER_MANAGER::post_work_permit_granted_news(std::int32_t person, std::int32_t new_club, const TRANSFER_OFFER& offer)
{
    const CLUB* clubs[capacity];
    const int count = get_offer_news_clubs(offer, 3, clubs, capacity);
    if (count == 0) return;
    NEWS_ITEM item(4026, 0);
    store_person(item, 0, person);
    // The offer serves here to pick the clubs that are told. The player and his new club are
    // passed separately, so the item can describe someone other than offer.player.
    item.set_field(4, new_club);
    // The club he leaves is looked up from the person who got the permit, which keeps it right
    // when he is not the player the offer is for.
    item.set_field(5, transfer_selling_club(person));
    send_all(item, clubs, count);
}

int TRANSFER_MANAGER::get_work_permit_granted_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    if (mode == 0) {
        const PERSON_TEXT p = person(f, 0, 5);
        set_text(text, "<%s - Player Name(e.g.Teodrin)>{} granted work permit", p.text);
        link_person_name(text, p);
        return 1;
    }
    const PERSON_TEXT p = person(f, 0, 1);
    const NAME to = short_name(f[4]);
    const NAME from = short_name(f[5]);
    // The adjective comes from the nation of the club he joins, not from the player: a move to a
    // Scottish club reads "Scottish work permit" whatever his own nationality.
    const std::string nationality = nationality_of_club(f[4]);
    // For a player without a club the sentence opens with his name; otherwise it opens with the
    // club he is leaving. The link below is guarded by the same -1 test.
    if (f[5] == -1)
        set_text(text, "<%s - Player Name(e.g.Teodrin)> has been granted a conditional {}<%s - Nationality(e.g.Scottish)>{} work permit for his move to {}<%s - Club Name 2(e.g.Rangers)>{}.",
                 p.text, nationality.c_str(), name_of(to));
    else
        set_text(text, "{}<%s - Club Name 1(e.g.Inter Milan)>{s} <%s - Player Name(e.g.Teodrin)> has been granted a conditional {}<%s - Nationality(e.g.Scottish)>{} work permit for his move to {}<%s - Club Name 2(e.g.Rangers)>{}.",
                 name_of(from), p.text, nationality.c_str(), name_of(to));
    link_club_name(text, to, f[4]);
    if (f[5] != -1) link_club_name(text, from, f[5]);
    link_person_name(text, p);
    return 1;
}

// ---- 4027: a part-exchange player refused a permit ----

void TRANSFER_MANAGER::post_work_permit_refused_news(const TRANSFER_OFFER& offer, std::int32_t person, std::int32_t new_fee)
{
    const std::int32_t seller = transfer_selling_club(offer.player);
    // Unlike the delay and granted news, this one picks its receivers directly: the item is
    // dropped unless has_human holds for the buyer or the seller, and otherwise both are told.
    if (!has_human(offer.buying_club) && !has_human(seller)) return;
    NEWS_ITEM item(4027, 0);
    // The layout differs from the other permit items: the clubs come first (0 and 1), then the
    // bought player (2 to 5), the refused player (6 to 9) and the two fees.
    item.set_field(0, seller);
    item.set_field(1, offer.buying_club);
    store_person(item, 2, offer.player);
    store_person(item, 6, person);
    // The new and the old fee are both kept, since the story compares them to decide whether to
    // mention a change.
    item.set_field(10, new_fee);
    item.set_field(11, offer.fee);
    send_to(item, offer.buying_club);
    // The same club on both sides would otherwise get the item twice.
    if (seller != offer.buying_club) send_to(item, seller);
}

int TRANSFER_MANAGER::get_work_permit_refused_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    if (mode == 0) {
        const PERSON_TEXT swapped = person(f, 6, 5);
        set_text(text, "<%s - Player Name(e.g.Dornan)>{} fails to get work permit", swapped.text);
        link_person_name(text, swapped);
        return 1;
    }
    const PERSON_TEXT swapped = person(f, 6, 1);
    const PERSON_TEXT bought = person(f, 2, 1);
    const NAME buyer = short_name(f[1]);
    const NAME seller = short_name(f[0]);
    // The refused player was to join the selling club in exchange, so the permit is described by
    // that club's nation and not by the buyer's.
    const std::string nationality = nationality_of_club(f[0]);
    // The fee sentence appears only when the fee has gone up: from 1,000,000 to 1,500,000 it is
    // added, while an equal or lower new fee leaves the story at the refusal.
    if (f[11] < f[10])
        set_text(text, "{}<%s - Club Name 1(e.g.Falkirk)>{s} <%s - Player Name 1(e.g.Rob Tallant)> has been removed from the part exchange offer for {}<%s - Club Name 2(e.g.Inter Milan)>{s} <%s - Player Name 2(e.g.Teodrin)> as he failed to get a {}<%s - Nationality(e.g.Italian)>{} work permit.\n\nThe transfer fee will be adjusted to <%s - Cash amount(e.g.\xA3" "10,000,000)>.",
                 name_of(buyer), swapped.text, name_of(seller), bought.text, nationality.c_str(), money(f[10], 100).c_str());
    else
        set_text(text, "{}<%s - Club Name 1(e.g.Falkirk)>{s} <%s - Player Name 1(e.g.Rob Tallant)> has been removed from the part exchange offer for {}<%s - Club Name 2(e.g.Inter Milan)>{s} <%s - Player Name 2(e.g.Teodrin)> as he failed to get a {}<%s - Nationality(e.g.Italian)>{} work permit",
                 name_of(buyer), swapped.text, name_of(seller), bought.text, nationality.c_str());
    link_club_name(text, seller, f[0]);
    link_club_name(text, buyer, f[1]);
    link_person_name(text, bought);
    link_person_name(text, swapped);
    return 1;
}

// ---- 3020: a contract offer cancelled for want of a revised permit ----

void TRANSFER_MANAGER::post_contract_offer_cancelled_news(std::int32_t person, const STAFF_CONTRACT& contract_offer)
{
    const STAFF* staff = database_tables().staff.get(person);
    const STAFF_CONTRACT* main = staff ? service<CONTRACT_MANAGER_SERVICES>().get_contract(*staff) : nullptr;
    // The player's present club is the first to be told, so without a contract or a known club
    // there is no news at all.
    if (!main || !news_text::club(main->club)) return;
    NEWS_ITEM item(3020, 0);
    store_person(item, 0, person);
    item.set_field(4, contract_offer.club);
    send_to(item, main->club);
    // For an extension the offering club is the present club and one item is sent; an offer from
    // elsewhere tells both clubs.
    if (contract_offer.club != main->club) send_to(item, contract_offer.club);
}

int TRANSFER_MANAGER::get_contract_offer_cancelled_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    if (mode == 0) {
        const PERSON_TEXT p = person(f, 0, 5);
        set_text(text, "<%s - Player Name(e.g.Teodrin)>{} contract offer cancelled", p.text);
        link_person_name(text, p);
        return 1;
    }
    const PERSON_TEXT p = person(f, 0, 1);
    const NAME club = short_name(f[4]);
    // The club named is the one that made the offer (field 4), which need not be the club that
    // holds his present contract.
    set_text(text, "<%s - Player Name(e.g.Teodrin)>{s} contract with {}<%s - Club Name(e.g.Manchester United)>{} may not be extended at this time as a revised work permit cannot be issued.\n\nThis is due to the fact that he has missed too many games.",
             p.text, name_of(club));
    link_person_name(text, p);
    link_club_name(text, club, f[4]);
    return 1;
}

// ---- 3011: a permit renewed or expired (nothing in the market posts it) ----

int TRANSFER_MANAGER::get_work_permit_renewal_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    // Field 4 is a plain yes or no here, not a club as in most items above; any nonzero value
    // counts as renewed. It is read before the mode split because headline and story both depend
    // on it.
    const bool renewed = f[4] != 0;
    if (mode == 0) {
        const PERSON_TEXT p = person(f, 0, 5);
        set_text(text, renewed ? "<%s - Player Name(e.g.Teodrin)>{s} work permit renewed" : "<%s - Player Name(e.g.Teodrin)>{s} work permit expires", p.text);
        link_person_name(text, p);
        return 1;
    }
    const PERSON_TEXT p = person(f, 0, 1);
    // The nation in field 5 matters only for the expiry story; the renewal sentence does not
    // mention it.
    const NATION* nation = news_text::nation(f[5]);
    const NAME country = news_text::nation_long(nation);
    if (renewed)
        set_text(text, "<%s - Player Name(e.g.Teodrin)>{s} work permit has been extended for another year.", p.text);
    else
        set_text(text, "<%s - Player Name(e.g.Teodrin)>{s} work permit has expired and will not be renewed due to him not having played enough games in {}<%s - Nation(e.g.Scotland)>{}.",
                 p.text, name_of(country));
    link_person_name(text, p);
    // The nation is linked only where its name was printed, so the renewed case is left out. An
    // empty name would give no word to mark, and a negative link id means there is nothing to
    // open.
    if (!renewed && country.text[0] && news_text::nation_link(nation) >= 0)
        text.add_hot_word(country.text, link_club, news_text::nation_link(nation));
    return 1;
}
