// The contract manager: every person's main and loan contract, the squad-status promises, the open and
// declined contract offers and the calendar of contract decisions, with its saved-game member contract.dat.
//
// The per-person links (main and loan contract slot, open offer count) are kept here beside the table and
// are rebuilt from the table's person fields when a saved game is read, so they can never point at a slot
// of another person.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "base/blob_list.h"
#include "base/date.h"
#include "code/services/contracts.h"

class ZIP_ARCHIVE;
class COMP_TEXT;
struct NATION;
struct PLAYER;
struct CLUB_COMP;
struct NEWS_ITEM;
struct MATCH_STATS_BLOCK;
struct MATCH_FIXTURE;

#pragma pack(push, 1)

struct SQUAD_STATUS_OFFER {
    std::int32_t player;
    std::int32_t club;
    std::int32_t manager;
    CONTRACT_DATE date;
    std::uint8_t squad_status;
};
static_assert(sizeof(SQUAD_STATUS_OFFER) == 21);

struct DECISION_DATE {
    std::int32_t person;  // -1 once processed or cancelled
    CONTRACT_DATE date;
    std::uint8_t part_of_day;
    std::uint8_t kind;    // 3: the person decides on his open contract offers
};
static_assert(sizeof(DECISION_DATE) == 14);

struct CONTRACT_OFFER {
    STAFF_CONTRACT terms;
    std::uint8_t state;   // 0 open, 2 accepted, 3 under negotiation
    CONTRACT_DATE offered;
    std::int32_t transfer_offer;
    std::int32_t transfer_offer_serial;
    std::uint8_t job;
    std::uint8_t clubs_agreed;
    std::int32_t youth_slot;
    std::int32_t youth_slot_values[2];
};
static_assert(sizeof(CONTRACT_OFFER) == 111);
static_assert(offsetof(CONTRACT_OFFER, state) == 80 && offsetof(CONTRACT_OFFER, offered) == 81);
static_assert(offsetof(CONTRACT_OFFER, transfer_offer) == 89 && offsetof(CONTRACT_OFFER, job) == 97);
static_assert(offsetof(CONTRACT_OFFER, youth_slot) == 99 && offsetof(CONTRACT_OFFER, youth_slot_values) == 103);

#pragma pack(pop)

inline constexpr std::uint8_t contract_offer_negotiating = 3;
// Field 8 of a transfer request item (3007) closed because the player no longer plays for the club.
inline constexpr std::int32_t transfer_request_lapsed = 2;

// The squad status a player expects from his contract (1..8); the morale byte and its words.
int assess_squad_status(const STAFF* person, const STAFF_CONTRACT* contract);
int get_morale_value(const STAFF& person);
void get_morale_description(const STAFF& person, char* text, int length);
std::int8_t get_morale_comparison(const STAFF& person, const STAFF& other, char* text, int length);
// The month (0 January) ten days after the club's nation ends its season.
int get_season_end_month(const CLUB& club);

// The value and length of a contract as the contract news quote them: the fee and the weekly wage over its
// days (rounded down to a multiple of 1,000,000 from 3,000,000, of 500,000 above 1,000,000), and its days in
// whole years, rounded.
std::int64_t quoted_contract_value(std::int64_t fee, std::int64_t wage, std::int64_t days);
int quoted_contract_years(std::int64_t days);
// A transfer listing's asking price as its news quotes it: rounded down to a multiple of 10,000 below 200,000,
// of 100,000 below 1,000,000, of 250,000 below 5,000,000 and of 1,000,000 above; 10,000 or less is none.
std::int32_t quoted_asking_price(double price);
// The least minimum release fee of a computer club's offer that goes with a transfer offer worth `value`.
std::int32_t release_fee_floor(double value);
// An ageing high earner's demand (over 30, above 10,000 a week) against what his standing is worth: while the
// whole sum is more than half as much again, a year less from the weeks (down to two years) at a tenth more a
// week each time; still more than his worth, the week's wage the club holds him to (else -1).
struct AGEING_EARNER {
    std::int32_t wage;
    double limit;
};
AGEING_EARNER ageing_earner_terms(int weeks, std::int32_t wage, std::int16_t current_reputation, double age);

// How far a refused transfer request lowers the player's contentment (never a rise).
int refused_request_fall(int loyalty);

// Saved-game versions the contract member tells apart (absolute values of the saved game's version id).
inline constexpr std::int32_t save_version_current = 254023;
inline constexpr std::int32_t save_version_promises = 253952;     // above it the member holds promises
inline constexpr std::int32_t save_version_wide_contracts = 254003;  // from it contracts are 80 bytes

