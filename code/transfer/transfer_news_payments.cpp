// Transfer news of money paid after a move: appearance money (4006), a sell-on share (4007) and the former
// clubs' share of a fee (4035), with the payment of those shares.
#include <algorithm>

#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/service_slot.h"
#include "code/transfer/transfer_manager.h"
#include "code/transfer/transfer_news.h"

using namespace transfer_news;
using news_text::add_text;
using news_text::set_text;

// ---- 4006: appearance money ----

void TRANSFER_MANAGER::post_appearance_fee_news(const APPEARANCE_MONEY& record, int appearances, int kind, const TRANSFER_OFFER* offer)
{
    // A non-null offer ends the call at once, so news goes out only for calls made without one.
    if (offer) return;
    const STAFF* person = database_tables().staff.get(record.person);
    const STAFF_CONTRACT* contract = person ? service<CONTRACT_MANAGER_SERVICES>().get_contract(*person) : nullptr;
    // The club named as payer comes from the player's current contract, as the record holds only
    // the receiving side used here. A missing person, a missing contract or a club that is not
    // found ends the call before contract is dereferenced.
    if (!contract || !news_text::club(contract->club)) return;
    NEWS_ITEM item(4006, 0);
    // The person takes fields 0 to 3, so the item's own values start at 4. The text method reads
    // the same numbers back, so a change here must be made there too.
    store_person(item, 0, record.person);
    item.set_field(4, record.amount);
    item.set_field(5, appearances);
    item.set_field(6, record.beneficiary);
    // The text method reads kind 2 as league games and any other value as international games.
    item.set_field(7, kind);
    item.set_field(8, contract->club);
    send_to(item, record.beneficiary);
    // A club that is both payer and beneficiary gets the item once, not twice.
    if (contract->club != record.beneficiary) send_to(item, contract->club);
}

int TRANSFER_MANAGER::get_appearance_fee_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    // Mode 0 builds the one-line headline and returns; any other mode falls through to the full
    // story.
    if (mode == 0) {
        const PERSON_TEXT p = person(f, 0, 5);
        const NAME receiving = short_name(f[6]);
        // The literal is split after \xA3 because a hex escape takes in every hex digit that
        // follows it. Joined up, the 1 of "1m" would become part of the escape.
        set_text(text, "{}<%s - Club Name(e.g.Falkirk)>{} receive <%s - money(e.g.\xA3" "1m)> from <%s - Player Name(e.g.Dornan)>{} transfer deal",
                 name_of(receiving), money(f[4]).c_str(), p.text);
        link_club_name(text, full_name(f[6]), f[6]);
        link_person_name(text, p);
        return 1;
    }
    const PERSON_TEXT p = person(f, 0, 1);
    const NAME paying = short_name(f[8]);
    const NAME receiving = short_name(f[6]);
    const std::string cash = money(f[4]);
    // Two flags choose between four whole sentences. Kind 2 with 1 appearance gives "his first
    // league game"; kind 2 with 10 gives "10 league games"; another kind with 10 gives "10
    // international games".
    const bool league = f[7] == 2;
    const bool first = f[5] == 1;
    const auto a = name_of(paying);
    const auto b = name_of(receiving);
    // The paying club is passed twice, as it opens the story and is named again as the club he
    // played for. The appearance count is passed in the two wordings that print a number, so
    // arguments and placeholders must be changed together.
    if (league && first)
        set_text(text, "{}<%s - Club Name 1(e.g.Newcastle)>{} have paid {}<%s - Club Name 2(e.g.Falkirk)>{} <%s - Cash string(e.g.\xA3" "1 million)> as part of the <%s - Player Name(e.g.Rob Tallant)>{} transfer deal.\n\nThe player has played in his first league game for {}<%s - Club Name 3(e.g.Newcastle)>{}.",
                 a, b, cash.c_str(), p.text, a);
    else if (league)
        set_text(text, "{}<%s - Club Name 1(e.g.Newcastle)>{} have paid {}<%s - Club Name 2(e.g.Falkirk)>{} <%s - Cash string(e.g.\xA3" "1 million)> as part of the <%s - Player Name(e.g.Rob Tallant)>{} transfer deal.\n\nThe player has played in <%d - number(e.g.10)> league games for {}<%s - Club Name 3(e.g.Newcastle)>{}.",
                 a, b, cash.c_str(), p.text, f[5], a);
    else if (first)
        set_text(text, "{}<%s - Club Name 1(e.g.Newcastle)>{} have paid {}<%s - Club Name 2(e.g.Falkirk)>{} <%s - Cash string(e.g.\xA3" "1 million)> as part of the <%s - Player Name(e.g.Rob Tallant)>{} transfer deal.\n\nThe player has played in his first international game while playing for {}<%s - Club Name 3(e.g.Newcastle)>{}.",
                 a, b, cash.c_str(), p.text, a);
    else
        set_text(text, "{}<%s - Club Name 1(e.g.Newcastle)>{} have paid {}<%s - Club Name 2(e.g.Falkirk)>{} <%s - Cash string(e.g.\xA3" "1 million)> as part of the <%s - Player Name(e.g.Rob Tallant)>{} transfer deal.\n\nThe player has played in <%d - number(e.g.10)> international games while playing for {}<%s - Club Name 3(e.g.Newcastle)>{}.",
                 a, b, cash.c_str(), p.text, f[5], a);
    link_club_name(text, full_name(f[8]), f[8]);
    link_club_name(text, full_name(f[6]), f[6]);
    link_person_name(text, p);
    return 1;
}

