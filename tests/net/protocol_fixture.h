// The display protocol between two displays in one process: a host's mirror and a showing PC's display,
// the messages carried by a recording pipe. A sample page has a weighted table, a button, a text field and
// a pop-up menu.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "base/net/display_protocol.h"
#include "base/net/net_buffer.h"
#include "tests/support/headless_frame.h"
#include "tests/support/recording_reports.h"

// Takes the place of the network: a sent message is kept for the test to deliver or inspect.
// connections and sent grow together, so the same index in both belongs to one message.
struct PIPE : MESSAGE_PORT {
    bool send(std::int16_t connection, const std::uint8_t* data, std::size_t length) override
    {
        connections.push_back(connection);
        // The bytes are copied, so the sender may reuse its buffer.
        sent.emplace_back(data, data + length);
        return !failing;
    }
    std::vector<std::int16_t> connections;
    std::vector<std::vector<std::uint8_t>> sent;
    // Makes send report failure; the message is recorded all the same.
    bool failing = false;
};

// Object indexes of the sample page.
namespace sample {
// These follow the order of the add_object calls in build_page: the three menu items are 3 to 5
// and the cells start at 6. An object added before them shifts the numbers.
constexpr std::int16_t button = 0, field = 1, menu_owner = 2, first_item = 3, first_cell = 6;
constexpr std::int32_t button_action = 5, field_action = 6, item_action = 8;
constexpr std::int16_t field_length = 12;
}  // namespace sample

