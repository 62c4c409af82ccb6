// Little-endian loads and stores of plain values at a byte address, through memcpy so that no
// alignment is assumed. The game's files are little-endian and so is every machine it runs on.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

static_assert(std::endian::native == std::endian::little, "the database files are read without byte swaps");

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

// The bytes of a record seen as an array, for the field-by-field code of the converters and checks.
template <class RECORD>
const std::uint8_t* record_bytes(const RECORD& record)
{
    return reinterpret_cast<const std::uint8_t*>(&record);
}

template <class RECORD>
std::uint8_t* record_bytes(RECORD& record)
{
    return reinterpret_cast<std::uint8_t*>(&record);
}
