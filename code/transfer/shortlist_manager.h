// The computer clubs' buying plans and the two indexes the game queries: every (person, club) pair in which a
// computer club has the person on its shortlist, kept sorted by person and by club, and the candidate index
// that sorts every person of the world into 16 position categories, cheapest first and most willing to go on
// loan first. Owned by the transfer manager and saved inside transfer.dat.
#pragma once

#include <array>
#include <utility>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "code/services/manager_jobs.h"
#include "code/services/matches.h"
#include "code/services/kept_likes.h"
#include "code/services/people.h"
#include "code/transfer/transfer_records.h"

class STATE_STREAM;
struct DATE;
struct CLUB;
struct PLAYER;
struct STAFF;
struct STAFF_CONTRACT;
struct BUYING_CLUB_TERMS;

inline constexpr int shortlist_categories = 16;
inline constexpr int plan_places = 40;
inline constexpr int player_places = 25;
// Older shortlist blocks: the obsolete section, 15 categories and 25 player places of 36 bytes (up to
// 253,974); the non-playing category's candidates (from 253,975).
inline constexpr std::int32_t first_version_without_obsolete_section = 253974;
inline constexpr std::int32_t first_version_with_staff_places = 253975;

#pragma pack(push, 1)
struct SHORTLIST_PAIR {
    std::int32_t person;
    std::int32_t club;
};
static_assert(sizeof(SHORTLIST_PAIR) == 8);

struct SHORTLIST_CANDIDATE {
    std::int32_t person;
    std::int32_t nation;
    std::int32_t key;
};
static_assert(sizeof(SHORTLIST_CANDIDATE) == 12);


// One place of a club's plan.
struct SHORTLIST_ENTRY {
    std::uint8_t kind;  // 11 player, 6..10 the staff jobs
    std::int16_t position;
    std::int32_t standard;
    std::int32_t budget;
    std::int32_t need;
    std::int32_t target;  // -1 none
    std::int32_t holder;  // -1 none
    std::int32_t offer;   // the club's offer slot, -1 none
    RECORD_DATE date;
    std::uint8_t slot;    // 0..39, 0xFF before the first assessment
    std::uint8_t flags;   // bit 0 a loan; bits 1-4 the squad status
};
static_assert(sizeof(SHORTLIST_ENTRY) == 37);
static_assert(offsetof(SHORTLIST_ENTRY, target) == 15 && offsetof(SHORTLIST_ENTRY, date) == 27);

// A club's plan as transfer.dat holds it: a word telling whether the club has places, then the plan.
struct CLUB_PLAN_RECORD {
    std::uint32_t places_word;
    std::uint8_t state;  // 0 no plan, 1 live, 2 reassessment due
    std::int16_t reputation;
    std::uint8_t formation;
    std::uint8_t days_since_assessment;
};
static_assert(sizeof(CLUB_PLAN_RECORD) == 9);
#pragma pack(pop)

// Sorts a category's candidates by key and then nation, exactly as std::sort of the records orders them:
// candidates alike in both end in the order the sort's own steps leave them in, which the walks follow. `words`
// is room the sort may reuse from one order to the next.
void sort_candidates_in_key_order(std::vector<SHORTLIST_CANDIDATE>& order, std::vector<std::uint64_t>& words);

// A new place: a player place with nothing in it, dated 2 January 1997.
SHORTLIST_ENTRY new_shortlist_entry();

// A place's squad status (bits 1-4 of its flags) and its loan bit.
inline int place_status(const SHORTLIST_ENTRY& place) { return (place.flags >> 1) & 0x0F; }
inline bool is_loan_place(const SHORTLIST_ENTRY& place) { return (place.flags & 1) != 0; }
inline constexpr std::uint8_t place_rival_bid = 0x20;

// A foreign player's starting wage at a club of a nation whose wages are damped (any other nation: as it is).
std::int32_t damp_starting_wage(std::int32_t wage, const CLUB& club);
// The candidate category (0..15) or group (17..21) of a place's position code.
int get_position_category(std::int16_t position);
// His positions as the clubs a player is offered to read them (a sweeper also defends, a holding or attacking
// midfielder also plays in midfield, a wide player also at the centre of his side).
std::uint16_t widened_positions(const PLAYER& player);

// The text of a squad status 0..8 (any other "Uncertain"), through the message formatter; nothing is
// written (and an error reported) into a buffer under 30 bytes.
void get_squad_status_description(int status, char* text, int size);

