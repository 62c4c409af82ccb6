// The tactics screen's actions on the headless page: Cancel with and without changes and its question, a preset
// on an unsaved formation, Undo (the whole working squad with its modified flag, not the clipboards), Reflect,
// and a view-only record that changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "base/input_state.h"
#include "code/database/names/person_names.h"
#include "code/services/fixtures.h"
#include "code/services/human_managers.h"
#include "code/services/people.h"
#include "code/services/screen_shell.h"
#include "code/tactics/preset_formations.h"
#include "code/tactics/screens/tactics_screen.h"
#include "code/tactics/tactics.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/tactics/tactics_world.h"

namespace {

struct QUESTIONS : SCREEN_SHELL_SERVICES {
    mutable std::string heading;
    mutable std::int32_t code = 0;
    mutable int question = -1;
    mutable std::int32_t selector_code = 0;
    int create_file_selector_screen(const char*, const char*, std::int32_t, char*, const char*, const char*, int (*)(const char*),
                                    std::int16_t, std::int16_t, std::int32_t return_state) const override
    {
        selector_code = return_state;
        return 1;
    }
    int create_message_screen(const char*, const char* head, const char*, std::int32_t kind, std::int16_t, std::int16_t,
                              std::int32_t return_state) const override
    {
        heading = head;
        question = kind;
        code = return_state;
        return 1;
    }
};

class TACTICS_ACTIONS : public tactics_test::TACTICS_WORLD {
protected:
    void SetUp() override
    {
        TACTICS_WORLD::SetUp();
        write_preset_files(presets.path().c_str());
        ::setenv("ZEV_TACTICS", presets.path().c_str(), 1);
        store = std::make_unique<TACTICS>();
        set_tactics(store.get());
        for (int place = 0; place < 11; ++place) store->set_team_sheet_player(&club(0), place, &person(place % 10), 0);
        platform::force_backend(platform::BACKEND::headless);
        platform::reset_headless();
        reset_input_state();
        set_font_folder(TACTIVO_GAME_DATA);
        ASSERT_EQ(set_graphics_mode(800, 600, graphics_flag_back_buffer, -1, 0, "Tactivo"), 1);
        screen_manager().reset();
    }
    void TearDown() override
    {
        if (HasFailure()) platform::save_frame_png((test_support::artefact_folder() / "tactics_actions_failed.png").string());
        screen_manager().reset();
        close_graphics();
        set_font_folder("");
        reset_input_state();
        set_tactics(nullptr);
        ::unsetenv("ZEV_TACTICS");
        TACTICS_WORLD::TearDown();
    }
    static DISPLAY& page() { return screen_manager().local_display(); }
    static void draw()
    {
        SCREEN_MANAGER& screens = screen_manager();
        screens.set_current_slot(0);
        page().clear(1);
        if (screens.player().current) screens.player().current->draw();
        page().draw();
    }
    static TACTICS_SCREEN* record() { return static_cast<TACTICS_SCREEN*>(screen_manager().get_var_pointer(0)); }
    // Draws the page and clicks the object with the action (and parameter, -2 any).
    static std::int32_t click(std::int32_t action, std::int64_t parameter = -2)
    {
        draw();
        for (int i = 0; i < page().object_count; ++i)
            if (page().object(i).action == action && (parameter == -2 || page().object(i).parameter == parameter))
                return tactics_screen_event(static_cast<std::int16_t>(i));
        ADD_FAILURE() << "no object with action " << action;
        return 0;
    }
    // The answer to the last question: 2 Yes, 1 No.
    std::int32_t answer(int given)
    {
        screen_manager().popup_return_state = questions.code;
        screen_manager().popup_result = given;
        return tactics_screen_event(-1);
    }
    test_support::TEMP_FOLDER presets;
    std::unique_ptr<TACTICS> store;
    QUESTIONS questions;
    SCOPED_SERVICE<SCREEN_SHELL_SERVICES> installed_questions{&questions};
};

}  // namespace

TEST_F(TACTICS_ACTIONS, cancel_closes_at_once_without_changes_and_asks_with_them)
{
    open_tactics_screen(&club(0), 0, nullptr, 0, -1, 0);
    EXPECT_EQ(click(32), event_result::close_popup);
    EXPECT_EQ(record(), nullptr);
    screen_manager().reset();

    open_tactics_screen(&club(0), 0, nullptr, 0, -1, 0);
    EXPECT_EQ(click(21, 2), event_result::rebuild);  // With Ball
    EXPECT_EQ(click(19), event_result::rebuild);     // Reflect: a change
    ASSERT_EQ(record()->working.modified, 1);
    EXPECT_EQ(click(32), event_result::new_screen);
    EXPECT_EQ(questions.heading, "Changes Made");
    EXPECT_EQ(questions.code, '1');
    EXPECT_EQ(questions.question, 1);
    EXPECT_EQ(answer(1), event_result::rebuild);  // No: the screen stays with its changes
    ASSERT_NE(record(), nullptr);
    EXPECT_EQ(record()->working.modified, 1);
    EXPECT_EQ(click(32), event_result::new_screen);
    EXPECT_EQ(answer(2), event_result::close_popup);  // Yes: nothing written back
    EXPECT_EQ(record(), nullptr);
}

