// Damaged input sent over loopback in one process. A PC's bad message to the host gets one report,
// changes nothing of the host's page or of what it sent, and the PC is dropped; a bad message from the host
// gets one report on the showing PC and is applied no further.
#include <gtest/gtest.h>

#include <functional>

#include "base/net/network_link.h"
#include "tests/net/loopback_fixture.h"
#include "tests/net/protocol_fixture.h"
#include "tests/support/network_notices.h"

namespace {

using BYTES = std::vector<std::uint8_t>;

// Copies the bytes out of the buffer, so the result stays good when the caller resets the buffer
// for its next message, as header_of below does.
BYTES bytes_of(const NET_BUFFER& buffer) { return BYTES(buffer.data(), buffer.data() + buffer.length()); }

// An input message for an object of the page the host sent, with a change made to its state record.
BYTES input_for(const SENT_COPY& sent, std::int16_t chosen, const std::function<void(WIRE_OBJECT&)>& forge = {},
                std::int16_t drop = -1)
{
    // The message is the kind, the chosen index, the state record and the drop target. Without a
    // drop target it ends after the -1.
    NET_BUFFER out(net_message_limit);
    out.write_byte(message_kind::input);
    out.write_int16(chosen);
    // An index outside the sent page takes a blank record instead of reading past the page, so a
    // test can still build a message for object 1199 of a page of two.
    WIRE_OBJECT state = chosen >= 0 && chosen < sent.count ? sent.objects[static_cast<std::size_t>(chosen)] : WIRE_OBJECT{};
    // The change is made to a local copy, so the host's own record of what it sent stays as it was
    // and the two differ only in the forged field.
    if (forge) forge(state);
    write_state(out, state);
    out.write_int16(drop);
    // A drop target lengthens the message by a 16-bit 16, the 32-bit values 0 to 3 and a second
    // state record. That record repeats the chosen object's state, not the target's.
    if (drop != -1) {
        out.write_int16(16);
        for (int i = 0; i < 4; ++i) out.write_int32(i);
        write_state(out, state);
    }
    return bytes_of(out);
}

// One bad message to the host. The frame is built by a function because a forged input starts from
// the host's sent copy, which exists only once the case has set up its link.
struct HOST_CASE {
    const char* name;
    // When false, send_display is skipped and the input arrives although no page has gone out.
    bool page_sent;
    std::function<BYTES(const SENT_COPY&)> frame;  // the whole frame, length included
};

class DAMAGED_INPUT : public LOOPBACK {
protected:
    // Object 0 is a clickable button with action 5 and parameter 77, object 1 a label that is not
    // clickable. The cases name them by index, so the order of the calls matters.
    void build(DISPLAY& d)
    {
        const std::uint16_t white = rgb_to_pixel(255, 255, 255);
        d.clear(1);
        d.add_object(guio_type::clickable, 10, 10, 90, 30, 0, 0, 0x30, 5, 6, 12, 1, static_cast<std::int16_t>(white),
                     "Back", 0, 5, 77, -1);
        d.add_object(1, 10, 40, 90, 60, 0, 0, 0x10, 5, 0, 1, 1, 7, "Label", 0, 0, 0, -1);
        d.add_area(0, 100, 799, 599, 2, nullptr, 10, nullptr, 0x10, 4, -1);
    }
    // The area in build ends at 799, 599, the last pixel of a frame of this size.
    test_support::HEADLESS_FRAME frame_{800, 600};
};

}  // namespace

