// The accounts records: set-up, lookup, the adders, finance.dat.
#include <cstring>
#include <memory>

#include "base/random.h"
#include "base/report.h"
#include "base/zip_archive.h"
#include "base/zip_file.h"
#include "code/comp/comp_objects.h"
#include "code/database/national_sides.h"
#include "code/finance/finance.h"
#include "code/finance/finance_internal.h"

using namespace finance_detail;

namespace {

// Keeps one money record per club in an array whose index is the club's id, and owns the single
// FINANCE object that holds it. The object fills its records from the clubs' own data or from
// finance.dat, and a failed load leaves no object at all. Income and spending then pass through
// book, which moves the balance and the month and year totals together and tells the observer.
// set_balance goes round the totals, and the two roll methods close a period by copying its totals
// and clearing them.
std::unique_ptr<FINANCE>& global_finance()
{
    static std::unique_ptr<FINANCE> finance;
    return finance;
}

// Adds to one category of a totals block (fields are read and written by value: the record is packed).
void add_to_totals(FINANCE_TOTALS& totals, FINANCE_CATEGORY category, std::int64_t amount)
{
    // The sum is formed in 64 bits and then cut to the 32-bit width of these fields. The totals
    // for players bought and sold take the amount without this narrowing.
    auto add32 = [amount](std::int32_t value) { return static_cast<std::int32_t>(value + amount); };
    switch (category) {
    case FINANCE_CATEGORY::players_bought: totals.players_bought = totals.players_bought + amount; break;
    case FINANCE_CATEGORY::players_sold: totals.players_sold = totals.players_sold + amount; break;
    case FINANCE_CATEGORY::other_expenditure: totals.other_expenditure = add32(totals.other_expenditure); break;
    case FINANCE_CATEGORY::interest_paid: totals.interest_paid = add32(totals.interest_paid); break;
    case FINANCE_CATEGORY::league_fines: totals.league_fines = add32(totals.league_fines); break;
    case FINANCE_CATEGORY::ground_maintenance: totals.ground_maintenance = add32(totals.ground_maintenance); break;
    case FINANCE_CATEGORY::wages: totals.wages = add32(totals.wages); break;
    case FINANCE_CATEGORY::dividends: totals.dividends = add32(totals.dividends); break;
    case FINANCE_CATEGORY::bonuses: totals.bonuses = add32(totals.bonuses); break;
    case FINANCE_CATEGORY::signing_on_fees: totals.signing_on_fees = add32(totals.signing_on_fees); break;
    case FINANCE_CATEGORY::gate_receipts: totals.gate_receipts = add32(totals.gate_receipts); break;
    case FINANCE_CATEGORY::other_income: totals.other_income = add32(totals.other_income); break;
    case FINANCE_CATEGORY::prize_money: totals.prize_money = add32(totals.prize_money); break;
    case FINANCE_CATEGORY::season_tickets: totals.season_tickets = add32(totals.season_tickets); break;
    case FINANCE_CATEGORY::interest_received: totals.interest_received = add32(totals.interest_received); break;
    case FINANCE_CATEGORY::investments: totals.investments = add32(totals.investments); break;
    case FINANCE_CATEGORY::tv_revenue: totals.tv_revenue = add32(totals.tv_revenue); break;
    case FINANCE_CATEGORY::merchandising: totals.merchandising = add32(totals.merchandising); break;
    }
}

// Opening balance by reputation in steps of 500, read by set_up_club with index r / 500 - 1 held
// to 0..20. Reputation 5250 gives 10 - 1 = 9, which is 3000000.
constexpr std::int64_t starting_table[21] = {-450000,  -375000,  -125000,  0,        150000,   350000,  750000,
                                             1000000,  1500000,  3000000,  5000000,  6000000,  7000000, 8000000,
                                             9000000,  10000000, 12500000, 15000000, 17500000, 22500000, 27500000};

bool has_running_comp(std::int32_t comp_id) { return comp_id >= 0 && get_comp_object(comp_id) != nullptr; }

}  // namespace

// Amounts are booked as positive figures and this sign gives their direction. A category not
// listed here counts as spending, so a new kind of income has to be added to this list as well as
// to add_to_totals and get_total.
int finance_category_sign(FINANCE_CATEGORY category)
{
    switch (category) {
    case FINANCE_CATEGORY::players_sold:
    case FINANCE_CATEGORY::gate_receipts:
    case FINANCE_CATEGORY::other_income:
    case FINANCE_CATEGORY::prize_money:
    case FINANCE_CATEGORY::season_tickets:
    case FINANCE_CATEGORY::interest_received:
    case FINANCE_CATEGORY::investments:
    case FINANCE_CATEGORY::tv_revenue:
    case FINANCE_CATEGORY::merchandising: return 1;
    default: return -1;
    }
}

