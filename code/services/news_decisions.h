// What the news responses need of the subsystems whose questions reach the managers as news items: the
// screens that answer them, the state that tells whether a question is still open, and the decisions taken
// for a manager who cannot answer. Each subsystem fills in its part as it lands; the shell installs them.
//
// Defaults are the "absent" answers: no response screen exists (so the type offers no response and never
// holds the clock), no offer, request, nomination or squad exists, and no decision is taken.
#pragma once

#include <cstdint>

struct STAFF;
struct CLUB;
struct NEWS_ITEM;

// A response screen: opened for the manager with the id of the item it answers; 1 when it opened.
using NEWS_RESPONSE_OPENER = int (*)(const STAFF& manager, std::int32_t item_id);

// The response screens, one entry per screen; an empty entry means that screen does not exist yet.
struct NEWS_RESPONSE_SCREENS {
    NEWS_RESPONSE_OPENER job_offer = nullptr;
    NEWS_RESPONSE_OPENER ultimatum = nullptr;
    NEWS_RESPONSE_OPENER friendly_offer = nullptr;
    NEWS_RESPONSE_OPENER tournament_invitation = nullptr;
    NEWS_RESPONSE_OPENER cup_application = nullptr;
    NEWS_RESPONSE_OPENER squad_numbers = nullptr;
    NEWS_RESPONSE_OPENER squad_registration = nullptr;
    NEWS_RESPONSE_OPENER award_vote = nullptr;
    NEWS_RESPONSE_OPENER national_squad_request = nullptr;
    NEWS_RESPONSE_OPENER national_replacement = nullptr;
    NEWS_RESPONSE_OPENER cup_draw = nullptr;
    NEWS_RESPONSE_OPENER cup_bye = nullptr;
    NEWS_RESPONSE_OPENER contract_negotiation = nullptr;
    NEWS_RESPONSE_OPENER transfer_request = nullptr;
    NEWS_RESPONSE_OPENER assurance = nullptr;
    NEWS_RESPONSE_OPENER contract_offer = nullptr;
    NEWS_RESPONSE_OPENER media = nullptr;
    NEWS_RESPONSE_OPENER ban_appeal = nullptr;
    NEWS_RESPONSE_OPENER bid = nullptr;
    NEWS_RESPONSE_OPENER counter_offer = nullptr;
    NEWS_RESPONSE_OPENER transfer_contract_offer = nullptr;
    NEWS_RESPONSE_OPENER deal_confirmation = nullptr;
    NEWS_RESPONSE_OPENER transfer_reply = nullptr;
    NEWS_RESPONSE_OPENER renegotiation = nullptr;
    NEWS_RESPONSE_OPENER loan = nullptr;
    NEWS_RESPONSE_OPENER loan_counter = nullptr;
    NEWS_RESPONSE_OPENER transfer_rules = nullptr;
    NEWS_RESPONSE_OPENER reply_message = nullptr;
};

// A transfer offer as the news responses see it.
struct NEWS_OFFER_VIEW {
    std::int32_t check = 0;              // the offer's identity word
    std::int32_t state = 0;
    std::int32_t type = 0;               // 1 a loan
    std::int32_t bidding_club = -1;
    std::int32_t player = -1;
    std::int32_t negotiation_check = -1; // the linked negotiation's identity word, -1 none
    std::uint8_t flag = 0;
    std::uint8_t confirmation_flag = 0;
    std::uint8_t round_counter = 0;
    std::uint8_t closed = 0;
};