// What the target search's first tests read of a candidate, copied from his staff, player, club and nation
// records (`SHORTLIST_MANAGER::note_candidate_facts`).
struct CANDIDATE_FACTS {
    static constexpr std::uint16_t known = 1;               // a staff record of the table
    static constexpr std::uint16_t manages = 2;             // a club's or a national side's manager
    static constexpr std::uint16_t capped = 4;              // international caps
    static constexpr std::uint16_t national_side = 8;       // in a national side
    static constexpr std::uint16_t player = 16;             // a player record
    static constexpr std::uint16_t home_famous = 32;        // home reputation 3,250 or more
    static constexpr std::uint16_t club_famous = 64;        // his club's reputation 3,250 or more
    static constexpr std::uint16_t home_nation = 128;       // his nation is a record (`home_region`)
    static constexpr std::uint16_t in_club = 256;           // his club is a record (`club_nation`)
    static constexpr std::uint16_t club_nation_known = 512; // his club's nation is a record (`club_region`)
    // What the tests after the scouting reach read before anything may draw:
    static constexpr std::uint16_t plays = 1024;            // a player by job, with a player record, not Saudi
    static constexpr std::uint16_t retiring = 2048;         // a retirement status
    static constexpr std::uint16_t settled = 4096;          // joined his club under 200 days ago, content and unlisted
    static constexpr std::uint16_t non_player = 8192;       // a non-player record
    static constexpr std::uint16_t fixed_term = 16384;      // his main contract is for a fixed term (`wages_left`)
    static constexpr std::uint16_t move_arranged = 32768;   // the market's mark of an arranged move
    std::int32_t nation = 0;
    std::int32_t club_nation = 0;
    std::int16_t world_reputation = 0;
    std::int16_t age = 0;
    std::int8_t home_region = 0;
    std::int8_t club_region = 0;
    std::uint16_t flags = 0;
    std::int32_t club = -1;       // his club
    std::int32_t main_club = -1;  // the club of his main contract
    double wages_left = 0;        // a fixed-term main contract's wages still to pay
    friend bool operator==(const CANDIDATE_FACTS&, const CANDIDATE_FACTS&) = default;
};

// What the sampled walk's sighting tests read of a candidate (and the tests before them), copied from his staff,
// player, club and nation records for a morning's renewals (`SHORTLIST_MANAGER::update_club`): the first facts'
// fields, with their flags for a manager, caps, a national side, a player or non-player record, a famous home or
// club and the nations and club that are records.
struct SIGHTING_FACTS {
    std::int32_t nation = 0;
    std::int32_t club_nation = 0;
    std::int16_t world_reputation = 0;
    std::int16_t age = 0;
    std::int8_t home_region = 0;
    std::int8_t club_region = 0;
    std::uint16_t flags = 0;  // CANDIDATE_FACTS's bits
    friend bool operator==(const SIGHTING_FACTS&, const SIGHTING_FACTS&) = default;
};
static_assert(sizeof(SIGHTING_FACTS) == 16);

// The shares of a place's standard below which a place's need lets the regulated fee count, by the contract's
// remaining length (the regulated fee's terms).
inline constexpr std::array<double, 4> regulation_shares = {0.5, 0.65, 0.8, 0.9};

// What a count of interested clubs asks of a plan's places before it looks at them one by one: by position code,
// the largest budget among the open player places (no loan, no offer) that are not held by their target and are
// due, and whether any of them has a need below each of the regulation shares of its standard. Made for one day
// (the plan's places hold which); the places' writers make it stale.
struct OPEN_PLACES_SUMMARY {
    static constexpr std::size_t most_codes = player_places;
    static constexpr std::uint8_t too_many = 0xFF;
    std::uint8_t codes = 0;   // the position codes it holds, too_many when it cannot tell
    std::array<std::uint16_t, most_codes> code{};
    std::array<std::uint8_t, most_codes> regulated{};  // bit k: some place's need is below regulation_shares[k]
    std::array<std::int32_t, most_codes> budget{};
    friend bool operator==(const OPEN_PLACES_SUMMARY&, const OPEN_PLACES_SUMMARY&) = default;
};

