/*
 * Decodes numbers from a borrowed buffer through one cursor. The bounds check comes first and only
 * then does the cursor move, so position_ never passes length_. The bytes must outlive the stream
 * and its sub-streams, which share them and the handler but start their own cursor at 0.
 */
#include "base/fonts/input_stream.h"

#include <cstring>

#include "base/fonts/memory_handler.h"

INPUT_STREAM::INPUT_STREAM(const std::uint8_t* data, std::uint32_t length, MEMORY_HANDLER* handler)
    : data_(data), length_(data ? length : 0), handler_(handler)
{
}

void INPUT_STREAM::need(std::uint32_t n) const
{
    // position_ is at most length_, so this subtraction cannot wrap, while position_ + n could for
    // a large n.
    if (n > length_ - position_) raise_font_error(handler_, font_error::damaged_font);
}

INPUT_STREAM INPUT_STREAM::sub(std::uint32_t offset, std::uint32_t length) const
{
    if (offset > length_ || length > length_ - offset) raise_font_error(handler_, font_error::damaged_font);
    return INPUT_STREAM(data_ + offset, length, handler_);
}

std::uint8_t INPUT_STREAM::read_uint8()
{
    need(1);
    return data_[position_++];
}

std::uint16_t INPUT_STREAM::read_uint16()
{
    need(2);
    const std::uint16_t v = static_cast<std::uint16_t>(data_[position_] << 8 | data_[position_ + 1]);
    position_ += 2;
    return v;
}

std::uint32_t INPUT_STREAM::read_uint32()
{
    need(4);
    const std::uint8_t* p = data_ + position_;
    position_ += 4;
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

void INPUT_STREAM::read_bytes(std::uint8_t* buffer, std::uint32_t n)
{
    need(n);
    if (n) std::memcpy(buffer, data_ + position_, n);
    position_ += n;
}

std::uint32_t INPUT_STREAM::read_varint()
{
    std::uint32_t value = 0;
    for (int group = 0; group < 5; ++group) {
        const std::uint8_t byte = read_uint8();
        // The bytes 0x85 0x02 give 5 + (2 << 7) = 261. In the fifth group, shifted by 28, bits
        // above the 32nd are lost.
        value |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * group);
        if (!(byte & 0x80)) return value;
    }
    raise_font_error(handler_, font_error::damaged_font);
}

void INPUT_STREAM::skip(std::uint32_t n)
{
    need(n);
    position_ += n;
}

void INPUT_STREAM::seek(std::uint32_t offset)
{
    if (offset > length_) raise_font_error(handler_, font_error::damaged_font);
    position_ = offset;
}
