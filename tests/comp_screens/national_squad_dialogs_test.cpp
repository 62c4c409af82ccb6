// The squad confirmation pop-up of a human national manager, drawn on the headless screen: "Squad Invalid"
// with the limits while the squad is short, the question once it is within them, and "Yes" confirming the
// squad and answering the request; the squad names of the pop-ups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/display/screen_manager.h"
#include "code/comp/national/national_teams.h"
#include "code/comp/screens/national_teams_screens.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_squad.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/human_managers.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "tests/comp/national_teams_world.h"
#include "tests/comp_screens/headless_page.h"
#include "tests/support/recording_reports.h"

namespace {

using namespace national_world;

// Each test builds its own NATIONAL_TEAMS, points the global national_teams at it, stores a
// request in the news, opens a dialog and hands the index of a button to that dialog's event
// function.
class NATIONAL_SQUAD_DIALOGS : public HEADLESS_PAGE<NATIONAL_TEAMS_WORLD> {
protected:
    NATIONAL_SQUAD_DIALOGS() : HEADLESS_PAGE("national_squad_dialog_failed.png") {}
    void SetUp() override
    {
        HEADLESS_PAGE::SetUp();
        create_news(nullptr);
    }
    void TearDown() override
    {
        // The global points at a local of the test body, which is already destroyed when TearDown
        // runs, so it is cleared before anything else is taken down.
        national_teams = nullptr;
        destroy_news();
        HEADLESS_PAGE::TearDown();
    }
    // The text may be any part of an object's text. Index 0 is a valid object, so only -1 means
    // not found.
    static bool shows(const char* text) { return object_with_text(text) >= 0; }
};

// The human manager at the screen, who does not run every national side; clubs 2 and 3 are human-managed.
class AT_THE_SCREEN : public HUMAN_MANAGER_SERVICES {
public:
    // Only a reference is kept, so the manager's record must outlive this object.
    explicit AT_THE_SCREEN(const STAFF& manager) : manager_(manager) {}
    const STAFF* current_human_manager() const override { return &manager_; }

private:
    const STAFF& manager_;
};
class HUMAN_CLUBS : public MANAGER_SERVICES {
public:
    bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override
    {
        // Nation 2's senior side counts as human-managed too, beside the two clubs.
        return club.id == 2 || club.id == 3 || club.id == senior(2);
    }
};

// Nation 2's players in none of its squads, of club 2.
std::vector<STAFF*> free_club_2_players()
{
    std::vector<STAFF*> found;
    // A negative national_side means he is in no national squad, and a negative player link means
    // he has no playing data. The pointers lead into the staff table itself, so changes made
    // through them are seen by the dialogs.
    for (STAFF& p : database_tables().staff.counted())
        if (p.nation == 2 && p.club == 2 && p.national_side < 0 && p.player >= 0) found.push_back(&p);
    return found;
}

TEST_F(NATIONAL_SQUAD_DIALOGS, squad_names_in_titles_and_questions)
{
    char name[40];
    // The under_23 flag changes the name of kind 2 only: kind 0 with the flag set is still "Main".
    const struct {
        int kind, under_23, lower;
        const char* expected;
    } cases[] = {{0, 0, 0, "Main"}, {1, 0, 0, "'B'"}, {2, 0, 0, "Under 21"}, {2, 1, 0, "Under 23"},
                 {0, 0, 1, "main"}, {2, 0, 1, "under 21"}, {2, 1, 1, "under 23"}, {0, 1, 0, "Main"}};
    for (const auto& c : cases) {
        ASSERT_EQ(NATIONAL_TEAMS::get_squad_name(c.kind, c.under_23, name, sizeof name, c.lower), 1);
        // A failure prints the three inputs run together: 210 is kind 2, under_23 set, lower not
        // set.
        EXPECT_STREQ(name, c.expected) << c.kind << c.under_23 << c.lower;
    }
    // The array has 40 bytes, but only the size passed in counts: 19 is refused with 0.
    EXPECT_EQ(NATIONAL_TEAMS::get_squad_name(0, 0, name, 19, 0), 0);  // a buffer under 20 bytes
    // The one error comes from the refused buffer, so the eight good calls reported nothing.
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(NATIONAL_SQUAD_DIALOGS, a_short_squad_is_invalid_and_yes_confirms_a_full_one_and_answers_the_request)
{
    NATIONAL_TEAMS teams(game_state().today);
    national_teams = &teams;
    DATABASE_TABLES& t = database_tables();
    STAFF& manager = human_national_manager(2);
    FIXTURE match = fixture(senior(2), senior(1), june(10));
    teams.select_squad(2, squad_senior, game_state().today, &match, 0);
    std::vector<STAFF*> members;
    for (const RECORD_LINK link : squad_links(t.clubs[senior(2)]))
        if (STAFF* p = t.staff.get(link)) members.push_back(p);
    // With at least 22 members the loop below removes one or more and stops at exactly 21, one
    // under the lower limit.
    ASSERT_GE(members.size(), 22u);
    NEWS_ITEM item(30, 0);
    // Field 0 names the side, fields 6 to 8 the match day, year and opponent. Field 2 is the
    // answer, 0 until the manager confirms.
    const std::int32_t fields[] = {senior(2), 0, 0, 0, 1, 0, match.day, match.year, senior(1)};
    for (int k = 0; k < 9; ++k) item.set_field(k, fields[k]);
    ASSERT_EQ(get_news()->store_item(&item, &manager), 1);

    // 21 players: the limits are 22 and 26.
    while (members.size() > 21) {
        // Squad and list shrink together, so the size of the list stays the number of players in
        // the squad.
        teams.remove_from_squad(2, squad_senior, *members.back());
        members.pop_back();
    }
    // The dialog opens for an invalid squad as well; only its text and buttons differ.
    ASSERT_EQ(open_confirm_squad_dialog(manager, item.item_id), 1);
    draw_current();
    EXPECT_TRUE(shows("Squad Invalid"));
    EXPECT_TRUE(shows("The Side6 squad must have between 22 and 26 players selected."));
    EXPECT_TRUE(shows("currently 21 players in the squad."));
    ASSERT_GE(object_with_action(national_dialog_ok), 0);
    EXPECT_EQ(object_with_action(national_dialog_yes), -1);
    EXPECT_EQ(confirm_squad_dialog_event(object_with_action(national_dialog_ok)), event_result::close_popup);
    // The event function was called directly and only returned its result, so the test clears the
    // screens itself before the next pop-up.
    screen_manager().reset();

    // Selecting again brings the 21 players back within the limits, which the question in place of
    // the refusal shows.
    teams.select_squad(2, squad_senior, game_state().today, &match, 1);
    ASSERT_EQ(open_confirm_squad_dialog(manager, item.item_id), 1);
    draw_current();
    EXPECT_TRUE(shows("Confirm Squad Selection"));
    EXPECT_TRUE(shows("Confirm Side6 squad selection ?"));
    EXPECT_EQ(confirm_squad_dialog_event(object_with_action(national_dialog_yes)), event_result::close_popup);
    EXPECT_EQ(teams.is_squad_confirmed(2, squad_senior), 1);
    // The request is read back from the store, because the answer has to be recorded there.
    NEWS_ITEM answered{};
    ASSERT_EQ(get_news()->find_item(&manager, item.item_id, &answered), 1);
    EXPECT_EQ(answered.get_field(2), 1);
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

TEST_F(NATIONAL_SQUAD_DIALOGS, moving_a_player_up_from_the_confirmed_under_21_squad_brings_in_a_replacement_and_a_refusal_changes_nothing)
{
    NATIONAL_TEAMS teams(game_state().today);
    national_teams = &teams;
    const STAFF& manager = human_national_manager(2);
    const AT_THE_SCREEN screen(manager);
    // Declared after the object it points to, so the service is withdrawn before that object is
    // destroyed.
    SCOPED_SERVICE<HUMAN_MANAGER_SERVICES> humans{&screen};
    const HUMAN_CLUBS clubs;  // the senior side's players are his, not the computer's to take
    SCOPED_SERVICE<MANAGER_SERVICES> managers{&clubs};
    // Room in the senior squad; the under-21 squad confirmed.
    while (squad_count(senior(2), squad_bit_senior) >= teams.get_entry(2)->squads[squad_senior].max_size)
        teams.remove_from_squad(2, squad_senior, *first_member(senior(2)));
    teams.confirm_squad(2, squad_under_21);
    STAFF* youngster = first_member(youth(2));
    ASSERT_NE(youngster, nullptr);
    // A player of his position out of the under-21 squad, free to replace him (nation 2's positions repeat
    // every ten players).
    STAFF* spare = nullptr;
    // Ids a multiple of ten apart share a position: a difference of 20 fits, 24 does not. The last
    // match is kept.
    for (const RECORD_LINK link : squad_links(database_tables().clubs[youth(2)]))
        if (STAFF* p = database_tables().staff.get(link); p && p != youngster && (p->id - youngster->id) % 10 == 0) spare = p;
    ASSERT_NE(spare, nullptr);
    teams.remove_from_squad(2, squad_under_21, *spare);
    // Counted after the spare player has left. The youngster's going takes one from the under-21
    // side and the replacement adds one, so 20 would end as 20.
    const int youth_before = squad_count(youth(2), squad_bit_senior), senior_before = squad_count(senior(2), squad_bit_senior);

    ASSERT_EQ(open_squad_change_dialog(youngster->id, squad_senior, 1), 1);
    draw_current();
    EXPECT_TRUE(shows("Move Player To Main Squad"));
    EXPECT_EQ(squad_change_dialog_event(object_with_action(national_dialog_yes)), event_result::close_popup);
    // The unary plus passes the link's value to the check instead of the record's field itself.
    EXPECT_EQ(+youngster->national_side, senior(2));
    EXPECT_TRUE(NATIONAL_TEAMS::is_in_squad(*youngster, 2, squad_senior));
    EXPECT_EQ(squad_count(senior(2), squad_bit_senior), senior_before + 1);
    EXPECT_EQ(squad_count(youth(2), squad_bit_senior), youth_before);  // the computer called up his replacement
    EXPECT_EQ(+spare->national_side, youth(2));
    screen_manager().reset();

    // A member of nation 1's squad cannot be added: the refusal under its title, "Ok", and no squad changed.
    STAFF* foreigner = first_member(senior(1));
    ASSERT_NE(foreigner, nullptr);
    // Counted again, since the move above has already added one player to the senior squad.
    const int senior_now = squad_count(senior(2), squad_bit_senior);
    ASSERT_EQ(open_squad_change_dialog(foreigner->id, squad_senior, 1), 1);
    draw_current();
    EXPECT_TRUE(shows("Could Not Add Player To Squad"));
    EXPECT_TRUE(shows(" has already been called up by Side5."));
    EXPECT_EQ(object_with_action(national_dialog_yes), -1);
    EXPECT_EQ(squad_change_dialog_event(object_with_action(national_dialog_ok)), event_result::close_popup);
    EXPECT_EQ(+foreigner->national_side, senior(1));
    EXPECT_EQ(squad_count(senior(2), squad_bit_senior), senior_now);
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

TEST_F(NATIONAL_SQUAD_DIALOGS, confirming_replacements_tells_the_clubs_of_the_players_called_up_today_and_clears_the_debt)
{
    NATIONAL_TEAMS teams(game_state().today);
    national_teams = &teams;
    const HUMAN_CLUBS clubs;
    SCOPED_SERVICE<MANAGER_SERVICES> managers{&clubs};
    DATABASE_TABLES& t = database_tables();
    STAFF& manager = human_national_manager(2);
    STAFF& club_manager = t.staff[people + 1];  // club 2's human manager
    club_manager.kind = 1;
    club_manager.club = 2;
    // Manager and club are linked in both directions: his club is 2, and club 2's manager is his
    // id.
    t.clubs[2].manager = club_manager.id;
    create_news(nullptr);
    // Two replacements called up by hand today; the earlier members joined before.
    for (const RECORD_LINK link : squad_links(t.clubs[senior(2)]))
        if (STAFF* p = t.staff.get(link)) p->national_joined = game_state().today.subtract_days(30);
    // Collected before the removals below, so the two members sent away cannot be among the
    // replacements.
    std::vector<STAFF*> free = free_club_2_players();
    ASSERT_GE(free.size(), 2u);
    // The first member is looked up anew for each removal, so two different players leave; the two
    // added next restore the squad's size.
    teams.remove_from_squad(2, squad_senior, *first_member(senior(2)));
    teams.remove_from_squad(2, squad_senior, *first_member(senior(2)));
    teams.add_to_squad(2, squad_senior, *free[0]);
    teams.add_to_squad(2, squad_senior, *free[1]);
    // The debt is set by hand to match the two call-ups.
    teams.get_entry(2)->squads[squad_senior].replacements_pending = 2;
    NEWS_ITEM item(34, 0);
    // Field 4 is the side, field 10 the squad, and field 7 the answer, 0 until the dialog is
    // confirmed.
    const std::int32_t fields[] = {-1, 0, 0, 0, senior(2), 0, 1, 0, 24, 1, squad_senior, 2};
    for (int k = 0; k < 12; ++k) item.set_field(k, fields[k]);
    ASSERT_EQ(get_news()->store_item(&item, &manager), 1);

    ASSERT_EQ(open_confirm_replacements_dialog(manager, item.item_id), 1);
    draw_current();
    EXPECT_TRUE(shows("Confirm Squad Selection"));
    EXPECT_EQ(confirm_replacements_dialog_event(object_with_action(national_dialog_yes)), event_result::close_popup);
    int call_ups = 0;
    for (const NEWS_ITEM& news : get_news()->get_items(&club_manager, 0))
        if (news.type_id == 33) {
            ++call_ups;
            EXPECT_TRUE(news.get_field(0) == free[0]->id || news.get_field(0) == free[1]->id) << news.get_field(0);
        }
    EXPECT_EQ(call_ups, 2);
    EXPECT_EQ(teams.get_replacements_pending(2, squad_senior), 0);
    NEWS_ITEM answered{};
    ASSERT_EQ(get_news()->find_item(&manager, item.item_id, &answered), 1);
    EXPECT_EQ(answered.get_field(7), 1);
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

}  // namespace
