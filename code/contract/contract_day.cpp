// The contract manager's step of the game clock: the horizon dates each morning; in the evening the lapsed
// squad-status promises, the contracts that run out and the calendar's compaction; the calendar sorted after
// every call.
#include <algorithm>

#include "code/contract/contract_context.h"
#include "code/contract/contract_manager.h"
#include "code/database/records/database_tables.h"

using namespace contract_detail;

namespace {

bool promise_before(const SQUAD_STATUS_OFFER& a, const SQUAD_STATUS_OFFER& b)
{
    if (a.player != b.player) return a.player < b.player;
    if (a.club != b.club) return a.club < b.club;
    return a.manager < b.manager;
}

}  // namespace

void CONTRACT_MANAGER::expire_promises(const DATE& now)
{
    DATABASE_TABLES& t = db();
    for (std::size_t i = 0; i < promises_.size();) {
        const STAFF* manager = t.staff.get(promises_[i].manager);
        const int loyalty = manager ? manager->personal_89[0] : 0;
        const DATE lapses = DATE(promises_[i].date).add_days(static_cast<std::int16_t>(2 * (25 - loyalty)));
        if (now > lapses) {
            promises_[i] = promises_.back();
            promises_.pop_back();
            continue;
        }
        ++i;
    }
    std::sort(promises_.begin(), promises_.end(), promise_before);
}

void CONTRACT_MANAGER::run_out_contracts(const DATE& now)
{
    DATABASE_TABLES& t = db();
    const bool game_proper = !(now < game_start());
    for (std::int32_t id = 0; id < t.staff.count; ++id) {
        STAFF_CONTRACT* main = get_contract(id);
        if (!main) continue;
        const DATE end = main->end_date;
        const int type = main->get_type();
        // Before the game proper only the contracts that end today roll on. Once it has started a fixed-term
        // contract that has run out rolls on too: the clubs' renewals, the contract news and the departures
        // on a free transfer come with the contract offers and the transfer market, and trials and loans
        // with the signings that make them.
        if (!game_proper) {
            if (end == now) main->set_type(contract_rolling);
        } else if (type == contract_fixed_term && !(now < end)) {
            main->set_type(contract_rolling);
        }
    }
}

void CONTRACT_MANAGER::process_time_of_day(const DATE& now, std::uint8_t part_of_day, std::uint8_t run_persons)
{
    if (part_of_day == 0) refresh_horizon_dates();
    if (part_of_day == 2) {
        expire_promises(now);
        if (run_persons == 1) run_out_contracts(now);
        if ((now.day == 36 || now.day == 200) && current_decision_ > 0 &&
            current_decision_ < static_cast<std::int32_t>(decisions_.size())) {
            decisions_.erase(decisions_.begin(), decisions_.begin() + current_decision_);
            current_decision_ = 0;
        }
    }
    sort_pending_decisions();
    // The decisions that fall due are taken by the contract decisions, which are not part of the game yet.
}
