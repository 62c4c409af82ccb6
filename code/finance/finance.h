// Club finances: one accounts record per club and national side, the adders through which money moves, the
// accounts of each played match, budgets and the financial state, and the daily, monthly and season passes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "base/date.h"

class ZIP_ARCHIVE;

struct CLUB;
struct CLUB_COMP;
struct KEY_NATION;
struct STAFF;

#pragma pack(push, 1)

// Income and expense totals of one period.
struct FINANCE_TOTALS {
    std::int64_t players_bought;
    std::int64_t players_sold;
    std::int32_t other_expenditure;
    std::int32_t interest_paid;
    std::int32_t league_fines;
    std::int32_t ground_maintenance;
    std::int32_t wages;
    std::int32_t dividends;
    std::int32_t bonuses;
    std::int32_t signing_on_fees;
    std::int32_t gate_receipts;
    std::int32_t other_income;
    std::int32_t prize_money;
    std::int32_t season_tickets;
    std::int32_t interest_received;
    std::int32_t investments;
    std::int32_t tv_revenue;
    std::int32_t merchandising;
};
static_assert(sizeof(FINANCE_TOTALS) == 80);
static_assert(offsetof(FINANCE_TOTALS, other_expenditure) == 16 && offsetof(FINANCE_TOTALS, gate_receipts) == 48);
static_assert(offsetof(FINANCE_TOTALS, merchandising) == 76);

struct CLUB_FINANCE {
    std::int64_t balance;
    std::int32_t club_id;
    std::int32_t wage_bill;
    std::int32_t highest_wage;
    std::int32_t wage_budget;
    std::int32_t season_ticket_holders;
    std::int32_t instalment_rate;
    FINANCE_TOTALS last_month;
    FINANCE_TOTALS this_month;
    FINANCE_TOTALS last_year;
    FINANCE_TOTALS this_year;
    float season_ticket_fraction;
    std::int8_t season_ticket_campaigns;
    std::int8_t crisis_level;
    std::int8_t ground_neglect;
};
static_assert(sizeof(CLUB_FINANCE) == 359);
static_assert(offsetof(CLUB_FINANCE, club_id) == 8 && offsetof(CLUB_FINANCE, instalment_rate) == 28);
static_assert(offsetof(CLUB_FINANCE, last_month) == 32 && offsetof(CLUB_FINANCE, this_month) == 112);
static_assert(offsetof(CLUB_FINANCE, last_year) == 192 && offsetof(CLUB_FINANCE, this_year) == 272);
static_assert(offsetof(CLUB_FINANCE, season_ticket_fraction) == 352);
static_assert(offsetof(CLUB_FINANCE, season_ticket_campaigns) == 356 && offsetof(CLUB_FINANCE, ground_neglect) == 358);

#pragma pack(pop)

// The categories of FINANCE_TOTALS, for the booking helper and the ledger check.
enum class FINANCE_CATEGORY {
    players_bought, players_sold, other_expenditure, interest_paid, league_fines, ground_maintenance, wages,
    dividends, bonuses, signing_on_fees, gate_receipts, other_income, prize_money, season_tickets,
    interest_received, investments, tv_revenue, merchandising
};
inline constexpr int finance_category_count = 18;
// +1 for an income, -1 for an expense.
int finance_category_sign(FINANCE_CATEGORY category);
// The category's amount in a totals block.
std::int64_t get_total(const FINANCE_TOTALS& totals, FINANCE_CATEGORY category);
// Income minus expenditure of a totals block.
std::int64_t net_of_totals(const FINANCE_TOTALS& totals);

// Financial states.
inline constexpr std::int8_t FINANCE_RICH = 2;
inline constexpr std::int8_t FINANCE_SECURE = 1;
inline constexpr std::int8_t FINANCE_OK = 0;
inline constexpr std::int8_t FINANCE_INSECURE = -1;
inline constexpr std::int8_t FINANCE_BANKRUPT = -2;

