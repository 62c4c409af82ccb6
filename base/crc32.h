// The reflected CRC-32 (polynomial 0xEDB88320), as zip and PNG use it.
#pragma once

#include <cstddef>
#include <cstdint>

// Carries a running value over more bytes: start at 0xFFFFFFFF, invert the result at the end.
std::uint32_t crc32_update(std::uint32_t crc, const void* bytes, std::size_t size);

// The finished CRC-32 of one block.
inline std::uint32_t crc32_of(const void* bytes, std::size_t size)
{
    return ~crc32_update(0xFFFFFFFFu, bytes, size);
}
