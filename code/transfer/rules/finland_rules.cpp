/*
 * Limits when Finnish clubs can borrow players and when a loan can be cut short. Both checks work
 * from the calendar rather than from the transfer windows, and can_loan runs the base rules first.
 */
#include <memory>

#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/transfer/rules/nation_rules.h"
#include "code/transfer/rules/rules_support.h"
#include "code/transfer/rules/transfer_rules.h"
#include "code/transfer/transfer_offer.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"

namespace {

class FINLAND_RULES final : public TRANSFER_RULES {
public:
    FINLAND_RULES() : TRANSFER_RULES(finland_rules, FINLAND, -1)
    {
        loan_deadline_format_ = loan_deadline_text;
        trialists_may_play_ = 1;
        load_windows();
    }

    int can_loan(const CLUB& club, const STAFF& person, std::string* message, std::int16_t* code) override
    {
        if (!TRANSFER_RULES::can_loan(club, person, message, code)) return 0;
        const int day = game_state().today.day;
        // Days 90 and 300 belong to the open period. Outside it the loan stands only if the
        // manager service reports the borrowing club as human managed.
        if ((day < 90 || day > 300) && !service<MANAGER_SERVICES>().is_human_managed_club(club, 1, 1, nullptr, 0)) return 0;
        return 1;
    }
    // No recall between 18 August and 15 November.
    int can_recall(const CLUB& club, const STAFF& person, std::string* message, const DATE* date, int) override
    {
        const DATE when = date ? *date : game_state().today;
        // Months count from zero, so 7 is August and 10 is November. Both ends use the year of the
        // date being asked about.
        const DATE from = DATE::DATE_from_dmy(18, 7, when.year);
        const DATE until = DATE::DATE_from_dmy(15, 10, when.year);
        if (!when.is_after(from) || !when.is_before(until)) return 1;
        // When the player's club is the asking club, it is the borrower wanting to return him;
        // otherwise the lender wants him back.
        write_message(message, person.club == club.id ? "This player cannot be sent back until 15th November"
                                                      : "This player cannot be recalled until 15th November");
        return 0;
    }
};

}  // namespace

std::unique_ptr<TRANSFER_RULES> make_finland_rules() { return FINLAND < 0 ? nullptr : std::make_unique<FINLAND_RULES>(); }
