// What the contract manager offers: a person's contracts with clubs, and the contract record itself, which
// the contract manager, the human managers and every reader of a contract share. Installed by the shell.
//
// STAFF_CONTRACT is a packed little-endian record of 80 bytes, written byte for byte into saved games and
// embedded in the contract offers and the human managers' records. Its fields are read and written by
// value (never bound to a reference or pointer); its operations live in code/contract.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/date.h"

struct STAFF;
struct CLUB;

#pragma pack(push, 1)

// A calendar date inside a packed record: DATE's 8 bytes, converted by value.
struct CONTRACT_DATE {
    std::int16_t day;
    std::uint16_t year;
    std::int32_t leap;

    operator DATE() const
    {
        DATE date;
        date.day = day;
        date.year = year;
        date.leap = leap;
        return date;
    }
    CONTRACT_DATE& operator=(const DATE& date)
    {
        day = date.day;
        year = date.year;
        leap = date.leap;
        return *this;
    }
};
static_assert(sizeof(CONTRACT_DATE) == 8);

// Contract types (bits 0-5 of type_flags).
inline constexpr int contract_rolling = 1;
inline constexpr int contract_fixed_term = 2;
inline constexpr int contract_expired = 3;
inline constexpr int contract_free = 4;
inline constexpr int contract_trial = 5;
inline constexpr int contract_loan = 6;
// A loan ended early: it stays his loan contract until its new end date, the next evening.
inline constexpr int contract_loan_ended = 7;
inline constexpr bool is_loan_type(int type) { return type == contract_loan || type == contract_loan_ended; }
inline constexpr std::uint8_t contract_type_mask = 0x3F;
inline constexpr std::uint8_t contract_reserve_registered = 0x40;
inline constexpr std::uint8_t contract_part_time = 0x80;

// Release clause types (index into release_clauses) and their states.
inline constexpr int clause_non_promotion = 0;
inline constexpr int clause_minimum_fee = 1;
inline constexpr int clause_non_playing = 2;
inline constexpr int clause_relegation = 3;
inline constexpr int clause_manager_job = 4;
inline constexpr int clause_count = 5;
inline constexpr std::uint8_t clause_held = 1;
inline constexpr std::uint8_t clause_triggered = 2;

// Bonus types (index into bonuses); -1 is no bonus.
inline constexpr int bonus_goal = 0;
inline constexpr int bonus_assist = 1;
inline constexpr int bonus_clean_sheet = 2;
inline constexpr int bonus_count = 3;

// Listing flags.
inline constexpr std::uint8_t contract_listed = 1;
inline constexpr std::uint8_t contract_listed_for_loan = 2;
inline constexpr std::uint8_t contract_automatic_price = 4;
inline constexpr std::uint8_t contract_transfer_requested = 8;

struct STAFF_CONTRACT {
    std::int32_t person;
    std::int32_t club;                    // -1 none
    std::int32_t signing_on_fee;
    std::int32_t wage;                    // per week
    std::int32_t bonuses[bonus_count];    // -1 none
    std::uint8_t release_clauses[clause_count];  // on a loan: [0] may play cup matches, [1] against his parent club
    std::int32_t minimum_release_fee;
    CONTRACT_DATE start_date;
    CONTRACT_DATE end_date;
    std::uint8_t type_flags;              // bits 0-5 type, bit 6 reserve registration, bit 7 part time
    std::int32_t initial_wage;
    std::int8_t squad_number;             // -50..50, negative = provisional
    std::int16_t reserved;
    std::int8_t playing_time_satisfaction;
    std::uint8_t missed_match_run;
    std::uint8_t played_match_run;
    std::int32_t upset_flags;
    std::int8_t contentment;
    std::int32_t grievances;
    std::uint8_t leaving_agreed;
    std::int32_t future_transfer_offer;   // -1 none
    std::uint8_t listing_flags;
    std::uint8_t status_language;         // low nibble language 0..10, high nibble squad status

