// The one transfer manager of a running game: every live offer and counter-proposal, the decision calendar
// (150 lists of offer slots: 50 ring days of three parts of a day), the market's date, a record per person and
// per club, the money terms still running after completed moves, past and agreed future transfers, work
// permits, the people to be released, the loan terms proposed in loan negotiations, and the shortlist manager
// of the computer clubs. Saved whole as the member transfer.dat.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/date.h"
#include "code/services/contracts.h"
#include "code/transfer/transfer_offer.h"
#include "code/transfer/transfer_records.h"

class SHORTLIST_MANAGER;
class STATE_STREAM;
class TRANSFER_RULES;
struct REGISTRATION_LIMITS;
struct RULES_MATCH;
struct SQUAD_RULE;
struct TRANSFER_WINDOW_DATE;
struct NATION;

inline constexpr int decision_ring_days = 50;
inline constexpr int decision_list_count = decision_ring_days * 3;
inline constexpr std::int32_t offer_growth = 50;
// Saves older than this keep 5-byte free-transfer records (no pay-off).
inline constexpr std::int32_t first_version_with_pay_off = 253955;
inline constexpr std::int32_t transfer_save_version_current = 254023;

class TRANSFER_MANAGER {
public:
    // A new game's market: no offers, an empty calendar of year 0, a zeroed record per person and club, and
    // a shortlist manager with empty plans.
    TRANSFER_MANAGER();
    ~TRANSFER_MANAGER();
    TRANSFER_MANAGER(const TRANSFER_MANAGER&) = delete;
    TRANSFER_MANAGER& operator=(const TRANSFER_MANAGER&) = delete;

    // transfer.dat. Saving trims both offer arrays behind their last used slot.
    std::vector<std::uint8_t> write_member();
    int save_to_disk(const char* archive_path);
    // A manager read from a whole member of the save version; null (after the load error box) when refused.
    static std::unique_ptr<TRANSFER_MANAGER> read_member(std::span<const std::uint8_t> bytes, std::int32_t version);
    static std::unique_ptr<TRANSFER_MANAGER> load_from_disk(const char* archive_path, std::int32_t version);

    // Adding offers. The template learns the new offer's index and id.
    void add_transfer_offer(TRANSFER_OFFER& offer, const STAFF_CONTRACT* loan_contract);
    void add_counter_proposal(TRANSFER_OFFER& offer, const TRANSFER_OFFER& proposal, int make_public);
    std::int32_t add_loan_offer(const STAFF* person, const CLUB* club, DATE end, std::int8_t wage_percentage,
                                std::uint8_t cup_clause, std::uint8_t parent_club_clause);
    std::int32_t propose_loan_terms(TRANSFER_OFFER& offer, DATE end, std::int8_t wage_percentage,
                                    std::uint8_t cup_clause, std::uint8_t parent_club_clause);
    void offer_proposed_loan(std::int32_t slot);
    // Deletes the offer in the slot with its counter-proposal and undoes its bookkeeping.
    void remove_offer(std::int32_t slot);

    // The calendar.
    void process_time_of_day(const DATE& date, std::uint8_t time_of_day);
    void schedule_decision(TRANSFER_OFFER& offer, int days, int extra_parts);
    void get_first_decision_delay(const TRANSFER_OFFER& offer, int* days, int* extra_parts) const;
    // On day 100: long-serving foreign players in Europe become nationals of their club's nation.
    void grant_residence_nationalities(const DATE& date);

    // The transfer rules: the 28 objects (a slot null when its nation is missing) and every window date
    // sorted through the calendar year by month and day.
    void setup_transfer_rules();
    TRANSFER_RULES* get_rules(std::int32_t index) const;
    // The rules of a nation; null when it has none.
    TRANSFER_RULES* find_nation_rules(std::int32_t nation) const;
    const std::vector<const TRANSFER_WINDOW_DATE*>& deadline_dates() const { return deadline_dates_; }
    // The deadline news of the day (time of day 0).
    void check_transfer_deadlines(const DATE& date);

