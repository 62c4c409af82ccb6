// What the contracts tell the other subsystems about a player's value, his squad status and his moods
// (contracts.h, squad_status.h, match_results.h), from the running contract manager. The shell installs one
// for the life of the contract manager; the board's confidence, which the match day changes through the same
// interface, the shell answers.
#pragma once

#include "code/services/contract_clauses.h"
#include "code/services/contracts.h"
#include "code/services/match_results.h"
#include "code/services/news_decisions.h"
#include "code/services/squad_status.h"

class CONTRACT_MANAGER;

class CONTRACT_ANSWERS : public CONTRACT_VALUE_SERVICES,
                         public SQUAD_STATUS_CALLS,
                         public CONTRACT_GRIEVANCE_SERVICES,
                         public CONTRACT_MOOD_CALLS,
                         public CONTRACT_MOOD_SERVICES,
                         public CONTRACT_RESPONSE_CALLS,
                         public CONTRACT_PRICE_CALLS,
                         public CONTRACT_LOAN_CALLS,
                         public CONTRACT_OFFER_CALLS,
                         public CONTRACT_CLAUSE_CALLS,
                         public CONTRACT_REQUEST_CALLS {
public:
    explicit CONTRACT_ANSWERS(CONTRACT_MANAGER& contracts) : contracts_(contracts) {}

    bool get_player_value(const STAFF& person, const CLUB& club, std::int32_t* value) const override;
    bool get_starting_value(const STAFF& person, const CLUB* club, std::int32_t* value) const override;
    void set_automatic_asking_price(const STAFF& person, const CLUB& club) const override;
    STAFF_CONTRACT* edit_contract_with_club(const STAFF& person, const CLUB& club) const override;
    int assess_squad_status(const STAFF& person, const STAFF_CONTRACT& contract) const override;
    void add_training_grievance(const STAFF& person, const CLUB& club) const override;
    bool remove_grievances(const STAFF& person, std::int32_t bits) const override;
    void change_mood(const STAFF& person, int change) const override;
    bool has_upset_flags(const STAFF& person, const CLUB& club, std::uint32_t bits) const override;
    void add_upset_flags(const STAFF& person, const CLUB& club, std::uint32_t bits) const override;
    void clear_upset_flags(const STAFF& person, const CLUB& club, std::uint32_t bits) const override;
    std::uint32_t get_grievances(const STAFF& person, const CLUB& club) const override;
    void add_grievances(const STAFF& person, const CLUB& club, std::uint32_t bits) const override;
    void remove_grievances(const STAFF& person, const CLUB& club, std::uint32_t bits) const override;
    // The answers to a player's transfer request and to a squad-status news item, on the contract with the
    // club he plays for: his club's valuation of him and his value there, the listing, his mood, his
    // grievances, his morale and his squad status.
    bool has_contract(const STAFF& person) const override;
    std::int32_t get_club_valuation(const STAFF& person) const override;
    std::int32_t get_player_value(const STAFF& person) const override;
    void list_for_transfer(const STAFF& person) const override;
    int get_mood(const STAFF& person) const override;
    void set_mood(const STAFF& person, int mood) const override;
    void add_grievances(const STAFF& person, std::int32_t bits) const override;
    void adjust_player_morale(const STAFF& person, int change) const override;
    void set_squad_status(const STAFF& person, int status) const override;
    void count_interested_clubs(const STAFF& person, int any_rating) const override;
    void add_transfer_request_news(const STAFF& person, const CLUB* club) const override;
    int answer_transfer_request(const STAFF& person, const CLUB& club, int grant) const override;
    // Transfer requests and their withdrawal.
    void request_transfer(STAFF_CONTRACT& contract) const override;
    int offer_ai_contract(const STAFF& person, const CLUB* club, STAFF_CONTRACT* out, std::int32_t offer_slot, double factor,
                          int kind) const override;
    void add_request_withdrawn_news(const STAFF_CONTRACT& contract, std::uint32_t previous_grievances) const override;
    int terminate_contract(const STAFF& person) const override;
    // A club's price for a player.
    std::int32_t get_asking_price(const CLUB* seller, const CLUB* buyer, const STAFF& person) const override;
    std::int32_t get_club_valuation(const CLUB* seller, const CLUB* buyer, const STAFF& person, std::uint16_t* reason,
                                    int length_flag, int youth_flag) const override;
    int valuation_buyer_key(const CLUB& seller, const CLUB& buyer) const override;
    // Loans signed and ended by the market and the player set-up file.
    void sign_loan_contract(const STAFF_CONTRACT& loan) const override;
    void end_loan_contract(const STAFF& person) const override;
    void switch_team_if_reserve(const CLUB& club, const STAFF& person) const override;
    void switch_team_if_first(const CLUB& club, const STAFF& person) const override;
    // The contract offers as the market files, settles and withdraws them.
    void add_contract_offer(const STAFF_CONTRACT& terms, std::int32_t offer_slot, std::int32_t transfer_id, int job,
                            int flag, int add_decision, int accepted) const override;
    void remove_contract_offer(std::int32_t person, std::int32_t club) const override;
    void remove_transfer_contract_offer(std::int32_t person, std::int32_t offer_slot) const override;
    void remove_all_contract_offers(std::int32_t person) const override;
    int mark_transfer_agreed(std::int32_t offer_slot, std::int32_t club, std::int32_t person) const override;
    int restore_declined_offers(std::int32_t person) const override;
    void remove_declined_offers(std::int32_t person) const override;
    std::int32_t find_accepted_contract_offer(std::int32_t person) const override;
    bool find_contract_offer(std::int32_t person, std::int32_t club, STAFF_CONTRACT* terms, int* job) const override;
    int sign_staff_contract(const STAFF_CONTRACT& terms, int job) const override;
    void end_loan_tomorrow(std::int32_t person, std::int32_t club) const override;
    int contract_offer_state(std::int32_t club, std::int32_t person) const override;
    void offer_ai_contract(std::int32_t person, double factor, int kind) const override;
    // The league clauses a season's end fires, and the reset when a club changes league.
    void trigger_relegation_clauses(const CLUB& club, const CLUB_COMP* division) const override;
    void trigger_non_promotion_clauses(const CLUB& club, const CLUB_COMP* division) const override;
    void reset_move_clauses(const CLUB& club, int numbers_needed) const override;

private:
    STAFF_CONTRACT* with_club(const STAFF& person, const CLUB& club) const;
    STAFF_CONTRACT* at_own_club(const STAFF& person) const;
    CONTRACT_MANAGER& contracts_;
};