TEST_F(TACTICS_ACTIONS, undo_restores_the_squad_and_its_modified_flag_but_not_the_clipboards)
{
    open_tactics_screen(&club(0), 0, nullptr, 0, -1, 0);
    click(21, 2);
    ASSERT_EQ(record()->working.zone_row, 0);
    click(16);  // Copy
    EXPECT_EQ(record()->clipboard_kind, 1);
    click(19);  // Reflect: row 0 and row 2 swap
    EXPECT_EQ(record()->working.zone_row, 2);
    EXPECT_EQ(record()->working.modified, 1);
    EXPECT_EQ(record()->undo_available, 1);
    click(15);  // Undo
    EXPECT_EQ(record()->working.zone_row, 0);
    EXPECT_EQ(record()->working.modified, 0);
    EXPECT_EQ(record()->undo_available, 0);
    EXPECT_EQ(record()->clipboard_kind, 1);
    // Undo is dimmed now: a second one has no action on the page.
    draw();
    for (int i = 0; i < page().object_count; ++i) EXPECT_NE(page().object(i).action, 15);
    // Row 1 stays where it is.
    click(31, 100);
    click(19);
    EXPECT_EQ(record()->working.zone_row, 1);
}

TEST_F(TACTICS_ACTIONS, a_preset_on_an_unsaved_changed_formation_asks_first)
{
    open_tactics_screen(&club(0), 0, nullptr, 0, -1, 0);
    record()->working.formation.saved_flag = 0;
    record()->working.modified = 1;
    EXPECT_EQ(click(2, 2), event_result::new_screen);
    EXPECT_EQ(questions.heading, "Formation Not Saved");
    EXPECT_EQ(questions.code, '4');
    const std::string before = record()->working.formation.name;
    EXPECT_EQ(answer(1), event_result::rebuild);
    EXPECT_EQ(record()->working.formation.name, before);
    EXPECT_EQ(click(2, 2), event_result::new_screen);
    EXPECT_EQ(answer(2), event_result::rebuild);
    EXPECT_STREQ(record()->working.formation.name, store->get_formation(2, 1)->name);
}

TEST_F(TACTICS_ACTIONS, a_view_only_record_offers_only_the_overview_and_changes_nothing)
{
    open_tactics_screen(&club(1), 0, nullptr, 0, -1, 0);  // a computer club's tactics
    ASSERT_NE(record(), nullptr);
    ASSERT_EQ(record()->view_only, 1);
    draw();
    for (int i = 0; i < page().object_count; ++i) {
        EXPECT_NE(page().object(i).action, 21) << page().object(i).text;  // no other pitch view
        EXPECT_NE(page().object(i).action, 14);                            // no "Last Match"
        EXPECT_NE(page().object(i).action, 32);                            // Back and Next, no Cancel
    }
    EXPECT_EQ(record()->working.modified, 0);
}

namespace {

// The manager at the screen has a password and keeps his recent formation files.
struct MANAGER_FILES : tactics_test::HUMAN_AT_SCREEN, HUMAN_MANAGER_SERVICES {
    mutable std::vector<std::string> recent;
    void get_password(const STAFF*, char password[50]) const override
    {
        for (int i = 0; i < 50; ++i) password[i] = 0;
        password[0] = 'p';
        password[1] = 'w';
    }
    int add_recent_file(const char* path, const STAFF&, int kind) const override
    {
        if (kind != 1) return 0;
        recent.insert(recent.begin(), path);
        return 1;
    }
    int get_recent_file(int index, char* buffer, int length, int relative, const STAFF&, int kind) const override
    {
        if (kind != 1 || index < 0 || index >= static_cast<int>(recent.size())) return 0;
        const std::string& path = recent[static_cast<std::size_t>(index)];
        const std::string shown = relative ? path.substr(path.find_last_of('/') + 1) : path;
        std::snprintf(buffer, static_cast<std::size_t>(length), "%s", shown.c_str());
        return 1;
    }
};

}  // namespace

