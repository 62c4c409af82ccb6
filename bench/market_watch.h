// What the market benches watch of a season through the game's own seams: the finances' payments and asks, the
// boards' word on completed deals; and the spread of a list of figures. Every call passes straight on to the
// game's provider, and what the watchers ask of it (balances, available funds, the offers) changes nothing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "code/database/records/competition_records.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/services/finance.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "code/transfer/transfer_manager.h"

namespace bench {

// The tenth centile, the middle, the ninth decile and the largest of a list (0 for none).
struct SPREAD {
    double p10 = 0;
    double median = 0;
    double p90 = 0;
    double top = 0;
};
inline SPREAD spread_of(std::vector<double> values)
{
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    return {values[values.size() / 10], values[values.size() / 2], values[values.size() * 9 / 10], values.back()};
}

// The game's finances with an eye on the market's payments: a club in a sound financial state (0 or better)
// whose balance a fee payment takes below zero is counted, with the payments above what the club had available
// to spend (every payment: a fee at completion, a later instalment, a sell-on share or appearance money). A
// payment the completion of a purchase makes (its fee, or the first instalment of it) is told apart from the
// later ones by the deal's watcher, which names the buyer it expects to pay. Such a club is listed with the
// purchases of the season the deal's watcher noted for it and its balance at the day's end. At each day's end
// (`note_day_end`, for a bench that calls it) every club that was sound at the last day's end and is below zero
// now is counted, apart by whether it made a fee payment that day. Everything else passes straight on.
class WATCHED_FINANCES : public FINANCE_SERVICES {
public:
    explicit WATCHED_FINANCES(const FINANCE_SERVICES& finances) : f_(finances) {}
    mutable int payments = 0, sound_pushed_below_zero = 0, above_available = 0, later_above_available = 0;
    // The later payments (not at a completion) above the payer's balance itself, and those above its funds but
    // within its balance.
    mutable int later_above_balance = 0, later_above_available_only = 0;
    mutable std::int32_t paying_buyer = -1;
    // The purchases of the season by buyer, noted by the deal's watcher: a line each.
    mutable std::map<std::int32_t, std::vector<std::string>> purchases_of;
    // Sound clubs at one day's end below zero at the next: club-days with a fee payment that day and without,
    // and the clubs of each.
    mutable int fell_below_zero_paying = 0, fell_below_zero_not_paying = 0;
    mutable std::set<std::int32_t> clubs_fell_paying, clubs_fell_not_paying;

    void pay_transfer_fee(const CLUB& club, std::int64_t amount) const override
    {
        int state = -1;
        std::int64_t before = 0, after = 0;
        const bool sound = f_.get_financial_state(club, &state, nullptr) && state >= 0 && f_.get_balance(club, &before) && before >= 0;
        const std::int64_t available = f_.get_available_balance(club, nullptr);
        const bool at_completion = club.id == paying_buyer;
        if (at_completion) paying_buyer = -1;
        f_.pay_transfer_fee(club, amount);
        if (amount <= 0) return;
        ++payments;
        const char* kind = at_completion ? "completion" : instalment_due(club.id, amount) ? "instalment" : "sell-on or appearances";
        paid_today_.insert(club.id);
        if (sound && f_.get_balance(club, &after) && after < 0) {
            ++sound_pushed_below_zero;
            list(club, kind, amount, before, available);
            pushed_details.push_back(purchases_of[club.id]);
            pushed_today_.push_back({club.id, pushed_details.size() - 1});
        }
        if (!at_completion && amount > before) ++later_above_balance;
        else if (!at_completion && available >= 0 && amount > available) ++later_above_available_only;
        if (available >= 0 && amount > available) {
            ++above_available;
            if (!at_completion) ++later_above_available;
            if (!at_completion) ++later_by_kind[kind];
        }
    }
    mutable std::map<std::string, int> later_by_kind;
    mutable std::vector<std::string> pushed_below_zero;
    // For each line of `pushed_below_zero`: the club's purchases of the season so far, then (with `note_day_end`)
    // its balance at the day's end.
    mutable std::vector<std::vector<std::string>> pushed_details;

