// NET_BUFFER: the byte buffer in which display-protocol messages are built and read. Numbers are
// little-endian with no alignment; a block is an int16 length and that many bytes, a text block a text and
// its terminating zero.
//
// A write that would pass the capacity is not made and marks the buffer failed; so does a read past the end
// of the message, which leaves the value untouched. A caller checks failed() once at the end of a message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class NET_BUFFER {
public:
    explicit NET_BUFFER(std::size_t capacity);
    NET_BUFFER(const NET_BUFFER&) = delete;
    NET_BUFFER& operator=(const NET_BUFFER&) = delete;

    // Empty for writing, the failed mark cleared.
    void reset();
    // Holds a copy of a received message, to be read from its start; false (and empty) when it does not fit.
    bool assign(const void* data, std::size_t length);
    // Back to the start of the message for reading.
    void rewind();

    void write_byte(std::uint8_t value);
    void write_int16(std::int16_t value);
    void write_int32(std::int32_t value);
    void write_bytes(const void* data, std::size_t length);
    // A block of length bytes (at most 32,767).
    void write_block(const void* data, std::size_t length);
    // A text block: the text and its terminating zero (null: the empty text).
    void write_text(const char* text);

    bool read_byte(std::uint8_t& value);
    bool read_int16(std::int16_t& value);
    bool read_int32(std::int32_t& value);
    // A text block into out (size bytes): refused (failed) unless its length is 1 to size and its last byte
    // is the only zero.
    bool read_text(char* out, std::size_t size);
    // A block of at most size bytes into out; its length in length.
    bool read_block(std::uint8_t* out, std::size_t size, std::size_t& length);
    // Marks the message bad (a value out of its range).
    void fail() { failed_ = true; }

    const std::uint8_t* data() const { return data_.get(); }
    std::uint8_t* data() { return data_.get(); }
    std::size_t length() const { return length_; }
    std::size_t capacity() const { return capacity_; }
    std::size_t position() const { return position_; }
    bool at_end() const { return position_ == length_; }
    bool failed() const { return failed_; }

private:
    bool take(void* out, std::size_t count);

    std::unique_ptr<std::uint8_t[]> data_;
    std::size_t capacity_ = 0;
    std::size_t length_ = 0;    // bytes written, or the length of the message being read
    std::size_t position_ = 0;  // the read position
    bool failed_ = false;
};

// Messages handed to the transport are shorter than this.
constexpr std::size_t net_message_limit = 50000;
constexpr std::size_t area_command_capacity = 3072;

// The two buffers of the program: every message except the areas message is assembled in the first; the
// areas of the page being sent in the second.
NET_BUFFER& display_message_buffer();
NET_BUFFER& area_command_buffer();
