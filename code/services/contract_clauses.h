// What the contracts do when a club changes division: the clauses that fire on relegation, on a missed
// promotion and on a move. Installed by the shell once the contract manager exists. Default: no contract
// has such clauses, so nothing happens.
#pragma once

struct CLUB;
struct CLUB_COMP;

class CONTRACT_CLAUSE_CALLS {
public:
    virtual ~CONTRACT_CLAUSE_CALLS() = default;
    // The club is relegated from (or certain to go down from) the division.
    virtual void trigger_relegation_clauses(const CLUB& /*club*/, const CLUB_COMP* /*division*/) const {}
    // The club stays in the division without promotion.
    virtual void trigger_non_promotion_clauses(const CLUB& /*club*/, const CLUB_COMP* /*division*/) const {}
    // The club moved division; `numbers_needed` when its new league newly uses squad numbers.
    virtual void reset_move_clauses(const CLUB& /*club*/, int /*numbers_needed*/) const {}
};