// A plan's places: read by anyone, written only through SHORTLIST_MANAGER::edit_places and the members that
// use it, so that the summary of open places stays true.
class PLAN_PLACES {
public:
    using const_iterator = std::vector<SHORTLIST_ENTRY>::const_iterator;
    std::size_t size() const { return places_.size(); }
    bool empty() const { return places_.empty(); }
    const SHORTLIST_ENTRY& operator[](std::size_t i) const { return places_[i]; }
    const_iterator begin() const { return places_.begin(); }
    const_iterator end() const { return places_.end(); }

private:
    friend class SHORTLIST_MANAGER;
    std::vector<SHORTLIST_ENTRY> places_;  // 40, or none
    // The day the club's summary of open places holds for (SHORTLIST_MANAGER::summary_day), -1 stale. The summary
    // itself is kept beside the plans, out of the way of the walks over them.
    std::int32_t summary_day_ = -1;
};

struct CLUB_PLAN {
    PLAN_PLACES places;
    std::uint8_t state = 0;
    std::int16_t reputation = 0;
    std::uint8_t formation = 0;
    std::uint8_t days_since_assessment = 0;
};

class SHORTLIST_MANAGER {
public:
    // A new game's: an empty plan for every club and a freshly built candidate index.
    SHORTLIST_MANAGER();
    // Loading: nothing built; describe() fills it.
    struct EMPTY {};
    explicit SHORTLIST_MANAGER(EMPTY) {}

    // The shortlist block of transfer.dat, in the layout of the stream's version.
    void describe(STATE_STREAM& s);
    // A loaded block older than the non-playing category needs its index rebuilt.
    bool needs_rebuild() const { return needs_rebuild_; }

    bool fits_category(std::int32_t person, int category) const;
    void rebuild_candidate_index(int unused = 0);
    void refresh_candidate_index();

    // The candidates' first facts, copied for a run of searches that changes none of them (the pre-game pass's
    // plans): while they are held, a search turns most candidates away from them alone, without reading his
    // records. Dropped at the end of that run, as the records move on.
    void note_candidate_facts();
    void drop_candidate_facts();
    const std::vector<CANDIDATE_FACTS>& candidate_facts() const { return candidate_facts_; }
    // His facts worked out from his records as they stand now (what note_candidate_facts copies).
    CANDIDATE_FACTS current_candidate_facts(std::int32_t person) const;
    // While the facts are held: his facts brought up to date after a write to his records, with what was worked
    // out from them (the copies beside the orders, his ceilings and his runs' reach).
    void renote_candidate(std::int32_t person);

    // The mornings' renewals walk the whole market within the budget (`whole` non-zero) or a sample of it (the
    // default). Walked whole, they hold the candidate facts from the day's first renewal to the end of the
    // morning's step (`end_renewals`), kept true where the step writes to a candidate's records between clubs.
    void walk_renewals_whole(bool whole) { whole_renewals_ = whole; }
    void end_renewals();
    // The sampled renewals' copy of what their sighting tests read (and the tests before them), for today: made
    // at a morning's first renewal, his brought up to date after a write to his records (`renote_sighting`: the
    // renewals do it for whom an assessment may have written), dropped at the end of the morning's step. While it
    // is held a sampled search passes by, unread, whom it puts out of sight.
    void note_sighting_facts();
    void renote_sighting(std::int32_t person);
    void drop_sighting_facts();
    const std::vector<SIGHTING_FACTS>& sighting_facts() const { return sighting_; }
    // His copy worked out from his records as they stand now (what note_sighting_facts copies).
    SIGHTING_FACTS current_sighting_facts(std::int32_t person) const;

    bool is_shortlisted(std::int32_t person, std::int32_t club) const;
    void get_club_shortlist(std::int32_t club, std::vector<SHORTLIST_PAIR>& list) const;
    // The clubs whose shortlists hold him, in id order.
    void get_person_clubs(std::int32_t person, std::vector<std::int32_t>& clubs) const;
    int add_to_index(std::int32_t person, std::int32_t club);
    void remove_from_index(std::int32_t person, std::int32_t club);

    const std::vector<SHORTLIST_PAIR>& by_person() const { return by_person_; }
    const std::vector<SHORTLIST_PAIR>& by_club() const { return by_club_; }
    const std::vector<SHORTLIST_CANDIDATE>& price_order(int category) const { return price_order_[static_cast<std::size_t>(category)]; }
    const std::vector<SHORTLIST_CANDIDATE>& loan_order(int category) const { return loan_order_[static_cast<std::size_t>(category)]; }
    std::int32_t category_capacity() const { return category_capacity_; }
    std::vector<CLUB_PLAN>& plans() { return plans_; }
    const std::vector<CLUB_PLAN>& plans() const { return plans_; }

