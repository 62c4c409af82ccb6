// A vector for the game's large tables (the records, and what is kept beside them a person): its room comes from
// platform::allocate_table_memory, in huge pages where the system offers them.
#pragma once

#include <cstddef>
#include <limits>
#include <new>
#include <vector>

#include "platform/table_memory.h"

template <class T>
struct TABLE_ALLOCATOR {
    using value_type = T;

    TABLE_ALLOCATOR() = default;
    template <class U>
    TABLE_ALLOCATOR(const TABLE_ALLOCATOR<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
        void* memory = platform::allocate_table_memory(n * sizeof(T), alignof(T));
        if (!memory) throw std::bad_alloc();
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, std::size_t) noexcept { platform::free_table_memory(memory); }

    template <class U>
    bool operator==(const TABLE_ALLOCATOR<U>&) const noexcept
    {
        return true;
    }
};

template <class T>
using TABLE_VECTOR = std::vector<T, TABLE_ALLOCATOR<T>>;
