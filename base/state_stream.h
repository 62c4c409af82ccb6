// The state stream: one object that either writes a saved member's bytes or reads them back, so a member is
// described once, a call per field, and the same description serves both directions.
//
// Everything is little-endian. A reading stream is bounded by the bytes it was given: a read past the end, a
// count beyond its bound or above what the remaining bytes can hold, or a value outside its range stops the
// stream with a clear error naming the member, the field, the value and the byte; from then on every call does
// nothing, so a description runs to its end and the caller checks ok() once. A reader fills fresh objects and
// the caller takes them only when the whole member read cleanly, so a damaged member loads nothing half.
//
// A field handed as const (a reserved zero, a value of a const object being saved) is written as given and, on
// reading, read and dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/little_endian.h"

class STATE_STREAM {
public:
    // A stream that writes into its own growing buffer.
    STATE_STREAM() = default;
    // A stream that reads the bytes (kept alive by the caller); errors name the member.
    explicit STATE_STREAM(std::span<const std::uint8_t> bytes, std::string member = {});

    bool reading() const { return reading_; }
    bool writing() const { return !reading_; }
    // No error so far.
    bool ok() const { return error_.empty(); }
    // The first error, in a developer's words; empty while none.
    const std::string& error() const { return error_; }
    // The version of the saved game being read or written (0 until set), for the layouts an older game wrote.
    std::int32_t version() const { return version_; }
    void set_version(std::int32_t version) { version_ = version; }
    // Stops the stream with an error (the first one is kept).
    void fail(std::string_view what, long long value = 0);

    // Bytes read or written so far.
    std::size_t position() const { return reading_ ? at_ : out_.size(); }
    // Reading: bytes not yet read (0 for a writing stream).
    std::size_t left() const { return reading_ ? in_.size() - at_ : 0; }
    // Reading: fails unless every byte was read.
    void expect_end(std::string_view what = "bytes after the last field");

    // The bytes written; take() hands them over and leaves the stream empty.
    const std::vector<std::uint8_t>& bytes() const { return out_; }
    std::vector<std::uint8_t> take() { return std::move(out_); }
    // Reserves room for a member of about this size (writing).
    void reserve(std::size_t size) { out_.reserve(size); }

    // Raw bytes: a fixed block of the member.
    void raw(void* data, std::size_t size);
    void raw(const void* data, std::size_t size);

