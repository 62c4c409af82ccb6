// The tactics of a played match: the record built from the statistics store (view-only, the formation the
// side used, its captain, no takers), and "Last Match" on the page: the side's last played match within 8
// weeks (24 for a national side), its notices when there is none or its statistics are gone.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/display/bitmap_font.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "base/input_state.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/index_globals.h"
#include "code/database/game_state.h"
#include "code/matchday/match_stats.h"
#include "code/services/screen_shell.h"
#include "code/tactics/preset_formations.h"
#include "code/tactics/screens/tactics_screen.h"
#include "code/tactics/tactics.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/tactics/tactics_world.h"

namespace {

// Follows a played match from the statistics store to the tactics screen. The fixture builds a
// small world with fixtures, statistics and a headless page, and play() adds one match to it; the
// tests then build the screen's record from the match's slot, ask find_last_match_slot for that
// slot, or click the page's button and read the notice. NOTICES takes the place of the message
// screen and keeps the last texts it was given. Much of this world is global state, so what SetUp
// installs TearDown has to take down again.
struct NOTICES : SCREEN_SHELL_SERVICES {
    // Mutable because the service's method is const and still has to record what it was called
    // with.
    mutable std::string title, heading, text;
    int create_message_screen(const char* caption, const char* head, const char* body, std::int32_t, std::int16_t,
                              std::int16_t, std::int32_t) const override
    {
        title = caption;
        heading = head;
        text = body;
        return 1;
    }
};

class PLAYED_MATCH_TACTICS : public tactics_test::TACTICS_WORLD {
protected:
    void SetUp() override
    {
        TACTICS_WORLD::SetUp();
        ::setenv("ZEV_TEMP", temp.path().c_str(), 1);
        write_preset_files(presets.path().c_str());
        ::setenv("ZEV_TACTICS", presets.path().c_str(), 1);
        // Built only after the preset files are written and ZEV_TACTICS names their folder.
        store = std::make_unique<TACTICS>();
        // Competition 0 is the friendlies' (a national side's matches are kept with the national sides').
        test_support::allocate_with_ids(database_tables().comps, 1);
        FRIENDLY = 0;
        set_tactics(store.get());
        // Day 200 leaves room on both sides: the oldest match used, 169 days back, falls on day 31
        // and the one still to come on day 203, all within the fixture manager's 2001.
        game_state().today = DATE::DATE_from_day_of_year(200, 2001);
        for (std::int32_t c = 0; c < 6; ++c) std::snprintf(club(c).name, sizeof club(c).name, "Club %d", c);
        ASSERT_EQ(setup_key_nations(), 1);
        assign_key_nation_slots();
        create_fixture_manager(2001);
        create_match_stats(nullptr, 40);
        platform::force_backend(platform::BACKEND::headless);
        platform::reset_headless();
        reset_input_state();
        set_font_folder(TACTIVO_GAME_DATA);
        ASSERT_EQ(set_graphics_mode(800, 600, graphics_flag_back_buffer, -1, 0, "Tactivo"), 1);
        screen_manager().reset();
    }
    void TearDown() override
    {
        // The picture has to be taken before close_graphics ends the video mode.
        if (HasFailure()) platform::save_frame_png((test_support::artefact_folder() / "played_match_failed.png").string());
        screen_manager().reset();
        close_graphics();
        set_font_folder("");
        reset_input_state();
        destroy_match_stats();
        reset_fixture_calendar();
        reset_key_nations();
        // The global pointer is cleared first; store itself is freed later, when the fixture
        // object is destroyed.
        set_tactics(nullptr);
        reset_game_state();
        reset_index_globals();
        ::unsetenv("ZEV_TEMP");
        ::unsetenv("ZEV_TACTICS");
        TACTICS_WORLD::TearDown();
    }
    // A match of club 0 (home) against club 1, `days` ago, played unless `unplayed`; the statistics stored when
    // `stored`. The home side used a 4-4-2 with its captain on row 3 and persons 0..9 in its lines.
    FIXTURE play(int days, bool stored = true, bool unplayed = false, std::int32_t home = 0, std::int32_t away = 1,
                 std::uint8_t home_level = 1)
    {
        const DATE when = game_state().today.subtract_days(days);
        // Sides from 4 up play as national sides here, in FRIENDLY; club matches carry -1 as their
        // competition.
        FIXTURE f = make_fixture(home >= 4 ? FRIENDLY : -1, home, away, static_cast<std::uint16_t>(when.day), static_cast<std::uint16_t>(when.year));
        f.home_level = home_level;
        // The goals are the only difference between a played and an unplayed match here.
        if (!unplayed) {
            f.home_goals = 2;
            f.away_goals = 1;
        }
        if (stored) {
            MATCH_STATS_BLOCK block = make_stats_block();
            block.home_id = home;
            block.away_id = away;
            block.day = static_cast<std::int16_t>(when.day);
            block.year = static_cast<std::int16_t>(when.year);
            const FORMATION shape;
            for (int s = 0; s < 2; ++s) {
                for (int place = 0; place < 11; ++place) {
                    block.teams[s].positions[place] = static_cast<std::int16_t>(shape.get_position(place, 0));
                    block.teams[s].extra_positions[place] = static_cast<std::int16_t>(shape.get_position(place, 1));
                }
                block.teams[s].captain_row = 3;
                for (int line = 0; line < 10; ++line) {
                    const STAFF& p = person(s * 10 + line);
                    block.teams[s].lines[line].person = p.id;
                    // Names and birth date are copied beside the id so that a later reader can
                    // tell whether the person record still holds the same man.
                    block.teams[s].lines[line].first_name = p.first_name;
                    block.teams[s].lines[line].second_name = p.second_name;
                    block.teams[s].lines[line].common_name = p.common_name;
                    block.teams[s].lines[line].date_of_birth = p.date_of_birth;
                    block.teams[s].lines[line].shirt_number = static_cast<std::uint8_t>(line + 20);
                    block.teams[s].lines[line].pitch_state = static_cast<std::uint8_t>(line);
                }
            }
            // store_match must come before insert_fixture: it is given the address of f, and the
            // tests read the match's slot from f.spare_id, so the inserted fixture has to hold it
            // already.
            EXPECT_EQ(get_match_stats()->store_match(&f, &block, nullptr), 1);
        }
        EXPECT_EQ(fixture_manager->insert_fixture(f), 1);
        return f;
    }
    static DISPLAY& page() { return screen_manager().local_display(); }
    static void draw_current()
    {
        SCREEN_MANAGER& screens = screen_manager();
        screens.set_current_slot(0);
        page().clear(1);
        // The screen's draw() creates the objects that object_with and shows look through; with no
        // current screen the cleared page stays empty.
        if (screens.player().current) screens.player().current->draw();
        page().draw();
    }
    static std::int16_t object_with(std::int32_t action)
    {
        // Takes the first match in drawing order; the -1 below lets a test also assert that a
        // button is absent.
        for (int i = 0; i < page().object_count; ++i)
            if (page().object(i).action == action) return static_cast<std::int16_t>(i);
        return -1;
    }
    static bool shows(const std::string& text)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (text == page().object(i).text) return true;
        return false;
    }
    // "Last Match" clicked on the human's editable tactics of `side` (second team with `second`).
    std::int32_t last_match(std::int32_t side = 0, int second = 0)
    {
        // A statistics slot of -1 opens the side's own tactics rather than those of a played
        // match.
        open_tactics_screen(&club(side), second, nullptr, 0, -1, 0);
        draw_current();
        const std::int16_t button = object_with(14);
        EXPECT_GE(button, 0);
        return tactics_screen_event(button);
    }

