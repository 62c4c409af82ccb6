#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/comp_text.h"
#include "base/random.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/manager/human_manager.h"
#include "code/manager/manager_manager.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/board_match.h"
#include "code/services/calendar_calls.h"
#include "code/services/competitions.h"
#include "code/services/discipline.h"
#include "code/services/fa_hearings.h"
#include "code/services/national_teams.h"
#include "code/services/service_slot.h"
#include "tests/contract/contract_world.h"
#include "tests/support/test_world.h"

namespace manager_test {
namespace {

using contract_test::CONTRACT_WORLD;

struct RUNNING_LEAGUE : COMPETITION_SERVICES {
    bool comp_exists(std::int32_t comp) const override { return comp == 0; }
};

struct APPEALS : BAN_APPEAL_CALLS {
    mutable std::vector<int> bodies;
    void reduce_ban(std::int32_t, const std::int8_t (&named)[4], bool, std::uint8_t, std::int16_t, std::uint8_t,
                    std::int16_t) const override
    {
        for (const std::int8_t body : named)
            if (body >= 0) bodies.push_back(body);
    }
};

// Club 0 (reputation 6000, managed by person 5) plays club 1 in division 0 (competition 0, reputation 10).
// Stadium 0 is club 0's ground in city 0, stadium 1 club 1's in city 1.
class MATCH_REACTIONS : public CONTRACT_WORLD {
protected:
    MATCH_REACTIONS() : league_installed(&league), appeals_installed(&appeals)
    {
        t.clubs.count = static_cast<std::int32_t>(t.clubs.records.size());
        test_support::allocate_with_ids(t.comps, 1);
        t.comps.records[0].reputation = 10;
        test_support::allocate_with_ids(t.cities, 2);
        test_support::allocate_with_ids(t.stadiums, 2);
        for (int i = 0; i < 2; ++i) {
            t.stadiums.records[static_cast<std::size_t>(i)].city = i;
            t.cities.records[static_cast<std::size_t>(i)].nation = 0;
            club(i).stadium = i;
            club(i).division = 0;
            club(i).reputation = 6000;
        }
        make_non_player(5, 5000);
        put_at_club(5, 0, job_manager);
        club(0).manager = 5;
        person(5).club_joined = today();  // a new man: no dismissal is weighed
        m.clubs.assign(static_cast<std::size_t>(t.clubs.count), MANAGER_CONFIDENCE{});
        for (MANAGER_CONFIDENCE& c : m.clubs)
            for (int i = 0; i < 4; ++i) c.confidence[i] = 5000;
    }
    // A league match of club 0 at home against club 1 with the score given, no statistics.
    static BOARD_MATCH match(int home_goals, int away_goals)
    {
        BOARD_MATCH f;
        f.comp_id = 0;
        f.stadium = 0;
        f.home = 0;
        f.away = 1;
        f.played = true;
        f.goals[0] = home_goals;
        f.goals[1] = away_goals;
        return f;
    }
    int confidence(int index) const { return m.clubs[0].confidence[index]; }
    RUNNING_LEAGUE league;
    APPEALS appeals;
    SCOPED_SERVICE<COMPETITION_SERVICES> league_installed;
    SCOPED_SERVICE<BAN_APPEAL_CALLS> appeals_installed;
    MANAGER_MANAGER m;
};

TEST_F(MATCH_REACTIONS, a_home_win_of_three_clear_goals_against_an_equal_side_is_worth_forty)
{
    // n = -20 (own ground) + 0 (equal reputations) + 3 x 20; a league match weighs 1: N = 40.
    m.process_match_result(match(3, 0));
    EXPECT_EQ(confidence(0), 5000 + 28);
    EXPECT_EQ(confidence(1), 5000 + 46);
    EXPECT_EQ(confidence(2), 5000 + 20);
    EXPECT_EQ(confidence(3), 5000 + 8);
}

// Every competition's match is a friendly here.
struct ALL_FRIENDLIES : FRIENDLY_CALLS {
    bool is_friendly(std::int32_t) const override { return true; }
};

// The same 3-0 home win (n = 40) as a friendly: a club's weighs 0.05 (N = 2), a national side's 0.67, doubled as
// every national side's match is (N = trunc(40 x 0.67 x 2) = 53); confidence[1] moves by 1.15 N, confidence[2] by
// N / 2.
TEST_F(MATCH_REACTIONS, a_friendly_weighs_little_for_a_club_and_more_for_a_national_side)
{
    ALL_FRIENDLIES friendlies;
    SCOPED_SERVICE<FRIENDLY_CALLS> installed(&friendlies);
    const std::int32_t nation_side = 3, other_side = 4;  // the two nations' senior sides
    ASSERT_TRUE(is_national_team(&club(nation_side)));
    club(nation_side).stadium = 0;
    club(other_side).stadium = 1;
    club(nation_side).reputation = club(other_side).reputation = 6000;
    struct CASE {
        std::int32_t home, away;
        int change_1, change_2;
    };
    const CASE cases[] = {{0, 1, 2, 1}, {nation_side, other_side, 60, 26}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.home);
        for (int i = 0; i < 4; ++i) m.clubs[static_cast<std::size_t>(c.home)].confidence[i] = 5000;
        BOARD_MATCH f = match(3, 0);
        f.home = c.home;
        f.away = c.away;
        m.react_to_match(&club(c.home), f, 1);
        EXPECT_EQ(+m.clubs[static_cast<std::size_t>(c.home)].confidence[1], 5000 + c.change_1);
        EXPECT_EQ(+m.clubs[static_cast<std::size_t>(c.home)].confidence[2], 5000 + c.change_2);
    }
}

// Continental draws away (competition 1, reputation 10; club 0 of reputation 6000 at club 1's ground): n = 20 for the
// ground, +15 in a group, +10 a goal in a quarter-final's first leg; t = (1 - 1000 / 15000) x 1.25 (a continental
// match) x 1.5 (not among the season's aims) = 1.75, so N = 35, 61 and 70.
TEST_F(MATCH_REACTIONS, continental_draws_away_in_a_group_and_a_quarter_final_first_leg)
{
    test_support::allocate_with_ids(t.comps, 2);
    t.comps.records[0].reputation = t.comps.records[1].reputation = 10;
    struct CASE {
        std::int16_t stage, round;
        int goals;
        int change_1, change_2;  // of confidence[1] (1.15 N) and confidence[2] (N / 2)
    };
    const CASE cases[] = {{0, 0, 1, 40, 17}, {1055, 0, 1, 70, 30}, {1062, 0, 0, 70, 30}, {0, 123, 2, 80, 35}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.stage) + " " + std::to_string(c.round));
        for (int i = 0; i < 4; ++i) m.clubs[0].confidence[i] = 5000;
        BOARD_MATCH f = match(c.goals, c.goals);
        f.comp_id = 1;
        f.kind = 8;
        f.stage_code = c.stage;
        f.round_code = c.round;
        f.home = 1;
        f.away = 0;
        f.stadium = 1;
        m.react_to_match(&club(0), f, 0);
        EXPECT_EQ(confidence(1), 5000 + c.change_1);
        EXPECT_EQ(confidence(2), 5000 + c.change_2);
    }
}

