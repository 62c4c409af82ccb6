// What the transfer market offers. Installed by the shell.
#pragma once

#include <cstdint>
#include <vector>

struct STAFF;
struct STAFF_CONTRACT;
struct CLUB_COMP;

// Default: no transfer is arranged.
class TRANSFER_SERVICES {
public:
    virtual ~TRANSFER_SERVICES() = default;
    // Whether one of the player's transfer offers has been agreed and waits for the move date.
    virtual bool is_transfer_arranged(const STAFF&) const { return false; }
    // The agreed move waiting for its date: the buying club, and the move date's day of year and year.
    virtual bool get_arranged_transfer(const STAFF&, std::int32_t& /*buyer*/, std::int32_t& /*day*/, std::int32_t& /*year*/) const
    {
        return false;
    }
    // Where the agreed move takes him: the buying club when he is the offer's player, else (he goes in part
    // exchange) the club of the offer player's main contract; -1 when that club is unknown. False, with nothing
    // written, when no offer of the market stands behind the move.
    virtual bool get_arranged_destination(const STAFF&, std::int32_t& /*club*/, std::int32_t& /*day*/, std::int32_t& /*year*/) const
    {
        return false;
    }
};

struct CLUB;
struct MATCH_FIXTURE;

// A work permit as the team picker reads it: two appearance counts.
struct WORK_PERMIT_COUNTS {
    std::uint16_t appearances_needed = 0;
    std::uint16_t appearances_missed = 0;
};

// A competition's squad rule that a chosen side breaks: kind 0 none, 1 non-EU players, 2 foreign players,
// 3 players over an age; the age limit; how many restricted players there are among the eleven, among the
// substitutes and in all; how many are allowed.
#pragma pack(push, 1)
struct SQUAD_RULE {
    std::uint8_t kind = 0;
    std::uint8_t age_limit = 0;
    std::uint8_t starters = 0;
    std::uint8_t substitutes = 0;
    std::uint8_t total = 0;
    std::uint8_t allowed = 0;
};
#pragma pack(pop)
static_assert(sizeof(SQUAD_RULE) == 6);

class TRANSFER_RULES;

// What check_player_eligibility works out once for a competition, whoever plays: the rules that govern it
// (which, for a reserve competition, follow the nation of the player's club). Kept by the caller for the many
// players of one pick, while no rules are made or dropped.
struct ELIGIBILITY_RULES_HELD {
    bool ready = false;
    std::int32_t comp = -1;
    bool by_club_nation = false;  // the rules follow the nation of the player's club
    std::int32_t nation = -1;
    int kind = 0;
    TRANSFER_RULES* rules = nullptr;
    // A player the caller has just found present (not absent without leave): the check does not ask again.
    const STAFF* present = nullptr;
};

// The transfer rules that bear on picking a side. Defaults: no player needs a work permit or holds one,
// every player is eligible, and no competition has a squad rule.
class TRANSFER_RULE_SERVICES {
public:
    virtual ~TRANSFER_RULE_SERVICES() = default;
    // His work permit, or null.
    virtual const WORK_PERMIT_COUNTS* get_work_permit(const STAFF&) const { return nullptr; }
    // Whether the club's nation asks for a permit he does not hold (`ignore_held`: whether one held counts).
    virtual bool needs_work_permit(const STAFF&, const CLUB&, int /*ignore_held*/) const { return false; }
    // Whether a permit would be granted him at a club of the nation (the lenient reading a scout gives).
    virtual int would_grant_work_permit(const STAFF&, std::int32_t /*nation*/) const { return 0; }
    // 0 when he may play in the competition under the transfer rules.
    virtual int check_player_eligibility(const STAFF&, std::int32_t /*comp_id*/) const { return 0; }
    // The same answer, the competition's rules found through `held` (filled at its first use).
    virtual int check_player_eligibility_held(const STAFF& person, std::int32_t comp_id, ELIGIBILITY_RULES_HELD& /*held*/) const
    {
        return check_player_eligibility(person, comp_id);
    }
    // 1 when the chosen players break the fixture's squad rule; `rule` tells which (cleared otherwise).
    virtual int check_squad_selection_rules(const CLUB&, const MATCH_FIXTURE*, STAFF* const* /*chosen*/, int /*count*/,
                                            SQUAD_RULE& rule) const
    {
        rule = SQUAD_RULE{};
        return 0;
    }
    // The one squad rule of the fixture (kind 0: none), as the club screens show it.
    virtual void get_match_squad_restriction(const MATCH_FIXTURE*, SQUAD_RULE& rule) const { rule = SQUAD_RULE{}; }
    // The fixture's registration limits (42 bytes, 255 no limit): bytes 0-2 foreign, 3-5 non-EU players.
    virtual void get_selection_limits(const MATCH_FIXTURE*, std::uint8_t limits[42]) const
    {
        for (int i = 0; i < 42; ++i) limits[i] = 255;
    }
    // 1 when the club may approach the player; else 0 with the reason code.
    virtual int can_approach_player(const STAFF&, const CLUB*, std::int16_t* code) const
    {
        if (code) *code = 0;
        return 1;
    }
};

