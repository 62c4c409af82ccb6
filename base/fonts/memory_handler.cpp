/*
 * Hands out blocks that carry a 16-byte header in front and two guard bytes behind, and records
 * each in a slot table. Callers hold a pointer just past the header; realloc and free step back
 * from it, check the marks and require that the slot points to this same block. The reusable
 * blocks are ordinary registered ones that release() keeps instead of freeing. A failed check
 * marks the handler failed before throwing, and nothing here clears that state.
 */
#include "base/fonts/memory_handler.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {
constexpr std::uint32_t block_magic = 0xAA53C5AA;
constexpr std::uint8_t guard_1 = 0x5A;
constexpr std::uint8_t guard_2 = 0xF0;
constexpr std::size_t header_size = 16;
constexpr std::size_t largest_block = 0x40000000;
}  // namespace

void raise_font_error(MEMORY_HANDLER* handler, int code)
{
    if (handler) handler->mark_failed();
    throw FONT_ERROR{code};
}

std::unique_ptr<MEMORY_HANDLER> MEMORY_HANDLER::create(int& error)
{
    error = 0;
    try {
        return std::make_unique<MEMORY_HANDLER>();
    } catch (const std::bad_alloc&) {
        error = font_error::out_of_memory;
        return nullptr;
    }
}

MEMORY_HANDLER::MEMORY_HANDLER() : slots_(capacity, nullptr) {}

MEMORY_HANDLER::~MEMORY_HANDLER()
{
    // The slots hold the raw addresses, header included, so they go to std::free as they are.
    for (void*& slot : slots_) {
        std::free(slot);
        slot = nullptr;
    }
}

void* MEMORY_HANDLER::alloc(std::size_t size)
{
    // The limit keeps the size within the header's 32-bit field.
    if (size > largest_block) raise_font_error(this, font_error::out_of_memory);
    if (in_use_ >= capacity) raise_font_error(this, font_error::too_many_blocks);
    int slot = -1;
    for (int i = 0; i < capacity; ++i) {
        // The search starts at the slot used last and wraps: after slot 500 comes 501 % 501 = 0.
        const int candidate = (next_slot_ + i) % capacity;
        if (!slots_[candidate]) {
            slot = candidate;
            break;
        }
    }
    if (slot < 0) raise_font_error(this, font_error::no_free_slot);
    // Size 10 takes 28 bytes: header at 0, data at 16, guards at 26 and 27.
    auto* raw = static_cast<std::uint8_t*>(std::malloc(size + header_size + 2));
    if (!raw) raise_font_error(this, font_error::out_of_memory);
    const HEADER header{block_magic, static_cast<std::uint32_t>(size), static_cast<std::uint32_t>(slot), 0};
    std::memcpy(raw, &header, sizeof header);
    raw[header_size + size] = guard_1;
    raw[header_size + size + 1] = guard_2;
    slots_[slot] = raw;
    next_slot_ = slot;
    ++in_use_;
    return raw + header_size;
}

MEMORY_HANDLER::HEADER* MEMORY_HANDLER::header_of(void* data)
{
    auto* raw = static_cast<std::uint8_t*>(data) - header_size;
    auto* header = reinterpret_cast<HEADER*>(raw);
    // The size must be checked before it is used to find the guard bytes.
    if (header->magic != block_magic || header->size > largest_block) raise_font_error(this, font_error::damaged_block);
    if (raw[header_size + header->size] != guard_1 || raw[header_size + header->size + 1] != guard_2)
        raise_font_error(this, font_error::damaged_block);
    return header;
}

void MEMORY_HANDLER::unregister(HEADER* header, void* data)
{
    if (header->slot >= static_cast<std::uint32_t>(capacity)) raise_font_error(this, font_error::bad_slot);
    if (slots_[header->slot] != static_cast<std::uint8_t*>(data) - header_size) raise_font_error(this, font_error::bad_slot);
    slots_[header->slot] = nullptr;
    --in_use_;
}

void* MEMORY_HANDLER::realloc(void* data, std::size_t size)
{
    if (!data) return nullptr;
    HEADER* header = header_of(data);
    if (in_use_ < 1 || in_use_ > capacity) raise_font_error(this, font_error::bad_block_count);
    if (header->slot >= static_cast<std::uint32_t>(capacity)) raise_font_error(this, font_error::bad_slot);
    if (slots_[header->slot] != static_cast<std::uint8_t*>(data) - header_size) raise_font_error(this, font_error::bad_slot);
    if (size > largest_block) raise_font_error(this, font_error::realloc_failed);
    // Copied out first, since the old header is gone once std::realloc moves the block. If that
    // call fails, the old block stays valid and registered.
    const std::uint32_t slot = header->slot;
    auto* raw = static_cast<std::uint8_t*>(std::realloc(slots_[slot], size + header_size + 2));
    if (!raw) raise_font_error(this, font_error::realloc_failed);
    const HEADER fresh{block_magic, static_cast<std::uint32_t>(size), slot, 0};
    std::memcpy(raw, &fresh, sizeof fresh);
    raw[header_size + size] = guard_1;
    raw[header_size + size + 1] = guard_2;
    slots_[slot] = raw;
    return raw + header_size;
}

void MEMORY_HANDLER::free(void* data)
{
    if (!data) return;
    HEADER* header = header_of(data);
    unregister(header, data);
    // A reusable block freed directly is also forgotten here, so its entry does not keep a dead
    // pointer.
    for (int i = 0; i < reusable_count; ++i) {
        if (reusable_[i] == data) {
            reusable_[i] = nullptr;
            reusable_size_[i] = 0;
            reusable_free_[i] = true;
        }
    }
    std::free(static_cast<std::uint8_t*>(data) - header_size);
}

void MEMORY_HANDLER::free_quietly(void* data) noexcept
{
    // A block that fails its checks stays registered, and the handler still ends up marked failed,
    // because that happens before the throw.
    try {
        free(data);
    } catch (const FONT_ERROR&) {
    }
}

void* MEMORY_HANDLER::alloc_reusable(std::size_t size, int index)
{
    // A busy or out-of-range index gets a normal block, which release() later tells apart by its
    // address.
    if (index < 0 || index >= reusable_count || !reusable_free_[index]) return alloc(size);
    if (!reusable_[index] || reusable_size_[index] < size) {
        // free() also clears this entry, so if the new alloc raises, the entry is left empty. The
        // old contents are not carried over.
        if (reusable_[index]) free(reusable_[index]);
        reusable_[index] = alloc(size);
        reusable_size_[index] = size;
    }
    reusable_free_[index] = false;
    return reusable_[index];
}

void MEMORY_HANDLER::release(void* data)
{
    if (!data) return;
    for (int i = 0; i < reusable_count; ++i) {
        if (reusable_[i] == data) {
            reusable_free_[i] = true;
            return;
        }
    }
    free(data);
}

void MEMORY_HANDLER::release_reusable()
{
    for (int i = 0; i < reusable_count; ++i) {
        if (reusable_[i] && reusable_free_[i]) free_quietly(reusable_[i]);
    }
}
