#include "platform/table_memory.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace platform {
namespace {

// The size of a huge page on the machines the game runs on; a table smaller than one gains nothing from it.
constexpr std::size_t huge_page = std::size_t{2} << 20;

}  // namespace

void* allocate_table_memory(std::size_t bytes, std::size_t alignment)
{
    const bool huge = bytes >= huge_page;
    if (huge) alignment = huge_page;
    else if (alignment < alignof(std::max_align_t)) alignment = alignof(std::max_align_t);
    // aligned_alloc takes a size that is a whole number of the alignment.
    const std::size_t rounded = (std::max<std::size_t>(bytes, 1) + alignment - 1) / alignment * alignment;
    if (rounded < bytes) return nullptr;
    void* memory = std::aligned_alloc(alignment, rounded);
    // Advice only: where huge pages are switched off the room stays in ordinary pages.
    if (memory && huge) madvise(memory, rounded, MADV_HUGEPAGE);
    return memory;
}

void free_table_memory(void* memory) { std::free(memory); }

}  // namespace platform