// Widens each field to 64 bits, so callers can sum categories without overflow at 32 bits. A value
// outside the enum gives 0.
std::int64_t get_total(const FINANCE_TOTALS& t, FINANCE_CATEGORY category)
{
    switch (category) {
    case FINANCE_CATEGORY::players_bought: return t.players_bought;
    case FINANCE_CATEGORY::players_sold: return t.players_sold;
    case FINANCE_CATEGORY::other_expenditure: return t.other_expenditure;
    case FINANCE_CATEGORY::interest_paid: return t.interest_paid;
    case FINANCE_CATEGORY::league_fines: return t.league_fines;
    case FINANCE_CATEGORY::ground_maintenance: return t.ground_maintenance;
    case FINANCE_CATEGORY::wages: return t.wages;
    case FINANCE_CATEGORY::dividends: return t.dividends;
    case FINANCE_CATEGORY::bonuses: return t.bonuses;
    case FINANCE_CATEGORY::signing_on_fees: return t.signing_on_fees;
    case FINANCE_CATEGORY::gate_receipts: return t.gate_receipts;
    case FINANCE_CATEGORY::other_income: return t.other_income;
    case FINANCE_CATEGORY::prize_money: return t.prize_money;
    case FINANCE_CATEGORY::season_tickets: return t.season_tickets;
    case FINANCE_CATEGORY::interest_received: return t.interest_received;
    case FINANCE_CATEGORY::investments: return t.investments;
    case FINANCE_CATEGORY::tv_revenue: return t.tv_revenue;
    case FINANCE_CATEGORY::merchandising: return t.merchandising;
    }
    return 0;
}

// Walks the categories by number from 0, so the enum values have to stay contiguous up to
// finance_category_count. Gate receipts of 500 and wages of 300 give a net of 200.
std::int64_t net_of_totals(const FINANCE_TOTALS& totals)
{
    std::int64_t net = 0;
    for (int c = 0; c < finance_category_count; ++c) {
        const auto category = static_cast<FINANCE_CATEGORY>(c);
        net += finance_category_sign(category) * get_total(totals, category);
    }
    return net;
}

// Null before create_finance, after destroy_finance and after a failed load, so callers have to
// test it.
FINANCE* get_finance() { return global_finance().get(); }

// The new object is built in full before it replaces an older one, so during its constructor
// get_finance() still returns the previous object or null.
FINANCE* create_finance(ZIP_ARCHIVE* archive)
{
    global_finance() = std::make_unique<FINANCE>(archive);
    if (global_finance()->load_failed()) global_finance().reset();
    return global_finance().get();
}

void destroy_finance() { global_finance().reset(); }

// Sizes the array to the club count first, because set_up_club finds its record through
// get_record. A load replaces the set-up entirely.
FINANCE::FINANCE(ZIP_ARCHIVE* archive)
{
    records_.assign(static_cast<std::size_t>(db().clubs.count), CLUB_FINANCE{});
    if (archive) {
        load_failed_ = !load_from_disk(*archive);
        return;
    }
    for (CLUB& club : db().clubs.counted()) set_up_club(&club);
}

// The pointer leads into the array itself. A successful from_bytes swaps that array, so a pointer
// must not be kept across a load.
CLUB_FINANCE* FINANCE::get_record(std::int32_t club_id)
{
    if (club_id < 0 || club_id >= record_count()) return nullptr;
    return &records_[static_cast<std::size_t>(club_id)];
}

// Some affiliated clubs share accounts: if the lookup finds a partner and clears is_parent, the
// partner's record is returned. is_parent starts at 1, so a call that leaves it alone gives the
// club its own record.
CLUB_FINANCE* FINANCE::get_club_finance(const CLUB* club)
{
    if (!club) {
        REPORT_ERROR();
        return nullptr;
    }
    int is_parent = 1;
    CLUB* partner = get_affiliated_club(const_cast<CLUB*>(club), &is_parent, 0);
    if (partner && !is_parent) return get_record(partner->id);
    return get_record(club->id);
}

// Takes a positive amount; wages of 1000 lower the balance by 1000 and raise both wage totals by
// 1000. The observer is reached through get_finance(), so it hears nothing while no global object
// exists.
void FINANCE::book(CLUB_FINANCE* record, FINANCE_CATEGORY category, std::int64_t amount)
{
    if (!record) return;
    record->balance = record->balance + finance_category_sign(category) * amount;
    add_to_totals(record->this_month, category, amount);
    add_to_totals(record->this_year, category, amount);
    if (FINANCE* finance = get_finance(); finance && finance->observer()) finance->observer()->booked(*record, category, amount);
}