// What the injuries ask of the transfer market. Defaults: no shortlists and nobody interested.
class INJURY_MARKET_CALLS {
public:
    virtual ~INJURY_MARKET_CALLS() = default;
    // A computer club loses a player for a long time: its shortlist becomes urgent.
    virtual void set_shortlist_urgent(const CLUB&) const {}
    // Every club that shortlists the player becomes urgent.
    virtual void flag_clubs_shortlisting(const STAFF&) const {}
    // Clubs likely to want the player (at most `limit` ids written), for the news of a long injury.
    virtual int get_interested_clubs(const STAFF&, int /*flags*/, std::int32_t* /*clubs*/, int /*limit*/) const { return 0; }
};

// An agreed future transfer of a club as the finances weigh it: the person, whether he comes in, the kind of
// the deal (3 to 6 for the outgoing deals that bring money in) and the fee.
struct FUTURE_TRANSFER_ENTRY {
    std::int32_t person = -1;
    bool incoming = false;
    int kind = 0;
    std::int64_t fee = 0;
};
// A contract offer a club has made and not yet settled: the person, the offer's state, its weekly wage and
// signing-on fee.
struct OPEN_CONTRACT_OFFER {
    std::int32_t person = -1;
    int state = 0;
    std::int32_t wage = 0;
    std::int32_t signing_on_fee = 0;
};

// A pending or agreed move of a club: its date (day of the year, year), the person, the other club (-1 none),
// the direction (0 the club buys, 1 it sells), the fee, the kind (1 with part exchange, 4 free move at the end
// of his contract, else 0), the stage (0 offer, 1 negotiation, 2 contract, 3 work permit, 4 confirmation,
// 5 delayed, 6 agreed for the date) and whether the deal is public knowledge.
struct FUTURE_MOVE_ROW {
    std::int16_t day = 0;
    std::uint16_t year = 0;
    std::int32_t person = -1;
    std::int32_t other_club = -1;
    std::int32_t direction = 0;
    std::int32_t fee = 0;
    std::uint8_t kind = 0;
    std::uint8_t stage = 0;
    std::uint8_t made_public = 0;
};

// What the finances ask of the transfer market. Defaults: the market is not running, so no club has a
// shortlist standing, no future transfer is agreed and every asking price stays as it is.
class TRANSFER_MARKET_SERVICES {
public:
    virtual ~TRANSFER_MARKET_SERVICES() = default;
    // Whether the transfer market runs in this game.
    virtual bool is_market_running() const { return false; }
    // The club's standing figure on the shortlists (a reputation scale); 0 when the market is not running.
    virtual std::int32_t get_shortlist_standing(const CLUB&) const { return 0; }
    // The club's agreed future transfers, in list order, up to `room` of them; the count written (0: none).
    virtual int get_club_future_transfers(const CLUB&, FUTURE_TRANSFER_ENTRY* /*entries*/, int /*room*/) const
    {
        return 0;
    }
    // The club's open contract offers, up to `room` of them; the count written (0: none).
    virtual int get_club_contract_offers(const CLUB&, OPEN_CONTRACT_OFFER* /*offers*/, int /*room*/) const { return 0; }
    // The club's pending and agreed moves as its Transfers page lists them, in order of stage, date and name
    // (none by default).
    virtual std::vector<FUTURE_MOVE_ROW> get_club_future_rows(const CLUB&) const { return {}; }
};

struct DATE;

