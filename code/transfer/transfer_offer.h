// One bid for a person (a transfer with a fee, a loan, or a contract put straight to a person with no club to
// negotiate with), or a counter-proposal answering one. Offers live in the transfer manager's offer array,
// known by their slot index; counter-proposals in its negotiation array.
//
// The record's 65 bytes are its image in transfer.dat; the two list words there carry no meaning. In memory
// the lists are the offer's own: the group of every live offer for the same person (shared by all of them,
// absent while he has only this one) and the part-exchange entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "code/transfer/transfer_records.h"

class STATE_STREAM;
struct CLUB;
struct SHORTLIST_ENTRY;
struct STAFF;
struct STAFF_CONTRACT;

#pragma pack(push, 1)
struct TRANSFER_OFFER_RECORD {
    std::uint32_t player_offers_word;  // 0 in the file
    std::uint32_t part_exchange_word;  // 0 in the file
    std::int32_t buying_club;
    std::int32_t player;
    std::uint8_t player_terms;  // 0 none yet, 1 offered by the buying manager, 2 accepted, 4 refused
    std::uint8_t job;           // 11 player, 6..10 the staff jobs
    RECORD_DATE decision_date;
    std::uint8_t decision_time_of_day;
    std::int32_t fee;
    std::uint8_t type;          // 0 transfer, 1 loan
    std::int32_t index;         // an offer's own slot; a counter-proposal's offer
    std::int32_t transfer_id;
    std::int32_t negotiation;   // the counter-proposal's slot, -1 none
    std::uint8_t state;         // 0..20
    std::uint8_t made_public;
    std::uint8_t round;
    std::uint8_t contract_only;
    std::uint8_t deal_kind;     // low 4 bits, signed
    std::uint32_t fee_basis;    // low 4 bits
    std::int32_t first_team_appearance_fee;
    std::uint8_t first_team_appearances;
    std::int32_t international_appearance_fee;
    std::uint8_t international_caps;
    std::int8_t sell_on_percentage;
    std::uint8_t instalment_months;
};
#pragma pack(pop)
static_assert(sizeof(TRANSFER_OFFER_RECORD) == 65);
static_assert(offsetof(TRANSFER_OFFER_RECORD, decision_date) == 18 && offsetof(TRANSFER_OFFER_RECORD, fee) == 27);
static_assert(offsetof(TRANSFER_OFFER_RECORD, index) == 32 && offsetof(TRANSFER_OFFER_RECORD, state) == 44);
static_assert(offsetof(TRANSFER_OFFER_RECORD, fee_basis) == 49 && offsetof(TRANSFER_OFFER_RECORD, sell_on_percentage) == 63);

using OFFER_GROUP = std::vector<std::int32_t>;

class TRANSFER_OFFER : public TRANSFER_OFFER_RECORD {
public:
    // An empty record: the default decision date, no lists, nothing else set.
    TRANSFER_OFFER();
    // A copy of the record with a part-exchange list of its own and no group.
    TRANSFER_OFFER(const TRANSFER_OFFER& other);
    TRANSFER_OFFER& operator=(const TRANSFER_OFFER& other);
    // Leaves the group (the last member frees it).
    ~TRANSFER_OFFER();

    std::shared_ptr<OFFER_GROUP> player_offers;
    std::unique_ptr<std::vector<PART_EXCHANGE_ENTRY>> part_exchange;

    // Loan and transfer templates; a null person or club is reported and nothing is set.
    void init_loan_offer(const STAFF* person, const CLUB* buying_club);
    void init_transfer_offer(const STAFF* person, const CLUB* buying_club, std::int32_t fee);

    // A new offer of the club for the person: the fee it offers (within `budget`, -1 none) with its instalments
    // and conditional money, or (a computer club approaching a free or regulated person for its plan's `place`)
    // the contract it offers, put in `contract` when given. 0 when the club cannot make an offer (nothing is
    // made then); a null person or club is reported.
    int build(const STAFF* person, const CLUB* buying_club, const SHORTLIST_ENTRY* place, std::int32_t budget, int only_contract,
              std::unique_ptr<STAFF_CONTRACT>* contract);
    // A young prospect with room to grow, whose buyer has little money to spare: part of the fee becomes a
    // sell-on share or appearance money.
    void defer_fee_for_prospect(const STAFF& person, const CLUB* seller, const CLUB& buyer);

    // State 2, 3, 4, 16 or 20, or 15 from the third round on.
    bool is_closed() const;
    std::int32_t get_appearance_fees() const;
    // The offer's plain value: the fee, the positive appearance fees, with `include_sell_on` the sell-on share
    // of his value, and the part-exchange players' values (with `value_part_exchange` as the contracts value
    // them).
    std::int32_t get_total_value(int exclude_terms, int exclude_part_exchange, int value_part_exchange, int include_sell_on) const;
    // What the selling side expects to receive in the end, weighing the conditional money and instalments.
    std::int32_t get_expected_cost(int exclude_terms, int exclude_part_exchange, int value_part_exchange, int use_financial_state,
                                   int include_sell_on) const;
    // The wanted person's answer (4 in state 3), a part-exchange person's, 4 for anyone else.
    std::uint8_t get_person_terms(std::int32_t person);
    int has_same_terms(const TRANSFER_OFFER& other) const;
    PART_EXCHANGE_ENTRY* find_part_exchange_entry(std::int32_t person);
    void remove_part_exchange_player(std::int32_t person);
    int part_exchange_size() const { return part_exchange ? static_cast<int>(part_exchange->size()) : 0; }
    bool names_in_part_exchange(std::int32_t person) const;

    // The offer record of transfer.dat: the block, the group and the part-exchange entries. Reading checks
    // every count and id; `offers` (null for a counter-proposal, which carries no group) gives the already
    // read offers whose group a later member shares.
    void describe(STATE_STREAM& s, const std::vector<std::unique_ptr<TRANSFER_OFFER>>* offers);
};

// The state of an offer is closed (with its round count).
bool is_closed_offer_state(int state, int round);