// A 0-0 league draw at home with statistics: eleven starters rated 8, ten shots and ten on target a side; the
// opposition's lines give no minutes, so its strength is its club's reputation (h = 0). t = 1 and the league weight
// o = 0.27 + 0.06 x the division's reputation: P = trunc(o x (8.1 x 67 - 470)), n = -20 + P, N = n.
TEST_F(MATCH_REACTIONS, a_league_match_weighs_its_performance_by_the_divisions_reputation)
{
    struct CASE {
        std::int16_t division_reputation;
        int change_1, change_2;  // of confidence[1] (1.15 N) and confidence[2] (N / 2)
    };
    // o = 0.87: P = 63, N = 43; o = 0.57: P = 41, N = 21.
    const CASE cases[] = {{10, 49, 21}, {5, 24, 10}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.division_reputation);
        t.comps.records[0].reputation = c.division_reputation;
        for (int i = 0; i < 4; ++i) m.clubs[0].confidence[i] = 5000;
        BOARD_MATCH f = match(0, 0);
        f.has_stats = true;
        for (BOARD_MATCH_SIDE& side : f.sides) side.shots = side.shots_on_target = 10;
        for (int i = 0; i < 11; ++i) {
            f.sides[0].lines[i].person = i;
            f.sides[0].lines[i].rating = 8;
        }
        m.react_to_match(&club(0), f, 1);
        EXPECT_EQ(confidence(1), 5000 + c.change_1);
        EXPECT_EQ(confidence(2), 5000 + c.change_2);
    }
}