// The transfer market and the computer clubs' shortlists as the day road drives them. Defaults: no transfer
// manager and no shortlists, so no part of the day moves the market, no club has a live shortlist entry and
// every shortlist counts as refreshed (state 2).
class TRANSFER_DAY_CALLS {
public:
    virtual ~TRANSFER_DAY_CALLS() = default;
    virtual void process_time_of_day(const DATE& /*today*/, std::uint8_t /*time_of_day*/) const {}
    // The evening's rebuild of the 16 position lists (flag 0) and their daily update.
    virtual void rebuild_position_lists(int /*flag*/) const {}
    virtual void update_position_lists() const {}
    // A club's shortlist record: its day counter (0-200) and state, the check for live entries (kind -1)
    // and the refresh.
    virtual int shortlist_days(std::int32_t /*club*/) const { return 0; }
    virtual void set_shortlist_days(std::int32_t /*club*/, int /*days*/) const {}
    virtual int shortlist_state(std::int32_t /*club*/) const { return 2; }
    virtual bool shortlist_has_live_entries(std::int32_t /*club*/) const { return false; }
    virtual void refresh_shortlist(std::int32_t /*club*/) const {}
    virtual void club_buying_step(std::int32_t /*club*/) const {}
    // The morning's loop names the clubs it comes to next (-1 past its end), whose plans may be asked for ahead.
    virtual void ask_clubs_ahead(std::int32_t /*next*/, std::int32_t /*after*/) const {}
    // The morning's renewals and bids are over: what the renewals held for the day is let go.
    virtual void end_shortlist_renewals() const {}
    // The pre-game assessment of every club's squad and the creation of the shortlists.
    virtual void initial_assessment() const {}
    // A human manager takes the club over or goes on holiday: the club's plan is drawn up from the start
    // (the computer's purchases planned only while no active human runs it). Default: there is no market,
    // so no plan to draw up.
    virtual void rebuild_club_plan(std::int32_t /*club*/) const {}
    // The club appointed a new manager: its plan is reassessed once its bids are settled (state 2).
    virtual void note_new_manager(std::int32_t /*club*/) const {}
    // The club's manager changed: its bids and the bids for its players are cancelled. Default: there is no
    // market, so there is nothing to cancel.
    virtual void withdraw_club_offers(std::int32_t /*club*/) const {}
};

// An offer as a person's profile lists it: the bidding club, the type (1 a loan), its total value (the fee, the
// appearance money and the sell-on share, the part-exchange players left out), whether part-exchange players
// are included, whether it is a contract-only offer (no fee to quote) and whether it has been made public (shown
// to the managers of neither club).
struct PROFILE_OFFER {
    std::int32_t bidding_club = -1;
    std::int32_t player = -1;
    std::int32_t total_value = 0;
    std::uint8_t type = 0;
    bool part_exchange = false;
    bool no_quote = false;
    bool disclosed = false;
};

// The extra fees a person's next move or appearances would bring, as his profile shows them: the sell-on
// percentage for the club of his main contract (-1 none); the money after a number of league appearances and
// after a number of international caps (count 0: none), each with the count reached so far.
struct POTENTIAL_FEES {
    int next_sale_percentage = -1;
    std::int32_t league_money = 0;
    int league_appearances = 0;
    int league_so_far = 0;
    std::int32_t cap_money = 0;
    int caps = 0;
    int caps_so_far = 0;
};

// What the contracts ask of the transfer market and the shortlists. Defaults: there is no market, so nobody
// has an offer or is named in part exchange, the selling side answers at once and no flag is kept; no
// compensation is due, no nation applies the new transfer regulations, no club has a view of a player (status
// 7, rating 0) and nobody is on the free-transfer list or has accepted an offer.
class TRANSFER_CONTRACT_CALLS {
public:
    virtual ~TRANSFER_CONTRACT_CALLS() = default;
    // The compensation his present club is due when he joins the new club (0 none).
    virtual std::int32_t get_compensation_fee(const STAFF&, const CLUB* /*new_club*/, int /*force*/) const { return 0; }
    // The same for a caller that holds his main contract already (`main`, nullptr when he has none), so that it is
    // not looked up again. By default the contract is looked up as above.
    virtual std::int32_t get_compensation_fee_under(const STAFF& person, const STAFF_CONTRACT* /*main*/, const CLUB* new_club,
                                                    int force) const
    {
        return get_compensation_fee(person, new_club, force);
    }
    // Whether the nation of his club applies the new transfer regulations.
    virtual bool uses_new_transfer_rules(const STAFF&) const { return false; }
    // The same answer for every person whose club field is `club` (a place of the club table, any value): 1 or
    // 0, or -1 where it is not known by the club alone and each person is to be asked as above (the default).
    virtual int uses_new_transfer_rules_at(std::int32_t /*club*/) const { return -1; }
    // The squad status the club would give him (1..8; 7 when it has no view of him).
    virtual int get_squad_status(const STAFF&, const CLUB&) const { return 7; }
    virtual bool is_free_transfer_staff(const STAFF&) const { return false; }
    virtual bool has_accepted_contract_offer(const STAFF&) const { return false; }
    // The live offers for the person (with include_closed, the closed ones too); up to `room` slots written.
    virtual int get_player_offers(std::int32_t /*person*/, std::int32_t* /*slots*/, int /*room*/, int /*include_closed*/) const
    {
        return 0;
    }
    // The live offers of his club that name him in part exchange; up to `room` slots written.
    virtual int get_part_exchange_offers(std::int32_t /*person*/, std::int32_t* /*slots*/, int /*room*/) const { return 0; }
    // How long the selling side thinks over the offer in the slot: days and extra parts of a day.
    virtual void get_first_decision_delay(std::int32_t /*offer_slot*/, int* days, int* extra_parts) const
    {
        *days = 0;
        *extra_parts = 0;
    }
    // The person has accepted a contract offer that is not yet carried out (a pre-contract), or no longer.
    virtual void set_accepted_contract_offer_flag(std::int32_t /*person*/) const {}
    virtual void clear_accepted_contract_offer_flag(std::int32_t /*person*/) const {}