void FINANCE::add_tv_income(CLUB_FINANCE* r, std::int32_t amount) { book(r, FINANCE_CATEGORY::tv_revenue, amount); }
void FINANCE::add_transfer_income(CLUB_FINANCE* r, std::int64_t amount) { book(r, FINANCE_CATEGORY::players_sold, amount); }
void FINANCE::pay_transfer_fee(CLUB_FINANCE* r, std::int64_t amount) { book(r, FINANCE_CATEGORY::players_bought, amount); }
void FINANCE::pay_fine(CLUB_FINANCE* r, std::int32_t amount) { book(r, FINANCE_CATEGORY::league_fines, amount); }
void FINANCE::pay_signing_fee(CLUB_FINANCE* r, std::int32_t amount) { book(r, FINANCE_CATEGORY::signing_on_fees, amount); }
void FINANCE::pay_wages(CLUB_FINANCE* r, std::int32_t amount) { book(r, FINANCE_CATEGORY::wages, amount); }
void FINANCE::pay_bonus(CLUB_FINANCE* r, std::int32_t amount) { book(r, FINANCE_CATEGORY::bonuses, amount); }
void FINANCE::add_prize_money(CLUB_FINANCE* r, std::int32_t amount) { book(r, FINANCE_CATEGORY::prize_money, amount); }
void FINANCE::pay_medical_costs(CLUB_FINANCE* r, std::int32_t amount) { book(r, FINANCE_CATEGORY::other_expenditure, amount); }

void FINANCE::set_up_club(CLUB* club)
{
    if (!club) {
        FATAL_ERROR();
        return;
    }
    CLUB_FINANCE* record = get_record(club->id);
    if (!record) return;
    *record = CLUB_FINANCE{};
    // The id is set even for national teams, which get nothing else, because from_bytes rejects a
    // file where a slot's club_id differs from its index.
    record->club_id = club->id;
    if (is_national_team(club)) return;
    // This has to come before the balance is worked out, since the professional status scales it
    // further down: status 2 keeps a third, status 3 a fifth.
    if (club->professional_status == 3 && (has_running_comp(club->division) || has_running_comp(club->other_division)))
        club->professional_status = 2;
    record->season_ticket_fraction = 0.1f;

    const std::int64_t c = club->cash;
    const std::int64_t r = club->reputation;
    const bool rushden = std::strncmp(club->name, "Rushden", 6) == 0;
    double result;
    // The club's own cash is used when it is not zero and lies below 1.5 times the squared
    // reputation, for example below 24000000 at reputation 4000. Otherwise the table decides.
    if ((c != 0 && static_cast<double>(c) < 1.5 * static_cast<double>(r * r)) || rushden) {
        const auto tenth = static_cast<std::int32_t>(c / 10);
        result = static_cast<double>(c + random_difference(tenth, tenth));
    } else {
        std::int64_t index = r / 500 - 1;
        if (index < 0) index = 0;
        if (index > 20) index = 20;
        // A club without a nation starts from 0 and so skips both the scaling and the rescue of
        // negative values.
        double b = nation_of(club) ? static_cast<double>(starting_table[index]) : 0.0;
        if (b > 0) {
            const double s = football_strength(club);
            // Football strength counts squared. A table value of 3000000 with strength 10 and
            // economy level 1 becomes 150000 * 100 / 19, about 789474, and is then held to half
            // the squared reputation.
            b = b * 0.05 * s * s / 19 / economy_level(club);
            b = std::min(b, static_cast<double>(trunc_of(static_cast<double>(r * r) * 0.5)));
            if (club->professional_status == 2) b = b * (1.0 / 3);
            else if (club->professional_status == 3) b = b * 0.2;
        } else if (b < 0 && random_number(2) != 0) {
            // A negative table value stays only when the draw gives 0; otherwise the club begins
            // with 50000.
            b = 50000;
        }
        const auto f = trunc32(b * 0.2);
        result = b + random_difference(f, f);
        // Only the part above 250000 is halved, so 1250000 becomes 750000.
        if (is_of(club, SOUTH_KOREA) && result > 250000) result = trunc_of((result - 250000) * 0.5 + 250000);
    }
    record->balance = trunc_of(result);

    // The state is judged from the record, so the balance is stored first. Both the ground neglect
    // and the wage budget below depend on the result.
    const std::int8_t state = get_financial_state(record);
    record->ground_neglect = 10;
    if (club->owns_stadium) {
        if (state >= FINANCE_SECURE) record->ground_neglect = 5;
        else if (state <= FINANCE_INSECURE) record->ground_neglect = 15;
    }
    record->season_ticket_campaigns = 3;

    if ((is_of(club, ENGLAND) || is_of(club, ITALY) || is_of(club, SPAIN)) && r >= 4751 && state >= FINANCE_SECURE) {
        std::int64_t e;
        // e is a reputation adjusted for the financial state. At reputation 5500 and
        // FINANCE_SECURE it is 11000 - 5250 = 5750, which gives a wage budget of 36000 with
        // finance_class set and 40000 without.
        if (state == FINANCE_SECURE) e = r < 5251 ? r + 250 : 2 * r - 5250;
        else e = 2 * r - 4750;
        std::int64_t budget;
        if (club->finance_class) budget = e < 5750 ? (e - 1250) * 6 : (state == FINANCE_SECURE ? 8 * e - 10000 : (e - 1250) * 10);
        else budget = e < 5750 ? (e - 750) * 6 : (state == FINANCE_SECURE ? 8 * e - 6000 : (e - 750) * 10);
        record->wage_budget = static_cast<std::int32_t>(budget);
    }
}

