// FRAME_READER: takes a connection's byte stream apart into messages. Each frame is an int32 little-endian
// length and that many bytes; a length of 0 is skipped, and a length that is negative or not below 50,000 is
// refused (the connection is then dropped). The reader asks only for the bytes of the current frame, so
// nothing of the next frame is read before its turn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

enum class FRAME_STATE { more, message, bad_length };

class FRAME_READER {
public:
    FRAME_READER();

    // Where the next bytes go, and how many the reader wants at most.
    std::uint8_t* next_bytes();
    std::size_t wanted() const;
    // After count bytes (at most wanted()) were placed at next_bytes().
    FRAME_STATE took(std::size_t count);
    // Copies bytes in until a message is whole or they run out: consumed receives how many were taken.
    FRAME_STATE feed(const std::uint8_t* data, std::size_t length, std::size_t& consumed);

    // The whole message (valid after FRAME_STATE::message, until the next call).
    const std::uint8_t* message() const { return body_.data(); }
    std::size_t message_length() const { return static_cast<std::size_t>(ready_length_); }
    // The refused length (after FRAME_STATE::bad_length).
    std::int32_t refused_length() const { return refused_; }

private:
    std::int32_t state_ = -4;  // -4 to -1 while the length is read, else the body's length
    std::uint8_t length_bytes_[4] = {};
    std::int32_t filled_ = 0;
    std::int32_t ready_length_ = 0;
    std::int32_t refused_ = 0;
    std::vector<std::uint8_t> body_;
};