    // The checks before a club bids for, signs, loans, recalls or fields a player. A reason code goes
    // through `code` when given (0 no objection).
    int can_approach_player(const STAFF* person, const CLUB* club, std::int16_t* code, int skip_part_exchange);
    int check_signing_rules(const CLUB& club, const DATE& date, STAFF* person, const CLUB* seller, int waive_for_human, std::int16_t* code);
    // The rules that govern a match: kind (1 nation, 2 continent, 4 none, 255 a friendly) and the rules object.
    TRANSFER_RULES* find_rules_for_entry(const RULES_MATCH& match, int* kind) const;
    std::uint8_t check_player_eligibility(const STAFF& person, const RULES_MATCH* match);
    int must_accept_offer(const TRANSFER_OFFER& offer, const TRANSFER_OFFER* competing, std::int16_t* code) const;
    // Queries: they change nothing (the release of a player and the reputation cut come with the offer's step).
    int check_squad_room(const CLUB& club, const TRANSFER_OFFER& offer, int human, std::int16_t* code) const;
    int check_board_verdict(const TRANSFER_OFFER& offer, const CLUB* buyer, const CLUB* seller, std::int16_t* code) const;
    int check_transfer_can_proceed(const TRANSFER_OFFER& offer, const CLUB& club, std::int16_t* code, int skip_board);
    int check_loan(const CLUB& club, const STAFF& person, std::string* message);
    int check_recall(const CLUB& club, const STAFF& person, std::string* message, const DATE* date, int flag);
    void get_move_window(const CLUB& club, const STAFF* person, int* month, int* year, int* end_month, int* end_year);
    bool has_open_offer(std::int32_t person) const;
    const TRANSFER_OFFER* find_offer_from_club(std::int32_t person, std::int32_t club, int include_all) const;

    // Squad selection rules of a match.
    void get_registration_limits(const RULES_MATCH* match, REGISTRATION_LIMITS& limits, int single_rule);
    void get_selection_limit(const RULES_MATCH* match, SQUAD_RULE& rule);
    // 1 when the players (team-sheet order: eleven, then the substitutes) break the match's rule; the message
    // and the counts when asked.
    int check_squad_selection_rules(const CLUB& club, const RULES_MATCH& match, std::string* message, STAFF* const* players,
                                    int count, SQUAD_RULE* rule);

    // Compensation and the new transfer regulations.
    int uses_new_transfer_rules(const STAFF* person) const;
    std::int32_t get_compensation_fee(const STAFF* person, const CLUB* club, int force) const;
    void get_international_window(DATE* start, DATE* end) const;
    int get_move_date(const TRANSFER_OFFER& offer, DATE* date);
    int get_first_allowed_date(const TRANSFER_OFFER& offer, DATE* date);
    void get_next_open_window_date(const CLUB& club, DATE* date) const;

    // Work permits.
    // 1 when the person's move to the club needs a permit (`ignore_held`: whether a permit he holds counts).
    int needs_work_permit(const STAFF* person, const CLUB* club, int ignore_held) const;
    // 1 when a permit would be granted (or renewed) for the contract offer (null: none) at a club of the nation.
    int would_grant_work_permit(const STAFF& person, const NATION* nation, const STAFF_CONTRACT* offer, WORK_PERMIT* permit, int lenient);
    // After a move to the club (null: none): the permit granted, moved on or dropped.
    void update_work_permit(const STAFF& person, const CLUB* club);
    void add_work_permit(std::int32_t person, std::int32_t nation, int year, int sort);
    WORK_PERMIT* get_work_permit(std::int32_t person);
    void review_work_permits();
    void initialise_work_permits();
    // Moves the person's record of his nation's internationals on to the nation's count (`caps`), at most 16.
    void update_caps_history(std::int32_t person, int international_count);

    // Lookups.
    // The offer in a slot; an index outside the array gives slot 0 (null with no slots).
    TRANSFER_OFFER* get_offer_slot(std::int32_t index) const;
    TRANSFER_OFFER* get_negotiation_slot(std::int32_t index) const;
    int get_player_offers(std::int32_t person, std::vector<std::int32_t>* slots, int include_closed) const;
    int get_part_exchange_offers(std::int32_t person, std::vector<std::int32_t>* slots) const;
    int get_part_exchange_negotiations(std::int32_t person, std::vector<std::int32_t>* slots) const;
    void set_accepted_contract_offer_flag(std::int32_t person);
    void clear_accepted_contract_offer_flag(std::int32_t person);
    const STAFF_CONTRACT* find_loan_contract(std::int32_t person, std::int32_t club) const;
    const TRANSFER_OFFER* find_best_rejected_offer(std::int32_t person, std::int32_t club) const;
    bool is_involved_in_transfer(std::int32_t person) const;
    bool is_on_free_transfer_list(std::int32_t person) const;
    STAFF_TRANSFER_INFO get_staff_info(std::int32_t person) const;
    std::size_t staff_count() const { return staff_info_.size(); }
    void change_part_exchange_count(std::int32_t person, int change);

