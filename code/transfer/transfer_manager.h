// The one transfer manager of a running game: every live offer and counter-proposal, the decision calendar
// (150 lists of offer slots: 50 ring days of three parts of a day), the market's date, a record per person and
// per club, the money terms still running after completed moves, past and agreed future transfers, work
// permits, the people to be released, the loan terms proposed in loan negotiations, the shortlist manager
// of the computer clubs and the market's options. Saved whole as the member transfer.dat.
#pragma once

#include <array>
#include <compare>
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

class ZIP_ARCHIVE;
class COMP_TEXT;
struct NEWS_ITEM;
struct CLUB;

class SHORTLIST_MANAGER;
struct PLAYED_MATCH;
class STATE_STREAM;
class TRANSFER_RULES;
struct REGISTRATION_LIMITS;
struct RULES_MATCH;
struct ELIGIBILITY_RULES_HELD;
struct SQUAD_RULE;
struct TRANSFER_WINDOW_DATE;
struct NATION;
struct PLAYER;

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
    int save_to_disk(ZIP_ARCHIVE& archive);
    // A manager read from a whole member of the save version; null (after the load error box) when refused.
    static std::unique_ptr<TRANSFER_MANAGER> read_member(std::span<const std::uint8_t> bytes, std::int32_t version);
    static std::unique_ptr<TRANSFER_MANAGER> load_from_disk(ZIP_ARCHIVE& archive, std::int32_t version);

    // Adding offers. The template learns the new offer's index and id; a loan's contract is offered to the
    // player with it. The news of the offer or counter-proposal is sent last, once the offer is complete: a
    // manager who cannot answer answers as it reaches him.
    void add_transfer_offer(TRANSFER_OFFER& offer, const STAFF_CONTRACT* loan_contract);
    void add_counter_proposal(TRANSFER_OFFER& offer, const TRANSFER_OFFER& proposal, int make_public);
    std::int32_t add_loan_offer(const STAFF* person, const CLUB* club, DATE end, std::int8_t wage_percentage,
                                std::uint8_t cup_clause, std::uint8_t parent_club_clause);
    std::int32_t propose_loan_terms(TRANSFER_OFFER& offer, DATE end, std::int8_t wage_percentage,
                                    std::uint8_t cup_clause, std::uint8_t parent_club_clause);
    void offer_proposed_loan(std::int32_t slot);
    // Deletes the offer in the slot with its counter-proposal and undoes its bookkeeping.
    void remove_offer(std::int32_t slot);
    // The clubs' answers. A closed offer stays in its slot until the calendar removes it; `reason` is the code
    // the refusal shows (0 none).
    void reject_offer(std::int32_t slot, int make_public, std::int16_t reason);
    void withdraw_offer(std::int32_t slot, int make_public, std::int16_t reason);
    void reject_loan_offer(std::int32_t slot, int make_public, std::int16_t reason);
    // The clubs agree on a loan (state 8), unless the player stands above the borrowing club (state 15, round 3).
    void accept_loan_offer(std::int32_t slot, int make_public);
    // The clubs agree on a transfer (state 5), unless the player rates the buyer too low (state 15, round 3);
    // a part-exchange player the seller cannot pay leaves the deal and his value joins the fee.
    void accept_offer(std::int32_t slot, int make_public);
    // Closes the offer: state 16, its tied contract offers and shortlist marks dropped, removed 20 days on
    // (`days` other than 20 when given).
    void cancel_offer(std::int32_t slot, std::int32_t club, std::int16_t reason, int remove_future, int days = 20);
    void close_tied_contract_offers(const TRANSFER_OFFER& offer);
    // A computer selling club answers a bid: accepts, rejects with a reason, or proposes its own terms (the best
    // of its counter-proposals). With `reconsider` the deal changed under it: it only accepts silently or rejects.
    void answer_bid(std::int32_t slot, int reconsider);
    // The reason a rejected bid shows: 10 (totally unacceptable) when its total value falls far short of the
    // player's transfer value, otherwise the valuation's reason.
    static std::int16_t bid_rejection_reason(std::int32_t total, std::int32_t value, std::int16_t reason, int reconsider);
    // The selling club's counter-proposals: its price; its price partly in the buyer's players (null when the
    // seller keeps no plan); a cheaper fee with conditional money for a young player moving up (null when it
    // does not apply). `weight` gets the proposal's preference.
    std::unique_ptr<TRANSFER_OFFER> make_valuation_proposal(std::int32_t buyer, std::int32_t person, int* weight, std::int32_t valuation);
    std::unique_ptr<TRANSFER_OFFER> make_part_exchange_proposal(std::int32_t buyer, std::int32_t person, const TRANSFER_OFFER& bid,
                                                                int* weight, std::int32_t valuation);
    std::unique_ptr<TRANSFER_OFFER> make_prospect_proposal(std::int32_t buyer, std::int32_t person, int* weight, std::int32_t valuation);
    // The refusal reasons a human seller may give: his default for the offer's player, whether a reason applies
    // to the bid, its text (a buffer of at least 50), and the squad status that goes with it.
    std::int16_t get_squad_status_reason(const TRANSFER_OFFER& offer) const;
    bool reason_applies(std::int16_t reason, const TRANSFER_OFFER& offer) const;
    static void get_rejection_reason_text(std::int16_t reason, char* text, int size);
    int get_reason_squad_status(std::int32_t person, std::int16_t reason) const;
    // A computer buyer judges the seller's counter-proposal (with `on_offer_itself`, the offer as it stands):
    // it takes it up as its new offer, pays cash for part-exchange players worth more to it, or pulls out.
    void answer_counter_proposal(std::int32_t slot, int on_offer_itself);
    // Personal terms. The buying club offered the player his contract (a transfer: state 7, or 8 from 6); the
    // selling club offered a part-exchange player his (state 6, or 8 from 7, once every one of them holds one).
    void note_player_contract_offer(std::int32_t slot);
    void note_exchange_contract_offer(std::int32_t slot, std::int32_t person);
    // A computer club puts to a person of an agreed deal the contract he asks for; when it cannot, the buyer
    // withdraws (the player) or the part-exchange player leaves the deal. True when the contract was offered.
    bool offer_deal_contract(std::int32_t club, std::int32_t person, std::int32_t slot);
    // A club confirms the completion (the buyer: 11 to 13, 12 to 14; the seller or nobody: 11 to 12, 13 to
    // 14); once both have, the move is made at the next part of the day or, dated later, waits as a future
    // transfer.
    void confirm_completion(std::int32_t slot, std::int32_t club);
    // The side of an agreed deal whose manager cannot answer (on holiday) answers as a computer club does: the
    // buyer confirms unless the completion checks say wait (then a delay, or from round 3 a withdrawal), the
    // seller confirms unless they say wait (a delay). Nothing when the deal no longer waits for that side.
    void answer_deal_for_absent_manager(std::int32_t slot, std::int32_t club);
    // Whether the deal in the slot waits for the club's confirmation (agreed, in state 11 to 13).
    bool awaits_confirmation(std::int32_t slot, std::int32_t club) const;
    // A club may not complete now and asks for a week (17 the seller, 18 the buyer); the other side may lose
    // patience after the first round.
    void request_delay(std::int32_t slot, std::int32_t club, std::int16_t reason);
    // Every live offer for him fails (state 15, round 3, removed 10 days on); an agreed future move is dropped.
    void close_player_offers(std::int32_t person);
    // The person of the deal accepted his contract (a loan is completed here, or refused for a full squad or
    // the rules), or turned it down (`accepted`: the contract he took elsewhere, null an outright refusal).
    void accept_personal_terms(std::int32_t person, std::int32_t slot, const STAFF_CONTRACT& contract, int job,
                               const std::int32_t* turned_down = nullptr, int turned_down_count = 0);
    void refuse_personal_terms(std::int32_t person, std::int32_t slot, const STAFF_CONTRACT* accepted);
    // Once every person of the deal has agreed: the permits (state 10), then the clubs confirm or ask for a
    // delay (state 11 on).
    void check_deal_complete(std::int32_t slot);
    // Both clubs confirmed: the last checks, then the move, or a wait for the end of his contract.
    void execute_transfer(std::int32_t slot, int at_window_close);
    // An accepted contract that belongs to no transfer: 1 signed, 0 refused (no work permit).
    int sign_contract_offer(const STAFF_CONTRACT& terms, int job);
    int offer_needs_work_permit(const TRANSFER_OFFER& offer) const;
    // The deal's permits: 0 when the player's is refused (the deal collapses); a part-exchange player refused
    // one leaves the deal. Unless quiet, the completion step runs again.
    int decide_work_permits(std::int32_t slot, int quiet);
    // The deal's people leave every other deal: its player every part exchange, its part-exchange players
    // every part exchange and every offer for them.
    void close_offers_for_deal(std::int32_t slot);
    // The day after a window of the nation closed: confirmed deals are executed, and the deals its clubs may no
    // longer complete are held for the next window (a computer buyer lets them go).
    void close_window_offers(std::int32_t nation);
    // The club's manager changed: its bids, and the bids for its players, are cancelled (agreed future moves and
    // contract-only offers for its players stay).
    void withdraw_club_offers(std::int32_t club);
    // Carrying out a confirmed deal: the money and records, each person moved; the agreed moves of the day;
    // the money terms the moving persons carry from earlier moves; a computer club's staff vacancy filled.
    void complete_transfer(std::int32_t slot);
    void move_person(std::int32_t person, std::int32_t club, std::int32_t slot);
    void process_future_transfers();
    void settle_money_records(std::int32_t slot);
    void fill_vacated_job(std::int32_t club, int job);
    // An offer whose decision fell due: the computer side acts, a human side is handed the offer, a finished
    // offer is removed; states that wait for an event stay as they are.
    void advance_offer(std::int32_t slot);
    // A human manager gives the player at the club a squad status (1..7, -1 keeps it) and an asking price.
    // `changed` is set when the player minds a first status (reaction flags bits 0-1: he was not prepared
    // for it); a demotion costs happiness and may bring a grievance. With `clear_automatic_price` the contract
    // stops setting the asking price itself, unless the club must sell.
    void set_squad_status(std::int32_t person, std::int32_t club, std::int32_t price, int* changed, int status, int flags,
                          int clear_automatic_price);

    // Releases. A person on loan cannot be put on the list (reported). The list is released at every part
    // of the day: a human club's board may object, which drops the release.
    void add_free_transfer_staff(std::int32_t person, int immediate, std::int32_t pay_off);
    bool is_free_transfer_staff(std::int32_t person) const;
    // The records whose person is at the club or at its affiliated club.
    int count_free_transfer_staff(const CLUB* club) const;
    void release_free_transfer_staff();
    // Releases him from the club (-1 none) now: the move is recorded (kind 5 with `record_only`, which stops
    // there, else 3); he is paid off (`pay_off` -1: what is left of a fixed-term contract, never below 0),
    // leaves the club's team sheets and job, and loses his contract and the money terms of his last move.
    void free_transfer_staff(std::int32_t person, std::int32_t club, int immediate, std::int32_t pay_off, int record_only);
    // A computer club's new regime lets a staff member go: his job ends (a staff move, nothing paid) as in a
    // release, and he is free to be appointed elsewhere.
    void remove_staff_from_club(std::int32_t person, std::int32_t club);
    // A released player's offers are cancelled and he leaves the part exchanges that name him.
    void post_free_transfer_news(std::int32_t person);
    // A loan the player set-up file describes as already running from `start` to `end` at the club (at its
    // parent when it is a B club). Nothing is set up for a full club, a player on loan or without a main
    // contract, a start after today or an end before it.
    void setup_loan(std::int32_t person, std::int32_t club, const DATE& start, const DATE& end);
    // A move the player set-up file describes as agreed for a date: a contract-only offer for the end of his
    // contract (fee -1 his value, wage -1 what he asks within the buyer's budget), its contract accepted, and the
    // move waiting for its date. Nothing is set up for a person who already has offers (reported).
    void setup_future_transfer(std::int32_t person, std::int32_t club, const DATE& move_date, std::int32_t fee, std::int32_t wage,
                               int years);

    // Past and future transfers.
    void add_past_transfer(const STAFF& person, std::int32_t to_club, std::int32_t from_club, std::int32_t fee, int kind);
    // On 1 January the records older than 52 weeks go to their year files; the count written. A failed write
    // stops there: the file keeps only whole records and the rest stay in memory.
    int clear_old_past_transfers();
    // The moves of a range of months (0-11), those in memory first, then the year files' in year order. An
    // array that already reaches beyond both ends of the range is kept as it is.
    // A year file is read once and its records kept (by its path) until a write of the manager's own drops
    // them; a file that does not open is kept as empty only when it is not there at all, a failed read is
    // not kept.
    void get_past_transfers(int from_month, int from_year, int to_month, int to_year, std::vector<PAST_TRANSFER>& transfers) const;
    // Drops the year files' kept records: for whoever writes, deletes or unpacks the game's temporary files
    // beside the manager (a load, a new game, the clean-up).
    void forget_kept_year_files() { kept_year_files_.clear(); }
    // An agreed move waits for its date (the offer goes to state 19, made public).
    void add_future_transfer(TRANSFER_OFFER& offer, DATE date);
    void remove_future_transfer(const TRANSFER_OFFER& offer);
    // Whether an agreed move waits for him as player or part-exchange player; `found` gets its record.
    // The mark of an arranged move is read in line (asked of nearly every person every day); a marked person's
    // offers are looked at out of line.
    bool is_transfer_arranged(std::int32_t person, FUTURE_TRANSFER* found)
    {
        const bool marked = person >= 0 && static_cast<std::size_t>(person) < staff_info_.size() &&
                            (staff_info_[static_cast<std::size_t>(person)].flags & staff_move_arranged) != 0;
        return marked && arranged_offer_stands(person, found);
    }
    // Asks the memory for his mark ahead of that question (nothing is read for the caller).
    void ask_staff_info_ahead(std::int32_t person) const
    {
        if (person >= 0 && static_cast<std::size_t>(person) < staff_info_.size()) __builtin_prefetch(&staff_info_[static_cast<std::size_t>(person)]);
    }
    // The live offers for persons under contract with the club (trials not counting).
    int get_offers_for_club_players(std::int32_t club, std::vector<std::int32_t>* slots) const;
    // The club's pending and agreed moves, in order of stage, date and name.
    std::vector<FUTURE_TRANSFER_ROW> get_club_future_transfer_list(std::int32_t club) const;

    // Money terms. A completed deal's first payment and its records: the rest of the fee by the month (the
    // last month also pays what the division left over), the sell-on share and appearance money.
    void pay_transfer_terms(const TRANSFER_OFFER& offer);
    void add_next_sale_percentage(const NEXT_SALE_PERCENTAGE& record);
    void add_first_team_appearance_money(const APPEARANCE_MONEY& record);
    void add_international_team_appearance_money(const APPEARANCE_MONEY& record);
    // The month's end: every instalment is paid and the clubs' instalment adjustments follow.
    void pay_monthly_instalments();
    // The sell-on share owed when he is sold (by the offer, or in part exchange); 1 when paid (not below 1,000).
    int pay_next_sale_percentage(std::int32_t person, const TRANSFER_OFFER* offer);
    // Appearance money (kind 5 international, else first team) when `appearances` is the record's number, or
    // -1 for whatever he has reached; 1 when paid.
    int pay_appearance_money(std::int32_t person, int appearances, int kind, const TRANSFER_OFFER* offer);
    void remove_next_sale_percentage(std::int32_t person);
    void remove_first_team_appearance_money(std::int32_t person);
    void remove_international_appearance_money(std::int32_t person);

    // After a match: appearance money reached by the sides' players, and their permit holders' match counts
    // (`played` for those who took part, `missed` for those who could have).
    void process_match_appearances(const PLAYED_MATCH& match);
    // Kind 4: his caps since his last move; otherwise his main contract's appearance count (0 without one).
    std::int16_t get_appearance_count(std::int32_t person, int kind) const;
    WORK_PERMIT* find_work_permit(std::int32_t person);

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
    // `by_club_nation`, when given, tells whether the answer followed the nation of the match's first club.
    TRANSFER_RULES* find_rules_for_entry(const RULES_MATCH& match, int* kind, bool* by_club_nation = nullptr) const;
    // `held`, when given, keeps the match's rules for the next player of the same competition.
    std::uint8_t check_player_eligibility(const STAFF& person, const RULES_MATCH* match, ELIGIBILITY_RULES_HELD* held = nullptr);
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
    // The answer for a person whose club field is `club`: the rules of the nation of the club at that place.
    int uses_new_transfer_rules_at(std::int32_t club) const;
    std::int32_t get_compensation_fee(const STAFF* person, const CLUB* club, int force) const;
    // The same with his main contract given (`contract`, nullptr when he has none).
    std::int32_t get_compensation_fee(const STAFF* person, const STAFF_CONTRACT* contract, const CLUB* club, int force) const;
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
    // The clubs of the human managers who hear a story about the person (flags: 0x02 his own club, 0x08 the
    // clubs whose short lists hold him, 0x10 by his fame, with 0x40 his division, 0x80 his nation for a player
    // in form, 0x200 the stricter thresholds of a major story); the count of distinct clubs written.
    int get_interested_clubs(std::int32_t person, int flags, std::int32_t* clubs, int capacity) const;
    STAFF_TRANSFER_INFO get_staff_info(std::int32_t person) const;
    std::size_t staff_count() const { return staff_info_.size(); }
    void change_part_exchange_count(std::int32_t person, int change);

    // Transfer news (transfer_news*.cpp). The clubs of the human managers who hear of the offer (mask bits:
    // 0x01 the bidder, 0x02 the player's club, 0x04 his parent club and the rival bidders, 0x08 the clubs
    // that shortlist him, 0x10 the reach of his fame, only for a public offer with 0x20, 0x40 and 0x80 the
    // division and form reaches), each once; the count written, at most `capacity` (more is reported).
    int get_offer_news_clubs(const TRANSFER_OFFER& offer, int mask, const CLUB** clubs, int capacity) const;
    // The creators: each stores the item's fields and sends a copy to each addressee.
    void post_bid_news(const TRANSFER_OFFER& offer);
    void post_negotiation_news(const TRANSFER_OFFER& demand, const TRANSFER_OFFER& bid);
    void post_offer_refused_news(const TRANSFER_OFFER& offer, std::int16_t reason);
    void post_offer_accepted_news(const TRANSFER_OFFER& offer);
    void post_contract_talks_news(const TRANSFER_OFFER& offer);
    void post_move_refused_news(const TRANSFER_OFFER& offer, std::int32_t reasons);
    void post_swap_refused_news(const TRANSFER_OFFER& offer, std::int32_t person, std::int32_t new_fee);
    // The person's decision on the contract of a deal (2 agreed, 3 willing to negotiate, 4 rejected); the
    // contract he agreed (or null) and the clubs whose offers he turned down for it.
    void post_terms_decision_news(std::int32_t person, std::int32_t buying_club, std::int32_t selling_club, int decision,
                                  const TRANSFER_OFFER& offer, const STAFF_CONTRACT* contract, const std::int32_t* turned_down,
                                  int turned_down_count, std::int32_t value);
    void post_deal_agreed_news(const TRANSFER_OFFER& offer);
    void post_transfer_completed_news(const TRANSFER_OFFER& offer);
    // A league release clause fired (kind 3 relegation, 0 non-promotion) for the player of the contract.
    void post_release_clause_news(std::int32_t person, std::int32_t comp, int kind, const STAFF_CONTRACT& contract);
    // Clause payments: appearance money (kind 2 league, else international; sent only without an offer) and
    // a sell-on share (by_offer: the share was of this offer's fee).
    void post_appearance_fee_news(const APPEARANCE_MONEY& record, int appearances, int kind, const TRANSFER_OFFER* offer);
    void post_sell_on_news(const NEXT_SALE_PERCENTAGE& record, std::int32_t amount, const TRANSFER_OFFER& offer, int by_offer);
    // A club asks for a week's delay (state 17 the player's club, 18 the bidder), and a move cancelled.
    void post_delay_news(const TRANSFER_OFFER& offer, std::int16_t reason);
    void post_transfer_cancelled_news(const TRANSFER_OFFER& offer, std::int32_t club, std::int16_t reason);
    // The selling club drops a part-exchange player (reason 22: it cannot afford his wages).
    void post_exchange_player_dropped_news(const TRANSFER_OFFER& offer, std::int32_t person, std::int32_t new_fee, std::int16_t reason);
    // A move agreed for a later date, and an open bid held when a window closes.
    void post_transfer_agreed_news(const TRANSFER_OFFER& offer, const DATE& move_date);
    void post_transfer_on_hold_news(const TRANSFER_OFFER& offer, std::int32_t nation);
    // The player's former clubs receive 5 % of the fee between them, out of the selling club's receipt.
    void pay_former_clubs_share(const TRANSFER_OFFER& offer);
    // Loans: the offer, the lending club's wish to negotiate, the loan carried out or cancelled.
    void post_loan_offer_news(const TRANSFER_OFFER& offer, const STAFF_CONTRACT& loan_contract);
    void post_loan_negotiation_news(const TRANSFER_OFFER& proposal, const TRANSFER_OFFER& offer);
    void post_loan_accepted_news(const TRANSFER_OFFER& offer, const STAFF_CONTRACT& loan_contract);
    void post_loan_cancelled_news(const TRANSFER_OFFER& offer, std::int16_t reason);
    // Work permits: a deal waiting for a decision, a permit granted, a part-exchange player refused one, and a
    // contract offer cancelled for want of a revised permit.
    void post_work_permit_delay_news(const TRANSFER_OFFER& offer);
    void post_work_permit_granted_news(std::int32_t person, std::int32_t new_club, const TRANSFER_OFFER& offer);
    void post_work_permit_refused_news(const TRANSFER_OFFER& offer, std::int32_t person, std::int32_t new_fee);
    void post_contract_offer_cancelled_news(std::int32_t person, const STAFF_CONTRACT& contract_offer);
    // The renderers: the headline (mode 0) or the body of a stored item, for the manager at the screen.
    static int get_appearance_fee_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_sell_on_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_delay_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_transfer_cancelled_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_funds_refused_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_exchange_player_dropped_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_free_transfer_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_transfer_agreed_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_transfer_on_hold_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_fee_share_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_loan_offer_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_loan_negotiation_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_loan_accepted_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_loan_cancelled_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_work_permit_delay_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_work_permit_granted_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_work_permit_refused_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_contract_offer_cancelled_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_work_permit_renewal_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_bid_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_negotiation_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_offer_refused_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_offer_accepted_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_contract_talks_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_move_refused_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_swap_refused_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_terms_decision_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_deal_agreed_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_transfer_completed_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_release_clause_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    // Why a player will not move from his club (-1 none) to the offering club (-1 none): at most two phrases
    // that follow "he", joined by "and"; the number written (0 leaves `out` as it was).
    static int get_move_refusal_reasons(std::int32_t current_club, std::int32_t offering_club, std::int32_t current_manager,
                                        std::int32_t offering_manager, std::int32_t reasons, double rating, char* out, int size);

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
    // Whether the computer clubs shop, lend and start rumours (the set-up file's ENABLE_COMPUTER_BIDS): chosen
    // when the game is made and kept in its saves.
    bool computer_bids_enabled() const { return computer_bids_ != 0; }
    void set_computer_bids_enabled(bool enabled) { computer_bids_ = enabled ? 1 : 0; }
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
    const std::vector<FUTURE_TRANSFER>& future_transfers() const { return future_transfers_; }
    const std::vector<PAST_TRANSFER>& past_transfers() const { return past_transfers_; }
    const std::vector<WORK_PERMIT>& work_permits() const { return work_permits_; }
    // How many times a permit holder's club played a match that counts while he could not (injured, banned,
    // away with a national side, ineligible or out on loan): the checker's way to tell a count that could
    // not grow. Not saved.
    std::uint64_t permit_holders_unavailable() const { return permit_holders_unavailable_; }
    void note_permit_holder_unavailable() { ++permit_holders_unavailable_; }
    const std::vector<NEXT_SALE_PERCENTAGE>& next_sale_percentages() const { return next_sale_percentages_; }
    const std::vector<APPEARANCE_MONEY>& first_team_appearance_money() const { return first_team_money_; }
    const std::vector<APPEARANCE_MONEY>& international_appearance_money() const { return international_money_; }
    std::optional<std::vector<STAFF_CONTRACT>>& loan_contracts() { return loan_contracts_; }

    // Transfer money that crossed between a club with accounts and a club without, since this market was made
    // (kept for the running game only): what the clubs with accounts paid out to such clubs and took in from
    // them. Every other payment is booked on both sides, so the books' transfer money nets to the difference.
    struct UNACCOUNTED_MONEY {
        std::int64_t paid_out = 0;
        std::int64_t taken_in = 0;
    };
    const UNACCOUNTED_MONEY& unaccounted_money() const { return unaccounted_money_; }
    UNACCOUNTED_MONEY& unaccounted_money() { return unaccounted_money_; }