    // The contract side of an offer in the transfer manager's slot. Defaults: no transfer offer stands in any
    // slot (no serial), so every offer tied to one is treated as tied to nothing.
    // Whether he is in a transfer one of whose live offers is still undecided (states 0, 1, 5, 6).
    virtual bool has_undecided_offer(std::int32_t /*person*/) const { return false; }
    // The serial number of the offer in the slot; false when the slot holds none.
    virtual bool get_offer_serial(std::int32_t /*slot*/, std::int32_t* /*serial*/) const { return false; }
    // The offer's seller-weighted value (fee and weighted extra terms); 0 without an offer.
    virtual std::int64_t get_weighted_value(std::int32_t /*slot*/) const { return 0; }
    // The offer's total value (fee, extra terms, exchange players at their value, sell-on); 0 without an offer.
    virtual std::int64_t get_total_value(std::int32_t /*slot*/) const { return 0; }
    // A contract offered straight to another club's player, as the market's own offer from the buying club:
    // he moves at once for the compensation when `immediate_unprotected`, else when his contract ends (unless
    // it is rolling). Its slot and id go to `index` and `serial`; false (nothing made) without a market.
    virtual bool add_contract_transfer_offer(const STAFF&, const CLUB& /*buyer*/, int /*make_public*/, int /*immediate_unprotected*/,
                                             int /*job*/, std::int32_t* /*index*/, std::int32_t* /*serial*/) const
    {
        return false;
    }
    // The byte that asks for a longer wait before the player's answer (non-zero: at least 4 days).
    virtual bool wants_long_answer(std::int32_t /*slot*/) const { return false; }
    // The longest time the player takes to answer the offer's contract: days and extra parts of a day.
    virtual void get_answer_time(std::int32_t /*slot*/, int* days, int* parts) const
    {
        *days = 0;
        *parts = 0;
    }
    // The offer's player, or (when it is another person) his part-exchange entry, has a contract offered.
    virtual void mark_contract_offered(std::int32_t /*slot*/, std::int32_t /*person*/) const {}
    // The club's manager has put his contract to the person of the offer: the offer's contract-agreed flag (its
    // player's), or his part-exchange entry's, becomes 1.
    virtual void set_contract_agreed_flag(std::int32_t /*slot*/, std::int32_t /*person*/) const {}
    // The squad status his part-exchange entry in the offer records; -1 when he is not one of its entries.
    virtual int get_part_exchange_status(std::int32_t /*slot*/, std::int32_t /*person*/) const { return -1; }
    // The person agreed (or turned down) the contract of the transfer offer; `turned_down` are the clubs whose
    // offers he declined for it. Defaults: the offer is not carried forward.
    virtual void accept_personal_terms(std::int32_t /*person*/, std::int32_t /*slot*/, const STAFF_CONTRACT&, int /*job*/,
                                       const std::int32_t* /*turned_down*/, int /*count*/) const {}
    virtual void refuse_personal_terms(std::int32_t /*person*/, std::int32_t /*slot*/, const STAFF_CONTRACT* /*chosen*/) const {}
    // Signs an accepted offer that belongs to no transfer (the work permit applied for, the signing fee paid):
    // 1 signed, 0 refused (the market sends its own news). Default -1: there is no market to sign through,
    // and the contract manager signs the contract itself, with no permit application and no fee paid.
    virtual int sign_contract_offer(const STAFF_CONTRACT&, int /*job*/) const { return -1; }
    // News 4031 of a league release clause that fired (kind 0 non-promotion, 3 relegation). Default: no news.
    virtual void add_release_clause_news(const STAFF&, const CLUB_COMP* /*division*/, int /*kind*/,
                                         const STAFF_CONTRACT&) const {}
    // Why a player will not move from his club to the offering club (each -1 when none), from the reason bits
    // and the rating of the move: at most two phrases that follow "he", joined by "and"; the number written
    // (0 leaves `out` as it was). Default: no phrase.
    virtual int get_move_refusal_reasons(std::int32_t /*current_club*/, std::int32_t /*offering_club*/, std::int32_t /*reasons*/,
                                         double /*rating*/, char* /*out*/, int /*size*/) const
    {
        return 0;
    }
    // The offer in the slot as the person's profile lists it; false when the slot holds none.
    virtual bool get_profile_offer(std::int32_t /*slot*/, PROFILE_OFFER* /*out*/) const { return false; }
    // His potential fees; false (nothing written) when he has none.
    virtual bool get_potential_fees(const STAFF&, POTENTIAL_FEES* /*out*/) const { return false; }
};