// Defaults: no offer exists, nobody is kept, and no decision is taken.
class TRANSFER_RESPONSE_CALLS {
public:
    virtual ~TRANSFER_RESPONSE_CALLS() = default;
    // The offer in a slot: false when the slot holds none.
    virtual bool get_offer(std::int32_t /*slot*/, NEWS_OFFER_VIEW* /*out*/) const { return false; }
    // The flag byte of the person's entry in the offer's part-exchange list: false when he has none.
    virtual bool get_part_exchange_flag(std::int32_t /*slot*/, std::int32_t /*person*/, std::uint8_t* /*flag*/) const
    {
        return false;
    }
    virtual bool wants_to_keep_player(std::int32_t /*club*/, std::int32_t /*player*/, std::int32_t /*bidder*/) const
    {
        return false;
    }
    virtual void accept_offer(std::int32_t /*slot*/) const {}
    virtual void reject_offer(std::int32_t /*slot*/) const {}
    virtual void decide_offer_as_seller(std::int32_t /*slot*/) const {}
    virtual void decide_offer_as_buyer(std::int32_t /*slot*/) const {}
    virtual void decide_loan_as_buyer(std::int32_t /*slot*/) const {}
    // The club of an agreed deal puts its contract to the person: true when the contract offer was filed.
    virtual bool player_decides_contract(std::int32_t /*club*/, std::int32_t /*person*/, std::int32_t /*slot*/) const
    {
        return false;
    }
    virtual void set_round_counter(std::int32_t /*slot*/, int /*rounds*/) const {}
    // An agreed deal's confirmation by the club's side (for a manager who cannot answer).
    virtual bool can_confirm_deal(std::int32_t /*slot*/, std::int32_t /*club*/) const { return false; }
    virtual void confirm_deal(std::int32_t /*slot*/, std::int32_t /*club*/) const {}
    virtual void decline_confirmation(std::int32_t /*slot*/, std::int32_t /*club*/) const {}
    virtual void withdraw_offer(std::int32_t /*slot*/, int /*reason*/) const {}
    virtual void refuse_offer(std::int32_t /*slot*/, int /*reason*/) const {}
};

// Defaults: no contract offer, valuation or contract exists, and no decision is taken.
class CONTRACT_RESPONSE_CALLS {
public:
    virtual ~CONTRACT_RESPONSE_CALLS() = default;
    // The state of the club's contract offer to the person, -1 when there is none.
    virtual int contract_offer_state(std::int32_t /*club*/, std::int32_t /*person*/) const { return -1; }
    // Whether the person holds a contract (with the club he plays for).
    virtual bool has_contract(const STAFF&) const { return false; }
    virtual std::int32_t get_club_valuation(const STAFF&) const { return 0; }
    virtual std::int32_t get_player_value(const STAFF&) const { return 0; }
    // Puts him on the transfer list (the contract's flags lose bit 1 and gain bit 3).
    virtual void list_for_transfer(const STAFF&) const {}
    // The contract's signed mood value -100 to 100, and its replacement.
    virtual int get_mood(const STAFF&) const { return 0; }
    virtual void set_mood(const STAFF&, int /*mood*/) const {}
    virtual void add_grievances(const STAFF&, std::int32_t /*bits*/) const {}
    virtual void adjust_player_morale(const STAFF&, int /*change*/) const {}
    virtual void count_interested_clubs(const STAFF&, int /*any_rating*/) const {}
    virtual void add_transfer_request_news(const STAFF&, const CLUB*) const {}
    // The human manager's answer to a player's transfer request (grant 1: listed at his own request; 0: turned
    // down); 1 when the player holds a contract with the club, else 0 and nothing changes.
    virtual int answer_transfer_request(const STAFF&, const CLUB&, int /*grant*/) const { return 0; }
    // Squad status in the upper four bits of the contract's status byte.
    virtual void set_squad_status(const STAFF&, int /*status*/) const {}
    virtual void assign_squad_number(std::int32_t /*club*/) const {}
    // The computer's contract offer to the person (no club, no contract, no offer, factor, kind).
    virtual void offer_ai_contract(std::int32_t /*person*/, double /*factor*/, int /*kind*/) const {}
};

// Defaults: no job is taken.
class JOB_RESPONSE_CALLS {
public:
    virtual ~JOB_RESPONSE_CALLS() = default;
    virtual void appoint_manager(std::int32_t /*club*/, const STAFF& /*manager*/) const {}
};

