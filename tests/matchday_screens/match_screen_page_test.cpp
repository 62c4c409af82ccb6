// The match screen on a headless page over the small tactics world: the score of an abandoned match, a
// second team's name, and a Tactics button pressed while the match plays (no tactics screen to open yet:
// the request is only noted on the button).
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/display/screen_manager.h"
#include "code/comp/fix_man.h"
#include "code/match/match_engine.h"
#include "code/matchday/match_day.h"
#include "code/matchday/matchday_common.h"
#include "code/matchday/match_stats_block.h"
#include "code/matchday/screens/match_screens.h"
#include "code/database/records/database_tables.h"
#include "code/services/human_managers.h"
#include "code/services/managers.h"
#include "code/services/match_screens.h"
#include "code/services/screen_shell.h"
#include "code/services/service_slot.h"
#include "tests/comp_screens/headless_page.h"
#include "tests/tactics/tactics_world.h"

namespace {

class MATCH_SCREEN_PAGE : public HEADLESS_PAGE<tactics_test::TACTICS_WORLD> {
protected:
    MATCH_SCREEN_PAGE() : HEADLESS_PAGE("match_screen_failed.png") {}
    void SetUp() override
    {
        HEADLESS_PAGE::SetUp();
        std::strcpy(club(0).short_name, "Rovers");
        std::strcpy(club(1).short_name, "United");
        DATABASE_TABLES& t = database_tables();
        test_support::allocate_with_ids(t.comps, 1);
        std::strcpy(t.comps.records[0].name, "Test League");
        day = std::make_unique<MATCH_DAY>(DATE::DATE_from_day_of_year(200, 2001), 1);
        day->matches().clear();
        day->comps().clear();
        day->comps().push_back(MATCH_DAY_COMP{});
        MATCH_DAY_MATCH& m = day->matches().emplace_back();
        std::memset(&m.copy, 0, sizeof m.copy);
        m.copy.comp_id = 0;
        m.copy.home_id = 0;
        m.copy.away_id = 1;
        m.copy.home_level = m.copy.away_level = 1;
        m.copy.stadium_id = -1;
        m.copy.home_goals = unplayed_goals;
        m.copy.home_first_leg = 255;
        m.comp = 0;
        m.last_step = 1;
        m.watch = std::make_unique<MATCH_WATCH>();
        m.block = std::make_unique<MATCH_STATS_BLOCK>(make_stats_block());
        m.block->home_id = 0;
        m.block->away_id = 1;
        set_current_match_day(day.get());
    }
    void TearDown() override
    {
        leave_match_screen();
        set_current_match_day(nullptr);
        HEADLESS_PAGE::TearDown();
        day.reset();
    }
    MATCH_DAY_MATCH& match() { return day->matches()[0]; }
    // Club 0's manager seated at this PC (slot 0).
    STAFF* seat_club_manager()
    {
        STAFF* manager = database_tables().staff.get(club(0).manager);
        EXPECT_NE(manager, nullptr);
        if (manager) {
            EXPECT_EQ(screen_manager().add_manager(0, manager), 1);
        }
        screen_manager().set_current_slot(0);
        return manager;
    }
    // The screen in the phase (2 ready, 4 playing), drawn afresh.
    void show(int phase)
    {
        SCREEN_MANAGER& screens = screen_manager();
        if (!screens.player().current) {
            ASSERT_TRUE(screens.open_screen(draw_match_screen, match_screen_event, 1));
        }
        screens.set_current_slot(0);
        screens.set_var(match_var::match, 0);
        screens.set_var(match_var::phase, phase);
        screens.set_var(match_var::tab, 1);
        screens.set_var(match_var::group, 0);
        screens.set_var(match_var::zone_period, 3);
        redraw();
    }
    void redraw()
    {
        page().clear(1);
        screen_manager().player().current->draw();
    }
    bool shows(const std::string& text) const
    {
        for (int i = 0; i < page().object_count; ++i)
            if (text == page().object(i).text) return true;
        return false;
    }
    int count_of(const std::string& text) const
    {
        int n = 0;
        for (int i = 0; i < page().object_count; ++i) n += text == page().object(i).text;
        return n;
    }
    std::unique_ptr<MATCH_DAY> day;
};

TEST_F(MATCH_SCREEN_PAGE, the_sides_read_their_names_and_goals_an_abandoned_match_a_and_a_second_team_res)
{
    match().block->teams[0].goals = 2;
    show(2);
    EXPECT_TRUE(shows("  Rovers"));
    EXPECT_TRUE(shows("  United"));
    EXPECT_TRUE(shows("2"));
    EXPECT_TRUE(shows("Kick Off\nMatch"));
    match().block->teams[0].goals = match().block->teams[1].goals = 253;
    match().copy.away_level = 0;  // the away side's second team
    redraw();
    EXPECT_EQ(count_of("A"), 2);
    EXPECT_FALSE(shows("253"));
    EXPECT_TRUE(shows("  United Res."));
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(MATCH_SCREEN_PAGE, a_tactics_button_pressed_in_play_is_only_highlighted_while_no_tactics_screen_opens)
{
    show(4);
    const std::int16_t home = static_cast<std::int16_t>(screen_manager().get_var(match_var::home_tactics));
    const std::int16_t away = static_cast<std::int16_t>(screen_manager().get_var(match_var::away_tactics));
    ASSERT_GE(home, 0);
    ASSERT_GE(away, 0);
    // Club 0 is a club like any other: not asked for before its button is pressed.
    EXPECT_EQ(page().object(home).box_flags, 0x1021);
    const std::int32_t result = match_screen_event(home);
    EXPECT_NE(result, event_result::new_screen);
    EXPECT_EQ(screen_manager().get_var(match_var::tactics_club), 1);  // club 0 asked (kept plus one, 0 none)
    EXPECT_EQ(page().object(home).box_flags, 0x1061);
    EXPECT_EQ(page().object(away).box_flags, 0x1021);
    // The other side's button moves the request there.
    EXPECT_NE(match_screen_event(away), event_result::new_screen);
    EXPECT_EQ(screen_manager().get_var(match_var::tactics_club), 2);
    EXPECT_EQ(page().object(home).box_flags, 0x1021);
    EXPECT_EQ(page().object(away).box_flags, 0x1061);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(MATCH_SCREEN_PAGE, the_attendance_shows_from_half_time_on_and_never_when_it_is_not_known)
{
    const auto attendance_text = [&]() -> std::string {
        for (int i = 0; i < page().object_count; ++i)
            if (std::string(page().object(i).text).rfind("Attendance", 0) == 0) return page().object(i).text;
        return "";
    };
    match().block->attendance = 23456;
    match().block->period_end = 495;  // the first half
    show(4);
    EXPECT_TRUE(shows("Referee - Unknown"));
    EXPECT_EQ(attendance_text(), "");
    const struct {
        std::int32_t attendance;
        std::int16_t period_end;
        bool shown;
    } cases[] = {{23456, 990, true}, {23456, 1155, true}, {23456, 1320, true}, {23456, 0, true}, {23456, 1, true}, {0, 990, false},
                 {0, 0, false}, {23456, 495, false}};
    for (const auto& c : cases) {
        match().block->attendance = c.attendance;
        match().block->period_end = c.period_end;
        redraw();
        if (c.shown) {
            EXPECT_EQ(attendance_text(), "Attendance - 23456") << c.period_end;
        } else {
            EXPECT_EQ(attendance_text(), "") << c.attendance << " at " << c.period_end;
        }
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

// A manager on holiday at the match: it goes on from kick-off and from every break by itself, and the
// screen closes once it is over.
struct ON_HOLIDAY : HUMAN_MANAGER_SERVICES {
    bool is_on_holiday(const STAFF&) const override { return true; }
};

TEST_F(MATCH_SCREEN_PAGE, a_manager_on_holiday_passes_every_break_by_himself_and_the_screen_closes_at_the_end)
{
    ON_HOLIDAY holiday;
    SCOPED_SERVICE<HUMAN_MANAGER_SERVICES> installed{&holiday};
    ASSERT_NE(seat_club_manager(), nullptr);
    SCREEN_MANAGER& screens = screen_manager();
    for (const int stopped : {2, 3}) {  // ready for kick-off, a break
        show(stopped);
        match().last_step = 4;
        match().watch->paused[0] = 1;  // this PC holds the match
        match().watch->paused_count = 1;
        screens.player().current->event(-1);
        EXPECT_EQ(screens.get_var(match_var::phase), 4) << stopped;  // playing
        EXPECT_EQ(match().last_step, 1) << stopped;
        EXPECT_EQ(match().watch->paused[0], 0) << stopped;
        EXPECT_EQ(match().watch->paused_count, 0) << stopped;
    }
    show(5);  // over
    EXPECT_EQ(screens.player().current->event(-1), event_result::close_popup);
    EXPECT_EQ(reports.error_count(), 0u);
}


// The human side's tactics in a running match, as the screen asks for them.
struct TACTICS_OPENED : MATCH_TACTICS_SCREENS {
    mutable std::vector<std::array<int, 3>> opened;  // club, substitutions, mode
    bool available() const override { return true; }
    int open_tactics_screen(CLUB& club, int, int substitutions, int mode) const override
    {
        opened.push_back({club.id, substitutions, mode});
        return 1;
    }
};
struct CLUB_ZERO_HUMAN : MANAGER_SERVICES {
    bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override { return club.id == 0; }
};

TEST_F(MATCH_SCREEN_PAGE, before_a_shootout_the_human_side_at_this_machine_names_its_penalty_takers_once)
{
    TACTICS_OPENED tactics;
    CLUB_ZERO_HUMAN humans;
    SCOPED_SERVICE<MATCH_TACTICS_SCREENS> installed_tactics{&tactics};
    SCOPED_SERVICE<MANAGER_SERVICES> installed_humans{&humans};
    STAFF* manager = database_tables().staff.get(club(0).manager);
    ASSERT_NE(manager, nullptr);
    screen_manager().add_manager(0, manager);
    match().engine = std::make_unique<ZEV_MATCH_ENGINE>();
    match().engine->shootout_state = 4;  // a shoot-out to come
    match().engine->restart_kind = 8;
    show(4);
    const auto tab = [&](const char* label) {
        for (int i = 0; i < page().object_count; ++i)
            if (std::string(page().object(i).text) == label) return static_cast<std::int16_t>(i);
        return std::int16_t{-1};
    };
    ASSERT_GE(tab("Match Stats"), 0);
    EXPECT_EQ(match_screen_event(tab("Match Stats")), event_result::new_screen);
    ASSERT_EQ(tactics.opened.size(), 1u);
    EXPECT_EQ(tactics.opened[0], (std::array<int, 3>{0, 0, 1}));  // club 0, no substitutions, penalty takers
    EXPECT_EQ(screen_manager().get_var(47), 1);
    EXPECT_EQ(screen_manager().get_var(match_var::tactics_club), 0);
    // Back at the match: asked once, the tab is simply changed; the away side is nobody's here.
    show(4);
    EXPECT_NE(match_screen_event(tab("Match Stats")), event_result::new_screen);
    EXPECT_EQ(tactics.opened.size(), 1u);
    EXPECT_EQ(reports.error_count(), 0u);
}


// Joining the watched match: the slot records of the managers at this PC, both at the match.
struct SLOT_RECORDS : SCREEN_SHELL_SERVICES {
    std::map<const STAFF*, HUMAN_SLOT_RECORD> records;
    HUMAN_SLOT_RECORD* get_human_slot_record(const STAFF* person) const override
    {
        const auto found = records.find(person);
        return found == records.end() ? nullptr : const_cast<HUMAN_SLOT_RECORD*>(&found->second);
    }
};

TEST_F(MATCH_SCREEN_PAGE, joining_hands_a_shared_pc_to_the_other_manager_first_and_waits_while_a_popup_is_open)
{
    STAFF* first = database_tables().staff.get(tactics_test::human);
    STAFF* second = database_tables().staff.get(tactics_test::second_human);
    ASSERT_TRUE(first && second);
    SLOT_RECORDS slots;
    slots.records[first].watched_match = &match();
    slots.records[first].watched_side = &club(0);
    slots.records[second].watched_match = &match();
    slots.records[second].watched_side = &club(1);
    SCOPED_SERVICE<SCREEN_SHELL_SERVICES> installed{&slots};
    SCREEN_MANAGER& screens = screen_manager();
    ASSERT_EQ(screens.add_manager(0, first), 1);
    ASSERT_EQ(screens.add_manager(0, second), 1);
    screens.set_current_slot(0);
    ASSERT_EQ(screens.player().manager, first);
    match().engine = std::make_unique<ZEV_MATCH_ENGINE>();
    // The other manager at this PC, in the same match, reviews his side first.
    EXPECT_EQ(join_watched_match(0), event_result::leave_for_good);
    // Alone at the match: with a pop-up open the screens cannot be released yet; without, the match opens.
    slots.records[second].watched_match = nullptr;
    ASSERT_TRUE(screens.open_screen(draw_match_screen, match_screen_event, 1));
    EXPECT_EQ(join_watched_match(0), event_result::rebuild);
    screens.reset();
    ASSERT_EQ(screens.add_manager(0, first), 1);
    screens.set_current_slot(0);
    ASSERT_TRUE(screens.open_screen(draw_match_screen, match_screen_event, 0));
    EXPECT_EQ(join_watched_match(0), event_result::new_screen);
    EXPECT_EQ(screens.get_var(match_var::match), 0);
    EXPECT_EQ(screens.get_var(match_var::phase), 2);  // ready: Kick Off
    EXPECT_EQ(reports.error_count(), 0u);
}

// While the day's competitions are shown, Continue walks those this PC has not seen: those with a human
// match first, then those of interest, each in record order; with none left the PC's turn ends.
std::vector<std::int32_t> walked_results;
std::vector<int> walked_comps;

void walk_competitions(MATCH_DAY&, int comp)
{
    SCREEN_MANAGER& screens = screen_manager();
    // The day would open the first of them (comp); here every one is opened by a press, as after a load.
    (void)comp;
    for (int press = 0; press < 5; ++press) {
        // The fixture list marks its competition seen as it is drawn.
        screens.local_display().clear(1);
        if (screens.player().current) screens.player().current->draw();
        const std::int16_t go_on = screens.add_button(0, 0, 100, 40, 0x1021, 0, 0, 3, 0, "Continue\nGame", 1000, 0);
        const std::int32_t result = match_continue_action(go_on);
        walked_results.push_back(result);
        if (result != event_result::new_screen) return;
        walked_comps.push_back(screens.get_var(1));  // the fixture list's competition
    }
}

TEST_F(MATCH_SCREEN_PAGE, continue_walks_the_unseen_competitions_human_first_then_of_interest_then_ends_the_turn)
{
    CLUB_ZERO_HUMAN humans;
    SCOPED_SERVICE<MANAGER_SERVICES> installed_humans{&humans};
    ASSERT_NE(seat_club_manager(), nullptr);
    // Four competitions of one match each: the match of club 0 makes the day one of interest.
    for (int i = 1; i < 4; ++i) day->matches().push_back(MATCH_DAY_MATCH{});
    day->comps().assign(4, MATCH_DAY_COMP{});
    for (int i = 0; i < 4; ++i) {
        MATCH_DAY_MATCH& m = day->matches()[static_cast<std::size_t>(i)];
        m.copy = match().copy;
        m.comp = i;
        day->comps()[static_cast<std::size_t>(i)].comp_id = 0;
        day->comps()[static_cast<std::size_t>(i)].first_match = day->comps()[static_cast<std::size_t>(i)].last_match = i;
    }
    day->regions().push_back(MATCH_DAY_REGION{0, 0, 3, 0, 3, 0});
    ASSERT_EQ(day->mark_human_matches(), 1);
    ASSERT_EQ(day->any_interest(), 1);
    // Records 0 and 2 with a human match, record 1 only of interest, record 3 neither; none seen yet.
    const int human[4] = {1, 0, 1, 0};
    const int interesting[4] = {1, 1, 1, 0};
    for (int i = 0; i < 4; ++i) {
        day->comps()[static_cast<std::size_t>(i)].human = human[i];
        day->comps()[static_cast<std::size_t>(i)].interesting = interesting[i];
    }
    match_day_settings().watch_screens = true;
    match_day_settings().open_match_day_screen = walk_competitions;
    walked_results.clear();
    walked_comps.clear();
    day->show_match_day_screen();
    EXPECT_EQ(walked_comps, (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(walked_results, (std::vector<std::int32_t>{event_result::new_screen, event_result::new_screen, event_result::new_screen,
                                                         event_result::end_pc_turn}));
    EXPECT_EQ(day->showing_competitions(), 0);
    // Once the competitions are no longer shown, Continue is not theirs.
    draw_current();
    EXPECT_EQ(match_continue_action(screen_manager().add_button(0, 0, 100, 40, 0x1021, 0, 0, 3, 0, "Continue\nGame", 1000, 0)), 0);
    reset_match_day_settings();
    EXPECT_EQ(reports.error_count(), 0u);
}

}  // namespace
