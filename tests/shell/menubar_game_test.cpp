// Scripted runs of the menu bar on a game of the default world with England played: the automatic save,
// "Save Game", leaving with or without the offer to save, holidays, a full disk and the window's close.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/display/bitmap_font.h"
#include "base/display/graphics.h"
#include "base/input_state.h"
#include "code/manager/human_manager.h"
#include "code/services/menubar_queries.h"
#include "code/services/screen_shell.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "code/shell/file_selector.h"
#include "code/shell/game_config.h"
#include "code/shell/day_road.h"
#include "code/shell/game_members.h"
#include "code/shell/general_data.h"
#include "code/shell/human_turn.h"
#include "code/shell/menubar.h"
#include "code/shell/screens/manager_screens.h"
#include "code/shell/message_screens.h"
#include "code/shell/saved_game.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/headless/headless.h"
#include "tests/shell/furniture_fixture.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using furniture_test::draw_game_page;
using furniture_test::game_page_event;
namespace fs = std::filesystem;

// Plays the menu bar on a full game without a person at the keyboard. The fixture starts a new
// game on the headless platform, gives a staff record a club and seats it on a drawn page; each
// test then looks up a button by its action and hands its index to process_menubar_event, where -1
// stands for an idle pass. In these tests 0 means the page stays, -4 that another screen was
// opened and -5 that the turn is over. Dialogs are answered by run(), which scripts characters and
// enters the screens' loop; probes and pass hooks get out of that loop by throwing.
struct LEFT {
    int code;
};
// Kept apart from LEFT so that run() can report a loop that never ends as a failure and not take
// it for an exit with a code.
struct LOOP_RAN_AWAY {};
// Ending the game must not return to its caller, and throwing keeps that promise while the test
// process lives on: the exception unwinds through monitor() to the catch that reads the code.
[[noreturn]] void leave_for_test(int code) { throw LEFT{code}; }
// A restart carries 100, so it cannot be mistaken for the 0 that the exit test expects from a
// normal end.
[[noreturn]] void restart_for_test() { throw LEFT{100}; }
// Enough for "Continue" to go on with -5; the 10 of little() makes the same button open the
// disk-full screen.
std::int32_t plenty() { return 500; }
std::int32_t little() { return 10; }

// Counts the passes of one run(), which sets it back to 0 before it enters the loop.
int passes = 0;
// Titles in the order the selectors appeared. A selector stays up for many passes, so a title
// equal to the last one is not added again; run() empties the list first, so it tells of the
// latest run only.
std::vector<std::string> selectors_seen;
// Pass hook of run(): it notes which file selectors come up while the loop is in control, since by
// the time the loop ends they may be closed again, and it stops a loop that does not end.
void watch_pass()
{
    SCREEN* s = screen_manager().player().current;
    if (s != nullptr && s->draw == draw_file_selector) {
        // The selector keeps its title in variable 0; other screens use that variable for other
        // things, hence the test on the draw function first.
        const char* title = screen_manager().get_var_text(0);
        if (title != nullptr && (selectors_seen.empty() || selectors_seen.back() != title)) selectors_seen.push_back(title);
    }
    // The 20001st pass throws, far beyond what a handful of scripted keys needs.
    if (++passes > 20000) throw LOOP_RAN_AWAY{};
}