    // Every byte zero, then club and future_transfer_offer -1 and both dates the default date.
    STAFF_CONTRACT()
        : person(0), club(-1), signing_on_fee(0), wage(0), bonuses{0, 0, 0}, release_clauses{0, 0, 0, 0, 0},
          minimum_release_fee(0), start_date(), end_date(), type_flags(0), initial_wage(0), squad_number(0),
          reserved(0), playing_time_satisfaction(0), missed_match_run(0), played_match_run(0), upset_flags(0),
          contentment(0), grievances(0), leaving_agreed(0), future_transfer_offer(-1), listing_flags(0),
          status_language(0)
    {
        start_date = DATE();
        end_date = DATE();
    }

    int get_type() const { return type_flags & contract_type_mask; }
    // Sets bits 0-5, keeping bits 6 and 7.
    void set_type(int type)
    {
        type_flags = static_cast<std::uint8_t>((type_flags & ~contract_type_mask) | (type & contract_type_mask));
    }
    int get_squad_status() const { return status_language >> 4; }
    void set_squad_status(int status)
    {
        status_language = static_cast<std::uint8_t>((status_language & 0x0F) | ((status & 0x0F) << 4));
    }
    int get_language() const { return status_language & 0x0F; }

    // One-line reads of the person's running state at the club.
    int get_happiness() const { return playing_time_satisfaction; }
    int get_selection_mood() const { return contentment; }
    int get_played_run() const { return played_match_run; }
    int get_missed_run() const { return missed_match_run; }
    std::uint32_t get_grievance_flags() const { return static_cast<std::uint32_t>(grievances); }
    int get_leaving_on_free() const { return leaving_agreed; }
    // 8 when he is listed at his own request, else 0.
    int get_requested_listing() const { return listing_flags & contract_transfer_requested; }
    void set_language(int level)
    {
        status_language = static_cast<std::uint8_t>((status_language & 0xF0) | (level & 0x0F));
    }

    // Construction for trials, loans and a move to a new club.
    void set_trial_contract(const STAFF& person, const CLUB& club, int weeks);
    // 0 after a report when the person has no main contract (nothing changes), else 1.
    int set_loan_contract(const STAFF& person, const CLUB& club, DATE end, std::int8_t wage_percent,
                          std::uint8_t cup_flag, std::uint8_t parent_club_flag);
    void reset_club_state(const STAFF& person, const CLUB& club);
    void set_default_wage(const STAFF& person);
    // The contract the person holds at his club when the contract table is built; a negative value is
    // worked out here.
    void initialise(const STAFF& person, std::int32_t value);

    // Clauses and bonuses.
    void set_release_clause(int type);
    void clear_release_clause(int type);
    void set_bonus(int type, std::int32_t amount);
    void clear_bonus(int type);
    void clear_bonuses_and_clauses();
    // A clause that caps his price: a triggered non-promotion or relegation clause, or a minimum fee held.
    bool has_active_release_clause() const
    {
        return release_clauses[clause_non_promotion] == clause_triggered || release_clauses[clause_minimum_fee] == clause_held ||
               release_clauses[clause_relegation] == clause_triggered;
    }

    // Dates.
    bool is_rolling() const { return get_type() == contract_rolling; }
    bool is_expired() const { return get_type() == contract_expired; }
    std::int32_t days_to_expiry() const;
    int get_remaining_length_band() const;
    // Whether get_remaining_length_band() is 0 on the date `now` (for callers that ask it of many contracts on
    // one day): not rolling, not ended and, at a fixed term, more than 182 days to run; every fixed term of
    // 1 to 182 days left lies in one of the bands 1 to 13.
    bool outside_length_bands(const DATE& now) const
    {
        if (is_rolling()) return false;
        const DATE end = end_date;
        return end > now && (get_type() != contract_fixed_term || end.days_since(now) > 182);
    }
    int check_contract_protection(const CLUB* club, int* ends_today, int* protected_years) const;

    // Grievances and upset events; whether they unsettle him.
    bool is_unsettled() const;
    void add_grievances(std::uint32_t bits, const STAFF* other);
    void remove_grievances(std::uint32_t bits);
    void clear_grievances(int review);
    void review_transfer_request(std::uint32_t old_grievances);
    void add_upset_flags(std::uint32_t bits);
    void clear_upset_flags(std::uint32_t bits);
    std::uint32_t get_upset_flags() const;

