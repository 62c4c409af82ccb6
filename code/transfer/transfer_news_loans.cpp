// Transfer news of loans: a loan offer (4021), the lending club's wish to negotiate (4032), the loan carried
// out (4022) and an agreed loan cancelled (4023). The lending club is the player's main contract's club, the
// borrowing club the offer's bidder.
#include <cstdio>
#include <string>

#include "base/report.h"
#include "code/database/records/database_tables.h"
#include "code/services/contracts.h"
#include "code/services/service_slot.h"
#include "code/transfer/transfer_manager.h"
#include "code/transfer/transfer_news.h"

using namespace transfer_news;
using news_text::add_text;
using news_text::set_text;

namespace {

// Packs loan news into numbered item fields and turns them back into text: the player from field
// 0, the borrower in 4, the lender in 5, then fields that differ by item. The lender is worked out
// from the player's contract at posting and read from the item afterwards. Items about an open
// offer also store its index and transfer id, so the text methods can look it up and write its
// newer state back into the item. Some sentences depend on the reader's club and leave the lender
// unnamed for the lender's own manager.
constexpr int capacity = 30;

// The club of the player's main contract, -1 when he has none or is on trial (no club lends him then, and
// the texts leave the lending club out).
std::int32_t lending_club(std::int32_t player)
{
    // An unknown player gives a null person, which makes main null too, so he ends at -1 in the
    // same way as a player without a contract.
    const STAFF* person = database_tables().staff.get(player);
    const STAFF_CONTRACT* main = person ? service<CONTRACT_MANAGER_SERVICES>().get_contract(*person) : nullptr;
    return main && main->get_type() != contract_trial ? main->club : -1;
}

// A club named by its full name whose slots take its short name's grammar byte.
news_text::CLUB_NAME full_with_short_grammar(const NAME& full, const NAME& brief) { return {full.text, brief.grammar}; }

}  // namespace

// ---- 4021: a loan offer ----

void TRANSFER_MANAGER::post_loan_offer_news(const TRANSFER_OFFER& offer, const STAFF_CONTRACT& loan_contract)
{
    const STAFF* person = database_tables().staff.get(offer.player);
    const STAFF_CONTRACT* main = person ? service<CONTRACT_MANAGER_SERVICES>().get_contract(*person) : nullptr;
    // The wage of the main contract is stored in field 12, so a player without one is reported as
    // an error and nothing is sent. A trial contract passes this test, yet lending_club gives -1
    // for it, and the item then goes out with no lender.
    if (!main) return REPORT_ERROR();
    const CLUB* clubs[capacity];
    const int count = get_offer_news_clubs(offer, 46, clubs, capacity);
    if (count == 0) return;
    NEWS_ITEM item(4021, 0);
    store_person(item, 0, offer.player);
    item.set_field(4, offer.buying_club);
    item.set_field(5, lending_club(offer.player));
    // Index and transfer id are stored as a pair because follow() needs both to find the offer
    // again when the news is read.
    item.set_field(6, offer.index);
    item.set_field(7, offer.transfer_id);
    item.set_field(8, loan_contract.wage);
    item.set_field(9, offer.state);
    const DATE end = loan_contract.end_date;
    item.set_field(10, end.day);
    item.set_field(11, end.year);
    item.set_field(12, main->wage);
    send_all(item, clubs, count);
}