// Each test starts from a game that was saved today and not changed since, with a chosen automatic
// save file. Nothing is due in that state, so a test changes only the field whose effect it wants
// to see.
class MENUBAR_GAME : public shell_test::ENGLAND_GAME {
protected:
    void SetUp() override
    {
        ::setenv("ZEV_PREFS", prefs.path().string().c_str(), 1);
        platform::force_backend(platform::BACKEND::headless);
        platform::reset_headless();
        reset_input_state();
        set_font_folder(TACTIVO_GAME_DATA);
        // A failed assertion here leaves SetUp at once; the test body is then skipped, but
        // TearDown still runs.
        ASSERT_EQ(set_graphics_mode(800, 600, graphics_flag_back_buffer, -1, 0, "Tactivo"), 1);
        start_new_game();
        config.set_option(option::windowed);
        config.set_option(option::sound_off);
        // With auto_save_days at 7, an automatic save falls due once last_save_date lies seven
        // days back.
        config.set_option(option::auto_save_every_interval);
        config.auto_save_days = 7;
        config.font_index = font_choice();
        config.language = database_tables().database_language;
        std::strcpy(config.save_folder, saves.path().string().c_str());
        // Given without an extension; the saves turn up as career.sav, which is the name the tests
        // look for.
        std::strcpy(config.auto_save_name, "career");
        set_game_config(&config);
        // Free space comes from fixed numbers and not from the machine the test runs on, and
        // ending or restarting the game throws instead of ending the test process.
        MENUBAR_PROBES p;
        p.free_disk_mb = plenty;
        p.free_memory_mb = plenty;
        p.end_game = leave_for_test;
        p.restart_game = restart_for_test;
        set_menubar_probes(p);
        reset_menubar_state();
        reset_human_slot_records();
        setup_state().game_running = 1;
        // A human manager at an English club.
        DATABASE_TABLES& t = database_tables();
        // The last staff record is turned into the manager, so no record has to be added to the
        // table.
        manager = t.staff.get(t.staff.count - 1);
        ASSERT_NE(manager, nullptr);
        // Takes the first English club whose manager link is set. Only the staff record is pointed
        // at the club; the club's own link stays as it was. Without a match club_id would remain
        // -1.
        for (const CLUB& club : t.clubs.counted())
            if (club.nation == ENGLAND && club.manager != no_link) {
                club_id = club.id;
                break;
            }
        manager->kind = 1;
        manager->club = club_id;
        GAME_SESSION& session = game_session();
        session.game_in_progress = 1;
        session.game_saved_flag = 1;
        session.changed_since_save = 0;
        session.auto_save_file_chosen = 1;
        // Saved today means zero days have passed, so an idle pass writes nothing until a test
        // moves this date back.
        session.last_save_date = game_state().today;
        seat();
    }
    // The screens go first, while the graphics and the configuration they draw with still exist.
    // The configuration pointer is then cleared because it points at a member of this fixture,
    // which is destroyed after TearDown.
    void TearDown() override
    {
        screen_manager().reset();
        // Empty probes take out the throwing ones, so a later test cannot be thrown out of its
        // code by this one's exits.
        set_menubar_probes({});
        reset_menubar_state();
        set_game_config(nullptr);
        close_graphics();
        set_font_folder("");
        platform::clear_scripted_events();
        reset_input_state();
        ::unsetenv("ZEV_PREFS");
    }
    // Starts again with one manager on one plain page. Tests also call it midway to get rid of a
    // selector or message; the page is drawn anew, so object indices should be looked up again
    // afterwards.
    void seat()
    {
        SCREEN_MANAGER& sm = screen_manager();
        sm.reset();
        sm.add_manager(0, manager);
        sm.set_current_slot(0);
        sm.open_screen(draw_game_page, game_page_event, 0);
        draw();
    }
    // Draws one frame without entering the loop. The screen's own draw fills the display with
    // objects, which is why object_with_action finds nothing useful before it has run.
    static void draw()
    {
        SCREEN_MANAGER& sm = screen_manager();
        sm.set_current_slot(0);
        sm.local_display().clear(1);
        if (sm.player().current != nullptr) sm.player().current->draw();
        sm.local_display().draw();
    }
    // Gives the first object with the action, or -1. As process_menubar_event reads -1 as an idle
    // pass, a missing button would quietly become no click at all; the tests therefore check for
    // -1 before they click.
    static std::int16_t object_with_action(std::int32_t action)
    {
        const DISPLAY& d = screen_manager().local_display();
        for (int i = 0; i < d.object_count; ++i)
            if (d.object(i).action == action) return static_cast<std::int16_t>(i);
        return -1;
    }
    static SCREEN* current() { return screen_manager().player().current; }
    static std::string var_text(int n)
    {
        const char* t = screen_manager().get_var_text(n);
        // A null text becomes an empty string, as building a std::string from a null pointer is
        // undefined.
        return t != nullptr ? t : "";
    }
    // Runs the screens on scripted characters, F12 last; the code the process was left with, or -1.
    static int run(const std::string& characters)
    {
        std::vector<platform::SCRIPTED_EVENT> script;
        // Events are stamped from the present clock on, 100 ticks apart: "Y\r" started at tick
        // 1000 gives Y at 1100, Enter at 1200 and F12 at 1300. Tests that have already moved the
        // clock thus still get their keys in order.
        std::uint64_t tick = platform::clock_ticks();
        for (char c : characters) {
            platform::EVENT e;
            e.kind = platform::EVENT_KIND::character;
            // The cast goes through an unsigned byte so that a character above 127 would not turn
            // negative.
            e.character = static_cast<std::uint8_t>(c);
            script.push_back({tick += 100, e});
        }
        platform::EVENT end;
        end.kind = platform::EVENT_KIND::key_down;
        end.key = 0x7B;
        script.push_back({tick += 100, end});
        platform::script_events(script);
        passes = 0;
        selectors_seen.clear();
        screen_manager().set_pass_hook(watch_pass);
        // Stays -1 when monitor() returns by itself, that is when the game was not ended; an exit
        // or restart puts its own code here.
        int left = -1;
        try {
            screen_manager().monitor();
        } catch (const LEFT& l) {
            left = l.code;
        } catch (const LOOP_RAN_AWAY&) {
            ADD_FAILURE() << "the screens never ended";
        }
        // Placed after the catches, so the hook and any unread events are removed whether the loop
        // returned or was left by a throw.
        screen_manager().set_pass_hook(nullptr);
        platform::clear_scripted_events();
        return left;
    }
    std::string save_file(const char* name) const { return (saves.path() / name).string(); }

