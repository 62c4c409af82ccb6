// The game's one pair of little-endian helpers: plain values loaded from and stored at a byte address through
// memcpy, so no alignment is assumed. Every file the game and its tools read or write is little-endian, and so
// is every machine the game runs on.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

static_assert(std::endian::native == std::endian::little, "the game's files are read without byte swaps");

template <class T>
T load_le(const void* bytes)
{
    static_assert(std::is_trivially_copyable_v<T>);
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

template <class T>
void store_le(void* bytes, T value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    std::memcpy(bytes, &value, sizeof value);
}

// Appends a value's little-endian bytes to a growing file image.
template <class T, class BYTES>
void append_le(BYTES& out, T value)
{
    unsigned char bytes[sizeof(T)];
    store_le(bytes, value);
    out.insert(out.end(), bytes, bytes + sizeof bytes);
}
