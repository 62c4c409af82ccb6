// The file selector as tables of scripted input: the extension added or kept, the keys, deleting a missing
// file, creating a folder or keeping the old one, "Info" on an old saved game, and choices that would leave
// the folder or overrun the path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/display/colours.h"
#include "base/zip_file.h"
#include "platform/clock.h"
#include "platform/video.h"
#include "code/shell/file_selector.h"
#include "code/shell/general_data.h"
#include "code/shell/message_screens.h"
#include "tests/shell/furniture_fixture.h"
#include "tests/support/archive_io.h"

namespace {

using namespace furniture_test;
namespace fs = std::filesystem;

// Drives the file selector pop-up on a headless screen and checks what it leaves in the screen
// manager: popup_result, popup_return_state and popup_path. Every test goes through open(), which
// puts the selector over an empty base screen, and then either calls file_selector_event directly
// or plays characters through run(). The selector works on the fixture's own folder buffer, so a
// test types a folder by writing there and reads the outcome from the same place. F12 reaching the
// base screen is the normal end of a scripted run; a throwing pass hook ends one that gets stuck.
std::int32_t base_event(std::int16_t object)
{
    if (input_state.last_key_code == 0x7B) {
        // The key is used up here; left in place, the next call would answer -5 again without a
        // new F12.
        input_state.last_key_code = 0;
        return -5;
    }
    (void)object;
    return 0;
}
void base_draw() {}

int passes = 0;
struct LOOP_RAN_AWAY {};
// Called by the screen manager's loop through the pass hook. The exception is the way out of
// monitor() when a script leaves a pop-up open: pass 20001 throws. The counter is global, so run()
// has to set it back to 0 first.
void count_pass()
{
    if (++passes > 20000) throw LOOP_RAN_AWAY{};
}

class FILE_SELECTOR : public SHELL_SCREENS {
protected:
    void SetUp() override
    {
        // The base set-up comes first: it resets the screen manager and opens the 800 by 600
        // headless screen that open() draws on.
        SHELL_SCREENS::SetUp();
        // The odd capitals matter: tests type "career" and expect this file to be found, so the
        // match must ignore case. The temporary stream closes at the end of the statement, so the
        // file is on disk before a selector lists it.
        std::ofstream(saves.file("Career.SAV")) << "x";
        std::ofstream(saves.file("notes.txt")) << "x";
        folder_text = saves.path().string();
    }
    // Starts afresh on each call, so a loop over cases can call it repeatedly. An info of 1 is
    // what the tests of the "Info" action pass; the 99 below is the return state they expect back
    // in popup_return_state.
    void open(std::int32_t mode, const char* default_name = nullptr, int info = 0)
    {
        SCREEN_MANAGER& sm = screen_manager();
        sm.reset();
        sm.add_manager(0, nullptr);
        sm.set_current_slot(0);
        // The selector needs a screen beneath it: when it closes, this one becomes current and can
        // take the closing F12.
        sm.open_screen(base_draw, base_event, 0);
        std::memset(folder, 0, sizeof folder);
        std::strcpy(folder, folder_text.c_str());
        ASSERT_EQ(create_file_selector_screen("Save Game", "Enter File Name", mode, folder, ".sav", default_name, nullptr,
                                              1, 2, 99, 0, 0, 0, info), 1);
        // Old answers are wiped after the selector is created, so whatever a test reads later was
        // written by this opening.
        sm.popup_result = sm.popup_return_state = 0;
        sm.popup_path.clear();
        // Drawing builds the page's objects; before it, object_with_action would find no button to
        // press.
        draw_current();
    }
    // The selector keeps the typed name in text variable 7 of its screen, so this is valid only
    // while the selector is the current screen.
    static char* name_buffer() { return const_cast<char*>(screen_manager().get_var_text(7)); }
    static void type_name(const char* name) { std::strcpy(name_buffer(), name); }
    // Runs the screens on scripted characters (F12 ends the loop once the pop-ups are gone).
    static void run(const std::string& characters)
    {
        std::vector<platform::SCRIPTED_EVENT> script;
        // Events are stamped from the present clock, 100 ticks apart, so they arrive one after
        // another in the order of the string.
        std::uint64_t tick = platform::clock_ticks();
        for (char c : characters) {
            platform::EVENT e;
            e.kind = platform::EVENT_KIND::character;
            // The cast keeps characters above 127 from turning negative where char is signed.
            e.character = static_cast<std::uint8_t>(c);
            script.push_back({tick += 100, e});
        }
        platform::EVENT end;
        end.kind = platform::EVENT_KIND::key_down;
        end.key = 0x7B;
        // F12 goes last, so the pop-ups have had every scripted character before the base screen
        // is asked to end the loop.
        script.push_back({tick += 100, end});
        platform::script_events(script);
        passes = 0;
        screen_manager().set_pass_hook(count_pass);
        try {
            screen_manager().monitor();
        } catch (const LOOP_RAN_AWAY&) {
            ADD_FAILURE() << "the screens never ended";
        }
        // Reached after a runaway loop too, because the exception is caught above; the hook must
        // not stay behind for the next test.
        screen_manager().set_pass_hook(nullptr);
    }
    static std::string heading() { return screen_manager().get_var_text(1) ? screen_manager().get_var_text(1) : ""; }
    // Screens are told apart by their draw function, as they carry no other mark that these tests
    // use.
    static bool message_on_top() { return current() != nullptr && current()->draw == draw_message_screen; }

