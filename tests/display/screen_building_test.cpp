// Building pages through the screen manager and changing them live, on this PC and for a remote PC.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/display/colours.h"
#include "base/display/draw.h"
#include "base/display/display.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display_services.h"
#include "base/input_state.h"
#include "tests/display/headless_screen.h"

namespace {

// Records what would go over the network.
class FAKE_NETWORK : public SCREEN_NETWORK {
public:
    // Takes the oldest entry off the queue: the sender goes out through the reference, and the
    // object is kept for the apply_received call that follows. With an empty queue the sender is
    // left untouched.
    bool receive(std::int16_t& sender) override
    {
        if (incoming.empty()) return false;
        sender = incoming.front().first;
        received_object = incoming.front().second;
        incoming.erase(incoming.begin());
        return true;
    }
    std::int16_t apply_received(DISPLAY&, std::int16_t) override { return received_object; }
    bool send_display(std::int16_t connection, DISPLAY& display) override
    {
        // The text is copied, so the record keeps what the page said when it was sent, even if the
        // display is rebuilt later. A page without objects is recorded as an empty text.
        pages.push_back({connection, display.object_count > 0 ? display.object(0).text : ""});
        return true;
    }
    bool send_change(std::int16_t connection, const DISPLAY_CHANGE& change) override
    {
        // Recorded before the result is given, so a change whose sending "fails" is still in the
        // list.
        changes.push_back({connection, change});
        return sends_work;
    }
    struct PAGE {
        std::int16_t connection;
        std::string first_text;
    };
    struct SENT {
        std::int16_t connection;
        DISPLAY_CHANGE change;
    };
    std::vector<std::pair<std::int16_t, std::int16_t>> incoming;  // sender, chosen object
    std::int16_t received_object = -1;
    std::vector<PAGE> pages;
    std::vector<SENT> changes;
    // Affects send_change alone; send_display succeeds whatever this says.
    bool sends_work = true;
};

// Deliberately unequal to the remote manager's slot, 1, so a mix-up of slot and connection numbers
// shows in the checks.
constexpr std::int16_t remote_connection = 3;
// Two separate bytes give two distinct manager addresses. They hold no STAFF objects, so the
// pointers may be compared and passed on but not read through.
char storage_local, storage_remote;
STAFF* const local_manager = reinterpret_cast<STAFF*>(&storage_local);
STAFF* const remote_manager = reinterpret_cast<STAFF*>(&storage_remote);

class SCREEN_BUILDING : public HEADLESS_SCREEN {
protected:
    void SetUp() override
    {
        HEADLESS_SCREEN::SetUp();
        ASSERT_TRUE(open_screen());
        SCREEN_MANAGER& sm = screen_manager();
        sm.reset();
        sm.set_network(&network);
        sm.add_manager(0, local_manager);
        sm.add_manager(1, remote_manager, remote_connection);
    }
    void TearDown() override
    {
        // The screen manager outlives the test, while the network it was given is a member of the
        // fixture. TearDown runs before members are destroyed, so the reset happens while that
        // network still exists.
        screen_manager().reset();
        HEADLESS_SCREEN::TearDown();
    }
    static DISPLAY& local() { return screen_manager().local_display(); }