    // How much the person wants to play for (work at) the club: 0 never, about 2.75 would consider, 3.15
    // wants, 3.5 sure to want; at his own club, how much he wants to stay. `reasons`, when given, gets the
    // reason bits the refusal texts read. A player: `loan` non-zero rates a loan, `squad_status` (1..7) is
    // the status the club would give him. A non-playing job: the job code offered.
    // `buying`, when given, holds what the club's standing reads of the club alone (buying_club_terms).
    double rate_player_for_club(const STAFF& person, const CLUB& club, int with_wage_check, int loan, int squad_status,
                                std::int32_t* reasons, const BUYING_CLUB_TERMS* buying = nullptr) const;
    double rate_staff_for_club(const STAFF& person, const CLUB& club, int with_wage_check, int job,
                               std::int32_t* reasons, const BUYING_CLUB_TERMS* buying = nullptr) const;

    // Squad assessment. The plan's reputation, the formation template's places, and the assessment of one
    // club (`daily` from the daily update, `full` the full set-up of places, statuses and happiness).
    void set_plan_reputation(std::int32_t club);
    void set_plan_template(CLUB_PLAN& plan) const;
    void assess_squad(CLUB_PLAN& plan, std::int32_t club, int daily, int full);
    // The pre-game pass: every club assessed, the players' starting wages and values settled, the first
    // shortlists made. The morning's renewal of one computer club's plan.
    void create_initial_shortlists();
    void update_club(std::int32_t club);
    // Shortlists. The club's money shared among its most urgent open places, and a target sought for each;
    // the best candidate the club can afford, may approach and who would come (null `excluded`: nobody left
    // out); a person's price for the place as the club sees him, with his rating for it. `sampled` non-zero (the
    // morning renewal): each category is looked at only in part, a stretch that starts where the club and the day
    // say and ends after its share of `sample_rated` candidates were rated or of `sample_walked` walked, so that a
    // renewal costs less than the whole walk and successive renewals see different parts of the market. The
    // stretch is wide enough for a renewal to find the candidate who clears the place's bar, his club's stance and
    // his own wish to come: with 60 walked and 6 rated a top-division club found a target for one open place in
    // eighteen and signed about one player in three seasons.
    void plan_purchases(std::int32_t club, int sampled = 0);
    void find_target_for_slot(SHORTLIST_ENTRY& place, std::int32_t club, std::int32_t excluded, int sampled = 0);
    // A target found for a bought player's place may reach the press as a rumour of the club's interest.
    void report_target_rumour(std::int32_t person, const CLUB& club, const SHORTLIST_ENTRY& place) const;
    static constexpr int sample_rated = 48;
    static constexpr int sample_walked = 480;
    // What rate_candidate reads of the buying club for every candidate, asked once by a search: its manager, and
    // whether a human manages it at work or away.
    struct CANDIDATE_BUYER {
        STAFF* manager = nullptr;
        bool human_any = false;
    };
    std::int32_t rate_candidate(std::int32_t club, std::int32_t person, const SHORTLIST_ENTRY& place, std::int32_t* rating,
                                std::int32_t reference, int flag, const CANDIDATE_BUYER* buyer = nullptr);

    // Squad status. The first place of the club's plan whose target (or, with `match_holder`, holder) is the
    // person, among the player places (`staff` 0) or the staff places; null when none.
    const SHORTLIST_ENTRY* find_entry(std::int32_t club, std::int32_t person, int staff, int match_holder) const;
    // The same place for writing.
    SHORTLIST_ENTRY* edit_entry(std::int32_t club, std::int32_t person, int staff, int match_holder);
    // The plan's places for writing: whatever is written, the plan's summary of open places is made again
    // before its next use.
    static std::vector<SHORTLIST_ENTRY>& edit_places(CLUB_PLAN& plan);
    std::vector<SHORTLIST_ENTRY>& edit_places(std::int32_t club) { return edit_places(plans_[static_cast<std::size_t>(club)]); }
    // Whether the status suits him (prospects and young players are under 24); 0 without player data.
    int is_squad_status_allowed(std::int32_t person, int status) const;
    // The status the club gives him (from its plan, his contract, or estimated for a human manager's club);
    // 7 for no club. `kind`, when given, gets the place's kind or his club job.
    int get_squad_status(std::int32_t person, std::int32_t club, std::uint8_t* kind) const;
    int estimate_squad_status(std::int32_t person, std::int32_t club) const;
    // Whether the computer club would take the person offered to it for the price: an open player place of
    // its live plan fits his positions, no target there is good enough at its price, he is worth the place's
    // standard at this price and he would come (rating 2.75). With `commit` he becomes that place's target.
    int would_take_player(std::int32_t person, std::int32_t club, std::int32_t price, int commit);
    // A player offered around: computer clubs look at him until five have him on their shortlists (`any_player`
    // zero: only a player of reputation above 5,499 is offered). Whether the club now shortlists him (or already
    // did), for one of its open places within his (widened) positions.
    void count_interested_clubs(std::int32_t person, int any_player);
    bool consider_player_for_club(std::int32_t person, std::int32_t club, std::uint16_t positions);
    // The most the club pays for a player of the status, -1 for no limit.
    std::int32_t get_status_price_limit(std::int32_t club, int status) const;
    std::int32_t get_status_price_limit_for_person(std::int32_t club, std::int32_t person, int status) const;
    // A human manager takes the club over or goes on holiday: the plan is made again from the start.
    void rebuild_club_plan(std::int32_t club);

