// The transfer market's services in a running game, answered from its transfer manager (none while no game
// runs).
#pragma once

#include "code/services/news_decisions.h"
#include "code/services/player_stories.h"
#include "code/services/transfers.h"

class TRANSFER_DAY_PROVIDER : public TRANSFER_DAY_CALLS {
public:
    void process_time_of_day(const DATE& today, std::uint8_t time_of_day) const override;
    void rebuild_position_lists(int flag) const override;
    void update_position_lists() const override;
    int shortlist_days(std::int32_t club) const override;
    void set_shortlist_days(std::int32_t club, int days) const override;
    int shortlist_state(std::int32_t club) const override;
    bool shortlist_has_live_entries(std::int32_t club) const override;
    void refresh_shortlist(std::int32_t club) const override;
    void initial_assessment() const override;
    void rebuild_club_plan(std::int32_t club) const override;
    void note_new_manager(std::int32_t club) const override;
    void club_buying_step(std::int32_t club) const override;
    void ask_clubs_ahead(std::int32_t next, std::int32_t after) const override;
    void end_shortlist_renewals() const override;
    void withdraw_club_offers(std::int32_t club) const override;
};

class TRANSFER_OFFER_PROVIDER : public TRANSFER_OFFER_SERVICES {
public:
    int get_player_offer_count(const STAFF& person) const override;
    int get_part_exchange_offer_count(const STAFF& person) const override;
    bool is_on_free_transfer_list(const STAFF& person) const override;
};

class TRANSFER_RESPONSE_PROVIDER : public TRANSFER_RESPONSE_CALLS {
public:
    bool get_offer(std::int32_t slot, NEWS_OFFER_VIEW* out) const override;
    bool get_part_exchange_flag(std::int32_t slot, std::int32_t person, std::uint8_t* flag) const override;
    // A manager on holiday confirms an agreed deal as a computer club would (a delay when it cannot go on yet).
    bool can_confirm_deal(std::int32_t slot, std::int32_t club) const override;
    void confirm_deal(std::int32_t slot, std::int32_t club) const override;
    void decline_confirmation(std::int32_t slot, std::int32_t club) const override;
    // The other answers for a manager who cannot answer, each the one a computer club gives on the same path:
    // a seller's answer to a bid (a loan by his club's stance), a buyer's to the seller's terms or proposed
    // loan, the contract the club offers a player of an agreed deal, the end of a delayed or held deal. Each
    // acts only on an offer that is still open in the state its item names.
    bool wants_to_keep_player(std::int32_t club, std::int32_t player, std::int32_t bidder) const override;
    void accept_offer(std::int32_t slot) const override;
    void reject_offer(std::int32_t slot) const override;
    void decide_offer_as_seller(std::int32_t slot) const override;
    void decide_offer_as_buyer(std::int32_t slot) const override;
    void decide_loan_as_buyer(std::int32_t slot) const override;
    bool player_decides_contract(std::int32_t club, std::int32_t person, std::int32_t slot) const override;
    void set_round_counter(std::int32_t slot, int rounds) const override;
    void withdraw_offer(std::int32_t slot, int reason) const override;
    void refuse_offer(std::int32_t slot, int reason) const override;
};

class TRANSFER_MARKET_PROVIDER : public TRANSFER_MARKET_SERVICES {
public:
    bool is_market_running() const override;
    // The reputation the club's plan is made with.
    std::int32_t get_shortlist_standing(const CLUB& club) const override;
    // The club's pending and agreed moves; the kind is the deal's stage (6 agreed for its date).
    int get_club_future_transfers(const CLUB& club, FUTURE_TRANSFER_ENTRY* entries, int room) const override;
    std::vector<FUTURE_MOVE_ROW> get_club_future_rows(const CLUB& club) const override;
};

class TRANSFER_ARRANGED_PROVIDER : public TRANSFER_SERVICES {
public:
    bool is_transfer_arranged(const STAFF& person) const override;
    bool get_arranged_transfer(const STAFF& person, std::int32_t& buyer, std::int32_t& day, std::int32_t& year) const override;
    bool get_arranged_destination(const STAFF& person, std::int32_t& club, std::int32_t& day, std::int32_t& year) const override;
};

class TRANSFER_RELEASE_PROVIDER : public TRANSFER_RELEASE_SERVICES {
public:
    void add_free_transfer_staff(const STAFF& person, int immediate, std::int32_t pay_off) const override;
    void free_transfer_staff(const STAFF& person, const CLUB* club, int immediate, std::int32_t pay_off, int record_only) const override;
    void add_past_transfer(const STAFF& person, std::int32_t to_club, std::int32_t from_club, std::int32_t fee, int kind) const override;
    void get_past_moves(int from_month, int from_year, int to_month, int to_year, std::vector<PAST_MOVE>& moves) const override;
};

