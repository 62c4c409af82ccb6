// Taking a byte stream apart into length-framed messages.
#include "base/net/frame_reader.h"

#include <algorithm>
#include <cstring>

#include "base/net/network.h"
#include "platform/little_endian.h"

// Cuts the stream with a state machine that turns on the sign of state_: below zero it is the
// number of length bytes still missing, above zero the body's length, with filled_ counting what
// has arrived. A caller either places bytes itself through next_bytes(), wanted() and took(), or
// lets feed() run the same steps over a block it already holds.
FRAME_READER::FRAME_READER() : body_(static_cast<std::size_t>(frame_length_limit)) {}

std::uint8_t* FRAME_READER::next_bytes()
{
    // With one length byte in, state_ is -3 and the next goes to offset 4 - 3 = 1.
    return state_ < 0 ? length_bytes_ + (4 + state_) : body_.data() + filled_;
}

std::size_t FRAME_READER::wanted() const
{
    return static_cast<std::size_t>(state_ < 0 ? -state_ : state_ - filled_);
}

FRAME_STATE FRAME_READER::took(std::size_t count)
{
    if (state_ < 0) {
        state_ += static_cast<std::int32_t>(count);
        if (state_ < 0) return FRAME_STATE::more;
        const auto length = load_le<std::int32_t>(length_bytes_);
        if (length == 0) {
            state_ = -4;  // an empty frame is skipped
            return FRAME_STATE::more;
        }
        if (length < 0 || length >= frame_length_limit) {
            refused_ = length;
            state_ = -4;
            return FRAME_STATE::bad_length;
        }
        state_ = length;
        filled_ = 0;
        return FRAME_STATE::more;
    }
    filled_ += static_cast<std::int32_t>(count);
    if (filled_ < state_) return FRAME_STATE::more;
    ready_length_ = state_;
    state_ = -4;
    filled_ = 0;
    return FRAME_STATE::message;
}

FRAME_STATE FRAME_READER::feed(const std::uint8_t* data, std::size_t length, std::size_t& consumed)
{
    consumed = 0;
    while (consumed < length) {
        const std::size_t count = std::min(wanted(), length - consumed);
        std::memcpy(next_bytes(), data + consumed, count);
        consumed += count;
        const FRAME_STATE state = took(count);
        // Stops behind the first whole message or refused length; the caller then calls again with
        // the bytes after consumed.
        if (state != FRAME_STATE::more) return state;
    }
    return FRAME_STATE::more;
}
