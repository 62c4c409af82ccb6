// The ledger check: while it is installed it follows every booking, bound and roll of the accounts, and
// tells which clubs' balances or totals moved by any other path.
#pragma once

#include <cstdint>
#include <vector>

#include "code/finance/finance.h"

class FINANCE_LEDGER : public FINANCE_OBSERVER {
public:
    // Takes the accounts as they stand and listens to them until destroyed.
    explicit FINANCE_LEDGER(FINANCE& finance);
    ~FINANCE_LEDGER() override;
    FINANCE_LEDGER(const FINANCE_LEDGER&) = delete;
    FINANCE_LEDGER& operator=(const FINANCE_LEDGER&) = delete;

    void booked(const CLUB_FINANCE& record, FINANCE_CATEGORY category, std::int64_t amount) override;
    void balance_set(const CLUB_FINANCE& record, std::int64_t before) override;
    void month_rolled(const CLUB_FINANCE& record) override;
    void year_rolled(const CLUB_FINANCE& record) override;

    // The ids of the records whose balance, this month's or this year's net differ from what was booked.
    std::vector<std::int32_t> check() const;
    // The amount booked (income positive) under a category since the ledger began, over all records.
    std::int64_t total_booked(FINANCE_CATEGORY category) const;

private:
    struct EXPECTED {
        std::int64_t balance;
        std::int64_t month_net;
        std::int64_t year_net;
    };
    FINANCE& finance_;
    FINANCE_OBSERVER* previous_;
    std::vector<EXPECTED> expected_;
    std::int64_t by_category_[finance_category_count] = {};
};