class CONTRACT_MANAGER : public CONTRACT_MANAGER_SERVICES {
public:
    CONTRACT_MANAGER();
    ~CONTRACT_MANAGER() override;
    CONTRACT_MANAGER(const CONTRACT_MANAGER&) = delete;
    CONTRACT_MANAGER& operator=(const CONTRACT_MANAGER&) = delete;

    // Back to the empty manager of a new game, horizon dates taken from today.
    void reset();
    void refresh_horizon_dates();
    void refresh_rule_change_dates();

    // The contract table of a new game.
    void initialise_all_staff_contracts();
    // The step of the game clock (part of day 0 morning, 1 afternoon, 2 evening); `run_persons` 1 walks
    // every person in the evening.
    void process_time_of_day(const DATE& today, std::uint8_t part_of_day, std::uint8_t run_persons);
    std::int32_t get_free_staff_contract_space(bool append_only);
    std::int32_t add_staff_contract(const STAFF& person, std::int32_t value);
    // Frees a slot (its person -1) and unlinks it from its owner.
    void free_staff_contract(std::int32_t slot);

    // contract.dat inside a saved-game archive. Saving answers 1, or 0 after a report; loading answers 1,
    // or 0 after a report with the manager left as it was.
    int save_to_disk(ZIP_ARCHIVE& archive);
    int load_from_disk(ZIP_ARCHIVE& archive, std::int32_t save_version);

    // Look-ups.
    const STAFF_CONTRACT* get_contract(const STAFF& person) const override;
    const STAFF_CONTRACT* get_contract_with_club(const STAFF& person, const CLUB& club) const override;
    bool has_loan_contract(const STAFF& person) const override;
    void ask_contracts_ahead(const std::int32_t* people, std::size_t count) const override;
    void ask_contract_links_ahead(std::int32_t person) const override;
    STAFF_CONTRACT* get_contract(std::int32_t person);
    STAFF_CONTRACT* get_loan_contract(std::int32_t person);
    std::int32_t main_slot(std::int32_t person) const;
    std::int32_t loan_slot(std::int32_t person) const;

    // Signing and ending contracts. A refused signing (0) leaves the table as it was; removing a missing main
    // contract answers -1.
    std::int32_t get_wage(const STAFF& person) const;
    int sign_staff_contract(const STAFF_CONTRACT& contract, int job);
    std::int32_t remove_contract(const STAFF& person);
    void remove_loan_contract(const STAFF& person);
    // A loan (type 6) goes over his loan contract, or into a free or new slot; he moves to the loan club and
    // his main contract remembers whether he played for the parent's reserves. Reported, and nothing changes,
    // without his main contract and its club.
    void sign_loan_contract(const STAFF_CONTRACT& loan);
    // He goes back to his main contract's club (its reserves or B club when he came from there); reported,
    // and nothing changes, without a present club or a main contract.
    void end_loan_contract(const STAFF& person);
    // His club ends his contract and lets him go for nothing ("Terminate Contract"): a loan elsewhere ends
    // first, then his main contract, his club job and his link with the club; the release is recorded and a
    // human manager's scouts and coaches are kept in step. 0, and nothing changes, without a main contract
    // with a club.
    int terminate_contract(const STAFF& person);

    // The market value of a player (mode 0) or the value shown to a buying human manager (mode 1); a judged
    // ability of -1 is judged by the club's manager. The last argument is not read.
    std::int32_t get_player_value(const STAFF& person, const CLUB* club, int mode, int judged, int unused);
    // get_player_value (person, club, 0, -1, ...) as the evening pass asks it, its club-and-record part kept
    // between calls while nothing it is worked out from changes.
    std::int32_t kept_player_value(const STAFF& person, const CLUB& club, const STAFF_CONTRACT* main = nullptr);
    std::int32_t value_at_club(const STAFF& person, const CLUB* club, int mode) const override;
    // The price a human manager's club asks: his stored asking price blended with the club's valuation by
    // his squad status when the price is set automatically; a computer club's player has his stored price
    // (after a report).
    std::int32_t get_asking_price(const CLUB* seller, const CLUB* buyer, const STAFF& person);
    // Gives the edited contract the terms of the standing offer under negotiation (state 3) of its club to
    // its person, and moves its wage until it is worth what it was worth before.
    void match_offer_worth(STAFF_CONTRACT& edited);
    // What the seller asks from the buyer (none: any buyer) for the person, 0 when there is nothing to value;
    // `reason`, when given, gains the bits that tell why the price is high (0x100 recently signed, 0x200
    // indispensable, 0x400 valuable, 0x800 rival buyer, 0x1000 same division, 0x2000 for the future).
    // `length_flag` 1 weighs how recently he signed.
    std::int32_t get_club_valuation(const CLUB* seller, const CLUB* buyer, const STAFF& person, std::uint16_t* reason,
                                    int length_flag, int youth_flag);
    // How much of the buyer that valuation reads (CONTRACT_PRICE_CALLS::valuation_buyer_key).
    static int valuation_buyer_key(const CLUB& seller, const CLUB& buyer);
    int get_offer_job(const STAFF& person);
    int is_willing_to_negotiate(const STAFF_CONTRACT& proposed);

