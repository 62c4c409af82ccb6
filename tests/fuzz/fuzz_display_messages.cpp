// Display-protocol messages from arbitrary bytes: the bytes are taken apart by the frame reader and every
// message is applied either to a showing PC's display (first byte even) or to a host's mirror slot that has
// been sent a page (first byte odd). Nothing may crash, leak, hang or read past a message.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/display/display.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/net/display_protocol.h"
#include "base/net/frame_reader.h"
#include "base/net/net_buffer.h"
#include "base/os.h"
#include "base/report.h"

namespace {

// One host and one client are built on first use and kept for the whole process, each with its own
// display and both sending through the same port. An input's first byte picks the side, and the
// rest goes through a frame reader that hands over whole messages to that side's apply_message.
// The port keeps what is sent only while the seeds are built, when the host's real messages are
// recorded, fed to the client, and the client's own messages recorded in turn.
struct RECORDING_PORT : MESSAGE_PORT {
    bool send(std::int16_t, const std::uint8_t* data, std::size_t length) override
    {
        if (recording) sent.emplace_back(data, data + length);
        return true;
    }
    bool recording = false;
    std::vector<std::vector<std::uint8_t>> sent;
};

struct SIDES {
    SIDES()
    {
        // The message box is replaced by an empty function, so a reported error cannot hold up the
        // run waiting for a click.
        ERROR_REPORT_HOOKS hooks;
        hooks.message_box = [](const char*, const char*) {};
        set_error_report_hooks(hooks);
        // A print job prints here: into a folder of the run's own.
        set_folder_override("ZEV_PRINT", print_folder.c_str());
        // The sent copies are allocated and the page built before the page is sent, so the host's
        // slot already has a page when the first message for it arrives.
        host.allocate_sent_copies(player_slot_count);
        client.allocate_sent_copies(1);
        build_page(mirror);
        send_display(host, 1, 1);
    }
    void build_page(DISPLAY& d)
    {
        d.clear(1);
        d.add_object(guio_type::clickable, 10, 10, 90, 30, 0, 0, 0x30, 5, 6, 12, 1, 7, "Back", 0, 5, 77, -1);
        d.add_object(guio_type::clickable | guio_type::text_field, 100, 10, 300, 30, 0, 0, 0x30, 5, 0, 0, 1, 7, field,
                     12, 6, 0, -1);
        // The number add_area returns is handed to add_object as its last argument to put the
        // object in that area. Objects outside any area pass -1.
        const std::int16_t menu = d.add_area(0, 0, 0, 0, 1, nullptr, 0, nullptr, 0, 3, 0);
        d.add_object(guio_type::clickable, 0, 0, 0, 0, 0, 0, 0x30, 5, 6, 1, 1, 7, "Item", 0, 8, 1, menu);
        const std::uint8_t weights[2] = {2, 1};
        const std::int16_t table = d.add_area(10, 40, 700, 500, 2, weights, 5, nullptr, 0x10, 4, -1);
        // Twelve cells are spread over two columns and six rows: i = 7 goes to column 1, row 3.
        for (int i = 0; i < 12; ++i) d.add_object(1, 0, 0, 0, 0, i % 2, i / 2, 0x10, 5, 0, 1, 1, 7, "Cell", 0, 0, i, table);
    }
    // A member and not a local, so the buffer given to the text field lasts as long as the
    // displays.
    char field[64] = "Name";
    // The clock count in the name makes it unlikely that two fuzzing processes share a folder,
    // which matters because each input ends by removing it.
    const std::string print_folder =
        (std::filesystem::temp_directory_path() / ("tactivo_fuzz_print_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))).string();
    // The order of these members matters: they are constructed from top to bottom, and host and
    // client are built from the displays and the port above them.
    RECORDING_PORT port;
    DISPLAY mirror{1};
    DISPLAY shown{1};
    DISPLAY_PROTOCOL host{mirror, port, 1};
    DISPLAY_PROTOCOL client{shown, port, 0};
};

SIDES& sides()
{
    static SIDES s;
    return s;
}

// Puts the target byte in front, then each message behind a four-byte length, lowest byte first,
// as the frame reader takes it. The single message {18} for target 0 becomes 0, 1, 0, 0, 0, 18.
std::vector<std::uint8_t> framed(const std::vector<std::vector<std::uint8_t>>& messages, std::uint8_t target)
{
    std::vector<std::uint8_t> bytes = {target};
    for (const auto& m : messages) {
        const auto length = static_cast<std::uint32_t>(m.size());
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
        bytes.insert(bytes.end(), m.begin(), m.end());
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    SIDES& s = sides();
    const bool to_host = (data[0] & 1) != 0;
    // The client starts each input with a cleared display and no memory of a sent page. The host
    // is left alone, because its messages are meant to meet the page sent when the sides were
    // built.
    if (!to_host) {
        s.shown.clear(1);
        s.client.forget_sent_copy(0);
    }
    FRAME_READER reader;
    NET_BUFFER message(net_message_limit);
    std::size_t at = 1;
    while (at < size) {
        std::size_t consumed = 0;
        const FRAME_STATE state = reader.feed(data + at, size - at, consumed);
        // The position moves on before the state is looked at, since bytes are used up by
        // unfinished frames too. An unfinished frame at the end simply lets the loop run out.
        at += consumed;
        // After a bad length there is no telling where the next frame starts, so the rest of the
        // input is given up.
        if (state == FRAME_STATE::bad_length) break;
        if (state != FRAME_STATE::message) continue;
        message.assign(reader.message(), reader.message_length());
        if (to_host) {
            s.host.apply_message(1, 1, message);
            if (s.host.bad()) break;  // the peer is dropped
        } else {
            s.client.apply_message(1, 0, message);
        }
    }
    clear_debug_text();
    std::error_code ignored;
    // The error_code form is used so that a failed removal does not throw out of the fuzz target.
    std::filesystem::remove_all(s.print_folder, ignored);  // what a print job wrote
    return 0;
}

std::vector<std::vector<std::uint8_t>> tactivo_fuzz_seed_inputs()
{
    SIDES& s = sides();
    // Recording is on only while the seeds are made. Left on, the port would keep every message
    // sent during fuzzing and memory would grow.
    s.port.recording = true;
    s.port.sent.clear();
    // The page sent when the sides were built was not recorded, so it is sent once more to get its
    // messages into the seeds.
    send_display(s.host, 1, 1);
    // Each change starts as a fresh DISPLAY_CHANGE, and fill sets only the members that the kind
    // needs, so nothing carries over from the change before.
    auto change = [&](CHANGE_KIND kind, auto&& fill) {
        DISPLAY_CHANGE c;
        c.kind = kind;
        fill(c);
        s.host.send_change(1, c);
    };
    const auto nothing = [](DISPLAY_CHANGE&) {};
    // Every field number from 0 to 10 is sent with both a value and a text, so one loop serves
    // fields of either sort.
    for (int field = 0; field <= 10; ++field)
        change(CHANGE_KIND::object, [field](DISPLAY_CHANGE& c) {
            c.object = 1;
            c.field = static_cast<OBJECT_FIELD>(field);
            c.value = 3;
            c.text = "Text";
        });
    change(CHANGE_KIND::progress, [](DISPLAY_CHANGE& c) { c.text = "Saving"; c.value = 1; c.maximum = 4; });
    change(CHANGE_KIND::redraw, nothing);
    change(CHANGE_KIND::play_sound, [](DISPLAY_CHANGE& c) { c.token = 1; c.text = "sounds\\goal.wav"; });
    change(CHANGE_KIND::stop_sound, [](DISPLAY_CHANGE& c) { c.channel = 255; });
    change(CHANGE_KIND::cancel_click, nothing);
    change(CHANGE_KIND::click_object, [](DISPLAY_CHANGE& c) { c.object = 0; });
    change(CHANGE_KIND::begin_print_job, [](DISPLAY_CHANGE& c) { c.value = 80; });
    change(CHANGE_KIND::print_line, [](DISPLAY_CHANGE& c) { c.text = "A line"; });
    change(CHANGE_KIND::print_page_break, nothing);
    change(CHANGE_KIND::print_job, nothing);
    change(CHANGE_KIND::print_dialog, nothing);
    change(CHANGE_KIND::end_print_job, nothing);
    change(CHANGE_KIND::drop_pc, nothing);
    std::vector<std::vector<std::uint8_t>> to_client = s.port.sent;
    // These messages are written out byte by byte instead of being sent by the host, and join the
    // recorded ones on equal terms.
    to_client.push_back({12, 1, 50, 0});
    to_client.push_back({16, 1, 0, 2, 0, 0, 0});
    to_client.push_back({18});
    to_client.push_back({20, 0, 0});

    // What a showing PC sends: an input for each object kind, a part request, sound reports and a row.
    s.port.sent.clear();
    s.client.allocate_sent_copies(1);
    // The client first takes the messages recorded from the host, so that it has their page before
    // it sends input for objects 0 and 1. The port was emptied beforehand, so what it holds
    // afterwards came from this exchange alone.
    for (const auto& m : to_client) {
        NET_BUFFER in(net_message_limit);
        in.assign(m.data(), m.size());
        s.client.apply_message(1, 0, in);
    }
    s.client.send_input(1, 0);
    s.client.send_input(1, 1);
    s.client.request_part(1, 0, 1);
    std::vector<std::vector<std::uint8_t>> to_host = s.port.sent;
    to_host.push_back({13, 0, 0, 0, 0, 255});
    to_host.push_back({14, 3});
    to_host.push_back({15, 1, 0, 2, 0, 0, 0});
    s.port.recording = false;
    s.port.sent.clear();

    std::vector<std::vector<std::uint8_t>> seeds;
    // Two seeds hold a whole conversation each, and the others a single message with the same
    // target byte. The short ones let one message be changed without the earlier ones having to
    // stay readable.
    seeds.push_back(framed(to_client, 0));
    seeds.push_back(framed(to_host, 1));
    for (const auto& m : to_client) seeds.push_back(framed({m}, 0));
    for (const auto& m : to_host) seeds.push_back(framed({m}, 1));
    return seeds;
}
