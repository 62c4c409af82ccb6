// The transfer screens' rules that do not draw: button bars, term switches and steps, the board's wording,
// the preset amounts, totals and the confirmation's deal wording.
#include <cmath>
#include <cstring>

#include "code/services/finance.h"
#include "code/services/service_slot.h"
#include "code/transfer/screens/transfer_screens.h"
#include "code/transfer/transfer_offer.h"

// Compares labels by content, so equal texts held at different addresses still match.
bool BAR_BUTTON::operator==(const BAR_BUTTON& other) const
{
    // Equal pointers also cover two null labels; strcmp is reached only when both are set, and one
    // null label against a real one is unequal.
    const bool same_text = text == other.text || (text && other.text && std::strcmp(text, other.text) == 0);
    return same_text && action == other.action && dimmed == other.dimmed;
}

// Picks the buttons by side and state. For the bidder read_only is tested before live, and round
// and decision play no part; they matter only to the receiving side while it can still act. The
// decision uses the values bid_decision_action returns.
std::vector<BAR_BUTTON> bid_button_bar(bool bidder, bool read_only, bool live, int round, int decision)
{
    if (bidder) {
        if (read_only) return {{"Back", 33, false}, {"Withdraw", 2, false}};
        if (live) return {{"Back", 33, false}, {"Cancel", 2, false}, {"Offer", 1, false}};
        return {{"Back", 33, false}, {"Offer", 1, false}};
    }
    if (read_only) return {{"Back", 33, false}, {"Cancel", 2, false}};
    // Decision 28 gives Negotiate and 29 an active Accept. Any other value, such as 0, leaves
    // Accept visible but dimmed, with action 0.
    const BAR_BUTTON decide = decision == 28 ? BAR_BUTTON{"Negotiate", 28, false}
                                             : BAR_BUTTON{"Accept", decision == 29 ? 29 : 0, decision != 29};
    // Delay is on offer only in rounds below 3; from round 3 the bar has three buttons instead of
    // four.
    if (round < 3) return {{"Back", 33, false}, {"Reject", 27, false}, {"Delay", 35, false}, decide};
    return {{"Back", 33, false}, {"Reject", 27, false}, decide};
}

// Compares the edited terms with the standing offer: unchanged terms give 29 (accept), changed
// ones 28 (negotiate) or 0 when negotiating is ruled out.
int bid_decision_action(const TRANSFER_OFFER& working, const TRANSFER_OFFER& live)
{
    if (working.has_same_terms(live)) return 29;
    const std::uint32_t basis = live.fee_basis;
    // Only the low four bits of the standing offer's basis rule out negotiation: 0x10 still gives
    // 28, while 0x12 gives 0.
    return (basis & 0x0F) != 0 ? 0 : 28;
}

// The first column gets the largest share: 3, 1, 1 gives it three fifths of the width and 2, 1, 1
// half. A count outside 2 to 4 returns a single weight, so a longer bar needs its own case.
std::vector<int> bar_weights(int columns, bool wide)
{
    switch (columns) {
    case 2: return {3, 1};
    case 3: return wide ? std::vector<int>{3, 1, 1} : std::vector<int>{2, 1, 1};
    case 4: return {3, 1, 1, 1};
    default: return {1};
    }
}

// Steps through 1, 10, 20, 30, 40, 50 and back to 1: from 50 the next would be 60, which is over
// the top and wraps.
int next_appearance_count(int count)
{
    const int next = count < 10 ? 10 : count + 10;
    return next > 50 ? 1 : next;
}

// The sign is the on/off switch, so a term switched off keeps its amount: 5000 becomes -5000 and
// then 5000 again. Zero has no sign to flip and takes the restart value instead.
std::int32_t switch_term(std::int32_t value, std::int32_t restart)
{
    const std::int32_t negated = -value;
    return negated == 0 ? restart : negated;
}

// Starts at a quarter of the player's value with the fraction dropped, but at least 1000: a value
// of 10001 gives 2500, and 3000 gives 1000 rather than 750.
std::int32_t appearance_fee_start(std::int32_t player_value)
{
    const std::int32_t quarter = static_cast<std::int32_t>(std::trunc(player_value / 4.0));
    return quarter > 1000 ? quarter : 1000;
}