class TRANSFER_CONTRACT_PROVIDER : public TRANSFER_CONTRACT_CALLS {
public:
    int get_player_offers(std::int32_t person, std::int32_t* slots, int room, int include_closed) const override;
    int get_part_exchange_offers(std::int32_t person, std::int32_t* slots, int room) const override;
    void get_first_decision_delay(std::int32_t offer_slot, int* days, int* extra_parts) const override;
    bool is_free_transfer_staff(const STAFF& person) const override;
    bool has_accepted_contract_offer(const STAFF& person) const override;
    std::int32_t get_compensation_fee(const STAFF& person, const CLUB* new_club, int force) const override;
    std::int32_t get_compensation_fee_under(const STAFF& person, const STAFF_CONTRACT* main, const CLUB* new_club,
                                            int force) const override;
    bool uses_new_transfer_rules(const STAFF& person) const override;
    int uses_new_transfer_rules_at(std::int32_t club) const override;
    int get_squad_status(const STAFF& person, const CLUB& club) const override;
    void set_accepted_contract_offer_flag(std::int32_t person) const override;
    void clear_accepted_contract_offer_flag(std::int32_t person) const override;
    void mark_contract_offered(std::int32_t slot, std::int32_t person) const override;
    void set_contract_agreed_flag(std::int32_t slot, std::int32_t person) const override;
    bool has_undecided_offer(std::int32_t person) const override;
    bool get_offer_serial(std::int32_t slot, std::int32_t* serial) const override;
    std::int64_t get_weighted_value(std::int32_t slot) const override;
    std::int64_t get_total_value(std::int32_t slot) const override;
    bool add_contract_transfer_offer(const STAFF& person, const CLUB& buyer, int make_public, int immediate_unprotected, int job,
                                     std::int32_t* index, std::int32_t* serial) const override;
    // A contract-only offer (a free agent, a move at the end of his contract) asks for a longer answer.
    bool wants_long_answer(std::int32_t slot) const override;
    // The player answers within three days.
    void get_answer_time(std::int32_t slot, int* days, int* parts) const override;
    int get_part_exchange_status(std::int32_t slot, std::int32_t person) const override;
    void accept_personal_terms(std::int32_t person, std::int32_t slot, const STAFF_CONTRACT& contract, int job,
                               const std::int32_t* turned_down, int count) const override;
    void refuse_personal_terms(std::int32_t person, std::int32_t slot, const STAFF_CONTRACT* chosen) const override;
    int sign_contract_offer(const STAFF_CONTRACT& contract, int job) const override;
    void add_release_clause_news(const STAFF& person, const CLUB_COMP* division, int kind, const STAFF_CONTRACT& contract) const override;
    int get_move_refusal_reasons(std::int32_t current_club, std::int32_t offering_club, std::int32_t reasons, double rating, char* out,
                                 int size) const override;
    bool get_profile_offer(std::int32_t slot, PROFILE_OFFER* out) const override;
    bool get_potential_fees(const STAFF& person, POTENTIAL_FEES* out) const override;
};

// The shortlists' ratings; nobody is rated (0) while no game runs.
class TRANSFER_RATING_PROVIDER : public SHORTLIST_RATING_CALLS {
public:
    double rate_player_for_club(const STAFF& person, const CLUB& club, int with_wage_check, int loan, int squad_status,
                                std::int32_t* reasons) const override;
    double rate_staff_for_club(const STAFF& person, const CLUB& club, int with_wage_check, int job,
                               std::int32_t* reasons) const override;
    std::int32_t get_status_price_limit_for_person(const CLUB& club, const STAFF& person, int squad_status) const override;
    int moves_at_regulated_fee(const STAFF_CONTRACT* contract, const CLUB& buyer, std::int32_t need, std::int32_t standard) const override;
};

class TRANSFER_RULE_PROVIDER : public TRANSFER_RULE_SERVICES {
public:
    const WORK_PERMIT_COUNTS* get_work_permit(const STAFF& person) const override;
    bool needs_work_permit(const STAFF& person, const CLUB& club, int ignore_held) const override;
    int would_grant_work_permit(const STAFF& person, std::int32_t nation) const override;
    int check_player_eligibility(const STAFF& person, std::int32_t comp_id) const override;
    int check_player_eligibility_held(const STAFF& person, std::int32_t comp_id, ELIGIBILITY_RULES_HELD& held) const override;
    int check_squad_selection_rules(const CLUB& club, const MATCH_FIXTURE* fixture, STAFF* const* chosen, int count,
                                    SQUAD_RULE& rule) const override;
    void get_match_squad_restriction(const MATCH_FIXTURE* fixture, SQUAD_RULE& rule) const override;
    void get_selection_limits(const MATCH_FIXTURE* fixture, std::uint8_t limits[42]) const override;
    int can_approach_player(const STAFF& person, const CLUB* club, std::int16_t* code) const override;

private:
    // The counts of the permit asked for last.
    mutable WORK_PERMIT_COUNTS counts_;
};

// The computer clubs' plans as the rest of the game asks them; no plan while no game runs.
class SHORTLIST_PROVIDER : public SHORTLIST_SERVICES, public SHORTLIST_PLAN_CALLS, public INJURY_MARKET_CALLS {
public:
    bool find_entry(const CLUB& club, const STAFF& person) const override;
    int find_entry_state(const CLUB& club, const STAFF& person) const override;
    void remove_player(const STAFF& person, const CLUB& club, int reason, int kind) const override;
    void get_shortlisting_clubs(const STAFF& person, std::vector<std::int32_t>& clubs) const override;
    bool find_player_place(const CLUB& club, const STAFF& person, std::int32_t* holder) const override;
    // A long injury: the club reassesses at once, and the clubs that want the player think again.
    void set_shortlist_urgent(const CLUB& club) const override;
    void flag_clubs_shortlisting(const STAFF& person) const override;
    int get_interested_clubs(const STAFF& person, int flags, std::int32_t* clubs, int limit) const override;
};