    // Squad-status promises, kept sorted by player, club and manager (a missing one, -1, first).
    const SQUAD_STATUS_OFFER* add_squad_status_offer(std::int32_t player, std::int32_t manager, std::int32_t club,
                                                     int status);
    void remove_squad_status_offers(std::int32_t player, std::int32_t manager, std::int32_t club);
    const SQUAD_STATUS_OFFER* find_squad_status_offer(std::int32_t player, std::int32_t manager,
                                                      std::int32_t club) const;
    // Jobs and squads.
    int can_do_job(int job, const STAFF& person);
    int is_free_of_board_job(const STAFF& person);
    static int job_has_contract(int job);
    // 0 none, 1 the club's reserves, 2 its first team, 3 at the B club of this parent, 4 at this parent club.
    int get_team_assignment(const STAFF& person, const CLUB& club);
    int switch_team_assignment(STAFF& person, CLUB* club, CLUB** destination);
    int switch_team_if_reserve(CLUB* club, STAFF& person);
    int switch_team_if_first_team(CLUB* club, STAFF& person);
    int get_squad_flag(const STAFF& person, const CLUB* club);

    // The table and the other stores, for the daily passes and the tests.
    std::int32_t table_count() const { return count_; }
    std::int32_t table_capacity() const { return static_cast<std::int32_t>(table_.size()); }
    // The table's slot of an index, null outside the table (inline: the evening pass asks for every person's).
    STAFF_CONTRACT* slot(std::int32_t index)
    {
        return index >= 0 && index < count_ ? &table_[static_cast<std::size_t>(index)] : nullptr;
    }
    const STAFF_CONTRACT* slot(std::int32_t index) const
    {
        return index >= 0 && index < count_ ? &table_[static_cast<std::size_t>(index)] : nullptr;
    }
    // main_slot of a person whom the caller has found below the staff table's count (the one test main_slot makes
    // besides), inline for the walks that ask it of every person.
    std::int32_t main_slot_below_count(std::int32_t person) const
    {
        return person >= 0 && static_cast<std::size_t>(person) < links_.size() ? links_[static_cast<std::size_t>(person)].main : -1;
    }
    std::vector<SQUAD_STATUS_OFFER>& promises() { return promises_; }
    std::vector<DECISION_DATE>& decisions() { return decisions_; }
    std::int32_t current_decision_index() const { return current_decision_; }
    void set_current_decision_index(std::int32_t index) { current_decision_ = index; }
    // Appends a decision; the pending part is sorted before it is next used or saved.
    void add_decision_date(const DECISION_DATE& decision);
    void add_decision_date(std::int32_t person, const DATE& date, std::uint8_t part_of_day, std::uint8_t kind);
    void sort_pending_decisions();
    std::int32_t unsorted_decision_count() const { return unsorted_decisions_; }

