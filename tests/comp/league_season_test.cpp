// A two-division pyramid of 20 clubs each played through a season with scripted scores and rolled over.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "code/comp/comp_stats.h"
#include "code/finance/finance.h"
#include "code/finance/finance_provider.h"
#include "code/services/contract_clauses.h"
#include "code/services/managers.h"
#include "code/services/manager_jobs.h"
#include "code/services/service_slot.h"
#include "tests/comp/league_world.h"
#include "tests/support/test_comp.h"

namespace league_test {
namespace {

// The scripted result: the club with the lower id wins 2-1, except that a club whose id ends in 7 draws
// 1-1 at home.
void script(FIXTURE& f)
{
    if (f.home_id % 10 == 7) {
        f.home_goals = 1;
        f.away_goals = 1;
    } else if (f.home_id < f.away_id) {
        f.home_goals = 2;
        f.away_goals = 1;
    } else {
        f.home_goals = 1;
        f.away_goals = 2;
    }
    f.home_goals_half = f.away_goals_half = 0;
}

struct RECORDING_MANAGERS : MANAGER_SERVICES {
    bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override
    {
        return club.id == 18 || club.id == 0 || club.id == 5;
    }
};
struct RECORDING_JOBS : MANAGER_JOB_CALLS {
    bool exists() const override { return true; }
    void end_manager_tenure(const CLUB& club, int departure, int reason, int) const override
    {
        ended.push_back({int{club.id}, departure, reason});
    }
    void set_season_expectations(const CLUB& club, int) const override { reviewed.push_back(std::int32_t{club.id}); }
    mutable std::vector<std::array<int, 3>> ended;
    mutable std::vector<std::int32_t> reviewed;
};
struct RECORDING_CLAUSES : CONTRACT_CLAUSE_CALLS {
    void trigger_relegation_clauses(const CLUB& club, const CLUB_COMP*) const override { relegated.push_back(std::int32_t{club.id}); }
    mutable std::vector<std::int32_t> relegated;
};

class LEAGUE_SEASON : public LEAGUE_WORLD {
protected:
    void SetUp() override
    {
        make_world(20);
        for (std::int32_t c = 0; c < 40; ++c) {
            club(c).professional_status = 1;
            club(c).reputation = 100;
        }
        finance = create_finance();
        ASSERT_NE(finance, nullptr);
        make_human(0, 0);
        make_human(1, 5);
        top = std::make_unique<TEST_LEAGUE>(0, range(0, 20));
        low = std::make_unique<TEST_LEAGUE>(1, range(20, 20));
        top->relegated_count = 2;
        top->merit_mode = 1;
        top->prize_fund = 2100000;
        top->next_id = 1;
        low->promoted_count = 1;
        low->parent_id = 0;
        test_support::register_comps({top.get(), low.get()});
        ASSERT_EQ(top->create_fixtures(), 1);
        ASSERT_EQ(low->create_fixtures(), 1);
    }
    void TearDown() override
    {
        destroy_finance();
        LEAGUE_WORLD::TearDown();
    }

    // Plays every fixture of both leagues from the day after the last one played to the date, day by day,
    // with the two daily calls.
    void play_until(const DATE& last)
    {
        if (!started) {
            started = true;
            game_state().today = game_state().today.subtract_days(1);
        }
        for (DATE today = game_state().today.add_days(1); today <= last; today = today.add_days(1)) {
            game_state().today = today;
            for (int part = 0; part < 3; ++part) {
                for (LEAGUE* league : {static_cast<LEAGUE*>(top.get()), static_cast<LEAGUE*>(low.get())}) {
                    BLOB_LIST list;
                    fixture_manager->get_slot_fixtures(today.year, today.day, part, league->id(), -1, -2, &list);
                    for (BLOB_NODE* node = list.head; node; node = node->next) {
                        FIXTURE f = *static_cast<const FIXTURE*>(node->item());
                        script(f);
                        EXPECT_EQ(league->process_fixture(f, nullptr), 1);
                        ++played_count;
                    }
                }
                run_comp_daily_updates(today, 0);
            }
            run_comp_daily_updates(today, 1);
        }
    }
    DATE last_day() const { return match_day_date(top->match_days.back(), top->season_year); }
    std::int32_t prize(std::int32_t club_id) { return finance->get_record(club_id)->this_year.prize_money; }

