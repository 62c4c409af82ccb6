#include "base/crc32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// The CRC a bit at a time, straight from the polynomial.
std::uint32_t bitwise_crc(const std::uint8_t* p, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

TEST(CRC32, AgreesWithTheBitwiseCrcAtEveryLengthAlignmentAndSplit)
{
    std::mt19937 generator(3);
    std::vector<std::uint8_t> bytes(4100);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(generator());
    for (std::size_t start = 0; start < 8; ++start)
        // Short blocks go a byte or eight at a time; from 64 bytes on, 16-byte pieces are folded and the rest
        // follows a byte at a time, so every length up to 300 meets each path and each remainder.
        for (std::size_t size = 0; start + size <= 300; ++size) {
            const std::uint8_t* p = bytes.data() + start;
            const std::uint32_t expected = bitwise_crc(p, size);
            ASSERT_EQ(crc32_of(p, size), expected) << start << " " << size;
            const std::size_t split = size / 3;
            ASSERT_EQ(~crc32_update(crc32_update(0xFFFFFFFFu, p, split), p + split, size - split), expected);
        }
    EXPECT_EQ(crc32_of(bytes.data(), bytes.size()), bitwise_crc(bytes.data(), bytes.size()));
    EXPECT_EQ(crc32_of("123456789", 9), 0xCBF43926u);
}

}  // namespace
