// Little-endian writing and bounded reading of the league state file's fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "base/date.h"
#include "platform/little_endian.h"

namespace league_file {

template <class T>
void put(std::vector<std::uint8_t>& out, T value)
{
    append_le(out, value);
}

inline void put_bytes(std::vector<std::uint8_t>& out, const void* bytes, std::size_t size)
{
    const auto* begin = static_cast<const std::uint8_t*>(bytes);
    out.insert(out.end(), begin, begin + size);
}

inline void put_date(std::vector<std::uint8_t>& out, const DATE& date)
{
    put(out, date.day);
    put(out, date.year);
    put(out, date.leap);
}

// Reads from the front of a span, which it shortens; a read past the end sets ok to false and gives 0.
struct READER {
    std::span<const std::uint8_t>& rest;
    bool ok = true;

    template <class T>
    T get()
    {
        if (!ok || rest.size() < sizeof(T)) {
            ok = false;
            return T{};
        }
        const T value = load_le<T>(rest.data());
        rest = rest.subspan(sizeof(T));
        return value;
    }
    bool bytes(void* out, std::size_t size)
    {
        if (!ok || rest.size() < size) return ok = false;
        if (size) std::memcpy(out, rest.data(), size);
        rest = rest.subspan(size);
        return true;
    }
};

inline DATE get_date(READER& in)
{
    DATE date;
    date.day = in.get<std::int16_t>();
    date.year = in.get<std::uint16_t>();
    date.leap = in.get<std::int32_t>();
    return date;
}

}  // namespace league_file
