// The display protocol: a page built on the hosting PC travels to the PC that shows it as four messages
// (header, areas, objects, draw), followed by live changes (object commands, redraws, sounds, progress,
// printing); the showing PC answers with the user's input, part requests and sound reports. Kinds 0-26,
// every number little-endian.
//
// DISPLAY_PROTOCOL is the protocol side of one DISPLAY: the copies of the object lists last sent to each
// player slot (so that an unchanged object costs its change word alone), writing the parts of a page,
// and applying a received message (display_apply.cpp). On the hosting PC it takes from a client only what a
// client may say: the chosen object of the page last sent to that slot, the text typed into a text field
// of it, a drop on one of its buttons, its own sound reports and scroll rows. Every count, index and
// length read is checked; a bad message is reported once and applied no further (bad() tells the caller,
// which drops the peer).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class DISPLAY;
class NET_BUFFER;
struct DISPLAY_CHANGE;

// Message kinds.
namespace message_kind {
constexpr std::uint8_t header = 0, objects = 1, areas = 2, draw = 3, drop_pc = 4, request_part = 5, input = 6,
                       progress = 7, object_command = 8, redraw = 9, play_sound = 10, stop_sound = 11,
                       sound_volume = 12, sound_started = 13, sound_ended = 14, top_row = 15, scroll_area = 16,
                       cancel_left_click = 17, cancel_right_click = 18, left_click_object = 19,
                       right_click_object = 20, print_dialog = 21, print_job = 22, begin_print_job = 23,
                       end_print_job = 24, print_line = 25, print_page_break = 26;
}  // namespace message_kind

// The change word's bits, in the order of their fields.
namespace object_bit {
constexpr std::uint32_t type = 0x1, box_flags = 0x2, edit_buffer = 0x4, x1 = 0x8, y1 = 0x10, x2 = 0x20, y2 = 0x40,
                        column = 0x80, row = 0x100, fill_colour = 0x200, highlight_colour = 0x400,
                        text_format = 0x800, font = 0x1000, text_colour = 0x2000, text = 0x4000,
                        max_length = 0x8000, action = 0x10000, parameter = 0x20000, area = 0x40000,
                        reference = 0x80000, delta = 0x100000;
// The look that a reference shares: type, box flags, the colours, text format and font.
constexpr std::uint32_t look = type | box_flags | fill_colour | highlight_colour | text_format | font | text_colour;
constexpr std::uint32_t all = 0x1FFFFF;
}  // namespace object_bit

// One object as it travels: the fields of the object record.
struct WIRE_OBJECT {
    std::int32_t type = 0;
    std::int32_t box_flags = 0;
    std::int32_t edit_buffer = 0;  // the host's index of the object's edit buffer (object + 1), 0 none
    std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint8_t column = 0;
    std::int16_t row = 0;
    std::int16_t fill_colour = 0;
    std::int16_t highlight_colour = 0;
    std::int32_t text_format = 0;
    std::uint8_t font = 0;
    std::int16_t text_colour = 0;
    char text[256] = {};  // a menu item's text without its five leading spaces
    std::int16_t max_length = 0;
    std::int32_t action = 0;
    std::int32_t parameter = 0;
    std::int16_t area = 0;

    bool operator==(const WIRE_OBJECT&) const = default;
};

// The object of a display as it travels.
WIRE_OBJECT wire_object(const DISPLAY& display, int index);

struct SENT_COPY {
    std::int16_t count = 0;
    std::vector<WIRE_OBJECT> objects;  // display_object_slots records once allocated
};

// A print job received from the host is the display's own (it prints on this PC); its bounds.
constexpr std::size_t print_job_line_limit = 10000;
constexpr std::size_t print_line_length_limit = 1024;

// Where the protocol sends its messages (the transport; a test may record them).
class MESSAGE_PORT {
public:
    virtual ~MESSAGE_PORT() = default;
    virtual bool send(std::int16_t connection, const std::uint8_t* data, std::size_t length) = 0;
};

constexpr int sound_token_limit = 64;

class DISPLAY_PROTOCOL {
public:
    // hosting 1: the display is the host's mirror, and applies what clients send; 0: the display shows the
    // host's pages and applies what the host sends.
    DISPLAY_PROTOCOL(DISPLAY& display, MESSAGE_PORT& port, int hosting);

    DISPLAY& display() { return display_; }
    int hosting() const { return hosting_; }
    void set_hosting(int hosting) { hosting_ = hosting; }

    // The copies of the object lists sent to each player slot (16 hosting, 1 showing).
    void allocate_sent_copies(int slots);
    void free_sent_copies();
    // The slot's next page goes whole.
    void forget_sent_copy(int slot);
    const SENT_COPY* sent_copy(int slot) const;

    // Writes and sends one part (0 header, 1 objects, 2 areas, 3 scroll rows and draw): the bytes sent, 0
    // when the send failed (reported in a box).
    std::int32_t write_message(std::int16_t connection, std::int16_t slot, int part);
    int request_part(std::int16_t connection, std::int16_t slot, int part);
    int request_resend(std::int16_t connection);
    // The chosen object's state, and its drop; 1 when sent.
    int send_input(std::int16_t connection, std::int16_t chosen);
    // A live change as the message of its kind; 1 when sent. A sound's token is remembered as the
    // connection's, so that only that PC may report it.
    int send_change(std::int16_t connection, const DISPLAY_CHANGE& change);

    // Applies one message read from its start: the chosen object for an input message, -2 for "dropped"
    // (message 4), otherwise -1. A bad message is reported once and sets bad().
    std::int16_t apply_message(std::int16_t connection, std::int16_t slot, NET_BUFFER& message);
    bool bad() const { return bad_; }

    std::int16_t reply_slot() const { return reply_slot_; }

private:
    bool send_buffer(std::int16_t connection, NET_BUFFER& buffer, int line);
    std::int32_t write_objects(std::int16_t connection, std::int16_t slot);
    bool apply_objects(NET_BUFFER& message);
    bool apply_areas(NET_BUFFER& message);
    bool apply_input(std::int16_t slot, NET_BUFFER& message, std::int16_t& chosen);
    bool apply_object_command(NET_BUFFER& message);
    bool apply_host_message(std::uint8_t kind, std::int16_t connection, std::int16_t slot, NET_BUFFER& message,
                            std::int16_t& result);
    bool apply_client_message(std::uint8_t kind, std::int16_t connection, NET_BUFFER& message,
                              std::int16_t& result);

    DISPLAY& display_;
    MESSAGE_PORT& port_;
    int hosting_ = 0;
    std::vector<SENT_COPY> copies_;
    std::int16_t reply_slot_ = 0;
    bool header_received_ = false;
    bool bad_ = false;
    const char* fault_ = nullptr;  // why the last message from a PC was refused, when known
    // The connection each sound token was sent to (0: none).
    std::array<std::int16_t, sound_token_limit + 1> token_owner_{};
};

// Writes and sends a whole page: parts 0, 2, 1 and 3. 1 when every part was sent.
int send_display(DISPLAY_PROTOCOL& protocol, std::int16_t connection, std::int16_t slot);

// A received picture (pictures 1) or sound (0) path as a file of this PC: the path behind the last
// "pictures" or "sounds" (else "data") folder inside the local folder of that kind. False, with the path
// untouched, when it would leave that folder (a ".." part, or an absolute path with no folder to place it in).
bool localise_path(char* path, std::size_t size, int pictures);