    // Contract offers. Filing a club's offer to a person again updates it (accepted when asked) and keeps
    // one offer; a new offer is always open. With a transfer offer the market marks its contract offered;
    // with `schedule` his decision is filed.
    void add_contract_offer(const STAFF_CONTRACT& terms, std::int32_t transfer_offer, std::int32_t serial, int job,
                            int schedule, int accepted);
    static void copy_contract_terms(STAFF_CONTRACT& destination, const STAFF_CONTRACT& source);
    // The clubs agreed the transfer offer: the bidding club's offer to the player is marked agreed and his
    // decision filed. 1 when his reputation / 500 is above the club's reputation.
    int mark_transfer_agreed(std::int32_t transfer_offer, std::int32_t club, std::int32_t person);
    CONTRACT_OFFER* find_contract_offer(std::int32_t person, std::int32_t club);
    CONTRACT_OFFER* find_accepted_contract_offer(std::int32_t person);
    void remove_contract_offer(std::int32_t person, std::int32_t club);
    void remove_transfer_contract_offer(std::int32_t person, std::int32_t transfer_offer);
    void remove_all_contract_offers(std::int32_t person);
    // The club's open offers that are neither trials nor loans, copied in list order; their count.
    int get_current_contract_offers(std::int32_t club, std::vector<CONTRACT_OFFER>* copies);
    int open_offer_count(std::int32_t person) const;
    // His loan ends tomorrow, without the loan-finished news; the club he plays for (or his parent club, when
    // the loan club ended it) is told.
    void end_loan_tomorrow(std::int32_t person, std::int32_t club);
    // League release clauses of the club and its B club: fired at a season's end (a clause signed at least 45
    // days ago), or the ones not fired cleared when the club changes league.
    void trigger_non_promotion_clauses(const CLUB& club, const CLUB_COMP* division);
    void trigger_relegation_clauses(const CLUB& club, const CLUB_COMP* division);
    void reset_league_clauses(const CLUB& club, int clear_squad_numbers);
    // Files or moves his decision (kind 3): 1-5 days ahead, 4-7 days when his contract ends within 180 days,
    // by the transfer offer's answer time when there is one; never more than 14 days ahead.
    void schedule_contract_decision(std::int32_t person, std::int32_t transfer_offer);
    // Runs the decisions that are due by this part of the day.
    void process_decision_dates(const DATE& today, std::uint8_t part_of_day);

    // The person weighs his open offers together: accepts at most one (signed at once without a transfer,
    // handed to the market with one) and declines the others.
    void decide_contract_offers(std::int32_t person);
    // The offers he declined for a transfer: filed again (how many entries were processed), or dropped.
    int restore_declined_offers(std::int32_t person);
    void remove_declined_offers(std::int32_t person);

    // A computer club's offer of the contract he asks for, scaled by `factor` and cut to what the club pays.
    // Kind 0 only computes (into `out` when given), 1 files it only when it extends a long contract, 2 files
    // it. 1 when an offer was made or computed.
    int offer_ai_contract(STAFF& person, const CLUB* club, STAFF_CONTRACT* out, std::int32_t transfer_offer,
                          double factor, int kind);
    std::int32_t get_lowest_wage_demand(const STAFF& person, const CLUB* club);

    // After a played or simulated match: bonuses, playing time, runs of matches played and missed, squad
    // moves of computer clubs and grievances of players left out (the engine updates their standing).
    void update_after_match(const MATCH_FIXTURE& fixture, const MATCH_STATS_BLOCK& block);
    // The follow-ups of a match he played or missed; nothing unless all three are given. `fit_and_own`: the
    // caller has just found him fit and on no loan, which the missed match's follow-up need not ask again.
    void after_appearance(const STAFF* person, const CLUB* club, STAFF_CONTRACT* contract);
    void after_missed_match(const STAFF* person, const CLUB* club, STAFF_CONTRACT* contract, bool fit_and_own = false);

    // Transfer requests: a human club's manager is told (news 3007), a computer club grants or turns the
    // request down at once; news 3008 when a request is withdrawn, 3050 when a player is transfer listed.
    void request_transfer(STAFF_CONTRACT* contract);
    void add_request_withdrawn_news(const STAFF_CONTRACT* contract, std::uint32_t previous_grievances);
    void add_transfer_request_news(const STAFF& person, const CLUB* club);
    // A human manager grants the request (listed at his own request, morale up, listing news) or turns it
    // down (perhaps a grievance, contentment and morale down).
    void answer_transfer_request(STAFF_CONTRACT& contract, int grant);
    static int get_transfer_request_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_request_withdrawn_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_transfer_listed_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);

    // Contract news for the human managers.
    void add_contract_decision_news(const CONTRACT_OFFER& offer, int free_transfer, const STAFF_CONTRACT* before);
    void add_contract_expiry_news(const STAFF_CONTRACT* contract, int kind, int bosman, int broadcast);
    void add_leaving_on_free_news(const STAFF_CONTRACT* contract, std::int32_t joining);
    void add_offer_cancelled_news(std::int32_t person, std::int32_t club);
    void add_contract_end_news(std::int32_t person, int kind, int bosman);
    void add_trial_cancelled_news(std::int32_t person, std::int32_t club);
    int add_loan_recall_news(std::int32_t person, std::int32_t club);
    void add_contract_demand_news(const STAFF_CONTRACT* contract);
    void add_assurances_news(const STAFF_CONTRACT* contract);
    // Their texts: mode 0 the headline, any other the body.
    static int get_contract_decision_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_contract_expiry_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_leaving_on_free_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_offer_cancelled_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_contract_end_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_trial_cancelled_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_loan_recall_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    int get_contract_demand_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_assurances_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    // The offer lists, created on first use.
    BLOB_LIST& offers();
    BLOB_LIST& declined_offers();
    bool has_offer_list() const { return offers_ != nullptr; }
    bool has_declined_list() const { return declined_ != nullptr; }

    // The horizon dates: today plus 7, 30, 60, 91, 121, 152, 182, 365, 550 and 1,095 days, and the
    // rule-change dates: today plus 7, 30, 42, 60, 70 and 91 days.
    DATE horizon[10];
    DATE rule_change[6];