TEST_F(TACTICS_ACTIONS, lock_asks_to_save_while_the_file_is_unlocked_and_unlock_of_a_screen_lock_is_silent)
{
    MANAGER_FILES files;
    SCOPED_SERVICE<HUMAN_TACTICS_SERVICES> tactics_installed(&files);
    open_tactics_screen(&club(0), 0, nullptr, 0, -1, 0);
    ASSERT_EQ(record()->working.formation.password[0], 0);
    EXPECT_EQ(click(11), event_result::new_screen);  // Lock
    EXPECT_STREQ(record()->working.formation.password, "pw");
    EXPECT_EQ(questions.heading, "Formation Not Saved");
    EXPECT_EQ(questions.code, '3');
    EXPECT_EQ(answer(2), event_result::new_screen);  // Yes: the save name entry
    EXPECT_EQ(questions.selector_code, '.');
    // Locked only on the screen (the file was never written locked): Unlock says nothing.
    EXPECT_EQ(click(10), event_result::rebuild);
    EXPECT_EQ(record()->working.formation.password[0], 0);
    draw();
    int locks = 0;
    for (int i = 0; i < page().object_count; ++i) locks += page().object(i).action == 11 ? 1 : 0;
    EXPECT_EQ(locks, 1);  // "Lock" is offered again
}

TEST_F(TACTICS_ACTIONS, a_saved_formation_becomes_a_recent_file_that_loads_from_the_menu)
{
    MANAGER_FILES files;
    SCOPED_SERVICE<HUMAN_TACTICS_SERVICES> tactics_installed(&files);
    SCOPED_SERVICE<HUMAN_MANAGER_SERVICES> managers_installed(&files);
    test_support::TEMP_FOLDER folder;
    const std::string path = folder.file("Mine.tct");
    open_tactics_screen(&club(0), 0, nullptr, 0, -1, 0);
    std::snprintf(record()->working.formation.name, sizeof record()->working.formation.name, "Mine");
    ASSERT_EQ(record()->save_formation_file(path.c_str(), nullptr), 1);
    ASSERT_EQ(files.recent.size(), 1u);
    EXPECT_EQ(files.recent[0], path);
    click(2, 3);  // another preset in place
    ASSERT_STRNE(record()->working.formation.name, "Mine");
    draw();
    bool listed = false;
    for (int i = 0; i < page().object_count; ++i)
        if (page().object(i).action == 12) listed = std::string(page().object(i).text).find("1. Mine.tct") != std::string::npos;
    EXPECT_TRUE(listed);
    EXPECT_EQ(click(12, 0), event_result::rebuild);
    EXPECT_STREQ(record()->working.formation.name, "Mine");
    EXPECT_EQ(files.recent.size(), 2u);  // loading it makes it the newest again
}

namespace {

// The next match names three substitutes.
struct NEXT_MATCH : FIXTURE_LIST_SERVICES {
    MATCH_FIXTURE next;
    const MATCH_FIXTURE* get_next_fixture(const CLUB&, const DATE&, const DATE&) const override { return &next; }
};

}  // namespace

// The list's label cells: the eleven on navy, the substitutes on dark blue, and the bench rows beyond the
// next match's substitutes dimmed.
TEST_F(TACTICS_ACTIONS, bench_rows_beyond_the_matchs_substitutes_are_dimmed)
{
    NEXT_MATCH next;
    next.next.home = &club(0);
    next.next.away = &club(1);
    next.next.squad = 0x33;  // three substitutes named
    SCOPED_SERVICE<FIXTURE_LIST_SERVICES> installed(&next);
    open_tactics_screen(&club(0), 0, nullptr, 0, -1, 0);
    draw();
    const std::int16_t grey = static_cast<std::int16_t>(colour_grey);
    int labels = 0;
    for (int i = 0; i < page().object_count; ++i) {
        const GUIO& o = page().object(i);
        if (o.action != 25) continue;
        ++labels;
        const int slot = static_cast<int>(o.parameter);
        EXPECT_EQ(o.y1, 145 + 19 * slot) << slot;
        EXPECT_EQ(o.fill_colour, static_cast<std::int16_t>(rgb_to_pixel(0, 0, slot <= 10 ? 128 : 64))) << slot;
        EXPECT_EQ(o.text_colour == grey, slot >= 14) << slot;
    }
    EXPECT_EQ(labels, 20);
}