// Returns a format, not finished text. The texts for a zero limit have no placeholder, while the
// others take one amount.
const char* board_limit_text(bool fog, bool cut, bool has_fog, int level, bool zero)
{
    // Unless all three flags are set, level and zero are ignored and the plain limit is given,
    // even for a limit of zero.
    if (!(fog && cut && has_fog)) return "Your board will allow transfer fees up to <%s - value string(e.g.£5 million)>.";
    switch (level) {
    case 1:
        return zero ? "Your board will only allow this player to be purchased if you can get him on a free-transfer. This is "
                      "because they know very little about this player."
                    : "Your board will only allow transfer fees up to <%s - value string(e.g.£5 million)> because they "
                      "know very little about this player.";
    case 2:
        return zero ? "Your board will only allow this player to be purchased if you can get him on a free-transfer"
                    : "Your board will only allow transfer fees up to <%s - value string(e.g.£5 million)>.";
    case 3:
        return zero ? "Your board will only allow this player to be purchased if you can get him on a free-transfer"
                    : "Your board will allow transfer fees up to <%s - value string(e.g.£5 million)>.";
    // Level 0 and any unlisted level land here, as knowing nothing about the player.
    default:
        return zero ? "Your board will only allow this player to be purchased if you can get him on a free-transfer. This is "
                      "because they don't know anything about this player."
                    : "Your board will only allow transfer fees up to <%s - value string(e.g.£5 million)> because they "
                      "don't know anything about this player.";
    }
}

// The fee list runs from a free transfer to the top of the "+" range; the appearance fees from their floor
// of 1,000 to a million a match count.
const std::vector<std::int32_t>& fee_presets()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    static const std::vector<std::int32_t> amounts = {0,        10000,    25000,    50000,    100000,   250000,
                                                      500000,   750000,   1000000,  1500000,  2000000,  3000000,
                                                      5000000,  7500000,  10000000, 15000000, 20000000, 30000000,
                                                      50000000, 75000000, 100000000};
    return amounts;
}

const std::vector<std::int32_t>& appearance_fee_presets()
{
    static const std::vector<std::int32_t> amounts = {1000, 5000, 10000, 25000, 50000, 100000, 250000, 500000, 1000000};
    return amounts;
}

// Adds up the offer in display amounts, converting each part before it is added. The sell-on
// percentage is not included, and the result should not be mixed with the unconverted sum from
// deal_worth.
std::int64_t bid_total_value(const TRANSFER_OFFER& offer)
{
    const FINANCE_SERVICES& money = service<FINANCE_SERVICES>();
    std::int64_t total = money.get_display_amount(offer.fee, 4);
    const std::int32_t first = offer.first_team_appearance_fee;
    const std::int32_t international = offer.international_appearance_fee;
    // A negative fee is a term switched off by switch_term, so it must be skipped rather than
    // subtracted.
    if (first >= 0) total += money.get_display_amount(first, 4);
    if (international >= 0) total += money.get_display_amount(international, 4);
    if (offer.part_exchange)
        for (const PART_EXCHANGE_ENTRY& entry : *offer.part_exchange) total += money.get_display_amount(exchange_value(entry.person), 4);
    return total;
}

// Gives the offered wage as a percentage of the current one, rounded to the nearest ten: 4700 of
// 10000 is 47, then 52 / 10 * 10 = 50. It is not capped, so an offer above the current wage can
// exceed 100.
int loan_wage_share(std::int32_t offered, std::int32_t current)
{
    // With no current wage the share counts as full, which also avoids dividing by zero.
    if (current == 0) return 100;
    // Widened before multiplying, as a wage above about 21 million times 100 would overflow 32
    // bits.
    const std::int64_t share = static_cast<std::int64_t>(offered) * 100 / current;
    return static_cast<int>((share + 5) / 10 * 10);
}

// Estimates the deal in unconverted money: a fee of 1000000 with 15 percent sell-on for a player
// valued at 2000000 gives 1300000. Each appearance fee counts once, whatever its match count, and
// exchanged players are left out.
std::int64_t deal_worth(const TRANSFER_OFFER& offer, std::int32_t player_value)
{
    std::int64_t worth = offer.fee;
    const std::int8_t sell_on = offer.sell_on_percentage;
    if (sell_on > 0) worth += static_cast<std::int64_t>(std::trunc(static_cast<double>(player_value) * sell_on / 100.0));
    const std::int32_t international = offer.international_appearance_fee;
    const std::int32_t first = offer.first_team_appearance_fee;
    if (international > 0) worth += international;
    if (first > 0) worth += first;
    return worth;
}