// ---- 4007: a sell-on share ----

void TRANSFER_MANAGER::post_sell_on_news(const NEXT_SALE_PERCENTAGE& record, std::int32_t amount, const TRANSFER_OFFER& offer, int by_offer)
{
    const STAFF* person = database_tables().staff.get(record.person);
    // With by_offer set the buyer is read from the offer; otherwise it is the club the player's
    // own record names at this moment. In that second case the result depends on whether the
    // caller has already moved him. An unknown person gives -1, the value for no club.
    const std::int32_t buyer = by_offer ? offer.buying_club : person ? std::int32_t{person->club} : -1;
    if (!news_text::club(buyer)) return;
    NEWS_ITEM item(4007, 0);
    store_person(item, 0, record.person);
    item.set_field(4, record.percentage);
    item.set_field(5, record.beneficiary);
    item.set_field(6, record.holding_club);
    // The amount is worked out by the caller. Nothing here derives it from the percentage or moves
    // money; both are stored so that the story can quote them side by side.
    item.set_field(7, amount);
    item.set_field(8, by_offer);
    item.set_field(9, buyer);
    send_to(item, record.beneficiary);
    // When the holding club is itself the beneficiary, one item is enough.
    if (record.holding_club != record.beneficiary) send_to(item, record.holding_club);
}

int TRANSFER_MANAGER::get_sell_on_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    if (mode == 0) {
        const PERSON_TEXT p = person(f, 0, 5);
        const NAME receiving = full_name(f[5]);
        set_text(text, "{}<%s - Club Name(e.g.Falkirk)>{} get <%d - percentage(e.g.25)>%% of <%s - Player Name(e.g.Dornan)>{} transfer fee",
                 name_of(receiving), f[4], p.text);
        link_club_name(text, receiving, f[5]);
        link_person_name(text, p);
        return 1;
    }
    const PERSON_TEXT p = person(f, 0, 1);
    const NAME receiving = short_name(f[5]);
    // The arguments follow the sentence, not the field order: beneficiary (5), amount (7),
    // percentage (4), player, then the club he leaves (6) and the club he joins (9).
    set_text(text, "{}<%s - Club Name 1(e.g.Falkirk)>{} have been given <%s - Money amount(e.g.\xA3" "1,000,000)> because of a <%d - percentage(e.g.25)>%% sell-on clause for <%s - Player Name(e.g.Rob Tallant)>{s} transfer from {}<%s - Club Name 2(e.g.Newcastle)>{} to {}<%s - Club Name 3(e.g.Manchester United)>{}.",
             name_of(receiving), money(f[7]).c_str(), f[4], p.text, name_of(short_name(f[6])), name_of(short_name(f[9])));
    link_club_name(text, receiving, f[5]);
    link_club_name(text, full_name(f[6]), f[6]);
    link_club_name(text, full_name(f[9]), f[9]);
    link_person_name(text, p);
    return 1;
}

// ---- 4035: the former clubs' share ----