    // The weekly worth of this contract to the person, against a reference contract (0 when it ends within
    // a week).
    std::int32_t get_contract_worth(const STAFF& person, const STAFF_CONTRACT& reference) const;
    // Against the contract he asks for at this contract's club with the status assessed for him.
    std::int32_t get_contract_worth(const STAFF& person) const;
    // How he takes the contract he holds: 1 unhappy, 3 content, 2 happy (1 without a person).
    std::uint8_t get_contract_satisfaction(const STAFF* person) const;

    // Fills this contract with the terms the person asks for at the club (none: his own club, or its parent
    // when that is a B club) for a squad status (-1: chosen for him) and job (11 a player contract); the
    // club's rating of him and its reason bits go to the outputs when given. The demand's weekly worth.
    double set_to_desired_contract(const STAFF& person, const CLUB* club, std::int32_t transfer_offer, int squad_status,
                                   int job, std::int32_t* rating_reasons, double* rating);

    // Texts (through format_message); buffers are the caller's.
    void get_wage_text(char* text, int length, int style, int money_flags) const;
    void get_status_text(char* text, int length) const;
    void get_expiry_text(char* text, int length, int short_form) const;
    void get_bonus_text(int type, char* text, int length, int name_only) const;
    void get_release_clause_name(int type, char* text, int length) const;
    std::uint8_t get_release_clause_abbreviation(char* text, int length);
    int get_squad_status_text(char* text, int length) const;

    // The wage models: the default weekly wage of a contract and the weekly wage the person asks for.
    static float default_staff_contract(const STAFF& person, const CLUB* club, int budget_flag, int squad_status,
                                        int job, int kind);
    static float estimate_wage_demand(const STAFF& person, const CLUB* club, int budget_flag, int squad_status,
                                      int job, int kind);
};

#pragma pack(pop)

static_assert(sizeof(STAFF_CONTRACT) == 80);
static_assert(offsetof(STAFF_CONTRACT, bonuses) == 16 && offsetof(STAFF_CONTRACT, release_clauses) == 28);
static_assert(offsetof(STAFF_CONTRACT, minimum_release_fee) == 33 && offsetof(STAFF_CONTRACT, start_date) == 37);
static_assert(offsetof(STAFF_CONTRACT, end_date) == 45 && offsetof(STAFF_CONTRACT, type_flags) == 53);
static_assert(offsetof(STAFF_CONTRACT, initial_wage) == 54 && offsetof(STAFF_CONTRACT, squad_number) == 58);
static_assert(offsetof(STAFF_CONTRACT, reserved) == 59 && offsetof(STAFF_CONTRACT, playing_time_satisfaction) == 61);
static_assert(offsetof(STAFF_CONTRACT, upset_flags) == 64 && offsetof(STAFF_CONTRACT, contentment) == 68);
static_assert(offsetof(STAFF_CONTRACT, grievances) == 69 && offsetof(STAFF_CONTRACT, leaving_agreed) == 73);
static_assert(offsetof(STAFF_CONTRACT, future_transfer_offer) == 74 && offsetof(STAFF_CONTRACT, listing_flags) == 78);
static_assert(offsetof(STAFF_CONTRACT, status_language) == 79);

// Whether a clause type can go into a contract with the club; whether a bonus type is paid to the person.
bool release_clause_available(const STAFF& person, const CLUB& club, int type);
bool bonus_applies_to_player(const STAFF& person, int type);
void get_bonus_type_name(int type, char* text, int length);
void get_release_clause_type_name(int type, char* text, int length);

// Defaults: nobody holds a contract.
class CONTRACT_MANAGER_SERVICES {
public:
    virtual ~CONTRACT_MANAGER_SERVICES() = default;
    // The person's main contract, or null.
    virtual const STAFF_CONTRACT* get_contract(const STAFF&) const { return nullptr; }
    // His contract (main or loan) whose club is this club or this B club's parent, or null.
    virtual const STAFF_CONTRACT* get_contract_with_club(const STAFF&, const CLUB&) const { return nullptr; }
    // Whether he is on a loan contract.
    virtual bool has_loan_contract(const STAFF&) const { return false; }
    // Asks the memory for these people's main contracts ahead of their reading (ids out of range or without a
    // contract are passed over); nothing is read for the caller and nothing changes.
    virtual void ask_contracts_ahead(const std::int32_t* /*people*/, std::size_t /*count*/) const {}
    // The first step of that ask, for a reader further ahead: only where each person's main contract lies.
    virtual void ask_contract_links_ahead(std::int32_t /*person*/) const {}
    // His value at the club (none: without a club) as a transfer market value (mode 0) or as a buying human
    // manager is shown it (mode 1).
    virtual std::int32_t value_at_club(const STAFF&, const CLUB*, int /*mode*/) const { return 0; }
};