// Two human managers play: "Save For" names the other one, enabled when he has a password, and saves for him.
TEST_F(TACTICS_ACTIONS, save_for_names_the_other_human_manager_and_saves_for_him)
{
    const auto entry = [] {
        draw();
        for (int i = 0; i < page().object_count; ++i)
            if (std::string(page().object(i).text).find("F38 S38") != std::string::npos) return i;
        return -1;
    };
    database_tables().human_slot_count = 16;  // the last sixteen persons: the human managers 38 and 39 among them
    open_tactics_screen(&club(0), 0, nullptr, 0, -1, 0);
    int item = entry();
    ASSERT_GE(item, 0);
    EXPECT_EQ(page().object(item).action, 0);  // no password: dimmed
    screen_manager().reset();
    MANAGER_FILES files;
    SCOPED_SERVICE<HUMAN_TACTICS_SERVICES> tactics_installed(&files);
    open_tactics_screen(&club(0), 0, nullptr, 0, -1, 0);
    item = entry();
    ASSERT_GE(item, 0);
    EXPECT_EQ(page().object(item).action, 8);
    EXPECT_EQ(tactics_screen_event(static_cast<std::int16_t>(item)), event_result::new_screen);
    EXPECT_EQ(screen_manager().get_var(5), tactics_test::second_human);
    EXPECT_EQ(questions.selector_code, '.');
    // With one human manager only, no "Save For".
    screen_manager().reset();
    person(tactics_test::second_human).kind = 0;
    open_tactics_screen(&club(0), 0, nullptr, 0, -1, 0);
    EXPECT_EQ(entry(), -1);
}

// An editable first-team tactics pop-up in the history re-shows itself when another is asked for (the screen
// manager compares draw callbacks), the reserves' opens beside it; a view-only screen left and come back to is
// built afresh from its variables, its view column kept.
TEST_F(TACTICS_ACTIONS, a_second_editable_pop_up_is_refused_and_a_view_only_record_is_rebuilt_after_leaving)
{
    open_tactics_screen(&club(0), 0, nullptr, 0, -1, 0);
    TACTICS_SCREEN* first = record();
    ASSERT_NE(first, nullptr);
    first->working.modified = 1;
    open_tactics_screen(&club(0), 0, nullptr, 0, -1, 0);
    EXPECT_EQ(record(), first);  // the open pop-up again, its changes kept
    EXPECT_EQ(record()->working.modified, 1);
    open_tactics_screen(&club(0), 1, nullptr, 0, -1, 0);
    ASSERT_NE(record(), nullptr);
    EXPECT_NE(record(), first);
    EXPECT_EQ(record()->second_team, 1);
    screen_manager().reset();

    open_tactics_screen(&club(1), 0, nullptr, 0, -1, 0);
    ASSERT_NE(record(), nullptr);
    ASSERT_EQ(record()->view_only, 1);
    screen_manager().set_var(10, 1);
    leave_tactics_screen();
    EXPECT_EQ(record(), nullptr);
    draw();
    ASSERT_NE(record(), nullptr);
    EXPECT_EQ(record()->club, &club(1));
    EXPECT_EQ(record()->working.pitch_view, 1);
    EXPECT_EQ(screen_manager().get_var(10), 1);
}

namespace {

// Every player has scored 100 goals more than his id and averages 7.
struct SEASON_FIGURES : PLAYER_STATS_SERVICES {
    mutable int scope = -1;
    void format_stat(const PLAYER& player, int in_scope, int column, char* text, int length, bool) const override
    {
        scope = in_scope;
        std::snprintf(text, static_cast<std::size_t>(length), "%s", column == 2 ? std::to_string(player.id + 100).c_str() : "7.00");
    }
};

}  // namespace

// Outside a match the View menu offers the season's goals and average rating (not the match rating); the list
// shows each player's figure, none for a place without a player.
TEST_F(TACTICS_ACTIONS, the_goals_and_average_rating_views_show_the_season_figures)
{
    SEASON_FIGURES figures;
    SCOPED_SERVICE<PLAYER_STATS_SERVICES> installed(&figures);
    open_tactics_screen(&club(0), 0, nullptr, 0, -1, 0);
    draw();
    bool match_rating = false;
    for (int i = 0; i < page().object_count; ++i) match_rating = match_rating || (page().object(i).action == 13 && page().object(i).parameter == 6);
    EXPECT_FALSE(match_rating);
    EXPECT_EQ(click(13, 3), event_result::rebuild);
    draw();
    const auto shown = [](const char* text) {
        for (int i = 0; i < page().object_count; ++i)
            if (std::string(page().object(i).text) == text) return true;
        return false;
    };
    EXPECT_TRUE(shown("107"));  // person 7 in slot 7
    EXPECT_EQ(figures.scope, 6);
    EXPECT_EQ(click(13, 5), event_result::rebuild);
    draw();
    EXPECT_TRUE(shown("7.00"));
}

namespace {

// Each player's form is his id's last digit, three times.
struct FORM_FIGURES : PLAYER_STATS_SERVICES {
    void form_text(const PLAYER& player, char* text, int length) const override
    {
        const int d = static_cast<int>(player.id % 10);
        std::snprintf(text, static_cast<std::size_t>(length), "%d-%d-%d", d, d, d);
    }
};

}  // namespace