    test_support::TEMP_FOLDER prefs;
    GAME_CONFIG config{GAME_CONFIG::DEFAULTS_ONLY{}};
    STAFF* manager = nullptr;
    std::int32_t club_id = -1;
};

// Walks the interval from both sides: six days write nothing, seven days write the file and stamp
// today. The date alone then holds back the next save, for a failed save as well as for a good
// one.
TEST_F(MENUBAR_GAME, the_automatic_save_comes_every_seven_days_and_a_failed_one_waits_seven_more)
{
    EXPECT_TRUE(platform::save_frame_png((test_support::artefact_folder() / "menubar_game.png").string()));
    GAME_SESSION& session = game_session();
    const DATE today = game_state().today;
    session.last_save_date = today.subtract_days(6);
    EXPECT_EQ(process_menubar_event(-1), 0);
    EXPECT_FALSE(fs::exists(save_file("career.sav"))) << "six days: not yet";

    session.last_save_date = today.subtract_days(7);
    EXPECT_EQ(process_menubar_event(-1), 0);
    EXPECT_TRUE(fs::exists(save_file("career.sav")));
    EXPECT_EQ(session.last_save_date, today);
    // With the file gone, a second save would show as a new file.
    fs::remove(save_file("career.sav"));
    EXPECT_EQ(process_menubar_event(-1), 0);
    EXPECT_FALSE(fs::exists(save_file("career.sav"))) << "saved once";

    // A save that cannot be written: reported, and the next try waits for another seven days.
    session.last_save_date = today.subtract_days(7);
    // The folder "gone" is never created, so the save has nowhere to be written.
    std::strcpy(config.save_folder, save_file("gone/away").c_str());
    EXPECT_EQ(process_menubar_event(-1), -4);
    ASSERT_EQ(current()->draw, draw_message_screen);
    EXPECT_EQ(var_text(1), "Unable To Save");
    // Stamped although nothing was written. Without this the save would still be due, and the
    // message would come back on the next idle pass.
    EXPECT_EQ(session.last_save_date, today);
    seat();
    EXPECT_EQ(process_menubar_event(-1), 0);
    EXPECT_EQ(current()->draw, draw_game_page);
}

// The last save date is still today here, so no interval has run out; the cleared saved flag alone
// brings up the selector. Escape then swaps the interval option for the never option.
TEST_F(MENUBAR_GAME, the_first_automatic_save_of_an_unsaved_game_asks_for_a_name_and_cancelling_means_never)
{
    game_session().game_saved_flag = 0;
    EXPECT_EQ(process_menubar_event(-1), -4);
    ASSERT_EQ(current()->draw, draw_file_selector);
    EXPECT_EQ(var_text(0), "Auto Save Game");
    EXPECT_EQ(run("\x1b"), -1);
    EXPECT_TRUE(config.has_option(option::auto_save_never));
    EXPECT_FALSE(config.has_option(option::auto_save_every_interval));
}