    // Interested clubs. The (person, club) pairs of the clubs that want him, human managers' short lists
    // first (mode 3 leaves them out, mode 2 leaves out the club at the screen); stale plans, budgets not above
    // his value and his own club are left out.
    void get_interested_clubs(std::int32_t person, std::vector<SHORTLIST_PAIR>* list, int ignore_staleness, int mode,
                              int humans_only) const;
    // Takes him off one club's plan (or, mode 4, every computer club's), with the follow-up of the mode:
    // 1 lost interest, 2 signed, 3 dropped, 4 gone for good, 5 arrived on loan. `filter` 0 player places, 1
    // staff places, else both. Low byte 1, 0 when there are no pair arrays.
    int remove_player(std::int32_t person, std::int32_t club, int mode, int filter);
    // Every computer club interested in him reassesses soon; with `drop_offers` their offers for him are forgotten.
    void reconsider_player(std::int32_t person, int drop_offers);
    void transfer_list_player(std::int32_t person, int with_news);
    bool unlist_player(std::int32_t person);
    void list_for_loan(std::int32_t person);
    bool unlist_for_loan(std::int32_t person);

    // Passes. The club's places with a target and an offer (of the kind, -1 any); a human manager's club
    // whose plan waits for a reassessment forgets bids that are no longer live.
    std::uint8_t count_open_bids(std::int32_t club, int kind);
    // Targets neither at the club nor contracted to it, and without an offer, are dropped.
    void drop_departed_targets(std::int32_t club);