int TRANSFER_MANAGER::get_loan_offer_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    // An item posted with state 0 is brought up to date on reading. Once the offer has moved on,
    // its state is written into field 9 and the lookup stops: an offer now at 2 makes this item
    // say rejected from then on. If follow() finds nothing, the state stays 0 and no outcome is
    // added.
    std::int32_t state = f[9];
    if (state == 0)
        if (const TRANSFER_OFFER* offer = follow(f[6], f[7]); offer && offer->state != 0) {
            state = offer->state;
            record_field(item, 9, state);
        }
    const NAME borrower = short_name(f[4]);
    if (mode == 0) {
        const PERSON_TEXT p = person(f, 0, 5);
        set_text(text, "{}<%s - Club Name(e.g.Hearts)>{} loan offer for <%s - Player Name(e.g.Ned Wexley)>", name_of(borrower), p.text);
        link_club_name(text, borrower, f[4]);
        link_person_name(text, p);
        return 1;
    }
    const PERSON_TEXT p = person(f, 0, 1);
    const NAME lender = short_name(f[5]);
    // The test against -1 is needed because a missing lender is stored as -1 as well. A reader
    // without a club would otherwise match it and be shown the wage lines meant for the lender's
    // manager.
    const bool lenders_manager = reader_club() != -1 && reader_club() == f[5];
    const bool no_lender = news_text::club(f[5]) == nullptr;
    char until[200] = {};
    // date_text returns a temporary string whose characters are gone after this statement, so they
    // are copied for the set_text calls below. snprintf cuts at 199 characters and always
    // terminates.
    std::snprintf(until, sizeof until, "%s", date_text(f[10], f[11], true).c_str());
    if (lenders_manager || no_lender)
        set_text(text, "{}<%s - Club name(e.g.Hearts)>{} have made an offer to loan <%s - Player name(e.g.Rob Tallant)> until {}<%s - Date(e.g.10th November 1998)>.",
                 name_of(borrower), p.text, static_cast<const char*>(until));
    else
        set_text(text, "{}<%s - Club name(e.g.Hearts)>{} have made an offer to loan {}<%s - Club name 2(e.g.Falkirk)>{s} <%s - Player name(e.g.Rob Tallant)> until {}<%s - Date(e.g.10th November 1998)>.",
                 name_of(borrower), name_of(lender), p.text, static_cast<const char*>(until));
    if (lenders_manager && f[8] > 0) {
        // Field 8 is the loan wage and field 12 the wage of the main contract. With 1000 in both,
        // the borrower takes over the wages; with 400 against 1000, the text says that they pay
        // 400 towards them.
        if (f[8] == f[12]) {
            add_text(text, "\n\nThey will take over this player's wages for that period.");
        } else {
            // A scratch contract, filled with just the player and the loan wage, so that
            // get_wage_text can format the amount.
            STAFF_CONTRACT paid;
            paid.person = f[0];
            paid.wage = f[8];
            char wage[100] = {};
            paid.get_wage_text(wage, sizeof wage, 2, 2);
            // The sample literal is split after \xA3 because a hex escape takes in every hex digit
            // that follows, and the 1 of 1,000 would become part of it.
            add_text(text, "\n\nThey will pay <%s - Cash(e.g.\xA3" "1,000 p/w)> towards the player's wages for that period.", static_cast<const char*>(wage));
        }
    }
    // States 1, 2, 8 and 15 add an outcome; with another state the message ends with the offer
    // itself.
    if (state == 1) add_text(text, "\n\n{}<%s - Club Name(e.g.Falkirk)>{} have decided to negotiate the offer.", name_of(full_name(f[5])));
    else if (state == 2) add_text(text, "\n\n{}<%s - Club Name(e.g.Falkirk)>{} have rejected the offer.", name_of(lender));
    else if (state == 8 || state == 15) add_text(text, "\n\n{}<%s - Club Name(e.g.Falkirk)>{} have accepted the offer.", name_of(lender));
    link_club_name(text, borrower, f[4]);
    link_club_name(text, lender, f[5]);
    link_person_name(text, p);
    return 1;
}

// ---- 4032: the lending club wants to negotiate ----

void TRANSFER_MANAGER::post_loan_negotiation_news(const TRANSFER_OFFER& proposal, const TRANSFER_OFFER& offer)
{
    // Two offers meet here. Player, lender and the tracked state come from offer, while the
    // borrower in field 4 comes from proposal. Fields 6 and 7 identify the offer and 8 and 9 the
    // proposal. One club is told, the offer's bidder, so no club list is built.
    NEWS_ITEM item(4032, 0);
    store_person(item, 0, offer.player);
    item.set_field(4, proposal.buying_club);
    item.set_field(5, lending_club(offer.player));
    item.set_field(6, offer.index);
    item.set_field(7, offer.transfer_id);
    item.set_field(8, proposal.index);
    item.set_field(9, proposal.transfer_id);
    item.set_field(10, offer.state);
    send_to(item, offer.buying_club);
}

int TRANSFER_MANAGER::get_loan_negotiation_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    std::int32_t state = f[10];
    // State 1 means that the negotiation was still open at the last reading. If the offer is
    // found, a changed state is taken over. If it is gone, its old slot is examined: the same
    // player and the same borrower there give 0, a new offer, and anything else gives 4, which
    // adds no line. The result is recorded, so a settled item is not looked up again.
    if (state == 1) {
        if (const TRANSFER_OFFER* offer = follow(f[6], f[7])) {
            if (offer->state != 1) state = offer->state;
        } else {
            const TRANSFER_MANAGER* market = get_transfer_manager();
            // The market may be null and the stored index may be out of range, so both are checked
            // before the slot is read.
            const TRANSFER_OFFER* now =
                market && f[6] >= 0 && f[6] < market->offer_capacity() ? market->get_offer_slot(f[6]) : nullptr;
            state = now && now->player == f[0] && now->buying_club == f[4] ? 0 : 4;
        }
        if (state != 1) record_field(item, 10, state);
    }
    if (mode == 0) {
        const PERSON_TEXT p = person(f, 0, 5);
        set_text(text, "<%s - Player Name(e.g.Rob Tallant)> loan offer negotiation", p.text);
        link_person_name(text, p);
        return 1;
    }
    const PERSON_TEXT p = person(f, 0, 1);
    const NAME lender = full_name(f[5]);
    const NAME borrower = full_name(f[4]);
    set_text(text, "{}<%s - Club Name 1(e.g.Falkirk)>{} want to negotiate over {}<%s - Club Name 2(e.g.Liverpool)>{s} loan offer for <%s - Player Name(e.g.Rob Tallant)>.",
             name_of(lender), name_of(borrower), p.text);
    // Both outcomes are the borrower's doing, so field 4 is named here, although the lender opens
    // the message.
    if (state == 3) add_text(text, "\n\n{}<%s - Club Name(e.g.Falkirk)>{} have cancelled the deal.", name_of(short_name(f[4])));
    else if (state == 0) add_text(text, "\n\n{}<%s - Club Name(e.g.Falkirk)>{} have made a new offer.", name_of(short_name(f[4])));
    link_club_name(text, lender, f[5]);
    link_club_name(text, borrower, f[4]);
    link_person_name(text, p);
    return 1;
}