TEST_F(MATCH_REACTIONS, a_match_outside_any_competition_or_not_played_changes_nothing)
{
    BOARD_MATCH simulated = match(5, 0);
    simulated.comp_id = -2;
    BOARD_MATCH unplayed = match(5, 0);
    unplayed.played = false;
    for (const BOARD_MATCH& f : {simulated, unplayed}) {
        m.process_match_result(f);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(confidence(i), 5000);
    }
}

TEST_F(MATCH_REACTIONS, a_result_against_the_run_of_the_value_keeps_a_third_of_it)
{
    struct CASE {
        std::int16_t own, their;
        int home_goals, away_goals;
        int stadium;
        int change;  // of confidence[2]
    };
    const CASE cases[] = {
        // A win at home against a far weaker side: n = -20 - 100 + 1 x (20 - 10) = -110, kept -36.
        {9500, 1000, 1, 0, 0, -18},
        // A defeat away against a far stronger side: n = 20 + 100 - 1 x (20 - 10) = 110, kept 36.
        {1000, 9500, 0, 1, 1, 18},
    };
    for (const CASE& c : cases) {
        m.clubs[0].confidence[2] = 5000;
        club(0).reputation = c.own;
        club(1).reputation = c.their;
        BOARD_MATCH f = match(c.home_goals, c.away_goals);
        f.stadium = c.stadium;
        m.react_to_match(&club(0), f, 1);
        EXPECT_EQ(confidence(2), 5000 + c.change) << c.own;
    }
}

TEST_F(MATCH_REACTIONS, a_rival_close_by_is_a_derby_and_one_further_away_a_match_of_note)
{
    club(0).rivals[0] = 1;
    struct CASE {
        double offset;
        int change;  // of confidence[2] after a 1-0 home win
    };
    // 0.3 in each coordinate: sqrt(0.18) x 55 = 23.3, a derby: n = -20 + 20 + 12, x 2.25 = 27.
    // 0.5 in each: 38.9, only of note: n = -20 + 20 + 5, x 1.5 = 7.
    const CASE cases[] = {{0.3, 13}, {0.5, 3}};
    for (const CASE& c : cases) {
        m.clubs[0].confidence[2] = 5000;
        t.cities.records[1].position_x = c.offset;
        t.cities.records[1].position_y = c.offset;
        m.process_match_result(match(1, 0));
        EXPECT_EQ(confidence(2), 5000 + c.change) << c.offset;
    }
}

TEST_F(MATCH_REACTIONS, a_defeat_by_more_than_ten_goals_costs_at_least_1250)
{
    // n = -20 + 11 x -20 = -240; five times is -1200, so -1250 counts.
    m.process_match_result(match(0, 11));
    EXPECT_EQ(confidence(0), 5000 - 875);
    EXPECT_EQ(confidence(2), 5000 - 625);
}

TEST_F(MATCH_REACTIONS, any_match_that_does_not_go_badly_lifts_the_boards_ultimatum)
{
    m.ultimatum_clubs = {0, 2};
    m.process_match_result(match(0, 0));  // n = -20: N = -20, still under the ultimatum
    EXPECT_EQ(m.ultimatum_clubs, (std::vector<std::int32_t>{0, 2}));
    m.process_match_result(match(1, 0));  // a league win
    EXPECT_EQ(m.ultimatum_clubs, (std::vector<std::int32_t>{2}));
}

