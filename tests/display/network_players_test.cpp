// The screen manager in a network game: PCs joining and leaving their slots, managers removed, remote players
// dropped, and the client loop, over a recorded network object.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "base/display/display.h"
#include "tests/display/scripted_page.h"

namespace {

namespace er = event_result;

struct SENT {
    std::int16_t connection;
    std::vector<std::uint8_t> bytes;
};

// What the network object was asked to do; the messages a client receives are scripted.
struct NETWORK_RECORD {
    std::vector<SENT> sent;
    std::vector<std::int16_t> closed;
    std::vector<std::pair<std::int16_t, std::int16_t>> inputs;  // connection, chosen
    std::vector<std::int32_t> input_actions;                    // the chosen object's action when it was sent
    std::vector<int> forgotten;
    int freed = 0;
    // What arrives, in turn: the sender and what applying it answers (a chosen object; -1 a page was drawn,
    // -2 dropped). With nothing left, a client is dropped once it has sent an input (or after a long wait).
    std::vector<std::pair<std::int16_t, std::int16_t>> arriving;
    std::pair<std::int16_t, std::int16_t> current{0, -1};
    bool client = false;
    int polls = 0;
};

NETWORK_RECORD& record()
{
    static NETWORK_RECORD r;
    return r;
}

class FAKE_NETWORK : public SCREEN_NETWORK {
public:
    bool receive(std::int16_t& sender) override
    {
        NETWORK_RECORD& r = record();
        if (r.arriving.empty() && r.client && (!r.inputs.empty() || ++r.polls > 5000)) r.arriving.push_back({1, -2});
        if (r.arriving.empty()) return false;
        r.current = r.arriving.front();
        r.arriving.erase(r.arriving.begin());
        sender = r.current.first;
        return true;
    }
    std::int16_t apply_received(DISPLAY& display, std::int16_t) override
    {
        if (record().current.second == -1) display.draw_received = 1;
        return record().current.second;
    }
    int received_kind() const override { return record().current.second == -1 ? 0 : 4; }
    bool send_display(std::int16_t, DISPLAY&) override { return true; }
    bool send_change(std::int16_t, const DISPLAY_CHANGE&) override { return true; }
    bool send(std::int16_t connection, const std::uint8_t* data, std::size_t length) override
    {
        record().sent.push_back({connection, std::vector<std::uint8_t>(data, data + length)});
        return true;
    }
    void close_connection(std::int16_t connection) override { record().closed.push_back(connection); }
    void free_sent_copies() override { ++record().freed; }
    void forget_sent_copy(int slot) override { record().forgotten.push_back(slot); }
    bool send_input(std::int16_t connection, std::int16_t chosen) override
    {
        const DISPLAY& mirror = screen_manager().mirror_display();
        record().inputs.emplace_back(connection, chosen);
        record().input_actions.push_back(mirror.valid_object(chosen) ? mirror.object(chosen).action : 0);
        return true;
    }
};

std::unique_ptr<SCREEN_NETWORK> make_fake() { return std::make_unique<FAKE_NETWORK>(); }
std::unique_ptr<SCREEN_NETWORK> make_none() { return nullptr; }

std::vector<std::int16_t> joins, leaves;
void note_join(std::int16_t connection) { joins.push_back(connection); }
void note_leave(std::int16_t connection) { leaves.push_back(connection); }

void draw_plain() {}
void draw_default() {}
EVENT_RESULT ignore(std::int16_t) { return 0; }

char storage_a, storage_b, storage_c;
STAFF* const manager_a = reinterpret_cast<STAFF*>(&storage_a);
STAFF* const manager_b = reinterpret_cast<STAFF*>(&storage_b);
STAFF* const manager_c = reinterpret_cast<STAFF*>(&storage_c);

class NETWORK_PLAYERS : public scripted_page::SCRIPTED_LOOP {
protected:
    void SetUp() override
    {
        SCRIPTED_LOOP::SetUp();
        record() = NETWORK_RECORD{};
        joins.clear();
        leaves.clear();
        screen_manager().set_network_factory(make_fake);
    }
    void TearDown() override
    {
        screen_manager().set_network_factory(nullptr);
        SCRIPTED_LOOP::TearDown();
    }
    // A hosting PC with its server started and the recording hooks.
    static void host()
    {
        ASSERT_EQ(screen_manager().start_server(note_join, note_leave), 1);
        screen_manager().hosting = 1;
    }
    static std::vector<std::int16_t> slot_connections()
    {
        std::vector<std::int16_t> connections;
        for (int slot = 0; slot < player_slot_count; ++slot)
            connections.push_back(screen_manager().slot_manager_count(slot) > 0 ? screen_manager().player(slot, 0).connection
                                                                               : std::int16_t{-1});
        return connections;
    }
    static bool dropped(std::int16_t connection)
    {
        for (const SENT& s : record().sent)
            if (s.connection == connection && s.bytes == std::vector<std::uint8_t>{4}) return true;
        return false;
    }
};

TEST_F(NETWORK_PLAYERS, TheServerStartsThroughTheFactoryAndStopsWithItsRemotePlayers)
{
    SCREEN_MANAGER& sm = screen_manager();
    sm.set_network_factory(make_none);
    EXPECT_EQ(sm.start_server(note_join, note_leave), 0);
    EXPECT_EQ(sm.network(), nullptr);
    sm.set_network_factory(make_fake);
    host();
    sm.player_joined(3);
    sm.player_joined(5);
    sm.stop_server();
    EXPECT_EQ(sm.network(), nullptr);
    EXPECT_EQ(sm.hosting, 0);
    EXPECT_EQ(record().freed, 1);
    EXPECT_TRUE(dropped(0));  // message 4 to every connection
    EXPECT_EQ(record().closed, (std::vector<std::int16_t>{3, 5}));
    EXPECT_EQ(leaves, (std::vector<std::int16_t>{3, 5}));
    EXPECT_EQ(sm.slot_manager_count(1), 0);
    EXPECT_EQ(sm.slot_manager_count(2), 0);
    EXPECT_EQ(sm.slot_manager_count(0), 1);  // this PC stays
}

TEST_F(NETWORK_PLAYERS, JoiningPcsTakeTheFirstFreeSlotAndALostPcFreesItsSlot)
{
    SCREEN_MANAGER& sm = screen_manager();
    host();
    sm.player_joined(3);
    sm.player_joined(5);
    EXPECT_EQ(joins, (std::vector<std::int16_t>{3, 5}));
    EXPECT_EQ(sm.joined_slot, 2);  // the GUI loop gives the newest slot its first pass
    std::vector<std::int16_t> expected(player_slot_count, -1);
    expected[0] = 0, expected[1] = 3, expected[2] = 5;
    EXPECT_EQ(slot_connections(), expected);
    EXPECT_EQ(sm.player(0, 0).display, &sm.local_display());
    EXPECT_EQ(sm.player(1, 0).display, &sm.mirror_display());

    // A second manager at PC 3 and then its connection fails: both leave through the hook.
    sm.player_joined(3);
    EXPECT_EQ(sm.slot_manager_count(1), 2);
    sm.connection_lost(3);
    EXPECT_EQ(leaves, (std::vector<std::int16_t>{3, 3}));
    EXPECT_EQ(sm.slot_manager_count(1), 0);
    sm.player_joined(7);
    expected[1] = 7;
    EXPECT_EQ(slot_connections(), expected);

    // A PC that does not host accepts nobody; a full table of slots takes no more.
    sm.hosting = 0;
    sm.player_joined(9);
    EXPECT_EQ(sm.slot_manager_count(3), 0);
    sm.hosting = 1;
    for (std::int16_t c = 9; c < 9 + player_slot_count; ++c) sm.player_joined(c);
    EXPECT_EQ(sm.player(15, 0).connection, 21);
    EXPECT_EQ(sm.get_manager_slot(nullptr), -1);
    for (int slot = 0; slot < player_slot_count; ++slot) EXPECT_GT(sm.slot_manager_count(slot), 0);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(NETWORK_PLAYERS, AManagerAddedAtABusyPcWithoutAJoinHookWaitsAtEntryOne)
{
    SCREEN_MANAGER& sm = screen_manager();
    host();
    sm.player_joined(3);
    sm.player(1, 0).manager = manager_a;
    sm.set_player_hooks(nullptr, note_leave);
    sm.set_current_slot(1);
    sm.player_joined(3);
    EXPECT_EQ(sm.slot_manager_count(1), 2);
    EXPECT_EQ(sm.player(1, 0).manager, manager_a);
    EXPECT_EQ(sm.player(1, 1).manager, nullptr);
    EXPECT_EQ(sm.player(1, 1).inactive, 1);
    EXPECT_EQ(sm.player(1, 1).redraw, 0);
    EXPECT_EQ(sm.player(1, 1).connection, 3);
}

TEST_F(NETWORK_PLAYERS, RemovingTheLastManagerOfASlot)
{
    SCREEN_MANAGER& sm = screen_manager();
    sm.set_default_screen(draw_default, ignore, 0, nullptr, nullptr, nullptr, 0);
    host();
    // Slot 0: the PC without a manager comes back with the default screen.
    sm.add_manager(0, manager_a);
    sm.open_screen(draw_plain, ignore, 0);
    EXPECT_EQ(sm.remove_manager(manager_a), 1);
    EXPECT_EQ(sm.slot_manager_count(0), 1);
    EXPECT_EQ(sm.player(0, 0).manager, nullptr);
    ASSERT_NE(sm.player(0, 0).current, nullptr);
    EXPECT_EQ(sm.player(0, 0).current->draw, draw_default);
    EXPECT_EQ(sm.player(0, 0).redraw, 1);

    // A remote slot: freed, and its PC dropped (message 4), so the next PC takes it again.
    sm.player_joined(3);
    sm.player(1, 0).manager = manager_b;
    sm.add_manager(1, manager_c, 3);
    EXPECT_EQ(sm.remove_manager(manager_b), 1);
    EXPECT_EQ(sm.slot_manager_count(1), 1);
    EXPECT_FALSE(dropped(3));
    EXPECT_EQ(sm.remove_manager(manager_c), 1);
    EXPECT_EQ(sm.slot_manager_count(1), 0);
    EXPECT_TRUE(dropped(3));
    sm.player_joined(8);
    EXPECT_EQ(sm.player(1, 0).connection, 8);
}

TEST_F(NETWORK_PLAYERS, OnAClientAScrolledAreaIsReportedToTheHost)
{
    SCREEN_MANAGER& sm = screen_manager();
    ASSERT_EQ(sm.start_server(note_join, note_leave), 1);
    sm.report_top_row(2, 300);  // this PC's own page: nothing to report
    EXPECT_TRUE(record().sent.empty());
    sm.player(0, 0).display = &sm.mirror_display();
    sm.report_top_row(2, 300);
    ASSERT_EQ(record().sent.size(), 1u);
    EXPECT_EQ(record().sent[0].connection, 1);
    EXPECT_EQ(record().sent[0].bytes, (std::vector<std::uint8_t>{15, 2, 0, 0x2C, 1, 0, 0}));
}

int local_screen_events = 0;
EVENT_RESULT close_at_once(std::int16_t)
{
    ++local_screen_events;
    return er::close_popup;
}
void open_local_screen(std::int32_t on_client)
{
    EXPECT_EQ(on_client, 1);
    screen_manager().open_screen(draw_plain, close_at_once, 1);
}

TEST_F(NETWORK_PLAYERS, TheClientLoopRunsALocalScreenThenSendsTheReplacementAndEndsWhenDropped)
{
    SCREEN_MANAGER& sm = screen_manager();
    // Without a network there is no client loop.
    sm.run_client();
    EXPECT_EQ(reports.error_count(), 1u);
    reports.clear();

    ASSERT_EQ(sm.start_server(note_join, note_leave), 1);
    DISPLAY& mirror = sm.mirror_display();
    for (int i = 0; i < 3; ++i)
        mirror.add_object(guio_type::clickable, 10, 10 + 30 * i, 100, 30 + 30 * i, 0, 0, 0, 0, 0, 0, 1, 0, "x", 0,
                          100 + i, 0, -1);
    sm.set_local_action_hook(open_local_screen, 102, 555);
    sm.open_screen(draw_plain, ignore, 0);  // the screen under the local one
    local_screen_events = 0;
    record().client = true;
    record().arriving = {{1, -1}};  // a page arrives
    type("2");               // the user clicks object 2, whose action runs the local screen
    sm.run_client();
    EXPECT_EQ(local_screen_events, 1);
    ASSERT_EQ(record().inputs.size(), 1u);
    EXPECT_EQ(record().inputs[0], (std::pair<std::int16_t, std::int16_t>{1, 2}));
    EXPECT_EQ(record().input_actions[0], 555);
    EXPECT_EQ(record().closed, (std::vector<std::int16_t>{1}));  // dropped: the connection closed
    EXPECT_EQ(sm.player(0, 0).screen_count, 1);                  // the local screen is gone again
    EXPECT_EQ(sm.player(0, 0).display, &sm.local_display());
    EXPECT_EQ(mirror.left_click_object, -1);
    EXPECT_EQ(reports.error_count(), 0u);
}

int last_drawn = 0, seen_by_slot_one = 0;
void draw_one() { last_drawn = 1; }
void draw_two() { last_drawn = 2; }
EVENT_RESULT event_one(std::int16_t object)
{
    if (object < 0) return er::handled;
    seen_by_slot_one = last_drawn;
    return er::end_turn;
}
EVENT_RESULT event_two(std::int16_t) { return er::end_turn; }
void input_for_slot_one()
{
    static bool sent = false;
    if (screen_manager().hosting == 1 && !sent) record().arriving.push_back({3, 0});
    sent = true;
}

TEST_F(NETWORK_PLAYERS, InputFromAPcIsTakenOnItsOwnPageNotOnThePageTheMirrorLastHeld)
{
    SCREEN_MANAGER& sm = screen_manager();
    host();
    sm.player_joined(3);
    sm.player_joined(5);
    sm.set_current_slot(1);
    sm.open_screen(draw_one, event_one, 0);
    sm.set_current_slot(2);
    sm.open_screen(draw_two, event_two, 0);
    sm.set_current_slot(0);
    sm.open_screen(draw_plain, event_two, 0);
    sm.set_pass_hook(input_for_slot_one);
    sm.monitor();
    EXPECT_EQ(seen_by_slot_one, 1);
    EXPECT_EQ(reports.error_count(), 0u);
}

}  // namespace

namespace {

EVENT_RESULT end_turn_on_a_click(std::int16_t object) { return object >= 0 ? er::end_turn : 0; }
bool click_sent = false;
void click_from_pc_three()
{
    if (!click_sent) record().arriving.push_back({3, 7});
    click_sent = true;
}

TEST_F(NETWORK_PLAYERS, AHostingPcWithNobodyAtItRunsTheLoopForTheJoinedPcAlone)
{
    // This PC's place has no screen (nobody sits at it): it sits the loop out, the loop waits for the joined
    // PC's click without a report, and ends when his turn ends.
    SCREEN_MANAGER& sm = screen_manager();
    host();
    sm.player_joined(3);
    sm.set_current_slot(1);
    sm.open_screen(draw_plain, end_turn_on_a_click, 0);
    sm.set_current_slot(0);
    ASSERT_EQ(sm.player(0).current, nullptr);
    click_sent = false;
    sm.set_pass_hook(click_from_pc_three);
    sm.monitor();
    EXPECT_TRUE(record().arriving.empty());
    EXPECT_EQ(reports.error_count(), 0u);
}

}  // namespace
