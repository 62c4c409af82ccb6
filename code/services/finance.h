// What the club finances offer: money texts and the clubs' spending limits. Installed by the shell.
#pragma once

#include <cstdint>
#include <cstdio>

struct STAFF;
struct CLUB;
struct CLUB_COMP;

// One period's income and expense totals of a club, in the order of the accounts: players bought, players
// sold, other expenditure, interest paid, league fines, ground maintenance, wages, dividends, bonuses,
// signing-on fees, gate receipts, other income, prize money, season tickets, interest earned, investments,
// TV revenue, merchandising.
struct CLUB_MONEY_TOTALS {
    std::int64_t amount[18] = {};
};

// Defaults: money is shown as a plain number behind the pound sign, and no club has finances.
class FINANCE_SERVICES {
public:
    virtual ~FINANCE_SERVICES() = default;
    // The amount as shown in the chosen currency (flag 0x20: not rounded to the display step).
    virtual std::int64_t get_display_amount(std::int64_t amount, int /*flags*/) const { return amount; }
    // The money text of a display amount (flags 6 long, 5 short); default "£1234".
    virtual void format_money(char* text, int length, std::int64_t amount, int /*flags*/) const
    {
        if (text && length > 0) std::snprintf(text, static_cast<std::size_t>(length), "\xA3%lld", static_cast<long long>(amount));
    }
    // The length of the display currency's leading symbol (0 for a currency written with a trailing one); 1
    // by default, for the "£" of format_money.
    virtual int currency_prefix_length() const { return 1; }
    // Whether the club has finances of its own (a reserve or B club uses its parent's).
    virtual bool has_club_finance(const CLUB&) const { return false; }
    // The highest weekly wage the club will offer the person at a squad status (255: the status of his contract
    // with the club): the ceiling of contract offers, wage checks and the board's wage limit; -1 without finances.
    virtual std::int64_t get_transfer_budget(const CLUB&, const STAFF*, int /*squad_status*/) const { return -1; }
    // The money the club can spend on transfers, its commitments for the person (or none) counted; -1 without
    // finances.
    virtual std::int64_t get_available_balance(const CLUB&, const STAFF*) const { return -1; }
    // The same reckoning with its two choices: with `include_listed` the asking prices of the players the club has
    // transfer-listed count as money to come; with `include_commitments` a human-run club's agreed moves and open
    // contract offers are counted against it (get_available_balance counts the commitments, not the listed).
    // Default: get_available_balance.
    virtual std::int64_t get_transfer_funds(const CLUB& club, const STAFF* person, int /*include_listed*/,
                                            int /*include_commitments*/) const
    {
        return get_available_balance(club, person);
    }
    // The same, with whether the board cut the amount for want of knowledge of the person (the fog of war).
    virtual std::int64_t get_board_limit(const CLUB& club, const STAFF* person, int* capped) const
    {
        if (capped) *capped = 0;
        return get_available_balance(club, person);
    }
    // A money amount one display step up or down (flags as the display amount's); default steps of 1,000, never
    // below 0.
    virtual std::int32_t step_amount(std::int32_t amount, int up, int /*flags*/) const
    {
        if (up) return amount > 2147483647 - 1000 ? amount : amount + 1000;
        return amount > 1000 ? amount - 1000 : 0;
    }
    // The base amount of a display amount; default the same.
    virtual std::int32_t from_display_amount(std::int64_t display) const { return static_cast<std::int32_t>(display); }
    // Works out the club's budgets again after its wage bill changed.
    virtual void calculate_budgets(const CLUB&) const {}
    // The club's financial state (financial_state_insecure, financial_state_bankrupt, or 0 and above when
    // sound) and its crisis level; false when the club has no finances.
    virtual bool get_financial_state(const CLUB&, int* /*state*/, int* /*crisis_level*/) const { return false; }
    // The highest weekly wage in the club's finance record (what the contracts' demands weigh); 0 without one.
    virtual std::int32_t get_highest_wage(const CLUB&) const { return 0; }
    // The club's totals of this month, last month, this season and last season, in that order; false (and
    // nothing written) when the club has no finances.
    virtual bool get_money_totals(const CLUB&, CLUB_MONEY_TOTALS* /*four*/) const { return false; }

    // Whether the club finances run at all; without them a club's money is the cash of its record.
    virtual bool finances_running() const { return false; }
    // The club's bank balance; false when it has no finances.
    virtual bool get_balance(const CLUB&, std::int64_t* /*balance*/) const { return false; }
    // The club's wage budget figure, and that figure scaled by (100 + percent) / 100 (a board's wage rise).
    virtual bool get_wage_budget_figure(const CLUB&, std::int32_t* /*figure*/) const { return false; }
    virtual void scale_wage_budget(const CLUB&, int /*percent*/) const {}
    // Money the competitions book to the club; nothing without finances.
    virtual void add_prize_money(const CLUB&, std::int32_t /*amount*/) const {}
    virtual void add_tv_income(const CLUB&, std::int32_t /*amount*/) const {}
    virtual void pay_fine(const CLUB&, std::int32_t /*amount*/) const {}
    // A player's match bonus, paid from the club's accounts; nothing without finances.
    virtual void pay_bonus(const CLUB&, std::int32_t /*amount*/) const {}
    // Money the transfer market books: fees paid and received (instalments, sell-on shares, appearance
    // money included) and wages paid off on a release; nothing without finances.
    virtual void pay_transfer_fee(const CLUB&, std::int64_t /*amount*/) const {}
    virtual void add_transfer_income(const CLUB&, std::int64_t /*amount*/) const {}
    virtual void pay_wages(const CLUB&, std::int32_t /*amount*/) const {}
    // The club's instalment adjustment: what running instalments add to (received) or take from (paid) the
    // money it can count on; 0 and left alone without finances.
    virtual std::int32_t get_instalment_rate(const CLUB&) const { return 0; }
    virtual void set_instalment_rate(const CLUB&, std::int32_t /*rate*/) const {}
    // Plans the growth of the club's ground to a competition's seats and capacity (the board may refuse when
    // asked to); whether the ground will meet them. False without finances.
    virtual bool plan_stadium_expansion(const CLUB&, std::int32_t /*seats*/, std::int32_t /*capacity*/,
                                        const CLUB_COMP* /*competition*/, int /*board_may_refuse*/) const
    {
        return false;
    }
};
inline constexpr int financial_state_insecure = -1;
inline constexpr int financial_state_bankrupt = -2;

// Defaults: money is shown in pounds (currency 0) and a change of currency is not taken up.
class CURRENCY_SERVICES {
public:
    virtual ~CURRENCY_SERVICES() = default;
    // Shows money in the currency 0-25 from now on.
    virtual void set_currency(int /*currency*/) const {}
    // The currency money is shown in.
    virtual int shown_currency() const { return 0; }
};