// ---- 4022: the loan carried out ----

void TRANSFER_MANAGER::post_loan_accepted_news(const TRANSFER_OFFER& offer, const STAFF_CONTRACT& loan_contract)
{
    const CLUB* clubs[capacity];
    const int count = get_offer_news_clubs(offer, 95, clubs, capacity);
    if (count == 0) return;
    NEWS_ITEM item(4022, 0);
    store_person(item, 0, offer.player);
    item.set_field(4, offer.buying_club);
    // The lender is fixed at posting. A later change of the player's main contract does not alter
    // what this item says.
    item.set_field(5, lending_club(offer.player));
    item.set_field(7, 0);
    const DATE end = loan_contract.end_date;
    item.set_field(8, end.day);
    item.set_field(9, end.year);
    send_all(item, clubs, count);
}

int TRANSFER_MANAGER::get_loan_accepted_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    if (mode == 0) {
        const PERSON_TEXT p = person(f, 0, 5);
        set_text(text, "<%s - Player Name(e.g.Ned Wexley)>{} accepts loan contract", p.text);
        link_person_name(text, p);
        return 1;
    }
    const PERSON_TEXT p = person(f, 0, 1);
    const NAME borrower = short_name(f[4]);
    const NAME lender = short_name(f[5]);
    // Kept as a local string because both sentences take a pointer into it, which must stay valid
    // during the set_text call.
    const std::string until = date_text(f[8], f[9], true);
    // Without a lending club (a trialist or a free agent) the lender's own form is the only one that reads.
    if ((reader_club() != -1 && reader_club() == f[5]) || !news_text::club(f[5]))
        set_text(text, "<%s - Player Name(e.g.Rob Tallant)>{} has decided to join {}<%s - Club Name 2(e.g.Chelsea)>{} on loan until {}<%s - Date(e.g.10th November 1998)>.",
                 p.text, name_of(borrower), until.c_str());
    else
        set_text(text, "{}<%s - Club Name 1(e.g.Falkirk)>{s} <%s - Player Name(e.g.Rob Tallant)>{} has decided to join {}<%s - Club Name 2(e.g.Chelsea)>{} on loan until {}<%s - Date(e.g.10th November 1998)>.",
                 name_of(lender), p.text, name_of(borrower), until.c_str());
    link_club_name(text, borrower, f[4]);
    link_club_name(text, lender, f[5]);
    link_person_name(text, p);
    return 1;
}

// ---- 4023: an agreed loan cancelled ----

void TRANSFER_MANAGER::post_loan_cancelled_news(const TRANSFER_OFFER& offer, std::int16_t reason)
{
    const CLUB* clubs[capacity];
    const int count = get_offer_news_clubs(offer, 15, clubs, capacity);
    if (count == 0) return;
    const CLUB* borrower = news_text::club(offer.buying_club);
    const CLUB_COMP* division = borrower ? news_text::comp(borrower->division) : nullptr;
    NEWS_ITEM item(4023, 0);
    store_person(item, 0, offer.player);
    item.set_field(4, offer.buying_club);
    item.set_field(5, lending_club(offer.player));
    item.set_field(6, reason);
    // division can be non-null just when borrower is, so the dereference needs no test of its own.
    // The division is stored at posting, so the text for reason 29 names the one the borrower was
    // in at that time. -1 stands for none.
    item.set_field(7, division ? std::int32_t{borrower->division} : -1);
    send_all(item, clubs, count);
}

