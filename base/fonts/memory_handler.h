// The memory of one open font: every block is registered, guarded and checked, and every failure of the
// engine is a numeric code. Inside the engine a failure is thrown as FONT_ERROR; each public entry point
// catches it, marks the handler failed and hands the code back through its error argument, so the stack
// unwinds normally and every owner frees what it holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace font_error {
constexpr int no_handler_for_scaler = 10000;
constexpr int no_matrix = 10001;
constexpr int bad_resolution = 10002;
constexpr int bad_grey_level = 10003;
constexpr int no_glyph = 10005;
constexpr int too_many_points = 10006;
constexpr int bad_scaler = 10007;
constexpr int out_of_memory = 10008;
constexpr int damaged_block = 10009;
constexpr int no_handler = 10011;
constexpr int too_many_blocks = 10012;
constexpr int bad_block_count = 10013;
constexpr int realloc_failed = 10014;
constexpr int bad_slot = 10015;
constexpr int no_free_slot = 10017;
constexpr int handler_failed = 10019;
constexpr int unsupported_cmap = 10021;
// A read outside the font's data, a count or offset that does not fit, or a glyph beyond the limits.
constexpr int damaged_font = 10030;
}  // namespace font_error

struct FONT_ERROR {
    int code;
};

class MEMORY_HANDLER;
// Marks the handler failed (when there is one) and throws the code.
[[noreturn]] void raise_font_error(MEMORY_HANDLER* handler, int code);

class MEMORY_HANDLER {
public:
    static constexpr std::uint32_t head_magic_value = 0xAB1500FF;
    static constexpr std::uint32_t tail_magic_value = 0xA5A55A5A;
    static constexpr std::uint32_t state_ready = 0xAA005501;
    static constexpr std::uint32_t state_failed = 0x5500AAFF;
    static constexpr int capacity = 501;
    static constexpr int reusable_count = 6;

    // handler_create: null and error 10008 when out of memory.
    static std::unique_ptr<MEMORY_HANDLER> create(int& error);
    MEMORY_HANDLER();
    ~MEMORY_HANDLER();  // frees every block still registered
    MEMORY_HANDLER(const MEMORY_HANDLER&) = delete;
    MEMORY_HANDLER& operator=(const MEMORY_HANDLER&) = delete;

    void* alloc(std::size_t size);
    void* realloc(void* data, std::size_t size);
    void free(void* data);
    // Reusable block index (0-5): taken (grown when too small) while free, else a normal block.
    void* alloc_reusable(std::size_t size, int index);
    // Marks a reusable block free again, or frees a normal block.
    void release(void* data);
    // Frees the reusable blocks not in use (handler_release_reusable).
    void release_reusable();
    // Frees a block without raising; used by destructors.
    void free_quietly(void* data) noexcept;

    std::uint32_t state() const { return state_; }
    bool failed() const { return state_ != state_ready || head_magic_ != head_magic_value || tail_magic_ != tail_magic_value; }
    void mark_failed() { state_ = state_failed; }
    int blocks_in_use() const { return in_use_; }
    std::size_t reusable_size(int index) const { return reusable_size_[index]; }

private:
    struct HEADER {
        std::uint32_t magic;
        std::uint32_t size;
        std::uint32_t slot;
        std::uint32_t unused;
    };
    static_assert(sizeof(HEADER) == 16);
    HEADER* header_of(void* data);  // raises 10009 on a damaged block
    void unregister(HEADER* header, void* data);

    std::uint32_t head_magic_ = head_magic_value;
    int in_use_ = 0;
    std::vector<void*> slots_;
    void* reusable_[reusable_count] = {};
    std::size_t reusable_size_[reusable_count] = {};
    bool reusable_free_[reusable_count] = {true, true, true, true, true, true};
    int next_slot_ = 0;
    std::uint32_t state_ = state_ready;
    std::uint32_t tail_magic_ = tail_magic_value;
};

// Runs body(); a FONT_ERROR or an allocation failure becomes the error code, marks the handler failed
// and gives the fallback value. On success error is 0.
template <class BODY, class RESULT>
RESULT guarded_entry(MEMORY_HANDLER* handler, int& error, RESULT fallback, BODY&& body)
{
    error = 0;
    try {
        return body();
    } catch (const FONT_ERROR& e) {
        error = e.code;
    } catch (const std::bad_alloc&) {
        error = font_error::out_of_memory;
    }
    if (handler) handler->mark_failed();
    return fallback;
}
