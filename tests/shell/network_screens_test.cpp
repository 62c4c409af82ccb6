// The network game menus over a recorded network object, and the manager chat's logs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "code/shell/new_game.h"
#include "code/shell/screens/manager_chat.h"
#include "code/shell/screens/network_screens.h"
#include "tests/shell/furniture_fixture.h"

namespace {

namespace er = event_result;
namespace act = network_action;

// What the fake network object was asked to do, and the answers it gives back. It lives outside
// the object because the screens make and drop the object themselves through the factory, while
// the tests must set answers beforehand and read the calls afterwards. A session_answer of 1
// accepts a session and 0 refuses it.
struct NETWORK_RECORD {
    int searches = 0;
    std::vector<std::string> games;
    std::vector<std::pair<int, std::string>> sessions;  // join flag, name
    int session_answer = 1;
};
// One record shared by the fake and the tests. It outlives a single test, so SetUp assigns a fresh
// one each time.
NETWORK_RECORD& record()
{
    static NETWORK_RECORD r;
    return r;
}

class LISTING_NETWORK : public SCREEN_NETWORK {
public:
    // Nothing ever arrives and every send succeeds, so the only traffic a test can steer is the
    // search and the opening of a session.
    bool receive(std::int16_t&) override { return false; }
    std::int16_t apply_received(DISPLAY&, std::int16_t) override { return -1; }
    bool send_display(std::int16_t, DISPLAY&) override { return true; }
    bool send_change(std::int16_t, const DISPLAY_CHANGE&) override { return true; }
    int open_session(int join, const char* name) override
    {
        record().sessions.emplace_back(join, name);
        return record().session_answer;
    }
    void search_games() override
    {
        ++record().searches;
        // A new search forgets the earlier answers, so a test must put its names into the record
        // after the screen has searched, not before.
        record().games.clear();
    }
    int game_count() const override { return static_cast<int>(record().games.size()); }
    // The pointer goes into the record's own string and is good only until the list changes. The
    // index is not checked, so it must be below game_count().
    const char* game_name(int index) const override { return record().games[static_cast<std::size_t>(index)].c_str(); }
};

std::unique_ptr<SCREEN_NETWORK> make_listing() { return std::make_unique<LISTING_NETWORK>(); }

class NETWORK_SCREENS : public furniture_test::SHELL_SCREENS {
protected:
    void SetUp() override
    {
        SHELL_SCREENS::SetUp();
        record() = NETWORK_RECORD{};
        reset_setup_state();
        // Installed before a test opens a screen, so that any server started from there on is the
        // fake one.
        screen_manager().set_network_factory(make_listing);
    }
    void TearDown() override
    {
        // The factory is taken out before the base fixture tears down, so it does not stay set for
        // tests that do not use the fake.
        screen_manager().set_network_factory(nullptr);
        SHELL_SCREENS::TearDown();
    }
    // The clicked object's event on the current screen.
    static std::int32_t click(std::int32_t action, int skip = 0)
    {
        // skip passes over that many earlier objects with the same action: with two listed games,
        // a skip of 1 clicks the second.
        const std::int16_t object = object_with_action(action, skip);
        EXPECT_GE(object, 0) << "no object with action " << action;
        return current()->event(object);
    }
    // Whether the page's Next is a button (not a dimmed text).
    static bool next_live()
    {
        // Next can be on the page as plain text, so finding the word is not enough. Only an object
        // carrying the forward action counts as live.
        const std::int16_t next = object_with_text("Next");
        return next >= 0 && page().object(next).action == er::forward;
    }
};

TEST_F(NETWORK_SCREENS, TheJoinListShowsLateAnswersRefreshesAndFillsTheJoinFieldFromAPick)
{
    SCREEN_MANAGER& sm = screen_manager();
    ASSERT_EQ(open_network_menu(), 1);
    draw_current();
    for (const char* item : {"Start Network Game", "Quick Start Network Game", "Restore Network Game", "Join Network Game"})
        EXPECT_GE(object_with_text(item), 0) << item;
    EXPECT_FALSE(next_live());
    EXPECT_EQ(click(act::join), er::new_screen);
    // The draw function identifies which screen is now current.
    ASSERT_EQ(current()->draw, draw_network_game_list);
    draw_current();
    ASSERT_NE(sm.network(), nullptr);  // the list screen starts the server and asks who hosts
    EXPECT_EQ(record().searches, 1);
    EXPECT_FALSE(next_live());  // Next is dimmed without a name

    // Answers arriving later rebuild the list without a click.
    EXPECT_EQ(current()->event(-1), er::handled);
    record().games = {"Alpha", "Mike"};
    // The list was drawn with no names and now there are two, so the idle event -1 asks for a
    // rebuild. After the redraw the same event is merely handled, because nothing has changed
    // since.
    EXPECT_EQ(current()->event(-1), er::rebuild);
    draw_current();
    EXPECT_EQ(sm.get_var(0), 2);
    EXPECT_EQ(current()->event(-1), er::handled);
    EXPECT_EQ(click(act::listed_game, 1), er::rebuild);
    EXPECT_STREQ(setup_state().network_game_name, "Mike");
    draw_current();
    EXPECT_TRUE(next_live());

    // Refresh empties the list and asks again.
    EXPECT_EQ(click(act::refresh), er::rebuild);
    // The first search came from opening the list, the second from Refresh. The fake clears its
    // names on each search, hence the count of 0 below.
    EXPECT_EQ(record().searches, 2);
    EXPECT_EQ(sm.network()->game_count(), 0);

    // A refused join says so, asks again and stays on the list.
    record().session_answer = 0;
    // The picked name is kept in the setup state although the list is now empty, so Next still
    // works and asks to join "Mike".
    draw_current();
    EXPECT_EQ(current()->event(object_with_text("Next")), er::new_screen);
    ASSERT_EQ(record().sessions.size(), 1u);
    // A flag of 1 means joining a game; hosting passes 0.
    EXPECT_EQ(record().sessions[0], (std::pair<int, std::string>{1, "Mike"}));
    // The refused join causes the third search, after those of the opening and of Refresh.
    EXPECT_EQ(record().searches, 3);
    draw_current();
    EXPECT_GE(object_with_text("Unable To Join"), 0);
    EXPECT_EQ(sm.hosting, 0);
}

TEST_F(NETWORK_SCREENS, TheNameScreenOffersNextOnlyWithANameAndBackStopsTheServer)
{
    SCREEN_MANAGER& sm = screen_manager();
    ASSERT_EQ(open_network_menu(), 1);
    draw_current();
    EXPECT_EQ(click(act::start), er::new_screen);
    ASSERT_EQ(current()->draw, draw_network_game_name);
    draw_current();
    EXPECT_NE(sm.network(), nullptr);
    EXPECT_FALSE(next_live());
    EXPECT_EQ(current()->event(object_with_action(act::name_field)), er::rebuild);
    EXPECT_EQ(current()->event(object_with_text("Back")), er::back);
    // Back undoes what entering the screen did: the server is gone and the network flag is
    // cleared. No session was opened, since Next was never live.
    EXPECT_EQ(sm.network(), nullptr);
    EXPECT_EQ(setup_state().network_game, 0);
    EXPECT_TRUE(record().sessions.empty());
}

TEST_F(NETWORK_SCREENS, AFileThatCannotBeLoadedForHostingSaysSoAndGoesBackToTheNetworkMenu)
{
    SCREEN_MANAGER& sm = screen_manager();
    const test_support::TEMP_FOLDER folder;
    const std::string damaged = folder.file("damaged.sav");
    {
        std::FILE* file = std::fopen(damaged.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("not a saved game", file);
        std::fclose(file);
    }
    ASSERT_EQ(open_network_menu(), 1);
    draw_current();
    EXPECT_EQ(click(act::restore), er::new_screen);
    draw_current();
    // The name is written straight into the setup state, so the damaged file is the only thing
    // that can stop the hosting.
    std::snprintf(setup_state().network_game_name, network_game_name_size, "Alpha");
    // The file selector's answer: the screen is re-run with -1.
    sm.popup_return_state = 5;
    sm.popup_result = 1;
    sm.popup_path = damaged;
    EXPECT_EQ(current()->event(-1), er::new_screen);
    draw_current();
    EXPECT_GE(object_with_text("Load Game Error"), 0);
    EXPECT_EQ(setup_state().network_game, 0);
    // The load fails before any session is opened, so no other player could have seen the game.
    EXPECT_TRUE(record().sessions.empty());
    // The message closed: back to the network menu.
    sm.close_all_screens();
    // The menu is opened again beneath the name screen, so that going back has somewhere to return
    // to.
    ASSERT_EQ(open_network_menu(), 1);
    ASSERT_EQ(sm.open_screen(draw_network_game_name, network_game_name_event, 0), 1);
    sm.popup_return_state = load_error_state;
    EXPECT_EQ(current()->event(-1), er::back);
    reports.clear();
}

TEST_F(NETWORK_SCREENS, OpeningANetworkGameReportsARefusalAndANullName)
{
    SCREEN_MANAGER& sm = screen_manager();
    ASSERT_EQ(open_network_menu(), 1);
    EXPECT_EQ(open_network_game(0, nullptr), er::new_screen);
    EXPECT_EQ(reports.error_count(), 1u);
    // Cleared here so that the count of 0 at the end covers both the refusal and the successful
    // opening: only the null name is reported as an error.
    reports.clear();
    EXPECT_EQ(open_network_game(0, "Alpha"), er::new_screen);  // no server: refused
    draw_current();
    EXPECT_GE(object_with_text("Unable To Create"), 0);
    ASSERT_EQ(sm.start_server(nullptr, nullptr), 1);
    // Here 0 means the session opened and no screen has to change, while both failures above
    // answer with new_screen.
    EXPECT_EQ(open_network_game(0, "Alpha"), 0);
    EXPECT_EQ(sm.hosting, 1);
    EXPECT_EQ(record().sessions.back(), (std::pair<int, std::string>{0, "Alpha"}));
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST(MANAGER_CHAT, TheLogsKeepNineteenLinesCutLongLinesAndEverySlotHearsEachLine)
{
    // The chat is global state, so it is reset before and after the test.
    reset_manager_chat();
    set_up_manager_chat();
    MANAGER_CHAT& chat = manager_chat();
    EXPECT_STREQ(chat.logs[5].lines[0].text, "  Welcome to manager chat");
    EXPECT_EQ(chat.logs[5].count, 1);

    say_chat_line(2, "Ann", "Lee", "hello");
    for (const MANAGER_CHAT_LOG& log : chat.logs) {
        EXPECT_EQ(log.count, 2);
        EXPECT_STREQ(log.lines[1].text, "  Ann Lee: hello");
        EXPECT_EQ(log.lines[1].sender, 2);
        EXPECT_EQ(log.new_message, 1);
    }
    // Seventeen more fill the log; the next drops the oldest (the welcome line first).
    for (int i = 0; i < 17; ++i) say_chat_line(3, "Bo", "Ek", std::to_string(i).c_str());
    // The welcome line, Ann's line and seventeen more make 19, which exactly fills the log without
    // dropping anything.
    EXPECT_EQ(chat.logs[0].count, chat_log_lines);
    EXPECT_STREQ(chat.logs[0].lines[0].text, "  Welcome to manager chat");
    say_chat_line(3, "Bo", "Ek", "last");
    EXPECT_EQ(chat.logs[0].count, chat_log_lines);
    // One line past the limit moves the others up by one: the welcome is gone, Ann's line is first
    // and the new one sits at the last index.
    EXPECT_STREQ(chat.logs[0].lines[0].text, "  Ann Lee: hello");
    EXPECT_STREQ(chat.logs[15].lines[chat_log_lines - 1].text, "  Bo Ek: last");

    // Long names leave less room; a line longer than the room (a client may send one) is cut to fit 102 bytes.
    const std::string first(40, 'F'), second(45, 'S'), text(300, 'x');
    say_chat_line(1, first.c_str(), second.c_str(), text.c_str());
    const char* said = chat.logs[7].lines[chat_log_lines - 1].text;
    // 101 characters and the closing null fill the 102 bytes.
    EXPECT_EQ(std::strlen(said), 101u);
    // The prefix takes 2 spaces, 40 letters, a space, 45 letters and ": ", which is 90 characters.
    // That leaves 101 - 90 = 11 for the text, the same as 96 - 85.
    EXPECT_EQ(std::string(said).substr(said[0] == ' ' ? 2 + 40 + 1 + 45 + 2 : 0), std::string(96 - 85, 'x'));
    reset_manager_chat();
}

}  // namespace