// Chooses the confirmation's format. The number of %s fields changes with the branch, so the
// arguments must follow the same conditions, in the order player, club, cash, player list. The {}
// pairs enclose the club name.
const char* deal_wording(bool buyer, bool above_fee, int exchange_players, bool free, bool player_has_club)
{
    // This case comes first, so free and player_has_club have no effect once it holds.
    if (above_fee) {
        if (exchange_players > 0)
            return buyer ? "Sign <%s - Player name(e.g.Rob Tallant)> from {}<%s - Club name(e.g.Hearts)>{} in <%s - Cash(e.g.£4 "
                           "million)> part exchange deal with <%s - Player list(e.g.Joss Pellow and Ivo Strand)>?"
                         : "Sell <%s - Player name(e.g.Rob Tallant)> to {}<%s - Club name(e.g.Hearts)>{} in <%s - Cash(e.g.£4 "
                           "million)> part exchange deal with <%s - Player list(e.g.Joss Pellow and Ivo Strand)>?";
        return buyer ? "Sign <%s - Player name(e.g.Rob Tallant)> from {}<%s - Club name(e.g.Hearts)>{} in <%s - Cash(e.g.£4 "
                       "million)> deal?"
                     : "Sell <%s - Player name(e.g.Rob Tallant)> to {}<%s - Club name(e.g.Hearts)>{} in <%s - Cash(e.g.£4 "
                       "million)> deal?";
    }
    if (exchange_players > 0) {
        // A free deal with exchanged players has no cash field, only the list.
        if (free)
            return buyer ? "Sign <%s - Player name(e.g.Rob Tallant)> from {}<%s - Club name(e.g.Hearts)>{} in a swap deal for "
                           "<%s - Player list(e.g.Joss Pellow and Ivo Strand)>?"
                         : "Sell <%s - Player name(e.g.Rob Tallant)> to {}<%s - Club name(e.g.Hearts)>{} in a swap deal for "
                           "<%s - Player list(e.g.Joss Pellow and Ivo Strand)>?";
        return buyer ? "Sign <%s - Player name(e.g.Rob Tallant)> from {}<%s - Club name(e.g.Hearts)>{} for <%s - Cash(e.g.£4 "
                       "million)> plus <%s - Player list(e.g.Joss Pellow and Ivo Strand)>?"
                     : "Sell <%s - Player name(e.g.Rob Tallant)> to {}<%s - Club name(e.g.Hearts)>{} for <%s - Cash(e.g.£4 "
                       "million)> plus <%s - Player list(e.g.Joss Pellow and Ivo Strand)>?";
    }
    if (free) {
        if (!buyer) return "Sell <%s - Player name(e.g.Rob Tallant)> to {}<%s - Club name(e.g.Hearts)>{}?";
        // A player without a club gets the one text with no club field, leaving the name as its
        // sole argument.
        return player_has_club ? "Sign <%s - Player name(e.g.Rob Tallant)> from {}<%s - Club name(e.g.Hearts)>{}?"
                               : "Sign <%s - Player name(e.g.Rob Tallant)>?";
    }
    return buyer ? "Sign <%s - Player name(e.g.Rob Tallant)> from {}<%s - Club name(e.g.Hearts)>{} for <%s - Cash(e.g.£4 "
                   "million)>?"
                 : "Sell <%s - Player name(e.g.Rob Tallant)> to {}<%s - Club name(e.g.Hearts)>{} for <%s - Cash(e.g.£4 "
                   "million)>?";
}

// Each format takes one name per player, so count must be 1 to 5; any other value, 0 included,
// falls to the five-name format.
const char* exchange_list_format(int count)
{
    switch (count) {
    case 1: return "%s";
    case 2: return "<%s - Player 1(e.g.Rob Tallant)> and <%s - Player 2(e.g. Lyle Corrib)>";
    case 3: return "<%s - Player 1(e.g.Rob Tallant)>, <%s - Player 2(e.g.Mick Osgrave)> and <%s - Player 3(e.g. Lyle Corrib)>";
    case 4:
        return "<%s - Player 1(e.g.Rob Tallant)>, <%s - Player 2(e.g.Mick Osgrave)>, <%s - Player 3(e.g.Lew Tarrant)> and <%s - "
               "Player 4(e.g. Lyle Corrib)>";
    default:
        return "<%s - Player 1(e.g.Rob Tallant)>, <%s - Player 2(e.g.Mick Osgrave)>, <%s - Player 3(e.g.Lew Tarrant)>, <%s - "
               "Player 4(e.g.Gil Farrow)> and <%s - Player 5(e.g. Lyle Corrib)>";
    }
}

// The entries are not in numeric order (10 stands between 4096 and 2048), so they cannot be
// searched as a sorted list.
const std::vector<REJECT_REASON>& reject_reasons()
{
    static const std::vector<REJECT_REASON> reasons = {{0, true},     {512, true},   {1024, true}, {8192, false},
                                                       {4096, false}, {10, false},   {2048, false}};
    return reasons;
}