private:
    void expire_promises(const DATE& today);
    void person_pass(const DATE& today, bool year_end);
    void update_person(STAFF& person, const DATE& today);
    // `main` is his main contract, none without one; `club` the club of `main`'s record, none without one.
    void set_asking_price(STAFF& person, STAFF_CONTRACT* main, CLUB* club);
    // The ways of pricing him with `main` at `club` (whose id is `id`), by his job and his club's manager.
    void price_at_human_club(STAFF& person, STAFF_CONTRACT& main, const CLUB& club, std::int32_t id);
    void price_at_computer_club(STAFF& person, STAFF_CONTRACT& main, const CLUB& club, std::int32_t id);
    void price_other_job(STAFF& person, STAFF_CONTRACT& main, const CLUB& club, std::int32_t id);
    static void set_price(STAFF& person, std::int32_t value);
    static void set_automatic_price(STAFF_CONTRACT& main);
    bool end_loan_today(STAFF& person, const DATE& today, std::int32_t loan);
    // The steps of a main contract's day; true when the person is done for the day.
    bool old_regulations_step(STAFF& person, STAFF_CONTRACT& main, const CLUB* club, const DATE& today);
    bool rolling_contract_step(STAFF& person, STAFF_CONTRACT& main, CLUB* club, const DATE& today);
    bool fixed_contract_step(STAFF& person, STAFF_CONTRACT& main, const CLUB* club, const DATE& today);
    void apply_marks(STAFF& person, STAFF_CONTRACT& main, const CLUB* club, const DATE& today);
    void end_of_day(STAFF& person, const DATE& today);
    void renew(STAFF& person, double factor, bool report);
    void leave_out_of_contract(STAFF& person, CLUB* club);
    bool decides_to_leave_free(const STAFF& person, const STAFF_CONTRACT& main, const CLUB& club, const NATION& nation) const;
    void remove_offer_node(BLOB_NODE* node);
    void league_clauses(const CLUB& club, const CLUB_COMP* division, int clause, int kind);
    void send_contract_decision_news(NEWS_ITEM& item, const CONTRACT_OFFER& offer, bool free_transfer,
                                     const STAFF_CONTRACT* held);
    struct PERSON_LINKS {
        std::int32_t main = -1;
        std::int32_t loan = -1;
        std::uint8_t open_offers = 0;
    };
    PERSON_LINKS* links(std::int32_t person);
    const PERSON_LINKS* links(std::int32_t person) const;
    const STAFF_CONTRACT* contract_with_partner(const STAFF_CONTRACT& main, const STAFF_CONTRACT* loan, const CLUB& club) const;
    void size_links();
    // The node of each person's first open offer in the list, kept as the manager files and removes offers,
    // so that a person's offers are found without walking the list from its end. It holds while the list has
    // the count, head and tail it was kept for and every person's count of open offers is exact (under 255):
    // otherwise it is made again from the list, and where the counts and the list disagree it is not used.
    struct OFFER_INDEX {
        std::vector<BLOB_NODE*> first;  // by person; null without an open offer
        const BLOB_LIST* list = nullptr;
        std::int16_t count = 0;
        const BLOB_NODE* head = nullptr;
        const BLOB_NODE* tail = nullptr;
        bool made = false;
        bool usable = false;  // the counts agreed with the list when it was made, and since
    };
    OFFER_INDEX offer_index_;
    bool offer_index_current() const;
    void note_offer_list();
    void forget_offer_index() { offer_index_ = OFFER_INDEX{}; }
    // Whether the index is usable, made again first if the list moved under it; `first` then his first
    // open offer (null without one).
    bool indexed_first_offer(std::int32_t person, BLOB_NODE*& first);
    // Where a walk for his offers starts: his first open offer by the index (null without one), the list's
    // head where the index cannot be used. No offer of his lies before it.
    BLOB_NODE* offers_from(std::int32_t person);
    friend class CONTRACT_FILE;

    std::vector<STAFF_CONTRACT> table_;  // its size is the capacity
    std::int32_t count_ = 0;
    std::vector<DECISION_DATE> decisions_;
    std::int32_t current_decision_ = 0;
    std::int32_t unsorted_decisions_ = 0;
    std::vector<SQUAD_STATUS_OFFER> promises_;
    std::unique_ptr<BLOB_LIST> offers_;
    std::unique_ptr<BLOB_LIST> declined_;
    std::vector<PERSON_LINKS> links_;

    // How a club factor g scales a player's own part: a small value lifted, a large one capped (see `scaled_by_club`),
    // the factor's own figures worked out once.
    struct CLUB_SCALE {
        double keep = 0;      // the share kept of any value
        double cap = 0;       // above it, only a quarter of the value counts ...
        double cap_base = 0;  // ... on top of this
        double least = 0;     // the least a value comes to
    };
    static CLUB_SCALE club_scale(double g);
    static double scaled_by_club(double value, const CLUB_SCALE& scale)
    {
        value *= scale.keep;
        if (scale.cap < value) value = value * 0.25 + scale.cap_base;
        return value < scale.least ? scale.least : value;
    }
    // What a player's price reads of his club and its manager: the manager (the judge of his ability) with
    // his club and his non-player figures, the price customs of the club's nation and the scale of the club factor.
    struct CLUB_VIEW {
        std::int32_t manager = -1;     // the club's manager field
        bool judge_at_club = false;    // whether the manager field names a person whose club field names a club
        bool has_judge = false;        // whether the manager field names a person
        std::uint8_t scaled_judging = 0;  // his judging of potential scaled by his ability (with his non-player record)
        std::uint8_t customs = 0;      // the price customs of the club's nation (`price_customs`)
        std::int32_t judge = -1;       // the manager's id; -1 without a manager
        std::int32_t judge_club = -1;  // the manager's club
        std::int16_t judge_ability = 0;
        std::int8_t judging = 0;
        std::int8_t judge_record = 0;
        std::uint32_t stamp = 0;       // the club's view stamp (see `view_stamp`); 0 for a club out of range
        std::uint32_t read_at = 0;     // of a view kept by the pass: the pass's count of moves when it was read; 0 never
        CLUB_SCALE scale;  // of the club factor
    };
    // Kept for one evening pass: whether a human runs each club (with the manager the answer was given for;
    // not kept for a national youth side, whose answer follows its senior side) and whether the new transfer
    // rules apply to the players registered with it (they follow the club's nation), whether its nation is
    // known, and whether the old transfer regulations' last renewals fall due today; and, apart, what its
    // players' prices read of it. Small, since every person's evening reads his club's.
    struct PASS_CLUB {
        std::int32_t manager = -1;
        std::uint32_t human_at = 0;  // the pass's count of moves when `human` was last confirmed; 0 never
        std::int8_t human = -1;      // -1 not asked yet
        std::int8_t new_rules = -1;  // whether the new transfer rules apply to its players; -1 not asked yet
        std::int8_t id_is_place = -1;  // of the record at this place: whether its id is its place; -1 not read yet
        std::int8_t nation_known = -1;  // of the record at this place: whether its nation is known; -1 not read yet
    };
    // A club's kept view in a cache line of its own: an odd day's price reads it for every player.
    struct alignas(64) PASS_VIEW {
        CLUB_VIEW view;
    };
    static_assert(sizeof(PASS_VIEW) == 64 && sizeof(CLUB_VIEW) == 64);
    std::vector<PASS_CLUB> pass_clubs_;
    std::vector<PASS_VIEW> pass_views_;
    // The entries of both, one a club of the table at the pass's start; 0 outside a pass.
    std::uint32_t pass_size_ = 0;
    bool in_pass_table(std::int32_t id) const { return static_cast<std::uint32_t>(id) < pass_size_; }
    // Counts the steps of the pass that may move a person between clubs or jobs (loans ending, contracts
    // running out, departures, trials ending) and with it what is kept of a club: a kept answer is good
    // while the count has not moved since it was read. Such a step writes the moved person's own records,
    // contracts and club places; of what a club's answers read (its manager field, its manager's record and
    // figures, its nation, division, standing and reputation) it can change only a club's manager field
    // naming him and his own record as a manager. So the count moves for a person who manages a club at the
    // pass's start (a bit per person in `pass_managers_`, marked as the clubs' answers are prepared), and,
    // once one of them has moved, for every person for the rest of the pass.
    std::uint32_t pass_moves_ = 1;
    std::vector<std::uint64_t> pass_managers_;
    bool pass_manager_moved_ = false;
    void pass_moved(const STAFF& person);
    bool pass_regulations_due_ = true;
    // The day of the year the pass runs on (the game's date, read once a pass: nothing in the pass moves it),
    // and whether it is odd.
    std::int16_t pass_day_ = 0;
    bool pass_odd_day_ = false;
    // Whether each club job includes playing, by the job's byte, asked once a pass.
    std::array<bool, 256> pass_playing_jobs_{};
    bool playing_job_in_pass(std::int8_t job) const { return pass_playing_jobs_[static_cast<std::uint8_t>(job)]; }
    // The kept answers of the pass are looked up inline, every person asking; the first asking of a club, or
    // one after a move, goes to the functions named `..._asked`.
    const PASS_CLUB* pass_club(std::int32_t id) const
    {
        return in_pass_table(id) ? &pass_clubs_[static_cast<std::size_t>(id)] : nullptr;
    }
    // The id of the club whose record is at place `at` of the club table.
    std::int32_t pass_club_id(const CLUB& club, std::int32_t at)
    {
        const PASS_CLUB* kept = pass_club(at);
        return kept && kept->id_is_place == 1 ? at : pass_club_id_asked(club, at);
    }
    std::int32_t pass_club_id_asked(const CLUB& club, std::int32_t at);
    bool human_managed_in_pass(const CLUB& club, std::int32_t id)
    {
        // Nothing in the pass has moved since the answer was given: the manager is the same.
        const PASS_CLUB* kept = pass_club(id);
        return kept && kept->human >= 0 && kept->human_at == pass_moves_ ? kept->human == 1 : human_managed_asked(club, id);
    }
    bool human_managed_asked(const CLUB& club, std::int32_t id);
    // `club` is the person's club field.
    bool new_rules_in_pass(std::int32_t club, const STAFF& person)
    {
        const PASS_CLUB* kept = pass_club(club);
        return kept && kept->new_rules >= 0 ? kept->new_rules == 1 : new_rules_asked(person);
    }
    bool new_rules_asked(const STAFF& person);
    // Whether the club (none: false) names a nation of the nation table; in the pass read once for the record
    // at place `at` of the club table (nothing in the game moves a club to another nation).
    bool club_nation_known(const CLUB* club, std::int32_t at);
    // Room for a view read anew, left unwritten until one is: a price in the pass nearly always reads a kept one.
    union FRESH_VIEW {
        FRESH_VIEW() {}
        CLUB_VIEW view;
    };
    // The club's view for its players' prices (`id` is the club's id): in the pass kept while nothing has
    // moved, outside it read anew into `fresh`.
    const CLUB_VIEW& club_view(const CLUB& club, std::int32_t id, FRESH_VIEW& fresh)
    {
        if (in_pass_table(id)) {
            const PASS_VIEW& kept = pass_views_[static_cast<std::size_t>(id)];
            if (kept.view.read_at == pass_moves_) return kept.view;
        }
        return club_view_asked(club, id, fresh);
    }
    const CLUB_VIEW& club_view_asked(const CLUB& club, std::int32_t id, FRESH_VIEW& fresh);
    void read_club_view(const CLUB& club, std::int32_t id, CLUB_VIEW& view);
    // Before the walk: each club's id check, human answer and (on an odd day) view, worked out in the club
    // table's order.
    void prepare_pass_clubs();
    // What a price's contract part reads of the game: the date and the nations whose clubs keep price customs of
    // their own. Nothing in the evening pass moves them: the pass reads them once as it begins.
    struct PRICE_CONTEXT {
        DATE today;
        std::int32_t portugal = -1;
        std::int32_t france = -1;
        std::int32_t south_korea = -1;
    };
    static PRICE_CONTEXT price_context();
    PRICE_CONTEXT pass_prices_;
    // Which of the nations with price customs of their own a nation is, as bits (Portugal 1, France 2, South
    // Korea 4), each tested as the contract's part tests them: a club's view holds its nation's.
    static std::uint8_t price_customs(std::int32_t nation, const PRICE_CONTEXT& prices);
    // Forgets the kept values and view stamps of another game.
    void keep_values_of_running_game();
    // The kept value in the evening pass (`id` is the club's id, `main` his main contract at it); with `capped`,
    // capped by `main`'s active release clause.
    std::int32_t pass_player_value(const STAFF& person, const CLUB& club, std::int32_t id, const STAFF_CONTRACT& main,
                                   bool capped);
    // Both: `prices` the pass's figures, none outside the pass (then the game is checked and the figures read).
    std::int32_t kept_value(const STAFF& person, const CLUB& club, std::int32_t id, const STAFF_CONTRACT* main, bool capped,
                            const PRICE_CONTEXT* prices);
    // The evening's price of a person with his main contract: his kept value, capped by its release clause.
    std::int32_t kept_price(const STAFF& person, const CLUB& club, std::int32_t id, const STAFF_CONTRACT& main)
    {
        return pass_player_value(person, club, id, main, true);
    }
    // A value capped by an active release clause of the contract: the clause's fee caps only a value above it.
    static std::int32_t capped_by_clause(const STAFF_CONTRACT& contract, std::int32_t value)
    {
        const std::int32_t fee = contract.minimum_release_fee;
        return value > fee && contract.has_active_release_clause() ? fee : value;
    }

    // The parts of a player's value: what his record and his club's manager give, scaled by the club's league
    // and size, and what his contract and the date leave of it; a person without playing data is valued at his
    // compensation fee.
    double player_base_value(const STAFF& person, const PLAYER& record, const CLUB* club, const STAFF* manager, int judged,
                             int seen);
    double player_own_value(const STAFF& person, const PLAYER& record, const CLUB* club, const STAFF* manager, int judged,
                            int seen);
    std::int32_t finish_player_value(const STAFF& person, const CLUB* club, int mode, double value);
    // Mode 0's part, from his contract with his main club; `new_rules` whether the new transfer rules apply to him.
    // `club` and `nation` are the club's id and nation, read only with `has_club`.
    std::int32_t contract_part_of_value(const STAFF& person, bool has_club, std::int32_t club, std::int32_t nation,
                                        const STAFF_CONTRACT& current, bool new_rules, double value,
                                        const PRICE_CONTEXT& prices) const;
    // The same with the nation's price customs given (`price_customs`), and the club's id only with `has_club`.
    static std::int32_t contract_part(const STAFF& person, bool has_club, std::int32_t club, std::uint8_t customs,
                                      const STAFF_CONTRACT& current, bool new_rules, double value, const DATE& today);
    std::int32_t staff_value(const STAFF& person) const;
    // The same with his main contract as the caller holds it.
    std::int32_t staff_value(const STAFF& person, const STAFF_CONTRACT& main) const;
    // What a club's view gives a player's own part (its manager as judge, with his non-player figures), kept per
    // club with a stamp that changes whenever one of them does: a stamp names one club with one such view, so
    // the kept values compare the stamp alone. Stamps are never given twice in a game.
    struct VIEW_STAMP {
        std::int32_t judge = -1;
        std::int16_t judge_ability = 0;
        std::int8_t judging = 0;
        std::int8_t judge_record = 0;
        std::uint32_t stamp = 0;  // 0 never given
    };
    std::vector<VIEW_STAMP> view_stamps_;
    std::uint32_t last_view_stamp_ = 0;
    std::int32_t kept_game_ = 0;  // the game the kept values and stamps belong to
    std::uint32_t view_stamp(std::int32_t club, const CLUB_VIEW& view);
    // Everything the player's own part reads, kept with it per person for the evening pass, in half a cache
    // line: his club and its manager as the club's view stamp, his position ratings as the comparisons that
    // decide something (`position`). The inputs are packed into three words, each field in bits of its own, so
    // that two sets of inputs are equal exactly when their words are (the words are built in registers: a set
    // written field by field and read back as words would wait for its stores):
    //   word 0: the club's view stamp (0 never worked out), the reputation seen, his age;
    //   word 1: his potential and home reputation, his nation's reputation (0 without caps), his world
    //           reputation (the record's eight bytes from his potential, the current reputation replaced);
    //   word 2: finishing, flair, creativity, pace, influence, his caps, the hidden figure and the position code
    //           (the first position rated 15 or more, a keeper's 20 and under 15, the nation).
    using VALUE_INPUTS = std::array<std::uint64_t, 3>;
    struct alignas(32) KEPT_VALUE {
        VALUE_INPUTS inputs{};
        double value = 0;
    };
    static_assert(sizeof(KEPT_VALUE) == 32);
    std::vector<KEPT_VALUE> kept_values_;
    double kept_own_value(const STAFF& person, const PLAYER& player, const CLUB& club, const CLUB_VIEW& view, int seen);
    // Works his own part out again and keeps it with the inputs it was worked out from.
    void work_out_own_value(KEPT_VALUE& kept, const VALUE_INPUTS& inputs, const STAFF& person, const PLAYER& player,
                            const CLUB& club, const CLUB_VIEW& view, int seen);
    static int judged_by_view(const CLUB_VIEW& view, const STAFF& person, int seen);
};

// The steps of the progress line the contract pass shows on 31 December: one per 250 persons, at least one.
int year_end_progress_steps(std::int32_t staff_count);