class PROTOCOL : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen_manager().reset();
        // The host has room for a copy for every player slot, the showing PC for one.
        host.allocate_sent_copies(player_slot_count);
        client.allocate_sent_copies(1);
    }
    void TearDown() override { screen_manager().reset(); }

    // The sample page; cell_text changes the table's texts.
    void build_page(DISPLAY& d, const char* cell_text = "Cell", int cells = 40)
    {
        // Clearing first lets a test build the page again on the same display with indexes
        // starting from 0.
        d.clear(1);
        const std::uint16_t red = rgb_to_pixel(255, 0, 0), green = rgb_to_pixel(0, 255, 0);
        const std::uint16_t white = rgb_to_pixel(255, 255, 255), navy = rgb_to_pixel(0, 0, 128);
        // Pixels are unsigned and the display takes signed 16-bit colours; the cast keeps the
        // bits, though a high value turns negative.
        const auto c = [](std::uint16_t v) { return static_cast<std::int16_t>(v); };
        d.add_object(guio_type::clickable, 10, 10, 90, 30, 0, 0, 0x30, c(red), c(green), 12, 1, c(white), "Back", 0,
                     sample::button_action, 77, -1);
        // The text lives in the fixture, not in this call, and each build sets it back to Typed.
        std::strcpy(field_text, "Typed");
        d.add_object(guio_type::clickable | guio_type::text_field, 100, 10, 300, 30, 0, 0, 0x30, c(white), 0, 0, 1,
                     c(navy), field_text, sample::field_length, sample::field_action, 0, -1);
        d.add_object(guio_type::clickable, 400, 10, 480, 30, 0, 0, 0x30, c(navy), c(green), 12, 2, c(white), "Menu", 0, 7,
                     0, -1);
        // The area comes after its owner, object 2, and before its items, which need the index
        // returned here.
        const std::int16_t menu = d.add_area(0, 0, 0, 0, 1, nullptr, 0, nullptr, 0, c(navy), sample::menu_owner);
        for (const char* item : {"First", "Second", "Third"})
            d.add_object(guio_type::clickable, 0, 0, 0, 0, 0, 0, 0x30, c(navy), c(green), 1, 1, c(white), item, 0,
                         sample::item_action, 1, menu);
        const std::uint8_t weights[3] = {3, 1, 2};
        const std::int16_t table = d.add_area(10, 40, 700, 500, 3, weights, 10, nullptr, 0x10, c(navy), -1);
        // Cells fill the table row by row: cell 7 goes to column 1 of row 2. The default 40 cells
        // take 14 rows, the last holding a single cell. The cell's number is also its parameter.
        for (int i = 0; i < cells; ++i)
            d.add_object(1, 0, 0, 0, 0, i % 3, i / 3, 0x10, c(red), 0, 1, 1, c(white), cell_text, 0, 0, i, table);
        d.shortcut_key = 27;
        d.shortcut_object = sample::button;
    }

    // Applies every message the host sent to the showing PC, in order; the number applied without fault.
    int deliver_to_client(std::size_t from = 0)
    {
        int good = 0;
        NET_BUFFER in(net_message_limit);
        // Starting at a later index lets a test deliver only what was sent since an earlier
        // delivery.
        for (std::size_t i = from; i < host_pipe.sent.size(); ++i) {
            in.assign(host_pipe.sent[i].data(), host_pipe.sent[i].size());
            client.apply_message(1, 0, in);
            // The flag is read after each message, so a result below the number delivered shows
            // that a fault occurred.
            if (!client.bad()) ++good;
        }
        return good;
    }

    // Puts the bytes in a buffer of its own, so the caller's message is unchanged and can be
    // applied again. Returns what the host's apply_message gives back.
    std::int16_t apply_to_host(const NET_BUFFER& message, std::int16_t slot = 1)
    {
        NET_BUFFER in(net_message_limit);
        in.assign(message.data(), message.length());
        return host.apply_message(1, slot, in);
    }

    void expect_same_page()
    {
        // The counts must agree before the loops index both displays. A failed assertion leaves
        // only this function; the calling test goes on.
        ASSERT_EQ(client_display.object_count, host_display.object_count);
        ASSERT_EQ(client_display.area_count, host_display.area_count);
        for (int i = 0; i < host_display.object_count; ++i) {
            const WIRE_OBJECT a = wire_object(host_display, i), b = wire_object(client_display, i);
            EXPECT_TRUE(a == b) << "object " << i << " '" << a.text << "' / '" << b.text << "'";
            EXPECT_STREQ(host_display.object(i).text, client_display.object(i).text) << i;
        }
        for (int i = 0; i < host_display.area_count; ++i) {
            const AREA &a = host_display.area(i), &b = client_display.area(i);
            EXPECT_EQ(std::tie(a.x1, a.y1, a.x2, a.y2, a.flags, a.colour, a.owner_object, a.columns, a.visible_rows),
                      std::tie(b.x1, b.y1, b.x2, b.y2, b.flags, b.colour, b.owner_object, b.columns, b.visible_rows))
                << "area " << i;
            // The whole weight arrays are compared, so entries beyond the columns in use must
            // match too.
            EXPECT_EQ(0, std::memcmp(a.column_weights, b.column_weights, sizeof a.column_weights)) << i;
            EXPECT_EQ(0, std::memcmp(a.row_weights, b.row_weights, sizeof a.row_weights)) << i;
        }
        EXPECT_EQ(client_display.shortcut_key, host_display.shortcut_key);
        EXPECT_EQ(client_display.shortcut_object, host_display.shortcut_object);
    }

    test_support::HEADLESS_FRAME frame{800, 600};
    test_support::RECORDING_REPORTS reports;
    char field_text[64] = {};
    DISPLAY host_display{1};
    DISPLAY client_display{1};
    PIPE host_pipe, client_pipe;
    // Declared after the displays and pipes because members are constructed in that order and the
    // protocols are built from them.
    DISPLAY_PROTOCOL host{host_display, host_pipe, 1};
    DISPLAY_PROTOCOL client{client_display, client_pipe, 0};
};

// A state record of an input message, as the showing PC writes it, from what the host sent.
inline void write_state(NET_BUFFER& out, const WIRE_OBJECT& w, const char* text = nullptr)
{
    // The fields carry no tags, so their order and widths are the format; a change here must match
    // what the host reads.
    out.write_int32(w.type);
    for (std::int16_t v : {w.x1, w.y1, w.x2, w.y2}) out.write_int16(v);
    out.write_byte(w.column);
    out.write_int16(w.row);
    out.write_int32(w.box_flags);
    out.write_int16(w.fill_colour);
    out.write_int16(w.highlight_colour);
    out.write_int32(w.text_format);
    out.write_byte(w.font);
    out.write_int16(w.text_colour);
    // A given text replaces the sent one, which lets a test send what was typed in a field while
    // the other values stay as sent.
    out.write_text(text != nullptr ? text : w.text);
    out.write_int16(w.max_length);
    out.write_int32(w.action);
    out.write_int32(w.parameter);
    out.write_int16(w.area);
    out.write_int32(w.edit_buffer);
}