TEST_F(MATCH_REACTIONS, a_good_semi_final_or_final_raises_the_confidence_to_its_floor)
{
    t.comps.records[0].reputation = 15;  // 7500 > the club's 6000
    club(0).division = club(1).division = -1;
    struct CASE {
        int round, floor;
    };
    for (const CASE& c : {CASE{130, 6500}, CASE{150, 8500}}) {
        for (int i = 0; i < 4; ++i) m.clubs[0].confidence[i] = 3000;
        BOARD_MATCH f = match(2, 0);
        f.round_code = static_cast<std::int16_t>(c.round);
        m.process_match_result(f);
        EXPECT_EQ(confidence(0), c.floor) << c.round;
        EXPECT_EQ(confidence(1), c.floor) << c.round;
    }
}

TEST_F(MATCH_REACTIONS, the_board_names_no_sentence_for_a_satisfied_derby_draw_or_a_rival_nearby)
{
    char body[2000];
    struct CASE {
        int code, has;
    };
    const CASE cases[] = {{0x0440, 0}, {0x04C0, 0}, {0x10C2, 0}, {0x0444, 1}, {0x0810, 1}, {0x0404, 0}};
    for (const CASE& c : cases)
        EXPECT_EQ(m.get_match_reaction_text(&club(0), &club(1), &t.comps.records[0], c.code, "1-0", nullptr, 0, 0, 0, 0,
                                            0, 0, 0, body, sizeof body),
                  c.has)
            << std::hex << c.code;
}

class MATCH_REACTION_NEWS : public MATCH_REACTIONS {
protected:
    MATCH_REACTION_NEWS()
    {
        store = create_news(nullptr);
        test_support::set_text(club(0).name, "Juventus");
        test_support::set_text(club(1).name, "Torino");
        test_support::set_text(t.comps.records[0].name, "Serie A");
    }
    ~MATCH_REACTION_NEWS() override { destroy_news(); }
    // Person `people` made a human manager (a non-player record of reputation 4,000) at club 0, in a game that
    // began 300 days ago; his id.
    std::int32_t seat_human_at_club_0()
    {
        const std::int32_t human = contract_test::people;
        person(human).kind = 1;
        make_non_player(19, 4000);
        person(human).non_player = 19;
        put_at_club(human, 0, job_manager);
        club(0).manager = human;
        game_state().game_start_date = today().subtract_days(300);
        return human;
    }
    std::string body(const NEWS_ITEM& item)
    {
        COMP_TEXT text;
        m.get_match_reaction_news_text(item, 1, text);
        return text.text() ? text.text() : "";
    }
    NEWS* store = nullptr;
};

TEST_F(MATCH_REACTION_NEWS, the_scoreline_puts_the_larger_number_first_and_a_run_of_two_is_remarked)
{
    NEWS_ITEM item(5004, 0);
    const int fields[] = {0x1002, 0, 1, 1, 2, 0, 0, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 2001, 0};
    for (int i = 0; i < 21; ++i) item.set_field(i, fields[i]);
    EXPECT_EQ(body(item), "The Juventus board of directors are unhappy with the performance shown in the 2-1 Serie A defeat against Torino.");
    // A losing run of exactly two with the side projected far below its target.
    item.set_field(13, -2);
    item.set_field(14, 3);
    item.set_field(15, 9);
    item.set_field(16, 2);
    item.set_field(17, 1);
    EXPECT_NE(body(item).find("\n\nIf this losing run isn't turned around soon we may have to look for a new manager."), std::string::npos);
    item.set_field(13, -3);
    EXPECT_EQ(body(item).find("\n\n"), std::string::npos);
}