TEST_F(MENUBAR_GAME, the_first_automatic_save_of_a_loaded_game_asks_before_it_replaces_the_loaded_file)
{
    // As after a load: the game counts as saved, to the file it came from, but nobody chose that file for the
    // automatic saves.
    GAME_SESSION& session = game_session();
    // Forces the question even though a save file with the configured name exists.
    session.auto_save_file_chosen = 0;
    session.last_save_date = game_state().today.subtract_days(7);
    const std::string loaded = save_file("career.sav");
    ASSERT_EQ(save_game_data(loaded.c_str(), 22), 1);
    // Set again after the save, so that the automatic save is due whatever the save did to the
    // date.
    session.last_save_date = game_state().today.subtract_days(7);
    // The file's write time is the witness: as long as it stays the same, the loaded file has not
    // been replaced.
    const auto written = fs::last_write_time(loaded);
    seat();
    EXPECT_EQ(process_menubar_event(-1), -4);
    ASSERT_EQ(current()->draw, draw_file_selector);
    EXPECT_EQ(var_text(0), "Auto Save Game");
    EXPECT_EQ(fs::last_write_time(loaded), written) << "nothing written before the person answers";
    // Ok on the offered name asks "Replace this file ?"; No keeps the old file and the selector.
    EXPECT_EQ(run("\rN\x1b"), -1);
    EXPECT_EQ(fs::last_write_time(loaded), written);
    EXPECT_TRUE(config.has_option(option::auto_save_never)) << "leaving the selector turns the automatic saves off";

    // Asked and answered Yes: the file is replaced, and the next automatic saves go there unasked.
    config.set_option(option::auto_save_every_interval);
    // The cancelled selector switched to never, so the interval option is set again and the date
    // moved back to make a save due once more.
    session.last_save_date = game_state().today.subtract_days(7);
    seat();
    EXPECT_EQ(process_menubar_event(-1), -4);
    // Enter takes the offered name and Y agrees to replace the file; this answer is what sets
    // auto_save_file_chosen to 1.
    EXPECT_EQ(run("\rY"), -1);
    EXPECT_EQ(session.last_save_date, game_state().today);
    EXPECT_EQ(session.auto_save_file_chosen, 1);
    // Removed so that its return proves the next automatic save wrote it, this time with 0 and no
    // selector.
    fs::remove(loaded);
    session.last_save_date = game_state().today.subtract_days(7);
    seat();
    EXPECT_EQ(process_menubar_event(-1), 0);
    EXPECT_TRUE(fs::exists(loaded));
}

TEST_F(MENUBAR_GAME, save_game_writes_a_save_that_loads)
{
    const std::int16_t save = object_with_action(menu_action::save_game);
    ASSERT_NE(save, -1);
    EXPECT_EQ(process_menubar_event(save), -4);
    ASSERT_EQ(current()->draw, draw_file_selector);
    EXPECT_EQ(run("\r"), -1);
    const std::string path = save_file("career.sav");
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(valid_saved_game_version(path.c_str()), 1);
    // The seated manager is a record of the staff table, so the screens are dropped before a load
    // fills the game's data again.
    screen_manager().reset();
    EXPECT_EQ(load_game_data(path.c_str()), 1);
}

// Three exits in turn: nothing to save ends with 0 at once, a cancelled offer keeps the game
// running, and an accepted offer saves and then ends with 0.
TEST_F(MENUBAR_GAME, exit_leaves_at_once_after_a_save_and_offers_a_save_after_a_played_day)
{
    const std::int16_t exit = object_with_action(menu_action::exit_game);
    ASSERT_NE(exit, -1);
    EXPECT_EQ(process_menubar_event(exit), -4);
    EXPECT_EQ(var_text(2), "Exit the game ?");
    EXPECT_EQ(run("Y"), 0) << "saved today with nothing played: the game ends";
    EXPECT_TRUE(selectors_seen.empty());

    // One day since the save is enough for the offer, even with changed_since_save still 0.
    game_session().last_save_date = game_state().today.subtract_days(1);
    seat();
    EXPECT_EQ(process_menubar_event(object_with_action(menu_action::exit_game)), -4);
    EXPECT_EQ(run("Y\x1b"), -1) << "leaving the selector without a file keeps the game running";
    ASSERT_EQ(selectors_seen.size(), 1u);
    EXPECT_EQ(selectors_seen[0], "Save Game Before Exit");

    seat();
    EXPECT_EQ(process_menubar_event(object_with_action(menu_action::exit_game)), -4);
    EXPECT_EQ(run("Y\r"), 0) << "saved, then the game ends";
    EXPECT_TRUE(fs::exists(save_file("career.sav")));
}

