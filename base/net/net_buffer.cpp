// The message buffer's writes and checked reads.
#include "base/net/net_buffer.h"

#include <cstring>

#include "platform/little_endian.h"

// One block of memory of fixed size serves for building and for reading: writes append at length_,
// reads move position_ towards it, and both report through failed_. A failed read makes the reads
// after it fail too, so a chain of them can be checked once at its end. A failed write does not
// stop a later, shorter one from being appended, so failed() has to be checked before the contents
// are used.
NET_BUFFER::NET_BUFFER(std::size_t capacity) : data_(std::make_unique<std::uint8_t[]>(capacity)), capacity_(capacity) {}

void NET_BUFFER::reset()
{
    length_ = position_ = 0;
    failed_ = false;
}

bool NET_BUFFER::assign(const void* data, std::size_t length)
{
    reset();
    if (length > capacity_) {
        failed_ = true;
        return false;
    }
    if (length != 0) std::memcpy(data_.get(), data, length);
    length_ = length;
    return true;
}

void NET_BUFFER::rewind()
{
    position_ = 0;
    failed_ = false;
}

void NET_BUFFER::write_bytes(const void* data, std::size_t length)
{
    // Compared with the room left rather than as length_ + length, which could wrap for a huge
    // length; length_ never exceeds capacity_, so the subtraction cannot.
    if (length > capacity_ - length_) {
        failed_ = true;
        return;
    }
    if (length != 0) std::memcpy(data_.get() + length_, data, length);
    length_ += length;
}

void NET_BUFFER::write_byte(std::uint8_t value) { write_bytes(&value, 1); }

void NET_BUFFER::write_int16(std::int16_t value)
{
    std::uint8_t bytes[2];
    store_le(bytes, value);
    write_bytes(bytes, sizeof bytes);
}

void NET_BUFFER::write_int32(std::int32_t value)
{
    std::uint8_t bytes[4];
    store_le(bytes, value);
    write_bytes(bytes, sizeof bytes);
}

void NET_BUFFER::write_block(const void* data, std::size_t length)
{
    // Length and bytes are checked together, so a block goes in whole or not at all, without a
    // stray length word before missing bytes.
    if (length > 32767 || 2 + length > capacity_ - length_) {
        failed_ = true;
        return;
    }
    write_int16(static_cast<std::int16_t>(length));
    write_bytes(data, length);
}

void NET_BUFFER::write_text(const char* text)
{
    if (text == nullptr) text = "";
    write_block(text, std::strlen(text) + 1);
}

bool NET_BUFFER::take(void* out, std::size_t count)
{
    // Testing failed_ first keeps later reads from taking up bytes at a position that no longer
    // matches the fields.
    if (failed_ || count > length_ - position_) {
        failed_ = true;
        return false;
    }
    std::memcpy(out, data_.get() + position_, count);
    position_ += count;
    return true;
}

bool NET_BUFFER::read_byte(std::uint8_t& value) { return take(&value, 1); }

bool NET_BUFFER::read_int16(std::int16_t& value)
{
    std::uint8_t bytes[2];
    if (!take(bytes, sizeof bytes)) return false;
    value = load_le<std::int16_t>(bytes);
    return true;
}

bool NET_BUFFER::read_int32(std::int32_t& value)
{
    std::uint8_t bytes[4];
    if (!take(bytes, sizeof bytes)) return false;
    value = load_le<std::int32_t>(bytes);
    return true;
}

bool NET_BUFFER::read_block(std::uint8_t* out, std::size_t size, std::size_t& length)
{
    std::int16_t n = 0;
    if (!read_int16(n)) return false;
    if (n < 0 || static_cast<std::size_t>(n) > size) {
        failed_ = true;
        return false;
    }
    length = static_cast<std::size_t>(n);
    return take(out, length);
}

bool NET_BUFFER::read_text(char* out, std::size_t size)
{
    std::int16_t n = 0;
    if (!read_int16(n)) return false;
    const auto count = static_cast<std::size_t>(n);
    // A negative n has become a huge count by now, but n < 1 refuses it before count is used.
    if (n < 1 || count > size || count > length_ - position_) {
        failed_ = true;
        return false;
    }
    const std::uint8_t* text = data_.get() + position_;
    // With length 3, the bytes 'a', 'b', 0 pass, while 'a', 0, 0 are refused for the zero before
    // the last byte.
    if (text[count - 1] != 0 || std::memchr(text, 0, count - 1) != nullptr) {
        failed_ = true;
        return false;
    }
    std::memcpy(out, text, count);
    position_ += count;
    return true;
}

NET_BUFFER& display_message_buffer()
{
    // Made at the first call and shared by every caller, so a message must be finished with before
    // the next one is built here.
    static NET_BUFFER buffer(net_message_limit);
    return buffer;
}

NET_BUFFER& area_command_buffer()
{
    static NET_BUFFER buffer(area_command_capacity);
    return buffer;
}