TEST_F(MATCH_REACTION_NEWS, an_appeal_is_applied_on_its_decision_date_and_never_before)
{
    make_player(3, 2000);
    put_at_club(3, 0, job_player);
    BAN_FIGURES ban;
    ban.bodies[0] = 2;
    ban.matches = 3;
    ban.days = 0;
    ban.kind = 1;
    // Seed until the hearing revokes or reduces (it keeps its outcome to announce two days on).
    int outcome = 0;
    for (int seed = 1; seed < 200 && outcome == 0; ++seed) {
        m.appeals.clear();
        seed_random_numbers(seed);
        outcome = m.lodge_ban_appeal(&person(3), 0, ban, -1);
    }
    ASSERT_NE(outcome, 0);
    ASSERT_EQ(m.appeals.size(), 1u);
    GAME_STATE& state = game_state();
    const DATE lodged = state.today;
    state.today = lodged.add_days(1);
    m.decide_appeals();
    EXPECT_EQ(m.appeals.size(), 1u);
    EXPECT_TRUE(appeals.bodies.empty());
    state.today = lodged.add_days(2);
    m.decide_appeals();
    EXPECT_TRUE(m.appeals.empty());
    EXPECT_EQ(appeals.bodies, std::vector<int>{2});
}

TEST_F(MATCH_REACTIONS, an_appeal_for_a_player_of_a_greek_club_is_always_dismissed)
{
    make_player(3, 2000);
    put_at_club(3, 0, job_player);
    GREECE = 0;
    BAN_FIGURES ban;
    ban.bodies[0] = 2;
    ban.matches = 6;
    ban.matches_served = 6;
    ban.days = 90;
    ban.kind = 1;
    for (int seed = 1; seed <= 100; ++seed) {
        seed_random_numbers(seed);
        EXPECT_EQ(m.lodge_ban_appeal(&person(3), 0, ban, -1), 0) << seed;
    }
}

TEST_F(MATCH_REACTIONS, a_club_of_reputation_6000_may_make_four_requests_a_season)
{
    // A computer club's postponement requests: only the limit answers move the board.
    for (int request = 1; request <= 4; ++request) {
        m.process_fa_request(&club(0), 2);
        EXPECT_EQ(confidence(0), 5000) << request;
    }
    m.process_fa_request(&club(0), 2);
    EXPECT_EQ(confidence(0), 4900);
    EXPECT_EQ(+m.clubs[0].fa_request_count, 5);
}

TEST_F(MATCH_REACTION_NEWS, no_job_offer_goes_out_once_the_job_is_filled_and_the_offer_changes_nothing)
{
    STAFF& human = person(20);
    human.kind = 1;
    make_non_player(19, 4000);
    human.non_player = 19;
    const MANAGER_CONFIDENCE before = m.clubs[1];
    m.offer_job_to_human(&club(0), &human);  // club 0 has a manager
    EXPECT_TRUE(store->get_items(&human, 0).empty());
    m.offer_job_to_human(&club(1), &human);
    const std::vector<NEWS_ITEM> items = store->get_items(&human, 0);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(+items[0].type_id, 6004);
    EXPECT_EQ(contract_test::bytes_of(m.clubs[1]), contract_test::bytes_of(before));
    EXPECT_EQ(+club(1).manager, -1);
}

// Club 0's manager is a human one.
struct HUMAN_AT_CLUB_0 : MANAGER_SERVICES {
    bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override { return club.id == 0; }
};