    void note_day_end() const
    {
        const DATABASE_TABLES& t = database_tables();
        for (const auto& [id, line] : pushed_today_) {
            std::int64_t balance = 0;
            const CLUB* club = t.clubs.get(id);
            if (club) f_.get_balance(*club, &balance);
            pushed_details[line].push_back("balance at the day's end " + std::to_string(balance));
        }
        pushed_today_.clear();
        const auto clubs = static_cast<std::size_t>(t.clubs.size());
        if (sound_at_day_end_.size() != clubs) sound_at_day_end_.assign(clubs, 0);
        for (std::int32_t id = 0; id < t.clubs.size(); ++id) {
            const CLUB* club = t.clubs.get(id);
            std::int64_t balance = 0;
            int state = -1;
            if (!club || !f_.has_club_finance(*club) || !f_.get_balance(*club, &balance)) continue;
            if (!f_.get_financial_state(*club, &state, nullptr)) continue;
            std::uint8_t& sound = sound_at_day_end_[static_cast<std::size_t>(id)];
            if (sound && balance < 0) {
                if (paid_today_.count(id)) ++fell_below_zero_paying, clubs_fell_paying.insert(id);
                else ++fell_below_zero_not_paying, clubs_fell_not_paying.insert(id);
            }
            sound = state >= 0 && balance >= 0 ? 1 : 0;
        }
        paid_today_.clear();
    }
    std::int64_t get_display_amount(std::int64_t amount, int flags) const override { return f_.get_display_amount(amount, flags); }
    void format_money(char* text, int length, std::int64_t amount, int flags) const override { f_.format_money(text, length, amount, flags); }
    int currency_prefix_length() const override { return f_.currency_prefix_length(); }
    bool has_club_finance(const CLUB& club) const override { return f_.has_club_finance(club); }
    std::int64_t get_transfer_budget(const CLUB& club, const STAFF* person, int status) const override
    {
        return f_.get_transfer_budget(club, person, status);
    }
    // Each club's last ask of its funds for a person, as the market's decisions ask it (the offer's terms, the
    // completion's check): the answer and the day.
    struct ASKED {
        std::int64_t available = 0;
        DATE day;
    };
    mutable std::map<std::pair<std::int32_t, std::int32_t>, ASKED> last_asked;
    std::int64_t get_available_balance(const CLUB& club, const STAFF* person) const override
    {
        const std::int64_t available = f_.get_available_balance(club, person);
        if (person) last_asked[{club.id, person->id}] = {available, game_state().today};
        return available;
    }
    std::int64_t get_board_limit(const CLUB& club, const STAFF* person, int* capped) const override
    {
        return f_.get_board_limit(club, person, capped);
    }
    std::int32_t step_amount(std::int32_t amount, int up, int flags) const override { return f_.step_amount(amount, up, flags); }
    std::int32_t from_display_amount(std::int64_t display) const override { return f_.from_display_amount(display); }
    void calculate_budgets(const CLUB& club) const override { f_.calculate_budgets(club); }
    bool get_financial_state(const CLUB& club, int* state, int* crisis) const override { return f_.get_financial_state(club, state, crisis); }
    std::int32_t get_highest_wage(const CLUB& club) const override { return f_.get_highest_wage(club); }
    bool get_money_totals(const CLUB& club, CLUB_MONEY_TOTALS* four) const override { return f_.get_money_totals(club, four); }
    bool finances_running() const override { return f_.finances_running(); }
    bool get_balance(const CLUB& club, std::int64_t* balance) const override { return f_.get_balance(club, balance); }
    bool get_wage_budget_figure(const CLUB& club, std::int32_t* figure) const override { return f_.get_wage_budget_figure(club, figure); }
    void scale_wage_budget(const CLUB& club, int percent) const override { f_.scale_wage_budget(club, percent); }
    void add_prize_money(const CLUB& club, std::int32_t amount) const override { f_.add_prize_money(club, amount); }
    void add_tv_income(const CLUB& club, std::int32_t amount) const override { f_.add_tv_income(club, amount); }
    void pay_fine(const CLUB& club, std::int32_t amount) const override { f_.pay_fine(club, amount); }
    void pay_bonus(const CLUB& club, std::int32_t amount) const override { f_.pay_bonus(club, amount); }
    void add_transfer_income(const CLUB& club, std::int64_t amount) const override { f_.add_transfer_income(club, amount); }
    void pay_wages(const CLUB& club, std::int32_t amount) const override { f_.pay_wages(club, amount); }
    std::int32_t get_instalment_rate(const CLUB& club) const override { return f_.get_instalment_rate(club); }
    void set_instalment_rate(const CLUB& club, std::int32_t rate) const override { f_.set_instalment_rate(club, rate); }
    bool plan_stadium_expansion(const CLUB& club, std::int32_t seats, std::int32_t capacity, const CLUB_COMP* comp, int may_refuse) const override
    {
        return f_.plan_stadium_expansion(club, seats, capacity, comp, may_refuse);
    }

private:
    // Whether the club owes an instalment of this amount (or the remainder of a fee paid with the last one).
    static bool instalment_due(std::int32_t club, std::int64_t amount)
    {
        TRANSFER_MANAGER* market = get_transfer_manager();
        if (!market) return false;
        for (const INSTALMENT& record : market->instalments()) {
            const std::int32_t payer = record.payer, due = record.amount;
            if (payer == club && (due == amount || -std::int64_t{due} == amount)) return true;
        }
        return false;
    }
    void list(const CLUB& club, const char* kind, std::int64_t amount, std::int64_t before, std::int64_t available) const
    {
        const CLUB_COMP* comp = database_tables().comps.get(club.division);
        char line[200];
        std::snprintf(line, sizeof line, "%-28.28s %-24.24s %10lld %11lld %10lld %s", comp ? comp->name : "?", club.name,
                      static_cast<long long>(amount), static_cast<long long>(before), static_cast<long long>(available), kind);
        pushed_below_zero.emplace_back(line);
    }
    const FINANCE_SERVICES& f_;
    mutable std::set<std::int32_t> paid_today_;
    mutable std::vector<std::pair<std::int32_t, std::size_t>> pushed_today_;  // a club and its details for the day's end
    mutable std::vector<std::uint8_t> sound_at_day_end_;
};

// The boards' calls with an eye on the purchases completed: a purchase (not a loan) whose value, the fee with its
// terms as the go-ahead weighs it, is above what the buyer has available to spend just before it pays is counted,
// and, as the go-ahead lets a purchase through up to a tenth above that, those above 1.1 times it; each such
// purchase is listed for the season's table; and the same against the funds its last decision saw. Everything
// else passes straight on.
class WATCHED_DEALS : public DEAL_VERDICT_CALLS {
public:
    WATCHED_DEALS(const DEAL_VERDICT_CALLS& deals, const WATCHED_FINANCES& finances) : d_(deals), f_(finances) {}
    mutable int purchases = 0, above_available = 0, above_the_margin = 0;
    mutable std::vector<std::string> listed;
    // Against the funds the buyer's last decision on the player saw: purchases above them, above 1.1 times them,
    // and those whose buyer never asked its funds for him (listed: division, buyer, fee, funds, when).
    mutable int above_when_decided = 0, above_the_margin_when_decided = 0, never_asked = 0;
    mutable std::vector<std::string> listed_when_decided;
    // Against the buyer's balance itself just before it pays: purchases whose fee is above it, and those whose
    // payment at completion (the fee, or its first instalment) is.
    mutable int fee_above_balance = 0, payment_above_balance = 0;