// The date cannot reveal this change, since the save and the played afternoon fall on the same
// day; changed_since_save has to do it. Cancelling the offered save also cancels the restart, so
// run() gives -1 and not 100.
TEST_F(MENUBAR_GAME, restart_after_a_part_of_the_day_played_since_the_save_offers_a_save_first)
{
    // Saved this morning; the afternoon is played (the same day), then the person asks for a restart.
    ASSERT_EQ(game_session().changed_since_save, 0);
    const DATE saved = game_state().today;
    game_state().time_of_day = 0;
    run_day_pass(false, false);
    ASSERT_EQ(game_state().today, saved);
    EXPECT_EQ(game_session().changed_since_save, 1) << "the game moved on since its save";
    seat();
    EXPECT_EQ(process_menubar_event(object_with_action(menu_action::restart_game)), -4);
    EXPECT_EQ(var_text(2), "Restart the game ?");
    EXPECT_EQ(run("Y\x1b"), -1) << "the restart waits for the offered save";
    ASSERT_EQ(selectors_seen.size(), 1u);
    EXPECT_EQ(selectors_seen[0], "Save Game Before Restart");
}

// Going on holiday by the bar's dialog hands his club's transfer planning to the computer: the club's plan is
// drawn up afresh at once (its assessment starts its day count again).
TEST_F(MENUBAR_GAME, going_on_holiday_has_his_clubs_plan_drawn_up_afresh)
{
    const TRANSFER_DAY_CALLS& market = service<TRANSFER_DAY_CALLS>();
    // Any count other than 0 would do: it must be seen to fall back to 0 once the holiday begins.
    market.set_shortlist_days(club_id, 150);
    ASSERT_EQ(market.shortlist_days(club_id), 150);
    const std::int16_t go = object_with_action(menu_action::go_on_holiday);
    ASSERT_NE(go, -1);
    EXPECT_EQ(process_menubar_event(go), -4);
    EXPECT_EQ(run("Y"), -1);
    EXPECT_EQ(running_human_manager()->is_on_holiday(manager), 1);
    EXPECT_EQ(market.shortlist_days(club_id), 0);
}

// The wait is measured from the latest stamp, not from the first. The click comes at 1500 ticks;
// at 3000 only 1500 have passed since it, so nothing happens, and 600 more make 2100, past the
// limit, which gives -5.
TEST_F(MENUBAR_GAME, a_manager_on_holiday_is_continued_two_thousand_ticks_after_the_last_draw_or_click)
{
    HUMAN_MANAGER* humans = running_human_manager();
    ASSERT_NE(humans, nullptr);
    humans->set_on_holiday(1, manager);
    draw();  // the draw stamps his holiday
    platform::advance_virtual_clock(1500);
    EXPECT_EQ(process_menubar_event(-1), 0);
    // A click renews the stamp.
    const std::int16_t clicked = object_with_action(menu_action::back);
    ASSERT_NE(clicked, -1);
    EXPECT_EQ(process_menubar_event(clicked), 0);
    platform::advance_virtual_clock(1500);
    EXPECT_EQ(process_menubar_event(-1), 0);
    platform::advance_virtual_clock(600);
    EXPECT_EQ(process_menubar_event(-1), -5);
}

// A hosted game counts each turn down from the start of the screens' loop: the loop and the menu bar read one
// clock, so the button shows 5 (not the distance between two clocks) and the turn ends itself after 5 seconds.
std::string countdown_shown;
// Pass hook that copies the button's text during the loop and then leaves it by throwing. A
// missing record or button gives an empty text, which fails the later comparison with "5".
void note_countdown_and_leave()
{
    const HUMAN_SLOT_RECORD* record = get_human_slot_record(screen_manager().player().manager);
    const std::int16_t button = record != nullptr ? record->continue_button_object : std::int16_t{-1};
    countdown_shown = button >= 0 ? screen_manager().local_display().object(button).text : "";
    throw LEFT{-3};
}