// Defaults: no friendly request or tournament slot stands, and nothing is answered.
class FRIENDLY_RESPONSE_CALLS {
public:
    virtual ~FRIENDLY_RESPONSE_CALLS() = default;
    // The proposer's request on the date exists and can still be answered.
    virtual bool friendly_request_valid(std::int32_t /*proposer*/, std::int32_t /*day*/, std::int32_t /*year*/) const
    {
        return false;
    }
    // Marks the request as awaiting the invited club and lets it answer as a computer club would.
    virtual void answer_friendly_request(std::int32_t /*proposer*/, std::int32_t /*day*/, std::int32_t /*year*/) const {}
    virtual bool tournament_invitation_valid(std::int32_t /*slot*/, std::int32_t /*day*/, std::int32_t /*year*/,
                                             std::int32_t /*invited*/) const
    {
        return false;
    }
    // Lets the invited club answer as a computer club would; its reply.
    virtual std::int32_t answer_tournament_invitation(std::int32_t /*slot*/, std::int32_t /*day*/, std::int32_t /*year*/,
                                                      std::int32_t /*invited*/) const
    {
        return 0;
    }
};

// Defaults: no seeding has been computed, no cup offers a bye, no award has nominations, no squad is picked
// and nobody can be called up.
class COMP_RESPONSE_CALLS {
public:
    virtual ~COMP_RESPONSE_CALLS() = default;
    virtual std::int32_t last_seeding_year() const { return -1; }
    virtual int cup_bye_offer_flag() const { return 0; }
    virtual int award_nomination_count(std::int32_t /*nation_awards*/, std::int32_t /*award*/) const { return 0; }
    virtual void assign_division_squad_numbers(std::int32_t /*club*/) const {}
    virtual void register_european_squad(std::int32_t /*club*/, std::int32_t /*phase*/) const {}
    // A cup draw item's round (39): 0 nothing to offer, 1 its draw can be viewed, 2 every tie of the round is
    // decided (the item is closed).
    virtual int cup_draw_state(std::int32_t /*comp*/, std::int32_t /*round_code*/, std::int32_t /*stage*/,
                               std::int32_t /*round*/) const
    {
        return 0;
    }
    // The squad-number and registration requests (24, 25) are answered as they reach the manager.
    virtual void answer_squad_news(NEWS_ITEM&) const {}
};

class NATIONAL_RESPONSE_CALLS {
public:
    virtual ~NATIONAL_RESPONSE_CALLS() = default;
    virtual int get_squad_kind(std::int32_t /*side*/, std::int32_t /*kind_field*/) const { return 0; }
    virtual bool can_call_up(std::int32_t /*nation*/, int /*squad_kind*/) const { return false; }
    virtual void call_up_replacement(std::int32_t /*nation*/, int /*squad_kind*/, std::int32_t /*slot*/,
                                     std::int32_t /*person*/) const {}
    // The side's coming match from the calendar position: false when none; its last flag byte.
    virtual bool find_side_match(std::int32_t /*side*/, std::int32_t /*from_a*/, std::int32_t /*from_b*/,
                                 std::uint8_t* /*last_flags*/) const
    {
        return false;
    }
    virtual bool is_squad_picked(std::int32_t /*nation*/, int /*squad_kind*/) const { return false; }
    // Picks the squad for today with the side's match and marks it picked.
    virtual void pick_squad(std::int32_t /*nation*/, int /*squad_kind*/, std::int32_t /*side*/) const {}
};

// Defaults: no ban can be appealed.
class BAN_RESPONSE_CALLS {
public:
    virtual ~BAN_RESPONSE_CALLS() = default;
    // The person and match records of a ban item allow his manager's club to appeal.
    virtual bool ban_records_allow_appeal(const STAFF& /*manager*/, const NEWS_ITEM& /*item*/) const { return false; }
};