    FAKE_NETWORK network;
    test_support::RECORDING_REPORTS reports;
};

TEST_F(SCREEN_BUILDING, ReadyMadeElementsHaveTheirFixedGeometry)
{
    SCREEN_MANAGER& sm = screen_manager();
    const std::int16_t title = sm.add_title(0x1111, 0x2222, "Squad");
    const GUIO& t = local().object(title);
    // Gathering the fields into vectors compares them in one check, and a failure prints them all
    // side by side.
    EXPECT_EQ(std::vector<int>({t.x1, t.y1, t.x2, t.y2, t.box_flags, t.highlight_colour, t.text_format, t.font, t.type}),
              std::vector<int>({100, 10, 790, 70, 0x30, 0, 12, 7, 1}));
    const GUIO& s = local().object(sm.add_subtitle("First team"));
    EXPECT_EQ(std::vector<int>({s.x1, s.y1, s.x2, s.y2, s.box_flags, s.fill_colour, s.font}),
              std::vector<int>({100, 80, 790, 125, 0x2, 0, 6}));
    EXPECT_EQ(static_cast<std::uint16_t>(s.text_colour), colour_yellow);
    // A button takes one fill colour and uses it for the highlight too, hence 0x3333 twice. Area
    // -1 means that it lies in no area.
    const GUIO& b = local().object(sm.add_button(10, 500, 90, 530, 0x30, 0x3333, 12, 2, 0x4444, "Back", -2, 7));
    EXPECT_EQ(std::vector<int>({b.type, b.fill_colour, b.highlight_colour, b.action, b.parameter, b.area}),
              std::vector<int>({2, 0x3333, 0x3333, -2, 7, -1}));
    const std::int16_t table = local().add_area(100, 150, 700, 450, 3, nullptr, 10, nullptr, 0, 0, -1);
    const std::int32_t record[2] = {6, 99};
    // The row comes from the first number of the record: {6, 99} puts the text in row 6 of column
    // 2. The button below is given its row, 4, directly.
    const GUIO& cell = local().object(sm.add_cell_text_at(table, 2, record, 0, 0, 1, 1, 0, "Keeper"));
    EXPECT_EQ(std::vector<int>({cell.area, cell.column, cell.row, cell.action}), std::vector<int>({table, 2, 6, 0}));
    const GUIO& link = local().object(sm.add_cell_button(table, 1, 4, 0, 0x5555, 1, 1, 0, "Smith", 301, 42));
    EXPECT_EQ(std::vector<int>({link.type, link.area, link.row, link.action, link.parameter, link.highlight_colour}),
              std::vector<int>({2, table, 4, 301, 42, 0x5555}));
}

TEST_F(SCREEN_BUILDING, LiveChangesOnThisPcChangeTheLocalPage)
{
    SCREEN_MANAGER& sm = screen_manager();
    const std::int16_t text = sm.add_text(100, 100, 300, 130, 0x30, 0x1111, 12, 1, 0x2222, "Before");
    sm.set_object_text(text, "After");
    sm.set_object_font(text, 3);
    // -1 names no object, so this must change nothing: the font checked below is still 3, not 5.
    sm.set_object_font(-1, 5);
    sm.set_object_rect(text, 10, 20, 30, 40);
    sm.set_object_action(text, 77);
    // All 32 bits have to survive the unsigned argument: 0xFFFFFFFF is read back from the object
    // as -1.
    sm.set_object_param(text, 0xFFFFFFFFu);
    sm.set_object_fill_colour(text, 0xF800);
    const GUIO& o = local().object(text);
    EXPECT_STREQ(o.text, "After");
    EXPECT_EQ(std::vector<int>({o.font, o.x1, o.y1, o.x2, o.y2, o.action, o.parameter}),
              std::vector<int>({3, 10, 20, 30, 40, 77, -1}));
    // The cast compares the colour as 16 unsigned bits; taken as a signed 16-bit number, 0xF800
    // would be -2048 and never match.
    EXPECT_EQ(static_cast<std::uint16_t>(o.fill_colour), 0xF800);

    sm.set_click_object(text);
    EXPECT_EQ(local().left_click_object, text);
    input_state.left_button_clicked = 1;
    sm.cancel_click();
    EXPECT_EQ(input_state.left_button_clicked, 0);
    // No slot was chosen after the reset, so the changes belong to this PC and nothing may reach
    // the network.
    EXPECT_TRUE(network.changes.empty());
}

// A redraw after live changes draws the changed objects alone (a mark painted elsewhere on the page stays)
// and leaves every pixel as a whole draw of the page would: a text on a framed box, two bars side by side
// that share out their strip anew with a marker between them. An unchanged object lying over a changed one,
// or a text running out of its box, makes the redraw a whole one.
TEST_F(SCREEN_BUILDING, a_redraw_shows_the_changed_objects_alone_and_as_a_whole_draw_would)
{
    SCREEN_MANAGER& sm = screen_manager();
    sm.set_current_slot(0);
    DISPLAY& page = local();
    sm.add_text(50, 50, 750, 300, 0x30, 0x0011, 0, 1, 0xFFFF, "");
    const std::int16_t minute = sm.add_text(100, 80, 200, 110, 0, 0, 12, 1, 0xFFFF, "30");
    const std::int16_t left = sm.add_text(100, 200, 400, 220, 0x30, 0x7C00, 12, 1, 0xFFFF, "50%");
    const std::int16_t right = sm.add_text(400, 200, 700, 220, 0x30, 0x001F, 12, 1, 0xFFFF, "50%");
    const std::int16_t marker = sm.add_text(400, 200, 400, 203, 0x30, 0x7C00, 0, 1, 0xFFFF, "");
    // The next object, added later and so drawn on top, covers x 150 to 250 and y 260 to 280 of
    // this one. Drawing this one alone would paint over it.
    const std::int16_t covered = sm.add_text(100, 250, 300, 280, 0, 0, 12, 1, 0xFFFF, "Under");
    sm.add_text(150, 260, 250, 290, 0x30, 0x03E0, 12, 1, 0xFFFF, "Over");
    const std::int16_t narrow = sm.add_text(600, 500, 640, 520, 0, 0, 12, 1, 0xFFFF, "1");
    page.draw();
    // Returns a copy, because the next draw changes the buffer itself. The size uses the pitch, so
    // any padding at the row ends is included.
    const auto frame = [] {
        const platform::FRAME_BUFFER& b = platform::back_buffer();
        return std::vector<std::uint16_t>(b.pixels, b.pixels + static_cast<std::size_t>(b.pitch) * 600);
    };
    const std::uint16_t mark = 0x1234;
    // The mark is painted straight into the buffer, outside all the objects, so the page knows
    // nothing of it. It survives a redraw of single objects and disappears under a whole draw.
    draw_rectangle(10, 590, 12, 592, 0, mark);

    sm.set_object_text(minute, "31");
    // The strip runs from 100 to 700, 600 pixels wide. 70% of that is 420, so the shared edge and
    // the marker move from 400 to 520 and the right bar keeps 180.
    sm.set_object_rect(left, 100, 200, 520, 220);
    sm.set_object_text(left, "70%");
    sm.set_object_rect(right, 520, 200, 700, 220);
    sm.set_object_text(right, "30%");
    sm.set_object_rect(marker, 520, 200, 520, 203);
    // An action has no look of its own, so setting it must not turn the redraw into a whole one.
    sm.set_object_action(minute, 5);
    sm.redraw(0, 0);
    EXPECT_EQ(at(11, 591), mark) << "only the changed objects were drawn";
    // Paints the mark out with the colour of the pixel just beside it, so that the comparison with
    // a whole draw is not upset by the test's own mark.
    draw_rectangle(10, 590, 12, 592, 0, at(13, 591));
    const std::vector<std::uint16_t> changed_alone = frame();
    page.draw();
    // Compared inside EXPECT_TRUE because EXPECT_EQ would try to print the pixel vectors, at least
    // 480,000 values each, on failure.
    EXPECT_TRUE(changed_alone == frame()) << "the page as a whole draw leaves it";

    // The whole draw just above wiped the mark, so it is needed again before each further redraw.
    draw_rectangle(10, 590, 12, 592, 0, mark);
    sm.set_object_text(covered, "Changed");
    sm.redraw(0, 0);
    EXPECT_NE(at(11, 591), mark) << "the object over the changed one asks for a whole draw";

    draw_rectangle(10, 590, 12, 592, 0, mark);
    // Three line breaks make four lines of text in a box only 20 pixels high, so the text reaches
    // pixels outside the object's own rectangle.
    sm.set_object_text(narrow, "One\nTwo\nThree\nFour");
    sm.redraw(0, 0);
    EXPECT_NE(at(11, 591), mark) << "a text running out of its box asks for a whole draw";
}

TEST_F(SCREEN_BUILDING, LiveChangesForARemotePcAreSentAndFailuresReported)
{
    SCREEN_MANAGER& sm = screen_manager();
    sm.set_current_slot(1);
    // No page was built for this slot, yet the change to object 12 is sent: the number is not
    // checked against a page here. The call with -1 below sends nothing, which leaves one change.
    sm.set_object_text(12, "Signed");
    sm.set_object_font(-1, 2);
    ASSERT_EQ(network.changes.size(), 1u);
    EXPECT_EQ(network.changes[0].connection, remote_connection);
    EXPECT_EQ(network.changes[0].change.kind, CHANGE_KIND::object);
    EXPECT_EQ(network.changes[0].change.field, OBJECT_FIELD::text);
    EXPECT_EQ(network.changes[0].change.text, "Signed");

    // In a remote slot a print line also travels as a change, so a refused send has to end in
    // exactly one error report.
    network.sends_work = false;
    sm.print_line("Line");
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(SCREEN_BUILDING, ARemoteObjectChangedDuringItsRebuildArrivesWithThePage)
{
    SCREEN_MANAGER& sm = screen_manager();
    sm.open_screen_for_managers(
        nullptr,
        [] {
            // Added first, so this is object 0, whose text the network records with each page.
            // Changing it within the same build must alter the page before it is sent.
            const std::int16_t text = screen_manager().add_text(10, 10, 200, 40, 0, 0, 12, 1, 0, "Old");
            screen_manager().set_object_text(text, "New");
        },
        [](std::int16_t) -> EVENT_RESULT { return event_result::end_turn; }, 0, nullptr, nullptr);
    EXPECT_EQ(sm.monitor(), 1);
    ASSERT_FALSE(network.pages.empty());
    for (const auto& page : network.pages) {
        EXPECT_EQ(page.connection, remote_connection);
        EXPECT_EQ(page.first_text, "New");
    }
    // An object change in the list would mean that "New" had been sent on its own, apart from the
    // page it belongs to.
    for (const auto& sent : network.changes) EXPECT_NE(sent.change.kind, CHANGE_KIND::object);
    // The loop's closing progress message went to the remote PC too.
    ASSERT_FALSE(network.changes.empty());
    EXPECT_EQ(network.changes.back().change.kind, CHANGE_KIND::progress);
    EXPECT_EQ(network.changes.back().change.text, "Processing, Please Wait ...");
}

// The callbacks below capture nothing, so they reach the fixture's network through this pointer.
// It has to be set before the loop runs and is valid only while that test lives.
FAKE_NETWORK* loop_network;

TEST_F(SCREEN_BUILDING, DroppingTheSenderTellsThatPc)
{
    SCREEN_MANAGER& sm = screen_manager();
    loop_network = &network;
    network.incoming.push_back({remote_connection, 9});  // pending before the loop: dropped
    sm.set_current_slot(1);
    // Object 5 asks for its sender to be dropped. On other calls the handler returns 0 until a
    // drop_pc change has been recorded, and only then ends this manager's turn.
    sm.open_screen([] {}, [](std::int16_t object) -> EVENT_RESULT {
        if (object == 5) return event_result::drop_sender;
        for (const auto& sent : loop_network->changes)
            if (sent.change.kind == CHANGE_KIND::drop_pc) return event_result::end_turn;
        return 0;
    }, 0);
    sm.set_current_slot(0);
    sm.open_screen([] {}, [](std::int16_t object) -> EVENT_RESULT { return object == 9 ? 0 : event_result::end_turn; },
                   0);
    // The hook queues object 5 from inside the loop, because whatever waits before the loop starts
    // is thrown away. The flag keeps it to a single message however many passes follow.
    sm.set_pass_hook([] {
        static bool sent;
        if (!sent) loop_network->incoming.push_back({remote_connection, 5});
        sent = true;
    });
    EXPECT_EQ(sm.monitor(), 1);
    ASSERT_FALSE(network.changes.empty());
    EXPECT_EQ(network.changes[0].connection, remote_connection);
    EXPECT_EQ(network.changes[0].change.kind, CHANGE_KIND::drop_pc);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(SCREEN_BUILDING, ProgressReachesEveryPcWithManagersThroughTheBaseServices)
{
    // Slot -1 addresses everyone: the remote PC gets one change, and this PC draws its own bar
    // without using the network.
    show_progress("Loading", 3, 10, -1);
    ASSERT_EQ(network.changes.size(), 1u);
    EXPECT_EQ(network.changes[0].connection, remote_connection);
    EXPECT_EQ(network.changes[0].change.value, 3);
    EXPECT_EQ(network.changes[0].change.maximum, 10);
    EXPECT_NE(at(400, 590), 0);  // the local progress bar at the foot of the screen

    show_progress("Saving", 1, 2, 5);  // a slot without managers
    // Slot 0 is this PC, so its progress is not sent either and the count stays at 1.
    show_progress("Saving", 1, 2, 0);
    EXPECT_EQ(network.changes.size(), 1u);
}

TEST_F(SCREEN_BUILDING, RemoteSoundsLearnTheirChannelLaterAndStopAtOnce)
{
    SCREEN_MANAGER& sm = screen_manager();
    sm.set_current_slot(1);
    std::uint8_t channel = 0;
    // The channel is passed by reference and reads 255 until the remote PC reports which one it
    // used. That report carries the token of the play change and fills in this same variable,
    // which must therefore still exist.
    sm.play_sound(channel, 2, "goal.wav", 0);
    EXPECT_EQ(channel, 255);
    ASSERT_EQ(network.changes.size(), 1u);
    // The reference points into the list of changes, so it is used before stop_sound adds another
    // entry, which could move them.
    const DISPLAY_CHANGE& play = network.changes[0].change;
    EXPECT_EQ(play.kind, CHANGE_KIND::play_sound);
    EXPECT_EQ(play.text, "goal.wav");
    sm.sound_started(4, play.token);
    EXPECT_EQ(channel, 4);
    EXPECT_EQ(sm.is_sound_playing(4), 1);
    sm.sound_started(6, 0);
    // -1 stops every channel and is sent as 255, its value in an unsigned byte. The slot's ten
    // playing flags are cleared at once, without waiting for an answer.
    sm.stop_sound(-1);
    EXPECT_EQ(network.changes.back().change.channel, 255);
    for (int c = 0; c < 10; ++c) EXPECT_EQ(sm.channel_playing[1][c], 0);

    // This PC without a sound player: nothing plays.
    sm.set_current_slot(0);
    // The variable still holds 4 from the remote sound, so reading 255 afterwards shows that the
    // failed play wrote to it.
    sm.play_sound(channel, 2, "goal.wav", 0);
    EXPECT_EQ(channel, 255);
    EXPECT_EQ(sm.is_sound_playing(0), 0);
}

TEST_F(SCREEN_BUILDING, TopRowsOfARemotePcAreTheOnesItReported)
{
    SCREEN_MANAGER& sm = screen_manager();
    sm.set_current_slot(1);
    // The remote PC's own report is the source of its top rows: area 4 gives back 17, and area 3,
    // never reported, reads as 0.
    sm.note_remote_top_row(4, 17);
    EXPECT_EQ(sm.get_area_top_row(4), 17);
    EXPECT_EQ(sm.get_area_top_row(3), 0);
    sm.set_current_slot(0);
    EXPECT_EQ(sm.get_area_top_row(-1), 0);
}

}  // namespace

TEST_F(SCREEN_BUILDING, ClickedObjectReadersAtTheirEdges)
{
    SCREEN_MANAGER& sm = screen_manager();
    struct CASE {
        std::int32_t action;
        std::int32_t read;
    };
    // The low 16 bits, sign-extended.
    for (const CASE c : {CASE{0x10000, 0}, CASE{0xFFFF, -1}, CASE{0x12345, 0x2345}, CASE{2007, 2007}, CASE{-4, -4}}) {
        const std::int16_t o = sm.add_button(10, 10, 50, 30, 0x30, 0, 12, 1, 0, "x", c.action, 77);
        // 0x12345 keeps only 0x2345, and 0x10000 loses its one set bit and reads as 0, the same as
        // an object without an action. The parameter is unaffected.
        EXPECT_EQ(sm.get_object_action(o), c.read) << c.action;
        EXPECT_EQ(sm.get_object_param(o), 77);
    }
    EXPECT_EQ(sm.get_object_action(-1), 0);
    EXPECT_EQ(sm.get_object_param(-1), 0);
    // The "none" answer is -1 here rather than 0, because 0 is the number of a real object.
    EXPECT_EQ(sm.get_object_drop_target(-1), -1);
    const std::int16_t o = sm.add_button(10, 40, 50, 60, 0x30, 0, 12, 1, 0, "y", 10, 3);
    local().object(o).drop_target = o;
    EXPECT_EQ(sm.get_object_drop_target(o), o);
    local().object(o).drop_target = -1;
    EXPECT_EQ(sm.get_object_drop_target(o), -1);
    sm.set_area_top_row(-1, 5);  // nothing to do, nothing reported
    EXPECT_EQ(reports.error_count(), 0u);

    // A pop-up menu grows with its items; the ticked one is a button with the tick mark.
    const std::int16_t owner = sm.add_button(100, 10, 200, 30, 0x30, 0, 12, 1, 0, "View", 0, 0);
    const std::int16_t menu = sm.add_popup_menu(owner);
    const GUIO& item = local().object(sm.add_checked_menu_item(menu, " Contract", 7, 2));
    // 0x2002 is the plain button type, 2, with the bit 0x2000 added for the tick. Action 7 and
    // parameter 2 are kept as for any other button.
    EXPECT_EQ(std::vector<int>({item.type, item.area, item.box_flags, item.text_format, item.font, item.action, item.parameter}),
              std::vector<int>({0x2002, menu, 0x10, 1, 1, 7, 2}));
    EXPECT_TRUE(local().area(menu).is_menu());
    EXPECT_EQ(local().area(menu).flags, 0x130);
}