// A player's transfer request as his grievances make him ask (and withdraw it). Default: no contract manager
// runs, so nobody's request is heard and nothing is told.
class CONTRACT_REQUEST_CALLS {
public:
    virtual ~CONTRACT_REQUEST_CALLS() = default;
    virtual void request_transfer(STAFF_CONTRACT&) const {}
    virtual void add_request_withdrawn_news(const STAFF_CONTRACT&, std::uint32_t /*previous_grievances*/) const {}
    // His club ends his contract and releases him (the manager's "Terminate Contract"); 1 when it did.
    virtual int terminate_contract(const STAFF&) const { return 0; }
};

// What training asks of the contracts when a player objects to the position he is made to learn. Default:
// nothing is recorded.
class CONTRACT_GRIEVANCE_SERVICES {
public:
    virtual ~CONTRACT_GRIEVANCE_SERVICES() = default;
    // Adds the grievance "unhappy with his training" (0x8000) to his contract with the club and lowers the
    // contract's mood by 5 (kept within -100..100).
    virtual void add_training_grievance(const STAFF&, const CLUB&) const {}
};
inline constexpr std::int32_t grievance_unhappy_with_training = 0x8000;

// What a player's return from leave changes in his main contract. Defaults: no contract manager, nothing
// changes.
class CONTRACT_MOOD_CALLS {
public:
    virtual ~CONTRACT_MOOD_CALLS() = default;
    // Removes the grievance bits from his main contract; whether any was set.
    virtual bool remove_grievances(const STAFF&, std::int32_t /*bits*/) const { return false; }
    // Moves the main contract's mood by `change`, kept within -100..100.
    virtual void change_mood(const STAFF&, int /*change*/) const {}
};

// What the finances ask of the contract manager when receivers come into a human manager's club. Defaults: no
// player can be valued, so no asking price is cut and no contract is marked.
class CONTRACT_VALUE_SERVICES {
public:
    virtual ~CONTRACT_VALUE_SERVICES() = default;
    // The player's value to the club (with the contract manager's own arguments); false when he cannot be valued.
    virtual bool get_player_value(const STAFF&, const CLUB&, std::int32_t* /*value*/) const { return false; }
    // A player's value as a new game sets it: at his club (null none), as a human manager's club values him
    // when it is one; false when he cannot be valued.
    virtual bool get_starting_value(const STAFF&, const CLUB*, std::int32_t* /*value*/) const { return false; }
    // Sets the automatic-asking-price flag of his contract with the club.
    virtual void set_automatic_asking_price(const STAFF&, const CLUB&) const {}
    // His contract with the club (main or loan), for the transfer market to change in place (squad status,
    // mood, listing flags); null when he has none.
    virtual STAFF_CONTRACT* edit_contract_with_club(const STAFF&, const CLUB&) const { return nullptr; }
};