// " Position(s)" lists the player's own positions (the keeper's, a right-sided central defender's), not his place
// in the formation; " Form" his last matches' ratings; neither for a place without a player.
TEST_F(TACTICS_ACTIONS, the_positions_and_form_views_show_the_players_own_figures)
{
    FORM_FIGURES figures;
    SCOPED_SERVICE<PLAYER_STATS_SERVICES> installed(&figures);
    open_tactics_screen(&club(0), 0, nullptr, 0, -1, 0);
    const auto texts = [] {
        draw();
        std::vector<std::string> all;
        for (int i = 0; i < page().object_count; ++i) all.emplace_back(page().object(i).text);
        return all;
    };
    const auto count = [](const std::vector<std::string>& all, const std::string& text) {
        return std::count(all.begin(), all.end(), text);
    };
    EXPECT_EQ(click(13, 1), event_result::rebuild);
    std::vector<std::string> shown = texts();
    EXPECT_EQ(count(shown, "GK"), 2);    // person 0 stands on the sheet's first and eleventh places
    EXPECT_EQ(count(shown, "D RC"), 9);
    EXPECT_EQ(click(13, 4), event_result::rebuild);
    shown = texts();
    EXPECT_EQ(count(shown, "7-7-7"), 1);
    EXPECT_EQ(count(shown, "0-0-0"), 2);  // the eleven on the sheet; the empty bench rows show nothing
    int forms = 0;
    for (const std::string& text : shown)  // "d-d-d" (not the formation's name "4-4-2")
        forms += text.size() == 5 && text[1] == '-' && text[3] == '-' && text[0] == text[2] && text[2] == text[4] ? 1 : 0;
    EXPECT_EQ(forms, 11);
}

namespace {

// Draws the page and drops the object with `action`/`parameter` on the one with `target`/`target_parameter`,
// the dragged rectangle over the target's; what the event answers.
std::int32_t drag(std::int32_t action, std::int32_t parameter, std::int32_t target, std::int32_t target_parameter)
{
    SCREEN_MANAGER& screens = screen_manager();
    screens.set_current_slot(0);
    DISPLAY& page = screens.local_display();
    page.clear(1);
    screens.player().current->draw();
    page.draw();
    std::int16_t dragged = -1, onto = -1;
    for (int i = 0; i < page.object_count; ++i) {
        const GUIO& o = page.object(i);
        if (o.action == action && o.parameter == parameter && dragged < 0) dragged = static_cast<std::int16_t>(i);
        if (o.action == target && o.parameter == target_parameter && onto < 0) onto = static_cast<std::int16_t>(i);
    }
    if (dragged < 0 || onto < 0) {
        ADD_FAILURE() << "no object " << action << "/" << parameter << " or " << target << "/" << target_parameter;
        return 0;
    }
    GUIO& o = page.object(dragged);
    const GUIO& t = page.object(onto);
    o.drop_target = onto;
    o.drop_x1 = t.x1, o.drop_y1 = t.y1, o.drop_x2 = t.x2, o.drop_y2 = t.y2;
    return tactics_screen_event(dragged);
}

}  // namespace

// The page's drags before a match: the captain's mark onto a row makes that player captain (onto an empty row,
// nothing); a slot label onto another of the line-up exchanges the two players' positions (onto itself or a
// substitute's row, nothing); a marker onto another player's marker in
// the Overview exchanges their positions (Undo puts them back), onto its own nothing.
TEST_F(TACTICS_ACTIONS, drags_of_the_captains_mark_the_slot_labels_and_the_markers)
{
    open_tactics_screen(&club(0), 0, nullptr, 0, -1, 0);
    draw();
    TACTICS_SCREEN& t = *record();
    ASSERT_EQ(t.view_only, 0);
    const std::int32_t on_3 = t.get_slot_person(3, 0)->id;
    drag(23, 0, 22, 3);
    EXPECT_EQ(t.working.captain, on_3);
    EXPECT_EQ(t.working.modified, 1);
    ASSERT_EQ(t.get_slot_person(19, 0), nullptr);
    drag(23, 0, 22, 19);  // nobody on the last bench row
    EXPECT_EQ(t.working.captain, on_3);

    const std::uint16_t code_1 = t.working.formation.get_position(1, 0), code_2 = t.working.formation.get_position(2, 0);
    ASSERT_NE(code_1, code_2);
    drag(25, 1, 25, 2);
    EXPECT_EQ(t.working.formation.get_position(1, 0), code_2);
    EXPECT_EQ(t.working.formation.get_position(2, 0), code_1);
    drag(25, 1, 25, 1);  // onto itself
    EXPECT_EQ(t.working.formation.get_position(1, 0), code_2);
    drag(25, 1, 25, 12);  // a substitute's place before a match: nothing
    EXPECT_EQ(t.working.formation.get_position(1, 0), code_2);

    ASSERT_EQ(t.working.pitch_view, 1);
    const std::uint16_t code_4 = t.working.formation.get_position(4, 0), code_5 = t.working.formation.get_position(5, 0);
    ASSERT_NE(code_4, code_5);
    drag(29, 4, 29, 4);  // onto its own place
    EXPECT_EQ(t.working.formation.get_position(4, 0), code_4);
    drag(29, 4, 29, 5);
    EXPECT_EQ(t.working.formation.get_position(4, 0), code_5);
    EXPECT_EQ(t.working.formation.get_position(5, 0), code_4);
    click(15);  // Undo
    EXPECT_EQ(t.working.formation.get_position(4, 0), code_4);
    EXPECT_EQ(t.working.formation.get_position(5, 0), code_5);
}

