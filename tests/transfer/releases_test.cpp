// Releases: the pay-off, a person listed twice, the board's objection, loanees, the count per club, and the
// offers of a released player.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "code/database/names/names_seam.h"
#include "code/services/competitions.h"
#include "code/services/discipline.h"
#include "code/services/manager_tenure.h"
#include "code/services/transfers.h"
#include "tests/transfer/transfer_world.h"

namespace transfer_test {
namespace {

// The contract manager ends a contract by forgetting it.
struct TENURE : MANAGER_TENURE_CALLS {
    explicit TENURE(CONTRACTS& held) : held(held) {}
    CONTRACTS& held;
    void remove_contract(const STAFF& person) const override { held.main.erase(std::int32_t{person.id}); }
};

struct BOARD : DEAL_VERDICT_CALLS {
    int objection = 0;
    mutable int reported = 0;
    mutable int noted = 0;
    int check_release_objection(const STAFF&, const CLUB&) const override { return objection; }
    void report_release_objection(const STAFF&, const CLUB&, int) const override { ++reported; }
    void note_release(const STAFF&, const CLUB&) const override { ++noted; }
};

class RELEASE_TEST : public TRANSFER_TEST {
protected:
    // The releases of the next part of the day.
    void release() { manager->release_free_transfer_staff(); }

