/*
 * Tests how MANAGER_MANAGER sets a manager's target and aims at the start of a season, and how it
 * moves his confidence week by week. One SEASON_WORLD object answers the service interfaces with
 * plain fields, so a test changes a field, calls the manager code, then reads the confidence
 * record, the queued departures, the stories or the news. SEASON_EXPECTATIONS installs that world
 * and one managed club; WEEKLY_EVALUATION builds on it with a settled club, so that a single
 * week's change can be read as a difference from 5000. State carries over between calls inside a
 * test, so values are reset wherever a later expectation depends on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/comp_text.h"
#include "base/random.h"
#include "code/database/jobs.h"
#include "code/manager/manager_manager.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/comp_team_stats.h"
#include "code/services/competitions.h"
#include "code/services/discipline.h"
#include "code/services/finance.h"
#include "code/services/national_teams.h"
#include "code/services/season_ends.h"
#include "code/services/seeding.h"
#include "code/services/service_slot.h"
#include "code/services/stories.h"
#include "tests/contract/contract_world.h"
#include "tests/support/test_world.h"

namespace manager_test {
namespace {

using contract_test::CONTRACT_WORLD;

// Divisions 0 (reputation 10) and 1 (reputation 15) of 20 teams; club 0's line in division 0; the club's
// finances; the nation's continental places; a national competition 7.
struct SEASON_WORLD : COMPETITION_SERVICES, LEAGUE_SERVICES, LEAGUE_TABLE_SERVICES, FINANCE_SERVICES, SEEDING_CALLS,
                      NATIONAL_COMPETITION_SERVICES, NATIONAL_TOURNAMENT_SERVICES, STORY_CALLS {
    COMP_TEAM_STATS side_line{};  // a national side's line in competition 7
    DATE tournament_start;
    // Mutable because create_club_story is const in the interface and still has to record its
    // call.
    mutable std::vector<std::pair<std::int32_t, int>> stories;  // (club, code)
    COMP_TEAM_STATS line{};
    bool promotes = false, relegates = true;
    LEAGUE_PLACES places{10, 0, 0, 3, -1};
    int state = 0, p1 = 1, p2 = 1;
    std::int32_t national_comp = -1;
    std::int16_t stage = 0;
    bool comp_exists(std::int32_t comp) const override { return comp == 0 || comp == 1 || comp == 7; }
    std::int16_t team_count(std::int32_t) const override { return 20; }
    const COMP_TEAM_STATS* find_team_stats(std::int32_t comp, std::int32_t club) const override
    {
        // The conditional binds last, so a matching club or a negative club_id in side_line
        // returns the line. A club_id of -1 thus gives every side that asks about competition 7
        // the same statistics.
        if (comp == 7) return club == side_line.club_id || side_line.club_id < 0 ? &side_line : nullptr;
        // Divisions 0 and 1 share one line, so a position set by a test still holds after the club
        // moves to division 1.
        return comp <= 1 && club == line.club_id ? &line : nullptr;
    }
    bool is_international_tournament(std::int32_t comp) const override { return comp == 7; }
    bool get_start_date(std::int32_t, DATE* date) const override
    {
        *date = tournament_start;
        return true;
    }
    void create_club_story(const CLUB& club, char code, const STAFF*, const FIXTURE*, std::int32_t) const override
    {
        stories.emplace_back(std::int32_t{club.id}, static_cast<int>(code));
    }
    bool has_promotion_places(std::int32_t) const override { return promotes; }
    bool has_relegation_places(std::int32_t) const override { return relegates; }
    bool get_league_places(std::int32_t, LEAGUE_PLACES& out) const override
    {
        out = places;
        return true;
    }
    bool get_financial_state(const CLUB&, int* f, int* crisis) const override
    {
        *f = state;
        *crisis = 0;
        return true;
    }
    bool get_nation_places(const NATION&, int* a, int* b) const override
    {
        *a = p1;
        *b = p2;
        return true;
    }
    std::int32_t get_current_competition(std::int32_t) const override { return national_comp; }
    std::int16_t get_expected_stage(std::int32_t, const CLUB&) const override { return stage; }
    std::int32_t finals = -1;  // the finals competition 0 leads to
    // Only competition 0 can lead anywhere; -1 stands for no finals.
    std::int32_t get_qualification_target(std::int32_t comp) const override { return comp == 0 ? finals : -1; }
};

// Fixture with club 0 in division 0, person 5 as its manager, no chairman and all services
// answered by the world. A test adjusts these through the world's fields and the helpers.
class SEASON_EXPECTATIONS : public CONTRACT_WORLD {
protected:
    SEASON_EXPECTATIONS()
        : comps(&world), leagues(&world), tables(&world), finances(&world), seeding(&world), nationals(&world),
          tournaments(&world), press(&world)
    {
        test_support::set_text(club(0).name, "Everton");
        // The records must exist before their reputations are written. The higher value for
        // division 1 is what makes a move from 0 to 1 a promotion and the reverse a relegation.
        test_support::allocate_with_ids(t.comps, 2);
        t.comps.records[0].reputation = 10;
        t.comps.records[1].reputation = 15;
        nation(0).selection_flags = 1;
        // Equal current and last divisions mean the club neither rose nor fell; tests of a
        // division change alter one of the two.
        club(0).division = club(0).last_division = 0;
        club(0).chairman = -1;
        make_non_player(5, 5000);
        put_at_club(5, 0, job_manager);
        // The link is kept on both sides: the person is placed at the club, and the club names him
        // as manager.
        club(0).manager = 5;
        // find_team_stats returns the division line only for this club id.
        world.line.club_id = 0;
        m.new_game();
        // Leaves the queue empty after new_game, so a departure found later comes from the test's
        // own calls.
        m.departures.clear();
    }
    MANAGER_CONFIDENCE& c(std::int32_t id = 0) { return *m.confidence_at(id); }
    // Tenure is expressed as a joining date counted back from today; the day count has to fit in
    // 16 bits.
    void in_job(int days) { person(5).club_joined = today().subtract_days(static_cast<std::int16_t>(days)); }
    // A chairman of the given patience with his staff data.
    void chairman(int patience)
    {
        make_non_player(6, 5000);
        // Patience is read from this byte of the staff record, so the value has to fit in a signed
        // 8-bit integer.
        t.non_players.records[6].hidden_28[1] = static_cast<std::int8_t>(patience);
        club(0).chairman = 6;
    }
    // Declared before the services that hold its address, so it is built first and destroyed after
    // them.
    SEASON_WORLD world;
    SCOPED_SERVICE<COMPETITION_SERVICES> comps;
    SCOPED_SERVICE<LEAGUE_SERVICES> leagues;
    SCOPED_SERVICE<LEAGUE_TABLE_SERVICES> tables;
    SCOPED_SERVICE<FINANCE_SERVICES> finances;
    SCOPED_SERVICE<SEEDING_CALLS> seeding;
    SCOPED_SERVICE<NATIONAL_COMPETITION_SERVICES> nationals;
    SCOPED_SERVICE<NATIONAL_TOURNAMENT_SERVICES> tournaments;
    SCOPED_SERVICE<STORY_CALLS> press;
    MANAGER_MANAGER m;
};

// The rows isolate one influence at a time. The last three differ only in tenure: 12th place stays
// 12 after 400 days, becomes 11 after 1500 and 9 after 2000, where the aims change too. At 730
// days the same 12th place becomes 5 for a club that was in division 1 last season.
TEST_F(SEASON_EXPECTATIONS, the_target_position_follows_rank_money_division_change_and_tenure)
{
    struct CASE {
        const char* what;
        int rank, state, days, last_division, p1;
        int target;
        std::uint16_t aims;
    } cases[] = {
        {"20th of 20, three relegated", 20, 0, 730, 0, 1, 19, 0x0020},
        {"rich and 4th, four title places", 4, 2, 730, 0, 4, 2, 0x0002},
        {"relegated, 12th", 12, 0, 730, 1, 1, 5, 0x0040},
        {"400 days in the job", 12, 0, 400, 0, 1, 12, 0x0010},
        {"1500 days", 12, 0, 1500, 0, 1, 11, 0x0010},
        {"2000 days", 12, 0, 2000, 0, 1, 9, 0x0040},
    };
    for (const CASE& k : cases) {
        world.line.position = static_cast<std::uint8_t>(k.rank);
        world.state = k.state;
        world.p1 = k.p1;
        club(0).last_division = k.last_division;
        in_job(k.days);
        m.set_season_expectations(&club(0), 0);
        // The unary plus promotes the small stored integer to int, so a failure prints a number
        // and not a character.
        EXPECT_EQ(+c().target_position, k.target) << k.what;
        EXPECT_EQ(+c().aims, k.aims) << k.what;
    }
    // Promoted: into division 1 of higher reputation, ranked 3rd there.
    club(0).division = 1;
    club(0).last_division = 0;
    // The 2000 days, state 0 and p1 of 1 are left over from the last row of the table, so the 7
    // below depends on that row staying last.
    world.line.position = 3;
    m.set_season_expectations(&club(0), 0);
    EXPECT_EQ(+c().target_position, 7);
}

TEST_F(SEASON_EXPECTATIONS, a_long_tenure_with_little_confidence_ends_by_the_chairmans_patience)
{
    world.line.position = 10;
    in_job(3700);
    // Counts the trials in which exactly one departure with reason 6 is queued. Confidence is set
    // again each time because the call itself raises a low value, and the queue is emptied because
    // a leftover entry would break the size check.
    const auto queued_in = [&](int trials) {
        int queued = 0;
        for (int i = 0; i < trials; ++i) {
            c().confidence[0] = 3400;
            m.departures.clear();
            m.set_season_expectations(&club(0), 0);
            queued += m.departures.size() == 1 && m.departures[0].reason == 6 ? 1 : 0;
        }
        return queued;
    };
    // A fixed seed makes the draws repeatable, so the counts below do not vary from run to run.
    seed_random_numbers(83);
    chairman(20);
    const int patient = queued_in(3000);   // random(30) draws 21..29: 9 in 30
    // 3000 trials at 9 in 30 give 900 on average with a standard deviation of about 25, so 90
    // leaves room for more than three deviations.
    EXPECT_NEAR(patient, 900, 90);
    club(0).chairman = -1;
    const int threshold_ten = queued_in(3000);  // 11..29: 19 in 30
    // Without a chairman the threshold is ten: 3000 trials at 19 in 30 give 1900. The two ranges
    // do not overlap, so the chairman's effect cannot be mistaken for chance.
    EXPECT_NEAR(threshold_ten, 1900, 120);
    // A manager with more confidence is kept.
    c().confidence[0] = 3500;
    // The last trial may have left a departure in the queue.
    m.departures.clear();
    m.set_season_expectations(&club(0), 0);
    EXPECT_TRUE(m.departures.empty());
}

// The board's value, confidence[0], decides whether anything moves: at 7000 a target of 3000 stays
// put. Once the board is at 3000 both are pulled, the board to 4250, half way to 5500, and the
// target to 4000, half way to 5000.
TEST_F(SEASON_EXPECTATIONS, the_season_pulls_low_confidence_half_way_toward_the_middle)
{
    world.line.position = 10;
    in_job(730);
    c().confidence[0] = 7000;
    c().confidence[1] = 3000;
    m.set_season_expectations(&club(0), 0);
    EXPECT_EQ(+c().confidence[0], 7000);
    EXPECT_EQ(+c().confidence[1], 3000);
    c().confidence[0] = 3000;
    m.set_season_expectations(&club(0), 0);
    EXPECT_EQ(+c().confidence[0], 4250);
    EXPECT_EQ(+c().confidence[1], 4000);
}

TEST_F(SEASON_EXPECTATIONS, the_fines_count_of_a_club_is_halved_at_its_season_start_and_cleared_when_its_manager_leaves)
{
    // Records the calls as text in one list, so the comparison at the end checks their order and
    // number as well as the club.
    struct FINES : FINE_COUNT_CALLS {
        mutable std::vector<std::string> calls;
        void halve_club_fine_count(const CLUB& club) const override { calls.push_back("halve " + std::to_string(club.id)); }
        void clear_club_fine_count(const CLUB& club) const override { calls.push_back("clear " + std::to_string(club.id)); }
    } fines;
    // Declared after fines, so it is destroyed before the object it points to.
    SCOPED_SERVICE<FINE_COUNT_CALLS> installed(&fines);
    world.line.position = 10;
    in_job(730);
    m.set_season_expectations(&club(0), 0);
    m.end_manager_tenure(&club(0), 1, 0, 0);
    EXPECT_EQ(fines.calls, (std::vector<std::string>{"halve 0", "clear 0"}));
}

TEST_F(SEASON_EXPECTATIONS, the_youth_side_gets_no_aims_and_a_senior_side_its_competitions_stage)
{
    // National sides follow the ordinary clubs in the club table: first a senior side for each
    // nation, then the youth sides.
    const std::int32_t senior = contract_test::club_count, youth = contract_test::club_count + contract_test::nation_count;
    make_non_player(7, 5000);
    club(senior).manager = club(youth).manager = 7;
    world.national_comp = 7;
    world.stage = 120;
    m.set_season_expectations(&club(youth), 0);
    EXPECT_EQ(+c(youth).aims, 0);
    EXPECT_EQ(+c(youth).target_position, 0);
    m.set_season_expectations(&club(senior), 0);
    EXPECT_EQ(+c(senior).aims, 120);
    // For a national side target_position holds the id of its competition, here 7, and aims holds
    // the expected stage. Neither is a league place or a set of league aims, and -1 means no
    // current competition.
    EXPECT_EQ(+c(senior).target_position, 7);
    world.national_comp = -1;
    m.set_season_expectations(&club(senior), 0);
    EXPECT_EQ(+c(senior).target_position, -1);

    // The youth side's item: stage 0, no competition, grooming the stars of the future.
    NEWS_ITEM item(6014, 0);
    // Field 0 is the side, field 1 the expected stage and field 2 the competition.
    item.set_field(0, youth);
    item.set_field(1, 0);
    item.set_field(2, -1);
    COMP_TEXT text;
    EXPECT_EQ(m.get_fa_expectations_text(item, 1, text), 1);
    // text() may be null, and a std::string must not be built from a null pointer; an empty body
    // simply fails the search below.
    const std::string body = text.text() ? text.text() : "";
    EXPECT_NE(body.find("Football Association expect you to groom the stars of the future in the forthcoming friendly matches."),
              std::string::npos) << body;
}

// With a stage of -2 in competition 0, the text names the finals when get_qualification_target
// gives one, and otherwise falls back to the qualifying competition's own name.
TEST_F(SEASON_EXPECTATIONS, an_association_expecting_qualification_names_the_finals_the_competition_leads_to)
{
    const std::int32_t senior = contract_test::club_count;
    test_support::set_text(t.comps.records[0].name, "Qualifying Section");
    test_support::set_text(t.comps.records[1].name, "World Finals");
    struct CASE {
        std::int32_t finals;
        const char* said;
    };
    const CASE cases[] = {{1, "Football Association expect the team to qualify for the World Finals."},
                          {-1, "Football Association expect the team to qualify from the Qualifying Section."}};
    // The loop variable c hides the fixture's c() helper inside this loop.
    for (const CASE& c : cases) {
        world.finals = c.finals;
        NEWS_ITEM item(6014, 0);
        item.set_field(0, senior);
        item.set_field(1, -2);
        item.set_field(2, 0);
        COMP_TEXT text;
        EXPECT_EQ(m.get_fa_expectations_text(item, 1, text), 1);
        const std::string body = text.text() ? text.text() : "";
        EXPECT_NE(body.find(c.said), std::string::npos) << body;
    }
}

TEST_F(SEASON_EXPECTATIONS, before_the_start_date_only_the_associations_item_is_sent)
{
    // The news store has to exist before items are sent or read; destroy_news at the end of the
    // test pairs with this.
    ASSERT_NE(create_news(nullptr), nullptr);
    const std::int32_t human = contract_test::people, senior = contract_test::club_count;
    person(human).kind = 1;
    put_at_club(human, 0, job_manager);
    person(human).national_side = senior;
    club(0).manager = club(senior).manager = human;
    world.line.position = 10;
    for (const bool before : {true, false}) {
        // A start date of tomorrow counts as before the start, while a start date of today already
        // lets the club's items through.
        game_state().game_start_date = before ? today().add_days(1) : today();
        // The inbox keeps the items of the first pass, so its earlier size is needed to tell new
        // items from old.
        const int had = static_cast<int>(get_news()->get_items(&person(human), 0).size());
        m.set_season_expectations(&club(0), 1);
        m.send_confidence_update(&club(0));
        m.set_season_expectations(&club(senior), 1);
        const std::vector<NEWS_ITEM> items = get_news()->get_items(&person(human), 0);
        std::vector<int> types;
        // Takes the items at the front of the list as the new ones, which relies on get_items
        // returning the newest first.
        for (std::size_t i = 0; i < items.size() - static_cast<std::size_t>(had); ++i) types.push_back(std::int32_t{items[i].type_id});
        // Only which types were sent matters, not their order.
        std::sort(types.begin(), types.end());
        EXPECT_EQ(types, before ? std::vector<int>{6014} : std::vector<int>({6001, 6002, 6014})) << before;
    }
    destroy_news();
}

// The weekly evaluation of club 0 (reputation 5500, division 0 of reputation 10: the week's form counts as it
// is), its board at 5000 with the target alike (no drift), 10 games played.
class WEEKLY_EVALUATION : public SEASON_EXPECTATIONS {
protected:
    WEEKLY_EVALUATION()
    {
        nation(0).selection_flags = 3;
        club(0).reputation = 5500;
        world.line.position = 10;
        world.line.games = 10;
        settled(10);
        // The base constructor leaves the joining date alone, so the tenure is fixed here for all
        // weekly tests.
        in_job(730);
        c().confidence[0] = c().confidence[1] = 5000;
        c().flags = 0;
        c().scores[1] = 0;
    }
    // The stored projections: expected, best and worst all at the place (the season's outlook settled).
    void settled(int place)
    {
        for (int i = 0; i < 3; ++i) world.line.outcome[i] = static_cast<std::uint8_t>(place);
    }
    // A run of the given length whose last game was the given number of days ago.
    void winning_run(int length, int days)
    {
        RUN_RECORD r{};
        r.length = length;
        r.end = today().subtract_days(static_cast<std::int16_t>(days));
        world.line.winning_run = r;
    }
    // Club 0's board after one week's evaluation of every side.
    int week()
    {
        world.stories.clear();
        m.evaluate_managers_weekly();
        return c().confidence[0];
    }
};

// A longer run adds more: 225 points for 3 wins, 305 for 4 and 350 for 10. The same 3 wins add
// nothing once the run ended 7 days ago.
TEST_F(WEEKLY_EVALUATION, the_weeks_form_weighs_a_run_by_its_length)
{
    struct CASE {
        int run, days, change;
    } cases[] = {{0, 0, 0}, {3, 1, 225}, {10, 1, 350}, {4, 1, 305}, {3, 7, 0}};
    for (const CASE& k : cases) {
        // The previous row has moved the board and stored its form, so each row starts afresh from
        // 5000.
        c().confidence[0] = c().confidence[1] = 5000;
        c().scores[1] = 0;
        winning_run(k.run, k.days);
        EXPECT_EQ(week(), 5000 + k.change) << k.run << " " << k.days;
        // scores[1] keeps the week's form, the same number of points that the board gained.
        EXPECT_EQ(+c().scores[1], k.change);
    }
}

TEST_F(WEEKLY_EVALUATION, the_clamp_comes_before_the_chairmans_dislike_and_a_frozen_week_moves_no_reputation)
{
    // Over 10000 the board and its target are clamped first; the club's dislike then holds the target down.
    winning_run(3, 1);
    // The run adds 225, so 9990 would reach 10215 and is cut to 10000. Person 5 is the club's
    // manager, and disliking him then brings the target down to 3000.
    c().confidence[0] = c().confidence[1] = 9990;
    club(0).disliked_staff[0] = 5;
    EXPECT_EQ(week(), 10000);
    EXPECT_EQ(+c().confidence[1], 3000);
    club(0).disliked_staff[0] = -1;

    // With a projection marker set, neither the reputations nor the finances move.
    world.state = 2;
    // A copy, not a reference, so it keeps the reputation from before the evaluation.
    const NON_PLAYER before = t.non_players.records[5];
    c().flags = 0x4;
    c().confidence[0] = c().confidence[1] = 5000;
    // The marker does not hold back the form: the run's 225 points still reach the board.
    EXPECT_EQ(week(), 5225);
    EXPECT_EQ(+t.non_players.records[5].current_reputation, +before.current_reputation);
    EXPECT_EQ(+c().scores[0], 0);
    // The same week with the marker cleared shows that it alone held the reputation and the
    // finance score still.
    c().flags = 0;
    week();
    EXPECT_NE(+t.non_players.records[5].current_reputation, +before.current_reputation);
    EXPECT_EQ(+c().scores[0], 15);  // rich now, ordinary at the season's start
}

TEST_F(WEEKLY_EVALUATION, a_national_side_outside_the_preview_window_only_drifts)
{
    const std::int32_t senior = contract_test::club_count;
    make_non_player(7, 5000);
    club(senior).manager = 7;
    world.national_comp = 7;
    world.tournament_start = today().add_days(100);  // the window ends the day before
    c(senior).confidence[0] = 5000;
    c(senior).confidence[1] = 6000;
    c(senior).flags = 0;
    // A preview is drawn at random, so a single quiet week would prove little. The board is put
    // back to 5000 each time because drifting narrows the gap: 100 of the 1000 points between
    // board and target are made up in a week.
    for (int i = 0; i < 20; ++i) {
        c(senior).confidence[0] = 5000;
        week();
        EXPECT_EQ(+c(senior).confidence[0], 5100);
    }
    EXPECT_TRUE(world.stories.empty());
}

TEST_F(WEEKLY_EVALUATION, story_90_goes_to_one_national_side_a_week)
{
    const std::int32_t first = contract_test::club_count, second = first + 1;
    make_non_player(7, 5000);
    make_non_player(8, 5000);
    club(first).manager = 7;
    club(second).manager = 8;
    world.national_comp = 7;
    // Fifty days ahead lies inside the preview window, unlike the 100 days of the previous test.
    world.tournament_start = today().add_days(50);
    world.side_line.club_id = -1;  // both sides read the same line: favourites, no game played
    world.side_line.position = 1;
    world.side_line.outcome[1] = 1;
    seed_random_numbers(90);
    int weeks_with_one = 0;
    for (int i = 0; i < 300; ++i) {
        week();
        const int nineties = static_cast<int>(std::count_if(world.stories.begin(), world.stories.end(),
                                                           [](const auto& s) { return s.second == 90; }));
        // Both sides can draw their preview in the same week, about 3 times in 300, and still only
        // one story may appear. This bound also lets the sum below count weeks.
        EXPECT_LE(nineties, 1);
        weeks_with_one += nineties;
    }
    // Two sides at one in ten give at least one preview in 19% of weeks, about 57 of 300; a single
    // side would average only 30.
    EXPECT_GT(weeks_with_one, 30);  // each side draws its preview one week in ten
}

TEST_F(WEEKLY_EVALUATION, before_the_first_game_a_big_spender_leaves_no_room_for_stories_93_and_66)
{
    world.line.games = 0;
    world.line.position = 2;  // within the top quarter: only the spending story is considered
    // The stories depend on random draws, so many weeks are run before their absence, or below
    // their presence, is taken as a result.
    for (int i = 0; i < 200; ++i) week();
    EXPECT_TRUE(world.stories.empty());
    world.line.position = 5;  // 66 may follow now
    int asked = 0;
    for (int i = 0; i < 200; ++i) {
        week();
        // week() empties the list each time, so the total has to be summed outside it. Any story
        // code counts here.
        asked += static_cast<int>(world.stories.size());
    }
    EXPECT_GT(asked, 0);
}

}  // namespace
}  // namespace manager_test
