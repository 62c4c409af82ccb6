/*
 * Runs a ten-club league through the work it does outside the matches: moving fixtures to other
 * slots, sending news, paying television money and closing a season. Most of the fixture tests
 * follow one path: slots are set on a match day, the list is made, the daily update or the move is
 * called, and the stored fixtures are read back by date and part of day. Human managers are
 * supplied through a replaceable service, so a test decides which clubs receive news. The finance
 * tests also install a finance service, and create and destroy the finances themselves.
 */
#include <gtest/gtest.h>

#include <map>

#include "code/comp/comp_util.h"
#include "code/finance/finance.h"
#include "code/finance/finance_provider.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "tests/comp/league_world.h"
#include "tests/support/test_comp.h"

namespace league_test {
namespace {

struct HUMANS : MANAGER_SERVICES {
    // A club counts as human when its manager is one of the last sixteen staff records and has
    // kind 1. With 100 records that means ids 84 to 99; a club with no manager record is not
    // human.
    bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override
    {
        const STAFF* manager = database_tables().staff.get(club.manager);
        return manager && manager->id >= database_tables().staff.count - 16 && manager->kind == 1;
    }
};

// Holds a league of clubs 0 to 9 with the manager service in place. The service object is declared
// before the slot that points at it, so it is destroyed after the slot even if TearDown does not
// run.
class LEAGUE_DAY : public LEAGUE_WORLD {
protected:
    void SetUp() override
    {
        // The base world has to exist first, since the league and its registration are built on
        // it.
        LEAGUE_WORLD::SetUp();
        humans_slot = std::make_unique<SCOPED_SERVICE<MANAGER_SERVICES>>(&humans);
        league = std::make_unique<TEST_LEAGUE>(0, range(0, 10));
        test_support::register_comps({league.get()});
    }
    void TearDown() override
    {
        // The slot is given up before the base class takes the world down, the reverse of the
        // order in SetUp.
        humans_slot.reset();
        LEAGUE_WORLD::TearDown();
    }
    // The fixtures of the league on a day and part of the day.
    static std::vector<FIXTURE> on(const DATE& date, int part)
    {
        BLOB_LIST list;
        fixture_manager->get_slot_fixtures(date.year, date.day, part, 0, -1, -2, &list);
        std::vector<FIXTURE> out;
        // Fixtures are copied out by value, so a test can keep them after the list is gone.
        // Changing such a copy does not change the stored fixture.
        for (BLOB_NODE* node = list.head; node; node = node->next) out.push_back(*static_cast<const FIXTURE*>(node->item()));
        return out;
    }
    // Slots 0 to 15 map to the same last sixteen staff records that the manager service accepts.
    const STAFF* human(int slot) { return database_tables().staff.get(database_tables().staff.count - 16 + slot); }