// What the transfer market asks of the contract offers. Defaults: no contract offer is filed or removed.
class CONTRACT_OFFER_CALLS {
public:
    virtual ~CONTRACT_OFFER_CALLS() = default;
    // Adds or updates the contract's club's offer to its person, tied to a transfer offer (slot -1 none) and
    // its transfer id, for a job; with add_decision its decision is filed.
    virtual void add_contract_offer(const STAFF_CONTRACT&, std::int32_t /*offer_slot*/, std::int32_t /*transfer_id*/,
                                    int /*job*/, int /*flag*/, int /*add_decision*/, int /*accepted*/) const
    {
    }
    // A computer club's offer of the contract the person asks for (tied to the transfer offer in the slot, -1
    // none), scaled by `factor`; kind 0 only computes it into `out`, 2 also files it. 1 when it was made;
    // default 0: no contract can be offered.
    virtual int offer_ai_contract(const STAFF&, const CLUB*, STAFF_CONTRACT* /*out*/, std::int32_t /*offer_slot*/, double /*factor*/,
                                  int /*kind*/) const
    {
        return 0;
    }
    // Deletes the club's contract offer to the person.
    virtual void remove_contract_offer(std::int32_t /*person*/, std::int32_t /*club*/) const {}
    // Deletes the person's contract offer tied to the transfer offer in the slot.
    virtual void remove_transfer_contract_offer(std::int32_t /*person*/, std::int32_t /*offer_slot*/) const {}
    // Deletes every contract offer to the person.
    virtual void remove_all_contract_offers(std::int32_t /*person*/) const {}
    // The clubs have agreed the transfer offer in the slot: the bidding club's offer to the player is marked
    // agreed and his decision filed. Whether the player's standing (reputation / 500) is above the club's.
    virtual int mark_transfer_agreed(std::int32_t /*offer_slot*/, std::int32_t /*club*/, std::int32_t /*person*/) const
    {
        return 0;
    }
    // The offers he declined while a transfer was pending: filed again when it collapsed (how many), or dropped.
    virtual int restore_declined_offers(std::int32_t /*person*/) const { return 0; }
    virtual void remove_declined_offers(std::int32_t /*person*/) const {}
    // The club of the person's accepted offer (-1 none).
    virtual std::int32_t find_accepted_contract_offer(std::int32_t /*person*/) const { return -1; }
    // His loan ends tomorrow (a recall by the parent club or a termination by the loan club).
    virtual void end_loan_tomorrow(std::int32_t /*person*/, std::int32_t /*club*/) const {}
    // The club's contract offer to the person: its terms and job; false when there is none (the default).
    virtual bool find_contract_offer(std::int32_t /*person*/, std::int32_t /*club*/, STAFF_CONTRACT* /*terms*/,
                                     int* /*job*/) const
    {
        return false;
    }
    // Signs the contract for the job at its club (the person already in his new club's job); 1 signed.
    // Default 0: there is no contract manager to sign with.
    virtual int sign_staff_contract(const STAFF_CONTRACT&, int /*job*/) const { return 0; }
};

// What the transfer market, the shortlists and the press ask of the contracts about a club's price for a
// player. Defaults: no contract manager, so nobody has a price.
class CONTRACT_PRICE_CALLS {
public:
    virtual ~CONTRACT_PRICE_CALLS() = default;
    // What a human manager's club asks from the buyer; a computer club's player has his stored price.
    virtual std::int32_t get_asking_price(const CLUB* /*seller*/, const CLUB* /*buyer*/, const STAFF&) const { return 0; }
    // What a computer club asks (0: nothing to value); `reason`, when given, gains the reasons the price is
    // high. `length_flag` 1 weighs how recently he signed, `youth_flag` 1 prices a young talent's future.
    virtual std::int32_t get_club_valuation(const CLUB* /*seller*/, const CLUB* /*buyer*/, const STAFF&,
                                            std::uint16_t* /*reason*/, int /*length_flag*/, int /*youth_flag*/) const
    {
        return 0;
    }
    // How much of the buyer get_club_valuation reads for this seller: 0 or 1 when only whether its reputation
    // lies more than 750 above the seller's (then 1), so that buyers of one key are valued alike; -1 when more
    // (a buyer of the seller's division, a rival of it, one Glasgow club for the other).
    virtual int valuation_buyer_key(const CLUB& /*seller*/, const CLUB& /*buyer*/) const { return -1; }
};

// The loans as the transfer market and the player set-up file sign and end them. Defaults: no contract manager,
// so no loan is signed or ended and nobody changes team.
class CONTRACT_LOAN_CALLS {
public:
    virtual ~CONTRACT_LOAN_CALLS() = default;
    // Stores the loan contract (type 6) and moves its person to its club; his main contract stays.
    virtual void sign_loan_contract(const STAFF_CONTRACT&) const {}
    // The loan ends and he goes back to the club of his main contract.
    virtual void end_loan_contract(const STAFF&) const {}
    // A reserve of the club moves to its first team (his squad place at the affiliated club).
    virtual void switch_team_if_reserve(const CLUB&, const STAFF&) const {}
    // A first-team player of the club moves to its reserves.
    virtual void switch_team_if_first(const CLUB&, const STAFF&) const {}
};
