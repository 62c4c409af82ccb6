// Transfer news of an offer that ended without agreement (4001): rejected by the selling side or withdrawn by
// the bidder, with the reason.
#include <string>

#include "code/database/records/database_tables.h"
#include "code/transfer/transfer_manager.h"
#include "code/transfer/transfer_news.h"

using namespace transfer_news;
using news_text::add_text;
using news_text::set_text;

namespace {

// The rejection reasons of the reason bits, at most two ("" when none is named).
std::string rejection_reasons(std::int32_t bits, const NAME& division)
{
    // A code with bit 0x2 or 0x8 yields no phrases at all, even when higher bits are set: 0x102
    // returns an empty string although 0x100 has a phrase of its own. The caller takes the empty
    // string as a sign to write a plain rejection.
    if (bits & 0x0A) return {};
    std::string taken[2];
    int count = 0;
    // The order of the calls below is the order of priority, because a third phrase is dropped.
    // With 0x100, 0x200 and 0x800 all set, the squad phrase and the recent purchase are kept and
    // the rival club is lost.
    const auto take = [&](const std::string& phrase) {
        if (count < 2) taken[count++] = phrase;
    };
    char text[news_text::text_size] = {};
    if (bits & 0x200) take("see him as an indispensible member of their squad");
    // The weaker wording of the same idea gives way to the stronger one, so a code with both 0x200
    // and 0x400 does not spend its two places on nearly equal phrases.
    if ((bits & 0x400) && !(bits & 0x200)) take("see him as a valuable member of their squad");
    if (bits & 0x100) take("have only recently purchased him");
    if (bits & 0x800) take("do not want to sell him to a rival club");
    // A rival club already explains the refusal more sharply than a shared division does, so
    // 0x1000 counts only without 0x800.
    if ((bits & 0x1000) && !(bits & 0x800)) {
        news_text::phrase(text, sizeof text, "do not want to sell him to another {}<%s - Comp name(eg Serie A)>{} club", name_of(division));
        // The phrase is copied into a string here, which matters because the same buffer is
        // written again by the loop and the join below.
        take(text);
    }
    // The mask 0x600 covers both squad phrases (0x200 and 0x400), so his future importance is
    // named only when neither of them applies.
    if ((bits & 0x2000) && !(bits & 0x600)) take("regard him as an important player for the future");
    // Each kept phrase goes through format_message on its own before the two are joined. The
    // result lands in the buffer first and is then copied back, so source and target do not
    // overlap.
    for (int i = 0; i < count; ++i) {
        format_message(text, sizeof text, taken[i].c_str());
        taken[i] = text;
    }
    // This serves two cases: with one phrase it is returned alone, and with none taken[0] is still
    // the empty string that means no reason was named.
    if (count < 2) return taken[0];
    format_message(text, sizeof text, "<%s - Reason 1> and <%s - Reason 2>", taken[0].c_str(), taken[1].c_str());
    return text;
}

// Picks the body text for a withdrawn offer in three tiers: part exchange, ordinary offer, and a
// player without a club. Within a tier the reason is compared as a whole number, not as bits the
// way rejection_text reads it, and an unlisted reason, 0 included, gets the plain withdrawal. Each
// case returns, so exactly one text is set.
void withdrawal_text(COMP_TEXT& text, const FIELDS& f, const PERSON_TEXT& p, const NAME& bidder, const NAME& bidder_full,
                     const NAME& club)
{
    const bool has_club = news_text::club(f[4]) != nullptr;
    // Without a selling club in the text the bidder appears under the full name, otherwise under
    // the short one. Both operands are references to the caller's names, so the choice makes no
    // temporary copy that could vanish while the result still points into it.
    const auto b = name_of(has_club ? bidder : bidder_full);
    const auto c = name_of(club);
    const std::int32_t reason = f[8];
    // The part exchange wording also names the selling club, so the flag alone is not enough. If
    // field 4 gives no club, the offer falls through to the clubless forms even when field 6 is
    // set.
    if (f[6] && has_club) {
        switch (reason) {
        case 2: set_text(text, "{}<%s - Club name(e.g.Falkirk)>{} do not want to follow up their interest in {}<%s - Club Name(e.g.Hearts)>{s} <%s - Player name(e.g.Rob Tallant)>.", b, c, p.text); return;
        case 3: set_text(text, "{}<%s - Club name(e.g.Falkirk)>{} have withdrawn their part exhange offer for {}<%s - Club Name(e.g.Hearts)>{s} <%s - Player name(e.g.Rob Tallant)> as they cannot afford the transfer fee.", b, c, p.text); return;
        case 4: set_text(text, "{}<%s - Club name(e.g.Falkirk)>{} have withdrawn their part exhange offer for {}<%s - Club Name(e.g.Hearts)>{s} <%s - Player name(e.g.Rob Tallant)>.\n\nThey do not have enough space in their squad for the transfer to go through.", b, c, p.text); return;
        case 6: set_text(text, "{}<%s - Club name(e.g.Falkirk)>{} have rejected the offer of a delay from {}<%s - Club Name(e.g.Hearts)>{} for the part exchange transfer of <%s - Player name(e.g.Rob Tallant)>.\n\nThe transfer has now been cancelled.", b, c, p.text); return;
        case 22: set_text(text, "{}<%s - Club name(e.g.Falkirk)>{} have withdrawn their offer for {}<%s - Club Name(e.g.Hearts)>{s} <%s - Player name(e.g.Rob Tallant)> as they cannot agree personal terms with the player.", b, c, p.text); return;
        case 34: set_text(text, "{}<%s - Club name(e.g.Falkirk)>{} have withdrawn their part exhange offer for {}<%s - Club Name(e.g.Hearts)>{s} <%s - Player name(e.g.Rob Tallant)>.\n\nThey are not allowed to employ any more staff.", b, c, p.text); return;
        default: set_text(text, "{}<%s - Club name(e.g.Falkirk)>{} have withdrawn their part exhange offer for {}<%s - Club Name(e.g.Hearts)>{s} <%s - Player name(e.g.Rob Tallant)>.", b, c, p.text); return;
        }
    }
    // These forms take the same three arguments in the same order as the tier above: bidder,
    // selling club, player. A new reason needs an entry in all three tiers, or it reads as a plain
    // withdrawal in the one left out.
    if (has_club) {
        switch (reason) {
        case 2: set_text(text, "{}<%s - Club name(e.g.Falkirk)>{} do not want to follow up their interest in {}<%s - Club Name(e.g.Hearts)>{s} <%s - Player name(e.g.Rob Tallant)>.", b, c, p.text); return;
        case 3: set_text(text, "{}<%s - Club name(e.g.Falkirk)>{} have withdrawn their offer for {}<%s - Club Name(e.g.Hearts)>{s} <%s - Player name(e.g.Rob Tallant)> as they cannot afford the transfer fee.", b, c, p.text); return;
        case 4: set_text(text, "{}<%s - Club name(e.g.Falkirk)>{} have withdrawn their offer for {}<%s - Club Name(e.g.Hearts)>{s} <%s - Player name(e.g.Rob Tallant)>.\n\nThey do not have enough space in their squad for the transfer to go through.", b, c, p.text); return;
        case 6: set_text(text, "{}<%s - Club name(e.g.Falkirk)>{} have rejected the offer of a delay from {}<%s - Club Name(e.g.Hearts)>{} for the transfer of <%s - Player name(e.g.Rob Tallant)>{}.\n\nThe transfer has now been cancelled.", b, c, p.text); return;
        case 22: set_text(text, "{}<%s - Club name(e.g.Falkirk)>{} have withdrawn their offer for {}<%s - Club Name(e.g.Hearts)>{s} <%s - Player name(e.g.Rob Tallant)> as they cannot agree personal terms with the player.", b, c, p.text); return;
        case 34: set_text(text, "{}<%s - Club name(e.g.Falkirk)>{} have withdrawn their offer for {}<%s - Club Name(e.g.Hearts)>{s} <%s - Player name(e.g.Rob Tallant)>.\n\nThey are not allowed to employ any more staff.", b, c, p.text); return;
        default: set_text(text, "{}<%s - Club name(e.g.Falkirk)>{} have withdrawn their offer for {}<%s - Club Name(e.g.Hearts)>{s} <%s - Player name(e.g.Rob Tallant)>.", b, c, p.text); return;
        }
    }
    // A player without a club: the forms that leave his club out.
    switch (reason) {
    // Only two arguments are passed from here on, because the formats have no place for a selling
    // club. A format copied from the tiers above would need its club placeholder removed.
    case 2: set_text(text, "{}<%s - Club name(e.g.Falkirk)>{} do not want to follow up their interest in <%s - Player name(e.g.Rob Tallant)>.", b, p.text); return;
    case 3: set_text(text, "{}<%s - Club name(e.g.Falkirk)>{} have withdrawn their offer for <%s - Player name(e.g.Rob Tallant)> as they cannot afford the transfer fee.", b, p.text); return;
    case 4: set_text(text, "{}<%s - Club name(e.g.Falkirk)>{} have withdrawn their offer for <%s - Player name(e.g.Rob Tallant)>.\n\nThey do not have enough space in their squad for the transfer to go through.", b, p.text); return;
    case 6: set_text(text, "{}<%s - Club name(e.g.Falkirk)>{} have rejected the offer of a delay for the transfer of <%s - Player name(e.g.Rob Tallant)>{}.\n\nThe transfer has now been cancelled.", b, p.text); return;
    case 22: set_text(text, "{}<%s - Club name(e.g.Falkirk)>{} have withdrawn their offer for <%s - Player name(e.g.Rob Tallant)> as they cannot agree personal terms with the player.", b, p.text); return;
    case 34: set_text(text, "{}<%s - Club name(e.g.Falkirk)>{} have withdrawn their offer for <%s - Player name(e.g.Rob Tallant)>.\n\nThey are not allowed to employ any more staff.", b, p.text); return;
    default: set_text(text, "{}<%s - Club name(e.g.Falkirk)>{} have withdrawn their offer for <%s - Player name(e.g.Rob Tallant)>.", b, p.text); return;
    }
}

// One row of the rejection forms: "the" and "a" without cash, then "the" and "a" with it.
struct FORMS {
    // The members are filled by position, so the order matters to each braced list passed to
    // write. The two cash forms expect one more argument, the amount, between the selling club and
    // the bidder.
    const char* the;
    const char* a;
    const char* the_cash;
    const char* a_cash;
};

// Writes the body text for a rejected offer. The fixed codes 5, 35, 6 and 10 are tested before the
// bits, since they are plain numbers that would be misread as masks: 6 is 0x2 plus 0x4, and 35 is
// 0x20 plus 0x2 plus 0x1. What is left is tried as reason bits, and then falls to the plain
// rejections.
void rejection_text(COMP_TEXT& text, const FIELDS& f, const PERSON_TEXT& p, const NAME& club, const NAME& bidder,
                    const NAME& bidder_full, const NAME& division)
{
    const auto s = name_of(club);
    const auto b = name_of(bidder);
    const std::int32_t reason = f[8];
    const bool px = f[6] != 0;
    // Field 12 is set for each addressee when the news is posted. The two clubs in the deal read
    // of "the offer", which they know about, while other clubs read of "an offer".
    const bool the = f[12] == 1;
    // The amount is held in a local string because the pointers from c_str() are passed to
    // set_text further down, and the string must live until then.
    const std::string cash = money(f[10], 200);
    // Chooses one of the four forms and passes the arguments that it expects. The format and the
    // argument list both depend on whether field 10 is zero, so they stay in step: without cash
    // the order is seller, bidder, player, and with cash it is seller, amount, bidder, player. The
    // optional after_player text fills a last placeholder after the player.
    const auto write = [&](const FORMS& forms, const char* after_player = nullptr) {
        const bool with_cash = f[10] != 0;
        // For example, field 10 at 1500000 and field 12 at 0 select a_cash, while field 10 at 0
        // and field 12 at 1 select the.
        const char* format = with_cash ? (the ? forms.the_cash : forms.a_cash) : (the ? forms.the : forms.a);
        if (after_player) {
            if (with_cash) set_text(text, format, s, cash.c_str(), b, p.text, after_player);
            else set_text(text, format, s, b, p.text, after_player);
        } else if (with_cash) {
            set_text(text, format, s, cash.c_str(), b, p.text);
        } else {
            set_text(text, format, s, b, p.text);
        }
    };
    // These two codes do not go through write: they have only a "the" wording, whoever is
    // addressed, and the same closing sentence is appended to whichever form is used.
    if (reason == 5 || reason == 35) {
        const char* tail = reason == 5 ? "\n\nThey do not have enough space in their squad for the transfer to go through."
                                       : "\n\nThey are not allowed to employ any more staff.";
        std::string plain, with_cash;
        if (px) {
            plain = "{}<%s - Club name(e.g.Falkirk)>{} have cancelled the part exchange offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)>.";
            // The literal is split after \xA3 because a hex escape takes in all the hex digits
            // that follow. Joined up, the 1 of 1.5M would become part of the character code. The
            // other cash forms are split for the same reason.
            with_cash = "{}<%s - Club name(e.g.Falkirk)>{} have cancelled the <%s - Cash(e.g.\xA3" "1.5M)> part exchange offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)>.";
            plain += tail;
            with_cash += tail;
            if (f[10] != 0) set_text(text, with_cash.c_str(), s, cash.c_str(), b, p.text);
            else set_text(text, plain.c_str(), s, b, p.text);
        } else {
            // Here the player is named before the bidder, the reverse of the part exchange
            // wording, so the arguments below swap p.text and b as well. Format and arguments have
            // to be changed together.
            plain = "{}<%s - Club name(e.g.Falkirk)>{} have cancelled the transfer offer for <%s - Player name(e.g.Rob Tallant)> from {}<%s - Club Name(e.g.Hearts)>{}.";
            with_cash = "{}<%s - Club name(e.g.Falkirk)>{} have cancelled the <%s - Cash(e.g.\xA3" "1.5M)> transfer offer for <%s - Player name(e.g.Rob Tallant)> from {}<%s - Club Name(e.g.Hearts)>{}.";
            plain += tail;
            with_cash += tail;
            if (f[10] != 0) set_text(text, with_cash.c_str(), s, cash.c_str(), p.text, b);
            else set_text(text, plain.c_str(), s, p.text, b);
        }
        return;
    }
    if (reason == 6) {
        // The refused delay has three wordings and none mentions cash. In the last one there is no
        // selling club, so the player himself is the one who refuses. post_offer_refused_news
        // leads there by storing -1 as the club for a contract-only offer with reason 6.
        if (px) set_text(text, "{}<%s - Club name(e.g.Falkirk)>{} have rejected the offer of a delay from {}<%s - Club Name(e.g.Hearts)>{} for the part exchange transfer of <%s - Player name(e.g.Rob Tallant)>.\n\nThe transfer has now been cancelled.", s, b, p.text);
        else if (news_text::club(f[4])) set_text(text, "{}<%s - Club name(e.g.Falkirk)>{} have rejected the offer of a delay from {}<%s - Club Name(e.g.Hearts)>{} for the transfer of <%s - Player name(e.g.Rob Tallant)>{}.\n\nThe transfer has now been cancelled.", s, b, p.text);
        else set_text(text, "<%s - Player name(e.g.Rob Tallant)> has rejected the offer of a delay from {}<%s - Club Name(e.g.Hearts)>{}.\n\nThe transfer has now been cancelled.", p.text, name_of(bidder_full));
        return;
    }
    // Code 10 is 0x0A, exactly the two bits for which rejection_reasons returns nothing. If it
    // were tested after the bits, this dismissal would turn into a plain rejection.
    if (reason == 10) {
        if (px)
            write({"{}<%s - Club name(e.g.Falkirk)>{} have dismissed the part exchange offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)> as totally unacceptable.",
                   "{}<%s - Club name(e.g.Falkirk)>{} have dismissed a part exchange offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)> as totally unacceptable.",
                   "{}<%s - Club name(e.g.Falkirk)>{} have dismissed the <%s - Cash(e.g.\xA3" "1.5M)> part exchange offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)> as totally unacceptable.",
                   "{}<%s - Club name(e.g.Falkirk)>{} have dismissed a <%s - Cash(e.g.\xA3" "1.5M)> part exchange offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)> as totally unacceptable."});
        else
            write({"{}<%s - Club name(e.g.Falkirk)>{} have dismissed the offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)> as totally unacceptable.",
                   "{}<%s - Club name(e.g.Falkirk)>{} have dismissed an offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)> as totally unacceptable.",
                   "{}<%s - Club name(e.g.Falkirk)>{} have dismissed the <%s - Cash(e.g.\xA3" "1.5M)> offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)> as totally unacceptable.",
                   "{}<%s - Club name(e.g.Falkirk)>{} have dismissed a <%s - Cash(e.g.\xA3" "1.5M)> offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)> as totally unacceptable."});
        return;
    }
    // Reason bits name up to two reasons; bits 0x2 and 0x8 (and a code that names none) read as a plain rejection.
    const std::string reasons = reason != 0 ? rejection_reasons(reason, division) : std::string();
    // The phrases complete a sentence that starts with "They", so they carry no subject. Code
    // 0x1100 gives "They have only recently purchased him and do not want to sell him to another
    // ... club", with the division's name in the gap.
    if (!reasons.empty()) {
        if (px)
            write({"{}<%s - Club name(e.g.Falkirk)>{} have rejected the part exchange offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)>.\n\nThey <%s - Reasons for rejection>.",
                   "{}<%s - Club name(e.g.Falkirk)>{} have rejected a part exchange offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)>.\n\nThey <%s - Reasons for rejection>.",
                   "{}<%s - Club name(e.g.Falkirk)>{} have rejected the <%s - Cash(e.g.\xA3" "1.5M)> part exchange offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)>.\n\nThey <%s - Reasons for rejection>.",
                   "{}<%s - Club name(e.g.Falkirk)>{} have rejected a <%s - Cash(e.g.\xA3" "1.5M)> part exchange offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)>.\n\nThey <%s - Reasons for rejection>."},
                  reasons.c_str());
        else
            write({"{}<%s - Club name(e.g.Falkirk)>{} have rejected the offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)>.\n\nThey <%s - Reasons for rejection>.",
                   "{}<%s - Club name(e.g.Falkirk)>{} have rejected an offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)>.\n\nThey <%s - Reasons for rejection>.",
                   "{}<%s - Club name(e.g.Falkirk)>{} have rejected the <%s - Cash(e.g.\xA3" "1.5M)> offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)>.\n\nThey <%s - Reasons for rejection>.",
                   "{}<%s - Club name(e.g.Falkirk)>{} have rejected a <%s - Cash(e.g.\xA3" "1.5M)> offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)>.\n\nThey <%s - Reasons for rejection>."},
                  reasons.c_str());
        return;
    }
    // Part exchange comes first, so a loan with players in exchange is not called a loan. The loan
    // wording applies only when field 10 is 0, which is why its two cash forms can be null: write
    // reads them only for a nonzero amount. A loan with cash uses the ordinary offer wording with
    // the amount.
    if (px)
        write({"{}<%s - Club name(e.g.Falkirk)>{} have rejected the part exchange offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)>.",
               "{}<%s - Club name(e.g.Falkirk)>{} have rejected a part exchange offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)>.",
               "{}<%s - Club name(e.g.Falkirk)>{} have rejected the <%s - Cash(e.g.\xA3" "1.5M)> part exchange offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)>.",
               "{}<%s - Club name(e.g.Falkirk)>{} have rejected a <%s - Cash(e.g.\xA3" "1.5M)> part exchange offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)>."});
    else if (f[9] == 1 && f[10] == 0)
        write({"{}<%s - Club name(e.g.Falkirk)>{} have rejected the loan offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)>.",
               "{}<%s - Club name(e.g.Falkirk)>{} have rejected a loan offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)>.", nullptr, nullptr});
    else
        write({"{}<%s - Club name(e.g.Falkirk)>{} have rejected the offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)>.",
               "{}<%s - Club name(e.g.Falkirk)>{} have rejected an offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)>.",
               "{}<%s - Club name(e.g.Falkirk)>{} have rejected the <%s - Cash(e.g.\xA3" "1.5M)> offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)>.",
               "{}<%s - Club name(e.g.Falkirk)>{} have rejected a <%s - Cash(e.g.\xA3" "1.5M)> offer from {}<%s - Club Name(e.g.Hearts)>{} for <%s - Player name(e.g.Rob Tallant)>."});
}

}  // namespace