// A human manager whose side loses 0-6 at home week after week: the board tells him after every match (5004),
// the supporters protest (6018) once their confidence has fallen below the line, and he is sacked (6000) and
// his post opened; an ultimatum (6029), when the board's draw gives one, comes before the sack.
TEST_F(MATCH_REACTION_NEWS, a_human_who_loses_heavily_week_after_week_hears_the_board_the_fans_and_is_sacked)
{
    HUMAN_AT_CLUB_0 humans;
    SCOPED_SERVICE<MANAGER_SERVICES> installed(&humans);
    const std::int32_t human = seat_human_at_club_0();
    person(human).club_joined = today().subtract_days(200);
    make_non_player(9, 2500);  // an out-of-work coach the board could bring in
    seed_random_numbers(7);
    int matches = 0;
    for (int week = 0; week < 40 && club(0).manager == human; ++week) {
        m.process_match_result(match(0, 6));
        ++matches;
        m.process_pending_departures();
        game_state().today = today().add_days(7);
    }
    ASSERT_NE(+club(0).manager, human) << "never sacked";
    EXPECT_EQ(+person(human).club, -1);
    EXPECT_TRUE(std::any_of(m.vacancies.begin(), m.vacancies.end(), [](const JOB_VACANCY& v) { return v.club == 0; }));
    // His news, oldest first.
    std::vector<int> seen;
    for (const NEWS_ITEM& item : store->get_items(&person(human), 0)) seen.insert(seen.begin(), +item.type_id);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 5004);
    EXPECT_EQ(seen.back(), 6000);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 5004), matches);
    const auto first = [&](int type) { return std::find(seen.begin(), seen.end(), type) - seen.begin(); };
    const std::ptrdiff_t none = static_cast<std::ptrdiff_t>(seen.size());
    EXPECT_LT(first(6018), first(6000));
    if (first(6029) < none) {
        EXPECT_LT(first(6029), first(6000));
    }
}

}  // namespace
}  // namespace manager_test

namespace manager_test {
namespace {

TEST_F(MATCH_REACTIONS, the_associations_assessment_by_band)
{
    // National side 3 managed by person 6 for two years.
    make_non_player(6, 5000);
    person(6).national_side = 3;
    person(6).national_job = job_manager;
    person(6).national_joined = today().subtract_days(730);
    club(3).manager = 6;
    struct CASE {
        int band;
        std::int16_t before, aims;
        int after;
    };
    const CASE cases[] = {
        {1, 5000, 0, 5000},   // changes nothing
        {0, 5000, 0, 4750},   // a side not expected only to hope to qualify: 250 less
        {3, 3000, 0, 8500},   // the floor
        {3, 9500, 0, 10000},  // the cap
        {-3, 5000, 0, 3000},
    };
    for (const CASE& c : cases) {
        m.clubs[3].confidence[0] = c.before;
        m.clubs[3].aims = static_cast<std::uint16_t>(c.aims);
        m.departures.clear();
        m.assess_national_manager(0, &club(3), c.band);
        EXPECT_EQ(+m.clubs[3].confidence[0], c.after) << c.band << " " << c.before;
        EXPECT_EQ(m.departures.size(), c.band == -3 ? 1u : 0u) << c.band;
    }
}

}  // namespace
}  // namespace manager_test

namespace manager_test {
namespace {

// The club's next match and the national sides' call-ups on its day; the association moves the match when asked.
struct FIXTURE_CALENDAR : BOARD_MATCH_CALLS {
    BOARD_NEXT_MATCH next;
    mutable int moved = 0;
    bool next_match(const CLUB&, const DATE&, const DATE&, BOARD_NEXT_MATCH* out) const override
    {
        *out = next;
        return true;
    }
    bool postpone_match(const BOARD_NEXT_MATCH&) const override
    {
        ++moved;
        return true;
    }
};
struct CALL_UPS : NATIONAL_DUTY_ON_DATE_SERVICES {
    std::vector<std::int32_t> away;
    std::int32_t get_duty_team(const STAFF& player, const DATE&) const override
    {
        return std::find(away.begin(), away.end(), +player.id) != away.end() ? 7 : -1;
    }
};

// A six-goal result: a defeat angers the board (0x1 below 4,275, else 0x2), a win delights it (0x8); what the human
// manager is told is softened by the board's confidence: above 6,750 anger is only disappointment (0x4), above
// 5,250 0x1 would be 0x2, and at or below 5,250 delight is only pleasure (0x20).
TEST_F(MATCH_REACTION_NEWS, six_goal_results_by_the_boards_confidence)
{
    HUMAN_AT_CLUB_0 humans;
    SCOPED_SERVICE<MANAGER_SERVICES> human_installed(&humans);
    const std::int32_t human = seat_human_at_club_0();
    person(human).club_joined = today().subtract_days(200);
    struct CASE {
        int home_goals, away_goals;
        std::int16_t confidence;
        int told;  // the mood bits of his 5004
    };
    const CASE cases[] = {{0, 6, 4000, 0x1}, {0, 6, 4275, 0x2}, {0, 6, 6750, 0x2}, {0, 6, 6751, 0x4},
                          {6, 0, 5250, 0x20}, {6, 0, 5251, 0x8}, {7, 1, 7000, 0x8}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.home_goals) + "-" + std::to_string(c.away_goals) + " at " + std::to_string(c.confidence));
        for (int i = 0; i < 4; ++i) m.clubs[0].confidence[i] = c.confidence;
        const std::size_t before = store->get_items(&person(human), 0).size();
        m.react_to_match(&club(0), match(c.home_goals, c.away_goals), 1);
        const std::vector<NEWS_ITEM> items = store->get_items(&person(human), 0);  // newest first
        ASSERT_GT(items.size(), before);
        const auto told = std::find_if(items.begin(), items.end(), [](const NEWS_ITEM& item) { return item.type_id == 5004; });
        ASSERT_NE(told, items.end());
        EXPECT_EQ(told->get_field(0) & 0x3F, c.told);
    }
}