    FINANCE* finance = nullptr;
    const FINANCE_PROVIDER finances;
    SCOPED_SERVICE<FINANCE_SERVICES> finance_slot{&finances};
    std::unique_ptr<TEST_LEAGUE> top;
    std::unique_ptr<TEST_LEAGUE> low;
    int played_count = 0;
    bool started = false;
};

TEST_F(LEAGUE_SEASON, fixture_list_news_arrives_the_day_after_the_season_change)
{
    RECORDING_MANAGERS managers;
    SCOPED_SERVICE<MANAGER_SERVICES> managers_slot(&managers);
    const int change = get_key_nation(get_comp_key_nation(top->record)).season_change_day;
    ASSERT_GT(change, 0);
    set_today(1, 5, 2001);  // 1 June
    const DATE day_after = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(change + 1), 2001);
    play_until(day_after.subtract_days(1));
    const STAFF* human = database_tables().staff.get(database_tables().staff.count - 15);  // slot 1, club 5
    EXPECT_EQ(get_news()->count_unread(human, 0), 0);
    play_until(day_after);
    ASSERT_EQ(get_news()->count_unread(human, 0), 1);
    const std::vector<NEWS_ITEM> items = get_news()->get_items(human, 0);
    const NEWS_ITEM item = items.front();
    EXPECT_EQ(+(item.type_id), 13);
    EXPECT_EQ(item.get_field(0), 0);
    EXPECT_EQ(item.get_field(1), 5);
    EXPECT_EQ(item.get_field(2), 2001);
    EXPECT_EQ(item.get_field(3), match_day_date(top->match_days[0], 2001).day);
    EXPECT_EQ(item.get_field(4), 2001);
    EXPECT_NE(item.get_field(5), 5);
    EXPECT_EQ(item.get_field(7), match_day_date(top->match_days[1], 2001).day);
    play_until(day_after.add_days(3));
    EXPECT_EQ(get_news()->count_unread(human, 0), 1);  // told once
}

TEST_F(LEAGUE_SEASON, a_two_division_pyramid_is_played_to_the_end_and_rolled_over)
{
    RECORDING_MANAGERS managers;
    RECORDING_JOBS jobs;
    RECORDING_CLAUSES clauses;
    SCOPED_SERVICE<MANAGER_SERVICES> managers_slot(&managers);
    SCOPED_SERVICE<MANAGER_JOB_CALLS> jobs_slot(&jobs);
    SCOPED_SERVICE<CONTRACT_CLAUSE_CALLS> clauses_slot(&clauses);

    top->own_stats = std::make_unique<COMP_STATS>(top.get());
    top->stats = top->own_stats.get();
    play_until(match_day_date(top->match_days[36], 2001));
    EXPECT_EQ(played_count, 2 * 10 * 37);
    EXPECT_EQ(+(top->completed), 0);
    const DATE final_day = last_day();
    EXPECT_EQ(prize(0), 0);

    play_until(final_day.add_days(2));
    EXPECT_EQ(played_count, 2 * 10 * 38);
    ASSERT_EQ(+(top->completed), 1);
    ASSERT_EQ(+(low->completed), 1);
    EXPECT_EQ(+(top->season_closed), 1);
    EXPECT_EQ(+(top->stats->completed_seasons), 1);  // the statistics' season end ran once
    // Final tables: club 0 beats everyone it meets at home and away, except the 1-1 draws at clubs 7 and 17.
    EXPECT_EQ(+(top->table[0].team), 0);
    EXPECT_EQ(+(top->table[0].fate), fate_champion);
    EXPECT_EQ(+(top->table[0].overall.points), 3 * 36 + 2);
    EXPECT_EQ(+(top->table[18].fate), fate_relegated);
    EXPECT_EQ(+(top->table[19].fate), fate_relegated);
    EXPECT_EQ(+(low->table[0].team), 20);
    EXPECT_EQ(+(low->table[0].fate), fate_champion);
    for (std::size_t i = 1; i < 18; ++i) EXPECT_EQ(+(top->table[i].fate), fate_open) << i;
    EXPECT_FALSE(clauses.relegated.empty());

    // Merit money: 2,100,000 over 20 places, 200,000 for the champion down to 10,000 for the last; paid once.
    EXPECT_EQ(prize(top->table[0].team), 200000);
    EXPECT_EQ(prize(top->table[19].team), 10000);
    EXPECT_EQ(prize(top->table[9].team), 110000);
    EXPECT_EQ(prize(20), 0);  // the second division's mode pays nothing
    top->is_completed(1, 1);
    top->daily_update(final_day.add_days(3), 1);
    EXPECT_EQ(prize(top->table[0].team), 200000);
    EXPECT_EQ(+(top->stats->completed_seasons), 1);
    {
        // ... and not again after a save and a load.
        const std::vector<std::uint8_t> bytes = top->write_state();
        TEST_LEAGUE reread(0, range(0, 20));
        ASSERT_EQ(reread.read_state(bytes), 1);
        EXPECT_EQ(+(reread.merit_paid), 1);
        reread.is_completed(1, 1);
        EXPECT_EQ(prize(top->table[0].team), 200000);
    }
    {
        // A league whose games are all played pays on the evening it finds itself completed, which may come after
        // a save: a save and a load keep "not yet paid". A file written before the flag was kept ends without it
        // and is taken as paid.
        top->merit_paid = 0;
        std::vector<std::uint8_t> bytes = top->write_state();
        top->merit_paid = 1;
        TEST_LEAGUE reread(0, range(0, 20));
        ASSERT_EQ(reread.read_state(bytes), 1);
        EXPECT_EQ(+(reread.merit_paid), 0);
        bytes.pop_back();
        TEST_LEAGUE older(0, range(0, 20));
        ASSERT_EQ(older.read_state(bytes), 1);
        EXPECT_EQ(+(older.merit_paid), 1);
    }
    // The champion's news reached the human manager of club 0 with the fate.
    const STAFF* human = database_tables().staff.get(database_tables().staff.count - 16);
    bool champion_news = false;
    for (const NEWS_ITEM& item : get_news()->get_items(human, 0))
        champion_news = champion_news || (item.type_id == 12 && item.get_field(3) == fate_champion && item.get_field(0) == 0);
    EXPECT_TRUE(champion_news);

    // The roll-over, one for one: the second division's winner goes up and one relegated club comes down;
    // the other relegated club stays up.
    const std::int32_t relegated_first = top->table[18].team;
    const std::int32_t relegated_second = top->table[19].team;
    top->promote_and_relegate(1);
    EXPECT_EQ(+(club(20).division), 0);
    EXPECT_EQ(+(club(20).last_division), 1);
    EXPECT_EQ(+(club(20).last_position), 1);
    EXPECT_EQ(+(club(relegated_first).division), 1);
    EXPECT_EQ(+(club(relegated_first).last_division), 0);
    EXPECT_EQ(+(club(relegated_second).division), 0);
    EXPECT_EQ(+(club(relegated_second).last_position), 20);
    EXPECT_EQ(+(club(0).last_position), 1);
    EXPECT_TRUE(jobs.ended.empty());  // the second division is played
    top->review_team_managers();
    EXPECT_EQ(jobs.reviewed.size(), 20u);
    EXPECT_EQ(+(club(20).professional_status), 1);

    reset_fixture_calendar();
    create_fixture_manager(2002);
    top->start_new_season();
    low->start_new_season();
    EXPECT_EQ(+(top->season_year), 2002);
    EXPECT_TRUE(top->has_team(&club(20)));
    EXPECT_FALSE(top->has_team(&club(relegated_first)));
    EXPECT_TRUE(top->has_team(&club(relegated_second)));
    EXPECT_TRUE(low->has_team(&club(relegated_first)));
    EXPECT_EQ(+(top->team_count), 20);
    EXPECT_EQ(+(low->team_count), 20);
    EXPECT_EQ(+(top->completed), 0);
    EXPECT_EQ(+(top->merit_paid), 0);
    EXPECT_EQ(fixtures_of(0).size(), 380u);
}

TEST_F(LEAGUE_SEASON, mode_zero_moves_every_fate_and_an_unplayed_division_ends_a_human_tenure)
{
    RECORDING_MANAGERS managers;
    RECORDING_JOBS jobs;
    SCOPED_SERVICE<MANAGER_SERVICES> managers_slot(&managers);
    SCOPED_SERVICE<MANAGER_JOB_CALLS> jobs_slot(&jobs);
    for (std::size_t i = 0; i < 20; ++i) top->table[i].fate = fate_open;
    top->find_table_row(18)->fate = fate_relegated;
    top->find_table_row(19)->fate = fate_relegated;
    low->find_table_row(20)->fate = fate_champion;
    low->find_table_row(21)->fate = fate_promoted;
    LEAGUE::exchange_teams(*top, *low, 1, 0, 2, 2);
    EXPECT_EQ(+(club(18).division), 1);
    EXPECT_EQ(+(club(21).division), 0);
    EXPECT_EQ(+(top->find_table_row(18)->fate), fate_open);
    EXPECT_TRUE(jobs.ended.empty());
    // A club that falls out of the played divisions, run by a human, loses its manager.
    set_comp_object(1, nullptr);
    top->find_table_row(17)->fate = fate_relegated;
    const std::size_t before = reports.error_count();
    LEAGUE::exchange_teams(*top, *low, 0, 0, 0, 1);
    EXPECT_EQ(reports.error_count(), before);
    ASSERT_EQ(jobs.ended.size(), 0u);  // club 17 is not run by a human
    top->find_table_row(18)->fate = fate_relegated;
    LEAGUE::exchange_teams(*top, *low, 0, 0, -1, -1);
    ASSERT_EQ(jobs.ended.size(), 1u);
    EXPECT_EQ(jobs.ended[0], (std::array<int, 3>{18, 1, 7}));
}

TEST_F(LEAGUE_SEASON, merit_money_follows_the_mode)
{
    EXPECT_EQ(top->total_merit_money(10000), 2100000);
    top->merit_mode = 2;
    top->pay_merit_money();
    EXPECT_EQ(prize(0), 0);
    TEST_LEAGUE empty(1, {});
    empty.merit_mode = 1;
    empty.prize_fund = 1000;
    const std::size_t before = reports.error_count();
    empty.pay_merit_money();
    EXPECT_EQ(empty.total_merit_money(5), 0);
    EXPECT_EQ(reports.error_count(), before + 2);
}

TEST_F(LEAGUE_SEASON, the_leader_three_points_clear_before_the_last_day_plays_for_a_draw)
{
    for (LEAGUE_TABLE_ROW& row : top->table.rows) {
        row.overall.played = 37;
        row.overall.points = static_cast<std::int16_t>(30 + row.team);
    }
    top->find_table_row(0)->overall.points = 80;
    top->find_table_row(1)->overall.points = 77;
    top->settle_positions();
    ASSERT_EQ(+(top->table[0].team), 0);
    ASSERT_EQ(+(top->table[0].fate), fate_open);
    FIXTURE last = played(0, 0, 5, 0, 0);
    last.round_key = 37;
    std::uint8_t stake = 1;
    EXPECT_EQ(top->get_match_importance(last, 0, &stake), 20);
    EXPECT_EQ(stake, 0);
    // The second must win by more than the goal difference to pass.
    std::uint8_t second_stake = 0;
    FIXTURE other = played(0, 1, 6, 0, 0);
    other.round_key = 37;
    top->find_table_row(1)->overall.points = 77;
    EXPECT_EQ(top->get_match_importance(other, 0, &second_stake), 13);
    EXPECT_EQ(second_stake, 1);  // 77 + 3 draws level on points: it must win the goal difference by one
    // A league of ten match days or fewer gives the base importance; so does an early match day.
    last.round_key = 1;
    EXPECT_EQ(top->get_match_importance(last, 0, &stake), 13);
    EXPECT_EQ(stake, 255);
}

TEST_F(LEAGUE_SEASON, a_win_clinches_the_title_only_when_nobody_can_catch_up)
{
    // Two games left; club 0 six points clear of club 1, and club 1 has a game in hand less.
    const auto set = [&](std::int32_t team, int points) {
        LEAGUE_TABLE_ROW& row = *top->find_table_row(team);
        row.home.played = row.overall.played = 36;  // the overall totals are the home and away totals
        row.home.points = row.overall.points = static_cast<std::int16_t>(points);
    };
    for (std::int32_t team = 0; team < 20; ++team) set(team, 40);
    set(0, 70);
    set(1, 64);
    top->sort_table();
    FIXTURE f = played(0, 0, 5, 1, 0);
    EXPECT_EQ(top->would_clinch_title(&club(0), f), 1);  // 73 against at most 70
    set(1, 67);
    top->sort_table();
    EXPECT_EQ(top->would_clinch_title(&club(0), f), 0);  // club 1 could still reach 73
    EXPECT_EQ(+(top->table[0].overall.points), 70);          // the league's own table is untouched
    FIXTURE lost = played(0, 0, 5, 0, 1);
    EXPECT_EQ(top->would_clinch_title(&club(0), lost), 0);
}

}  // namespace
}  // namespace league_test
