// Writing and applying the display protocol: whole pages, deltas and references, colours between pixel
// formats, every live change, and what the host takes from a client's messages.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/display/printing.h"
#include "base/display/screen_building.h"
#include "base/input_state.h"
#include "base/os.h"
#include "tests/net/protocol_fixture.h"

namespace {

// Reads four bytes, lowest first, as one unsigned word. There is no bounds check, so bytes up to
// at + 3 must exist. A message starts with its one-byte kind, which is why the first change word
// is read at offset 1 rather than 0.
std::uint32_t word_at(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    // Each byte is widened to unsigned 32 bits before its shift. Left as a promoted int, a top
    // byte of 0x80 or more would be shifted into the sign bit.
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

}  // namespace

// Takes one page through write, delivery and comparison, then a second, different page over the
// same slot. The second send is compared with the copy the host kept of the first, so the client
// must have applied the first page before the second reaches it.
TEST_F(PROTOCOL, APageWrittenAndAppliedGivesTheSamePageAndItsChangesFollowAsDeltas)
{
    build_page(host_display);
    ASSERT_EQ(send_display(host, 1, 1), 1);
    ASSERT_EQ(host_pipe.sent.size(), 4u);
    // Byte 0 of a message is its kind. The expected order is 0, 2, 1, 3 and not numeric, and other
    // tests rely on it: the objects' message, kind 1, is the third of the four.
    const std::vector<std::uint8_t> kinds = {host_pipe.sent[0][0], host_pipe.sent[1][0], host_pipe.sent[2][0],
                                             host_pipe.sent[3][0]};
    EXPECT_EQ(kinds, (std::vector<std::uint8_t>{0, 2, 1, 3}));
    EXPECT_EQ(deliver_to_client(), 4);
    expect_same_page();
    EXPECT_EQ(client_display.draw_received, 1);
    // The menu items arrive without their five spaces and are indented again here.
    EXPECT_STREQ(client_display.object(sample::first_item).text, "     First");
    // A text field here keeps no pointer of the host's: only the index it was given.
    EXPECT_EQ(client_display.object(sample::field).edit_buffer, nullptr);
    // The value kept is the object's index plus one, not the index itself.
    EXPECT_EQ(client_display.object(sample::field).remote_edit_buffer, sample::field + 1);

    // The next page differs in its cells' texts and has fewer of them.
    build_page(host_display, "Changed", 30);
    // Marks where the second page's messages begin, so that the four already applied are not
    // delivered again.
    const std::size_t before = host_pipe.sent.size();
    ASSERT_EQ(send_display(host, 1, 1), 1);
    EXPECT_EQ(deliver_to_client(before), 4);
    expect_same_page();
    EXPECT_EQ(reports.error_count(), 0u);
}

// Nothing is delivered until the last step, which shows that the host works out deltas from what
// it has sent and not from what a client has confirmed. The copy is kept per slot, so slot 2
// starts without one although slot 1 has had the same page twice.
TEST_F(PROTOCOL, AnUnchangedPageCostsItsChangeWordsAndAForgottenSlotGetsItWhole)
{
    build_page(host_display);
    ASSERT_EQ(send_display(host, 1, 1), 1);
    const std::size_t before = host_pipe.sent.size();
    ASSERT_EQ(send_display(host, 1, 1), 1);
    const std::vector<std::uint8_t> objects = host_pipe.sent[before + 2];
    // One kind byte and one four-byte change word per object, with no field after any of them. A
    // page of 10 unchanged objects would take 1 + 4 * 10 = 41 bytes.
    ASSERT_EQ(objects.size(), 1u + 4u * static_cast<std::size_t>(host_display.object_count));
    for (int i = 0; i < host_display.object_count; ++i)
        EXPECT_EQ(word_at(objects, 1 + 4 * static_cast<std::size_t>(i)), object_bit::delta) << i;
    // Another slot has had no page yet: it gets the page whole.
    ASSERT_EQ(send_display(host, 2, 2), 1);
    EXPECT_GT(host_pipe.sent.back().size(), 0u);
    // The objects' message is third of the page's four, so it is the last but one sent.
    const std::vector<std::uint8_t> whole = host_pipe.sent[host_pipe.sent.size() - 2];
    EXPECT_GT(whole.size(), objects.size());

    // After forget_sent_copy the page goes whole: a PC that has no copy applies it without fault.
    host.forget_sent_copy(1);
    const std::size_t forgotten = host_pipe.sent.size();
    ASSERT_EQ(send_display(host, 1, 1), 1);
    // Offset 1 is the first object's change word. A clear delta bit means its record does not lean
    // on an earlier copy.
    EXPECT_EQ(word_at(host_pipe.sent[forgotten + 2], 1) & object_bit::delta, 0u);
    // The client has been given none of the earlier messages, so a delta left among these four
    // would have nothing to build on.
    EXPECT_EQ(deliver_to_client(forgotten), 4);
    expect_same_page();
}

// Checks the two shortest records in the objects' message by computing byte offsets. Object 0 has
// zero in its numeric fields and an empty text, object 1 is written in full, and object 2 differs
// from object 1 in position and text.
TEST_F(PROTOCOL, AnAllZeroFirstObjectIsTheChangeWordZeroAndRunsOfOneLookAreReferences)
{
    host_display.clear(1);
    host_display.add_area(0, 0, 799, 599, 1, nullptr, 1, nullptr, 0, 0, -1);
    host_display.add_object(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", 0, 0, 0, 0);
    host_display.add_object(1, 5, 5, 50, 20, 0, 0, 0x10, 100, 0, 1, 1, 200, "A", 0, 0, 0, -1);
    host_display.add_object(1, 5, 25, 50, 40, 0, 0, 0x10, 100, 0, 1, 1, 200, "B", 0, 0, 0, -1);
    // Writes a single message instead of a page's four. The return value is the message's length
    // in bytes, kind byte included.
    const std::int32_t written = host.write_message(1, 1, 1);
    ASSERT_EQ(host_pipe.sent.size(), 1u);
    const std::vector<std::uint8_t>& objects = host_pipe.sent.back();
    ASSERT_EQ(written, static_cast<std::int32_t>(objects.size()));
    // The zero word is the whole record of object 0, as no field follows it. Object 1's word
    // therefore starts at 1 + 4 = 5.
    EXPECT_EQ(word_at(objects, 1), 0u);
    EXPECT_EQ(word_at(objects, 5) & object_bit::reference, 0u);
    // Object 2 shares object 1's look: its record is the reference and its own fields.
    // Object 1: its word, type, box flags, the four corners, fill colour, text format, font, text colour,
    // the text block "A" and the area -1.
    const std::size_t second = 5 + 4 + 4 + 4 + 8 + 2 + 4 + 1 + 2 + 4 + 2;
    // The sum above comes to 40, where object 2's word starts. All four corner bits are set even
    // though x1 and x2 are 5 and 50 in both objects: a reference carries its own corners whether
    // or not they differ.
    EXPECT_EQ(word_at(objects, second), object_bit::reference | object_bit::x1 | object_bit::y1 | object_bit::x2 |
                                            object_bit::y2 | object_bit::text | object_bit::area);
}

// Host and client share one process and one current frame buffer, so the order matters: the page
// and the change are written under the host's format, then the buffer is switched, and only then
// are the messages applied.
TEST_F(PROTOCOL, ColoursAreConvertedFromTheHostsPixelFormat)
{
    build_page(host_display);
    // Must be computed before the switch below, because rgb_to_pixel answers for the frame buffer
    // in use at the time of the call.
    const auto red565 = static_cast<std::int16_t>(rgb_to_pixel(255, 0, 0));
    ASSERT_EQ(send_display(host, 1, 1), 1);
    DISPLAY_CHANGE change;
    change.kind = CHANGE_KIND::object;
    change.object = sample::field;
    change.field = OBJECT_FIELD::text_colour;
    change.value = red565;
    // Travels as a fifth message after the page's four, so the colour in a single change is tested
    // as well as those in whole records.
    ASSERT_EQ(host.send_change(1, change), 1);

    // The showing PC's screen is 5-5-5.
    std::vector<std::uint16_t> pixels(800 * 600);
    platform::FRAME_BUFFER frame555;
    frame555.pixels = pixels.data();
    frame555.width = frame555.pitch = 800;
    frame555.height = 600;
    frame555.layout = platform::PIXEL_LAYOUT::rgb555;
    // Red takes five bits from bit 10 here, against five bits from bit 11 in 5-6-5, so an
    // unconverted red would differ from the expected pixel.
    frame555.red_mask = 0x7C00;
    frame555.green_mask = 0x03E0;
    use_frame_buffer(&frame555);
    EXPECT_EQ(deliver_to_client(), 5);
    // The same call as for red565, now giving the 5-5-5 value. The assertion after it makes sure
    // that the two differ, since otherwise the checks would pass without any conversion.
    const auto red555 = static_cast<std::int16_t>(rgb_to_pixel(255, 0, 0));
    ASSERT_NE(red555, red565);
    EXPECT_EQ(client_display.object(sample::button).fill_colour, red555);
    EXPECT_EQ(client_display.object(sample::first_cell + 5).fill_colour, red555);  // a reference's look
    EXPECT_EQ(client_display.object(sample::field).text_colour, red555);
    EXPECT_EQ(client_display.area(1).colour, static_cast<std::int16_t>(rgb_to_pixel(0, 0, 128)));
    // The frame and its pixels are locals of this test, so they are detached before they go out of
    // scope.
    use_frame_buffer(nullptr);
}

// Sends the live changes one at a time and looks at the client after them. The page has to be
// applied first, because changes name an object by its index in the page the client already shows.
TEST_F(PROTOCOL, EveryLiveChangeIsAppliedOnTheShowingPc)
{
    build_page(host_display);
    ASSERT_EQ(send_display(host, 1, 1), 1);
    ASSERT_EQ(deliver_to_client(), 4);
    // Delivers just the message this change produced and returns what deliver_to_client reports,
    // which is 1 for one applied message.
    auto send = [&](DISPLAY_CHANGE change) {
        const std::size_t before = host_pipe.sent.size();
        EXPECT_EQ(host.send_change(1, change), 1);
        return deliver_to_client(before);
    };
    // Aims at the button and fills in the value alone. For rect and text the caller passes 0 and
    // sets the member that carries the data afterwards.
    auto object_change = [](OBJECT_FIELD field, std::int32_t value) {
        DISPLAY_CHANGE c;
        c.kind = CHANGE_KIND::object;
        c.object = sample::button;
        c.field = field;
        c.value = value;
        return c;
    };
    // A reference into the client's display, so the checks below see the object as the changes
    // have left it.
    const GUIO& o = client_display.object(sample::button);
    send(object_change(OBJECT_FIELD::type, 3));
    send(object_change(OBJECT_FIELD::box_flags, 0x400));
    send(object_change(OBJECT_FIELD::text_format, 4));
    send(object_change(OBJECT_FIELD::font, 3));
    send(object_change(OBJECT_FIELD::action, 41));
    send(object_change(OBJECT_FIELD::parameter, 42));
    DISPLAY_CHANGE rect = object_change(OBJECT_FIELD::rect, 0);
    // The corners go in the order x1, y1, x2, y2. The temporary array lives until the end of this
    // statement, which is long enough for the copy.
    std::copy_n(std::array<std::int16_t, 4>{1, 2, 3, 4}.begin(), 4, rect.rect);
    send(rect);
    DISPLAY_CHANGE text = object_change(OBJECT_FIELD::text, 0);
    text.text = "Renamed";
    send(text);
    EXPECT_EQ(std::tie(o.type, o.box_flags, o.text_format, o.font, o.action, o.parameter),
              std::make_tuple(3, 0x400, 4, std::int16_t{3}, 41, 42));
    EXPECT_EQ(std::tie(o.x1, o.y1, o.x2, o.y2), std::make_tuple(1, 2, 3, 4));
    EXPECT_STREQ(o.text, "Renamed");

    DISPLAY_CHANGE progress;
    progress.kind = CHANGE_KIND::progress;
    progress.value = 3;
    progress.maximum = 10;
    progress.text = "Loading";
    EXPECT_EQ(send(progress), 1);
    // The page raised this flag when it was applied, and by now it is down again. The redraw that
    // follows is therefore what brings it back to 1.
    EXPECT_EQ(client_display.draw_received, 0);
    // No kind is set: a default DISPLAY_CHANGE is already a request to redraw.
    DISPLAY_CHANGE redraw;
    EXPECT_EQ(send(redraw), 1);
    EXPECT_EQ(client_display.draw_received, 1);

    DISPLAY_CHANGE click;
    click.kind = CHANGE_KIND::click_object;
    click.object = sample::field;
    send(click);
    EXPECT_EQ(client_display.left_click_object, sample::field);
    // Raised by hand so that the cancel has a click to clear; otherwise the check for 0 would
    // prove nothing.
    input_state.left_button_clicked = 1;
    click.kind = CHANGE_KIND::cancel_click;
    send(click);
    EXPECT_EQ(input_state.left_button_clicked, 0);

    // A sound with no sound player here: the answer says no channel plays.
    DISPLAY_CHANGE sound;
    sound.kind = CHANGE_KIND::play_sound;
    sound.token = 3;
    sound.pan = 2;
    sound.text = "c:\\game\\sounds\\goal.wav";
    EXPECT_EQ(send(sound), 1);
    // The client has answered none of the changes before the sound, so the answer is the first
    // message in its pipe.
    ASSERT_EQ(client_pipe.sent.size(), 1u);
    // The answer is kind 13, the token 3 as four bytes with the lowest first, and the channel,
    // where 255 stands for none.
    EXPECT_EQ(client_pipe.sent[0], (std::vector<std::uint8_t>{13, 3, 0, 0, 0, 255}));
    sound.kind = CHANGE_KIND::stop_sound;
    // Stopping the channel number that means none must be accepted as an ordinary message.
    sound.channel = 255;
    EXPECT_EQ(send(sound), 1);

    // Printing: the job is the showing PC's own and prints there, as a file in its print folder.
    const test_support::TEMP_FOLDER print_folder;
    // Has to be in force before the first print below, and is taken back once the last print is
    // done, as the folder goes with this test.
    set_folder_override("ZEV_PRINT", print_folder.path().string().c_str());
    // Adds 1 for each non-empty .pdf directly in the folder. The size is asked for only when the
    // extension matches.
    const auto printed = [&] {
        std::size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(print_folder.path()))
            files += entry.path().extension() == ".pdf" && std::filesystem::file_size(entry.path()) > 0;
        return files;
    };
    DISPLAY_CHANGE job;
    // A job runs as begin, lines and page breaks, print, end. The value given at the start becomes
    // the job's option, and the lines merely collect until print_job arrives, so the folder is
    // still empty after them.
    job.kind = CHANGE_KIND::begin_print_job;
    job.value = 80;
    send(job);
    job.kind = CHANGE_KIND::print_line;
    job.text = "League table";
    send(job);
    job.kind = CHANGE_KIND::print_page_break;
    send(job);
    // Stops the test here if no job was made, as the next checks go through the pointer.
    ASSERT_NE(client_display.print_job, nullptr);
    EXPECT_EQ(client_display.print_job->option, 80);
    ASSERT_EQ(client_display.print_job->lines.size(), 2u);
    EXPECT_EQ(client_display.print_job->lines[0], "League table");
    // A page break is held among the lines as an entry without text.
    EXPECT_FALSE(client_display.print_job->lines[1].has_value());
    EXPECT_EQ(printed(), 0u);
    job.kind = CHANGE_KIND::print_job;
    send(job);
    // Printing writes one file but leaves the job in place; end_print_job is what removes it.
    EXPECT_EQ(printed(), 1u);
    job.kind = CHANGE_KIND::end_print_job;
    send(job);
    EXPECT_EQ(client_display.print_job, nullptr);
    // Sent after the job has ended, yet it makes a second file: the dialog does not need an open
    // job.
    job.kind = CHANGE_KIND::print_dialog;
    EXPECT_EQ(send(job), 1);
    EXPECT_EQ(printed(), 2u);
    set_folder_override("ZEV_PRINT", nullptr);
    EXPECT_EQ(reports.boxes().size(), 2u);  // each print tells where it went

    DISPLAY_CHANGE drop;
    drop.kind = CHANGE_KIND::drop_pc;
    // Applied by hand and not through the helper above, because the result wanted is
    // apply_message's own -2, which tells the caller that this PC is dropped.
    host.send_change(1, drop);
    NET_BUFFER in(net_message_limit);
    in.assign(host_pipe.sent.back().data(), host_pipe.sent.back().size());
    EXPECT_EQ(client.apply_message(1, 0, in), -2);
    EXPECT_EQ(reports.error_count(), 0u);
}

// Builds messages byte by byte for the kinds that the host's changes do not produce, and applies
// them to a client that already shows a page.
TEST_F(PROTOCOL, TheMessagesNoChangeWritesAreAppliedToo)
{
    build_page(host_display);
    ASSERT_EQ(send_display(host, 1, 1), 1);
    ASSERT_EQ(deliver_to_client(), 4);
    NET_BUFFER message(net_message_limit);
    // Writes the bytes to one buffer and hands their content to a fresh one, so that reading
    // starts at the kind byte as with a received message. Larger numbers have to be spelled out
    // with the lowest byte first.
    auto apply = [&](std::initializer_list<int> bytes) {
        message.reset();
        for (int b : bytes) message.write_byte(static_cast<std::uint8_t>(b));
        NET_BUFFER in(net_message_limit);
        in.assign(message.data(), message.length());
        return client.apply_message(1, 0, in);
    };
    apply({12, 3, 50, 0});  // volume 50 on channel 3
    EXPECT_FALSE(client.bad());
    // The area is two bytes and the row four, so the whole message is 1 + 2 + 4 = 7 bytes.
    apply({16, 1, 0, 4, 0, 0, 0});  // area 1 to row 4
    EXPECT_FALSE(client.bad());
    EXPECT_EQ(client_display.area(1).wanted_top_row, 4);
    // The index takes two bytes and the high one is fixed at 0, so this form holds for an index
    // below 256.
    apply({20, static_cast<int>(sample::button), 0});
    EXPECT_EQ(client_display.right_click_object, sample::button);
    input_state.right_button_clicked = 1;
    apply({18});
    EXPECT_EQ(input_state.right_button_clicked, 0);
    // The -1 says that nothing was applied, while bad() stays false: an unknown kind is not
    // treated as a damaged message.
    EXPECT_EQ(apply({27, 1, 2}), -1);  // a later kind is ignored
    EXPECT_FALSE(client.bad());
    EXPECT_EQ(reports.error_count(), 0u);
}

// Plays the client's part by hand against a host that has sent a page. An input message is the
// kind, the chosen object's index, that object's state and a drop target. The states are written
// from the host's sent copy, so the page must be sent first.
TEST_F(PROTOCOL, TheHostTakesTheChoiceTheTypedTextAndTheDropOfAPageItSent)
{
    build_page(host_display);
    ASSERT_EQ(send_display(host, 1, 1), 1);
    const SENT_COPY& sent = *host.sent_copy(1);

    NET_BUFFER input(net_message_limit);
    input.write_byte(message_kind::input);
    input.write_int16(sample::button);
    write_state(input, sent.objects[sample::button]);
    // A drop target of -1 means that nothing was dropped, and the message ends here.
    input.write_int16(-1);
    EXPECT_EQ(apply_to_host(input), sample::button);
    EXPECT_FALSE(host.bad());

    // Typed text, cut to the field's length, reaches the screen's own buffer.
    input.reset();
    input.write_byte(message_kind::input);
    input.write_int16(sample::field);
    write_state(input, sent.objects[sample::field], "A name much longer than twelve");
    input.write_int16(-1);
    EXPECT_EQ(apply_to_host(input), sample::field);
    // The field holds 12 characters, and the twelfth of the typed text is the space after "much",
    // so that space is kept.
    EXPECT_STREQ(field_text, "A name much ");
    EXPECT_STREQ(host_display.object(sample::field).text, "A name much ");

    // A drop of a cell-less button on another button.
    input.reset();
    input.write_byte(message_kind::input);
    input.write_int16(sample::button);
    write_state(input, sent.objects[sample::button]);
    // A real index in place of -1 makes this a drop, and then more must follow: another number,
    // the four corners and the target's own state.
    input.write_int16(sample::menu_owner);
    input.write_int16(16);
    // The corners are four-byte values, and the third of them, 480, is read back below as drop_x2.
    for (std::int32_t v : {400, 10, 480, 30}) input.write_int32(v);
    write_state(input, sent.objects[sample::menu_owner]);
    EXPECT_EQ(apply_to_host(input), sample::button);
    EXPECT_EQ(host_display.object(sample::button).drop_target, sample::menu_owner);
    EXPECT_EQ(host_display.object(sample::button).drop_x2, 480);

    // A sound report counts for the PC the sound went to; an area's row is noted.
    std::uint8_t channel = 0;
    // Slot 1 needs a manager and must be the current slot before the sound is sent and reported,
    // since the playing flags are kept per slot.
    screen_manager().add_manager(1, nullptr, 1);
    screen_manager().set_current_slot(1);
    DISPLAY_CHANGE sound;
    sound.kind = CHANGE_KIND::play_sound;
    sound.token = 1;
    sound.text = "goal.wav";
    host.send_change(1, sound);
    NET_BUFFER report(net_message_limit);
    report.write_byte(message_kind::sound_started);
    // The token repeats the one in the sound sent above, and the byte after it is the channel.
    // Slot 1, channel 4 is then marked as playing. The report of the end names the channel alone.
    report.write_int32(1);
    report.write_byte(4);
    apply_to_host(report);
    EXPECT_FALSE(host.bad());
    EXPECT_EQ(screen_manager().channel_playing[1][4], 1);
    report.reset();
    report.write_byte(message_kind::sound_ended);
    report.write_byte(4);
    apply_to_host(report);
    EXPECT_EQ(screen_manager().channel_playing[1][4], 0);
    (void)channel;

    // A request for the page again is answered by building that slot's own page anew and sending it whole,
    // never from the mirror, which may hold another slot's page.
    NET_BUFFER request(net_message_limit);
    request.write_byte(message_kind::request_part);
    request.write_byte(0);
    const std::size_t before = host_pipe.sent.size();
    // Makes sure that there is a sent copy to lose, so that the count of 0 below means it was
    // forgotten.
    ASSERT_GT(host.sent_copy(1)->count, 0);
    // Lowered first so that the 1 checked below can come only from the request.
    screen_manager().player(1, 0).redraw = 0;
    apply_to_host(request);
    EXPECT_FALSE(host.bad());
    // The request itself sends nothing. It drops the sent copy, so the next page goes whole, and
    // raises the slot's redraw flag, so that the page is built again.
    EXPECT_EQ(host_pipe.sent.size(), before);
    EXPECT_EQ(host.sent_copy(1)->count, 0);
    EXPECT_EQ(screen_manager().player(1, 0).redraw, 1);
    EXPECT_EQ(reports.error_count(), 0u);
}

// Each path is rewritten in place in a buffer. The part before a known folder name is dropped and
// replaced by this PC's own folder, whatever the drive was. Parent steps, rooted paths and unknown
// folders are refused.
TEST(LOCALISE_PATH, ReceivedPathsArePlacedInThisPcsFoldersAndNeverLeaveThem)
{
    // A null key with ok true means that no folder is put in front. For refused paths key and rest
    // are not looked at.
    struct CASE {
        const char* path;
        int pictures;
        bool ok;
        const char* key;
        const char* rest;  // null: the path as given, lower-cased
    } cases[] = {
        {"C:\\Game\\Pictures\\Flags\\ENG.rgn", 1, true, "ZEV_PICTURES", "flags\\eng.rgn"},
        {"d:\\kq\\sounds\\crowd\\goal.wav", 0, true, "ZEV_SOUNDS", "crowd\\goal.wav"},
        {"C:\\Game\\Data\\back.rgn", 1, true, "ZEV_DATA", "back.rgn"},
        {"Plain.RGN", 1, true, nullptr, nullptr},
        {"", 1, true, nullptr, nullptr},
        {"\\", 1, true, nullptr, nullptr},  // the default picture (a news page with nothing new)
        {":", 1, true, nullptr, nullptr},   // a plain background
        {"C:\\Game\\Pictures\\..\\..\\secret.rgn", 1, false, nullptr, nullptr},
        {"pictures/../../etc/passwd", 1, false, nullptr, nullptr},
        {"/etc/passwd", 1, false, nullptr, nullptr},
        {"C:\\Windows\\win.ini", 1, false, nullptr, nullptr},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.path);
        // Larger than the given path needs, because the local folder put in its place may be
        // longer.
        char path[260];
        std::strcpy(path, c.path);
        EXPECT_EQ(localise_path(path, sizeof path, c.pictures), c.ok);
        if (!c.ok) {
            // A refused path is left exactly as it came, its capitals included.
            EXPECT_STREQ(path, c.path);
        } else if (c.key != nullptr) {
            EXPECT_STREQ(path, get_data_path(c.key, c.rest));
        } else {
            std::string lower(c.path);
            // The cast to unsigned char is needed because tolower has undefined behaviour for a
            // negative char.
            for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            EXPECT_EQ(path, lower);
        }
    }
}