    // Bidding. A computer club's morning: for each place of its live plan with a target and no open offer, a
    // draw weighted by the place's need (and the club's squad, the holder's injury, form and departure) decides
    // whether it bids today; the offer is built within the place's budget and stored. A target the club
    // cannot make an offer for leaves its plan. No player bids once the squad with its open bids reaches 50.
    void make_daily_bids(std::int32_t club);
    // The morning's loop over the clubs asks for the plans it comes to: the record of the club after next, and
    // the places of the next one (read by its check for open bids and its bids' first pass). Reads only.
    void ask_plans_ahead(std::int32_t next, std::int32_t after) const;
    // A loan place's bid: the club asks to borrow the person for as long as its nation's rules allow (only
    // the shortest spell when it would also buy him), through the market's loan offer. The offer's index,
    // or -1 when none is made (he is not wanted enough, the rules or his contract leave no spell).
    std::int32_t offer_loan_for_target(std::int32_t person, std::int32_t club);
    // An offer of the club for the person ended: the club may bid again.
    void clear_offer(std::int32_t club, std::int32_t person);
    // Someone bid for him: the other computer clubs that want him bid sooner. `offers`, when given, are his
    // live offers; their bidders are not marked.
    void alert_interested_clubs(std::int32_t person, std::int32_t club, const std::vector<std::int32_t>* offers);
    // The selling club's answer to an amount: 0 accept, 1 negotiable, 2 refuse.
    int get_seller_stance(std::int32_t seller, std::int32_t person, std::int64_t amount, std::int32_t buyer,
                          std::int64_t price, int loan) const;
    // Whether the regulated compensation takes the place of a negotiated fee (1) and what it is.
    int get_regulation_fee(const SHORTLIST_ENTRY* place, const STAFF_CONTRACT* contract, std::int32_t buyer,
                           std::int32_t* compensation) const;
    // The same terms for every place of one buyer: the compensation, and the share of a place's standard its
    // need must stay below for the regulated fee to count (2 whatever the need, 0 never).
    struct REGULATION_TERMS {
        std::int32_t fee = 0;
        double share = 0;
    };
    REGULATION_TERMS regulation_terms(const STAFF_CONTRACT* contract, std::int32_t buyer) const;
    static int regulated_at(const REGULATION_TERMS& terms, const SHORTLIST_ENTRY& place);
    // A person's valuation by a buyer's key (0 or 1), each kept with the shortlisting count it was worked out at
    // and worked out again (by `work`) at any other count.
    struct KEPT_VALUATION {
        std::array<std::int32_t, 2> figure{};
        std::array<std::int8_t, 2> count{-1, -1};
        template <class WORK>
        std::int32_t at(std::size_t key, std::int8_t count_now, WORK&& work)
        {
            if (count[key] != count_now) {
                figure[key] = work();
                count[key] = count_now;
            }
            return figure[key];
        }
    };
    // The regulated fee's terms for one contract and one buyer's nation (nation + 1, 0 none), the last asked kept
    // and worked out again (by `work`) for another contract or nation.
    struct KEPT_TERMS {
        const STAFF_CONTRACT* contract = nullptr;
        std::int32_t nation = -1;
        REGULATION_TERMS terms;
        template <class WORK>
        const REGULATION_TERMS& at(const STAFF_CONTRACT* of, std::int32_t nation_now, WORK&& work)
        {
            if (contract != of || nation != nation_now) {
                terms = work();
                contract = of;
                nation = nation_now;
            }
            return terms;
        }
    };
    // Whether the nation rules (work permits) let the buyer sign him at all.
    int can_sign_under_nation_rules(std::int32_t person, std::int32_t buyer) const;
    // Whether the nation rules answer (in `answer`) without asking the market for a work permit, whose
    // answer brings the person's record of caps up to date.
    static bool nation_rules_decide(const STAFF* staff, const CLUB* buyer, int* answer);

private:
    // What the looks of one count asked the market about the player offered around: whether he may be
    // approached (which settles his offers' flags) and whether he would get a work permit (which brings his
    // record of caps up to date). Once asked, the same question changes nothing more in that count.
    // The count also keeps, for the club it looks at, whether a place is open to him (-1 not yet known), and
    // by the buyer's nation the nation rules' answer (0 not yet known, 1 a work permit decides, 2 no, 3 yes).
    // It keeps too what its looks work out of him alike for many buyers while no club has taken him: the
    // regulated fee's terms by the buyer's nation (index nation + 1, 0 for a buyer without one), which are all
    // they read of the buyer, and his computer club's valuation for a buyer it weighs only by the key the
    // contracts give (CONTRACT_PRICE_CALLS::valuation_buyer_key). A club that takes him changes his count of
    // shortlists, which the valuation reads: `forget` drops both.
    struct MARKET_ASKED {
        bool approach = false;
        bool permit = false;
        int place_open = -1;
        std::vector<std::uint8_t> rules_by_nation;
        std::vector<REGULATION_TERMS> terms_by_nation;
        std::vector<std::uint8_t> terms_known;
        std::array<std::int32_t, 2> valuation{};
        std::array<bool, 2> valuation_known{};
        void forget()
        {
            for (std::uint8_t& known : terms_known) known = 0;
            valuation_known = {};
        }
    };
    // The regulated fee's terms for the buyer, kept by its nation in `asked` when given.
    REGULATION_TERMS regulation_terms(const STAFF_CONTRACT* contract, const CLUB& buyer, MARKET_ASKED* asked) const;
    // His asking figure at the buyer (asking_figure), a computer club's valuation kept in `asked` by its key.
    static std::int32_t his_asking_figure(const STAFF& person, const CLUB& buyer, MARKET_ASKED* asked);
    // Through the pre-game pass, by person, his club's valuation of him for a buyer it weighs only by the key the
    // contracts give (CONTRACT_PRICE_CALLS::valuation_buyer_key): of what the pass writes, his shortlisting count
    // is all the valuation reads. Empty outside the pass.
    std::vector<KEPT_VALUATION> pass_valuations_;
    // Through the pre-game pass, by person, the regulated fee's terms last worked out for his contract with his
    // club: the terms read of the buyer only its nation, and the pass walks the clubs nation by nation.
    std::vector<KEPT_TERMS> pass_terms_;
    // get_regulation_fee with the terms taken from `pass_terms_`.
    int pass_regulation_fee(const SHORTLIST_ENTRY& place, const STAFF_CONTRACT* contract, const CLUB& buyer, std::int32_t& fee);
    // The asking figure of the club that holds his main contract, a computer seller's valuation taken from
    // `pass_valuations_` where it is kept there.
    std::int32_t pass_seller_figure(const STAFF& person, const CLUB& buyer);
    // The nation rules' answer for the buyer without asking the market (0 no, 1 yes), -1 when a work permit
    // decides; kept by nation in `asked` when given.
    static int nation_rules_answer(const STAFF* staff, const CLUB& buyer, MARKET_ASKED* asked);
    bool consider_player_for_club(std::int32_t person, std::int32_t club, std::uint16_t positions, MARKET_ASKED* asked);
    // The plan's summary of open places for the day, made from its places when stale or of another day.
    static std::int32_t summary_day(DATE day);
    static OPEN_PLACES_SUMMARY make_open_places_summary(const CLUB_PLAN& plan, DATE today);
    const OPEN_PLACES_SUMMARY& open_places_summary(std::int32_t club, DATE today);