private:
    // The buyer's place for the player and the seller's places for the part-exchange players forget the offer.
    void release_offer_places(const TRANSFER_OFFER& offer);
    // When the offer and every other offer for its player are closed, he is no longer involved in a transfer.
    void check_involvement(const TRANSFER_OFFER& offer);
    // The offer in the slot (a slot outside the array reported); false when empty.
    bool offer_in_slot(std::int32_t slot, TRANSFER_OFFER** offer) const;
    // The one-off consequences of the completion checks, once per offer: a full computer buyer releases a
    // player; a failed medical costs the player standing (the check's code 36).
    void make_squad_room(TRANSFER_OFFER& offer);
    void settle_completion_checks(TRANSFER_OFFER& offer, std::int16_t code);
    // An agreed deal's side answering as a computer club does (the buyer after making squad room; true when it
    // confirmed, else it asked for a delay or, from round 3, withdrew; the seller confirms or asks for a delay).
    bool answer_as_buyer(std::int32_t slot, TRANSFER_OFFER& offer, const CLUB& buyer);
    void answer_as_seller(std::int32_t slot, const TRANSFER_OFFER& offer, std::int32_t seller_id, const CLUB& seller);
    // He leaves every live part exchange but the given offer's; each deal's fee takes his value.
    void remove_part_exchange_everywhere(std::int32_t person, std::int32_t except);
    // A deal whose move the shut window stops: back to the buyer (state 1, moving when the window reopens),
    // its contracts withdrawn.
    void hold_offer_for_window(TRANSFER_OFFER& offer);
    // The seller of a young talent who is keen on the bidder thinks long about the bid.
    bool is_kept_young_talent(const TRANSFER_OFFER& offer, const STAFF* person, const PLAYER* player, std::int32_t seller,
                              int happiness) const;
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
    // The lowest slot without an offer, -1 none.
    std::int32_t lowest_free_slot();
    std::uint8_t adopt_game_date();
    // The stretches of a part of the day in which computer clubs' vacated staff jobs are filled from an index
    // of the free non-playing staff (the agreed moves, the offers due): the index is made at the stretch's
    // first vacancy and dropped at its end.
    void open_free_staff_index();
    void close_free_staff_index();
    // A person the market leaves without a club while the index is made joins it (his job and nation as the
    // index keys them).
    void note_free_staff(const STAFF& person);
    // A release's own part: paid off (as free_transfer_staff says), out of the club's plans, team sheets and job,
    // without his contract and the money terms of his last move.
    void leave_club(STAFF* person, CLUB* club, int immediate, std::int32_t pay_off);
    // The first free person of the job and nation, in id order (null when none): from the index when one is
    // made, else by a walk of the staff table.
    STAFF* first_free_staff(std::int32_t nation, std::int8_t job);
    // The index of each person's offer slots: a stored offer joins it, a removed one leaves it, and it is made
    // again from the slots when they are read.
    void link_offer_slot(std::int32_t slot);
    void unlink_offer_slot(std::int32_t slot);
    void make_offer_index();
    // The lowest slot holding an offer for the person, -1 none (as a walk of the slots finds it).
    std::int32_t first_offer_slot(std::int32_t person) const;

    std::vector<std::unique_ptr<TRANSFER_OFFER>> offers_;
    std::int32_t offer_count_ = 0;
    std::vector<std::unique_ptr<TRANSFER_OFFER>> negotiations_;
    std::int32_t negotiation_count_ = 0;
    std::array<std::vector<std::int32_t>, decision_list_count> decision_lists_;
    std::uint8_t ring_index_ = 0;
    DATE current_date_;
    std::uint8_t current_time_of_day_ = 0;
    std::uint8_t computer_bids_ = 1;
    std::unique_ptr<SHORTLIST_MANAGER> shortlist_;
    std::int32_t next_transfer_id_ = 0;
    std::int32_t free_slot_hint_ = -1;
    // Every slot below it holds an offer: lowered where an offer is removed, raised as the lowest free slot is
    // looked for, 0 when the slots are read (not saved).
    std::int32_t free_slot_floor_ = 0;
    std::vector<PAST_TRANSFER> past_transfers_;
    // A year file's records as last read from its path (none when the file was not there).
    struct KEPT_YEAR_FILE {
        std::string path;
        std::vector<PAST_TRANSFER> records;
    };
    mutable std::vector<KEPT_YEAR_FILE> kept_year_files_;
    std::vector<STAFF_TRANSFER_INFO> staff_info_;
    // is_transfer_arranged past the mark: whether an agreed offer still stands (the mark is dropped when none does).
    bool arranged_offer_stands(std::int32_t person, FUTURE_TRANSFER* found);
    std::vector<INSTALMENT> instalments_;
    std::vector<NEXT_SALE_PERCENTAGE> next_sale_percentages_;
    std::vector<APPEARANCE_MONEY> first_team_money_;
    std::vector<APPEARANCE_MONEY> international_money_;
    std::vector<CLUB_TRANSFER_INFO> club_info_;
    std::vector<FUTURE_TRANSFER> future_transfers_;
    std::vector<FREE_TRANSFER_STAFF> free_transfer_staff_;
    std::vector<WORK_PERMIT> work_permits_;
    std::uint64_t permit_holders_unavailable_ = 0;
    std::optional<std::vector<STAFF_CONTRACT>> loan_contracts_;
    std::vector<std::unique_ptr<TRANSFER_RULES>> transfer_rules_;
    std::vector<const TRANSFER_WINDOW_DATE*> deadline_dates_;
    UNACCOUNTED_MONEY unaccounted_money_;
    // The free non-playing staff of jobs a vacancy is filled from, as they stood when the stretch's first
    // vacancy came (plus those the market freed since), by nation, job and id; a person taken since is
    // passed over at each look-up. Not saved: it lives within one stretch of a part of the day.
    struct FREE_STAFF_KEY {
        std::int32_t nation;
        std::int32_t job;
        std::int32_t person;
        auto operator<=>(const FREE_STAFF_KEY&) const = default;
    };
    std::vector<FREE_STAFF_KEY> free_staff_;
    // Each person's offer slots in slot order, as a list through the slots: his first slot (-1 none) by person
    // id, and by slot the next slot of the same person (-1 the last). Not saved: made from the slots.
    std::vector<std::int32_t> first_offer_slot_;
    std::vector<std::int32_t> next_offer_slot_;
    bool free_staff_open_ = false;
    bool free_staff_made_ = false;
};

// The club of the person's main contract unless that contract is a trial; -1 none.
std::int32_t transfer_selling_club(std::int32_t person);

// The running game's transfer manager, or null.
TRANSFER_MANAGER* get_transfer_manager();
// Makes the game's transfer manager: a new game's, or from the saved game. Null (after the load error box)
// when the member is refused.
TRANSFER_MANAGER* create_transfer_manager(ZIP_ARCHIVE* archive, std::int32_t save_version);
void destroy_transfer_manager();
