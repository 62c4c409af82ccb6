#include "base/crc32.h"

#include <array>

#include "platform/little_endian.h"

namespace {

// Eight tables: the first is the byte-at-a-time table, each further one carries a byte one step further, so
// eight bytes are taken in one step.
constexpr std::array<std::array<std::uint32_t, 256>, 8> crc_tables = [] {
    std::array<std::array<std::uint32_t, 256>, 8> tables{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t crc = n;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        tables[0][n] = crc;
    }
    for (std::size_t t = 1; t < 8; ++t)
        for (std::uint32_t n = 0; n < 256; ++n)
            tables[t][n] = (tables[t - 1][n] >> 8) ^ tables[0][tables[t - 1][n] & 0xFFu];
    return tables;
}();

}  // namespace

std::uint32_t crc32_update(std::uint32_t crc, const void* bytes, std::size_t size)
{
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    const auto& t = crc_tables;
    for (; size >= 8; size -= 8, p += 8) {
        const std::uint32_t low = load_le<std::uint32_t>(p) ^ crc;
        const std::uint32_t high = load_le<std::uint32_t>(p + 4);
        crc = t[7][low & 0xFFu] ^ t[6][(low >> 8) & 0xFFu] ^ t[5][(low >> 16) & 0xFFu] ^ t[4][low >> 24] ^
              t[3][high & 0xFFu] ^ t[2][(high >> 8) & 0xFFu] ^ t[1][(high >> 16) & 0xFFu] ^ t[0][high >> 24];
    }
    for (; size > 0; --size, ++p) crc = (crc >> 8) ^ t[0][(crc ^ *p) & 0xFFu];
    return crc;
}
