// Transfer news of a move put back or called off: a week's delay asked for (4011), a move cancelled with its
// reason (4016), and a move whose funds were not released (4009, rendered only).
#include <string>

#include "code/database/names/adjectives.h"
#include "code/database/records/database_tables.h"
#include "code/transfer/transfer_manager.h"
#include "code/transfer/transfer_news.h"

using namespace transfer_news;
using news_text::add_text;
using news_text::set_text;

namespace {

// Packs news of delayed or cancelled transfers into items and later turns those items into text.
// The posting methods write clubs, player, state and reason into numbered fields and send the item
// to the clubs that get_offer_news_clubs returns; the text methods read the same numbers back. The
// field numbers are therefore a contract, and a change on one side needs the same change on the
// other. Mode 0 gives a headline, any other mode the full message. Links to the player and clubs
// are added once the wording is complete.
constexpr int capacity = 30;

}  // namespace

// ---- 4011: a week's delay ----

void TRANSFER_MANAGER::post_delay_news(const TRANSFER_OFFER& offer, std::int16_t reason)
{
    // The array starts uninitialised, so just the first count pointers may be read. The same
    // capacity is passed on as the limit and must match the array size.
    const CLUB* clubs[capacity];
    // State 17 means that the selling club asks for the delay and passes 1; with another state the
    // buyer asks and 2 is passed. get_delay_news_text makes the same split on field 6.
    const int count = get_offer_news_clubs(offer, offer.state == 17 ? 1 : 2, clubs, capacity);
    if (count == 0) return;
    NEWS_ITEM item(4011, 0);
    // Fields 0 and 1 are seller and buyer whichever of them asks. The text method finds the asking
    // side from the state, so they must not be swapped here for a seller's request.
    item.set_field(0, transfer_selling_club(offer.player));
    item.set_field(1, offer.buying_club);
    // The player is stored from field 2 and the next field written is 6, which leaves 2 to 5 to
    // store_person. The reader must give person() the same start.
    store_person(item, 2, offer.player);
    item.set_field(6, offer.state);
    // Zero means no answer yet, and the message then ends with the request. A non-zero field 7
    // adds a closing line, where field 8 decides between accepted (non-zero) and cancelled (zero).
    item.set_field(7, 0);
    item.set_field(8, 0);
    item.set_field(9, offer.index);
    item.set_field(10, reason);
    send_all(item, clubs, count);
}

