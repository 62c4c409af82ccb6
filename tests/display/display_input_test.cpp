// Input on a page, driven by scripted mouse and keyboard events on the headless clock.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display_services.h"
#include "base/input_state.h"
#include "tests/display/headless_screen.h"

namespace {

using platform::EVENT;
using platform::EVENT_KIND;

// The typing helper sends these as a key event alone, while printable bytes get a character event
// as well.
constexpr int key_tab = 9, key_enter = 13, key_backspace = 8, key_left = 37, key_right = 39, key_delete = 46;

// Googletest builds a new fixture for each test, so the display starts fresh every time. Tests
// that run a table of cases on it have to clear it themselves between cases.
class DISPLAY_INPUT : public HEADLESS_SCREEN {
protected:
    void SetUp() override
    {
        // The base must be set up before the screen is opened. If opening fails, the assertion
        // ends SetUp and the test body is not run.
        HEADLESS_SCREEN::SetUp();
        ASSERT_TRUE(open_screen());
    }

    // Plays the events and polls once a pump until they are all in, then a little longer; the objects the
    // polls chose, a run of the same object counted once.
    std::vector<std::int16_t> drive(const std::vector<EVENT>& events)
    {
        script(events);
        std::vector<std::int16_t> chosen;
        // The time allowed is two spacings more than the number of events: a click of three events
        // is polled for five spacings. The loop ends by the clock, so the clock has to move on
        // while it runs.
        const std::uint64_t end = platform::clock_ticks() + (events.size() + 2) * event_spacing;
        while (platform::clock_ticks() < end) {
            pump_messages();
            const std::int16_t object = display.poll_input();
            // Polls that give -1 are skipped and do not break a run, so the same object chosen
            // twice with idle polls between still appears once. A test that needs to see repeated
            // choices must call poll_input itself.
            if (object != -1 && (chosen.empty() || chosen.back() != object)) chosen.push_back(object);
        }
        return chosen;
    }
    static std::vector<EVENT> click(int x, int y, EVENT_KIND down = EVENT_KIND::left_down,
                                    EVENT_KIND up = EVENT_KIND::left_up)
    {
        // The move comes first so that the pointer is already at the place when the button goes
        // down. For a right click both the down and the up kind must be passed.
        return {mouse(EVENT_KIND::mouse_move, x, y), mouse(down, x, y), mouse(up, x, y)};
    }
    // Each byte typed as its key and its character; a few control bytes stand for editing keys.
    static std::vector<EVENT> typing(const std::string& text)
    {
        std::vector<EVENT> events;
        for (char c : text) {
            // Plain char may be signed, and a byte such as 0xE9 would then be negative; the cast
            // keeps it at 233 for the comparison with 128 and for the events.
            const auto byte = static_cast<std::uint8_t>(c);
            switch (byte) {
            // The continue belongs to the for loop, not the switch, so an editing key skips the
            // character event below.
            case '\t': events.push_back(key(key_tab)); continue;
            case '\n': events.push_back(key(key_enter)); continue;
            case '\b': events.push_back(key(key_backspace)); continue;
            case 0x01: events.push_back(key(key_left)); continue;
            case 0x02: events.push_back(key(key_right)); continue;
            case 0x7F: events.push_back(key(key_delete)); continue;
            default: break;
            }
            // The key event carries the capital and the character event the byte as typed: 'c'
            // goes out as key 67 and then character 99. Bytes from 128 up are sent unchanged in
            // both.
            events.push_back(key(byte < 128 ? std::toupper(byte) : byte));
            EVENT character;
            character.kind = EVENT_KIND::character;
            character.character = byte;
            events.push_back(character);
        }
        return events;
    }
    static std::vector<EVENT> join(std::vector<EVENT> a, const std::vector<EVENT>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    // Edits land in the buffer given here, which is where the tests read the result. It must
    // therefore stay alive while the field is in use and have room for the longest text and its
    // terminating null.
    std::int16_t field(int x1, int y1, int x2, int y2, char* buffer, int max_length, int extra_type = 0)
    {
        return display.add_object(guio_type::text_field | extra_type, x1, y1, x2, y2, 0, 0, 0x30, 0, 0, 0, 1,
                                  static_cast<std::int16_t>(0xFFFF), buffer, max_length, 0, 0, -1);
    }
    // The tests pass an action of 0 for buttons that are dragged or that open a menu, and leave it
    // at 1 for buttons that are simply pressed.
    std::int16_t button(int x1, int y1, int x2, int y2, int extra_type = 0, int action = 1)
    {
        return display.add_object(guio_type::clickable | extra_type, x1, y1, x2, y2, 0, 0, 0x30, 0x1234, 0x4321, 12,
                                  1, 0, "OK", 0, action, 0, -1);
    }
    // Finds the edited field by its caret, which is -1 on objects not being edited. The result is
    // compared with the indices add_object returned; if two objects had a caret, the lower index
    // would hide the other.
    int editing() const
    {
        for (int i = 0; i < display.object_count; ++i)
            if (display.object(i).caret != -1) return i;
        return -1;
    }

    DISPLAY display;
};

TEST_F(DISPLAY_INPUT, TextFieldEditing)
{
    struct CASE {
        const char* name;
        const char* start;
        int max_length;
        int type;
        std::string typed;
        const char* expected;
        bool edited;
    };
    // The caret starts behind the text. In "left, backspace, delete" two steps left put it after
    // the A of "ABC", backspace removes the A, and delete removes the B that follows, leaving "C".
    // In the hint case the maximum of -5 clears "Name" on the first key and then admits five
    // characters.
    const CASE cases[] = {
        {"typing at the end", "AB", 10, 0, "cd\n", "ABcd", true},
        {"no change", "AB", 10, 0, "\n", "AB", false},
        {"colon and backslash refused", "", 10, 0, "a:\\b\n", "ab", true},
        {"colon and backslash in a path field", "", 10, guio_type::accepts_path, "a:\\b\n", "a:\\b", true},
        {"question mark refused", "", 10, 0, "a?\n", "a", true},
        {"question mark accepted", "", 10, guio_type::accepts_question, "a?\n", "a?", true},
        {"forbidden characters", "", 20, 0, "*/<>|{}[]~\"x\n", "x", true},
        {"high characters", "", 10, 0, "\xE9\xFC\n", "\xE9\xFC", true},
        {"maximum length", "AB", 3, 0, "cde\n", "ABc", true},
        {"hint text cleared by the first key", "Name", -5, 0, "abcdefg\n", "abcde", true},
        {"left, backspace, delete", "ABC", 10, 0, "\x01\x01\b\x7f\n", "C", true},
        {"insert inside", "ABC", 10, 0, "\x01\x01\x02z\n", "ABzC", true},
        {"arrows at the ends", "AB", 10, 0, "\x02\x7fq\n", "ABq", true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's field was made with a buffer that is now out of scope, so it has to
        // leave the page before the next one is added.
        display.clear(1);
        char buffer[64];
        std::strcpy(buffer, c.start);
        const std::int16_t index = field(100, 100, 500, 130, buffer, c.max_length, c.type);
        display.draw();
        const std::vector<std::int16_t> chosen = drive(join(click(150, 110), typing(c.typed)));
        EXPECT_STREQ(buffer, c.expected);
        // Enter answers with the field if its text changed, and with nothing if it is as it was.
        EXPECT_EQ(chosen, c.edited ? std::vector<std::int16_t>{index} : std::vector<std::int16_t>{});
        EXPECT_EQ(editing(), -1);
    }
}

TEST_F(DISPLAY_INPUT, TextTooWideForTheFieldIsNotTyped)
{
    char buffer[64] = "";
    // The maximum of 60 is far above the 16 letters typed, so what stops the typing is the width
    // of the field and not the length.
    field(100, 100, 150, 130, buffer, 60);
    display.draw();
    drive(join(click(120, 110), typing("abcdefghijklmnop")));
    // No Enter was typed, so this also shows that the buffer is filled while the edit is still
    // open. The two bounds together ask that some letters were taken and some refused.
    EXPECT_GT(std::strlen(buffer), 0u);
    EXPECT_LT(std::strlen(buffer), 16u);
    EXPECT_LE(text_width(1, buffer), 50 - 10);
}

TEST_F(DISPLAY_INPUT, TabAndEnterHandTheEditOnInPageOrderAndWrapAround)
{
    char a[16] = "a", b[16] = "b", c[16] = "c", d[16] = "d";
    const std::int16_t first = field(100, 100, 300, 130, a, 10);
    const std::int16_t second = field(100, 150, 300, 180, b, 10);
    const std::int16_t third = field(100, 200, 300, 230, c, 10);
    // This field has keep_focus, and Tab on it ends the edit instead of passing it on to the first
    // field.
    const std::int16_t keeper = field(100, 250, 300, 280, d, 10, guio_type::keep_focus);
    display.draw();
    struct STEP {
        std::vector<EVENT> events;
        int editing;
    };
    // Each step goes on from the state the one before it left, so their order matters. The x is
    // typed into the second field before Enter hands the edit to the third.
    const STEP steps[] = {
        {click(150, 110), first},       {typing("\t"), second}, {typing("x\n"), third}, {typing("\t"), keeper},
        {typing("\t"), -1},             {click(150, 210), third}, {typing("\t"), keeper},
    };
    int step_number = 0;
    for (const STEP& step : steps) {
        SCOPED_TRACE(step_number++);
        drive(step.events);
        EXPECT_EQ(editing(), step.editing);
    }
    EXPECT_STREQ(b, "bx");

    // After the last field of the page the edit goes back to the first.
    display.clear(1);
    // This page has no field with keep_focus, so Tab on the last one can wrap around.
    const std::int16_t top = field(100, 100, 300, 130, a, 10);
    field(100, 150, 300, 180, b, 10);
    const std::int16_t last = field(100, 200, 300, 230, c, 10);
    display.draw();
    drive(click(150, 210));
    EXPECT_EQ(editing(), last);
    drive(typing("\t"));
    EXPECT_EQ(editing(), top);
}

TEST_F(DISPLAY_INPUT, APressOnAnotherObjectWhileEditingIsAnsweredWithThatObject)
{
    // As on a page of name fields (clickable fields) and buttons: the press that ends an edit is not spent
    // on ending it.
    char a[16] = "a", b[16] = "b";
    field(100, 100, 300, 130, a, 10, guio_type::clickable);
    const std::int16_t second = field(100, 150, 300, 180, b, 10, guio_type::clickable);
    const std::int16_t ok = button(400, 400, 500, 440);
    display.draw();
    // Without an Enter the first field is still being edited when the next click arrives, which is
    // the situation under test.
    drive(join(click(150, 110), typing("x")));
    // The answer is the second field alone: the first is not reported although its text changed to
    // "ax". Its text is kept all the same, as the last check shows.
    EXPECT_EQ(drive(click(150, 160)), std::vector<std::int16_t>{second});
    EXPECT_EQ(editing(), second) << "the caret goes to the field clicked";
    drive(typing("y"));
    EXPECT_STREQ(b, "by");
    EXPECT_EQ(drive(click(450, 420)), std::vector<std::int16_t>{ok}) << "the first press on the button counts";
    EXPECT_EQ(editing(), -1);
    EXPECT_STREQ(a, "ax");
}

TEST_F(DISPLAY_INPUT, ShiftTabGoesBackAFieldAndWrapsAround)
{
    char a[16] = "a", b[16] = "b", c[16] = "c";
    const std::int16_t first = field(100, 100, 300, 130, a, 10);
    const std::int16_t second = field(100, 150, 300, 180, b, 10);
    const std::int16_t third = field(100, 200, 300, 230, c, 10);
    display.draw();
    EVENT back = key(key_tab);
    // Shift travels as a flag on the same Tab key event, so typing cannot produce it and the event
    // is built by hand.
    back.shift = 1;
    drive(click(150, 160));
    ASSERT_EQ(editing(), second);
    drive({back});
    EXPECT_EQ(editing(), first);
    // From the first field the step back wraps to the third, and the plain Tab after it wraps
    // forward to the first again.
    drive({back});
    EXPECT_EQ(editing(), third);
    drive(typing("\t"));
    EXPECT_EQ(editing(), first) << "Tab still goes forward";
}

TEST_F(DISPLAY_INPUT, ARefusedCharacterIsNotedForTheScreen)
{
    struct CASE {
        const char* name;
        std::string typed;
        // With a maximum of 3, "abcd" has its d turned away for lack of room and not for what it
        // is, hence the 0 in place of a character.
        std::uint8_t refused;  // 0: the field was full
    };
    const CASE cases[] = {{"full", "abcd", 0}, {"not allowed", "a<", '<'}, {"also not allowed", "a>", '>'}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing sets refused_object back to -1, so a refusal left from the previous case cannot
        // satisfy the checks of this one.
        display.clear(1);
        char buffer[16] = "";
        const std::int16_t index = field(100, 100, 500, 130, buffer, 3);
        display.draw();
        drive(join(click(150, 110), typing(c.typed)));
        EXPECT_EQ(display.refused_object, index);
        EXPECT_EQ(display.refused_character, c.refused);
    }
    display.clear(1);
    EXPECT_EQ(display.refused_object, -1);
}

TEST_F(DISPLAY_INPUT, ClickingOutsideEndsTheEdit)
{
    char a[16] = "a";
    const std::int16_t index = field(100, 100, 300, 130, a, 10);
    display.draw();
    // On an empty part of the page there is no other object to answer with, so the press that ends
    // the edit is answered with the changed field.
    EXPECT_EQ(drive(join(join(click(150, 110), typing("z")), click(600, 500))), std::vector<std::int16_t>{index});
    EXPECT_EQ(editing(), -1);
    EXPECT_STREQ(a, "az");
}

TEST_F(DISPLAY_INPUT, ButtonsAnswerToTheirOwnMouseButton)
{
    const std::int16_t left = button(100, 100, 200, 140);
    const std::int16_t right = button(300, 100, 400, 140, guio_type::right_button);
    display.draw();
    struct CASE {
        int x;
        EVENT_KIND down, up;
        std::vector<std::int16_t> chosen;
    };
    // The buttons cover x 100 to 200 and 300 to 400, so 250 falls in the gap between them. A press
    // with the wrong mouse button must choose nothing.
    const CASE cases[] = {
        {150, EVENT_KIND::left_down, EVENT_KIND::left_up, {left}},
        {150, EVENT_KIND::right_down, EVENT_KIND::right_up, {}},
        {350, EVENT_KIND::left_down, EVENT_KIND::left_up, {}},
        {350, EVENT_KIND::right_down, EVENT_KIND::right_up, {right}},
        {250, EVENT_KIND::left_down, EVENT_KIND::left_up, {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(drive(click(c.x, 120, c.down, c.up)), c.chosen);
        // By now the mouse button has been let go, and neither button may stay highlighted whether
        // it was chosen or not.
        EXPECT_FALSE(display.object(left).highlighted);
        EXPECT_FALSE(display.object(right).highlighted);
    }
    // Held down, the button is chosen on every poll until the button is let go.
    script({mouse(EVENT_KIND::mouse_move, 150, 120), mouse(EVENT_KIND::left_down, 150, 120)});
    // The pumps take in the move and the press without polling. The polls are then made directly,
    // because drive would fold repeated choices into one.
    for (int i = 0; i < 60; ++i) pump_messages();
    EXPECT_EQ(display.poll_input(), left);
    EXPECT_EQ(display.poll_input(), left);
    EXPECT_TRUE(display.object(left).highlighted);
    EXPECT_EQ(get_cursor_state(), 2);
}

TEST_F(DISPLAY_INPUT, ShortcutsAndThePageClickObject)
{
    const std::int16_t ok = button(100, 100, 200, 140);
    const std::int16_t other = button(300, 100, 400, 140);
    display.shortcut_key = 'q';
    display.shortcut_object = ok;
    display.left_click_object = other;
    display.draw();
    // The pointer is moved off both buttons first, so a choice can come from the keyboard alone.
    // The x is no shortcut and chooses nothing; the q does.
    EXPECT_EQ(drive(join({mouse(EVENT_KIND::mouse_move, 700, 500)}, typing("xq"))), std::vector<std::int16_t>{ok});
    // A click anywhere chooses the page's click object, once.
    EXPECT_EQ(drive(click(700, 500)), std::vector<std::int16_t>{other});
    // The page's click object is used up by the click that chose it, so the same click made again
    // finds nothing.
    EXPECT_EQ(display.left_click_object, -1);
    EXPECT_EQ(drive(click(700, 500)), std::vector<std::int16_t>{});
}

TEST_F(DISPLAY_INPUT, DraggingAnObjectFindsItsDropTarget)
{
    struct CASE {
        const char* name;
        int x, y;
        bool onto_target;
    };
    const CASE cases[] = {
        {"onto a button", 450, 320, true},
        {"onto a button that is no drop target", 450, 420, false},
        {"onto nothing", 650, 200, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs fresh objects, since the drag before it left its drop target and drop
        // position on the old ones.
        display.clear(1);
        const std::int16_t dragged = button(100, 300, 160, 330, guio_type::draggable, 0);
        const std::int16_t target = button(400, 300, 500, 340);
        button(400, 400, 500, 440, guio_type::not_drop_target);
        display.draw();
        // The press lands 10 pixels right of and 10 below the corner of the button. The first move
        // already carries the pointer 90 pixels away, which makes it a drag before the pointer
        // reaches its end point.
        const std::vector<EVENT> events = {
            mouse(EVENT_KIND::mouse_move, 110, 310), mouse(EVENT_KIND::left_down, 110, 310),
            mouse(EVENT_KIND::mouse_move, 200, 310), mouse(EVENT_KIND::mouse_move, c.x, c.y),
            mouse(EVENT_KIND::left_up, c.x, c.y)};
        // The answer is the dragged object in every case, even when it was dropped on nothing;
        // where it landed has to be read from drop_target.
        EXPECT_EQ(drive(events), std::vector<std::int16_t>{dragged});
        const GUIO& o = display.object(dragged);
        EXPECT_EQ(o.drop_target, c.onto_target ? target : -1);
        // The outline keeps its offset from the pointer. Dropped at 450, 320 the left edge is 100
        // + 450 - 110 = 440 and the bottom edge 330 + 320 - 310 = 340, with no snapping to the
        // target.
        EXPECT_EQ(o.drop_x1, 100 + c.x - 110);
        EXPECT_EQ(o.drop_y2, 330 + c.y - 310);
        EXPECT_EQ(display.input_state, input_tracking);
    }
}

TEST_F(DISPLAY_INPUT, ADraggedOutlineStaysOnTheScreen)
{
    const std::int16_t dragged = button(100, 300, 160, 330, guio_type::draggable, 0);
    display.draw();
    // The button is still held when this returns, so the outline can be looked at in mid-drag.
    // Unlimited, its corner would be at 160 + 685 = 845 and 330 + 288 = 618, outside the 800 x 600
    // screen.
    drive({mouse(EVENT_KIND::mouse_move, 110, 310), mouse(EVENT_KIND::left_down, 110, 310),
           mouse(EVENT_KIND::mouse_move, 795, 598)});
    const GUIO& o = display.object(dragged);
    EXPECT_EQ(o.drop_x2, 799);
    EXPECT_EQ(o.drop_y2, 599);
    auto red_on_bottom_edge = [&] {
        int red = 0;
        for (int x = 799 - 60; x <= 799; ++x) red += at(x, 599) == colour_red ? 1 : 0;
        return red;
    };
    // The bound is loose on purpose: it asks for an edge along the last row and does not fix how
    // many of the 61 pixels are red.
    EXPECT_GT(red_on_bottom_edge(), 10);
    drive({mouse(EVENT_KIND::left_up, 795, 598)});
    EXPECT_EQ(red_on_bottom_edge(), 0);  // the screen under the outline is put back
}

TEST_F(DISPLAY_INPUT, AMenuOpensOnAPressAndAnItemIsChosenByAClick)
{
    const std::int16_t opener = button(100, 50, 200, 80, 0, 0);
    // The last argument ties the area to the opener, so that a press on that button shows it.
    const std::int16_t menu = display.add_area(0, 0, 0, 0, 1, nullptr, 0, nullptr, 0, 0x1111, opener);
    const std::int16_t first = display.add_object(guio_type::clickable, 0, 0, 0, 0, 0, 0, 0x30, 0, 0x2222, 0, 1, 0,
                                                  "First", 0, 7, 0, menu);
    const std::int16_t second = display.add_object(guio_type::clickable, 0, 0, 0, 0, 0, 1, 0x30, 0, 0x2222, 0, 1, 0,
                                                   "Second", 0, 8, 0, menu);
    // Hidden before the first draw, so that the visibility checked further down can only come from
    // the press.
    display.area(menu).visible = 0;
    display.draw();
    EXPECT_EQ(drive({mouse(EVENT_KIND::mouse_move, 150, 60), mouse(EVENT_KIND::left_down, 150, 60)}),
              std::vector<std::int16_t>{});
    ASSERT_EQ(display.input_state, input_menu_open);
    ASSERT_TRUE(display.area(menu).visible);
    // The items were added with coordinates 0 and take their bounds from their cells, so the place
    // to click is worked out from the object and not written as numbers.
    const GUIO& item = display.object(second);
    const int x = (item.x1 + item.x2) / 2, y = (item.y1 + item.y2) / 2;
    // Letting go over the opener leaves the menu open and chooses nothing; it takes the separate
    // click on the item to choose it and close the menu.
    EXPECT_EQ(drive(join({mouse(EVENT_KIND::left_up, 150, 60)}, click(x, y))), std::vector<std::int16_t>{second});
    EXPECT_EQ(display.input_state, input_tracking);
    EXPECT_FALSE(display.area(menu).visible);
    EXPECT_FALSE(display.object(first).highlighted);
}

TEST_F(DISPLAY_INPUT, ASubMenuOpensAndClosesAfterThePointerRestsOnItsItem)
{
    const std::int16_t opener = button(100, 50, 200, 80, 0, 0);
    const std::int16_t menu = display.add_area(0, 0, 0, 0, 1, nullptr, 0, nullptr, 0, 0x1111, opener);
    const std::int16_t plain = display.add_object(guio_type::clickable, 0, 0, 0, 0, 0, 0, 0x30, 0, 0x2222, 0, 1, 0,
                                                  "Plain", 0, 7, 0, menu);
    const std::int16_t more = display.add_object(guio_type::clickable, 0, 0, 0, 0, 0, 1, 0x30, 0, 0x2222, 0, 1, 0,
                                                 "More", 0, 0, 0, menu);
    // The sub-menu hangs on the "More" item in the same way as the menu hangs on its opener.
    const std::int16_t sub_menu = display.add_area(0, 0, 0, 0, 1, nullptr, 0, nullptr, 0, 0x1111, more);
    display.add_object(guio_type::clickable, 0, 0, 0, 0, 0, 0, 0x30, 0, 0x2222, 0, 1, 0, "Deeper", 0, 9, 0, sub_menu);
    display.draw();
    drive({mouse(EVENT_KIND::mouse_move, 150, 60), mouse(EVENT_KIND::left_down, 150, 60),
           mouse(EVENT_KIND::left_up, 150, 60)});
    ASSERT_EQ(display.input_state, input_menu_open);
    // Moves the pointer to the middle of an item and polls for the given ticks plus one event
    // spacing, in which the move can arrive. Each poll must give -1, since resting on an item may
    // open or close a menu but chooses nothing.
    auto rest_on = [&](std::int16_t item, std::uint64_t ticks) {
        const GUIO& o = display.object(item);
        script({mouse(EVENT_KIND::mouse_move, (o.x1 + o.x2) / 2, (o.y1 + o.y2) / 2)});
        const std::uint64_t end = platform::clock_ticks() + event_spacing + ticks;
        while (platform::clock_ticks() < end) {
            pump_messages();
            EXPECT_EQ(display.poll_input(), -1);
        }
    };
    rest_on(more, 250);
    EXPECT_TRUE(display.object(more).highlighted);
    EXPECT_FALSE(display.area(sub_menu).visible);
    // The rests add up: 250 ticks were too few and about 100 more are enough. The second move goes
    // to the same point and must not start the wait again.
    rest_on(more, 100);
    EXPECT_TRUE(display.area(sub_menu).visible);
    // The highlight leaves "More" while its sub-menu is still open; closing takes a rest of its
    // own, more than 200 ticks and done after about 150 more.
    rest_on(plain, 200);
    EXPECT_FALSE(display.object(more).highlighted);
    EXPECT_TRUE(display.area(sub_menu).visible);
    rest_on(plain, 150);
    EXPECT_FALSE(display.area(sub_menu).visible);
    EXPECT_TRUE(display.area(menu).visible);
    EXPECT_TRUE(display.object(opener).highlighted);
}

TEST_F(DISPLAY_INPUT, EditingAnObjectThatIsNoTextFieldIsReported)
{
    test_support::RECORDING_REPORTS reports;
    button(100, 100, 200, 140);
    int cursor = 0;
    // The button was added first, so its index is 0. Asking to edit it gives 0 and one report.
    EXPECT_EQ(display.edit_text(0, cursor), 0);
    EXPECT_EQ(reports.error_count(), 1u);
    // The count of reports runs on, so the poll in a state it does not know adds the second one
    // and chooses nothing.
    display.input_state = 7;
    EXPECT_EQ(display.poll_input(), -1);
    EXPECT_EQ(reports.error_count(), 2u);
}

}  // namespace