// The Overview's extra-position handle lies over each marker and answers the right button (the marker the left):
// dropped on another player's marker it moves only the player's position in the other phase there, and an arrow
// (a shaft and two head strokes) runs from his general position to it; Undo takes it back. Dropped where it
// already points, nothing changes. The other pitch views have no handles.
TEST_F(TACTICS_ACTIONS, the_extra_position_handle_moves_the_other_phases_position_and_draws_its_arrow)
{
    open_tactics_screen(&club(0), 0, nullptr, 0, -1, 0);
    draw();
    TACTICS_SCREEN& t = *record();
    ASSERT_EQ(t.working.pitch_view, 1);
    const auto count = [](std::int32_t action, std::int32_t type_bit) {
        int n = 0;
        for (int i = 0; i < page().object_count; ++i) {
            const GUIO& o = page().object(i);
            n += action ? (o.action == action && (o.type & type_bit) != 0) : (o.box_flags & type_bit) != 0;
        }
        return n;
    };
    const auto arrows = [&] {
        draw();
        return count(0, 0x400);  // line objects
    };
    draw();
    EXPECT_EQ(count(30, guio_type::right_button), 11);
    EXPECT_EQ(count(29, guio_type::right_button), 0);
    const int lines_before = arrows();
    const std::uint16_t general_8 = t.working.formation.get_position(8, 0), general_9 = t.working.formation.get_position(9, 0);
    ASSERT_EQ(t.working.formation.get_position(8, 1), general_8);
    ASSERT_NE(general_8, general_9);
    drag(30, 8, 29, 9);
    EXPECT_EQ(t.working.formation.get_position(8, 1), general_9);
    EXPECT_EQ(t.working.formation.get_position(8, 0), general_8);
    EXPECT_EQ(t.working.formation.get_position(9, 0), general_9);
    EXPECT_EQ(t.working.modified, 1);
    EXPECT_EQ(arrows(), lines_before + 3);
    drag(30, 8, 29, 9);  // where it points already
    EXPECT_EQ(t.working.formation.get_position(8, 1), general_9);
    click(15);  // Undo
    EXPECT_EQ(t.working.formation.get_position(8, 1), general_8);
    EXPECT_EQ(arrows(), lines_before);

    click(21, 2);  // With Ball
    draw();
    ASSERT_EQ(t.working.pitch_view, 2);
    EXPECT_EQ(count(29, guio_type::draggable), 11);
    EXPECT_EQ(count(30, guio_type::draggable), 0);
}

// Pixel probes of the drawn page at the layout's rectangles: the pitch's grass inside its rectangle (450,145 -
// 780,545) beyond the lines, a line-up row's label in navy and a bench row's in dark blue, the Cancel button's fill.
TEST_F(TACTICS_ACTIONS, pixel_probes_of_the_pitch_the_list_and_the_buttons)
{
    open_tactics_screen(&club(0), 0, nullptr, 0, -1, 0);
    draw();
    const platform::FRAME_BUFFER& frame = platform::back_buffer();
    ASSERT_NE(frame.pixels, nullptr);
    const auto pixel = [&](int x, int y) {
        return frame.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.pitch) + static_cast<std::size_t>(x)];
    };
    const auto label_corner = [](int slot, int& x, int& y) {
        for (int i = 0; i < page().object_count; ++i)
            if (page().object(i).action == 25 && page().object(i).parameter == slot) {
                x = page().object(i).x1 + 3;
                y = page().object(i).y2 - 3;
                return true;
            }
        return false;
    };
    struct PROBE {
        const char* what;
        int x, y;
        std::uint16_t colour;
    };
    std::vector<PROBE> probes = {{"grass by the pitch's corner", 453, 149, rgb_to_pixel(0, 64, 0)},
                                 {"grass by the far corner", 777, 541, rgb_to_pixel(0, 64, 0)},
                                 {"Cancel's fill", 110, 572, colour_dark_navy}};
    int x = 0, y = 0;
    ASSERT_TRUE(label_corner(0, x, y));
    probes.push_back({"row 0's label", x, y, rgb_to_pixel(0, 0, 128)});
    ASSERT_TRUE(label_corner(15, x, y));
    probes.push_back({"bench row 15's label", x, y, rgb_to_pixel(0, 0, 64)});
    for (const PROBE& p : probes) EXPECT_EQ(pixel(p.x, p.y), p.colour) << p.what << " at " << p.x << "," << p.y;
}