    int judge_deal(const STAFF& person, const CLUB* buyer, const CLUB* seller, std::int64_t expected_cost, int flag) const override
    {
        return d_.judge_deal(person, buyer, seller, expected_cost, flag);
    }
    int check_release_objection(const STAFF& person, const CLUB& club) const override { return d_.check_release_objection(person, club); }
    void report_release_objection(const STAFF& person, const CLUB& club, int objection) const override
    {
        d_.report_release_objection(person, club, objection);
    }
    void note_release(const STAFF& person, const CLUB& club) const override { d_.note_release(person, club); }
    void note_completed_deal(const COMPLETED_DEAL& deal) const override
    {
        d_.note_completed_deal(deal);
        f_.paying_buyer = -1;
        const CLUB* buyer = database_tables().clubs.get(deal.buyer);
        const TRANSFER_MANAGER* market = get_transfer_manager();
        const TRANSFER_OFFER* offer = market ? market->find_offer_from_club(deal.person, deal.buyer, 1) : nullptr;
        if (!buyer || !offer) return;
        const std::int32_t fee = offer->fee;
        const int months = offer->instalment_months;
        const int contract_only = offer->contract_only;
        const int deal_kind = offer->deal_kind & 0x0F;
        if (fee > 0 && transfer_selling_club(deal.person) >= 0) f_.paying_buyer = deal.buyer;
        if (deal.loan || deal.fee <= 0 || !f_.has_club_finance(*buyer)) return;
        ++purchases;
        const CLUB_COMP* comp = database_tables().comps.get(buyer->division);
        // The funds the buyer's last decision on him saw (its offer's terms or its completion check).
        if (const auto at = f_.last_asked.find({buyer->id, deal.person}); at == f_.last_asked.end()) {
            ++never_asked;
        } else if (const std::int64_t seen = at->second.available; deal.fee > seen) {
            ++above_when_decided;
            if (static_cast<double>(deal.fee) > 1.1 * static_cast<double>(seen)) ++above_the_margin_when_decided;
            char line[200];
            std::snprintf(line, sizeof line, "%-28.28s %-24.24s %10lld %10lld %3d days before", comp ? comp->name : "?", buyer->name,
                          static_cast<long long>(deal.fee), static_cast<long long>(seen), game_state().today.days_since(at->second.day));
            listed_when_decided.emplace_back(line);
        }
        const std::int64_t available = f_.get_available_balance(*buyer, nullptr);
        {
            std::int64_t balance = 0;
            f_.get_balance(*buyer, &balance);
            const DATE today = game_state().today;
            char line[200];
            char paid[32] = "at once";
            if (months > 0) std::snprintf(paid, sizeof paid, "over %d months", months);
            std::snprintf(line, sizeof line, "bought %02d.%02d.%d for %lld %s; balance %lld, funds %lld", today.get_day_of_month(),
                          today.get_month() + 1, today.year, static_cast<long long>(deal.fee), paid, static_cast<long long>(balance),
                          static_cast<long long>(available));
            f_.purchases_of[buyer->id].emplace_back(line);
            if (deal.fee > balance) ++fee_above_balance;
            if ((months > 0 ? fee / months : fee) > balance) ++payment_above_balance;
        }
        if (deal.fee <= available) return;
        ++above_available;
        if (static_cast<double>(deal.fee) > 1.1 * static_cast<double>(available)) ++above_the_margin;
        std::int64_t balance = 0;
        f_.get_balance(*buyer, &balance);
        const bool human = service<MANAGER_SERVICES>().is_human_managed_club(*buyer, 1, 1, nullptr, 0);
        char line[200];
        std::snprintf(line, sizeof line, "%-28.28s %-24.24s %10lld %10d %10lld %11lld %3d %3d %3d %s", comp ? comp->name : "?", buyer->name,
                      static_cast<long long>(deal.fee), fee, static_cast<long long>(available), static_cast<long long>(balance), months,
                      contract_only, deal_kind, human ? "human" : "computer");
        listed.emplace_back(line);
    }

private:
    const DEAL_VERDICT_CALLS& d_;
    const WATCHED_FINANCES& f_;
};

}  // namespace bench