    // A plain value or a packed record, its bytes as they lie in memory.
    template <class T>
    void value(T& field)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (reading_) raw(static_cast<void*>(&field), sizeof(T));
        else raw(static_cast<const void*>(&field), sizeof(T));
    }
    template <class T>
    void value(const T& field)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (reading_) skip(sizeof(T));
        else raw(static_cast<const void*>(&field), sizeof(T));
    }

    // A number in the stream's byte order: written little-endian; read reversed from a file of the other byte
    // order (see set_reversed).
    template <class T>
    void number(T& field)
    {
        static_assert(std::is_arithmetic_v<std::remove_const_t<T>>);
        value(field);
        if constexpr (!std::is_const_v<T>)
            if (reversed_ && reading_ && ok()) {
                auto* bytes = reinterpret_cast<unsigned char*>(&field);
                for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
            }
    }
    template <class T, std::size_t N>
    void numbers(T (&field)[N])
    {
        for (T& item : field) number(item);
    }
    // Reading: the numbers were written in the other byte order (a file that tells its order by a marker).
    void set_reversed(bool reversed) { reversed_ = reversed; }

    // An integer or enumeration that must lie in [lowest, highest]; outside it is an error of `what`.
    template <class T>
    void ranged(T& field, std::remove_const_t<T> lowest, std::remove_const_t<T> highest, std::string_view what)
    {
        value(field);
        if (reading_ && ok() && (as_number(field) < as_number(lowest) || as_number(field) > as_number(highest)))
            fail(what, as_number(field));
    }

    // A count stored as COUNT: written from `count`; read, checked against `most` and against the bytes left
    // at `item_size` bytes an item (0: no such check). False once the stream has failed.
    template <class COUNT>
    bool count(std::size_t& count, std::size_t most, std::string_view what, std::size_t item_size = 0)
    {
        static_assert(std::is_integral_v<COUNT>);
        if (!ok()) return false;
        if (!reading_) {
            if (count > most || count > static_cast<std::size_t>(std::numeric_limits<COUNT>::max())) {
                fail(what, static_cast<long long>(count));
                return false;
            }
            value(static_cast<const COUNT&>(static_cast<COUNT>(count)));
            return true;
        }
        COUNT stored{};
        value(stored);
        if (!ok()) return false;
        const long long n = static_cast<long long>(stored);
        if (n < 0 || static_cast<unsigned long long>(n) > most ||
            (item_size && static_cast<unsigned long long>(n) > left() / item_size)) {
            fail(what, n);
            return false;
        }
        count = static_cast<std::size_t>(n);
        return true;
    }

    // `n` records, no count on disk: read into a table of that size, written whole.
    template <class T>
    void records(std::vector<T>& table, std::size_t n, std::string_view what)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (!ok()) return;
        if (!reading_) {
            if (table.size() != n) return fail(what, static_cast<long long>(table.size()));
            raw(static_cast<const void*>(table.data()), n * sizeof(T));
            return;
        }
        if (n > left() / sizeof(T)) return fail(what, static_cast<long long>(n));
        table.resize(n);
        raw(static_cast<void*>(table.data()), n * sizeof(T));
    }
    template <class T>
    void records(const std::vector<T>& table, std::size_t n, std::string_view what)
    {
        if (reading_) return fail(what, -1);
        records(const_cast<std::vector<T>&>(table), n, what);
    }

    // A count stored as COUNT (at most `most`), then that many records.
    template <class COUNT, class T>
    void counted(std::vector<T>& table, std::size_t most, std::string_view what)
    {
        std::size_t n = table.size();
        if (count<COUNT>(n, most, what, sizeof(T))) records(table, n, what);
    }
    template <class COUNT, class T>
    void counted(const std::vector<T>& table, std::size_t most, std::string_view what)
    {
        if (reading_) return fail(what, -1);
        counted<COUNT>(const_cast<std::vector<T>&>(table), most, what);
    }

    // A list of ids: a count stored as COUNT (at most `most`), then the ids, each in [lowest, limit).
    template <class COUNT, class ID>
    void ids(std::vector<ID>& list, std::size_t most, long long lowest, long long limit, std::string_view what)
    {
        static_assert(std::is_integral_v<ID>);
        counted<COUNT>(list, most, what);
        if (!reading_ || !ok()) return;
        for (const ID id : list)
            if (static_cast<long long>(id) < lowest || static_cast<long long>(id) >= limit) return fail(what, id);
    }
    template <class COUNT, class ID>
    void ids(const std::vector<ID>& list, std::size_t most, long long lowest, long long limit, std::string_view what)
    {
        if (reading_) return fail(what, -1);
        ids<COUNT>(const_cast<std::vector<ID>&>(list), most, lowest, limit, what);
    }

    // A text: its length stored as COUNT (at most `most`), then its bytes, no terminator.
    template <class COUNT>
    void text(std::string& field, std::size_t most, std::string_view what)
    {
        std::size_t n = field.size();
        if (!count<COUNT>(n, most, what, 1)) return;
        if (reading_) {
            field.resize(n);
            raw(static_cast<void*>(field.data()), n);
        } else {
            raw(static_cast<const void*>(field.data()), n);
        }
    }
    template <class COUNT>
    void text(const std::string& field, std::size_t most, std::string_view what)
    {
        if (reading_) return fail(what, -1);
        text<COUNT>(const_cast<std::string&>(field), most, what);
    }

    // A part whose bytes another object writes and reads with its own span functions: writing appends
    // `written`; reading hands `read` the unread bytes, which it moves past what it took, and goes on from
    // there. A false answer from `read` stops the stream with an error of `what`.
    template <class READ>
    void part(std::span<const std::uint8_t> written, std::string_view what, READ&& read)
    {
        if (!ok()) return;
        if (!reading_) return raw(static_cast<const void*>(written.data()), written.size());
        std::span<const std::uint8_t> rest = in_.subspan(at_);
        const std::size_t before = rest.size();
        if (!read(rest) || rest.size() > before) return fail(what, static_cast<long long>(at_));
        at_ += before - rest.size();
    }

    // A zero-terminated text in a fixed field of N bytes; a read one keeps its last byte zero.
    template <class CHAR, std::size_t N>
    void fixed_text(CHAR (&field)[N])
    {
        static_assert(N > 0 && std::is_same_v<std::remove_const_t<CHAR>, char>);
        value(field);
        if constexpr (!std::is_const_v<CHAR>)
            if (reading_) field[N - 1] = '\0';
    }

private:
    template <class T>
    static long long as_number(T v)
    {
        if constexpr (std::is_enum_v<T>) return static_cast<long long>(static_cast<std::underlying_type_t<T>>(v));
        else return static_cast<long long>(v);
    }
    void skip(std::size_t size);

    bool reading_ = false;
    bool reversed_ = false;
    std::span<const std::uint8_t> in_;
    std::size_t at_ = 0;
    std::int32_t version_ = 0;
    std::vector<std::uint8_t> out_;
    std::string member_;
    std::string error_;
};