// In the penalty-takers mode the kicks' marks are dragged: kick 1's mark onto a line-up row makes that player its
// taker (onto a bench row without a place in the line-up, nothing); onto kick 2's mark the two swap.
TEST_F(TACTICS_ACTIONS, drags_of_the_penalty_marks)
{
    open_tactics_screen(&club(0), 0, nullptr, 0, -1, 1);
    draw();
    TACTICS_SCREEN& t = *record();
    ASSERT_EQ(t.penalty_takers_mode, 1);
    ASSERT_NE(t.working.penalty_order[0], 5);
    drag(24, 0, 22, 5);
    EXPECT_EQ(t.working.penalty_order[0], 5);
    drag(24, 0, 22, 15);  // nobody in the line-up there
    EXPECT_EQ(t.working.penalty_order[0], 5);
    const std::int32_t second = t.working.penalty_order[1];
    ASSERT_NE(second, 5);
    drag(24, 0, 24, 1);
    EXPECT_EQ(t.working.penalty_order[0], second);
    EXPECT_EQ(t.working.penalty_order[1], 5);
}

namespace {

// The option cell (action 26, or 27 for marking) of a formation place on the drawn page: its text and colour, or
// an empty text when the place has none.
struct OPTION_CELL {
    std::string text;
    std::uint16_t colour = 0;
    std::int32_t action = 0, parameter = 0;
};
OPTION_CELL option_cell_of(int place)
{
    const DISPLAY& page = screen_manager().local_display();
    for (int i = 0; i < page.object_count; ++i) {
        const GUIO& o = page.object(i);
        if ((o.action == 26 || o.action == 27) && o.parameter / 64 == place)
            return {o.text, static_cast<std::uint16_t>(o.text_colour), o.action, static_cast<std::int32_t>(o.parameter)};
    }
    return {};
}

}  // namespace

TEST_F(TACTICS_ACTIONS, the_instruction_views_show_each_places_option_and_a_click_moves_it_on_in_its_cycle)
{
    open_tactics_screen(&club(0), 0, nullptr, 0, -1, 0);
    draw();
    // The View menu's entries (their texts after the menu's indent).
    const auto menu_has = [](const char* text) {
        for (int i = 0; i < page().object_count; ++i) {
            const char* shown = page().object(i).text;
            while (*shown == ' ') ++shown;
            if (page().object(i).action == 13 && std::string(shown) == text) return true;
        }
        return false;
    };
    EXPECT_TRUE(menu_has("Passing"));
    EXPECT_TRUE(menu_has("Cross Ball"));
    EXPECT_TRUE(menu_has("Marking"));
    EXPECT_FALSE(menu_has("Marker"));  // in a match only
    const std::uint16_t grey = rgb_to_pixel(128, 128, 128), yellow = rgb_to_pixel(255, 255, 0);
    // The default instructions: each group's first option (grey); one click gives the second (yellow), as many
    // clicks as the group has options bring the first back.
    struct CASE {
        int view;
        std::vector<std::string> cycle;
    };
    const CASE cases[] = {
        {7, {"Team", "Mixed", "Short", "Direct", "Long"}}, {8, {"Team", "Normal", "Easy", "Hard"}},
        {9, {"Team", "No", "Yes"}}, {10, {"R/L/C", "Left", "Centre", "Right"}}, {11, {"Normal", "Back", "Forward"}},
        {12, {"Normal", "Back", "Forward"}}, {13, {"No", "Yes"}}, {17, {"No", "Yes"}}, {18, {"No", "Yes"}},
        {19, {"No", "Yes"}},
    };
    constexpr int place = 3;
    for (const CASE& c : cases) {
        EXPECT_EQ(click(13, c.view), event_result::rebuild);
        draw();
        int cells = 0;
        for (int i = 0; i < page().object_count; ++i) cells += page().object(i).action == 26;
        EXPECT_EQ(cells, 11) << "view " << c.view;  // the line-up's places
        OPTION_CELL cell = option_cell_of(place);
        EXPECT_EQ(cell.text, c.cycle[0]) << "view " << c.view;
        EXPECT_EQ(cell.colour, grey) << "view " << c.view;
        for (std::size_t k = 1; k <= c.cycle.size(); ++k) {
            EXPECT_EQ(click(26, cell.parameter), event_result::rebuild);
            draw();
            cell = option_cell_of(place);
            EXPECT_EQ(cell.text, c.cycle[k % c.cycle.size()]) << "view " << c.view << " click " << k;
            EXPECT_EQ(cell.colour, k % c.cycle.size() == 0 ? grey : yellow) << "view " << c.view << " click " << k;
        }
    }
    // One instruction bit per group: the passing word after two clicks holds "Short" (bit 2) and not "Team".
    EXPECT_EQ(click(13, 7), event_result::rebuild);
    draw();
    click(26, option_cell_of(place).parameter);
    draw();
    click(26, option_cell_of(place).parameter);
    const std::uint64_t word = record()->working.formation.get_player_instructions(place);
    EXPECT_EQ(word & 0x1Fu, 0x4u);
    EXPECT_EQ(record()->working.modified, 1);
    EXPECT_EQ(click(15), event_result::rebuild);  // Undo takes the last click back
    EXPECT_EQ(record()->working.formation.get_player_instructions(place) & 0x1Fu, 0x2u);

    // Marking: the default is zonal; the cycle is None, Zonal, Man, None.
    EXPECT_EQ(click(13, 20), event_result::rebuild);
    draw();
    OPTION_CELL cell = option_cell_of(place);
    EXPECT_EQ(cell.action, 27);
    EXPECT_EQ(cell.text, "Zonal");
    EXPECT_EQ(cell.colour, yellow);
    click(27, cell.parameter);
    EXPECT_EQ(record()->working.formation.get_marking_type(place) & 0x7, 0x4);
    draw();
    EXPECT_EQ(option_cell_of(place).text, "Man");
    click(27, option_cell_of(place).parameter);
    draw();
    EXPECT_EQ(option_cell_of(place).text, "None");
    EXPECT_EQ(option_cell_of(place).colour, grey);
    // A place beyond the eleven is refused with a report; nothing changes.
    const std::uint8_t before = record()->working.formation.get_marking_type(place);
    draw();
    for (int i = 0; i < page().object_count; ++i)
        if (page().object(i).action == 27) {
            page().object(i).parameter = 11 * 64 + 1;
            EXPECT_EQ(tactics_screen_event(static_cast<std::int16_t>(i)), event_result::rebuild);
            break;
        }
    EXPECT_EQ(record()->working.formation.get_marking_type(place), before);
    // The list's first row is the header naming the view; the first slot's label moves one row down.
    draw();
    bool header = false;
    int first_label_top = -1;
    for (int i = 0; i < page().object_count; ++i) {
        const GUIO& o = page().object(i);
        if (std::string(o.text) == " Marking" && o.y1 == 145) header = true;
        if (o.action == 25 && o.parameter == 0) first_label_top = o.y1;
    }
    EXPECT_TRUE(header);
    EXPECT_EQ(first_label_top, 145 + 19);
}

