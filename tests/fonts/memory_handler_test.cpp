#include <gtest/gtest.h>

#include <cstring>

#include "base/fonts/memory_handler.h"

TEST(MemoryHandler, DamagedGuardIsCaughtAndFailsTheHandler)
{
    int error = 0;
    auto handler = MEMORY_HANDLER::create(error);
    ASSERT_TRUE(handler);
    void* block = handler->alloc(10);
    EXPECT_EQ(handler->blocks_in_use(), 1);
    static_cast<std::uint8_t*>(block)[10] = 0;  // overwrites the first guard byte
    int code = 0;
    guarded_entry(handler.get(), code, 0, [&] {
        handler->free(block);
        return 0;
    });
    EXPECT_EQ(code, font_error::damaged_block);
    EXPECT_TRUE(handler->failed());
    static_cast<std::uint8_t*>(block)[10] = 0x5A;
    handler->free(nullptr);  // nothing
}

TEST(MemoryHandler, DoubleFreeIsRefusedWithTheSlotError)
{
    int error = 0;
    auto handler = MEMORY_HANDLER::create(error);
    void* first = handler->alloc(8);
    handler->free(first);
    // A fresh block lands in the same slot; freeing the old pointer's copy of its header fails the slot
    // check because the slot now holds another block.
    alignas(16) std::uint8_t copy[16 + 8 + 2];
    void* second = handler->alloc(8);
    std::memcpy(copy, static_cast<std::uint8_t*>(second) - 16, sizeof copy);
    void* stale = copy + 16;
    int code = 0;
    guarded_entry(handler.get(), code, 0, [&] {
        handler->free(stale);
        return 0;
    });
    EXPECT_EQ(code, font_error::bad_slot);
    EXPECT_EQ(handler->state(), MEMORY_HANDLER::state_failed);
}

TEST(MemoryHandler, ReusableBlocksAndTheBlockLimit)
{
    int error = 0;
    auto handler = MEMORY_HANDLER::create(error);
    void* a = handler->alloc_reusable(100, 5);
    handler->release(a);
    EXPECT_EQ(handler->alloc_reusable(50, 5), a);  // taken again, large enough
    void* b = handler->alloc_reusable(50, 5);      // in use: a normal block
    EXPECT_NE(b, a);
    handler->release(b);
    handler->release(a);
    void* c = handler->alloc_reusable(1000, 5);  // grown
    EXPECT_GE(handler->reusable_size(5), 1000u);
    handler->release(c);
    handler->release_reusable();
    EXPECT_EQ(handler->blocks_in_use(), 0);

    int code = 0;
    guarded_entry(handler.get(), code, 0, [&] {
        for (int i = 0; i <= MEMORY_HANDLER::capacity; ++i) handler->alloc(1);
        return 0;
    });
    EXPECT_EQ(code, font_error::too_many_blocks);
    EXPECT_EQ(handler->blocks_in_use(), MEMORY_HANDLER::capacity);
    // The destructor frees what is still registered (checked by the sanitizer build).
}