    HUMANS humans;
    std::unique_ptr<SCOPED_SERVICE<MANAGER_SERVICES>> humans_slot;
    std::unique_ptr<TEST_LEAGUE> league;
};

TEST_F(LEAGUE_DAY, televised_slots_four_weeks_ahead_take_one_fixture_each_with_news)
{
    set_match_day_slot(league->match_days, 4, 0, 6, 1, slot_kind_televised, 0);  // Sunday afternoon
    set_match_day_slot(league->match_days, 4, 1, 4, 2, slot_kind_televised, 0);  // Friday evening
    // Every club gets a human manager because the test can't tell beforehand which fixtures will
    // be chosen.
    for (int club_id = 0; club_id < 10; ++club_id) make_human(club_id, club_id);
    ASSERT_EQ(league->create_fixtures(), 1);
    const DATE saturday = match_day_date(league->match_days[4], 2001);
    ASSERT_EQ(on(saturday, 1).size(), 5u);

    // Exactly 28 days before the match day the two slots take one fixture each, leaving three of
    // the five on Saturday.
    league->daily_update(saturday.subtract_days(28), 1);
    EXPECT_EQ(on(saturday, 1).size(), 3u);
    const std::vector<FIXTURE> sunday = on(saturday.add_days(1), 1);
    const std::vector<FIXTURE> friday = on(saturday.subtract_days(1), 2);
    ASSERT_EQ(sunday.size(), 1u);
    ASSERT_EQ(friday.size(), 1u);
    EXPECT_EQ(+(sunday[0].coverage_code), slot_kind_televised);
    // A used slot is marked with the end kind, which is what keeps the later call from filling it
    // again.
    EXPECT_EQ(+(league->match_days[4].slots[0].kind), slot_kind_end);
    EXPECT_EQ(+(league->match_days[4].slots[1].kind), slot_kind_end);
    // Both clubs of a televised fixture are told.
    const FIXTURE shown = sunday[0];
    int told = 0;
    for (int slot = 0; slot < 10; ++slot)
        for (const NEWS_ITEM& item : get_news()->get_items(human(slot), 0))
            if (item.type_id == 3 && item.get_field(0) == shown.home_id && item.get_field(1) == shown.away_id) {
                // Fields 0 and 1 identify the fixture; fields 8, 10 and 11 carry its new day, its
                // new part of day and the kind of slot.
                ++told;
                EXPECT_EQ(item.get_field(8), +(saturday.add_days(1).day));
                EXPECT_EQ(item.get_field(10), 1);
                EXPECT_EQ(item.get_field(11), slot_kind_televised);
            }
    EXPECT_EQ(told, 2);
    // The slots are used: a second call changes nothing.
    league->move_televised_fixtures(saturday);
    EXPECT_EQ(on(saturday, 1).size(), 3u);
}

TEST_F(LEAGUE_DAY, fixed_slots_are_filled_when_the_list_is_made_without_news)
{
    set_match_day_slot(league->match_days, 2, 0, 6, 0, slot_kind_quiet, 0);
    set_match_day_slot(league->match_days, 2, 1, 6, 2, slot_kind_quiet, 0);
    set_match_day_slot(league->match_days, 2, 2, 6, -1, slot_kind_quiet, 0);  // never filled
    for (int club_id = 0; club_id < 10; ++club_id) make_human(club_id, club_id);
    // Quiet slots are filled during this call, while the televised slots of the test above still
    // left all five fixtures in place at this point. Two of the three slots here can be filled, so
    // 5 - 2 = 3 fixtures stay on Saturday.
    ASSERT_EQ(league->create_fixtures(), 1);
    const DATE saturday = match_day_date(league->match_days[2], 2001);
    EXPECT_EQ(on(saturday, 1).size(), 3u);
    EXPECT_EQ(on(saturday.add_days(1), 0).size(), 1u);
    EXPECT_EQ(on(saturday.add_days(1), 2).size(), 1u);
    EXPECT_EQ(on(saturday.add_days(1), 0)[0].coverage_code, slot_kind_quiet);
    EXPECT_EQ(+(league->match_days[2].slots[2].kind), slot_kind_quiet);
    // All ten clubs have human managers, so any message about the moves would show up as unread.
    for (int slot = 0; slot < 10; ++slot) EXPECT_EQ(get_news()->count_unread(human(slot), 0), 0);
}

TEST_F(LEAGUE_DAY, a_fixture_pushed_off_its_day_by_an_earlier_move_is_not_moved_again)
{
    ASSERT_EQ(league->create_fixtures(), 1);
    const DATE saturday = match_day_date(league->match_days[2], 2001);
    const int part = league->match_days[2].part_of_day;
    const std::vector<FIXTURE> day = on(saturday, part);
    ASSERT_GE(day.size(), 3u);
    // The day's first two fixtures share a ground and the first's home club is the better known: moving the
    // first onto its slot pushes the second off the day.
    for (std::size_t k : {0u, 1u}) {
        // The day list holds copies, so the stored fixture has to be looked up before its ground
        // can be changed.
        FIXTURE* stored = fixture_manager->find_fixture(&day[k]);
        ASSERT_NE(stored, nullptr);
        stored->stadium_id = 0;
    }
    database_tables().clubs.get(+day[0].home_id)->reputation = 9000;
    database_tables().clubs.get(+day[1].home_id)->reputation = 1000;
    // Both slots name the match day's own weekday and part, so the two moves compete for the same
    // day and ground.
    set_match_day_slot(league->match_days, 2, 0, saturday.get_weekday(), part, slot_kind_quiet, 0);
    set_match_day_slot(league->match_days, 2, 1, saturday.get_weekday(), part, slot_kind_quiet, 0);
    league->move_televised_fixtures(saturday);
    // Every meeting of the league is stored once.
    std::map<std::pair<std::int32_t, std::int32_t>, int> stored;
    // The search spans 401 days and all three parts of the day, so a fixture is found wherever the
    // move put it.
    for (DATE d = saturday.subtract_days(200); d <= saturday.add_days(200); d = d.add_days(1))
        for (int p = 0; p < 3; ++p)
            for (const FIXTURE& f : on(d, p)) ++stored[{+f.home_id, +f.away_id}];
    // Ten clubs with nine home games each make 90 ordered meetings. A lost fixture lowers the
    // number of keys, and one stored twice shows as a count of 2.
    EXPECT_EQ(stored.size(), 90u);
    for (const auto& [meeting, count] : stored) EXPECT_EQ(count, 1) << meeting.first << " v " << meeting.second;
}

TEST_F(LEAGUE_DAY, a_club_with_another_game_near_the_new_date_is_not_chosen)
{
    set_match_day_slot(league->match_days, 4, 0, 3, 2, slot_kind_televised, 0);  // Thursday evening
    ASSERT_EQ(league->create_fixtures(), 1);
    const DATE saturday = match_day_date(league->match_days[4], 2001);
    const std::vector<FIXTURE> candidates = on(saturday, 1);
    // Every club but the two of the last fixture has a cup tie on the Monday after the match day, within five
    // days after the Thursday.
    for (const FIXTURE& f : candidates) {
        // The last fixture is left free, so it is the only one whose clubs have no tie close to
        // the new date.
        if (f.home_id == candidates.back().home_id) continue;
        for (std::int32_t side : {f.home_id, f.away_id}) {
            // Opponents come out as clubs 10 to 17, outside the league, so no league club gets a
            // tie through another club's entry. Saturday plus two is Monday, four days after the
            // Thursday slot.
            FIXTURE cup = make_fixture(2, side, side == 0 ? 11 : 10 + side % 8, static_cast<std::uint16_t>(saturday.add_days(2).day),
                                       saturday.year);
            fixture_manager->insert_fixture(cup);
        }
    }
    league->move_televised_fixtures(saturday);
    const std::vector<FIXTURE> thursday = on(saturday.subtract_days(2), 2);
    ASSERT_EQ(thursday.size(), 1u);
    EXPECT_EQ(+(thursday[0].home_id), +(candidates.back().home_id));
}

TEST_F(LEAGUE_DAY, group_news_names_the_other_clubs_and_the_first_date)
{
    TEST_LEAGUE group(8, {0, 1, 2, 3}, 2001, 2);
    group.round_code = 1002;
    set_match_day_slot(group.match_days, 0, 0, 2, 2, slot_kind_televised, 0);  // a Wednesday evening slot
    make_human(0, 2);
    group.add_group_fixtures_news();
    const std::vector<NEWS_ITEM> items = get_news()->get_items(human(0), 0);
    ASSERT_EQ(items.size(), 1u);
    const NEWS_ITEM item = items[0];
    EXPECT_EQ(+(item.type_id), 21);
    EXPECT_EQ(item.get_field(1), 1002);
    EXPECT_EQ(item.get_field(2), 2);
    // The date given is that of the slot, not of the match day: Saturday less three days is the
    // Wednesday. Fields 6 to 8 then list clubs 0, 1 and 3, leaving out the manager's own club 2.
    EXPECT_EQ(item.get_field(3), match_day_date(group.match_days[0], 2001).subtract_days(3).day);
    EXPECT_EQ(item.get_field(5), 3);
    EXPECT_EQ(item.get_field(6), 0);
    EXPECT_EQ(item.get_field(7), 1);
    EXPECT_EQ(item.get_field(8), 3);
}

// A new game's leagues set their teams before the finances exist: the TV money is held, not lost, and paid once
// the finances run (and only once).
TEST_F(LEAGUE_DAY, television_money_paid_before_the_finances_exist_is_held_until_they_run)
{
    const FINANCE_PROVIDER finances;
    SCOPED_SERVICE<FINANCE_SERVICES> finance_slot(&finances);
    club(3).last_division = 1;
    // With a competition given, only clubs whose last division it was are paid, here club 3. A
    // null competition pays every club in the table.
    league->pay_tv_money(5000, database_tables().comps.get(1));
    league->pay_tv_money(100, nullptr);
    league->pay_held_tv_money();  // no finances yet: nothing paid, nothing dropped
    // One payment of 5000 for club 3 and one of 100 for each of the ten rows make eleven held
    // entries.
    ASSERT_EQ(league->held_tv_money.size(), league->table.rows.size() + 1);
    ASSERT_NE(create_finance(), nullptr);
    league->pay_held_tv_money();
    // Club 3 receives both payments, 5000 + 100, while club 4 was only in the second.
    EXPECT_EQ(+(get_finance()->get_record(3)->this_year.tv_revenue), 5100);
    EXPECT_EQ(+(get_finance()->get_record(4)->this_year.tv_revenue), 100);
    EXPECT_TRUE(league->held_tv_money.empty());
    league->pay_held_tv_money();
    EXPECT_EQ(+(get_finance()->get_record(3)->this_year.tv_revenue), 5100);
    destroy_finance();
}

TEST_F(LEAGUE_DAY, television_money_statuses_and_past_winners_at_the_season_end)
{
    ASSERT_NE(create_finance(), nullptr);
    const FINANCE_PROVIDER finances;
    SCOPED_SERVICE<FINANCE_SERVICES> finance_slot(&finances);
    club(3).last_division = 1;
    league->pay_tv_money(5000, database_tables().comps.get(1));
    EXPECT_EQ(+(get_finance()->get_record(3)->this_year.tv_revenue), 5000);
    EXPECT_EQ(+(get_finance()->get_record(4)->this_year.tv_revenue), 0);
    league->pay_tv_money(100, nullptr);
    EXPECT_EQ(+(get_finance()->get_record(4)->this_year.tv_revenue), 100);
    destroy_finance();

    // Statuses repeat 0, 1, 2, 3 through the clubs, so club 2 starts at 2, club 3 at 3 and club 4
    // at 0.
    for (std::int32_t c = 0; c < 10; ++c) club(c).professional_status = static_cast<std::int8_t>(c % 4);
    league->find_table_row(2)->fate = fate_relegated;
    // In these two calls the first fate argument leaves clubs out and the second picks them, with
    // -3 in the unused place. The last argument chooses a ceiling (1) or a floor (0).
    league->limit_club_status(1, -3, fate_relegated, 1);  // relegated clubs go down to at most 1
    EXPECT_EQ(+(club(2).professional_status), 1);
    EXPECT_EQ(+(club(3).professional_status), 3);
    league->limit_club_status(2, fate_relegated, -3, 0);  // the others come up to at least 2
    EXPECT_EQ(+(club(4).professional_status), 2);
    // Club 2 is still below the new floor of 2, which shows that the relegated club was passed
    // over.
    EXPECT_EQ(+(club(2).professional_status), 1);

    // Club 15 is not in the table, so its old link to this division must be cleared when the
    // season is recorded.
    club(15).last_division = 0;
    league->record_winners();
    EXPECT_EQ(+(club(15).last_division), no_link);
    const CLUB* winner = get_comp_history_team(database_tables().comps.get(0), 0);
    ASSERT_NE(winner, nullptr);
    EXPECT_EQ(+(winner->id), +(league->table[0].team));
    TEST_LEAGUE pair(1, {10, 11});
    pair.record_winners();
    // Positions count from zero, so index 2 asks for a third place that a league of two clubs
    // can't fill.
    EXPECT_EQ(get_comp_history_team(database_tables().comps.get(1), 2), nullptr);
}

TEST_F(LEAGUE_DAY, a_dormant_or_idle_league_does_nothing_and_never_completes)
{
    league->dormant = 1;
    EXPECT_FALSE(league->daily_update(game_state().today, 1));
    EXPECT_FALSE(league->is_completed(0, 0));
    // The first flag is put back before the second is cleared, so each one is shown to stop the
    // league by itself.
    league->dormant = 0;
    league->running = 0;
    EXPECT_FALSE(league->daily_update(game_state().today, 1));
    EXPECT_FALSE(league->is_completed(0, 0));
}

}  // namespace
}  // namespace league_test
