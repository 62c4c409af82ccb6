// The stored forms of a search typed field by field, for the byte-exact tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace scouting_test {

struct BYTES {
    std::vector<std::uint8_t> data;

    BYTES& i32(std::int32_t v)
    {
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    BYTES& i16(std::int16_t v)
    {
        for (int i = 0; i < 2; ++i) data.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> (8 * i)));
        return *this;
    }
    BYTES& u8(std::uint8_t v)
    {
        data.push_back(v);
        return *this;
    }
    BYTES& fill(std::size_t n, std::uint8_t v = 0)
    {
        data.insert(data.end(), n, v);
        return *this;
    }
    // A text in a zero-padded field of n bytes.
    BYTES& text(const char* s, std::size_t n)
    {
        const std::size_t length = std::strlen(s);
        data.insert(data.end(), s, s + length);
        return fill(n - length);
    }
    BYTES& date(std::int16_t day_of_year, std::int16_t year, std::int32_t leap) { return i16(day_of_year).i16(year).i32(leap); }
    BYTES& add(const BYTES& other)
    {
        data.insert(data.end(), other.data.begin(), other.data.end());
        return *this;
    }
};

// The header: magic, version 1, kind, name, creator, password, game id.
inline BYTES header_bytes(std::uint8_t kind, const char* name, std::int32_t game_id)
{
    return BYTES{}.i32(150174).u8(1).u8(kind).text(name, 101).text("", 201).text("", 51).i32(game_id);
}

// The default filters.
inline BYTES filters_bytes()
{
    BYTES b;
    b.i32(0x14140081).i32(0x44AAA884).i32(0x10).i32(0).i32(0x800000).i32(0);
    b.i32(-1).u8(255).u8(1).i32(-1).u8(255).u8(0).u8(5);
    b.fill(31, 1).fill(31, 20).u8(0).u8(0).fill(12, 1).fill(12, 20).u8(0).u8(0).fill(26);
    return b;
}

inline BYTES view_bytes() { return BYTES{}.i32(129).i32(4).u8(255).u8(255).i32(0).i16(1).u8(1); }

// A result entry of a person born 1 January 1980 found on 1 July 2001 (44 bytes without its note key).
inline BYTES result_bytes(std::int32_t id, bool note_key = true)
{
    BYTES b;
    b.i32(id).i32(id).i32(-1).i32(id).date(0, 1980, 1).date(181, 2001, 0).u8(0).i32(0).i32(0).u8(0).u8(0).u8(0);
    if (note_key) b.u8(255);
    return b;
}

}  // namespace scouting_test