// Stops at the first national team, so it relies on national teams standing after the ordinary
// clubs in the table.
void FINANCE::set_up_new_game()
{
    for (CLUB& club : db().clubs.counted()) {
        if (is_national_team(&club)) break;
        calculate_budgets(get_record(club.id));
    }
}

// Writes the records as a plain memory image, so the layout of CLUB_FINANCE is the file format: a
// changed field changes what older saves mean.
std::vector<std::uint8_t> FINANCE::to_bytes() const
{
    std::vector<std::uint8_t> bytes(records_.size() * sizeof(CLUB_FINANCE));
    if (!records_.empty()) std::memcpy(bytes.data(), records_.data(), bytes.size());
    return bytes;
}

// Checks a separate copy and swaps it in only at the end, so a rejected file leaves the present
// records as they were.
int FINANCE::from_bytes(const std::uint8_t* data, std::size_t size)
{
    const std::size_t expected = static_cast<std::size_t>(db().clubs.count) * sizeof(CLUB_FINANCE);
    if (!data || size != expected) {
        REPORT_ERROR();
        return 0;
    }
    std::vector<CLUB_FINANCE> next(static_cast<std::size_t>(db().clubs.count));
    if (size) std::memcpy(next.data(), data, size);
    for (std::size_t i = 0; i < next.size(); ++i) {
        // season_ticket_campaigns is limited to 0..8 because it indexes the nine take-up rates in
        // sell_season_tickets. crisis_level has the three values 0 to 2.
        if (next[i].club_id != static_cast<std::int32_t>(i) || next[i].season_ticket_campaigns < 0 ||
            next[i].season_ticket_campaigns > 8 || next[i].crisis_level < 0 || next[i].crisis_level > 2) {
            REPORT_ERROR();
            return 0;
        }
    }
    records_ = std::move(next);
    return 1;
}

int FINANCE::load_from_disk(ZIP_ARCHIVE& archive)
{
    std::vector<std::uint8_t> bytes;
    // One byte above the exact size that from_bytes accepts, which also keeps the limit above zero
    // when there are no clubs.
    const std::size_t limit = static_cast<std::size_t>(db().clubs.count) * sizeof(CLUB_FINANCE) + 1;
    if (!read_saved_game_member(archive, "finance.dat", limit, bytes, "FINANCE::load_from_disk")) return 0;
    return from_bytes(bytes.data(), bytes.size());
}

int FINANCE::save_to_disk(ZIP_ARCHIVE& archive) const
{
    const std::vector<std::uint8_t> bytes = to_bytes();
    return write_saved_game_member(archive, "finance.dat", bytes.data(), bytes.size(), "FINANCE::save_to_disk");
}

// Nothing is booked here, so after this call the balance change of the period no longer equals the
// net of its totals. The observer gets the old balance, and only when the value really changed.
void FINANCE::set_balance(CLUB_FINANCE* record, std::int64_t balance)
{
    if (!record) return;
    const std::int64_t before = record->balance;
    record->balance = balance;
    if (observer_ && before != balance) observer_->balance_set(*record, before);
}

// The copy has to precede the clearing. There is no null test, unlike in book, so the caller must
// pass a real record.
void FINANCE::roll_month(CLUB_FINANCE* record)
{
    record->last_month = record->this_month;
    record->this_month = FINANCE_TOTALS{};
    if (observer_) observer_->month_rolled(*record);
}

// Clearing this_year also restarts the transfer spending that get_available_balance counts against
// the club.
void FINANCE::roll_year(CLUB_FINANCE* record)
{
    record->last_year = record->this_year;
    record->this_year = FINANCE_TOTALS{};
    if (observer_) observer_->year_rolled(*record);
}