// What the match day knows of one played fixture, handed to the accounts of the match.
struct FINANCE_MATCH {
    std::int32_t home = -1;
    std::int32_t away = -1;
    std::int32_t competition = -1;  // -1 none
    bool shared_gate = false;
    bool friendly = false;
    std::int8_t tv_level = -1;       // the broadcast code: 0, 1, 2 by level, any other (-1 not broadcast) by kind
    std::int8_t kind = 0;            // the fixture's kind (6 continental, 4 cup rounds, 7 and 8 play-offs)
    std::int32_t stadium = -1;       // the ground played at, -1 none
    std::int8_t home_side_code = 0;
    std::int32_t attendance = 0;
    std::int32_t gate_receipts = 0;  // as the match statistics stored it
};

// Told of every movement of an accounts record (the ledger check listens).
class FINANCE_OBSERVER {
public:
    virtual ~FINANCE_OBSERVER() = default;
    virtual void booked(const CLUB_FINANCE& record, FINANCE_CATEGORY category, std::int64_t amount) = 0;
    // The balance was set outside the categories (the bounds of small clubs); `before` is the old balance.
    virtual void balance_set(const CLUB_FINANCE& record, std::int64_t before) = 0;
    virtual void month_rolled(const CLUB_FINANCE& record) = 0;
    virtual void year_rolled(const CLUB_FINANCE& record) = 0;
};

class FINANCE {
public:
    // With an archive the accounts are read from it (a missing or damaged member is reported and leaves
    // load_failed() true: the load of the game fails, no balance is drawn again); without one (a new game)
    // every club's accounts are set up.
    explicit FINANCE(ZIP_ARCHIVE* archive = nullptr);
    bool load_failed() const { return load_failed_; }
    FINANCE(const FINANCE&) = delete;
    FINANCE& operator=(const FINANCE&) = delete;

    std::int32_t record_count() const { return static_cast<std::int32_t>(records_.size()); }
    // The club's own record by id (no B-club routing); null outside the table.
    CLUB_FINANCE* get_record(std::int32_t club_id);
    // The club's accounts: a B club's money is kept in its parent's record. Null club: report, null.
    CLUB_FINANCE* get_club_finance(const CLUB* club);

    void set_up_club(CLUB* club);
    // Every club's wage bill and budget at a new game, after the contracts exist.
    void set_up_new_game();

    int load_from_disk(ZIP_ARCHIVE& archive);
    int save_to_disk(ZIP_ARCHIVE& archive) const;
    // The member's bytes, and their reading (1, or 0 after a report with nothing changed).
    std::vector<std::uint8_t> to_bytes() const;
    int from_bytes(const std::uint8_t* data, std::size_t size);

    // Adders: each moves the balance and the category of this month and this year.
    static void add_tv_income(CLUB_FINANCE* record, std::int32_t amount);
    static void add_transfer_income(CLUB_FINANCE* record, std::int64_t amount);
    static void pay_transfer_fee(CLUB_FINANCE* record, std::int64_t amount);
    static void pay_fine(CLUB_FINANCE* record, std::int32_t amount);
    static void pay_signing_fee(CLUB_FINANCE* record, std::int32_t amount);
    static void pay_wages(CLUB_FINANCE* record, std::int32_t amount);
    static void pay_bonus(CLUB_FINANCE* record, std::int32_t amount);
    static void add_prize_money(CLUB_FINANCE* record, std::int32_t amount);
    static void pay_medical_costs(CLUB_FINANCE* record, std::int32_t amount);
    // Books an amount under a category (its sign decides the direction); the one path money takes.
    static void book(CLUB_FINANCE* record, FINANCE_CATEGORY category, std::int64_t amount);

    std::int32_t get_gate_receipts(const FINANCE_MATCH* match, std::int32_t attendance);
    void process_match(const FINANCE_MATCH* match);