TEST_F(DAMAGED_INPUT, ABadMessageToTheHostIsReportedOnceLeavesItsPageAloneAndDropsThePeer)
{
    // The first two frames lie about their length: 50000 and -5 are announced and one byte
    // follows. The third has a true length of 3, but its message stops after the chosen index,
    // before the state record.
    const HOST_CASE cases[] = {
        {"oversized frame", true, [](const SENT_COPY&) { return frame(50000, {6}); }},
        {"negative frame", true, [](const SENT_COPY&) { return frame(-5, {6}); }},
        {"truncated message", true, [](const SENT_COPY&) { return frame(3, {6, 0, 0}); }},
        {"input before any page", false, [](const SENT_COPY& s) {
             // The length is taken from the message itself, so the frame is sound and only what it
             // holds can be refused.
             const BYTES m = input_for(s, 0);
             return frame(static_cast<std::int32_t>(m.size()), m);
         }},
        {"forged action", true, [](const SENT_COPY& s) {
             // The page was sent with action 5 for this object, so 1000 disagrees with the sent
             // copy.
             const BYTES m = input_for(s, 0, [](WIRE_OBJECT& w) { w.action = 1000; });
             return frame(static_cast<std::int32_t>(m.size()), m);
         }},
        {"forged parameter", true, [](const SENT_COPY& s) {
             const BYTES m = input_for(s, 0, [](WIRE_OBJECT& w) { w.parameter = -1; });
             return frame(static_cast<std::int32_t>(m.size()), m);
         }},
        {"object out of range", true, [](const SENT_COPY& s) {
             const BYTES m = input_for(s, 1199);
             return frame(static_cast<std::int32_t>(m.size()), m);
         }},
        {"drop target out of range", true, [](const SENT_COPY& s) {
             // The chosen object 0 is valid here; only the target 900 lies outside the page of two
             // objects.
             const BYTES m = input_for(s, 0, {}, 900);
             return frame(static_cast<std::int32_t>(m.size()), m);
         }},
        {"drop target not a button", true, [](const SENT_COPY& s) {
             // Object 1 is on the page, but it is the label.
             const BYTES m = input_for(s, 0, {}, 1);
             return frame(static_cast<std::int32_t>(m.size()), m);
         }},
        {"foreign sound token", true, [](const SENT_COPY&) { return frame(6, {13, 5, 0, 0, 0, 2}); }},
        {"objects sent to the host", true, [](const SENT_COPY&) { return frame(5, {1, 0, 0, 0, 0}); }},
        {"scroll row of an area it does not have", true, [](const SENT_COPY&) { return frame(7, {15, 9, 0, 1, 0, 0, 0}); }},
    };
    for (const HOST_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder belongs to the fixture and outlives the loop's turns, while the counts
        // below are meant for a single case.
        reports.clear();
        HOST host;
        ASSERT_TRUE(host.open());
        DISPLAY mirror(1);
        NETWORK_LINK link(host.network, mirror, 1);
        // A bare socket is used instead of a CLIENT because it writes the bytes as given, false
        // lengths included.
        RAW_PEER peer(port);
        ASSERT_TRUE(host.accept());
        build(mirror);
        if (c.page_sent) { ASSERT_EQ(send_display(link.protocol(), 1, 1), 1); }
        // A copy by value, so that the comparison at the end sees a change made to the host's
        // record in the meantime.
        const SENT_COPY before = *link.protocol().sent_copy(1);
        std::vector<WIRE_OBJECT> page;
        for (int i = 0; i < mirror.object_count; ++i) page.push_back(wire_object(mirror, i));

        ASSERT_TRUE(peer.write(c.frame(before)));
        std::int16_t chosen = -1;
        // A fault may show while the frame is received or only when its message is applied, so the
        // loop waits for the lost callback, which covers both, and gives up after 2000 polls.
        for (int i = 0; i < 2000 && host.lost.empty(); ++i) {
            std::int16_t from = 0;
            if (link.receive(from))
                chosen = link.apply_received(mirror, 1);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Comparing the whole list also fails when the loss is called back twice.
        EXPECT_EQ(host.lost, std::vector<std::int16_t>{1});
        EXPECT_FALSE(host.network.connection_open(1));
        EXPECT_EQ(chosen, -1);
        // Shown without a box that would wait for a click and hold up the other PCs.
        EXPECT_EQ(test_support::recorded_network_faults(), 1u);
        // On the host the fault is counted among the network notices alone; on the showing PC, in
        // the next test, it counts as an error report.
        EXPECT_EQ(reports.error_count(), 0u);
        const SENT_COPY& after = *link.protocol().sent_copy(1);
        EXPECT_EQ(after.count, before.count);
        for (int i = 0; i < mirror.object_count; ++i) {
            EXPECT_TRUE(wire_object(mirror, i) == page[static_cast<std::size_t>(i)]) << i;
            EXPECT_EQ(mirror.object(i).drop_target, -1);
        }
    }
}

TEST_F(DAMAGED_INPUT, ABadMessageFromTheHostIsReportedOnceAndAppliedNoFurther)
{
    NET_BUFFER header(net_message_limit);
    // Writes a header that announces a number of areas and objects without sending them, so a case
    // can follow it with a bad block or announce too many. The shared buffer is reset first, and
    // the bytes are returned as a copy.
    auto header_of = [&](const char* path, std::int16_t areas, std::int16_t objects) {
        header.reset();
        header.write_byte(message_kind::header);
        header.write_text(path);
        header.write_byte(1);
        header.write_int16(areas);
        header.write_int16(objects);
        header.write_byte(0);
        header.write_int16(-1);
        return bytes_of(header);
    };
    struct CLIENT_CASE {
        const char* name;
        std::vector<BYTES> messages;  // the last one is the bad one
    } cases[] = {
        {"objects before their header", {{1, 0, 0, 0, 0}}},
        {"a path with ..", {header_of("c:\\game\\pictures\\..\\..\\..\\boot.ini", 0, 0)}},
        {"more objects than a display holds", {header_of("", 0, 1200)}},
        {"more areas than a display holds", {header_of("", 250, 0)}},
        {"an object in an area that is not there", {header_of("", 0, 1), {1, 0, 0, 4, 0, 3, 0}}},
        {"a reference forward", {header_of("", 0, 1), {1, 0, 0, 8, 0, 0, 0}}},
        {"a delta with no page before it", {header_of("", 0, 1), {1, 0, 0, 16, 0}}},
        {"a text without its zero", {header_of("", 0, 1), {1, 0, 0x40, 0, 0, 3, 0, 'a', 'b', 'c'}}},
        {"truncated objects", {header_of("", 0, 2), {1, 0, 0, 0, 0, 1, 0}}},
        {"a font that does not exist", {header_of("", 0, 1), {1, 0, 0x10, 0, 0, 99}}},
        {"a column weight block of the wrong length", {header_of("", 1, 0), {2, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1, 2, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF}}},
        {"an area owned by an object that is not coming", {header_of("", 1, 0), {2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 5, 0}}},
        {"a sound channel that does not exist", {{11, 10}}},
        {"a print line with no job", {{25, 2, 0, 'x', 0}}},
        {"a kind only a client sends", {{6, 0, 0}}},
    };
    for (const CLIENT_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        HOST host;
        CLIENT client;
        ASSERT_TRUE(join_game(host, client));
        DISPLAY shown(1);
        NETWORK_LINK link(client.network, shown, 0);
        // The messages are sent before the client polls; they wait in the connection and arrive in
        // the order sent.
        for (const BYTES& m : c.messages) ASSERT_EQ(host.network.send(m.data(), static_cast<std::int32_t>(m.size()), 1), 1);
        std::size_t applied = 0;
        for (int i = 0; i < 2000 && applied < c.messages.size(); ++i) {
            std::int16_t from = 0;
            if (link.receive(from)) {
                link.apply_received(shown, 0);
                ++applied;
                // Checked after each message: with a header and a bad block, bad() must be false
                // after the first and true after the second, so the fault is pinned to the last
                // message.
                EXPECT_EQ(link.protocol().bad(), applied == c.messages.size());
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        EXPECT_EQ(applied, c.messages.size());
        EXPECT_EQ(reports.error_count(), 1u);
        EXPECT_EQ(shown.object_count, 0);
        // An area may already have been added when the fault is found, so one is allowed; objects
        // must not be left behind.
        EXPECT_LE(shown.area_count, 1);
    }
}

TEST_F(DAMAGED_INPUT, APageSentOverLoopbackArrivesWholeAndTheChoiceComesBack)
{
    HOST host;
    CLIENT client;
    ASSERT_TRUE(join_game(host, client));
    DISPLAY mirror(1), shown(1);
    NETWORK_LINK host_link(host.network, mirror, 1), client_link(client.network, shown, 0);
    build(mirror);
    ASSERT_EQ(send_display(host_link.protocol(), 1, 1), 1);
    int applied = 0;
    // Stops at the fourth message, the number this page takes, or after 2000 polls. A shorter
    // count fails the assertion below before the pages are compared.
    for (int i = 0; i < 2000 && applied < 4; ++i) {
        std::int16_t from = 0;
        if (client_link.receive(from)) {
            client_link.apply_received(shown, 0);
            EXPECT_FALSE(client_link.protocol().bad());
            ++applied;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ASSERT_EQ(applied, 4);
    ASSERT_EQ(shown.object_count, mirror.object_count);
    for (int i = 0; i < mirror.object_count; ++i) EXPECT_TRUE(wire_object(shown, i) == wire_object(mirror, i)) << i;
    EXPECT_EQ(shown.draw_received, 1);

    // The choice is object 0, the Back button. Sending it takes draw_received back from 1 to 0.
    ASSERT_EQ(client_link.protocol().send_input(1, 0), 1);
    EXPECT_EQ(shown.draw_received, 0);
    std::int16_t chosen = -1;
    // The wait ends on a value other than -1, not on a nonzero one, because 0 is a valid choice.
    for (int i = 0; i < 2000 && chosen == -1; ++i) {
        std::int16_t from = 0;
        if (host_link.receive(from))
            chosen = host_link.apply_received(mirror, 1);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(chosen, 0);
    EXPECT_TRUE(host.lost.empty());
    EXPECT_EQ(reports.error_count(), 0u);
}