TEST_F(MENUBAR_GAME, a_hosted_turn_counts_down_five_seconds_from_the_start_of_the_loop)
{
    // Seven seconds is longer than a whole turn, so a countdown measured from clock zero would
    // already have run out.
    platform::advance_virtual_clock(7 * platform::ticks_per_second);  // the program has run a while
    screen_manager().hosting = 1;
    countdown_shown.clear();
    screen_manager().set_pass_hook(note_countdown_and_leave);
    // Starts at 0 so that -3 can only have come from the hook.
    int left = 0;
    try {
        screen_manager().monitor();
    } catch (const LEFT& l) {
        left = l.code;
    }
    // Taken out at once, because this hook throws on each pass it sees.
    screen_manager().set_pass_hook(nullptr);
    ASSERT_EQ(left, -3);
    EXPECT_EQ(countdown_shown, "5");
    const HUMAN_SLOT_RECORD* record = get_human_slot_record(manager);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->countdown_running, 1);
    // Four seconds leave the count running; the two added below make six, past the limit of five.
    platform::advance_virtual_clock(4 * platform::ticks_per_second);
    EXPECT_EQ(process_menubar_event(-1), 0) << "4 seconds in, the count goes on";
    platform::advance_virtual_clock(2 * platform::ticks_per_second);
    EXPECT_EQ(process_menubar_event(-1), -5) << "past 5 seconds the turn ends by itself";
    EXPECT_EQ(record->countdown_running, 0);
    screen_manager().hosting = 0;
}

// The failed continue also calls the manager back from his holiday, so he is there to see the
// disk-full screen. With enough space the same button gives -5.
TEST_F(MENUBAR_GAME, continue_with_a_full_disk_shows_disk_full_and_ends_the_holiday)
{
    MENUBAR_PROBES p;
    p.free_disk_mb = little;
    p.free_memory_mb = plenty;
    p.end_game = leave_for_test;
    set_menubar_probes(p);
    running_human_manager()->set_on_holiday(1, manager);
    draw();
    const std::int16_t go_on = object_with_action(menu_action::continue_game);
    ASSERT_NE(go_on, -1);
    EXPECT_EQ(process_menubar_event(go_on), -4);
    ASSERT_EQ(current()->draw, draw_disk_full);
    EXPECT_EQ(screen_manager().get_var(0), 3);  // the reason: continuing the game
    EXPECT_EQ(running_human_manager()->is_on_holiday(manager), 0);

    set_menubar_probes({});
    MENUBAR_PROBES fine;
    fine.free_disk_mb = plenty;
    fine.free_memory_mb = plenty;
    set_menubar_probes(fine);
    seat();
    EXPECT_EQ(process_menubar_event(object_with_action(menu_action::continue_game)), -5);
}

// The first close only records the wish to leave and returns false; the next idle pass turns it
// into the save selector. A second close returns true even though that selector is still
// unanswered.
TEST_F(MENUBAR_GAME, closing_the_window_with_unsaved_changes_offers_a_save_and_a_second_close_ends)
{
    game_session().changed_since_save = 1;
    EXPECT_FALSE(window_close_ends_game()) << "the first close asks to leave";
    EXPECT_EQ(process_menubar_event(-1), -4);
    ASSERT_EQ(current()->draw, draw_file_selector);
    EXPECT_EQ(var_text(0), "Save Game Before Exit");
    EXPECT_TRUE(window_close_ends_game()) << "the second close ends the process";
}

}  // namespace

// The date line blinks while the game is updating; its redraw must not eat a character the page has not read.
class UPDATING_QUERIES : public MENUBAR_QUERIES {
public:
    int updating_percentage() const override { return 50; }
};

// Makes a blink fall due during one idle pass while a character is waiting, then checks both that
// the line was redrawn and that the character is still in the input state.
TEST_F(MENUBAR_GAME, a_character_typed_before_the_date_line_blinks_is_still_there_for_the_page)
{
    // Declared before the scoped service that points to it, so it is destroyed after the service
    // has been taken out.
    const UPDATING_QUERIES updating;
    SCOPED_SERVICE<MENUBAR_QUERIES> installed(&updating);
    HUMAN_SLOT_RECORD* record = get_human_slot_record(manager);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->menu_mode, 2);
    ASSERT_GE(record->date_line_object, 0);
    // Copied into a string, since the blink rewrites the object's text.
    const std::string before = screen_manager().local_display().object(record->date_line_object).text;
    record->blink_phase = 0;
    // Due at the present tick, so the very next pass blinks without the clock being moved.
    record->next_blink_time = static_cast<std::int32_t>(platform::clock_ticks());
    input_state.last_character = 'e';
    EXPECT_EQ(process_menubar_event(-1), 0);
    // The blink redrew the line...
    EXPECT_NE(screen_manager().local_display().object(record->date_line_object).text, before);
    // ...and the typed character waits for the page.
    EXPECT_EQ(input_state.last_character, 'e');
}