// Renders item 4011. The asking club opens the sentence and the asked club follows; the reason
// picks the wording, and an answer held in fields 7 and 8 is appended last.
int TRANSFER_MANAGER::get_delay_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    if (mode == 0) {
        const PERSON_TEXT p = person(f, 2, 5);
        set_text(text, "<%s - Player Name(e.g.Dornan)>{} transfer delayed", p.text);
        link_person_name(text, p);
        return 1;
    }
    const PERSON_TEXT p = person(f, 2, 1);
    // With seller 12 in field 0 and buyer 40 in field 1, state 17 gives asking 12 and asked 40;
    // another state gives asking 40 and asked 12.
    const bool seller_asks = f[6] == 17;
    const std::int32_t asking = seller_asks ? f[0] : f[1];
    const std::int32_t asked = seller_asks ? f[1] : f[0];
    // The names are kept here: the texts point into them.
    const NAME asking_name = short_name(asking);
    const NAME asked_name = short_name(asked);
    const auto a = name_of(asking_name);
    const auto b = name_of(asked_name);
    const std::int32_t r = f[10];
    if (seller_asks) {
        // The reason is tested as a bit mask here, while the buyer's branch below compares whole
        // values. Reason 4 (binary 100) shares a bit with 0x5 and gives the squad text; 34 is
        // 0x22, shares no bit with 0x5 and gives the staff text. The mask 0x5 is tried first, so
        // it wins when a reason has bits of both.
        if (r & 0x5)
            set_text(text, "{}<%s - Club Name 1(e.g.Chelsea)>{} would like to delay <%s - Player Name(e.g.Piet Dornan)>{s} transfer to {}<%s - Club Name 2(e.g.Falkirk)>{} by a week as they do not currently have space in their squad for the exchanged player(s).",
                     a, p.text, b);
        else if (r & 0x22)
            set_text(text, "{}<%s - Club Name 1(e.g.Chelsea)>{} would like to delay <%s - Player Name(e.g.Piet Dornan)>{s} transfer to {}<%s - Club Name 2(e.g.Falkirk)>{} by a week as they currently have too many staff employed.",
                     a, p.text, b);
        else  // reason 0, and any reason the table does not name: the plain request
            set_text(text, "{}<%s - Club Name 1(e.g.Chelsea)>{} would like to delay <%s - Player Name(e.g.Piet Dornan)>{s} transfer to {}<%s - Club Name 2(e.g.Falkirk)>{} by a week.",
                     a, p.text, b);
    } else if (r == 3) {
        // The asking club is now the buyer, so the player moves from the asked club, where the
        // seller's texts above say to.
        set_text(text, "{}<%s - Club Name 1(e.g.Chelsea)>{} would like to delay <%s - Player Name(e.g.Piet Dornan)>{s} transfer from {}<%s - Club Name 2(e.g.Falkirk)>{} by a week as they currently cannot afford the transfer fee.",
                 a, p.text, b);
    } else if (r == 4) {
        set_text(text, "{}<%s - Club Name 1(e.g.Chelsea)>{} would like to delay <%s - Player Name(e.g.Piet Dornan)>{s} transfer from {}<%s - Club Name 2(e.g.Falkirk)>{} by a week as they currently do not have enough space in their squad.",
                 a, p.text, b);
    } else if (r == 34) {
        set_text(text, "{}<%s - Club Name 1(e.g.Chelsea)>{} would like to delay <%s - Player Name(e.g.Piet Dornan)>{s} transfer from {}<%s - Club Name 2(e.g.Falkirk)>{} by a week as they currently have too many staff employed.",
                 a, p.text, b);
    } else {
        set_text(text, "{}<%s - Club Name 1(e.g.Chelsea)>{} would like to delay <%s - Player Name(e.g.Piet Dornan)>{s} transfer from {}<%s - Club Name 2(e.g.Falkirk)>{} by a week.",
                 a, p.text, b);
    }
    // The answer comes from the club that was asked, hence b: the buyer after a seller's request,
    // the seller after a buyer's request.
    if (f[7] != 0) {
        if (f[8] != 0) add_text(text, "\n\n{}<%s - Club Name(e.g.Falkirk)>{} have accepted the delay.", b);
        else add_text(text, "\n\n{}<%s - Club Name(e.g.Falkirk)>{} have cancelled the transfer.", b);
    }
    link_person_name(text, p);
    link_club_name(text, full_name(f[1]), f[1]);
    link_club_name(text, full_name(f[0]), f[0]);
    return 1;
}

// ---- 4016: a move cancelled ----

void TRANSFER_MANAGER::post_transfer_cancelled_news(const TRANSFER_OFFER& offer, std::int32_t club, std::int16_t reason)
{
    const CLUB* clubs[capacity];
    const int count = get_offer_news_clubs(offer, 47, clubs, capacity);
    if (count == 0) return;
    NEWS_ITEM item(4016, 0);
    item.set_field(0, transfer_selling_club(offer.player));
    item.set_field(1, offer.buying_club);
    store_person(item, 2, offer.player);
    // The club that the reason is about, which may be either side of the deal. A number with no
    // club behind it is stored as -1, not as given.
    item.set_field(6, news_text::club(club) ? club : -1);
    item.set_field(7, reason);
    item.set_field(8, offer.type);
    // Reason 11, the change of manager, is the one that passes the club on to send_all; the others
    // pass -1. The argument goes as received, not in the checked form of field 6.
    send_all(item, clubs, count, reason == 11 ? club : -1);
}

