// Little-endian fields of the display's file formats (.rgn, .fnt, .wav), read and written through memcpy.
#pragma once

#include <cstdint>
#include <cstring>

namespace le_bytes {

// The bytes 34 12 (hex) give 0x1234, whatever the machine's own byte order or the pointer's
// alignment.
inline std::uint16_t get_u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline std::uint32_t get_u32(const std::uint8_t* p)
{
    // Each byte is widened to unsigned before the shift, so a top byte of 0x80 or more does not
    // run into an int's sign bit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
// Copies the bit pattern unchanged: four bytes of FF give -1.
inline std::int32_t get_i32(const std::uint8_t* p)
{
    std::uint32_t u = get_u32(p);
    std::int32_t value;
    std::memcpy(&value, &u, sizeof value);
    return value;
}

inline void put_u16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void put_u32(std::uint8_t* p, std::uint32_t v)
{
    // Lowest byte first, the reverse of get_u32().
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void put_i32(std::uint8_t* p, std::int32_t v)
{
    std::uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    put_u32(p, u);
}

}  // namespace le_bytes
