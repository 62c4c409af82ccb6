// An agreed deal carried to its end: the players' answers to their contracts, the clubs' confirmations, the
// move itself with its money and records, loans against a full squad, and agreed moves on their date.
#include <algorithm>

#include "base/random.h"
#include "code/database/jobs.h"
#include "code/database/names/names_seam.h"
#include "code/database/national_sides.h"
#include "code/services/competitions.h"
#include "code/services/manager_jobs.h"
#include "code/services/matches.h"
#include "code/services/media.h"
#include "code/services/people.h"
#include "code/transfer/transfer_provider.h"
#include "tests/transfer/transfer_world.h"

namespace {

using namespace transfer_test;

// The contract offers of the test world, with the contracts they sign: a signed contract becomes the person's
// main contract.
struct SIGNING_OFFERS : CONTRACT_OFFERS {
    explicit SIGNING_OFFERS(CONTRACTS& held) : held(held) {}
    CONTRACTS& held;
    mutable std::vector<STAFF_CONTRACT> signed_contracts;
    // The terms of the club's contract offer the move finds (none while its club is -1).
    STAFF_CONTRACT agreed;
    bool find_contract_offer(std::int32_t person, std::int32_t club, STAFF_CONTRACT* terms, int* job) const override
    {
        if (person != agreed.person || club != agreed.club) return false;
        if (terms) *terms = agreed;
        if (job) *job = 11;
        return true;
    }
    int sign_staff_contract(const STAFF_CONTRACT& terms, int) const override
    {
        signed_contracts.push_back(terms);
        held.main[terms.person] = terms;
        return 1;
    }
};

class DEAL_TEST : public TRANSFER_TEST {
protected:
    // Club 1 has agreed a fee with club 2 for its player.
    static constexpr int sold = 2;
    std::int32_t agreed_deal(std::int32_t fee)
    {
        const std::int32_t slot = bid(player(sold), 1, fee).index;
        manager->get_offer_slot(slot)->state = 8;
        return slot;
    }
    STAFF_CONTRACT contract_at(std::int32_t club)
    {
        STAFF_CONTRACT terms;
        terms.person = player(sold);
        terms.club = club;
        terms.wage = 2000;
        terms.set_type(contract_fixed_term);
        terms.end_date = DATE::DATE_from_dmy(30, 5, 2005);
        return terms;
    }
    // After a completed move: back at his old club with his contract there, the offer gone.
    void go_back(std::int32_t slot)
    {
        DATABASE_TABLES& t = database_tables();
        if (CLUB* at = t.clubs.get(t.staff[player(sold)].club)) remove_staff_from_club_job(at, &t.staff[player(sold)], nullptr, 1, 0);
        add_staff_to_club_job(&t.clubs[sold], &t.staff[player(sold)], 11, nullptr, 1, 0);
        contracts.main[player(sold)].club = sold;
        manager->remove_offer(slot);
    }
    // The market's next parts of the day.
    void run_parts(int parts)
    {
        for (int i = 0; i < parts; ++i) {
            manager->process_time_of_day(game_state().today, game_state().time_of_day);
            if (++game_state().time_of_day == 3) {
                game_state().time_of_day = 0;
                game_state().today = game_state().today.add_days(1);
            }
        }
    }
    SIGNING_OFFERS signing{contracts};
    SCOPED_SERVICE<CONTRACT_OFFER_CALLS> s7{&signing};
};

TEST_F(DEAL_TEST, a_deal_whose_player_agrees_is_confirmed_and_moves_him_with_the_fee)
{
    const std::int32_t slot = agreed_deal(1500000);
    manager->accept_personal_terms(player(sold), slot, contract_at(1), 11);
    // No permit needed and both clubs run by the computer: both confirm, the move is made at the next part.
    EXPECT_EQ(manager->get_offer_slot(slot)->state, 14);
    EXPECT_EQ(manager->get_offer_slot(slot)->player_terms, 2);
    run_parts(2);
    const TRANSFER_OFFER& offer = *manager->get_offer_slot(slot);
    EXPECT_EQ(offer.state, 20);
    EXPECT_EQ(DATE(offer.decision_date), game_state().today.add_days(10));
    const STAFF& person = database_tables().staff[player(sold)];
    EXPECT_EQ(+person.club, 1);
    EXPECT_EQ(+person.club_job, 11);
    ASSERT_EQ(signing.signed_contracts.size(), 1u);
    EXPECT_EQ(+signing.signed_contracts[0].club, 1);
    EXPECT_EQ(signing.signed_contracts[0].listing_flags, contract_automatic_price);
    ASSERT_FALSE(manager->past_transfers().empty());
    const PAST_TRANSFER& moved = manager->past_transfers().back();
    EXPECT_EQ(+moved.person, player(sold));
    EXPECT_EQ(+moved.to_club, 1);
    EXPECT_EQ(+moved.from_club, sold);
    EXPECT_EQ(+moved.fee, 1500000);
    // The fee leaves the buyer and reaches the seller.
    EXPECT_EQ(std::count(budgets.fees_paid.begin(), budgets.fees_paid.end(), std::pair<std::int32_t, std::int64_t>{1, 1500000}), 1);
    EXPECT_EQ(std::count(budgets.income.begin(), budgets.income.end(), std::pair<std::int32_t, std::int64_t>{sold, 1500000}), 1);
    EXPECT_FALSE(manager->get_staff_info(player(sold)).flags & staff_involved);
    EXPECT_EQ(reports.error_count(), 0u);
}

// A human side waits in state 11 to 13 for its manager to confirm from the news; for a manager who cannot answer
// (on holiday) the news decision confirms it as a computer club would, once, and the move is made.
TEST_F(DEAL_TEST, an_absent_human_side_confirms_an_agreed_deal_from_its_news_and_the_move_is_made)
{
    struct CASE {
        const char* name;
        std::int32_t human;
        int waiting;  // the state the deal waits in for him
    };
    const TRANSFER_RESPONSE_PROVIDER responses;
    for (const CASE& c : {CASE{"human seller", sold, 13}, CASE{"human buyer", 1, 12}}) {
        SCOPED_TRACE(c.name);
        humans.clubs = {c.human};
        const std::int32_t slot = agreed_deal(1500000);
        manager->accept_personal_terms(player(sold), slot, contract_at(1), 11);
        ASSERT_EQ(manager->get_offer_slot(slot)->state, c.waiting);
        const std::int32_t other = c.human == 1 ? sold : 1;
        EXPECT_FALSE(responses.can_confirm_deal(slot, other));
        EXPECT_FALSE(responses.can_confirm_deal(slot, 7));
        ASSERT_TRUE(responses.can_confirm_deal(slot, c.human));
        responses.confirm_deal(slot, c.human);
        EXPECT_EQ(manager->get_offer_slot(slot)->state, 14);
        // A second answer changes nothing.
        EXPECT_FALSE(responses.can_confirm_deal(slot, c.human));
        responses.confirm_deal(slot, c.human);
        EXPECT_EQ(manager->get_offer_slot(slot)->state, 14);
        run_parts(2);
        EXPECT_EQ(manager->get_offer_slot(slot)->state, 20);
        EXPECT_EQ(+database_tables().staff[player(sold)].club, 1);
        go_back(slot);
    }
    EXPECT_FALSE(responses.can_confirm_deal(-1, 1));
    EXPECT_EQ(reports.error_count(), 0u);
}

// The press hears of each completed move, and whether the player left his old club content.
struct HEARD_MOVES : PRESS_TRANSFER_CALLS {
    mutable std::vector<std::pair<std::int32_t, int>> moves;  // the player, the content flag
    void react_to_completed_transfer(const STAFF& player, const CLUB&, const CLUB*, int content) const override
    {
        moves.emplace_back(std::int32_t{player.id}, content);
    }
};

TEST_F(DEAL_TEST, the_press_hears_he_left_content_when_happy_with_his_playing_time_and_not_left_out_five_times)
{
    HEARD_MOVES press;
    SCOPED_SERVICE<PRESS_TRANSFER_CALLS> heard{&press};
    struct CASE {
        int seller;  // the player of that club moves to club 1
        int happiness, contentment, missed_run;
        int content;
    } cases[] = {
        {2, 1, -100, 4, 1},
        {3, 0, 100, 0, 0},
        {4, 50, 100, 5, 0},
    };
    for (const CASE& c : cases) {
        STAFF_CONTRACT& k = contracts.main[player(c.seller)];
        k.playing_time_satisfaction = static_cast<std::int8_t>(c.happiness);
        k.contentment = static_cast<std::int8_t>(c.contentment);
        k.missed_match_run = static_cast<std::uint8_t>(c.missed_run);
        const std::int32_t slot = bid(player(c.seller), 1, 100000).index;
        manager->move_person(player(c.seller), 1, slot);
        ASSERT_FALSE(press.moves.empty()) << c.seller;
        EXPECT_EQ(press.moves.back(), std::make_pair(player(c.seller), c.content)) << c.seller;
    }
    EXPECT_EQ(press.moves.size(), 3u);
}

TEST_F(DEAL_TEST, a_player_who_turns_down_terms_ends_a_computer_bid_but_a_human_buyer_may_try_three_rounds)
{
    std::int32_t slot = agreed_deal(500000);
    manager->refuse_personal_terms(player(sold), slot, nullptr);
    EXPECT_EQ(manager->get_offer_slot(slot)->state, 15);
    EXPECT_EQ(manager->get_offer_slot(slot)->round, 3);
    manager->remove_offer(slot);

    humans.clubs = {1};
    slot = agreed_deal(500000);
    for (const int round : {1, 2, 3}) {
        SCOPED_TRACE(round);
        manager->get_offer_slot(slot)->state = 8;
        manager->refuse_personal_terms(player(sold), slot, nullptr);
        EXPECT_EQ(manager->get_offer_slot(slot)->state, 15);
        EXPECT_EQ(manager->get_offer_slot(slot)->round, round);
        EXPECT_EQ(manager->get_offer_slot(slot)->is_closed(), round == 3);
    }
    // Refusing because he took another club's offer closes it at once, human buyer or not.
    manager->remove_offer(slot);
    slot = agreed_deal(500000);
    const STAFF_CONTRACT elsewhere = contract_at(3);
    manager->refuse_personal_terms(player(sold), slot, &elsewhere);
    EXPECT_EQ(manager->get_offer_slot(slot)->round, 3);
}


// A player without a club is offered a contract only; nobody sells him, so once he agrees the deal needs only the
// buyer's confirmation. It used to wait for a seller's confirmation that never came, so no free agent moved.
TEST_F(DEAL_TEST, a_free_agent_who_agrees_terms_joins_the_club_without_a_seller)
{
    for (const bool human_buyer : {false, true}) {
        SCOPED_TRACE(human_buyer ? "human buyer" : "computer buyer");
        const std::int32_t free_agent = player(human_buyer ? 5 : 7);
        contracts.main.erase(free_agent);
        database_tables().staff[free_agent].club = -1;
        humans.clubs.clear();
        if (human_buyer) humans.clubs.insert(1);
        TRANSFER_OFFER signing_offer;
        signing_offer.init_transfer_offer(&database_tables().staff[free_agent], &database_tables().clubs[1], 0);
        signing_offer.contract_only = 1;
        manager->add_transfer_offer(signing_offer, nullptr);
        const std::int32_t slot = signing_offer.index;
        ASSERT_GE(slot, 0);
        EXPECT_EQ(manager->get_offer_slot(slot)->state, 7);
        STAFF_CONTRACT terms = contract_at(1);
        terms.person = free_agent;
        manager->accept_personal_terms(free_agent, slot, terms, 11);
        // The selling side has confirmed; a human buyer confirms from his news.
        EXPECT_EQ(manager->get_offer_slot(slot)->state, human_buyer ? 12 : 14);
        if (human_buyer) manager->confirm_completion(slot, 1);
        EXPECT_EQ(manager->get_offer_slot(slot)->state, 14);
        run_parts(2);
        EXPECT_EQ(manager->get_offer_slot(slot)->state, 20);
        EXPECT_EQ(+database_tables().staff[free_agent].club, 1);
        ASSERT_FALSE(manager->past_transfers().empty());
        const PAST_TRANSFER& moved = manager->past_transfers().back();
        EXPECT_EQ(+moved.person, free_agent);
        EXPECT_EQ(+moved.to_club, 1);
        EXPECT_EQ(+moved.from_club, -1);
        EXPECT_EQ(+moved.fee, 0);
        manager->remove_offer(slot);
    }
    EXPECT_EQ(reports.error_count(), 0u);
}
// The squad a signing joins: the first team, except at a human-run club with a reserve side and no B club when he
// signs with no squad status or one below Backup.
struct SQUAD_FLAG_CASE {
    bool human_buyer;
    int squad_status, flags;
};

TEST_F(DEAL_TEST, a_signing_joins_the_first_team_or_a_human_clubs_reserves_by_his_squad_status)
{
    ASSERT_TRUE(club_has_reserve_team(&database_tables().clubs[1]));
    const SQUAD_FLAG_CASE cases[] = {{false, 0, 1}, {false, 6, 1}, {true, 0, 2}, {true, 1, 1},
                                     {true, 4, 1}, {true, 5, 2}, {true, 8, 2}};
    int k = 10;
    for (const SQUAD_FLAG_CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.human_buyer << " " << c.squad_status);
        const std::int32_t joining = player(k++);
        contracts.main.erase(joining);
        database_tables().staff[joining].club = -1;
        database_tables().staff[joining].flag_bits = 0;
        humans.clubs.clear();
        if (c.human_buyer) humans.clubs.insert(1);
        TRANSFER_OFFER offer;
        offer.init_transfer_offer(&database_tables().staff[joining], &database_tables().clubs[1], 0);
        offer.contract_only = 1;
        manager->add_transfer_offer(offer, nullptr);
        ASSERT_GE(+offer.index, 0);
        STAFF_CONTRACT terms = contract_at(1);
        terms.person = joining;
        terms.set_squad_status(c.squad_status);
        signing.agreed = terms;
        manager->accept_personal_terms(joining, offer.index, terms, 11);
        if (c.human_buyer) manager->confirm_completion(offer.index, 1);
        run_parts(2);
        ASSERT_EQ(+database_tables().staff[joining].club, 1);
        EXPECT_EQ(database_tables().staff[joining].flag_bits & 3, c.flags);
        manager->remove_offer(offer.index);
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

// The job market as a move sees it: the tenures ended (club, departure type) and the vacancies opened (club, the
// manager left out of the search); the seller's league played or not.
struct RECORDING_JOBS : MANAGER_JOB_CALLS {
    bool exists() const override { return true; }
    void end_manager_tenure(const CLUB& club, int departure, int, int) const override
    {
        ended.emplace_back(std::int32_t{club.id}, departure);
    }
    void add_job_vacancy(const CLUB& club, const STAFF* previous_manager) const override
    {
        opened.emplace_back(std::int32_t{club.id}, previous_manager ? std::int32_t{previous_manager->id} : -1);
    }
    mutable std::vector<std::pair<std::int32_t, int>> ended;
    mutable std::vector<std::pair<std::int32_t, std::int32_t>> opened;
};
struct LEAGUES : COMPETITION_SERVICES {
    bool played = true;
    bool comp_exists(std::int32_t) const override { return played; }
};

// A club's player-manager sold to another club leaves his manager's job with his tenure ended, and a club of a
// played league opens its vacancy at once, without him among the candidates. It used to stand with neither
// manager nor vacancy until the month's repair, and on a month's last day broke the job market's rule.
struct MANAGER_MOVE_CASE {
    const char* what;
    int p;  // the player sold, from club p
    int job;
    bool played;
    bool vacancy;
};

TEST_F(DEAL_TEST, a_player_manager_sold_leaves_a_vacancy_at_his_club_of_a_played_league)
{
    RECORDING_JOBS jobs;
    LEAGUES leagues;
    SCOPED_SERVICE<MANAGER_JOB_CALLS> s8{&jobs};
    SCOPED_SERVICE<COMPETITION_SERVICES> s9{&leagues};
    DATABASE_TABLES& t = database_tables();
    const MANAGER_MOVE_CASE cases[] = {{"player-manager, league played", 2, job_player_manager, true, true},
                                       {"player-manager, league not played", 3, job_player_manager, false, false},
                                       {"player", 4, job_player, true, false}};
    for (const MANAGER_MOVE_CASE& c : cases) {
        SCOPED_TRACE(c.what);
        jobs.ended.clear();
        jobs.opened.clear();
        leagues.played = c.played;
        const std::int32_t moving = player(c.p);
        ASSERT_EQ(+t.staff[moving].club, c.p);
        t.staff[moving].club_job = static_cast<std::int8_t>(c.job);
        if (c.job == job_player_manager) t.clubs[c.p].manager = moving;
        const std::int32_t slot = bid(moving, 1, 400000).index;
        manager->get_offer_slot(slot)->state = 8;
        STAFF_CONTRACT terms = contract_at(1);
        terms.person = moving;
        manager->accept_personal_terms(moving, slot, terms, 11);
        run_parts(2);
        ASSERT_EQ(+t.staff[moving].club, 1);
        EXPECT_EQ(+t.staff[moving].club_job, job_player);
        const bool managed = c.job == job_player_manager;
        EXPECT_EQ(jobs.ended, (managed ? std::vector<std::pair<std::int32_t, int>>{{c.p, 4}}
                                       : std::vector<std::pair<std::int32_t, int>>{}));
        EXPECT_EQ(jobs.opened, (c.vacancy ? std::vector<std::pair<std::int32_t, std::int32_t>>{{c.p, moving}}
                                          : std::vector<std::pair<std::int32_t, std::int32_t>>{}));
        manager->remove_offer(slot);
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(DEAL_TEST, turning_down_a_bigger_club_outright_raises_his_standing_but_choosing_another_does_not)
{
    DATABASE_TABLES& t = database_tables();
    t.clubs[1].reputation = 8000;
    t.clubs[sold].reputation = 6000;
    PLAYER& record = t.players[t.staff[player(sold)].player];
    record.current_reputation = 4000;
    manager->refuse_personal_terms(player(sold), agreed_deal(500000), nullptr);
    EXPECT_EQ(+record.current_reputation, 4000 + 150);  // 2,000 x 0.075

    const STAFF_CONTRACT elsewhere = contract_at(3);
    manager->refuse_personal_terms(player(sold), agreed_deal(500000), &elsewhere);
    EXPECT_EQ(+record.current_reputation, 4150);
}

struct LOAN_CASE {
    int squad;          // players at the borrowing club before the loan
    std::uint8_t state;  // 20 completed, 16 refused
};

TEST_F(DEAL_TEST, a_loan_is_refused_by_a_full_squad_of_50_and_goes_through_at_49)
{
    DATABASE_TABLES& t = database_tables();
    for (const LOAN_CASE c : {LOAN_CASE{49, 20}, LOAN_CASE{50, 16}}) {
        SCOPED_TRACE(c.squad);
        CLUB& borrower = t.clubs[1];
        for (int i = 0; i < 50; ++i) borrower.squad[i] = i < c.squad ? player(1) : no_link;
        ASSERT_EQ(count_club_squad_players(&borrower, 0, 0), c.squad);
        TRANSFER_OFFER loan;
        loan.init_loan_offer(&t.staff[player(sold)], &borrower);
        manager->add_transfer_offer(loan, nullptr);
        manager->get_offer_slot(loan.index)->state = 8;
        manager->accept_personal_terms(player(sold), loan.index, contract_at(1), 11);
        EXPECT_EQ(manager->get_offer_slot(loan.index)->state, c.state);
        EXPECT_EQ(DATE(manager->get_offer_slot(loan.index)->decision_date), game_state().today.add_days(5));
        manager->remove_offer(loan.index);
    }
    const PAST_TRANSFER& loaned = manager->past_transfers().back();
    EXPECT_EQ(loaned.kind, past_transfer_loan);
    EXPECT_EQ(+loaned.to_club, 1);
}

// A parent and its B club share the 50 places: the buyer makes room by releasing a player only when the two
// together have no place left for the signing, each side counted once.
TEST_F(DEAL_TEST, a_parent_releases_a_player_to_make_room_only_when_it_and_its_b_club_fill_50_places)
{
    DATABASE_TABLES& t = database_tables();
    struct SEAM_RESET {
        ~SEAM_RESET() { reset_names_seam(); }
    } seam_reset;
    names_seam().named_record = [](NAMED_RECORD record) {
        return record == NAMED_RECORD::spain ? std::int32_t{0} : -1;
    };
    names_seam().affiliated_pairs = [] {
        static const AFFILIATED_PAIR pairs[] = {{1, 3}};
        return std::span<const AFFILIATED_PAIR>(pairs);
    };
    t.clubs[1].has_affiliated_club = t.clubs[3].has_affiliated_club = 1;
    // Player 25 of club 1 is the one it would let go: the last in its places, content at 0 and worth little.
    const std::int32_t spare = player(25);
    t.staff[spare].value = 5000;
    struct CASE {
        int parent, b_club;
        bool released;
    };
    for (const CASE c : {CASE{25, 20, false}, CASE{30, 20, true}}) {
        SCOPED_TRACE(c.parent);
        for (int i = 0; i < 50; ++i) {
            t.clubs[1].squad[i] = i + 1 < c.parent ? player(1) : i + 1 == c.parent ? spare : no_link;
            t.clubs[3].squad[i] = i < c.b_club ? player(3) : no_link;
        }
        ASSERT_EQ(count_club_squad_players(&t.clubs[1], 0, 0), c.parent + c.b_club);
        const std::int32_t slot = agreed_deal(1500000);
        manager->accept_personal_terms(player(sold), slot, contract_at(1), 11);
        EXPECT_EQ(manager->get_offer_slot(slot)->state, 14);
        const auto& moves = manager->past_transfers();
        const auto released = std::count_if(moves.begin(), moves.end(), [&](const PAST_TRANSFER& moved) {
            return moved.person == spare && moved.kind == past_transfer_released;
        });
        EXPECT_EQ(released, c.released ? 1 : 0);
        manager->remove_offer(slot);
    }
}

TEST_F(DEAL_TEST, two_agreed_moves_due_on_one_day_both_complete_and_leave_the_list)
{
    const std::int32_t first = agreed_deal(300000);
    const std::int32_t second = bid(player(5), 3, 400000).index;
    const DATE today = game_state().today;
    manager->add_future_transfer(*manager->get_offer_slot(second), today);
    manager->add_future_transfer(*manager->get_offer_slot(first), today.add_days(-1));
    manager->add_future_transfer(*manager->get_offer_slot(bid(player(7), 4, 100000).index), today.add_days(3));
    manager->process_future_transfers();
    EXPECT_EQ(manager->get_offer_slot(first)->state, 20);
    EXPECT_EQ(manager->get_offer_slot(second)->state, 20);
    const DATABASE_TABLES& t = database_tables();
    EXPECT_EQ(+t.staff[player(sold)].club, 1);
    EXPECT_EQ(+t.staff[player(5)].club, 3);
    ASSERT_EQ(manager->future_transfers().size(), 1u);  // the later one waits
    EXPECT_EQ(DATE(manager->future_transfers()[0].date), today.add_days(3));
    // In date order: the one due yesterday moved first.
    const auto& past = manager->past_transfers();
    ASSERT_GE(past.size(), 2u);
    EXPECT_EQ(+past[past.size() - 2].person, player(sold));
    EXPECT_EQ(+past.back().person, player(5));
    EXPECT_FALSE(manager->get_staff_info(player(5)).flags & staff_move_arranged);
}

struct FLOOR_CASE {
    std::int32_t fee;
    std::int16_t floor;  // his current reputation after the move, from 0
    std::int16_t world;  // his world reputation: the floor - 8,000 + the club's 5,000 x 0.6, not below 0
};

TEST_F(DEAL_TEST, the_fee_sets_a_floor_under_the_new_signing_standing)
{
    DATABASE_TABLES& t = database_tables();
    // A plain 6,000,000 gives 5,500; 1,000,000 gives a base of -2,000, so the club term (5,000 / 2 - 1,000) rules.
    for (const FLOOR_CASE c : {FLOOR_CASE{6000000, 5500, 500}, FLOOR_CASE{1000000, 1500, 0}}) {
        SCOPED_TRACE(c.fee);
        t.clubs[1].reputation = 5000;
        PLAYER& record = t.players[t.staff[player(sold)].player];
        record.current_reputation = 0;
        record.home_reputation = 0;
        record.world_reputation = 0;
        const std::int32_t slot = agreed_deal(c.fee);
        manager->get_offer_slot(slot)->player_terms = 2;
        manager->complete_transfer(slot);
        EXPECT_EQ(+record.current_reputation, c.floor);
        EXPECT_EQ(+record.world_reputation, c.world);
        go_back(slot);
    }
}

// Every rating at a position the same.
struct PLACE_RATING : MATCH_SERVICES {
    int rating = 0;
    int get_player_position_rating(const STAFF&, std::uint16_t, int, int, int, int) const override { return rating; }
};

TEST_F(DEAL_TEST, the_place_a_computer_club_bought_him_for_weighs_in_his_standing_and_unsettles_its_holder)
{
    DATABASE_TABLES& t = database_tables();
    PLACE_RATING engine;
    engine.rating = 30000;
    SCOPED_SERVICE<MATCH_SERVICES> s8{&engine};
    const std::int32_t holder = player(1);  // a player of club 1
    struct CASE {
        const char* what;
        bool human;
        int happiness;        // the holder's, before
        int after;            // and after
        std::int16_t standing;  // the signing's current reputation after the move
    };
    // A fee of 1,000,000 (base -2,000) at a club of 6,000 without a manager: the club term 2,000; the place's
    // (3,000 x (150 - 40) + 40 x 30,000 x 0.2222) x 0.006667 = 3,977. A human club keeps to 6,000 / 3 - 750 and
    // half his 3,000.
    const CASE cases[] = {{"a computer club", false, -70, -100, 3977}, {"a computer club", false, 10, -40, 3977},
                          {"a human club", true, 10, 10, 1500}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        humans.clubs.clear();
        if (c.human) humans.clubs.insert(1);
        t.clubs[1].reputation = 6000;
        t.clubs[1].manager = no_link;
        PLAYER& record = t.players[t.staff[player(sold)].player];
        record.current_reputation = 3000;
        record.home_reputation = 0;
        record.world_reputation = 0;
        SHORTLIST_ENTRY& place = manager->shortlist_manager()->edit_places(1)[3];
        place.kind = 11;
        place.position = 0x10;
        place.target = player(sold);
        place.holder = holder;
        contracts.main[holder].playing_time_satisfaction = static_cast<std::int8_t>(c.happiness);
        const std::int32_t slot = agreed_deal(1000000);
        manager->get_offer_slot(slot)->player_terms = 2;
        manager->complete_transfer(slot);
        EXPECT_EQ(+record.current_reputation, c.standing);
        EXPECT_EQ(+contracts.main[holder].playing_time_satisfaction, c.after);
        go_back(slot);
    }
}

// His language at the new club, the same for every language.
struct SPOKEN : PLAYER_PROFILE_SERVICES {
    int level = 10;
    int get_language_level(const STAFF&, const CLUB&, int) const override { return level; }
};

TEST_F(DEAL_TEST, a_step_up_unsettles_a_new_signing_up_to_100_less_so_in_his_own_language)
{
    DATABASE_TABLES& t = database_tables();
    SPOKEN spoken;
    SCOPED_SERVICE<PLAYER_PROFILE_SERVICES> s8{&spoken};
    STAFF& person = t.staff[player(sold)];
    person.adaptability = 1;
    person.personal_89[1] = 20;  // pressure: the step up of 8,000 weighs up to 20, so S stays below 60
    t.players[person.player].influence = 1;
    t.players[person.player].world_reputation = 0;
    std::uint8_t& unsettled = game_state().staff_runtime[static_cast<std::size_t>(player(sold))].discontent;
    // The byte after a move from a club of `from` to one of 9,000, from `start`, at a language level.
    const auto moved = [&](int from, int start, int level) {
        t.clubs[sold].reputation = static_cast<std::int16_t>(from);
        t.clubs[1].reputation = 9000;
        spoken.level = level;
        unsettled = static_cast<std::uint8_t>(start);
        seed_random_numbers(3);
        const std::int32_t slot = agreed_deal(500000);
        manager->get_offer_slot(slot)->player_terms = 2;
        manager->complete_transfer(slot);
        go_back(slot);
        return int{unsettled};
    };
    // The same draws: 1.5 x S without a word of the language, 0.5 x S in his own.
    const int lost = moved(1000, 0, 0), at_home = moved(1000, 0, 10);
    EXPECT_GT(at_home, 0);
    EXPECT_GE(lost, 3 * at_home);
    EXPECT_LE(lost, 3 * at_home + 2);
    EXPECT_EQ(moved(1000, 99, 0), 100);
    EXPECT_EQ(moved(1000, 120, 0), 120) << "never lowered";
    // A move down, by a player who adapts at once and has all the influence he needs: nothing to settle.
    person.adaptability = 20;
    t.players[person.player].influence = 20;
    EXPECT_EQ(moved(9000, 7, 0), 7);
}

}  // namespace

namespace {

TEST_F(DEAL_TEST, a_move_agreed_in_the_set_up_file_waits_for_its_date_and_a_second_is_refused)
{
    const DATE date = game_state().today.add_days(20);
    manager->setup_future_transfer(player(sold), 1, date, 250000, 3000, 3);
    ASSERT_EQ(manager->future_transfers().size(), 1u);
    EXPECT_EQ(DATE(manager->future_transfers()[0].date), date);
    const TRANSFER_OFFER& offer = *manager->get_offer_slot(manager->future_transfers()[0].offer);
    EXPECT_EQ(offer.state, 19);
    EXPECT_EQ(offer.deal_kind & 0x0F, 3);
    EXPECT_EQ(+offer.fee, 250000);
    ASSERT_FALSE(signing.filed.empty());
    const STAFF_CONTRACT& contract = signing.filed.back().first;
    EXPECT_EQ(+contract.wage, 3000);
    EXPECT_EQ(DATE(contract.start_date), date);
    EXPECT_EQ(DATE(contract.end_date), date.add_days(3 * 365));
    // He has an offer now: a second agreed move is not set up.
    manager->setup_future_transfer(player(sold), 3, date, 100000, -1, 2);
    EXPECT_EQ(manager->future_transfers().size(), 1u);
    EXPECT_EQ(reports.error_count(), 1u);
}

}  // namespace

namespace {

TEST_F(DEAL_TEST, a_club_that_changes_its_manager_drops_its_bids_and_those_for_its_players_but_not_agreed_moves)
{
    const std::int32_t its_bid = bid(player(5), sold, 100000).index;
    const std::int32_t for_its_player = agreed_deal(200000);
    const std::int32_t agreed = bid(player(sold + 24), 3, 300000).index;  // player 26 is at club 2 too
    manager->add_future_transfer(*manager->get_offer_slot(agreed), game_state().today.add_days(30));
    manager->withdraw_club_offers(sold);
    EXPECT_EQ(manager->get_offer_slot(its_bid)->state, 16);
    EXPECT_EQ(manager->get_offer_slot(for_its_player)->state, 16);
    EXPECT_EQ(DATE(manager->get_offer_slot(its_bid)->decision_date), game_state().today.add_days(10));
    EXPECT_EQ(manager->get_offer_slot(agreed)->state, 19);
}

TEST_F(DEAL_TEST, the_day_after_a_window_closed_a_confirmed_deal_is_still_made)
{
    const std::int32_t slot = agreed_deal(700000);
    manager->get_offer_slot(slot)->state = 14;
    manager->close_window_offers(database_tables().clubs[1].nation);
    EXPECT_EQ(manager->get_offer_slot(slot)->state, 20);
    EXPECT_EQ(+database_tables().staff[player(sold)].club, 1);
}

}  // namespace

namespace {

// Two coaches of nation 0's clubs 1 and 2 move to club 3 on one morning: each club left without its coach takes
// the first free coach of its nation in id order with a non-player record, and the second club, whose vacancy
// comes after the first was filled, the next one.
TEST_F(DEAL_TEST, clubs_left_without_a_coach_take_the_free_coaches_of_their_nation_in_id_order)
{
    DATABASE_TABLES& t = database_tables();
    // The managers of clubs 9-17 (nation 1) serve: 16 and 17 as the coaches, 9-13 freed, of nation 0 but one,
    // as coaches in id order one without a non-player record, one of nation 1, two who fit and between them a
    // scout.
    const std::int32_t coach_1 = 16, coach_2 = 17;
    const std::int32_t no_record = 9, abroad = 10, first_fit = 11, scout = 12, second_fit = 13;
    for (const std::int32_t id : {no_record, abroad, first_fit, scout, second_fit, coach_1, coach_2}) {
        t.clubs[id].manager = no_link;
        t.staff[id].club = no_link;
        t.staff[id].nation = 0;
        t.staff[id].club_job = job_coach;
    }
    t.staff[scout].club_job = job_scout;
    t.staff[no_record].non_player = no_link;
    t.staff[abroad].nation = 1;
    std::vector<std::int32_t> deals;
    for (const auto& [coach, club] : {std::pair{coach_1, 1}, std::pair{coach_2, 2}}) {
        STAFF& person = t.staff[coach];
        person.club = club;
        person.club_job = job_coach;
        t.clubs[club].coaches[0] = coach;
        STAFF_CONTRACT contract;
        contract.person = coach;
        contract.club = club;
        contract.wage = 500;
        contract.set_type(contract_fixed_term);
        contract.end_date = DATE::DATE_from_dmy(30, 5, 2004);
        contracts.main[coach] = contract;
        TRANSFER_OFFER offer;
        offer.init_transfer_offer(&person, &t.clubs[3], 0);
        offer.job = job_coach;
        manager->add_transfer_offer(offer, nullptr);
        manager->add_future_transfer(*manager->get_offer_slot(offer.index), game_state().today);
        deals.push_back(offer.index);
    }
    run_parts(1);
    for (const std::int32_t slot : deals) EXPECT_EQ(manager->get_offer_slot(slot)->state, 20);
    EXPECT_EQ(+t.staff[coach_1].club, 3);
    EXPECT_EQ(+t.staff[coach_2].club, 3);
    EXPECT_EQ(+t.staff[first_fit].club, 1);
    EXPECT_EQ(+t.staff[second_fit].club, 2);
    EXPECT_EQ(+t.clubs[1].coaches[0], first_fit);
    EXPECT_EQ(+t.clubs[2].coaches[0], second_fit);
    for (const std::int32_t id : {no_record, abroad, scout}) EXPECT_EQ(+t.staff[id].club, no_link);
    EXPECT_EQ(reports.error_count(), 0u);
}

}  // namespace
