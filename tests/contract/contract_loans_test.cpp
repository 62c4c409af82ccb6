// Loans in the contract table (signing one, ending one, the evening a loan ends) and the evening's releases:
// who the contract manager hands to the market's release list, or lets go at once.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "code/contract/contract_manager.h"
#include "code/database/jobs.h"
#include "code/database/names/names_seam.h"
#include "code/services/discipline.h"
#include "code/services/finance.h"
#include "code/services/managers.h"
#include "code/services/people.h"
#include "code/services/player_stories.h"
#include "code/services/scouting.h"
#include "code/services/tactics.h"
#include "code/services/transfers.h"
#include "tests/contract/contract_world.h"

namespace contract_test {
namespace {

// What the loans tell the other subsystems, in order.
struct CALLS : STATS_ARCHIVE_CALLS, LOAN_BAN_CALLS, TACTICS_SERVICES, SHORTLIST_SERVICES, FINANCE_SERVICES {
    mutable std::vector<std::string> log;
    bool shortlisted = false;
    void archive_player_stats(const STAFF& p, bool loan, std::int32_t club) const override
    {
        log.push_back("archive " + std::to_string(p.id) + (loan ? " loan " : " back ") + std::to_string(club));
    }
    void restore_suspended_bans(const STAFF& p) const override { log.push_back("bans " + std::to_string(p.id)); }
    void remove_player(const CLUB& c, const STAFF& p) const override
    {
        log.push_back("sheets " + std::to_string(c.id) + " " + std::to_string(p.id));
    }
    bool find_entry(const CLUB&, const STAFF&) const override { return shortlisted; }
    void remove_player(const STAFF& p, const CLUB& c, int reason, int kind) const override
    {
        log.push_back("shortlist " + std::to_string(c.id) + " " + std::to_string(p.id) + " " + std::to_string(reason) +
                      std::to_string(kind));
    }
    void calculate_budgets(const CLUB& c) const override { log.push_back("budgets " + std::to_string(c.id)); }
};

// The market's side of the evening: live offers and the releases asked for.
struct MARKET : TRANSFER_CONTRACT_CALLS, TRANSFER_RELEASE_SERVICES {
    int offers = 0;
    std::int32_t fee = 0;  // the compensation fee of anybody
    mutable std::vector<std::string> log;
    int get_player_offers(std::int32_t, std::int32_t*, int, int) const override { return offers; }
    std::int32_t get_compensation_fee(const STAFF&, const CLUB*, int) const override { return fee; }
    void add_free_transfer_staff(const STAFF& p, int immediate, std::int32_t pay_off) const override
    {
        log.push_back("list " + std::to_string(p.id) + " " + std::to_string(immediate) + " " + std::to_string(pay_off));
    }
    void free_transfer_staff(const STAFF& p, const CLUB* c, int immediate, std::int32_t pay_off, int record_only) const override
    {
        log.push_back("release " + std::to_string(p.id) + " " + std::to_string(c ? std::int32_t{c->id} : -1) + " " +
                      std::to_string(immediate) + " " + std::to_string(pay_off) + " " + std::to_string(record_only));
    }
};

struct HUMANS : MANAGER_SERVICES {
    std::int32_t club = -1;
    bool is_human_managed_club(const CLUB& c, int, int, const STAFF*, int) const override { return c.id == club; }
};

class CONTRACT_LOANS : public CONTRACT_WORLD {
protected:
    CONTRACT_LOANS()
    {
        for (std::int32_t id : {1, 2, 3, 4}) {
            make_player(id, 5000);
            put_at_club(id, 0, 11);
            club(0).squad[id] = id;
        }
        m.initialise_all_staff_contracts();
    }
    ~CONTRACT_LOANS() override { reset_names_seam(); }
    // Club 2 becomes the B club of club 0, in a nation that keeps B clubs instead of reserve teams.
    void make_b_club()
    {
        names_seam().named_record = [](NAMED_RECORD record) {
            return record == NAMED_RECORD::spain ? std::int32_t{0} : -1;
        };
        names_seam().affiliated_pairs = [] {
            static const AFFILIATED_PAIR pairs[] = {{0, 2}};
            return std::span<const AFFILIATED_PAIR>(pairs);
        };
        club(0).has_affiliated_club = club(2).has_affiliated_club = 1;
    }
    STAFF_CONTRACT loan_to(std::int32_t id, std::int32_t club_id, const DATE& end)
    {
        STAFF_CONTRACT loan;
        EXPECT_EQ(loan.set_loan_contract(person(id), club(club_id), end, 50, 1, 0), 1);
        return loan;
    }
    CONTRACT_MANAGER m;
    CALLS calls;
    MARKET market;
    HUMANS humans;
    SCOPED_SERVICE<CONTRACT_MANAGER_SERVICES> s0{&m};
    SCOPED_SERVICE<STATS_ARCHIVE_CALLS> s1{&calls};
    SCOPED_SERVICE<LOAN_BAN_CALLS> s2{&calls};
    SCOPED_SERVICE<TACTICS_SERVICES> s3{&calls};
    SCOPED_SERVICE<SHORTLIST_SERVICES> s4{&calls};
    SCOPED_SERVICE<FINANCE_SERVICES> s5{&calls};
    SCOPED_SERVICE<TRANSFER_CONTRACT_CALLS> s6{&market};
    SCOPED_SERVICE<TRANSFER_RELEASE_SERVICES> s7{&market};
    SCOPED_SERVICE<MANAGER_SERVICES> s8{&humans};
};

TEST_F(CONTRACT_LOANS, a_loan_goes_over_his_old_loan_or_into_a_free_slot_or_a_new_one_and_he_plays_for_the_loan_club)
{
    const DATE end = today().add_days(90);
    const std::int32_t before = m.table_count();
    const std::int32_t freed = m.main_slot(4);
    m.free_staff_contract(freed);  // a free slot in the table
    ASSERT_EQ(+m.slot(freed)->person, -1);
    const DATE joined = person(1).club_joined;

    calls.log.clear();
    m.sign_loan_contract(loan_to(1, 1, end));
    EXPECT_EQ(m.loan_slot(1), freed);
    EXPECT_EQ(m.table_count(), before);
    EXPECT_EQ((std::vector<std::string>{"archive 1 loan 1", "sheets 0 1", "budgets 0", "budgets 1"}), calls.log);
    EXPECT_EQ(+person(1).club, 1);
    EXPECT_EQ(+person(1).club_job, 11);
    EXPECT_EQ(DATE(person(1).club_joined), joined);  // still the day he joined his parent club
    EXPECT_EQ(+m.get_contract(1)->club, 0);

    m.sign_loan_contract(loan_to(2, 1, end));  // no free slot left: appended
    EXPECT_EQ(m.loan_slot(2), before);
    EXPECT_EQ(m.table_count(), before + 1);

    // A second loan goes over the first.
    m.sign_loan_contract(loan_to(1, 2, end));
    EXPECT_EQ(m.loan_slot(1), freed);
    EXPECT_EQ(+m.get_loan_contract(1)->club, 2);
    EXPECT_EQ(m.table_count(), before + 1);

    // A loan alone is no contract with any club.
    EXPECT_EQ(m.get_contract_with_club(person(2), club(1)), m.get_loan_contract(2));
    m.remove_contract(person(2));
    EXPECT_EQ(m.get_contract_with_club(person(2), club(1)), nullptr);
    EXPECT_EQ(m.get_contract_with_club(person(2), club(0)), nullptr);

    // Without a main contract nothing happens but the report.
    STAFF_CONTRACT orphan = loan_to(3, 1, end);
    m.remove_contract(person(3));
    calls.log.clear();
    m.sign_loan_contract(orphan);
    EXPECT_EQ(m.loan_slot(3), -1);
    EXPECT_TRUE(calls.log.empty());
    EXPECT_EQ(reports.error_count(), 1u);
}

// A player already on loan and loaned again: to the same club the terms change and he stays in its squad once;
// to another club the first loan ends on the way; to his own club he only comes home.
// His contract with a club: his main contract with the club itself or with the parent of the B club asked about, a
// loan with the club beside a main contract, nothing for a parent asked about a B club's player or for an id outside
// the staff table.
TEST_F(CONTRACT_LOANS, his_contract_with_a_club_is_his_main_one_there_or_at_its_parent_or_his_loan_there)
{
    make_b_club();
    m.sign_loan_contract(loan_to(2, 1, today().add_days(30)));
    STAFF_CONTRACT* at_b = m.get_contract(3);
    ASSERT_NE(at_b, nullptr);
    at_b->club = 2;  // person 3 signed for the B club
    const STAFF_CONTRACT* const main1 = m.get_contract(1);
    const STAFF_CONTRACT* const main2 = m.get_contract(2);
    const STAFF_CONTRACT* const loan2 = m.get_loan_contract(2);
    ASSERT_NE(loan2, nullptr);
    STAFF outside = person(1);
    outside.id = static_cast<std::int32_t>(t.staff.records.size());
    STAFF nobody = person(1);
    nobody.id = -1;
    struct CASE {
        const char* name;
        const STAFF* who;
        std::int32_t club;
        const STAFF_CONTRACT* wanted;
    } cases[] = {
        {"his main contract's club", &person(1), 0, main1},
        {"the B club of his main contract's club", &person(1), 2, main1},
        {"a club he has no contract with", &person(1), 1, nullptr},
        {"his loan club", &person(2), 1, loan2},
        {"his main club while he is on loan", &person(2), 0, main2},
        {"the parent of his B club", &person(3), 0, nullptr},
        {"his B club", &person(3), 2, at_b},
        {"an id past the table", &outside, 0, nullptr},
        {"no id", &nobody, 0, nullptr},
    };
    for (const CASE& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(m.get_contract_with_club(*k.who, club(k.club)), k.wanted);
    }
    // A loan counts only beside a main contract.
    m.free_staff_contract(m.main_slot(2));
    EXPECT_EQ(m.get_contract_with_club(person(2), club(1)), nullptr);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(CONTRACT_LOANS, a_player_loaned_again_stands_once_in_one_squad)
{
    const auto count_in = [&](std::int32_t club_id) {
        int n = 0;
        for (int i = 0; i < 50; ++i) n += std::int32_t{club(club_id).squad[i]} == 1 ? 1 : 0;
        return n;
    };
    struct CASE {
        std::int32_t second;  // the club of the second loan
        std::int32_t plays_for;
        int in_first, in_second;
        bool on_loan;
        int reports;
    };
    const CASE cases[] = {
        {1, 1, 1, 1, true, 0},
        {2, 2, 0, 1, true, 0},
        {0, 0, 0, 1, false, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.second);
        m.sign_loan_contract(loan_to(1, 1, today().add_days(30)));
        ASSERT_EQ(count_in(1), 1);
        const DATE end = today().add_days(60);
        m.sign_loan_contract(loan_to(1, c.second, end));
        EXPECT_EQ(+person(1).club, c.plays_for);
        EXPECT_EQ(count_in(1), c.in_first);
        EXPECT_EQ(count_in(c.second), c.in_second);
        EXPECT_EQ(count_in(0), 1);  // his own club keeps him while he is away
        EXPECT_EQ(m.has_loan_contract(person(1)), c.on_loan);
        if (c.on_loan) {
            EXPECT_EQ(DATE(m.get_loan_contract(1)->end_date), end);
        }
        EXPECT_EQ(reports.error_count(), 0u);
        if (m.has_loan_contract(person(1))) m.end_loan_contract(person(1));
    }
    // A first loan to his own club is refused with a report.
    m.sign_loan_contract(loan_to(1, 0, today().add_days(30)));
    EXPECT_FALSE(m.has_loan_contract(person(1)));
    EXPECT_EQ(count_in(0), 1);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(CONTRACT_LOANS, the_main_contract_remembers_the_side_he_played_for_and_he_goes_back_to_it)
{
    struct CASE {
        const char* name;
        bool b_club;
        std::uint8_t team_flags;  // at the parent
        std::int32_t from;        // his club link when loaned
        bool remembered;
        std::int32_t back_to;
        std::uint8_t flags_back;
    } cases[] = {
        {"first team, reserves kept", false, 1, 0, false, 0, 1},
        {"reserves, reserves kept", false, 2, 0, true, 0, 2},
        {"at the B club", true, 1, 2, true, 2, 1},
        {"at the parent of a B club", true, 1, 0, false, 0, 1},
    };
    for (const CASE& k : cases) {
        SCOPED_TRACE(k.name);
        reset_names_seam();
        club(0).has_affiliated_club = club(2).has_affiliated_club = 0;
        club(2).squad[1] = -1;
        if (k.b_club) {
            make_b_club();
            if (k.from == 2) club(2).squad[1] = 1;
        }
        person(1).club = k.from;
        person(1).flag_bits = k.team_flags;
        person(1).european_squad_status = 16;
        m.sign_loan_contract(loan_to(1, 1, today().add_days(30)));
        EXPECT_EQ((m.get_contract(1)->type_flags & contract_reserve_registered) != 0, k.remembered);
        m.end_loan_contract(person(1));
        EXPECT_EQ(m.loan_slot(1), -1);
        EXPECT_EQ(+person(1).club, k.back_to);
        EXPECT_EQ(person(1).flag_bits & 3, k.flags_back);
        EXPECT_EQ(+person(1).european_squad_status, 4);
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(CONTRACT_LOANS, the_end_of_a_loan_closes_his_statistics_gives_his_bans_back_and_takes_him_off_the_loan_clubs_shortlist)
{
    m.sign_loan_contract(loan_to(1, 1, today().add_days(30)));
    person(1).european_squad_status = 2;
    calls.shortlisted = true;
    calls.log.clear();
    m.end_loan_contract(person(1));
    EXPECT_EQ((std::vector<std::string>{"archive 1 back 0", "bans 1", "sheets 1 1", "budgets 1", "budgets 0",
                                        "shortlist 1 1 40"}),
              calls.log);
    EXPECT_EQ(+person(1).european_squad_status, 2);  // only a loan registration lapses
    EXPECT_EQ(+club(1).squad[0], -1);                // out of the loan club's squad

    // Without a present club, or without a main contract, nothing changes but the report.
    calls.log.clear();
    m.sign_loan_contract(loan_to(2, 1, today().add_days(30)));
    person(2).club = -1;
    m.end_loan_contract(person(2));
    person(2).club = 1;
    m.remove_contract(person(2));
    calls.log.clear();
    m.end_loan_contract(person(2));
    EXPECT_TRUE(calls.log.empty());
    EXPECT_EQ(m.loan_slot(2) >= 0, true);
    EXPECT_EQ(reports.error_count(), 2u);
}

TEST_F(CONTRACT_LOANS, a_loan_that_ends_today_brings_him_back_in_the_evening_and_without_a_club_frees_its_slot)
{
    m.sign_loan_contract(loan_to(1, 1, today()));
    m.sign_loan_contract(loan_to(2, 1, today()));
    m.sign_loan_contract(loan_to(3, 1, today().add_days(1)));
    const std::int32_t orphan_slot = m.loan_slot(2);
    person(2).club = -1;
    m.process_time_of_day(today(), 2, 1);
    EXPECT_EQ(m.loan_slot(1), -1);
    EXPECT_EQ(+person(1).club, 0);
    EXPECT_EQ(m.loan_slot(2), -1);
    EXPECT_EQ(+m.slot(orphan_slot)->person, -1);  // the slot goes with the link
    EXPECT_EQ(m.loan_slot(3) >= 0, true);
    EXPECT_EQ(+person(3).club, 1);
}

// The evening's asking prices follow the club of each player's main contract, whatever club he plays for:
// a player on loan at a human club is priced as his computer club's, a player of the human club keeps his
// price; the pass keeps each club's answer for its next players (here the clubs alternate).
TEST_F(CONTRACT_LOANS, the_evening_prices_a_player_by_the_club_of_his_main_contract)
{
    ASSERT_EQ(today().day % 2, 1);  // the computer clubs' players are priced on odd days
    humans.club = 1;
    m.sign_loan_contract(loan_to(1, 1, today().add_days(60)));
    for (std::int32_t id : {2, 4}) {
        m.get_contract(id)->club = 1;
        person(id).club = 1;
    }
    for (std::int32_t id : {1, 2, 3, 4}) {
        person(id).value = 4321;
        m.get_contract(id)->listing_flags = 0;
    }
    m.process_time_of_day(today(), 2, 1);
    struct PRICED {
        std::int32_t id;
        bool priced;  // worked out anew, the price set automatically from now on
    };
    for (const PRICED row : {PRICED{1, true}, PRICED{2, false}, PRICED{3, true}, PRICED{4, false}}) {
        const std::int32_t value = person(row.id).value;
        const int automatic = m.get_contract(row.id)->listing_flags & contract_automatic_price;
        EXPECT_EQ(value != 4321, row.priced) << row.id;
        EXPECT_EQ(automatic != 0, row.priced) << row.id;
    }
}

// An active release clause of the main contract caps every evening price: the one a human's club set for its
// player as well as one worked out, and the compensation fee of a player without playing data; a clause that is
// only held (a non-promotion clause not triggered) caps nothing.
TEST_F(CONTRACT_LOANS, the_evening_caps_each_kind_of_price_by_an_active_release_clause)
{
    ASSERT_EQ(today().day % 2, 1);  // the computer clubs' players are priced on odd days
    humans.club = 1;
    market.fee = 90000;
    for (std::int32_t id : {2, 3}) {
        m.get_contract(id)->club = 1;
        person(id).club = 1;
    }
    person(4).player = -1;
    struct PRICE {
        std::int32_t id;
        const char* what;
        std::uint8_t listing;
        std::int32_t unclaused;  // his price without an active clause; 0 a worked-out one above the clause's fee
    };
    const PRICE rows[] = {{1, "a computer club's player", 0, 0},
                          {2, "a human's player at the price set for him", 0, 50000},
                          {3, "a human's player at the automatic price", contract_automatic_price, 0},
                          {4, "a player without playing data, at his fee", 0, 90000}};
    for (const bool active : {true, false}) {
        for (const PRICE& row : rows) {
            STAFF_CONTRACT& held = *m.get_contract(row.id);
            held.release_clauses[clause_minimum_fee] = active ? clause_held : 0;
            held.release_clauses[clause_non_promotion] = active ? 0 : clause_held;
            held.minimum_release_fee = 700;
            held.listing_flags = row.listing;
            person(row.id).value = 50000;
        }
        m.process_time_of_day(today(), 2, 1);
        for (const PRICE& row : rows) {
            const std::int32_t value = person(row.id).value;
            if (active) EXPECT_EQ(value, 700) << row.what;
            else if (row.unclaused != 0) EXPECT_EQ(value, row.unclaused) << row.what << ", no active clause";
            else EXPECT_GT(value, 700) << row.what << ", no active clause";
        }
    }
}

struct RELEASE_CASE {
    const char* name;
    int type;
    int days_since_end;       // of the main contract (negative: still running)
    int started_days_ago;
    std::uint32_t grievances; // 0x10 unsettles him
    std::uint8_t listing;     // 1 listed by his club, 8 at his own request
    int status;
    int job;
    int offers;
    bool human;
    bool on_loan;
    const char* market;       // what the market is asked, "" nothing
    bool leaving;             // his mind made up to leave
};

TEST_F(CONTRACT_LOANS, the_evening_lets_go_of_who_is_out_of_contract_and_wants_to_go_or_is_not_needed)
{
    const RELEASE_CASE cases[] = {
        // A month out of contract and unsettled: on the list, unless he has offers or is on loan.
        {"rolling, day 31", contract_rolling, 31, 400, 0x10, 0, 2, 11, 0, false, false, "", false},
        {"rolling, day 32", contract_rolling, 32, 400, 0x10, 0, 2, 11, 0, false, false, "list 1 1 -1", false},
        {"rolling, settled", contract_rolling, 60, 400, 0, 0, 2, 11, 0, false, false, "", false},
        {"rolling, an offer", contract_rolling, 60, 400, 0x10, 0, 2, 11, 1, false, false, "", false},
        {"rolling, on loan", contract_rolling, 60, 400, 0x10, 0, 2, 11, 0, false, true, "", false},
        // Running out today: unsettled (or asking to go) he leaves the same evening, unless an offer waits.
        {"ends today, unsettled", contract_fixed_term, 0, 400, 0x10, 0, 2, 11, 0, false, false, "release 1 0 0 -1 0", true},
        {"ends today, asked to go", contract_fixed_term, 0, 400, 0, 8, 2, 11, 0, false, false, "release 1 0 0 -1 0", true},
        {"ends today, an offer", contract_fixed_term, 0, 400, 0x10, 0, 2, 11, 1, false, false, "", true},
        {"ends today, new contract", contract_fixed_term, 0, 90, 0x10, 0, 2, 11, 0, false, false, "", false},
        // Not needed and listed by his computer club: on the list; a human club decides for itself.
        {"not needed, listed", contract_fixed_term, 0, 400, 0, 1, 7, 11, 0, false, false, "list 1 1 -1", false},
        {"undefined, listed", contract_fixed_term, 0, 400, 0, 1, 0, 11, 0, false, false, "list 1 1 -1", false},
        {"not needed, human club", contract_fixed_term, 0, 400, 0, 1, 7, 11, 0, true, false, "", false},
        {"backup, listed", contract_fixed_term, 0, 400, 0, 1, 4, 11, 0, false, false, "", false},
        // In his last six months an unsettled established player decides to leave at the end.
        {"100 days left, unsettled", contract_fixed_term, -100, 400, 0x10, 0, 2, 11, 0, false, false, "", true},
        {"100 days left, asked to go", contract_fixed_term, -100, 400, 0, 8, 2, 11, 0, false, false, "", true},
        {"100 days left, settled", contract_fixed_term, -100, 400, 0, 0, 2, 11, 0, false, false, "", false},
    };
    new_fifa_rules_flag = 1;  // the free-movement rules everywhere
    game_state().game_start_date = today().add_days(-1);  // past the game's first day
    for (const RELEASE_CASE& k : cases) {
        SCOPED_TRACE(k.name);
        STAFF_CONTRACT* c = m.get_contract(1);
        c->set_type(k.type);
        c->end_date = today().subtract_days(static_cast<std::int16_t>(k.days_since_end));
        c->start_date = today().subtract_days(static_cast<std::int16_t>(k.started_days_ago));
        c->grievances = static_cast<std::int32_t>(k.grievances);
        c->listing_flags = k.listing;
        c->leaving_agreed = 0;
        c->contentment = 0;
        c->set_squad_status(k.status);
        person(1).club_job = static_cast<std::int8_t>(k.job);
        person(1).personal_89[0] = 5;  // not loyal
        person(1).age = 25;
        market.offers = k.offers;
        humans.club = k.human ? 0 : -1;
        if (k.on_loan) m.sign_loan_contract(loan_to(1, 1, today().add_days(60)));
        market.log.clear();
        m.process_time_of_day(today(), 2, 1);
        EXPECT_EQ(market.log.empty() ? std::string() : market.log[0], std::string(k.market));
        EXPECT_LE(market.log.size(), 1u);
        EXPECT_EQ(c->leaving_agreed != 0, k.leaving);
        if (k.days_since_end >= 0) {
            EXPECT_EQ(c->get_type(), contract_rolling);
        }
        if (k.on_loan) m.end_loan_contract(person(1));
        person(1).club = 0;
    }
}

TEST_F(CONTRACT_LOANS, a_player_manager_out_of_contract_keeps_his_managers_job_and_leaves_the_squad)
{
    club(0).manager = 1;
    person(1).club_job = 12;
    STAFF_CONTRACT* c = m.get_contract(1);
    c->set_type(contract_rolling);
    c->end_date = today().subtract_days(40);
    c->leaving_agreed = 1;
    m.process_time_of_day(today(), 2, 1);
    EXPECT_TRUE(market.log.empty());
    EXPECT_EQ(+person(1).club_job, 5);
    EXPECT_EQ(+club(0).squad[1], -1);
    EXPECT_EQ(+club(0).manager, 1);
}

}  // namespace
}  // namespace contract_test

namespace contract_test {
namespace {

// The staff a human manager keeps in step when somebody leaves: his scouts' searches and his coaches.
struct STAFF_UPDATES : SCOUTING_SERVICES, TRAINING_SERVICES {
    mutable std::vector<std::string> log;
    void update_opposition_searches(const STAFF* human) const override
    {
        log.push_back("scouts " + std::to_string(human ? std::int32_t{human->id} : -1));
    }
    void update_coaching_staff(CLUB& c) const override { log.push_back("coaches " + std::to_string(c.id)); }
};

TEST_F(CONTRACT_LOANS, a_terminated_contract_frees_him_records_the_release_and_keeps_a_human_clubs_staff_in_step)
{
    STAFF_UPDATES updates;
    SCOPED_SERVICE<SCOUTING_SERVICES> scouting{&updates};
    SCOPED_SERVICE<TRAINING_SERVICES> training{&updates};
    club(0).manager = 20;
    // A scout of a human-managed club: his searches and the coaches are brought up to date.
    make_non_player(5, 1000);
    add_staff_to_club_job(&club(0), &person(5), 9, nullptr, 1, 0);
    STAFF_CONTRACT scout;
    scout.person = 5;
    scout.club = 0;
    scout.wage = 500;
    scout.start_date = today();
    scout.end_date = today().add_days(400);
    scout.set_type(contract_fixed_term);
    ASSERT_EQ(m.sign_staff_contract(scout, 9), 1);
    humans.club = 0;
    EXPECT_EQ(m.terminate_contract(person(5)), 1);
    EXPECT_EQ(m.get_contract(5), nullptr);
    EXPECT_EQ(+person(5).club, -1);
    EXPECT_EQ(market.log, (std::vector<std::string>{"release 5 0 0 0 1"}));
    EXPECT_EQ(updates.log, (std::vector<std::string>{"scouts 20", "coaches 0"}));

    // At a computer club nobody's staff is kept in step.
    humans.club = -1;
    market.log.clear();
    updates.log.clear();
    EXPECT_EQ(m.terminate_contract(person(2)), 1);
    EXPECT_EQ(m.get_contract(2), nullptr);
    EXPECT_EQ(market.log, (std::vector<std::string>{"release 2 0 0 0 1"}));
    EXPECT_TRUE(updates.log.empty());

    // Out on loan: the loan ends first (he comes back from club 1), so no loan is left without its contract.
    m.sign_loan_contract(loan_to(1, 1, today().add_days(30)));
    calls.log.clear();
    market.log.clear();
    EXPECT_EQ(m.terminate_contract(person(1)), 1);
    EXPECT_LT(m.loan_slot(1), 0);
    EXPECT_EQ(m.get_contract(1), nullptr);
    ASSERT_FALSE(calls.log.empty());
    EXPECT_EQ(calls.log.front(), "archive 1 back 0");
    EXPECT_EQ(market.log, (std::vector<std::string>{"release 1 0 0 0 1"}));

    // Without a contract there is nothing to end.
    market.log.clear();
    EXPECT_EQ(m.terminate_contract(person(1)), 0);
    EXPECT_TRUE(market.log.empty());
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(CONTRACT_LOANS, a_signing_at_a_human_club_keeps_its_scouts_and_coaches_in_step_a_computer_club_has_none)
{
    STAFF_UPDATES updates;
    SCOPED_SERVICE<SCOUTING_SERVICES> scouting{&updates};
    SCOPED_SERVICE<TRAINING_SERVICES> training{&updates};
    club(0).manager = 20;
    const auto coach_at = [&](std::int32_t id) {
        make_non_player(id, 1000);
        STAFF_CONTRACT c;
        c.person = id;
        c.club = 0;
        c.wage = 500;
        c.start_date = today();
        c.end_date = today().add_days(400);
        c.set_type(contract_fixed_term);
        return m.sign_staff_contract(c, 8);
    };
    ASSERT_EQ(coach_at(5), 1);
    EXPECT_TRUE(updates.log.empty());
    humans.club = 0;
    ASSERT_EQ(coach_at(6), 1);
    EXPECT_EQ(updates.log, (std::vector<std::string>{"scouts 20", "coaches 0"}));
}

}  // namespace
}  // namespace contract_test