    test_support::TEMP_FOLDER temp, presets;
    std::unique_ptr<TACTICS> store;
    NOTICES notices;
    // Members are destroyed in reverse order, so this goes before the notices object it points at.
    SCOPED_SERVICE<SCREEN_SHELL_SERVICES> installed_notices{&notices};
};

}  // namespace

TEST_F(PLAYED_MATCH_TACTICS, a_played_match_is_shown_view_only_as_the_side_used_it)
{
    store->set_captain_person(&club(0), &person(7), 0);
    store->set_penalty_taker(&club(0), 0, 4, 0);
    const FIXTURE f = play(10);
    // Built for the away club, so side 0 in the queries below means club 1's lines and side 1
    // means club 0's.
    TACTICS_SCREEN t(&club(1), nullptr, 0, 0, f.spare_id, 0);
    EXPECT_EQ(t.view_only, 1);
    EXPECT_EQ(t.side, 1);
    EXPECT_EQ(t.opposition, &club(0));
    EXPECT_STREQ(t.working.formation.name, "Formation vs Club 0");  // named after the other side's club
    EXPECT_EQ(t.working.captain, 13);                          // row 3 of the away lines
    for (std::int32_t taker : t.working.set_piece_takers) EXPECT_EQ(taker, -1);
    for (std::int32_t kick : t.working.penalty_order) EXPECT_EQ(kick, -1);
    EXPECT_EQ(t.get_slot_person(2, 0), &person(12));
    EXPECT_EQ(t.get_slot_person(2, 1), &person(2));
    char label[20];
    t.get_slot_label(4, label, sizeof label, 0, 0);
    EXPECT_STREQ(label, "24");  // the shirt number the match kept
    // A person replaced since the match (another birth date) is no longer his line's person.
    person(12).date_of_birth.year = 1950;
    EXPECT_EQ(t.get_slot_person(2, 0), nullptr);
    // The mismatch above is answered with null and without a report.
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(PLAYED_MATCH_TACTICS, statistics_that_are_gone_are_reported_and_no_screen_opens)
{
    TACTICS_SCREEN t(&club(0), nullptr, 0, 0, 5, 0);  // nothing stored in slot 5
    EXPECT_EQ(t.recorded, nullptr);
    char label[20];
    EXPECT_EQ(t.get_slot_label(0, label, sizeof label, 0, 0), 1);  // the queries stay safe
    EXPECT_EQ(reports.error_count(), 1u);
    open_tactics_screen(&club(0), 0, nullptr, 0, 5, 0);
    EXPECT_EQ(screen_manager().player().current, nullptr);
}

TEST_F(PLAYED_MATCH_TACTICS, last_match_finds_the_sides_last_played_match_within_its_weeks)
{
    struct CASE {
        const char* what;
        std::int32_t side;
        int second;
        int days_ago;
        bool stored, unplayed;
        std::uint8_t level;
        // A found match is compared with f.spare_id, known only after play(); expected serves the
        // other cases.
        bool found;
        std::int32_t expected;  // when not found
    };
    // The limits are tried on both sides: 8 x 7 = 56 days is found and 57 is not, 24 x 7 = 168 is
    // found and 169 is not. Level 1 marks a first-team match and 0 a reserves' match.
    const CASE cases[] = {
        {"a club's match 56 days ago", 0, 0, 56, true, false, 1, true, 0},
        {"a club's match 57 days ago", 0, 0, 57, true, false, 1, false, last_match_none},
        {"a national side's match 168 days ago", 4, 0, 168, true, false, 1, true, 0},
        {"a national side's match 169 days ago", 4, 0, 169, true, false, 1, false, last_match_none},
        {"statistics no longer kept", 0, 0, 10, false, false, 1, false, last_match_no_tactics},
        {"only an unplayed match", 0, 0, 10, true, true, 1, false, last_match_none},
        {"the reserves' match for the first team", 0, 0, 10, true, false, 0, false, last_match_none},
        {"the reserves' match for the reserves", 0, 1, 10, true, false, 0, true, 0},
    };
    for (const CASE& c : cases) {
        // Calendar and statistics start afresh for each case; otherwise the match 56 days ago
        // would still be found in the case of 57.
        reset_fixture_calendar();
        create_fixture_manager(2001);
        create_match_stats(nullptr, 40);
        const FIXTURE f = play(c.days_ago, c.stored, c.unplayed, c.side, 1, c.level);
        const std::int32_t slot = find_last_match_slot(club(c.side), c.second);
        if (c.found) EXPECT_EQ(slot, f.spare_id) << c.what;
        else EXPECT_EQ(slot, c.expected) << c.what;
    }
    // The last of several played matches counts.
    reset_fixture_calendar();
    create_fixture_manager(2001);
    create_match_stats(nullptr, 40);
    play(20);
    const FIXTURE later = play(5);
    play(-3, false, true);  // still to come
    EXPECT_EQ(find_last_match_slot(club(0), 0), later.spare_id);
}

TEST_F(PLAYED_MATCH_TACTICS, last_match_opens_the_played_tactics_or_tells_why_not)
{
    // new_screen comes back for a notice as well as for the played tactics, so the texts NOTICES
    // kept tell the two apart.
    EXPECT_EQ(last_match(), event_result::new_screen);
    EXPECT_EQ(notices.heading, "No Recent Matches");
    EXPECT_EQ(notices.text, "No recent matches have been played.");
    EXPECT_EQ(notices.title, "Club 0");
    screen_manager().reset();
    EXPECT_EQ(last_match(0, 1), event_result::new_screen);
    EXPECT_EQ(notices.text, "No recent reserve matches have been played.");
    screen_manager().reset();
    // Played but not stored: the match is found and its tactics are not, which has its own notice.
    play(10, false);
    EXPECT_EQ(last_match(), event_result::new_screen);
    EXPECT_EQ(notices.heading, "No Tactics Available");
    EXPECT_EQ(notices.text, "No tactics are available for the last match.");
    screen_manager().reset();
    // Emptied so that the check after the next click proves no notice was created.
    notices.heading.clear();
    // More recent than the match 10 days ago without statistics, so this one is chosen.
    const FIXTURE f = play(5);
    EXPECT_EQ(last_match(), event_result::new_screen);
    EXPECT_TRUE(notices.heading.empty());
    draw_current();
    // The played match's tactics, view-only: no menus, no "Last Match", Back and Next.
    EXPECT_EQ(object_with(14), -1);
    EXPECT_TRUE(shows("Formation vs Club 1"));
    const std::int16_t instructions = object_with(1);  // its "Team Instructions" button
    ASSERT_GE(instructions, 0);
    (void)f;
    // The view-only panel over it: the record is freed by its leave callback, the panel's copy keeps the lines.
    EXPECT_EQ(tactics_screen_event(instructions), event_result::new_screen);
    draw_current();
    EXPECT_TRUE(shows("Team Instructions"));
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(PLAYED_MATCH_TACTICS, the_captain_mark_stands_on_row_0_when_no_slot_holds_him)
{
    // Eleven places share ten persons: place 10 takes person 0 again, and person 15 is on none of
    // them.
    for (int place = 0; place < 11; ++place) store->set_team_sheet_player(&club(0), place, &person(place % 10), 0);
    store->set_captain_person(&club(0), &person(15), 0);  // another club's player
    open_tactics_screen(&club(0), 0, nullptr, 0, -1, 0);
    draw_current();
    const std::int16_t mark = object_with(23);
    ASSERT_GE(mark, 0);
    EXPECT_EQ(page().object(mark).y1, 145);  // row 0
    EXPECT_EQ(page().object(mark).text_colour, static_cast<std::int16_t>(rgb_to_pixel(192, 192, 192)));
}