    TENURE tenure{contracts};
    BOARD board;
    SCOPED_SERVICE<MANAGER_TENURE_CALLS> s6{&tenure};
    SCOPED_SERVICE<DEAL_VERDICT_CALLS> s7{&board};
};

struct PAY_OFF_CASE {
    const char* name;
    int type;
    int days_left;
    std::int32_t wage;
    std::int32_t pay_off;  // as given
    std::int64_t expected;
};

TEST_F(RELEASE_TEST, a_release_pays_off_what_is_left_of_a_fixed_term_contract_and_never_less_than_nothing)
{
    const PAY_OFF_CASE cases[] = {
        {"70 days at 7,000", contract_fixed_term, 70, 7000, -1, 70000},
        {"a contract that has run out", contract_fixed_term, -10, 7000, -1, 0},
        {"a rolling contract", contract_rolling, 70, 7000, -1, 0},
        {"a pay-off given", contract_rolling, 70, 7000, 12345, 12345},
        {"a negative pay-off given", contract_fixed_term, 70, 7000, -20, 0},
    };
    int p = 0;
    for (const PAY_OFF_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t person = player(p++);
        STAFF_CONTRACT& contract = contracts.main[person];
        contract.set_type(c.type);
        contract.wage = c.wage;
        contract.end_date = game_state().today.add_days(static_cast<std::int16_t>(c.days_left));
        const std::int32_t club = contract.club;
        budgets.wages.clear();
        manager->add_free_transfer_staff(person, 1, c.pay_off);
        release();
        std::int64_t paid = 0;
        for (const auto& [payer, amount] : budgets.wages) {
            EXPECT_EQ(payer, club);
            paid += amount;
        }
        EXPECT_EQ(paid, c.expected);
        EXPECT_EQ(contracts.main.count(person), 0u);
        EXPECT_EQ(+database_tables().staff[person].value, 0);
        EXPECT_EQ(+database_tables().staff[person].club, no_link);
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(RELEASE_TEST, a_person_listed_twice_is_released_once_and_recorded_once)
{
    const std::int32_t person = player(3);
    const std::int32_t club = contracts.main[person].club;
    manager->add_free_transfer_staff(person, 1, -1);
    manager->add_free_transfer_staff(person, 0, -1);
    EXPECT_TRUE(manager->is_free_transfer_staff(person));
    EXPECT_EQ(manager->count_free_transfer_staff(&database_tables().clubs[club]), 2);
    release();
    EXPECT_FALSE(manager->is_free_transfer_staff(person));
    ASSERT_EQ(manager->past_transfers().size(), 1u);
    const PAST_TRANSFER record = manager->past_transfers()[0];
    EXPECT_EQ(+record.person, person);
    EXPECT_EQ(+record.from_club, club);
    EXPECT_EQ(+record.to_club, -1);
    EXPECT_EQ(+record.fee, 0);
    EXPECT_EQ(+record.kind, past_transfer_released);
    EXPECT_EQ(budgets.wages.size(), 1u);

    // A player on loan is neither listed (reported) nor released.
    const std::int32_t loanee = player(5);
    contracts.loanees.insert(loanee);
    manager->add_free_transfer_staff(loanee, 1, -1);
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_FALSE(manager->is_free_transfer_staff(loanee));
    manager->free_transfer_staff(loanee, contracts.main[loanee].club, 1, -1, 0);
    EXPECT_EQ(manager->past_transfers().size(), 1u);

    // Recording only: a past transfer of kind 5 and nothing else.
    const std::int32_t other = player(4);
    manager->free_transfer_staff(other, contracts.main[other].club, 0, -1, 1);
    EXPECT_EQ(+manager->past_transfers().back().kind, past_transfer_staff_move);
    EXPECT_EQ(contracts.main.count(other), 1u);
}

TEST_F(RELEASE_TEST, a_human_clubs_board_can_stop_a_release_which_is_then_dropped)
{
    const std::int32_t person = player(6);
    const std::int32_t club = contracts.main[person].club;
    humans.clubs.insert(club);
    board.objection = 512;
    manager->add_free_transfer_staff(person, 0, -1);
    release();
    EXPECT_EQ(+board.reported, 1);
    EXPECT_EQ(contracts.main.count(person), 1u);
    EXPECT_TRUE(manager->past_transfers().empty());
    EXPECT_FALSE(manager->is_free_transfer_staff(person));

    // Without an objection the board notes it; an immediate release never asks.
    board.objection = 0;
    manager->add_free_transfer_staff(person, 0, -1);
    release();
    EXPECT_EQ(+board.noted, 1);
    EXPECT_EQ(contracts.main.count(person), 0u);
    board.objection = 2048;
    const std::int32_t other = player(6 + 24);
    manager->add_free_transfer_staff(other, 1, -1);
    release();
    EXPECT_EQ(+board.reported, 1);
    EXPECT_EQ(contracts.main.count(other), 0u);
}

TEST_F(RELEASE_TEST, a_released_players_offers_are_cancelled_his_money_terms_end_and_his_permit_is_given_up)
{
    const std::int32_t person = player(7);
    const TRANSFER_OFFER offer = bid(person, 2);
    manager->add_first_team_appearance_money(APPEARANCE_MONEY{person, 50000, 10, 3});
    manager->staff_info()[static_cast<std::size_t>(person)].flags |= staff_first_team_money;
    manager->add_work_permit(person, 0, game_state().today.year, 1);
    manager->add_free_transfer_staff(person, 1, -1);
    release();
    // Without a club he holds no permit any more.
    EXPECT_EQ(manager->get_work_permit(person), nullptr);
    EXPECT_EQ(manager->get_staff_info(person).flags & staff_work_permit, 0);
    const TRANSFER_OFFER* cancelled = manager->get_offer_slot(offer.index);
    ASSERT_NE(cancelled, nullptr);
    EXPECT_EQ(+cancelled->state, 16);
    EXPECT_TRUE(std::find(contract_offers.removed.begin(), contract_offers.removed.end(), std::make_pair(person, std::int32_t{2})) !=
                contract_offers.removed.end());
    EXPECT_TRUE(manager->first_team_appearance_money().empty());
    EXPECT_EQ(manager->get_staff_info(person).flags & staff_first_team_money, 0);
}

// The contracts sign the loan (he is then on loan and at the loan club); the bans and the squad numbers
// record what they are asked.
struct LOANS : CONTRACT_LOAN_CALLS, LOAN_BAN_CALLS, SQUAD_NUMBER_SERVICES {
    explicit LOANS(CONTRACTS& held) : held(held) {}
    CONTRACTS& held;
    mutable std::vector<STAFF_CONTRACT> signed_loans;
    mutable std::vector<std::string> log;
    bool numbered = false;
    void sign_loan_contract(const STAFF_CONTRACT& loan) const override
    {
        signed_loans.push_back(loan);
        held.loanees.insert(std::int32_t{loan.person});
        database_tables().staff[loan.person].club = loan.club;
    }
    void switch_team_if_reserve(const CLUB& club, const STAFF& person) const override
    {
        log.push_back("first team " + std::to_string(club.id) + " " + std::to_string(person.id));
    }
    void suspend_bans_on_transfer(const STAFF& person, const CLUB* club) const override
    {
        log.push_back("bans " + std::to_string(person.id) + " " + std::to_string(club ? std::int32_t{club->id} : -1));
    }
    bool uses_squad_numbers(const CLUB&) const override { return numbered; }
    void assign_squad_numbers(const CLUB& club) const override { log.push_back("numbers " + std::to_string(club.id)); }
};

class SETUP_LOAN_TEST : public TRANSFER_TEST {
protected:
    ~SETUP_LOAN_TEST() override { reset_names_seam(); }
    LOANS loans{contracts};
    SCOPED_SERVICE<CONTRACT_LOAN_CALLS> s6{&loans};
    SCOPED_SERVICE<LOAN_BAN_CALLS> s7{&loans};
    SCOPED_SERVICE<SQUAD_NUMBER_SERVICES> s8{&loans};
};

TEST_F(SETUP_LOAN_TEST, a_set_up_loan_is_ignored_unless_it_runs_today_for_a_contracted_player_not_yet_on_loan)
{
    DATABASE_TABLES& t = database_tables();
    const DATE today = game_state().today;
    struct CASE {
        const char* name;
        int start;  // days from today
        int end;
        bool on_loan;
        bool contracted;
        bool full_club;
        bool set_up;
    } cases[] = {
        {"running", -30, 60, false, true, false, true},
        {"starting today, ending today", 0, 0, false, true, false, true},
        {"starting tomorrow", 1, 60, false, true, false, false},
        {"ended yesterday", -60, -1, false, true, false, false},
        {"already on loan", -30, 60, true, true, false, false},
        {"no main contract", -30, 60, false, false, false, false},
        {"a club of 50 players", -30, 60, false, true, true, false},
    };
    int p = 0;
    for (const CASE& k : cases) {
        SCOPED_TRACE(k.name);
        const std::int32_t person = player(p++);
        CLUB& loan_club = t.clubs[20];
        for (int i = 0; i < 50; ++i) loan_club.squad[i] = k.full_club ? i : no_link;
        if (k.on_loan) contracts.loanees.insert(person);
        if (!k.contracted) contracts.main.erase(person);
        loans.signed_loans.clear();
        manager->setup_loan(person, 20, today.add_days(static_cast<std::int16_t>(k.start)),
                            today.add_days(static_cast<std::int16_t>(k.end)));
        ASSERT_EQ(loans.signed_loans.size(), k.set_up ? 1u : 0u);
        if (!k.set_up) continue;
        const STAFF_CONTRACT& loan = loans.signed_loans[0];
        EXPECT_EQ(+loan.club, 20);
        EXPECT_EQ(loan.get_type(), contract_loan);
        EXPECT_EQ(+loan.wage, 0);
        EXPECT_EQ(+loan.release_clauses[0], 1);  // may play cup matches
        EXPECT_EQ(+loan.release_clauses[1], 1);  // and against his parent club
        EXPECT_EQ(DATE(loan.start_date), today.add_days(static_cast<std::int16_t>(k.start)));
        EXPECT_EQ(DATE(loan.end_date), today.add_days(static_cast<std::int16_t>(k.end)));
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(SETUP_LOAN_TEST, a_set_up_loan_moves_his_bans_registration_numbers_and_contract_end_and_gets_him_a_permit)
{
    DATABASE_TABLES& t = database_tables();
    const DATE today = game_state().today;
    t.nations[0].region = 14;  // club 1's nation asks for permits
    const std::int32_t argentine = player(16);
    STAFF& person = t.staff[argentine];
    person.european_squad_status = 2;
    person.flag_bits = 2;
    person.contract_end = today.add_days(30);
    contracts.main[argentine].end_date = today.add_days(30);
    loans.numbered = true;
    const DATE end = today.add_days(90);
    manager->setup_loan(argentine, 1, today.subtract_days(400), end);
    ASSERT_EQ(loans.signed_loans.size(), 1u);
    EXPECT_EQ((std::vector<std::string>{"bans " + std::to_string(argentine) + " 1", "numbers 1"}), loans.log);
    EXPECT_EQ(person.flag_bits & 3, 1);
    EXPECT_EQ(+person.european_squad_status, 16);
    EXPECT_EQ(DATE(person.contract_end), end);
    EXPECT_EQ(DATE(contracts.main[argentine].end_date), end);
    const WORK_PERMIT* permit = manager->get_work_permit(argentine);
    ASSERT_NE(permit, nullptr);
    EXPECT_EQ(+permit->nation, 0);
    EXPECT_EQ(+permit->year, today.year - 1);  // the year the loan started

    // A contract that runs beyond the loan keeps its end.
    const std::int32_t other = player(1);
    const DATE later = contracts.main[other].end_date;
    t.staff[other].contract_end = later;
    manager->setup_loan(other, 2, today, end);
    EXPECT_EQ(DATE(contracts.main[other].end_date), later);
}

TEST_F(SETUP_LOAN_TEST, a_loan_to_a_b_club_goes_to_its_parent_and_into_the_parents_first_team)
{
    DATABASE_TABLES& t = database_tables();
    names_seam().named_record = [](NAMED_RECORD record) { return record == NAMED_RECORD::spain ? std::int32_t{0} : -1; };
    names_seam().affiliated_pairs = [] {
        static const AFFILIATED_PAIR pairs[] = {{1, 2}};
        return std::span<const AFFILIATED_PAIR>(pairs);
    };
    t.clubs[1].has_affiliated_club = t.clubs[2].has_affiliated_club = 1;
    const std::int32_t person = player(5);
    manager->setup_loan(person, 2, game_state().today, game_state().today.add_days(30));
    ASSERT_EQ(loans.signed_loans.size(), 1u);
    EXPECT_EQ(+loans.signed_loans[0].club, 1);
    EXPECT_EQ(loans.log.back(), "first team 1 " + std::to_string(person));
}

}  // namespace
}  // namespace transfer_test