// A human manager asks the association to put off his next match: with three of his squad called up for that
// day his league match is moved (6025 answer 0, then news 41 naming the call-ups); with two, at a club of
// reputation 4000, it stays (answer 1); a cup match is never moved (answer 6).
TEST_F(MATCH_REACTION_NEWS, a_postponement_is_granted_for_three_internationals_away_and_announced)
{
    HUMAN_AT_CLUB_0 humans;
    SCOPED_SERVICE<MANAGER_SERVICES> human_installed(&humans);
    const std::int32_t human = seat_human_at_club_0();
    club(0).reputation = 4000;
    for (std::int32_t id : {10, 11, 12}) {
        make_player(id, 2000);
        put_at_club(id, 0, job_player);
    }
    for (int i = 0; i < 3; ++i) club(0).squad[i] = 10 + i;
    FIXTURE_CALENDAR calendar;
    calendar.next.home = 0;
    calendar.next.away = 1;
    calendar.next.date = today().add_days(4);
    SCOPED_SERVICE<BOARD_MATCH_CALLS> calendar_installed(&calendar);
    CALL_UPS call_ups;
    SCOPED_SERVICE<NATIONAL_DUTY_ON_DATE_SERVICES> call_ups_installed(&call_ups);
    struct CASE {
        std::vector<std::int32_t> away;
        std::int32_t comp;
        int answer;
        bool moved;
    };
    const CASE cases[] = {{{10, 11, 12}, 0, 0, true}, {{10, 11}, 0, 1, false}, {{10, 11, 12}, 7, 6, false}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.away.size()) + " away, competition " + std::to_string(c.comp));
        const std::size_t before = store->get_items(&person(human), 0).size();
        m.clubs[0].fa_request_count = 0;
        call_ups.away = c.away;
        calendar.next.comp_id = c.comp;
        calendar.moved = 0;
        seed_random_numbers(3);
        m.process_fa_request(&club(0), 2);
        std::vector<NEWS_ITEM> items = store->get_items(&person(human), 0);  // newest first
        items.resize(items.size() - before);
        std::reverse(items.begin(), items.end());
        ASSERT_EQ(items.size(), c.moved ? 2u : 1u);
        EXPECT_EQ(+items[0].type_id, 6025);
        EXPECT_EQ(items[0].get_field(1), 2);
        EXPECT_EQ(items[0].get_field(2), c.answer);
        EXPECT_EQ(calendar.moved, c.moved ? 1 : 0);
        if (c.moved) {
            EXPECT_EQ(+items[1].type_id, 41);
            EXPECT_EQ(items[1].get_field(0), 0);
            EXPECT_EQ(items[1].get_field(1), 1);
            EXPECT_EQ(items[1].get_field(3), 0);
            EXPECT_EQ(items[1].get_field(5), 3);
        }
    }
}

}  // namespace
}  // namespace manager_test
