// A big-endian reader over a font's bytes. Every read is checked against the end of the stream's range;
// a read outside it raises the damaged-font error through the stream's memory handler.
#pragma once

#include <cstdint>

class MEMORY_HANDLER;

class INPUT_STREAM {
public:
    INPUT_STREAM() = default;
    INPUT_STREAM(const std::uint8_t* data, std::uint32_t length, MEMORY_HANDLER* handler);

    // A stream over [offset, offset + length) of this stream's range (offset from its start).
    INPUT_STREAM sub(std::uint32_t offset, std::uint32_t length) const;

    std::uint8_t read_uint8();
    std::int8_t read_int8() { return static_cast<std::int8_t>(read_uint8()); }
    std::uint16_t read_uint16();
    std::int16_t read_int16() { return static_cast<std::int16_t>(read_uint16()); }
    std::uint32_t read_uint32();
    std::int32_t read_int32() { return static_cast<std::int32_t>(read_uint32()); }
    void read_bytes(std::uint8_t* buffer, std::uint32_t n);
    // 7-bit groups, lowest first, bit 7 set while more follow (at most five bytes).
    std::uint32_t read_varint();
    void skip(std::uint32_t n);

    void rewind() { position_ = 0; }
    void seek(std::uint32_t offset);
    std::uint32_t position() const { return position_; }
    std::uint32_t length() const { return length_; }
    std::uint32_t remaining() const { return length_ - position_; }
    const std::uint8_t* data() const { return data_; }
    MEMORY_HANDLER* handler() const { return handler_; }

private:
    void need(std::uint32_t n) const;

    const std::uint8_t* data_ = nullptr;
    std::uint32_t length_ = 0;
    std::uint32_t position_ = 0;
    MEMORY_HANDLER* handler_ = nullptr;
};
