#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "base/random.h"
#include "code/database/jobs.h"
#include "code/database/names/index_globals.h"
#include "code/database/names/names_seam.h"
#include "code/manager/human_manager.h"
#include "code/manager/manager_manager.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/manager_tenure.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "tests/contract/contract_world.h"
#include "tests/support/recording_reports.h"
#include "tests/support/archive_io.h"

namespace manager_test {
namespace {

using contract_test::CONTRACT_WORLD;

struct RUNNING_LEAGUE : COMPETITION_SERVICES {
    bool comp_exists(std::int32_t comp) const override { return comp == 0; }
};

struct LOANS : CONTRACT_MANAGER_SERVICES {
    std::int32_t on_loan = -1;
    bool has_loan_contract(const STAFF& person) const override { return person.id == on_loan; }
};

struct TENURE : MANAGER_TENURE_CALLS {
    std::int32_t in_transfer = -1;
    bool is_involved_in_transfer(const STAFF& person) const override { return person.id == in_transfer; }
    mutable int contracts_removed = 0;
    mutable int contracts_added = 0;
    void remove_contract(const STAFF&) const override { ++contracts_removed; }
    void add_staff_contract(const STAFF&, std::int32_t) const override { ++contracts_added; }
    std::int8_t financial_state(const CLUB&) const override { return 1; }
};

// Club 1 (reputation 3000, in a running league) has lost its manager; person 9, an unemployed coach, is the
// candidate the search falls back on.
class MANAGER_DAY : public CONTRACT_WORLD {
protected:
    MANAGER_DAY() : league_installed(&league), humans_installed(&humans), loans_installed(&loans), tenure_installed(&tenure)
    {
        t.clubs.count = static_cast<std::int32_t>(t.clubs.records.size());
        club(1).division = 0;
        make_non_player(9, 2500);
        m.clubs.assign(static_cast<std::size_t>(t.clubs.count), MANAGER_CONFIDENCE{});
    }
    JOB_VACANCY& open_vacancy()
    {
        m.add_job_vacancy(&club(1), nullptr);
        EXPECT_EQ(m.vacancies.size(), 1u);
        return m.vacancies.back();
    }
    void next_day() { game_state().today = today().add_days(1); }
    RUNNING_LEAGUE league;
    HUMAN_MANAGER humans;
    LOANS loans;
    TENURE tenure;
    SCOPED_SERVICE<COMPETITION_SERVICES> league_installed;
    SCOPED_SERVICE<MANAGER_SERVICES> humans_installed;
    SCOPED_SERVICE<CONTRACT_MANAGER_SERVICES> loans_installed;
    SCOPED_SERVICE<MANAGER_TENURE_CALLS> tenure_installed;
    MANAGER_MANAGER m;
};

TEST_F(MANAGER_DAY, the_candidate_is_appointed_on_the_day_after_the_appointment_date)
{
    JOB_VACANCY& v = open_vacancy();
    EXPECT_EQ(+v.candidate, 9);
    EXPECT_EQ(+v.candidate_score, 100);
    v.appointment_date = today();
    m.daily_update();
    EXPECT_EQ(+club(1).manager, -1);
    ASSERT_EQ(m.vacancies.size(), 1u);
    next_day();
    m.daily_update();
    EXPECT_TRUE(m.vacancies.empty());
    EXPECT_EQ(+club(1).manager, 9);
    EXPECT_EQ(+person(9).club, 1);
    EXPECT_EQ(+person(9).club_job, job_manager);
    EXPECT_EQ(DATE(person(9).club_joined), today());
    const MANAGER_CONFIDENCE& c = *m.confidence_at(1);
    EXPECT_EQ(c.flags & 1, 1);  // a new manager, although the season expectations would clear the bit
    EXPECT_EQ(+c.financial_state, 1);
    EXPECT_EQ(DATE(c.job_interest_date), never_job_seeking_date());
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(+c.confidence[i], 5250) << i;
        EXPECT_LE(+c.confidence[i], 10000) << i;
    }
}

TEST_F(MANAGER_DAY, a_candidate_gone_on_loan_is_replaced_and_a_filled_job_simply_closes)
{
    make_non_player(8, 2000);  // the next candidate of a new search
    JOB_VACANCY& v = open_vacancy();
    ASSERT_EQ(+v.candidate, 9);
    v.appointment_date = today().subtract_days(1);
    loans.on_loan = 9;
    m.daily_update();
    ASSERT_EQ(m.vacancies.size(), 1u);
    EXPECT_EQ(+m.vacancies[0].candidate, 8);
    EXPECT_GT(DATE(m.vacancies[0].appointment_date), today());
    EXPECT_EQ(+club(1).manager, -1);

    m.vacancies[0].appointment_date = today().subtract_days(1);
    club(1).manager = 4;  // appointed meanwhile by other means
    m.daily_update();
    EXPECT_TRUE(m.vacancies.empty());
    EXPECT_EQ(+person(8).club, -1);
}

TEST_F(MANAGER_DAY, a_candidate_caught_in_a_transfer_leaves_the_vacancy_open_for_a_new_search)
{
    JOB_VACANCY& v = open_vacancy();
    ASSERT_EQ(+v.candidate, 9);
    v.appointment_date = today().subtract_days(1);
    tenure.in_transfer = 9;
    m.daily_update();
    // The club is left neither without a manager nor without a vacancy until the next month.
    ASSERT_EQ(m.vacancies.size(), 1u);
    EXPECT_EQ(+m.vacancies[0].club, 1);
    EXPECT_GT(DATE(m.vacancies[0].appointment_date), today());
    EXPECT_EQ(+club(1).manager, -1);

    tenure.in_transfer = -1;
    m.vacancies[0].appointment_date = today().subtract_days(1);
    m.daily_update();
    EXPECT_TRUE(m.vacancies.empty());
    EXPECT_EQ(+club(1).manager, 9);
}

TEST_F(MANAGER_DAY, the_fallback_takes_the_assistant_then_the_first_coach_and_never_the_manager_who_left)
{
    make_non_player(3, 1000);
    make_non_player(4, 1000);
    put_at_club(3, 1, job_assistant_manager);
    club(1).assistant_manager = 3;
    put_at_club(4, 1, job_coach);
    club(1).coaches[0] = 4;
    m.add_job_vacancy(&club(1), nullptr);
    EXPECT_EQ(+m.vacancies.back().candidate, 3);
    m.vacancies.clear();
    m.add_job_vacancy(&club(1), &person(3));
    EXPECT_EQ(+m.vacancies.back().candidate, 4);
    // Without assistant and coach links the search runs backwards, past the free coach who has just left.
    m.vacancies.clear();
    club(1).assistant_manager = -1;
    club(1).coaches[0] = -1;
    m.add_job_vacancy(&club(1), &person(9));
    EXPECT_EQ(+m.vacancies.back().candidate, 4);
    m.vacancies.clear();
    person(3).club_job = job_scout;
    person(4).club_job = job_scout;
    m.add_job_vacancy(&club(1), &person(9));
    EXPECT_TRUE(m.vacancies.empty());
}

TEST_F(MANAGER_DAY, a_human_manager_loses_the_new_manager_mark_after_180_days)
{
    const std::int32_t human = contract_test::people + 2;
    person(human).kind = 1;
    put_at_club(human, 0, job_manager);
    club(0).manager = human;
    struct CASE {
        int days_ago;
        int new_manager;
    } cases[] = {{180, 1}, {181, 0}};
    for (const CASE& k : cases) {
        m.confidence_at(0)->flags = 1;
        person(human).club_joined = today().subtract_days(static_cast<std::int16_t>(k.days_ago));
        m.daily_update();
        EXPECT_EQ(m.confidence_at(0)->flags & 1, k.new_manager) << k.days_ago;
    }
}

TEST_F(MANAGER_DAY, a_strong_player_becomes_player_manager_except_in_italy)
{
    make_player(9, 4000);  // 1000 above club 1's reputation
    for (int i = 0; i < 30; ++i) club(1).squad[i] = 10 + (i % 9);
    struct CASE {
        bool italian;
        int job;
    } cases[] = {{false, job_player_manager}, {true, job_manager}};
    for (const CASE& k : cases) {
        ITALY = k.italian ? 0 : -1;
        club(1).manager = -1;
        club(1).squad[30] = -1;
        put_at_club(9, -1, 0);
        m.vacancies.clear();
        open_vacancy().appointment_date = today().subtract_days(1);
        m.daily_update();
        EXPECT_EQ(+club(1).manager, 9);
        EXPECT_EQ(+person(9).club_job, k.job) << k.italian;
        EXPECT_EQ(club(1).squad[30] == 9, !k.italian);
    }
    EXPECT_EQ(+tenure.contracts_added, 1);
}

TEST_F(MANAGER_DAY, leaving_the_playing_part_keeps_a_player_managers_club)
{
    make_player(5, 2000);
    make_player(6, 2000);
    put_at_club(5, 0, job_player_manager);
    put_at_club(6, 0, job_player);
    club(0).manager = 5;
    club(0).squad[0] = 5;
    club(0).squad[1] = 6;
    m.leave_playing_job(&person(5), &club(0));
    m.leave_playing_job(&person(6), &club(0));
    EXPECT_EQ(+person(5).club_job, job_manager);
    EXPECT_EQ(+person(5).club, 0);
    EXPECT_EQ(+person(6).club, -1);
    EXPECT_EQ(+club(0).squad[0], -1);
    EXPECT_EQ(+club(0).squad[1], -1);
    m.leave_staff_job(&person(5), &club(0));
    EXPECT_EQ(+club(0).manager, -1);
    EXPECT_EQ(+person(5).club, -1);
}

// A national manager who leaves his side has no national job left (a load would clear a job without its side, so
// a saved game would go on differently); a national player-manager stays with the side as a player.
TEST_F(MANAGER_DAY, leaving_a_national_post_ends_the_national_job_unless_a_playing_part_stays)
{
    make_non_player(7, 2000);
    put_at_club(7, 0, job_coach);
    person(7).national_side = 1;
    person(7).national_job = job_manager;
    club(1).manager = 7;
    m.leave_staff_job(&person(7), &club(1));
    EXPECT_EQ(+club(1).manager, -1);
    EXPECT_EQ(+person(7).national_side, -1);
    EXPECT_EQ(+person(7).national_job, job_unemployed);
    EXPECT_EQ(+person(7).club, 0) << "his club post is not touched";
    EXPECT_EQ(+person(7).club_job, job_coach);

    make_player(8, 2000);
    person(8).national_side = 1;
    person(8).national_job = job_player_manager;
    club(1).manager = 8;
    m.leave_staff_job(&person(8), &club(1));
    EXPECT_EQ(+club(1).manager, -1);
    EXPECT_EQ(+person(8).national_side, 1);
    EXPECT_EQ(+person(8).national_job, job_player);
}

// The clubs whose plans the market was told to reassess for a new manager.
struct NEW_MANAGER_PLANS : TRANSFER_DAY_CALLS {
    mutable std::vector<std::int32_t> clubs;
    void note_new_manager(std::int32_t club) const override { clubs.push_back(club); }
};

TEST_F(MANAGER_DAY, a_start_has_the_plan_reassessed_and_a_manager_from_abroad_moves_only_his_current_reputation)
{
    NEW_MANAGER_PLANS plans;
    SCOPED_SERVICE<TRANSFER_DAY_CALLS> market{&plans};
    make_non_player(9, 2000).world_reputation = 1000;
    person(9).nation = 1;  // club 1 is of nation 0
    t.non_players.records[9].home_reputation = 2200;
    club(1).manager = 9;
    m.start_tenure(&club(1));
    EXPECT_EQ(+t.non_players.records[9].current_reputation, 2000 + (3000 - 1000) / 10);
    EXPECT_EQ(+t.non_players.records[9].home_reputation, 2200);
    person(9).nation = 0;
    m.start_tenure(&club(1));
    EXPECT_EQ(+t.non_players.records[9].current_reputation, 2200 + 80);
    EXPECT_EQ(+t.non_players.records[9].home_reputation, 2200 + 80);
    // Each start has the market reassess the club's plan for him.
    EXPECT_EQ(plans.clubs, (std::vector<std::int32_t>{1, 1}));
}

// What a start asks of the market and of the team sheets, in order: "plan" (the plan state set to 2),
// "withdraw" (the club's offers and those for its players), "rebuild" (the plan drawn up afresh) and
// "sheet <person>" (taken off both team sheets with his roles) and "others <club>" (the players of other clubs
// taken off them).
struct START_CALLS : TRANSFER_DAY_CALLS, MANAGER_TENURE_CALLS {
    mutable std::vector<std::string> calls;
    void note_new_manager(std::int32_t club) const override { calls.push_back("plan " + std::to_string(club)); }
    void withdraw_club_offers(std::int32_t club) const override { calls.push_back("withdraw " + std::to_string(club)); }
    void rebuild_club_plan(std::int32_t club) const override { calls.push_back("rebuild " + std::to_string(club)); }
    void remove_from_team_sheets(const CLUB& club, const STAFF& person) const override
    {
        const std::int32_t club_id = club.id, person_id = person.id;  // packed fields: read by value
        calls.push_back("sheet " + std::to_string(club_id) + ":" + std::to_string(person_id));
    }
    void remove_other_clubs_players_from_team_sheets(const CLUB& club) const override
    {
        calls.push_back("others " + std::to_string(std::int32_t{club.id}));
    }
};

// A human manager's start clears the desk: the club's offers go, its plan is drawn up afresh and every squad
// player leaves its team sheets, then so does anybody of another club; a national side likewise. A computer manager's start, whether the day's
// appointment of a candidate or one of his own choosing, only has the plan reassessed once bids are settled.
TEST_F(MANAGER_DAY, a_human_managers_start_withdraws_the_offers_rebuilds_the_plan_and_clears_the_team_sheets)
{
    START_CALLS log;
    SCOPED_SERVICE<TRANSFER_DAY_CALLS> market{&log};
    SCOPED_SERVICE<MANAGER_TENURE_CALLS> sheets{&log};
    const std::int32_t human = contract_test::people;
    person(human).kind = 1;
    person(human).non_player = 9;  // the world keeps staff data for ordinary people only: he reads person 9's
    make_non_player(6, 2000);
    for (std::int32_t id : {0, 1, 2}) put_at_club(id, 1, job_player);
    club(1).squad[0] = 0;
    club(1).squad[7] = 1;
    club(1).squad[49] = 2;
    constexpr std::int32_t national = contract_test::club_count;  // the first nation's senior side
    club(national).squad[0] = 3;
    club(national).squad[1] = 4;
    using CALLS = std::vector<std::string>;
    struct CASE {
        const char* name;
        std::function<void()> start;
        CALLS expected;
    };
    const CASE cases[] = {
        {"the day's appointment of a computer candidate",
         [&] {
             JOB_VACANCY& v = open_vacancy();
             ASSERT_EQ(+v.candidate, 9);
             v.appointment_date = today();
             m.daily_update();
             next_day();
             m.daily_update();
             ASSERT_EQ(+club(1).manager, 9);
         },
         CALLS{"plan 1"}},
        {"a computer man takes a club of his own choosing", [&] { m.appoint_manager(&club(1), &person(6)); },
         CALLS{"plan 1"}},
        {"a human takes a computer club", [&] { m.appoint_manager(&club(1), &person(human)); },
         CALLS{"plan 1", "withdraw 1", "rebuild 1", "sheet 1:0", "sheet 1:1", "sheet 1:2", "others 1"}},
        {"a human takes his national side", [&] { m.appoint_manager(&club(national), &person(human)); },
         CALLS{"plan 3", "withdraw 3", "rebuild 3", "sheet 3:3", "sheet 3:4", "others 3"}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        if (club(1).manager >= 0 && !is_human_manager_slot(club(1).manager)) m.end_manager_tenure(&club(1), 3, 0, 1);
        log.calls.clear();
        c.start();
        EXPECT_EQ(log.calls, c.expected);
    }
}

TEST_F(MANAGER_DAY, a_month_change_reopens_the_missing_jobs)
{
    game_state().today = dmy(30, 6, 2001);
    m.daily_update();  // the first call only notes the month
    EXPECT_TRUE(m.vacancies.empty());
    next_day();
    m.daily_update();
    ASSERT_EQ(m.vacancies.size(), 1u);
    EXPECT_EQ(+m.vacancies[0].club, 1);
    next_day();
    m.daily_update();
    EXPECT_EQ(m.vacancies.size(), 1u);
}

TEST_F(MANAGER_DAY, a_parent_club_without_a_manager_gets_its_vacancy_though_its_b_club_has_one)
{
    // Club 2 is the B club of club 1, in a nation that keeps B clubs; only the B club has a manager.
    names_seam().named_record = [](NAMED_RECORD record) { return record == NAMED_RECORD::spain ? std::int32_t{0} : -1; };
    names_seam().affiliated_pairs = [] {
        static const AFFILIATED_PAIR pairs[] = {{1, 2}};
        return std::span<const AFFILIATED_PAIR>(pairs);
    };
    club(1).has_affiliated_club = club(2).has_affiliated_club = 1;
    make_non_player(5, 2000);
    put_at_club(5, 2, job_manager);
    club(2).manager = 5;
    game_state().today = dmy(30, 6, 2001);
    m.daily_update();
    next_day();
    m.daily_update();
    auto open_at = [&](std::int32_t id) {
        return std::count_if(m.vacancies.begin(), m.vacancies.end(), [&](const JOB_VACANCY& v) { return v.club == id; });
    };
    EXPECT_EQ(open_at(1), 1);
    EXPECT_EQ(open_at(2), 0);  // the B club keeps its manager
    // On the day after its appointment date the parent club's candidate takes the job: the B club's manager
    // does not count as the parent's own (the vacancy was dropped, and opened again each month, before).
    for (JOB_VACANCY& v : m.vacancies) v.appointment_date = today();
    next_day();
    m.daily_update();
    reset_names_seam();
    EXPECT_EQ(open_at(1), 0);
    EXPECT_EQ(+club(1).manager, 9);
    EXPECT_EQ(+club(2).manager, 5);
}

// What the day asks of the press, written down in call order.
// The days on which the boards speak: every board call is the manager manager's own.
class MANAGER_DAY_BOARDS : public MANAGER_DAY {};

TEST_F(MANAGER_DAY_BOARDS, the_boards_statement_reaches_a_human_on_each_months_first_day_only)
{
    ASSERT_NE(create_news(nullptr), nullptr);
    const std::int32_t human = contract_test::people;
    person(human).kind = 1;
    put_at_club(human, 0, job_manager);
    club(0).manager = human;
    club(1).manager = 9;  // no job to repair
    person(9).club = 1;
    const auto statements = [&] {
        int n = 0;
        for (const NEWS_ITEM& item : get_news()->get_items(&person(human), 0)) n += item.type_id == 6002 ? 1 : 0;
        return n;
    };
    struct DAY {
        int day, month, statements;
    } days[] = {{30, 6, 0}, {1, 7, 1}, {2, 7, 1}, {31, 7, 1}, {1, 8, 2}};  // the first call only notes the month
    for (const DAY& d : days) {
        game_state().today = dmy(d.day, d.month, 2001);
        m.daily_update();
        EXPECT_EQ(statements(), d.statements) << d.day << "." << d.month;
    }
    destroy_news();
}

TEST_F(MANAGER_DAY_BOARDS, a_human_candidate_is_offered_the_job_only_when_playing_and_settled_90_days)
{
    const std::int32_t human = contract_test::people + 3;
    ASSERT_NE(create_news(nullptr), nullptr);
    const auto offers = [&] {
        int n = 0;
        for (const NEWS_ITEM& item : get_news()->get_items(&person(human), 0)) n += item.type_id == 6004 && item.fields[0] == 1 ? 1 : 0;
        return n;
    };
    struct CASE {
        int kind;         // 1 playing, 0 an empty slot
        int club;         // his club, -1 none
        int days_joined;  // how long ago he joined it
        bool offered;
    } cases[] = {{1, -1, 0, true}, {1, 0, 90, true}, {1, 0, 89, false}, {0, -1, 0, false}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.club << " " << c.days_joined);
        person(human).kind = static_cast<std::int8_t>(c.kind);
        put_at_club(human, c.club, c.club < 0 ? 0 : job_manager);
        person(human).club_joined = today().subtract_days(static_cast<std::int16_t>(c.days_joined));
        m.vacancies.clear();
        JOB_VACANCY& v = open_vacancy();
        v.candidate = human;
        v.appointment_date = today().subtract_days(1);
        const int before = offers();
        m.daily_update();
        EXPECT_EQ(offers() - before, c.offered ? 1 : 0);
        // Offered or not, the search goes on without him.
        ASSERT_EQ(m.vacancies.size(), 1u);
        EXPECT_EQ(+m.vacancies[0].candidate, 9);
        EXPECT_EQ(+club(1).manager, -1);
    }
    destroy_news();
}

TEST_F(MANAGER_DAY_BOARDS, rumours_reach_the_news_and_appointments_leave_the_old_post)
{
    // A rumour whose date has passed, while the job is open: told once (when the press tells it at all,
    // three times in four), to the human manager of club 0, a club interested in the coach of club 2.
    struct INTEREST : INJURY_MARKET_CALLS {
        int get_interested_clubs(const STAFF&, int, std::int32_t* clubs, int) const override
        {
            clubs[0] = 0;
            return 1;
        }
    } interest;
    SCOPED_SERVICE<INJURY_MARKET_CALLS> interest_installed(&interest);
    ASSERT_NE(create_news(nullptr), nullptr);
    const std::int32_t human = contract_test::people;
    person(human).kind = 1;
    put_at_club(human, 0, job_manager);
    club(0).manager = human;
    put_at_club(7, 2, job_coach);
    const auto rumours = [&] {
        int n = 0;
        for (const NEWS_ITEM& item : get_news()->get_items(&person(human), 0)) n += item.type_id == 6006 ? 1 : 0;
        return n;
    };
    JOB_VACANCY& v = open_vacancy();
    v.appointment_date = today().add_days(5);
    v.rumour_pending = 1;
    v.rumoured_person = 7;
    v.rumour_date = today().subtract_days(1);
    for (int seed = 1; seed <= 20 && rumours() == 0; ++seed) {
        m.vacancies[0].rumour_published = 0;
        seed_random_numbers(seed);
        m.daily_update();
        EXPECT_EQ(+m.vacancies[0].rumour_published, 1);
    }
    ASSERT_EQ(rumours(), 1);
    m.daily_update();
    EXPECT_EQ(rumours(), 1);
    // Filled meanwhile: marked as published, but no rumour about a job that is gone.
    m.vacancies[0].rumour_published = 0;
    club(1).manager = 4;
    for (int seed = 1; seed <= 20; ++seed) {
        seed_random_numbers(seed);
        m.daily_update();
    }
    EXPECT_EQ(rumours(), 1);
    EXPECT_EQ(+m.vacancies[0].rumour_published, 1);
    club(1).manager = -1;
    destroy_news();
    club(0).manager = -1;
    person(human).club = -1;
    person(human).kind = 0;
    person(7).club = -1;

    // The free coach comes from no post; a manager leaves his club's job (the appointment's news is the
    // manager manager's own now).
    m.vacancies.clear();
    open_vacancy().appointment_date = today().subtract_days(1);
    m.daily_update();
    ASSERT_EQ(+club(1).manager, 9);
    club(1).manager = -1;
    put_at_club(9, 2, job_manager);
    club(2).manager = 9;
    m.vacancies.clear();
    JOB_VACANCY& move = open_vacancy();
    move.candidate = 9;
    move.appointment_date = today().subtract_days(1);
    m.daily_update();
    EXPECT_EQ(+club(1).manager, 9);
    EXPECT_EQ(+club(2).manager, -1);
}

// The staff records' notes of job changes: (manager, club, change).
struct JOBS_ON_RECORD : STAFF_RECORD_SERVICES {
    using NOTE = std::array<std::int32_t, 3>;
    mutable std::vector<NOTE> notes;
    void add_job_change(const STAFF& manager, const CLUB& club, int change) const override
    {
        notes.push_back({manager.id, club.id, change});
    }
};

// Whoever makes the appointment, the daily pass for its own candidate or the job market for a chosen person,
// the new job goes into the staff records once, as a hiring at the new club.
TEST_F(MANAGER_DAY, every_appointment_is_noted_once_in_the_staff_records)
{
    JOBS_ON_RECORD records;
    SCOPED_SERVICE<STAFF_RECORD_SERVICES> records_installed(&records);
    using NOTES = std::vector<JOBS_ON_RECORD::NOTE>;
    open_vacancy().appointment_date = today().subtract_days(1);
    m.daily_update();
    ASSERT_EQ(+club(1).manager, 9);
    EXPECT_EQ(records.notes, (NOTES{{9, 1, 1}}));

    records.notes.clear();
    make_non_player(10, 2000);
    club(2).manager = -1;
    m.appoint_manager(&club(2), &person(10));
    ASSERT_EQ(+club(2).manager, 10);
    EXPECT_EQ(records.notes, (NOTES{{10, 2, 1}}));
}

// The day before a month ends the game is saved and loaded (as in a fresh program): the loaded game's
// next day is a month change as it is for the game that went on, and the missing job is reopened.
TEST_F(MANAGER_DAY, a_game_loaded_on_the_last_day_of_a_month_sees_the_month_change_its_twin_sees)
{
    test_support::TEMP_FOLDER folder;
    game_state().today = dmy(30, 6, 2001);
    m.daily_update();
    EXPECT_EQ(m.noted_month(), 5);
    const std::string saved = folder.file("june.sav");
    ASSERT_EQ(save_into_archive(saved, [&](ZIP_ARCHIVE& a) { return m.save_to_disk(a); }), 1);
    MANAGER_MANAGER loaded;
    ASSERT_EQ(load_from_archive(saved, [&](ZIP_ARCHIVE& a) { return loaded.load_from_disk(a, -254023); }), 1);
    EXPECT_EQ(loaded.noted_month(), 5);
    next_day();
    loaded.daily_update();
    ASSERT_EQ(loaded.vacancies.size(), 1u);
    EXPECT_EQ(+loaded.vacancies[0].club, 1);
    EXPECT_EQ(loaded.noted_month(), 6);
}

}  // namespace
}  // namespace manager_test
