// What an offer's state asks of the calendar when its decision falls due: one action for each of the 21
// states. The transfer manager's advance and its tests read the same table.
#pragma once

#include <array>
#include <cstdint>

enum class DUE_ACTION : std::uint8_t {
    seller_answers,         // 0: the selling side decides
    buyer_answers,          // 1: the buying side decides on the counter-proposal
    remove,                 // 2, 3, 4, 16, 20 (and 15 from round 3): the finished offer leaves its slot
    last_grace,             // 15 below round 3: round 3 and ten more days
    buyer_offers_contract,  // 5, 6: the buyer puts the player his contract (a human buyer is asked to)
    exchange_contracts,     // 7: the seller puts the part-exchange players theirs (a human seller is asked to)
    work_permits,           // 10: the permit decision
    execute,                // 14: both clubs confirmed, the move is made
    delay_over,             // 17, 18: a week's delay is over and the seller answers again
    wait,                   // 8, 9, 11, 12, 13, 19: an event moves the offer on
};

inline constexpr std::array<DUE_ACTION, 21> due_actions = {
    DUE_ACTION::seller_answers,        DUE_ACTION::buyer_answers,      DUE_ACTION::remove,       DUE_ACTION::remove,
    DUE_ACTION::remove,                DUE_ACTION::buyer_offers_contract, DUE_ACTION::buyer_offers_contract,
    DUE_ACTION::exchange_contracts,    DUE_ACTION::wait,               DUE_ACTION::wait,         DUE_ACTION::work_permits,
    DUE_ACTION::wait,                  DUE_ACTION::wait,               DUE_ACTION::wait,         DUE_ACTION::execute,
    DUE_ACTION::last_grace,            DUE_ACTION::remove,             DUE_ACTION::delay_over,   DUE_ACTION::delay_over,
    DUE_ACTION::wait,                  DUE_ACTION::remove,
};

// The action for an offer in the state with its round count (a failed negotiation is finished from round 3).
inline DUE_ACTION due_action(int state, int round)
{
    if (state < 0 || state >= static_cast<int>(due_actions.size())) return DUE_ACTION::wait;
    if (state == 15 && round >= 3) return DUE_ACTION::remove;
    return due_actions[static_cast<std::size_t>(state)];
}