// The shortlists' ratings of a person for a club: how much he wants the move (0 never, about 2.75 would
// consider, 3.15 wants, 3.5 sure to want; at his own club, how much he wants to stay). `reasons`, when given,
// gets the reason bits the refusal texts read. Default: the market rates nobody (0, no reasons).
class SHORTLIST_RATING_CALLS {
public:
    virtual ~SHORTLIST_RATING_CALLS() = default;
    // A player: `loan` non-zero rates a loan move; `squad_status` (1..7) is the status the club would give him.
    virtual double rate_player_for_club(const STAFF&, const CLUB&, int /*with_wage_check*/, int /*loan*/,
                                        int /*squad_status*/, std::int32_t* reasons) const
    {
        if (reasons) *reasons = 0;
        return 0.0;
    }
    // A non-playing job (the job code offered).
    virtual double rate_staff_for_club(const STAFF&, const CLUB&, int /*with_wage_check*/, int /*job*/,
                                       std::int32_t* reasons) const
    {
        if (reasons) *reasons = 0;
        return 0.0;
    }
    // The most the club's board pays for the player at that squad status, -1 for no limit (the default).
    virtual std::int32_t get_status_price_limit_for_person(const CLUB&, const STAFF&, int /*squad_status*/) const { return -1; }
    // Whether the contract lets the player go to the buyer for a regulated fee in place of a negotiated price
    // (1), weighed for an interest of that need and standard as a plan place has them; 0 by default.
    virtual int moves_at_regulated_fee(const STAFF_CONTRACT* /*contract*/, const CLUB& /*buyer*/, std::int32_t /*need*/,
                                       std::int32_t /*standard*/) const
    {
        return 0;
    }
};

// A completed deal as the boards weigh it: the player, the buying club, the fee (the offer's total value)
// and whether it is a loan.
struct COMPLETED_DEAL {
    std::int32_t person = -1;
    std::int32_t buyer = -1;
    std::int64_t fee = 0;
    bool loan = false;
};

// The boards' word on deals and releases, as the market asks it. Defaults: no board judges a deal (no verdict
// bits), none objects to a release, and nobody is told of a release or a completed deal.
class DEAL_VERDICT_CALLS {
public:
    virtual ~DEAL_VERDICT_CALLS() = default;
    // The deciding club's board on a deal for the person that holds no exchange players, as the market's
    // flags: 0x20 a failed medical (blocked), 0x02 the seller will not weaken its squad (blocked), 0x08 the
    // board's displeasure (the deal goes on); 0 no objection. `flag` non-zero: the buyer decides (and has
    // the player examined); zero: the seller decides.
    virtual int judge_deal(const STAFF& /*person*/, const CLUB* /*buyer*/, const CLUB* /*seller*/,
                           std::int64_t /*expected_cost*/, int /*flag*/) const
    {
        return 0;
    }
    // 0, or the board's objection bits (512 or 2048) to releasing the player.
    virtual int check_release_objection(const STAFF&, const CLUB&) const { return 0; }
    // The objection goes to the club's human manager.
    virtual void report_release_objection(const STAFF&, const CLUB&, int /*objection*/) const {}
    // A release by a human-run club, before it is carried out.
    virtual void note_release(const STAFF&, const CLUB&) const {}
    // Every completed deal, before the player moves.
    virtual void note_completed_deal(const COMPLETED_DEAL&) const {}
};