    // What the market holds, for its checks and tests.
    std::int32_t offer_capacity() const { return static_cast<std::int32_t>(offers_.size()); }
    std::int32_t offer_count() const { return offer_count_; }
    std::int32_t negotiation_capacity() const { return static_cast<std::int32_t>(negotiations_.size()); }
    std::int32_t negotiation_count() const { return negotiation_count_; }
    std::int32_t next_transfer_id() const { return next_transfer_id_; }
    std::int32_t free_slot_hint() const { return free_slot_hint_; }
    const std::vector<std::int32_t>& decision_list(int list) const { return decision_lists_[static_cast<std::size_t>(list)]; }
    std::uint8_t ring_index() const { return ring_index_; }
    DATE current_date() const { return current_date_; }
    std::uint8_t current_time_of_day() const { return current_time_of_day_; }
    SHORTLIST_MANAGER* shortlist_manager() const { return shortlist_.get(); }
    std::vector<PAST_TRANSFER>& past_transfers() { return past_transfers_; }
    std::vector<FUTURE_TRANSFER>& future_transfers() { return future_transfers_; }
    std::vector<STAFF_TRANSFER_INFO>& staff_info() { return staff_info_; }
    std::vector<CLUB_TRANSFER_INFO>& club_info() { return club_info_; }
    std::vector<INSTALMENT>& instalments() { return instalments_; }
    std::vector<NEXT_SALE_PERCENTAGE>& next_sale_percentages() { return next_sale_percentages_; }
    std::vector<APPEARANCE_MONEY>& first_team_appearance_money() { return first_team_money_; }
    std::vector<APPEARANCE_MONEY>& international_appearance_money() { return international_money_; }
    std::vector<FREE_TRANSFER_STAFF>& free_transfer_staff() { return free_transfer_staff_; }
    std::vector<WORK_PERMIT>& work_permits() { return work_permits_; }
    std::optional<std::vector<STAFF_CONTRACT>>& loan_contracts() { return loan_contracts_; }

private:
    // Nothing built beyond a zeroed record per person and club and an unstarted calendar.
    struct EMPTY {};
    explicit TRANSFER_MANAGER(EMPTY);
    void describe(STATE_STREAM& s);
    // The fee, the positive appearance fees, the sell-on share of his value and the part-exchange players'
    // values.
    std::int32_t get_total_value(const TRANSFER_OFFER& offer) const;
    // The club of a person named in part exchange, -1 when he is named in none or has no club; `wanted` the
    // number of offers that name him.
    std::int32_t part_exchange_club(std::int32_t person, int* wanted) const;
    // One part of a day of the driver, at the market's own date and part of the day.
    void process_part_of_day(const DATE& date, std::uint8_t time_of_day);
    // The slot for a new offer; -1 when none is free.
    std::int32_t choose_offer_slot(const TRANSFER_OFFER& offer, std::int32_t hint, bool first_offer, std::int32_t* other);
    std::uint8_t adopt_game_date();

    std::vector<std::unique_ptr<TRANSFER_OFFER>> offers_;
    std::int32_t offer_count_ = 0;
    std::vector<std::unique_ptr<TRANSFER_OFFER>> negotiations_;
    std::int32_t negotiation_count_ = 0;
    std::array<std::vector<std::int32_t>, decision_list_count> decision_lists_;
    std::uint8_t ring_index_ = 0;
    DATE current_date_;
    std::uint8_t current_time_of_day_ = 0;
    std::unique_ptr<SHORTLIST_MANAGER> shortlist_;
    std::int32_t next_transfer_id_ = 0;
    std::int32_t free_slot_hint_ = -1;
    std::vector<PAST_TRANSFER> past_transfers_;
    std::vector<STAFF_TRANSFER_INFO> staff_info_;
    std::vector<INSTALMENT> instalments_;
    std::vector<NEXT_SALE_PERCENTAGE> next_sale_percentages_;
    std::vector<APPEARANCE_MONEY> first_team_money_;
    std::vector<APPEARANCE_MONEY> international_money_;
    std::vector<CLUB_TRANSFER_INFO> club_info_;
    std::vector<FUTURE_TRANSFER> future_transfers_;
    std::vector<FREE_TRANSFER_STAFF> free_transfer_staff_;
    std::vector<WORK_PERMIT> work_permits_;
    std::optional<std::vector<STAFF_CONTRACT>> loan_contracts_;
    std::vector<std::unique_ptr<TRANSFER_RULES>> transfer_rules_;
    std::vector<const TRANSFER_WINDOW_DATE*> deadline_dates_;
};

// The running game's transfer manager, or null.
TRANSFER_MANAGER* get_transfer_manager();
// Makes the game's transfer manager: a new game's, or from the saved game. Null (after the load error box)
// when the member is refused.
TRANSFER_MANAGER* create_transfer_manager(const char* archive_path, std::int32_t save_version);
void destroy_transfer_manager();