// Stores all that the text needs as numbered fields of one item and sends it to each club that
// should hear of it. The field numbers are a contract with get_offer_refused_news_text and its
// helpers, so a change here needs the same change there.
void TRANSFER_MANAGER::post_offer_refused_news(const TRANSFER_OFFER& offer, std::int16_t reason)
{
    const bool rejected = offer.state == 2;
    const CLUB* clubs[30];
    const int count = get_offer_news_clubs(offer, rejected ? 45 : 46, clubs, 30);
    // Without addressees there is nothing to send, so the item is not built.
    if (count == 0) return;
    std::int32_t club = transfer_selling_club(offer.player);
    // Dropping the club makes the text treat the player as clubless. This must come before the
    // record lookup and the fields below, so that the division and the addressee test use the same
    // value.
    if (reason == 6 && offer.contract_only) club = -1;
    const CLUB* record = news_text::club(club);
    NEWS_ITEM item(4001, 0);
    // The next field in use after the person is 4, so the stored person has room in fields 0 to 3.
    // The reader fetches him from index 0 again.
    store_person(item, 0, offer.player);
    item.set_field(4, club);
    item.set_field(5, offer.buying_club);
    // The text needs only to know whether players are part of the offer, so their number is
    // reduced to a flag.
    item.set_field(6, offer.part_exchange_size() > 0 ? 1 : 0);
    item.set_field(7, offer.state);
    item.set_field(8, reason);
    item.set_field(9, offer.type);
    item.set_field(10, offer.get_total_value(0, 0, 0, 1));
    // The division is that of the selling club, used for the "another ... club" reason and its
    // link. It is -1 when the club or its division has no record.
    item.set_field(11, record && news_text::comp(record->division) ? std::int32_t{record->division} : -1);
    for (int i = 0; i < count; ++i) {
        const std::int32_t addressee = clubs[i]->id;
        // Only field 12 differs between addressees, so it is rewritten on each pass while the rest
        // of the item is shared.
        item.set_field(12, addressee == offer.buying_club || addressee == club ? 1 : 0);
        send_to(item, addressee);
    }
}