    test_support::TEMP_FOLDER saves;
    std::string folder_text;
    // Handed to the selector by pointer and changed in place, so it has to live as long as the
    // screen does; a local array in open() would not.
    char folder[selector_path_size] = {};
};

TEST_F(FILE_SELECTOR, the_pop_ups_hide_the_page_below_them)
{
    // A page left on the screen in white; beside the selector's rows and on the message's empty lines the
    // pop-up's own background shows, not the page.
    const auto whiten = [] {
        platform::FRAME_BUFFER& frame = platform::back_buffer();
        // The pitch is counted in pixels, not bytes, so pitch times 600 rows covers the whole
        // frame, any padding included.
        std::fill(frame.pixels, frame.pixels + static_cast<std::size_t>(frame.pitch) * 600, std::uint16_t{0xFFFF});
    };
    const auto pixel = [](int x, int y) {
        const platform::FRAME_BUFFER& frame = platform::back_buffer();
        return frame.pixels[static_cast<std::size_t>(y) * frame.pitch + x];
    };
    open(file_selector_mode::save);
    whiten();
    draw_current();
    EXPECT_NE(pixel(120, 400), 0xFFFF) << "the file selector";
    create_message_screen("Save Game", "Unable To Save", "Short.", 0, 1, 2, 0);
    // The page is whitened again because the drawing before it has already covered the white;
    // otherwise the second check could pass on leftovers.
    whiten();
    draw_current();
    EXPECT_NE(pixel(400, 500), 0xFFFF) << "the message";
}

TEST_F(FILE_SELECTOR, ok_builds_the_path_with_the_extension_added_or_kept)
{
    struct CASE {
        const char* name;
        const char* file;  // the path's file name; empty: refused with a message
    };
    // An extension that matches in other capitals is kept as typed, while a foreign one counts as
    // part of the name: "old.txt" becomes "old.txt.sav".
    const CASE cases[] = {{"Season", "Season.sav"}, {"Season.SAV", "Season.SAV"}, {"old.txt", "old.txt.sav"}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        open(file_selector_mode::save);
        type_name(c.name);
        // The event takes an object's index on the page, not its action number, hence the look-up.
        // Action 4 is Ok, and -9 is the answer when the selector closes with a result.
        EXPECT_EQ(file_selector_event(object_with_action(4)), -9);
        EXPECT_EQ(screen_manager().popup_result, 1);
        EXPECT_EQ(screen_manager().popup_return_state, 99);
        EXPECT_EQ(screen_manager().popup_path, saves.file(c.file));
    }
}

TEST_F(FILE_SELECTOR, keys_answer_and_questions_come_back_to_the_selector)
{
    struct CASE {
        std::int32_t mode;
        const char* name;
        std::string keys;
        std::int32_t result;     // popup_result at the end
        const char* file;        // the path's file name when chosen
    };
    // The name field has the caret from the start and takes the letters typed; Enter and Escape reach the
    // selector, and the questions over it take "Y" and "N".
    const CASE cases[] = {
        {file_selector_mode::save, "Fresh", "\r", 1, "Fresh.sav"},
        {file_selector_mode::save, "Fresh", "\x1b", 0, ""},
        {file_selector_mode::save, "career", "\rY", 1, "career.sav"},       // replace? yes
        {file_selector_mode::save, "career", "\rN\x1b", 0, ""},           // replace? no, then Escape
        {file_selector_mode::remove, "Missing", "\rn\x1b", 0, ""},        // reported, then Escape
        {file_selector_mode::remove, "Career", "\rY", 1, "Career.sav"},    // delete? yes
        {file_selector_mode::open, "Missing", "\r\r\x1b", 0, ""},         // reported, Ok, Escape
        {file_selector_mode::open, "career", "\r", 1, "career.sav"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.name << " " << c.keys.size() << " keys");
        open(c.mode);
        type_name(c.name);
        run(c.keys);
        EXPECT_EQ(screen_manager().popup_result, c.result);
        if (c.result != 0) {
            // The path keeps the spelling typed, not that on disk: "career" gives "career.sav"
            // although the file found is "Career.SAV".
            EXPECT_EQ(screen_manager().popup_path, saves.file(c.file));
        }
        // The return state is set on cancelling as well, so the caller always gets its 99 back.
        EXPECT_EQ(screen_manager().popup_return_state, 99);
    }
}

TEST_F(FILE_SELECTOR, y_and_enter_act_as_ok_and_n_and_escape_as_cancel)
{
    struct CASE {
        std::uint8_t key;
        std::int32_t result;
    };
    for (const CASE& c : {CASE{'Y', 1}, CASE{'y', 1}, CASE{10, 1}, CASE{13, 1}, CASE{'N', 0}, CASE{'n', 0}, CASE{27, 0}}) {
        SCOPED_TRACE(int(c.key));
        open(file_selector_mode::save);
        type_name("Fresh");
        // Neither answer is -1, so the selector must really write the 0 or the 1.
        screen_manager().popup_result = -1;
        input_state.last_character = c.key;
        // Object -1 stands for no object hit, which leaves the character as the only input.
        EXPECT_EQ(file_selector_event(-1), -9);
        EXPECT_EQ(screen_manager().popup_result, c.result);
        // The character is used up, so the screen below does not take the same key as its own.
        EXPECT_EQ(input_state.last_character, 0);
    }
    // With Cancel disabled the selector ends only with a file.
    SCREEN_MANAGER& sm = screen_manager();
    open(file_selector_mode::save);
    // Variable 17 set to 1 takes Cancel away. The page has to be drawn again before the button is
    // gone from its objects.
    sm.set_var(17, 1);
    draw_current();
    EXPECT_EQ(object_with_action(3), -1);
    input_state.last_character = 27;
    // Escape is ignored now: 0 means nothing happened, and the selector stays on top.
    EXPECT_EQ(file_selector_event(-1), 0);
    EXPECT_EQ(current()->draw, draw_file_selector);
}

TEST_F(FILE_SELECTOR, a_missing_folder_in_save_mode_is_created_or_the_old_one_kept)
{
    for (const bool create : {false, true}) {
        SCOPED_TRACE(create ? "create" : "keep");
        open(file_selector_mode::save);
        const std::string wanted = saves.file(create ? "made" : "declined");
        // Stands for typing a folder into the field; action 1 below makes the selector check it.
        std::strcpy(folder, wanted.c_str());
        EXPECT_EQ(file_selector_event(object_with_action(1)), -4);
        ASSERT_TRUE(message_on_top());
        EXPECT_EQ(heading(), "Directory Not Found");
        // The first character answers the question about creating the folder, and Escape then
        // closes the selector that comes back.
        run(create ? "Y\x1b" : "N\x1b");
        EXPECT_EQ(fs::is_directory(wanted), create);
        EXPECT_EQ(std::string(folder), create ? wanted : folder_text);
    }
    // In open mode the folder is only reported.
    open(file_selector_mode::open);
    std::strcpy(folder, saves.file("nowhere").c_str());
    EXPECT_EQ(file_selector_event(object_with_action(1)), -4);
    EXPECT_EQ(heading(), "Directory Not Found");
    EXPECT_EQ(std::string(folder), folder_text);
}

TEST_F(FILE_SELECTOR, choices_that_leave_the_folder_or_overrun_the_path_are_refused)
{
    fs::create_directory(saves.file("inner"));
    // One link leads to a folder elsewhere and one to a file elsewhere. Both look like ordinary
    // entries by name, so only following them shows that they leave the save folder.
    fs::create_symlink("/tmp", saves.file("outside"));
    fs::create_symlink("/etc/hostname", saves.file("linked.sav"));
    struct CASE {
        const char* name;
        const char* heading;
    };
    const std::string long_name(250, 'a');
    // "linked" has no slash or dots and is refused for where linked.sav leads. The 250 letters get
    // their own heading, since they are too long rather than badly formed.
    const CASE names[] = {{"../escape", "Invalid File Name"}, {"/etc/passwd", "Invalid File Name"},
                          {"inner/deep", "Invalid File Name"}, {"..", "Invalid File Name"},
                          {"linked", "Invalid File Name"},      {long_name.c_str(), "File Name Too Long"},
                          {".hidden", "Invalid File Name"}};
    for (const CASE& c : names) {
        SCOPED_TRACE(c.name);
        open(file_selector_mode::open);
        type_name(c.name);
        EXPECT_EQ(file_selector_event(object_with_action(4)), -4);
        EXPECT_TRUE(message_on_top());
        EXPECT_EQ(heading(), c.heading);
        EXPECT_EQ(screen_manager().popup_result, 0);
    }
    // "inner/.." leads back to the starting folder and is still refused, so a parent step is not
    // accepted even when it ends up inside.
    const std::string folders[] = {saves.file("inner/.."), saves.file("../"), "/tmp", saves.file("outside")};
    for (const std::string& typed : folders) {
        SCOPED_TRACE(typed);
        open(file_selector_mode::save);
        std::strcpy(folder, typed.c_str());
        EXPECT_EQ(file_selector_event(object_with_action(1)), -4);
        EXPECT_EQ(heading(), "Invalid Directory");
        EXPECT_EQ(std::string(folder), folder_text) << "the old folder comes back";
    }
    open(file_selector_mode::save);
    std::strcpy(folder, saves.file("inner").c_str());
    EXPECT_EQ(file_selector_event(object_with_action(1)), -11) << "a folder inside is fine";

    char path[selector_path_size];
    // With a separator and ".sav" the first pair needs 200 + 1 + 60 + 4 = 265 characters and the
    // second 255. A path that does not fit comes back empty, not cut short.
    EXPECT_FALSE(join_selector_path(std::string(200, 'f').c_str(), std::string(60, 'n').c_str(), ".sav", path));
    EXPECT_STREQ(path, "");
    EXPECT_TRUE(join_selector_path(std::string(200, 'f').c_str(), std::string(50, 'n').c_str(), ".sav", path));
}

TEST_F(FILE_SELECTOR, info_shows_the_summary_of_a_current_save_and_refuses_an_old_one)
{
    // Writes an archive holding just the general data member: a 4-byte version, then a summary of
    // zeros with one text at its offset 2000. That is all the "Info" action needs, so no whole
    // game is saved here.
    auto write = [&](const char* name, std::int32_t version) {
        std::string bytes(4 + sizeof(SAVE_FILE_SUMMARY), '\0');
        std::memcpy(bytes.data(), &version, 4);
        std::strcpy(bytes.data() + 4 + 2000, "1.00");
        EXPECT_EQ(save_into_archive(saves.file(name), [&](ZIP_ARCHIVE& a) { return write_saved_game_member(a, general_data_member, bytes.data(), bytes.size(), "test"); }), 1);
    };
    // Versions are negative and the accepted one is the lower: -254023 is read, -253980 is refused
    // as too old.
    write("ancient.sav", -253980);
    write("recent.sav", -254023);
    // Opened only after both files are written, so that the list includes them.
    open(file_selector_mode::open, nullptr, 1);
    keep_png("file_selector_saved_games.png");
    EXPECT_NE(object_with_text("recent"), -1) << "the folder's saved games are listed";
    EXPECT_NE(object_with_text("Career"), -1);
    EXPECT_EQ(object_with_text("notes"), -1) << "other files are not";
    EXPECT_EQ(at(105, 560), colour_grey) << "the Cancel button";

    type_name("ancient");
    EXPECT_EQ(file_selector_event(object_with_action(5)), -4);
    EXPECT_EQ(heading(), "Cannot Read File Info");

    open(file_selector_mode::open, nullptr, 1);
    type_name("recent");
    EXPECT_EQ(file_selector_event(object_with_action(5)), -4);
    // The summary has replaced the selector as the current screen, where a refusal would have put
    // a message there.
    EXPECT_EQ(current()->draw, create_save_file_summary_screen);

    open(file_selector_mode::open, nullptr, 1);
    type_name("");
    EXPECT_EQ(file_selector_event(object_with_action(5)), -4);
    EXPECT_EQ(heading(), "File Is Blank");
}

}  // namespace
