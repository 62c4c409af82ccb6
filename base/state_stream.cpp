/*
 * Moves raw bytes between a member's fields and the stream, which the header's typed calls build
 * on. The non-empty error text is itself the failed state, and each transfer tests it first, so
 * nothing moves after a failure.
 */
#include "base/state_stream.h"

STATE_STREAM::STATE_STREAM(std::span<const std::uint8_t> bytes, std::string member)
    : reading_(true), in_(bytes), member_(std::move(member))
{
}

void STATE_STREAM::fail(std::string_view what, long long value)
{
    if (!ok()) return;
    // The fallback name keeps the error recognisable when no member was given, as in "state: read
    // past the end (4) at byte 10".
    error_ = member_.empty() ? std::string("state") : member_;
    error_ += ": ";
    error_ += what;
    error_ += " (";
    error_ += std::to_string(value);
    error_ += ") at byte ";
    error_ += std::to_string(position());
}

void STATE_STREAM::expect_end(std::string_view what)
{
    if (reading_ && ok() && left() != 0) fail(what, static_cast<long long>(left()));
}

void STATE_STREAM::raw(void* data, std::size_t size)
{
    if (!reading_) return raw(static_cast<const void*>(data), size);
    if (!ok() || size == 0) return;
    // Checked before copying, so a short read leaves both the field and the position untouched.
    if (size > left()) return fail("read past the end", static_cast<long long>(size));
    std::memcpy(data, in_.data() + at_, size);
    at_ += size;
}

void STATE_STREAM::raw(const void* data, std::size_t size)
{
    if (!ok() || size == 0) return;
    if (reading_) return skip(size);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out_.insert(out_.end(), bytes, bytes + size);
}

void STATE_STREAM::skip(std::size_t size)
{
    if (!ok() || size == 0) return;
    if (!reading_) {
        out_.resize(out_.size() + size);
        return;
    }
    if (size > left()) return fail("read past the end", static_cast<long long>(size));
    at_ += size;
}