    std::vector<SHORTLIST_PAIR> by_person_;
    std::vector<SHORTLIST_PAIR> by_club_;
    std::array<std::vector<SHORTLIST_CANDIDATE>, shortlist_categories> price_order_;
    std::array<std::vector<SHORTLIST_CANDIDATE>, shortlist_categories> loan_order_;
    std::int32_t category_capacity_ = 0;
    std::vector<CANDIDATE_FACTS> candidate_facts_;  // by person
    // For those some club may see only through the sighting draw (live in the category's sighting index, not
    // capped): the reputations that draw reads (at a player place his player record's, at the staff places his
    // non-player record's) and his player record's home reputation, which a manager's scope reads; `told` false
    // where not held.
    struct SEEN_REPUTATIONS {
        std::int16_t home = 0;
        std::int16_t current = 0;
        std::int16_t world = 0;
        std::int16_t player_home = 0;
        bool told = false;
        friend bool operator==(const SEEN_REPUTATIONS&, const SEEN_REPUTATIONS&) = default;
    };
    // What a walk's verdict reads at a place of a price order, in one cache line: the person's id, his facts, and
    // the reputations the sighting draw reads, which the category's sighting index fills in when it is built.
    struct alignas(64) PLACE_FACTS {
        std::int32_t person = -1;
        CANDIDATE_FACTS facts;
        SEEN_REPUTATIONS seen;
    };
    static_assert(sizeof(PLACE_FACTS) == 64);
    // The same facts in the order of each price order, for its walks.
    std::array<std::vector<PLACE_FACTS>, shortlist_categories> price_facts_;
    // While the facts are held: for a position code, ceilings of a player place's position rating at any
    // computer club, by the candidate's place in the category's price order: for a first-team or rotation place,
    // a backup's and any other (INT32_MIN not yet worked out; INT32_MAX where none is known). The walk adds the
    // rating's own lifts but the shortlisting count's: `counted_` marks by person those whose count may not be 0.
    using RATING_CEILINGS = std::array<std::int32_t, 3>;
    // Over each run of `reach_block` places of a price order, what a walk needs to pass the whole run by unlooked
    // at, over its candidates whom the facts do not turn away at every club: by option group, the largest ceiling
    // of those under 27 and of the others (INT32_MIN none, INT32_MAX one not known), the largest world reputation
    // and whether one is capped or in a national side. Worked out, with the ceilings of all of them, when a walk
    // first reaches the run (`ready`).
    static constexpr std::size_t reach_block = 16;
    struct BLOCK_REACH {
        std::array<std::array<std::int32_t, 2>, 3> top{};
        std::int16_t world = 0;
        bool permit = false;
        bool ready = false;
    };
    struct ANYWHERE_CEILINGS {
        std::uint16_t position = 0;
        std::vector<RATING_CEILINGS> ceiling;
        std::vector<BLOCK_REACH> blocks;
    };
    std::array<std::vector<ANYWHERE_CEILINGS>, shortlist_categories> anywhere_;
    std::vector<std::uint8_t> counted_;
    // While the facts are held: by person, whether his main contract is listed for loan (a loan place's walk takes
    // no one else whose loan key is 1 or more).
    std::vector<std::uint8_t> loan_listed_;
    // While the facts are held: by person, his second nationality (a young foreigner is out of a club's sight).
    std::vector<std::int32_t> second_nations_;
    // While the facts are held: by person, what his position ratings' ceilings read of his injury, season figures
    // and likes, kept from his first ceiling on; the likes lists that hold a link lie in `kept_likes_`.
    std::vector<RATING_CEILING_INPUTS> ceiling_inputs_;
    KEPT_LIKES kept_likes_;
    void note_loan_listings();
    // His loan listing and second nationality noted again, and his ceilings' reads forgotten.
    void renote_kept_reads(std::int32_t person);
    // The sampled renewals' copy of what the sighting tests read, by person, and the day it holds for.
    std::vector<SIGHTING_FACTS> sighting_;
    std::int32_t sighting_day_ = -1;
    std::vector<std::int32_t> renoted_people_;  // a renewal's: whom its club's two teams name
    // By price order: each person's place in it (-1 none) and, for the playing categories, by run of `reach_block`
    // places, whether the run holds anyone `counted_` marks; add_to_index keeps both marks together.
    std::array<std::vector<std::int32_t>, shortlist_categories> order_place_;
    std::array<std::vector<std::uint8_t>, shortlist_categories> counted_blocks_;
    void mark_counted(std::int32_t person);
    // While the facts are held: the ceilings of the staff rating for a job, by place in the non-playing
    // category's price order.
    std::vector<STAFF_JOB_CEILINGS> staff_ceilings_;
    JUDGE_SPREAD judge_spread_;  // over every non-player record
    // While the facts are held, a whole walk of a price order reaches only the candidates its facts may not turn
    // away at the walking club: by place in the order, those whom every club turns away left out, the rest sorted by
    // what brings them in sight (his nation or his club's, caps, a national side, a name known abroad by region).
    // A walk joins the groups that may hold someone the club sees and the ids its spread picks, in the order's own
    // order. Built when a whole walk first reaches the category.
    struct PLACE_LISTS {
        std::vector<std::int32_t> keys;     // ascending
        std::vector<std::uint32_t> starts;  // keys.size() + 1
        std::vector<std::uint32_t> places;  // ascending within a key
        std::span<const std::uint32_t> of(std::int32_t key) const;
    };
    struct SIGHT_INDEX {
        bool ready = false;
        std::vector<std::uint64_t> live;           // bits by place: not turned away at every club
        std::vector<std::uint64_t> always;         // live and capped, or not told by the index
        std::vector<std::uint64_t> national_side;  // live and in a national side
        std::vector<std::uint64_t> older;          // live and 24 or older, whom a prospect's place turns away
        // By the world reputation a foreigner needs to be known (1,750 at a young player's place, else 2,750): live
        // and known abroad, of them those without a home nation, and by home region and by club region.
        std::array<std::vector<std::uint64_t>, 2> known;
        std::array<std::vector<std::uint64_t>, 2> homeless;
        std::array<PLACE_LISTS, 2> home_region;
        std::array<PLACE_LISTS, 2> club_region;
        PLACE_LISTS nation;  // live, by his nation and by his club's
        // The reputations its sighting draw reads are held by place beside the facts (`PLACE_FACTS::seen`).
        // The staff category's live places of those whose main contract is for a fixed term, with its wages still
        // to pay, most first: a staff place turns away those whose wages do not fit its budget and the club.
        std::vector<std::pair<double, std::uint32_t>> fixed_term_wages;
    };
    static SEEN_REPUTATIONS seen_reputations(std::int32_t person, bool staff);
    // While the facts are held, by person: the reputations the sighting draw reads at a player place [0] and at the
    // staff places [1], copied when the facts are noted; each sighting index takes its own from them.
    std::array<std::vector<SEEN_REPUTATIONS>, 2> seen_by_person_;
    void note_seen_reputations();
    // While the facts are held: his reputations by person and beside the sighting indexes made since, brought up
    // to date.
    void renote_seen_reputations(std::int32_t person);
    std::array<SIGHT_INDEX, shortlist_categories> sight_index_;
    const SIGHT_INDEX& sight_index(int category);
    ANYWHERE_CEILINGS& anywhere_ceilings(int category, std::uint16_t position);
    const BLOCK_REACH& block_reach(int category, ANYWHERE_CEILINGS& ceilings, std::size_t block);
    RATING_CEILINGS anywhere_ceiling(std::int32_t person, const CANDIDATE_FACTS& facts, std::uint16_t position);
    std::vector<CLUB_PLAN> plans_;
    std::vector<OPEN_PLACES_SUMMARY> open_summaries_;  // by club, each as its plan's places date it
    bool whole_renewals_ = false;
    // Whether the facts held are the morning renewals' own, and for which day.
    bool renewal_facts_ = false;
    std::int32_t renewal_facts_day_ = 0;
    bool needs_rebuild_ = false;
    // Whether every price order stands sorted by its key (a rebuild leaves them in id order until the refresh).
    bool prices_sorted_ = false;
};
