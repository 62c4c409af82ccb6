#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/random.h"
#include "code/database/jobs.h"
#include "code/manager/human_manager.h"
#include "code/manager/manager_manager.h"
#include "code/services/comp_team_stats.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/fa_hearings.h"
#include "code/services/fixtures.h"
#include "code/services/human_managers.h"
#include "code/services/manager_tenure.h"
#include "code/services/records_history.h"
#include "code/services/season_ends.h"
#include "code/services/tactics.h"
#include "code/services/transfers.h"
#include "tests/contract/contract_world.h"
#include "tests/manager/manager_files.h"
#include "tests/support/archive_io.h"

namespace manager_test {
namespace {

using contract_test::CONTRACT_WORLD;

struct RUNNING_LEAGUE : COMPETITION_SERVICES {
    bool comp_exists(std::int32_t comp) const override { return comp == 0; }
};

// The market rates everyone willing (or nobody).
struct WILLING : SHORTLIST_RATING_CALLS {
    double rating = 3.5;
    double rate_staff_for_club(const STAFF&, const CLUB&, int, int, std::int32_t* reasons) const override
    {
        if (reasons) *reasons = 0;
        return rating;
    }
};

struct TENURE : MANAGER_TENURE_CALLS {
    mutable std::vector<std::int32_t> contracts_removed;
    void remove_contract(const STAFF& person) const override { contracts_removed.push_back(std::int32_t{person.id}); }
};

struct HOLIDAYS : HUMAN_MANAGER_SERVICES {
    bool is_on_holiday(const STAFF&) const override { return true; }
    int get_holiday_setting(int index, const STAFF&) const override { return index == 1; }
};

// The next match of club 0, a week ahead in competition 0 against club 1.
struct NEXT_MATCH : FIXTURE_LIST_SERVICES {
    MATCH_FIXTURE fixture;
    const MATCH_FIXTURE* get_next_fixture(const CLUB& club, const DATE& from, const DATE& to) const override
    {
        if (club.id != 0 || fixture.date < from || to < fixture.date) return nullptr;
        return &fixture;
    }
};

// Club 1 (reputation 3000, division 0 running) is the club whose job is at stake; club 0 (reputation 6000)
// is managed by person 5. Persons 6..9 have staff data of their own.
class JOB_MARKET : public CONTRACT_WORLD {
protected:
    JOB_MARKET()
        : league_installed(&league), humans_installed(&humans), tenure_installed(&tenure), rating_installed(&willing)
    {
        t.clubs.count = static_cast<std::int32_t>(t.clubs.records.size());
        club(1).division = 0;
        club(0).division = 0;
        for (std::int32_t id : {5, 6, 7, 8, 9}) make_non_player(id, 2000);
        put_at_club(5, 0, job_manager);
        club(0).manager = 5;
        m.clubs.assign(static_cast<std::size_t>(t.clubs.count), MANAGER_CONFIDENCE{});
    }
    NON_PLAYER& data(std::int32_t id) { return t.non_players.records[static_cast<std::size_t>(id)]; }
    RUNNING_LEAGUE league;
    HUMAN_MANAGER humans;
    TENURE tenure;
    WILLING willing;
    SCOPED_SERVICE<COMPETITION_SERVICES> league_installed;
    SCOPED_SERVICE<MANAGER_SERVICES> humans_installed;
    SCOPED_SERVICE<MANAGER_TENURE_CALLS> tenure_installed;
    SCOPED_SERVICE<SHORTLIST_RATING_CALLS> rating_installed;
    MANAGER_MANAGER m;
};

TEST_F(JOB_MARKET, the_main_search_keeps_the_previous_leaders_rating_as_the_candidate_score)
{
    // Persons 6 to 9 (without a club, seen at their home reputation) rise in reputation with their ids; 5
    // manages a bigger club and would not come.
    for (std::int32_t id : {6, 7, 8, 9}) data(id).home_reputation = static_cast<std::int16_t>(1000 * id);
    m.add_job_vacancy(&club(1), nullptr);
    ASSERT_EQ(m.vacancies.size(), 1u);
    EXPECT_EQ(+m.vacancies[0].candidate, 9);
    EXPECT_EQ(+m.vacancies[0].candidate_score, m.rate_staff_for_job(&person(8), &club(1), nullptr, job_manager));
    m.vacancies.clear();
    for (std::int32_t id : {6, 7, 8}) data(id).home_reputation = 100;
    m.add_job_vacancy(&club(1), &person(9));
    ASSERT_EQ(m.vacancies.size(), 1u);
    // Person 6 leads first (its score the starting -1,000,000); 7 and 8 only tie him.
    EXPECT_EQ(+m.vacancies[0].candidate, 6);
    EXPECT_EQ(+m.vacancies[0].candidate_score, -1000000);
    EXPECT_EQ(+m.vacancies[0].excluded_person, 9);
}

// A search asks for the vacancies' candidates once and looks each person up there: the list answers as
// is_vacancy_candidate does for everyone, a vacancy without a candidate and two vacancies of one candidate included.
TEST_F(JOB_MARKET, the_vacancies_candidates_answer_as_is_vacancy_candidate)
{
    std::vector<std::int32_t> people{42};
    m.vacancy_candidates(people);
    EXPECT_TRUE(people.empty());
    for (const std::int32_t candidate : {9, -1, 6, 9}) {
        JOB_VACANCY vacancy{};
        vacancy.candidate = candidate;
        m.vacancies.push_back(vacancy);
    }
    m.vacancy_candidates(people);
    EXPECT_EQ(people, (std::vector<std::int32_t>{-1, 6, 9, 9}));
    for (std::int32_t id = -2; id <= 12; ++id)
        EXPECT_EQ(std::binary_search(people.begin(), people.end(), id), m.is_vacancy_candidate(id)) << "person " << id;
}

TEST_F(JOB_MARKET, the_replacement_search_passes_over_the_man_in_the_job_a_vacancys_candidate_and_a_retiring_man)
{
    // Persons 6 to 9 rise in reputation with their ids; each case takes 9 out of the search or leaves him in.
    for (std::int32_t id : {6, 7, 8, 9}) data(id).home_reputation = static_cast<std::int16_t>(1000 * id);
    const int eighth = m.rate_staff_for_job(&person(8), &club(1), nullptr, job_manager);
    const int ninth = m.rate_staff_for_job(&person(9), &club(1), nullptr, job_manager);
    ASSERT_GT(ninth, eighth + 1);
    enum class OUT { none, in_the_job, candidate, retiring };
    for (const OUT out : {OUT::none, OUT::in_the_job, OUT::candidate, OUT::retiring}) {
        SCOPED_TRACE(static_cast<int>(out));
        m.vacancies.clear();
        game_state().staff_runtime[9].flags = 0;
        if (out == OUT::candidate) {
            JOB_VACANCY v{};
            v.candidate = 9;
            v.club = 2;
            m.vacancies.push_back(v);
        }
        if (out == OUT::retiring) game_state().staff_runtime[9].flags = 0x10;
        const STAFF* current = out == OUT::in_the_job ? &person(9) : nullptr;
        const bool nine = out == OUT::none;
        EXPECT_EQ(m.best_replacement_score(&club(1), current), nine ? ninth : eighth);
        EXPECT_TRUE(m.has_replacement_rated(&club(1), current, eighth));
        EXPECT_EQ(m.has_replacement_rated(&club(1), current, eighth + 1), nine);
        EXPECT_EQ(m.could_replace(person(9), club(1)), out != OUT::candidate && out != OUT::retiring);
    }
}

TEST_F(JOB_MARKET, the_press_links_the_best_rated_man_drawn_and_of_equals_the_first_drawn)
{
    // Above 6500 the press always searches: one draw of 2000, then as many draws as there are people. Persons
    // 6..9 are the only willing ones; the expected man is worked out draw by draw from the same seed.
    club(1).reputation = 7000;
    const std::int32_t count = t.staff.count;
    struct CASE {
        std::int16_t reputations[4];  // home reputations of persons 6..9
    };
    const CASE cases[] = {{{2000, 2000, 2000, 2000}}, {{2000, 2000, 3000, 2000}}, {{3000, 2000, 2000, 3000}}};
    bool a_later_id_won_a_tie = false;
    for (const CASE& c : cases) {
        for (std::int32_t id = 6; id <= 9; ++id) data(id).home_reputation = c.reputations[id - 6];
        for (int seed = 1; seed <= 30; ++seed) {
            seed_random_numbers(seed);
            random_number(2000);
            std::int32_t expected = -1;
            int best = 0;
            for (std::int32_t draw = 0; draw < count; ++draw) {
                const std::int32_t id = random_number(count);
                if (id < 6 || id > 9) continue;
                const int rating = m.rate_staff_for_job(&person(id), &club(1), nullptr, job_manager);
                if (expected < 0 || rating > best) {
                    expected = id;
                    best = rating;
                }
            }
            seed_random_numbers(seed);
            m.vacancies.clear();
            m.add_job_vacancy(&club(1), nullptr);
            ASSERT_EQ(m.vacancies.size(), 1u);
            EXPECT_EQ(+m.vacancies[0].rumoured_person, expected) << "seed " << seed;
            EXPECT_EQ(+m.vacancies[0].rumour_pending, expected >= 0 ? 1 : 0);
            if (expected > 6 && c.reputations[0] == c.reputations[expected - 6]) a_later_id_won_a_tie = true;
        }
    }
    EXPECT_TRUE(a_later_id_won_a_tie);
}

TEST_F(JOB_MARKET, the_assistant_fallback_scores_below_every_rating_and_a_holiday_application_overtakes_it)
{
    willing.rating = 0;
    put_at_club(6, 1, job_assistant_manager);
    club(1).assistant_manager = 6;
    STAFF& human = person(contract_test::people);  // the first human slot, on holiday, without a club
    human.kind = 1;
    HOLIDAYS holidays;
    SCOPED_SERVICE<HUMAN_MANAGER_SERVICES> holidays_installed(&holidays);
    m.add_job_vacancy(&club(1), nullptr);
    ASSERT_EQ(m.vacancies.size(), 1u);
    // Without staff data his rating is -250,000, still above the fallback's score.
    EXPECT_EQ(+m.vacancies[0].candidate, +human.id);
    EXPECT_EQ(+m.vacancies[0].candidate_score, -250000);
    EXPECT_GE(+human.club_job, 0);
}

// The club history answers whether a manager left a club lately; the days and kind asked are kept.
struct DEPARTURES_ON_RECORD : STAFF_RECORD_SERVICES {
    bool left = false;
    mutable int days_asked = -1;
    mutable bool sacked_only_asked = true;
    bool was_dismissed_by_club(const STAFF&, const CLUB&, int days, bool sacked_only) const override
    {
        days_asked = days;
        sacked_only_asked = sacked_only;
        return left;
    }
};

TEST_F(JOB_MARKET, an_application_to_the_club_he_left_within_180_days_is_dismissed)
{
    STAFF& human = person(contract_test::people);
    human.kind = 1;
    DEPARTURES_ON_RECORD records;
    SCOPED_SERVICE<STAFF_RECORD_SERVICES> records_installed(&records);
    for (const bool left : {true, false}) {
        SCOPED_TRACE(left);
        records.left = left;
        m.vacancies.clear();
        JOB_VACANCY v{};
        v.club = 1;
        v.candidate = 6;
        v.candidate_score = -1000000;
        v.excluded_person = human.id;
        m.vacancies.push_back(v);
        m.apply_for_job(&club(1), &human);
        ASSERT_EQ(m.vacancies.size(), 1u);
        // Any departure counts (kind 150 of the history), over the last 180 days.
        EXPECT_EQ(records.days_asked, 180);
        EXPECT_FALSE(records.sacked_only_asked);
        EXPECT_EQ(+m.vacancies[0].candidate, left ? 6 : +human.id);
    }
}

TEST_F(JOB_MARKET, before_the_start_the_rumour_and_the_appointment_follow_the_start_within_a_week_each)
{
    willing.rating = 0;
    game_state().game_start_date = today().add_days(30);
    const DATE start = game_state().game_start_date;
    for (int seed = 1; seed <= 40; ++seed) {
        seed_random_numbers(seed);
        m.vacancies.clear();
        m.add_job_vacancy(&club(1), nullptr);
        ASSERT_EQ(m.vacancies.size(), 1u);
        const DATE rumour = m.vacancies[0].rumour_date;
        const DATE appointment = m.vacancies[0].appointment_date;
        EXPECT_GE(rumour.days_since(start), 1);
        EXPECT_LE(rumour.days_since(start), 7);
        EXPECT_GE(appointment.days_since(rumour), 1);
        EXPECT_LE(appointment.days_since(rumour), 7 + 19);  // one time in 200 up to 19 days more
    }
}

TEST_F(JOB_MARKET, willingness_rules_decide_before_the_markets_rating)
{
    willing.rating = 0;
    // A small local club and an unknown man without a job: willing whatever the market says (a player of
    // small name: a big name or a man without player data would not go below 2250).
    make_player(6, 500);
    club(2).reputation = 1000;
    data(6).home_reputation = 1000;
    club(2).division = -1;
    EXPECT_TRUE(m.would_consider_job(&person(6), &club(2), 3.5));
    // The manager of a bigger club never steps down to a smaller one.
    willing.rating = 5;
    EXPECT_FALSE(m.would_consider_job(&person(5), &club(1), 3.5));
    // A national side's manager takes no other job.
    person(7).national_side = contract_test::club_count;
    person(7).national_job = job_manager;
    EXPECT_FALSE(m.would_consider_job(&person(7), &club(1), 3.5));
    // Otherwise the market's rating against the threshold.
    EXPECT_TRUE(m.would_consider_job(&person(8), &club(1), 3.5));
    willing.rating = 3.4;
    EXPECT_FALSE(m.would_consider_job(&person(8), &club(1), 3.5));
    EXPECT_TRUE(m.would_consider_job(&person(8), &club(1), 3.15));
}

TEST_F(JOB_MARKET, the_board_may_dismiss_at_4275_after_150_days_and_never_at_4276_or_after_149)
{
    struct CASE {
        std::int16_t confidence;
        int days;
        bool may_go;
    };
    const CASE cases[] = {{4275, 150, true}, {4276, 150, false}, {4275, 149, false}, {1000, 400, true}};
    for (const CASE& c : cases) {
        person(5).club_joined = today().subtract_days(static_cast<std::int16_t>(c.days));
        int queued = 0;
        for (int seed = 1; seed <= 400; ++seed) {
            seed_random_numbers(seed);
            m.departures.clear();
            m.clubs[0].flags = 0;
            m.clubs[0].confidence[0] = c.confidence;
            club(0).division = -1;  // no league record: nothing speaks for him
            m.consider_dismissal(&club(0), 0);
            queued += m.departures.empty() ? 0 : 1;
        }
        EXPECT_EQ(queued > 0, c.may_go) << c.confidence << " " << c.days << ": " << queued;
    }
    // A departure already queued is never queued twice.
    m.departures.clear();
    m.clubs[0].flags = 2;
    m.clubs[0].confidence[0] = 1000;
    for (int i = 0; i < 50; ++i) m.consider_dismissal(&club(0), 0);
    EXPECT_TRUE(m.departures.empty());
}

TEST_F(JOB_MARKET, four_departures_queued_for_one_day_are_all_carried_out_that_day)
{
    // Clubs 0, 1 and 2 and England's national side each lose their manager.
    const std::int32_t national = contract_test::club_count;
    const std::int32_t managers[] = {5, 6, 7, 8};
    const std::int32_t sides[] = {0, 1, 2, national};
    for (int i = 0; i < 3; ++i) {
        put_at_club(managers[i], sides[i], job_manager);
        club(sides[i]).manager = managers[i];
    }
    person(8).national_side = national;
    person(8).national_job = job_manager;
    club(national).manager = 8;
    for (std::int32_t side : sides) m.departures.push_back(PENDING_DEPARTURE{1, 0, side});
    m.process_pending_departures();
    EXPECT_TRUE(m.departures.empty());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(+club(sides[i]).manager, -1) << i;
    EXPECT_EQ(+person(8).national_side, -1);
    EXPECT_EQ(+person(5).club, -1);
    // Clubs 0 and 1 play in a running division: their vacancies open with the departed man left out.
    ASSERT_GE(m.vacancies.size(), 2u);
    EXPECT_EQ(+m.vacancies[0].club, 0);
    EXPECT_EQ(+m.vacancies[0].excluded_person, 5);
    EXPECT_EQ(+m.vacancies[1].club, 1);
}

TEST_F(JOB_MARKET, a_sacked_player_manager_loses_his_squad_place_his_job_and_his_contract)
{
    make_player(6, 5000);
    put_at_club(6, 1, job_player_manager);
    club(1).manager = 6;
    club(1).squad[3] = 6;
    m.clubs[1].confidence[0] = 2000;
    m.end_manager_tenure(&club(1), 1, 2, 0);
    EXPECT_EQ(+club(1).manager, -1);
    EXPECT_EQ(+club(1).squad[3], -1);
    EXPECT_EQ(+person(6).club, -1);
    EXPECT_EQ(DATE(person(6).club_joined), today());
    EXPECT_FALSE(tenure.contracts_removed.empty());
    EXPECT_EQ(+m.clubs[1].confidence[0], 3500);
    // Type 3 with the confidence kept: the set-up's replacement of a manager.
    put_at_club(7, 1, job_manager);
    club(1).manager = 7;
    m.clubs[1].confidence[0] = 8000;
    m.end_manager_tenure(&club(1), 3, 0, 1);
    EXPECT_EQ(+club(1).manager, -1);
    EXPECT_EQ(+m.clubs[1].confidence[0], 8000);
}

TEST_F(JOB_MARKET, the_departure_reason_follows_the_boards_records)
{
    struct CASE {
        double baseline, balance;
        std::int16_t form, spare, transfers;
        std::uint8_t flags;
        int expected;
    };
    const CASE cases[] = {
        {1000, 2000, -301, 0, 0, 0, 10}, {2000, 1000, -301, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0x8, 7},
        {0, 0, 0, -351, 0, 0, 3},        {0, 0, 0, 0, -751, 0, 5},       {0, 0, 0, -350, -750, 0, 0},
    };
    person(5).club_joined = today().subtract_days(500);  // too soon for the long-service reason
    for (const CASE& c : cases) {
        MANAGER_CONFIDENCE& r = m.clubs[0];
        r.reputation_baseline = c.baseline;
        r.transfer_balance = c.balance;
        r.scores[1] = c.form;
        r.scores[0] = c.spare;
        r.scores[2] = c.transfers;
        r.flags = c.flags;
        for (int i = 0; i < 4; ++i) r.confidence[i] = 5000;
        EXPECT_EQ(+m.departure_reason(0), c.expected) << c.expected;
    }
    EXPECT_EQ(+m.departure_reason(contract_test::club_count), 0);  // a national side
}

// Club 0's division 0 as its league table sees it: 20 teams, its places and club 0's line.
struct DIVISION_TABLE : COMPETITION_SERVICES, LEAGUE_SERVICES, LEAGUE_TABLE_SERVICES {
    COMP_TEAM_STATS line{};
    LEAGUE_PLACES places;
    bool promotes = false, relegates = true;
    bool comp_exists(std::int32_t comp) const override { return comp == 0; }
    std::int16_t team_count(std::int32_t) const override { return 20; }
    const COMP_TEAM_STATS* find_team_stats(std::int32_t comp, std::int32_t club) const override
    {
        return comp == 0 && club == line.club_id ? &line : nullptr;
    }
    bool has_promotion_places(std::int32_t) const override { return promotes; }
    bool has_relegation_places(std::int32_t) const override { return relegates; }
    bool get_league_places(std::int32_t, LEAGUE_PLACES& out) const override
    {
        out = places;
        return true;
    }
};

TEST_F(JOB_MARKET, a_relegation_fight_with_a_current_winless_run_is_reason_11)
{
    DIVISION_TABLE table;
    table.places.relegation = 3;  // the line: 20 - 3 = 17
    SCOPED_SERVICE<COMPETITION_SERVICES> comps(&table);
    SCOPED_SERVICE<LEAGUE_SERVICES> leagues(&table);
    SCOPED_SERVICE<LEAGUE_TABLE_SERVICES> places(&table);
    person(5).club_joined = today().subtract_days(500);
    for (int i = 0; i < 4; ++i) m.clubs[0].confidence[i] = 5000;
    struct CASE {
        int winless, days_ago, expected, best;
        bool relegates;
        int reason;
    };
    const CASE cases[] = {
        {2, 3, 18, 16, true, 11},
        {1, 3, 18, 16, true, 0},    // one game without a win is no run
        {2, 10, 18, 16, true, 0},   // a run no longer current
        {2, 3, 18, 17, true, 0},    // no way out left
        {2, 3, 16, 12, true, 0},    // expected clear of the places
        {2, 3, 18, 16, false, 0},   // a division without relegation
    };
    for (const CASE& c : cases) {
        table.line.winless_run.length = c.winless;
        table.line.winless_run.end = today().subtract_days(static_cast<std::int16_t>(c.days_ago));
        table.line.outcome[0] = static_cast<std::uint8_t>(c.expected);
        table.line.outcome[1] = static_cast<std::uint8_t>(c.best);
        table.relegates = c.relegates;
        EXPECT_EQ(+m.departure_reason(0), c.reason) << c.winless << " " << c.days_ago << " " << c.expected << " " << c.best;
    }
}

TEST_F(JOB_MARKET, a_side_bound_for_promotion_or_the_play_offs_late_in_the_season_keeps_its_manager)
{
    DIVISION_TABLE table;
    SCOPED_SERVICE<COMPETITION_SERVICES> comps(&table);
    SCOPED_SERVICE<LEAGUE_SERVICES> leagues(&table);
    SCOPED_SERVICE<LEAGUE_TABLE_SERVICES> places(&table);
    person(5).club_joined = today().subtract_days(400);
    struct CASE {
        int play_offs, promoted;
        bool promotes;
        int best, games;
        bool kept;
    };
    // Without a chairman h is 5: more than 25 games played.
    const CASE cases[] = {
        {4, 0, false, 3, 26, true}, {4, 0, false, 3, 25, false}, {4, 0, false, 5, 30, false},
        {0, 2, true, 2, 26, true},  {0, 2, false, 2, 26, false}, {0, 2, true, 3, 26, false},
    };
    for (const CASE& c : cases) {
        table.places.play_off = static_cast<std::uint8_t>(c.play_offs);
        table.places.promotion = static_cast<std::uint8_t>(c.promoted);
        table.promotes = c.promotes;
        table.line.outcome[1] = static_cast<std::uint8_t>(c.best);
        table.line.games = static_cast<std::uint8_t>(c.games);
        int queued = 0;
        for (int seed = 1; seed <= 200; ++seed) {
            seed_random_numbers(seed);
            m.departures.clear();
            m.clubs[0].flags = 0;
            m.clubs[0].confidence[0] = 1000;
            m.consider_dismissal(&club(0), 0);
            queued += m.departures.empty() ? 0 : 1;
        }
        EXPECT_EQ(queued == 0, c.kept) << c.play_offs << " " << c.promoted << " " << c.best << " " << c.games << ": " << queued;
    }
}

TEST_F(JOB_MARKET, a_board_ultimatum_lists_its_club_once_and_settles_after_the_next_match)
{
    NEXT_MATCH next;
    next.fixture.comp_id = 0;
    next.fixture.home = &club(0);
    next.fixture.away = &club(1);
    next.fixture.date = today().add_days(7);
    next.fixture.play_state = 255;
    SCOPED_SERVICE<FIXTURE_LIST_SERVICES> fixtures_installed(&next);
    EXPECT_TRUE(m.give_board_ultimatum(&club(0)));
    EXPECT_TRUE(m.give_board_ultimatum(&club(0)));
    EXPECT_EQ(m.ultimatum_clubs, std::vector<std::int32_t>{0});
    // Newly in the job: the ultimatum lapses without a departure.
    person(5).club_joined = today().subtract_days(100);
    EXPECT_FALSE(m.check_board_ultimatum(&club(0)));
    EXPECT_TRUE(m.ultimatum_clubs.empty());
    EXPECT_TRUE(m.departures.empty());
    person(5).club_joined = today().subtract_days(101);
    m.give_board_ultimatum(&club(0));
    EXPECT_TRUE(m.check_board_ultimatum(&club(0)));
    ASSERT_EQ(m.departures.size(), 1u);
    EXPECT_EQ(+m.departures[0].departure_type, 1);
    EXPECT_EQ(+m.departures[0].reason, 7);  // no league record
    EXPECT_EQ(m.clubs[0].flags & 2, 2);
    // A played or a reserve fixture is no ultimatum's match.
    next.fixture.play_state = 0;
    EXPECT_FALSE(m.give_board_ultimatum(&club(0)));
}

TEST_F(JOB_MARKET, an_appointment_leaves_the_old_post_open_and_a_veteran_becomes_player_manager)
{
    // Person 5 leaves club 0 (a division of a selected nation) for club 1: a vacancy opens behind him.
    m.appoint_manager(&club(1), &person(5));
    EXPECT_EQ(+club(1).manager, 5);
    EXPECT_EQ(+person(5).club, 1);
    EXPECT_EQ(+person(5).club_job, job_manager);
    EXPECT_EQ(+club(0).manager, -1);
    ASSERT_EQ(m.vacancies.size(), 1u);
    EXPECT_EQ(+m.vacancies[0].club, 0);
    EXPECT_EQ(+m.vacancies[0].excluded_person, 5);
    // A player whose reputation exceeds the club's minus 750 keeps a squad place as player-manager.
    make_player(7, 5300);
    put_at_club(7, 2, job_player);
    club(2).squad[0] = 7;
    club(0).reputation = 6000;
    m.appoint_manager(&club(0), &person(7));
    EXPECT_EQ(+person(7).club_job, job_player_manager);
    EXPECT_EQ(+club(0).squad[0], 7);
    EXPECT_EQ(+club(2).squad[0], -1);
    // At 5250 he is only the manager.
    make_player(8, 5250);
    m.end_manager_tenure(&club(0), 3, 0, 1);
    m.appoint_manager(&club(0), &person(8));
    EXPECT_EQ(+person(8).club_job, job_manager);
}

namespace {

// The training resets asked for: manager, old club and new club ids (-1 none).
class TRAINING_RESETS : public TRAINING_SERVICES {
public:
    void reset_club_training(const STAFF& manager, CLUB* old_club, CLUB* new_club) const override
    {
        calls.push_back({manager.id, old_club ? old_club->id : -1, new_club ? new_club->id : -1});
    }
    mutable std::vector<std::array<std::int32_t, 3>> calls;
};

}  // namespace

// A human manager's training follows his appointments: taking a club puts its players on his schedules (old
// post none), moving on releases the old club's and takes the new one's, and leaving a club releases its
// players. A computer manager's appointment asks for nothing.
TEST_F(JOB_MARKET, a_human_managers_training_is_reset_when_he_takes_a_club_moves_on_and_leaves)
{
    TRAINING_RESETS resets;
    SCOPED_SERVICE<TRAINING_SERVICES> installed(&resets);
    m.appoint_manager(&club(1), &person(6));
    EXPECT_TRUE(resets.calls.empty());
    STAFF& human = person(contract_test::people);
    human.kind = 1;
    human.non_player = 9;  // the world keeps staff data for ordinary people only: he reads person 9's
    m.appoint_manager(&club(2), &human);
    using CALL = std::array<std::int32_t, 3>;
    ASSERT_EQ(resets.calls.size(), 1u);
    EXPECT_EQ(resets.calls[0], (CALL{human.id, -1, 2}));
    m.end_manager_tenure(&club(1), 3, 0, 1);
    m.appoint_manager(&club(1), &human);
    ASSERT_GE(resets.calls.size(), 2u);
    EXPECT_EQ(resets.calls.back(), (CALL{human.id, 2, 1}));
    resets.calls.clear();
    m.leave_staff_job(&human, &club(1));
    ASSERT_EQ(resets.calls.size(), 1u);
    EXPECT_EQ(resets.calls[0], (CALL{human.id, 1, -1}));
}

TEST_F(JOB_MARKET, a_market_saved_with_vacancies_departures_an_ultimatum_and_an_appeal_runs_on_as_the_uninterrupted_one)
{
    // Club 1's vacancy falls due tomorrow, club 2's later; club 0's manager is on his way out, and the
    // national side is under an ultimatum.
    club(2).division = 0;
    m.add_job_vacancy(&club(1), nullptr);
    m.add_job_vacancy(&club(2), nullptr);
    ASSERT_EQ(m.vacancies.size(), 2u);
    m.vacancies[0].appointment_date = today();
    m.departures.push_back(PENDING_DEPARTURE{2, 6, 0});
    m.ultimatum_clubs.push_back(contract_test::club_count);
    // A player's ban appeal, heard on the second day.
    make_player(10, 2000);
    put_at_club(10, 0, job_player);
    BAN_FIGURES ban;
    ban.bodies[0] = 2;
    ban.matches = 3;
    ban.kind = 1;
    m.lodge_ban_appeal(&person(10), 0, ban, -1);
    ASSERT_EQ(m.appeals.size(), 1u);
    test_support::TEMP_FOLDER folder;
    const std::string saved = folder.file("game.sav");
    ASSERT_EQ(save_into_archive(saved, [&](ZIP_ARCHIVE& a) { return m.save_to_disk(a); }), 1);
    MANAGER_MANAGER loaded;
    ASSERT_EQ(load_from_archive(saved, [&](ZIP_ARCHIVE& a) { return loaded.load_from_disk(a, -254023); }), 1);
    EXPECT_EQ(loaded.vacancies.size(), 2u);
    EXPECT_EQ(loaded.departures.size(), 1u);
    EXPECT_EQ(loaded.ultimatum_clubs, m.ultimatum_clubs);
    EXPECT_EQ(loaded.appeals.size(), 1u);

    // Two days of each from the same world and the same draws end in the same member and the same world.
    const std::vector<CLUB> clubs = t.clubs.records;
    const std::vector<STAFF> staff = t.staff.records;
    const DATE start = today();
    auto two_days = [&](MANAGER_MANAGER& boards, const char* name) {
        t.clubs.records = clubs;
        t.staff.records = staff;
        game_state().today = start;
        seed_random_numbers(99);
        for (int day = 0; day < 2; ++day) {
            game_state().today = start.add_days(static_cast<std::int16_t>(day + 1));
            boards.daily_update();
        }
        const std::string out = folder.file(name);
        EXPECT_EQ(save_into_archive(out, [&](ZIP_ARCHIVE& a) { return boards.save_to_disk(a); }), 1);
        return read_member(out, "man_conf.dat");
    };
    const std::string uninterrupted = two_days(m, "a.sav");
    const std::vector<CLUB> clubs_after = t.clubs.records;
    const std::string resumed = two_days(loaded, "b.sav");
    EXPECT_EQ(resumed, uninterrupted);
    EXPECT_EQ(+club(1).manager, +clubs_after[1].manager);
    EXPECT_EQ(+club(0).manager, -1);  // the queued departure was carried out
    EXPECT_NE(+club(1).manager, -1);  // the vacancy due was filled
    EXPECT_TRUE(m.appeals.empty());    // the appeal was heard in both runs
    EXPECT_TRUE(loaded.appeals.empty());
}

}  // namespace
}  // namespace manager_test
