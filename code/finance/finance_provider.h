// The finances behind the money-text and spending-limit interface that other subsystems call; the shell
// installs one of these for the running game.
#pragma once

#include "code/services/finance.h"

// Holds no data, so its methods can all be const although several of them change a club's record:
// the state lives in the FINANCE object they look up.
class FINANCE_PROVIDER : public FINANCE_SERVICES {
public:
    std::int64_t get_display_amount(std::int64_t amount, int flags) const override;
    // Length counts the terminator, and a longer text is cut to fit.
    void format_money(char* text, int length, std::int64_t amount, int flags) const override;
    int currency_prefix_length() const override;
    bool has_club_finance(const CLUB& club) const override;
    void calculate_budgets(const CLUB& club) const override;
    // A result of -1 means that the club has no finance record, here and in the next three
    // methods, so test for it before using the figure as a limit.
    std::int64_t get_transfer_budget(const CLUB& club, const STAFF* person, int squad_status) const override;
    std::int64_t get_available_balance(const CLUB& club, const STAFF* person) const override;
    std::int64_t get_transfer_funds(const CLUB& club, const STAFF* person, int include_listed, int include_commitments) const override;
    // Capped may be null; otherwise it receives the flag that says whether the amount was cut.
    std::int64_t get_board_limit(const CLUB& club, const STAFF* person, int* capped) const override;
    std::int32_t step_amount(std::int32_t amount, int up, int flags) const override;
    std::int32_t from_display_amount(std::int64_t display) const override;
    // A club without a record gives 0 here and in get_instalment_rate, so a 0 alone doesn't show
    // that a record exists; has_club_finance does.
    std::int32_t get_highest_wage(const CLUB& club) const override;
    // On false neither output is written. Either pointer may be null if that value isn't wanted.
    bool get_financial_state(const CLUB& club, int* state, int* crisis_level) const override;
    // The caller must provide room for four entries, all of which are filled on success.
    bool get_money_totals(const CLUB& club, CLUB_MONEY_TOTALS* four) const override;
    // Tells a game without finances from a club without a record, which the other calls answer
    // alike.
    bool finances_running() const override;
    bool get_balance(const CLUB& club, std::int64_t* balance) const override;
    bool get_wage_budget_figure(const CLUB& club, std::int32_t* figure) const override;
    void scale_wage_budget(const CLUB& club, int percent) const override;
    void add_prize_money(const CLUB& club, std::int32_t amount) const override;
    void add_tv_income(const CLUB& club, std::int32_t amount) const override;
    void pay_fine(const CLUB& club, std::int32_t amount) const override;
    void pay_bonus(const CLUB& club, std::int32_t amount) const override;
    void pay_transfer_fee(const CLUB& club, std::int64_t amount) const override;
    void add_transfer_income(const CLUB& club, std::int64_t amount) const override;
    void pay_wages(const CLUB& club, std::int32_t amount) const override;
    std::int32_t get_instalment_rate(const CLUB& club) const override;
    void set_instalment_rate(const CLUB& club, std::int32_t rate) const override;
    // False is also the answer while no finances are running.
    bool plan_stadium_expansion(const CLUB& club, std::int32_t seats, std::int32_t capacity,
                                const CLUB_COMP* competition, int board_may_refuse) const override;
};

// The display currency of the running game (cash.h): currency 0 until one is set.
class CURRENCY_PROVIDER : public CURRENCY_SERVICES {
public:
    void set_currency(int currency) const override;
    int shown_currency() const override;
};