    // Budgets and the financial state.
    std::int8_t get_financial_state(const CLUB_FINANCE* record) const;
    void calculate_budgets(CLUB_FINANCE* record);
    std::int32_t get_wage_budget(CLUB_FINANCE* record, const STAFF* person, std::uint8_t squad_status);
    std::int32_t get_wage_limit(CLUB_FINANCE* record, int job);
    static void scale_wage_budget(CLUB_FINANCE* record, std::int8_t percent_change);
    std::int64_t get_available_balance(CLUB_FINANCE* record, const STAFF* person, int include_listed, int* capped,
                                       int knowledge_cap, int include_commitments);
    bool plan_stadium_expansion(CLUB_FINANCE* record, std::int32_t seats, std::int32_t capacity,
                                const CLUB_COMP* competition, int board_may_refuse);

    // The daily, weekly, monthly and season passes.
    void process_day(const DATE& today);
    int days_to_season_start(const CLUB* club, int* past_first_season);
    void sell_season_tickets(CLUB_FINANCE* record, int book_flag);
    void add_merchandising(CLUB* club);
    void season_end(const KEY_NATION* entry);
    void season_review(CLUB* club);
    void upgrade_training_facilities(CLUB* club);

    // The board's reactions to the club's money.
    void process_financial_events(CLUB* club, int events_allowed);
    int try_board_injection(CLUB* club, CLUB_FINANCE* record);
    int try_investment(CLUB* club, CLUB_FINANCE* record);
    int try_board_debt_payment(CLUB* club, CLUB_FINANCE* record);
    int try_takeover(CLUB* club, CLUB_FINANCE* record);

    // News items of the finances (types 6009-6024), delivered to the club's human manager.
    void add_funds_news(const CLUB* club, std::int32_t amount, std::int32_t funds, int kind);
    void add_stand_closed_news(const CLUB* club, std::int32_t places, int seats_flag);
    void add_crisis_news(const CLUB* club);
    void add_dividend_news(const CLUB* club, std::int32_t amount);
    void add_stadium_news(const CLUB* club, std::int32_t value, int kind);
    void add_receivers_appeased_news(std::int32_t club_id);
    void add_competition_expansion_news(std::int32_t club_id, std::int32_t competition_id, int flag);
    void add_plans_refused_news(const CLUB* club, int area, int variant);

    void set_observer(FINANCE_OBSERVER* observer) { observer_ = observer; }
    FINANCE_OBSERVER* observer() const { return observer_; }
    // Whether the club keeps full accounts (season end: without the placeholder-division test).
    static bool has_full_accounts(const CLUB* club, bool season_end = false);
    void roll_month(CLUB_FINANCE* record);
    void roll_year(CLUB_FINANCE* record);
    void set_balance(CLUB_FINANCE* record, std::int64_t balance);

private:
    std::int64_t funds_after_event(CLUB_FINANCE* record);
    int choose_funds_kind(CLUB* club, std::int64_t funds, std::int64_t amount, bool with_chairman);
    void month_end(CLUB* club);
    void relocate(CLUB* club, const char* prefix, std::size_t length, bool everton, const DATE& today);
    void news(std::int32_t type, const CLUB* club, std::initializer_list<std::int32_t> fields, bool nation_wide = false);

    std::vector<CLUB_FINANCE> records_;
    FINANCE_OBSERVER* observer_ = nullptr;
    bool load_failed_ = false;
};

// The texts of the finance news items: the title (flag 0) or the body (flag 1) into the text block; what
// COMP_TEXT::set_text returns, 0 for an item of another type.
class COMP_TEXT;
struct NEWS_ITEM;
int get_finance_news_text(const NEWS_ITEM& item, int flag, COMP_TEXT& text);

// The global accounts of the running game.
FINANCE* get_finance();
// Null when a saved game's accounts could not be read (reported).
FINANCE* create_finance(ZIP_ARCHIVE* archive = nullptr);
void destroy_finance();

// Day and year of the two relocations, and the first year counted as past the first season for calendars
// whose season spans the new year.
inline constexpr int finance_relocation_year = 2001;
inline constexpr int finance_span_threshold_year = 2002;