// Renders item 4016. Field 7 selects the sentence and field 6 is the club that the reason points
// at. Many reasons have a second wording for a player without a seller. The headline ignores the
// reason and depends on the loan flag and the two numbers below.
int TRANSFER_MANAGER::get_transfer_cancelled_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    if (mode == 0) {
        const PERSON_TEXT p = person(f, 2, 5);
        const NAME bidder = full_name(f[1]);
        // Remainders of negative numbers are taken towards zero, as C++ does.
        const std::int32_t pid = f[2];
        // The headline is varied by arithmetic on the player and bidder numbers, so an item keeps
        // its headline without the choice being stored. Player 9, bidder 7: 7 % 3 and 9 % 4 are
        // both 1, so the deal is vetoed. Player 10, bidder 7: 1 against 2, 0 against 3 and 1
        // against 0 all fail, so the last wording is used.
        const std::int32_t m = f[1];
        // Loans are settled before the remainder tests, so they are called loans whatever the
        // numbers. The tests can overlap, and the first match wins: player 9 and bidder 13 satisfy
        // all three and read as vetoed.
        if (f[8] == 1)
            set_text(text, "<%s - Player Name(e.g.Dornan)>{} loan to {}<%s - Club Name(e.g.Falkirk)>{} cancelled", p.text, name_of(bidder));
        else if (m % 3 == pid % 4)
            set_text(text, "<%s - Player Name(e.g.Dornan)>{} deal vetoed", p.text);
        else if (pid % 2 == m % 4)
            set_text(text, "<%s - Player Name(e.g.Dornan)>{} deal falls through", p.text);
        else if (m % 3 == pid % 2)
            set_text(text, "<%s - Player Name(e.g.Dornan)> going nowhere", p.text);
        else
            set_text(text, "<%s - Player Name(e.g.Dornan)>{} move to {}<%s - Club Name(e.g.Falkirk)>{} cancelled", p.text, name_of(bidder));
        link_person_name(text, p);
        link_club_name(text, short_name(f[1]), f[1]);
        return 1;
    }
    const PERSON_TEXT p = person(f, 2, 1);
    // False when no selling club was stored. A sentence saying where the player comes from would
    // then have no name to print.
    const bool from = f[0] != -1;
    // The names are kept here: the texts point into them.
    const NAME name1 = short_name(f[0]);
    const NAME name2 = short_name(f[1]);
    const NAME name3 = short_name(f[6]);
    const auto c1 = name_of(name1);
    const auto c2 = name_of(name2);
    const auto c3 = name_of(name3);
    const char* n = p.text;
    const std::int32_t r = f[7];
    // The shared fallback names player and buyer but gives no reason. It serves reasons whose full
    // sentence cannot be told without a seller.
    const auto plain = [&] { set_text(text, "<%s - Player Name(e.g.Piet Dornan)>{s} proposed transfer to {}<%s - Club Name 2(e.g.Falkirk)>{} has been cancelled.", n, c2); };
    switch (r) {
    case 3:
        if (from)
            set_text(text, "<%s - Player Name(e.g.Piet Dornan)>{s} proposed transfer from {}<%s - Club Name 1(e.g.Newcastle)>{} to {}<%s - Club Name 2(e.g.Falkirk)>{} has been cancelled as {}<%s - Club Name 3(e.g.Falkirk)>{} cannot afford the transfer fee.", n, c1, c2, c3);
        else plain();
        break;
    case 4:
        if (from)
            set_text(text, "<%s - Player Name(e.g.Piet Dornan)>{s} proposed transfer from {}<%s - Club Name 1(e.g.Newcastle)>{} to {}<%s - Club Name 2(e.g.Falkirk)>{} has been cancelled as {}<%s - Club Name 3(e.g.Falkirk)>{} do not have enough space in their squad for the transfer to go through.", n, c1, c2, c3);
        else
            set_text(text, "<%s - Player Name(e.g.Piet Dornan)>{s} proposed transfer to {}<%s - Club Name 2(e.g.Falkirk)>{} has been cancelled as {}<%s - Club Name 3(e.g.Falkirk)>{} do not have enough space in their squad for the transfer to go through.", n, c2, c3);
        break;
    // Same wording as case 4, but the sample for the third club is the seller's, not the buyer's.
    // It is written for a seller short of space, so without a seller the plain sentence remains.
    case 5:
        if (from)
            set_text(text, "<%s - Player Name(e.g.Piet Dornan)>{s} proposed transfer from {}<%s - Club Name 1(e.g.Newcastle)>{} to {}<%s - Club Name 2(e.g.Falkirk)>{} has been cancelled as {}<%s - Club Name 3(e.g.Newcastle)>{} do not have enough space in their squad for the transfer to go through.", n, c1, c2, c3);
        else plain();
        break;
    // The one reason whose full message looks at the type in field 8. Loan or transfer, with or
    // without a seller, makes four sentences.
    case 11:
        if (f[8] == 1) {
            if (from)
                set_text(text, "<%s - Player Name(e.g.Piet Dornan)>{s} proposed loan from {}<%s - Club Name 1(e.g.Newcastle)>{} to {}<%s - Club Name 2(e.g.Falkirk)>{} has collapsed as {}<%s - Club Name 3(e.g.Falkirk)>{} have changed their manager.", n, c1, c2, c3);
            else
                set_text(text, "<%s - Player Name(e.g.Piet Dornan)>{s} proposed loan to {}<%s - Club Name 2(e.g.Falkirk)>{} has collapsed as {}<%s - Club Name 3(e.g.Falkirk)>{} have changed their manager.", n, c2, c3);
        } else if (from) {
            set_text(text, "<%s - Player Name(e.g.Piet Dornan)>{s} proposed transfer from {}<%s - Club Name 1(e.g.Newcastle)>{} to {}<%s - Club Name 2(e.g.Falkirk)>{} has collapsed as {}<%s - Club Name 3(e.g.Falkirk)>{} have changed their manager.", n, c1, c2, c3);
        } else {
            set_text(text, "<%s - Player Name(e.g.Piet Dornan)>{s} proposed transfer to {}<%s - Club Name 2(e.g.Falkirk)>{} has collapsed as {}<%s - Club Name 3(e.g.Falkirk)>{} have changed their manager.", n, c2, c3);
        }
        break;
    case 12:
        set_text(text, "<%s - Player Name(e.g.Piet Dornan)>{s} proposed transfer from {}<%s - Club Name 1(e.g.Newcastle)>{} to {}<%s - Club Name 2(e.g.Falkirk)>{} has collapsed as {}<%s - Club Name 3(e.g.Falkirk)>{} cannot buy players from lower division clubs in this transfer period.", n, c1, c2, c3);
        break;
    case 13: {
        // The braces of this case give the buffer its own scope; without them the later case
        // labels would jump past its initialisation, which C++ rejects. Zeroed, it starts as an
        // empty string.
        char nationality[100] = {};
        // The adjective belongs to the nation of the club in field 6, not to the player, because
        // the sentence speaks of other clubs of that country. Field 6 can be -1, hence the null
        // test.
        const CLUB* third = news_text::club(f[6]);
        get_nationality_adjective(third ? news_text::nation(third->nation) : nullptr, nationality, sizeof nationality, 10);
        set_text(text, "<%s - Player Name(e.g.Piet Dornan)>{s} proposed transfer from {}<%s - Club Name 1(e.g.Newcastle)>{} to {}<%s - Club Name 2(e.g.Falkirk)>{} has collapsed as {}<%s - Club Name 3(e.g.Falkirk)>{} cannot buy players from other {}<%s - Nationality(e.g.Belgian)>{} clubs in this transfer period.", n, c1, c2, c3, static_cast<const char*>(nationality));
        break;
    }
    // Arguments fill the placeholders by position, not by the number in the label: without a
    // seller, the label Club Name 1 is filled by c2, the buyer. Keep both in step when a wording
    // changes.
    case 14:
        if (from)
            set_text(text, "<%s - Player Name(e.g.Piet Dornan)>{s} proposed transfer from {}<%s - Club Name 1(e.g.Newcastle)>{} to {}<%s - Club Name 2(e.g.Falkirk)>{} has collapsed as {}<%s - Club Name 3(e.g.Falkirk)>{} are not allowed to sign more than 2 players in this transfer period.", n, c1, c2, c3);
        else
            set_text(text, "<%s - Player Name(e.g.Piet Dornan)>{s} proposed signing for {}<%s - Club Name 1(e.g.Falkirk)>{} has collapsed as {}<%s - Club Name 2(e.g.Falkirk)>{} are not allowed to buy more than 2 players in this transfer period.", n, c2, c3);
        break;
    case 15:
        set_text(text, "<%s - Player Name(e.g.Piet Dornan)>{s} proposed transfer to {}<%s - Club Name 1(e.g.Falkirk)>{} has collapsed as {}<%s - Club Name 2(e.g.Falkirk)>{} are not allowed to sign more than one player on free transfer at this time.", n, c2, c3);
        break;
    case 16:
        set_text(text, "<%s - Player Name(e.g.Piet Dornan)>{s} proposed transfer from {}<%s - Club Name 1(e.g.Newcastle)>{} to {}<%s - Club Name 2(e.g.Falkirk)>{} has collapsed as {}<%s - Club Name 3(e.g.Falkirk)>{} are not allowed to buy more than one player at this time.", n, c1, c2, c3);
        break;
    case 17:
        if (from)
            set_text(text, "<%s - Player Name(e.g.Piet Dornan)>{s} proposed transfer from {}<%s - Club Name 1(e.g.Newcastle)>{} to {}<%s - Club Name 2(e.g.Falkirk)>{} has collapsed as {}<%s - Club Name 3(e.g.Falkirk)>{} already have five foreigners in their squad.", n, c1, c2, c3);
        else
            set_text(text, "<%s - Player Name(e.g.Piet Dornan)>{s} proposed transfer to {}<%s - Club Name 1(e.g.Falkirk)>{} has collapsed as {}<%s - Club Name 2(e.g.Falkirk)>{} already have five foreigners in their squad.", n, c2, c3);
        break;
    // A work permit concerns the player and not a club's limit, so c3 is not passed.
    case 19:
        if (from)
            set_text(text, "<%s - Player Name(e.g.Piet Dornan)>{s} proposed transfer from {}<%s - Club Name 1(e.g.Newcastle)>{} to {}<%s - Club Name 2(e.g.Falkirk)>{} has collapsed due to him not being given a work permit.", n, c1, c2);
        else
            set_text(text, "<%s - Player Name(e.g.Piet Dornan)>{s} proposed transfer to {}<%s - Club Name 2(e.g.Falkirk)>{} has collapsed due to him not being given a work permit.", n, c2);
        break;
    case 20:
        if (from)
            set_text(text, "<%s - Player Name(e.g.Piet Dornan)>{s} proposed transfer from {}<%s - Club Name 1(e.g.Newcastle)>{} to {}<%s - Club Name 2(e.g.Falkirk)>{} has collapsed as {}<%s - Club Name 3(e.g.Falkirk)>{} cannot have any more foreign players in their squad.", n, c1, c2, c3);
        else
            set_text(text, "<%s - Player Name(e.g.Piet Dornan)>{s} proposed signing for {}<%s - Club Name 1(e.g.Falkirk)>{} has collapsed as {}<%s - Club Name 2(e.g.Falkirk)>{} cannot have any more foreign players in their squad.", n, c2, c3);
        break;
    case 21:
        if (from)
            set_text(text, "<%s - Player Name(e.g.Piet Dornan)>{s} proposed transfer from {}<%s - Club Name 1(e.g.Newcastle)>{} to {}<%s - Club Name 2(e.g.Falkirk)>{} has collapsed as {}<%s - Club Name 3(e.g.Falkirk)>{} cannot have any more non-EU players in their squad.", n, c1, c2, c3);
        else
            set_text(text, "<%s - Player Name(e.g.Piet Dornan)>{s} proposed signing for {}<%s - Club Name 1(e.g.Falkirk)>{} has collapsed as {}<%s - Club Name 2(e.g.Falkirk)>{} cannot have any more non-EU players in their squad.", n, c2, c3);
        break;
    case 34:
        if (from)
            set_text(text, "<%s - Player Name(e.g.Piet Dornan)>{s} proposed transfer from {}<%s - Club Name 1(e.g.Newcastle)>{} to {}<%s - Club Name 2(e.g.Falkirk)>{} has been cancelled as {}<%s - Club Name 3(e.g.Falkirk)>{} are not allowed to employ any more staff.", n, c1, c2, c3);
        else
            set_text(text, "<%s - Player Name(e.g.Piet Dornan)>{s} proposed transfer to {}<%s - Club Name 2(e.g.Falkirk)>{} has been cancelled as {}<%s - Club Name 3(e.g.Falkirk)>{} are not allowed to employ any more staff.", n, c2, c3);
        break;
    // Relates to 34 as 5 does to 4: the sample marks the seller as the club at its staff limit, so
    // the reason is dropped when there is no seller.
    case 35:
        if (from)
            set_text(text, "<%s - Player Name(e.g.Piet Dornan)>{s} proposed transfer from {}<%s - Club Name 1(e.g.Newcastle)>{} to {}<%s - Club Name 2(e.g.Falkirk)>{} has been cancelled as {}<%s - Club Name 3(e.g.Newcastle)>{} are not allowed to employ any more staff.", n, c1, c2, c3);
        else plain();
        break;
    case 23:
    case 24: {
        // The board of the club of field 6 (club 1); "from" the player's club when it is the bidder's board.
        const bool bidders_board = f[6] == f[1];
        const bool unrealistic = r == 23;
        // These sentences open with the board's club, so c3 comes before the player, unlike in the
        // cases above. The other club follows: the seller, if there is one, or the buyer when the
        // seller's board acted.
        if (bidders_board && from)
            set_text(text, unrealistic ? "The {}<%s - Club Name 1(e.g.Falkirk)>{} board have cancelled the transfer of <%s - Player Name(e.g.Piet Dornan)>{} from {}<%s - Club Name 2(e.g.Hearts)>{} because they think the offer is unrealistic."
                                       : "The {}<%s - Club Name 1(e.g.Falkirk)>{} board have cancelled the transfer of <%s - Player Name(e.g.Piet Dornan)>{} from {}<%s - Club Name 2(e.g.Hearts)>{} because they think the squad is not large enough.",
                     c3, n, c1);
        else if (bidders_board)
            set_text(text, unrealistic ? "The {}<%s - Club Name 1(e.g.Falkirk)>{} board have cancelled the transfer of <%s - Player Name(e.g.Piet Dornan)>{} because they think the offer is unrealistic."
                                       : "The {}<%s - Club Name 1(e.g.Falkirk)>{} board have cancelled the transfer of <%s - Player Name(e.g.Piet Dornan)>{} because they think the squad is not large enough.",
                     c3, n);
        else
            set_text(text, unrealistic ? "The {}<%s - Club Name 1(e.g.Falkirk)>{} board have cancelled the transfer of <%s - Player Name(e.g.Piet Dornan)>{} to {}<%s - Club Name 2(e.g.Hearts)>{} because they think the offer is unrealistic."
                                       : "The {}<%s - Club Name 1(e.g.Falkirk)>{} board have cancelled the transfer of <%s - Player Name(e.g.Piet Dornan)>{} to {}<%s - Club Name 2(e.g.Hearts)>{} because they think the squad is not large enough.",
                     c3, n, c2);
        break;
    }
    case 36:
        if (from)
            set_text(text, "The {}<%s - Club Name 1(e.g.Falkirk)>{} board have cancelled the transfer of <%s - Player Name(e.g.Piet Dornan)>{} from {}<%s - Club Name 2(e.g.Hearts)>{} after the player failed a medical.", c3, n, c1);
        else
            set_text(text, "The {}<%s - Club Name 1(e.g.Falkirk)>{} board have cancelled the transfer of <%s - Player Name(e.g.Piet Dornan)>{} after he failed his medical.", c3, n);
        break;
    // Catches reasons without a case of their own, such as 0 or 22, so that an unexpected value
    // still gives a complete sentence.
    default:
        if (from)
            set_text(text, "<%s - Player Name(e.g.Piet Dornan)>{s} proposed transfer from {}<%s - Club Name 1(e.g.Newcastle)>{} to {}<%s - Club Name 2(e.g.Falkirk)>{} has been cancelled.", n, c1, c2);
        else plain();
        break;
    }
    link_person_name(text, p);
    link_club_name(text, full_name(f[1]), f[1]);
    if (from) link_club_name(text, full_name(f[0]), f[0]);
    return 1;
}