// A computer club's plan as the contracts read it when they price a player. Default: no club has a plan.
class SHORTLIST_PLAN_CALLS {
public:
    virtual ~SHORTLIST_PLAN_CALLS() = default;
    // Whether the club has a player place whose target or holder is the person; the place's holder (-1 none)
    // goes to `holder`.
    virtual bool find_player_place(const CLUB&, const STAFF&, std::int32_t* /*holder*/) const { return false; }
};

// One recorded move between clubs, as the boards read the transfer history.
struct PAST_MOVE {
    std::int32_t person = -1;
    std::int32_t to_club = -1;    // -1 released
    std::int32_t from_club = -1;  // -1 a free agent
    std::int32_t fee = 0;
    // The names he bore at the move (name ids), its kind (0 transfer, 1 with part exchange, 2 loan, 3 released,
    // 4 free move at the end of his contract, 5 staff move) and its day (day of the year, year).
    std::int32_t first_name = -1;
    std::int32_t second_name = -1;
    std::int32_t common_name = -1;
    std::uint8_t kind = 0;
    std::int16_t day = 0;
    std::uint16_t year = 0;
};

// Releases and recorded moves, as other subsystems ask the market for them. Defaults: there is no market, so
// nobody is released and no move is remembered.
class TRANSFER_RELEASE_SERVICES {
public:
    virtual ~TRANSFER_RELEASE_SERVICES() = default;
    // Puts him on the list of people his club releases at the next part of the day (`immediate`: without the
    // board's say); `pay_off` -1 works the pay-off out from his contract. Refused for a player on loan.
    virtual void add_free_transfer_staff(const STAFF&, int /*immediate*/, std::int32_t /*pay_off*/) const {}
    // Releases him from the club at once; with `record_only` the move is only recorded.
    virtual void free_transfer_staff(const STAFF&, const CLUB*, int /*immediate*/, std::int32_t /*pay_off*/,
                                     int /*record_only*/) const
    {
    }
    // Records his move between clubs (either -1 none) on this day: kind 0 transfer, 1 with part exchange, 2 loan,
    // 3 released, 4 free move at the end of his contract, 5 staff move.
    virtual void add_past_transfer(const STAFF&, std::int32_t /*to_club*/, std::int32_t /*from_club*/,
                                   std::int32_t /*fee*/, int /*kind*/) const
    {
    }
    // The moves recorded in the months from one (month 0..11, year) to another, oldest first (none by default).
    virtual void get_past_moves(int /*from_month*/, int /*from_year*/, int /*to_month*/, int /*to_year*/,
                                std::vector<PAST_MOVE>& moves) const
    {
        moves.clear();
    }
};

// What the market tells the records, the statistics and the absences when people move. Defaults: no staff
// history, club records, season statistics or absences kept, so nothing is recorded, archived or cleared.
class TRANSFER_RECORD_CALLS {
public:
    virtual ~TRANSFER_RECORD_CALLS() = default;
    // His staff history records the release from the club.
    virtual void add_release(const STAFF&, const CLUB&) const {}
    // The club records count a fee (a transfer, a sell-on share, appearance money) between the two clubs.
    virtual void add_transfer_totals(const CLUB* /*buyer*/, const CLUB* /*seller*/, std::int32_t /*fee*/) const {}
    // His season statistics are closed before he leaves (`free_move`: a release without the board's say).
    virtual void archive_player_stats(const STAFF&, int /*free_move*/) const {}
    virtual void clear_awol(const STAFF&) const {}
};

// A player's appearances in a cup this season, as the transfer rules read them for cup-tied players. Default:
// nobody has played in a cup for another club.
class CUP_TIE_CALLS {
public:
    virtual ~CUP_TIE_CALLS() = default;
    // Whether he has played in the competition this season for a club other than his present one; `round`
    // gets the round of that appearance.
    virtual bool played_for_other_club(const STAFF&, std::int32_t /*comp_id*/, std::int16_t* round) const
    {
        if (round) *round = 0;
        return false;
    }
};

// A nation's record of internationals as the work permits read it. Default: no internationals are counted.
class INTERNATIONAL_COUNT_CALLS {
public:
    virtual ~INTERNATIONAL_COUNT_CALLS() = default;
    // The number of internationals the nation has played so far.
    virtual int international_count(std::int32_t /*nation*/) const { return 0; }
};