void TRANSFER_MANAGER::pay_former_clubs_share(const TRANSFER_OFFER& offer)
{
    // The pool is a twentieth of the fee, split between former clubs by the weights in the
    // player's runtime pairs. With a fee of 1,000,000 and weights 2 and 3, the pool is 50,000, one
    // weight unit is 10,000, and the clubs get 20,000 and 30,000. The seller is then charged
    // 50,000.
    const DATABASE_TABLES& t = database_tables();
    const STAFF* person = t.staff.get(offer.player);
    const std::int32_t fee = offer.fee;
    // A free transfer has nothing to share, and a player younger than 23 triggers no payment; at
    // exactly 23 he does.
    if (!person || fee <= 0 || person->age < 23) return;
    // The player id is also an index into staff_runtime, so finding the person in the staff table
    // is not enough. A negative id turns into a huge unsigned number in the cast and is rejected
    // here as well.
    if (static_cast<std::size_t>(offer.player) >= game_state().staff_runtime.size()) return;
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    // The shares come out of what the selling club received: a seller without accounts received nothing to
    // share, and no money is made out of nothing.
    const std::int32_t seller_id = transfer_selling_club(offer.player);
    const CLUB* seller = t.clubs.get(seller_id);
    if (!seller || !finance.has_club_finance(*seller)) return;
    // In these pairs the member called person is looked up as a club id, and value is the weight
    // of that club. Entries whose club is not found are left out of both the sum and the payments.
    const auto& pairs = game_state().staff_runtime[static_cast<std::size_t>(offer.player)].pairs;
    std::int16_t w = 0;
    for (const RUNTIME_PAIR& entry : pairs)
        if (t.clubs.get(entry.person)) w = static_cast<std::int16_t>(w + static_cast<std::int8_t>(entry.value));
    // The sum is zero when no listed club is found or the weights come to nothing, and it is a
    // divisor below. One club with weight 0 then counts as 1 of 1 and gets the whole pool.
    if (w == 0) w = 1;
    // Integer division drops the remainder, so a fee under 20 gives a pool of 0 and no share gets
    // past the check in the loop.
    const std::int32_t s = fee / 20;
    // The buyer and seller are the same for each former club and are set once; the share and the
    // club receiving it are filled in inside the loop just before sending.
    NEWS_ITEM item(4035, 0);
    store_person(item, 0, offer.player);
    item.set_field(4, offer.buying_club);
    item.set_field(7, seller_id);
    std::int64_t paid = 0;
    for (const RUNTIME_PAIR& entry : pairs) {
        const CLUB* former = t.clubs.get(entry.person);
        // A former club without accounts gets nothing, and nobody pays its part.
        if (!former || !finance.has_club_finance(*former)) continue;
        // Dividing first keeps the product small but loses the remainder: a pool of 50,000 over a
        // weight of 7 gives 7,142 a unit. A weight below 1 is raised to 1.
        const std::int32_t share = s / w * std::max<std::int32_t>(static_cast<std::int8_t>(entry.value), 1);
        if (share <= 0) continue;
        finance.add_transfer_income(*former, share);
        paid += share;
        // The payment is already made; this test decides only whether it is worth news. At
        // reputation 5,000 the share must exceed 45,000, while at 909 or less the limit is
        // negative and any paid share is reported.
        if (share > former->reputation * 11 - 10000) {
            item.set_field(5, share);
            item.set_field(6, former->id);
            send_to(item, former->id);
        }
    }
    // The seller is charged once, with the sum of what was really credited, so clubs skipped in
    // the loop cost it nothing.
    if (paid > 0) finance.add_transfer_income(*seller, -paid);
}

int TRANSFER_MANAGER::get_fee_share_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    // The former club is needed in both modes, so its name is fetched before the split. Field 6
    // differs from item to item, which makes each club read the story about itself.
    const NAME former = short_name(f[6]);
    if (mode == 0) {
        const PERSON_TEXT p = person(f, 0, 5);
        set_text(text, "{}<%s - Club Name(e.g.Falkirk)>{} get cut of <%s - Player Name(e.g.Dornan)>{} transfer fee", name_of(former), p.text);
        link_club_name(text, former, f[6]);
        link_person_name(text, p);
        return 1;
    }
    const PERSON_TEXT p = person(f, 0, 1);
    const NAME seller = short_name(f[7]);
    const NAME buyer = short_name(f[4]);
    // The story quotes the share of this one club (field 5), not the pool or the total fee.
    set_text(text, "{}<%s - Club Name 1(e.g.Falkirk)>{} have been given <%s - Money amount(e.g.\xA3" "1,000,000)> as part of <%s - Player Name(e.g.Rob Tallant)>{s} transfer from {}<%s - Club Name 2(e.g.Newcastle)>{} to {}<%s - Club Name 3(e.g.Manchester United)>{}.",
             name_of(former), money(f[5]).c_str(), p.text, name_of(seller), name_of(buyer));
    link_club_name(text, former, f[6]);
    link_club_name(text, seller, f[7]);
    link_club_name(text, buyer, f[4]);
    link_person_name(text, p);
    return 1;
}