namespace {

// A match in play for the page: both sides' twenty with the first eleven on the pitch, each side's formation.
struct MATCH_ON : MATCH_IN_PLAY {
    MATCH_PLAYER_VIEW players[2][20];
    FORMATION formations[2];
    MATCH_PLAYER_VIEW get_player(int side, int slot) const override { return players[side][slot]; }
    std::uint8_t get_facing_opponent(int, int slot) const override { return slot <= 10 ? static_cast<std::uint8_t>(10 - slot) : 255; }
    const FORMATION* get_formation(int side) const override { return &formations[side]; }
    bool in_play() const override { return true; }
};

}  // namespace

TEST_F(TACTICS_ACTIONS, the_marker_view_of_a_match_names_who_marks_each_player)
{
    MATCH_ON match;
    for (int side = 0; side < 2; ++side)
        for (int slot = 0; slot < 20; ++slot) {
            MATCH_PLAYER_VIEW& p = match.players[side][slot];
            p.pitch_state = slot <= 10 ? static_cast<std::uint8_t>(slot) : 255;
            p.person = slot <= 10 ? &person(side * 10 + slot % 10) : nullptr;
            p.condition = 8750.0f;
        }
    // The opposition's place 2 marks man to man the player of the opposite place, 10 - 2 = 8.
    match.formations[1].set_marking_type(2, 0x4);
    match.formations[1].set_marking_type(2, 0x10);
    open_tactics_screen(&club(0), 0, &match, 0, -1, 0);
    ASSERT_NE(record(), nullptr);
    EXPECT_EQ(click(13, 21), event_result::rebuild);
    draw();
    char initials[60] = "";
    if (!get_staff_name(&person(12), initials, sizeof initials, 6)) initials[0] = 0;
    int linked = 0, unmarked = 0;
    for (int i = 0; i < page().object_count; ++i) {
        const GUIO& o = page().object(i);
        if (o.action == 2007 && std::string(o.text) == initials && o.parameter == person(12).id) ++linked;
        if (std::string(o.text) == "--") ++unmarked;
    }
    EXPECT_EQ(linked, 1);
    EXPECT_EQ(unmarked, 10);  // the rest of the eleven; the empty bench rows show nothing
}