// Mode 0 gives the headline; other modes give the body, which withdrawal_text or rejection_text
// writes before the links are added here.
int TRANSFER_MANAGER::get_offer_refused_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    const std::int32_t state = f[7], reason = f[8];
    const bool loan = f[9] == 1;
    if (mode == 0) {
        const PERSON_TEXT p = person(f, 0, 5);
        const NAME bidder = short_name(f[5]);
        // The reason is tested as a mask, so this headline covers more than code 2. Codes 3, 6, 22
        // and 34 also contain bit 0x2, while 4 does not and goes on to the cancelled headline.
        if (state == 3 && reason != 0 && (reason & 0x2)) {
            set_text(text, "{}<%s - Club name(e.g.Falkirk)>{} give up on <%s - Player name(e.g.Rob Tallant)>", name_of(bidder), p.text);
        } else if (state == 3 && reason == 0) {
            set_text(text, loan ? "<%s - Player Name(e.g.Ned Wexley)> loan bid withdrawn" : "<%s - Player Name(e.g.Ned Wexley)> transfer bid withdrawn", p.text);
        } else if (state == 3 || reason == 6) {
            // A withdrawal gets here with a nonzero reason lacking bit 0x2, such as 4. A rejection
            // gets here only with reason 6, the refused delay. Neither wording separates loans
            // from transfers.
            set_text(text, "<%s - Player Name(e.g.Ned Wexley)>{} transfer cancelled", p.text);
        } else {
            set_text(text, loan ? "<%s - Player Name(e.g.Ned Wexley)> loan bid rejected" : "<%s - Player Name(e.g.Ned Wexley)> transfer bid rejected", p.text);
        }
        link_person_name(text, p);
        return 1;
    }
    // The body uses name format 1, where the headline uses 5. The names below are locals of this
    // method because the helpers take them by reference and the texts point into them.
    const PERSON_TEXT p = person(f, 0, 1);
    const NAME club = short_name(f[4]);
    const NAME bidder = short_name(f[5]);
    const NAME bidder_full = full_name(f[5]);
    const CLUB_COMP* division_record = news_text::comp(f[11]);
    const NAME division_full = news_text::comp_long(division_record);
    // State 3 is the withdrawal. Any other state is written as a rejection.
    if (state == 3) withdrawal_text(text, f, p, bidder, bidder_full, club);
    else rejection_text(text, f, p, club, bidder, bidder_full, division_full);
    // A clubless player leaves no selling club to link, while the bidder and the player are linked
    // in each case.
    if (news_text::club(f[4])) link_club_name(text, full_name(f[4]), f[4]);
    link_club_name(text, bidder_full, f[5]);
    link_person_name(text, p);
    if (division_record) {
        const NAME division_short = news_text::comp_short(division_record);
        // The division is linked only if it has a short name, so an empty hot word is not added.
        if (division_short.text[0]) text.add_hot_word(division_short.text, link_competition, f[11]);
    }
    return 1;
}