// ---- 4009: funds not released (nothing posts it) ----

int TRANSFER_MANAGER::get_funds_refused_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    if (mode == 0) {
        const PERSON_TEXT p = person(f, 2, 5);
        const NAME buyer = full_name(f[1]);
        set_text(text, "<%s - Player Name(e.g.Dornan)>{} transfer to {}<%s - Club Name(e.g.Falkirk)>{} falls through", p.text, name_of(buyer));
        link_person_name(text, p);
        link_club_name(text, buyer, f[1]);
        return 1;
    }
    const PERSON_TEXT p = person(f, 2, 1);
    const NAME buyer = short_name(f[1]);
    // The buyer is passed twice because the last clause names it again as the club holding back
    // the funds. The seller's NAME is a temporary that lives until the end of this statement, so
    // it exists while set_text runs.
    set_text(text, "<%s - Player Name(e.g.Piet Dornan)>{s} proposed transfer from {}<%s - Club Name 1(e.g.Newcastle)>{} to {}<%s - Club Name 2(e.g.Falkirk)>{} has collapsed as {}<%s - Club Name 3(e.g.Falkirk)>{} will not release the funds for the transfer.",
             p.text, name_of(short_name(f[0])), name_of(buyer), name_of(buyer));
    link_person_name(text, p);
    link_club_name(text, buyer, f[1]);
    link_club_name(text, full_name(f[0]), f[0]);
    return 1;
}