int TRANSFER_MANAGER::get_loan_cancelled_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    if (mode == 0) {
        const PERSON_TEXT p = person(f, 0, 5);
        set_text(text, "<%s - Player Name(e.g.Ned Wexley)> loan cancelled", p.text);
        link_person_name(text, p);
        return 1;
    }
    const PERSON_TEXT p = person(f, 0, 1);
    const NAME borrower_full = full_name(f[4]);
    const NAME borrower_short = short_name(f[4]);
    const NAME lender_full = full_name(f[5]);
    const NAME lender_short = short_name(f[5]);
    const auto borrower = full_with_short_grammar(borrower_full, borrower_short);
    const auto lender = full_with_short_grammar(lender_full, lender_short);
    const auto borrower_named_short = name_of(borrower_short);
    // Without a lending club the lender's own forms are used (they do not name it).
    const bool reader = (reader_club() != -1 && reader_club() == f[5]) || !news_text::club(f[5]);
    const char* n = p.text;
    // Cases 4 and 9 have a separate form for the lender's manager, also used when there is no
    // lender. The other reasons use one sentence for all readers.
    switch (f[6]) {
    // The lender's form prints the borrower's full name with the short name's grammar. The general
    // form opens with the lender and prints the borrower's short name instead.
    case 4:
        if (reader)
            set_text(text, "<%s - Player Name(e.g.Rob Tallant)>{} proposed loan move to {}<%s - Club Name 1(e.g.Chelsea)>{} has been cancelled as {}<%s - Club Name 2(e.g.Chelsea)>{} do not have any space in their squad.",
                     n, borrower, borrower);
        else
            set_text(text, "{}<%s - Club Name 1(e.g.Falkirk)>{s} <%s - Player Name(e.g.Rob Tallant)>{} proposed loan move to {}<%s - Club Name 2(e.g.Chelsea)>{} has been cancelled as {}<%s - Club Name 3(e.g.Chelsea)>{} do not have any space in their squad.",
                     lender, n, borrower_named_short, borrower_named_short);
        break;
    case 9:
        if (reader)
            set_text(text, "<%s - Player Name(e.g.Rob Tallant)>{} proposed loan move to {}<%s - Club Name 1(e.g.Chelsea)>{} has been cancelled as the transfer deadline has passed.", n, borrower);
        else
            set_text(text, "{}<%s - Club Name 1(e.g.Falkirk)>{s} <%s - Player Name(e.g.Rob Tallant)>{} proposed loan move to {}<%s - Club Name 2(e.g.Chelsea)>{} has been cancelled as the transfer deadline has passed.",
                     lender, n, borrower_named_short);
        break;
    case 29: {
        const NAME competition = news_text::comp_long(news_text::comp(f[7]));
        set_text(text, "<%s - Player Name(e.g.Rob Tallant)>{s} proposed loan move to {}<%s - Club Name 1(e.g.Chelsea)>{} has been cancelled as loans between {}<%s - Competition(e.g.English Premier Division)> clubs are not allowed.",
                 n, borrower, name_of(competition));
        break;
    }
    case 30:
        set_text(text, "<%s - Player Name(e.g.Rob Tallant)>{s} proposed loan move to {}<%s - Club Name 1(e.g.Chelsea)>{} has been cancelled as {}<%s - Club Name 2(e.g.Chelsea)>{} has already loaned nine players this season.",
                 n, borrower, borrower);
        break;
    // Here the second club is the lender, not the borrower as in the cases around it: the games
    // that block the loan were played for the club lending him.
    case 31:
        set_text(text, "<%s - Player Name(e.g.Rob Tallant)>{s} proposed loan move to {}<%s - Club Name 1(e.g.Chelsea)>{} has been cancelled as he has played at least 5 games for {}<%s - Club Name 3(e.g.Chelsea)>{}.",
                 n, borrower, lender);
        break;
    case 37:
        set_text(text, "<%s - Player Name(e.g.Rob Tallant)>{s} proposed loan move to {}<%s - Club Name 1(e.g.Chelsea)>{} has been cancelled as {}<%s - Club Name 2(e.g.Chelsea)>{} have four players already on loan.",
                 n, borrower, borrower);
        break;
    case 38:
        set_text(text, "<%s - Player Name(e.g.Rob Tallant)>{} proposed loan move to {}<%s - Club Name 1(e.g.Chelsea)>{} has been cancelled as {}<%s - Club Name 2(e.g.Chelsea)>{} cannot loan more than two players at one time.",
                 n, borrower, borrower);
        break;
    default:
        // A refusal code the table does not name: the cancellation without a reason.
        set_text(text, "<%s - Player Name(e.g.Rob Tallant)>{s} proposed loan move to {}<%s - Club Name 1(e.g.Chelsea)>{} has been cancelled.", n, borrower);
        break;
    }
    // The links take the full names, whichever form of the borrower's name the chosen sentence
    // printed.
    link_club_name(text, borrower_full, f[4]);
    link_club_name(text, lender_full, f[5]);
    link_person_name(text, p);
    return 1;
}
